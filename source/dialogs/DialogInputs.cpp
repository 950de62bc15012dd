// The dialog's text inputs and pickers; see DialogInputs.h.
#include "source/dialogs/DialogInputs.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/InputAreaBuilder.h"
#include "engine/renderer/HXFont.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/dialogs/DialogText.h"
#include "source/dialogs/DialogTextButton.h"
#include "source/session/GameLogicComponent.h"

#include <algorithm>

namespace {

// Places the fields and picker buttons that hold the player's answer, moving the caller's cursor
// down past them. Plain and password inputs share AddDialogLineInput, which lays out label, frame
// and input from left to right; the multi-line box leaves that work to an InputAreaBuilder. The
// item pickers go through AddDialogPickerButton, which also switches the game logic into item
// picking, while the player picker is a bare text button. The entity names are put together here
// from a prefix and the caller's name, so changing a prefix changes the name the answer is found
// under.
constexpr uint32_t kDialogInputFill = 0x9F7D27A0;
// Emoticons in one-line inputs came with this server protocol version.
constexpr int32_t kLastProtocolWithoutInputEmoticons = 40;
// A hostile line count would make the box taller than any screen; the text scrolls beyond it.
constexpr int32_t kMostTextBoxLines = 64;

Entity* AddDialogLineInput(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, const std::string& name,
                           const std::string& label, const std::string& text, int32_t maxLength, bool password)
{
    if (!cursor)
        return nullptr;
    // Added before the first thing that can fail, so a null result can still leave the cursor 5
    // lower.
    cursor->y += 5.0f;
    const float y = cursor->y;
    float x = cursor->x + 10.0f;
    const DialogFont font = DialogFontForLines(20.0f);
    Entity* labelEntity = nullptr;
    if (!label.empty()) {
        labelEntity = CreateTextLabelEntity(parent, "label", x, y + MapYFrom768(5.0f), label);
        if (!labelEntity)
            return nullptr;
        // The font goes on before the label is measured, because the next line places the frame by
        // the label's width. From cursor x 0, a label 80 wide moves x from 10 to 100.
        SetupTextEntity(labelEntity, font.id, font.scale);
        x += GetSize2DEntity(labelEntity).x + 10.0f;
    }
    // A negative limit becomes 0 here; without that, the cast to uint32_t for inputLengthMax would
    // turn it into a huge one.
    const int32_t length = std::max(maxLength, 0);
    // The box is sized for the full length in "w", a wide letter. Without an app the letter counts
    // as 0 and only the border's width remains.
    const float letter = GetBaseApp() ? GetBaseApp()->GetFont(static_cast<int>(font.id))->MeasureText("w", font.scale).x : 0.0f;
    float boxWidth = static_cast<float>(length) * letter;
    // Keeps the frame inside the area. With x 100 and an area of 400, 20 letters of 9 need 180 and
    // fit, while 40 need 360 and are cut to 280; the frame is then 290 wide and ends at 390.
    if (boxWidth + x + 10.0f >= area.x)
        boxWidth = area.x - x - 20.0f;
    // A label wider than the dialog leaves no room: the frame keeps its 10 pixels of border.
    boxWidth = std::max(boxWidth, 0.0f);
    // The frame is 30 high or 1.3 text lines, whichever is more: a line of 40 gives 52.
    Entity* frame = CreateRectEntity(parent, CL_Vec2<float>(x, y),
                                     CL_Vec2<float>(boxWidth + 10.0f, std::max(30.0f, font.lineHeight * 1.3f)),
                                     kDialogInputFill, 0);
    if (!frame) {
        if (labelEntity)
            labelEntity->TagForDeletion();
        return nullptr;
    }
    // The border is decoration: a frame without this component is still used.
    if (EntityComponent* rect = frame->GetComponentByName("RectRender")) {
        rect->GetVar("bmpBorderFileName")->SetString("game/gui_box_white.hxtex");
        rect->GetVar("borderColor")->SetUint32(kDialogButtonColor);
    }
    // The input is a child of the frame, so its 8 and 3 are offsets inside it, and tagging the
    // frame for deletion takes the input along.
    Entity* input = CreateInputTextEntity(frame, "input_string|" + name, 8.0f, 3.0f, text,
                                          std::max(boxWidth - 10.0f, 0.0f), 0.0f);
    EntityComponent* render = input ? input->GetComponentByName("InputTextRender") : nullptr;
    // One test for two failures: no input entity, or an input without its render component. The
    // label belongs to parent, not to the frame, so it has to be tagged separately.
    if (!render) {
        frame->TagForDeletion();
        if (labelEntity)
            labelEntity->TagForDeletion();
        return nullptr;
    }
    SetupTextEntity(input, font.id, font.scale);
    render->GetVar("truncateTextIfNeeded")->SetUint32(1);
    render->GetVar("borderColor")->SetUint32(0);
    render->GetVar("inputType")->SetUint32(3);
    render->GetVar("filtering")->SetUint32(1);
    if (password)
        render->GetVar("visualStyle")->SetUint32(1);
    render->GetVar("inputLengthMax")->SetUint32(static_cast<uint32_t>(length));
    App* app = GetExistingApp();
    // Version 41 is the first to switch emoticons on; without an app the version is unknown and
    // the setting is left untouched.
    if (app && app->GetProtocolVersion() > kLastProtocolWithoutInputEmoticons)
        render->GetVar("activateEmoticons")->SetUint32(1);
    ClearTouchPaddingEntity(input);
    // Together with the gap above, the cursor ends 5 plus the frame's height below where it
    // started.
    cursor->y += GetSize2DEntity(frame).y;
    return input;
}

}  // namespace

Entity* AddDialogTextInput(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, const std::string& name,
                           const std::string& label, const std::string& text, int32_t maxLength)
{
    return AddDialogLineInput(parent, cursor, area, name, label, text, maxLength, false);
}

Entity* AddDialogPasswordInput(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area,
                               const std::string& name, const std::string& label, const std::string& text,
                               int32_t maxLength)
{
    // Differs from the plain input only in this flag. The entity name has the same "input_string|"
    // prefix, so nothing in the name tells the two apart.
    return AddDialogLineInput(parent, cursor, area, name, label, text, maxLength, true);
}

Entity* AddDialogTextBoxInput(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area,
                              const std::string& name, const std::string& text, int32_t maxLength, int32_t minLines)
{
    if (!parent || !cursor)
        return nullptr;
    const DialogFont font = DialogFontForLines(20.0f);
    // A count of 0 or less gives one line and 500 gives 64.
    const int32_t lines = std::clamp(minLines, 1, kMostTextBoxLines);
    InputAreaBuilder builder;
    // The builder puts the input 10 pixels in from the cursor and gives it the printable filter,
    // the multi-line keyboard and emoticons.
    builder.Create(parent, "multi_input_string|" + name, *cursor, {area.x, 0.0f},
                   static_cast<uint32_t>(std::max(maxLength, 0)), static_cast<uint32_t>(lines), text);
    Entity* input = builder.GetEntity();
    if (!input)
        return nullptr;
    builder.SetFont(font.id, font.scale);
    builder.AddBackground(name + "_bg", {area.x, 0.0f}, *cursor);
    // The background is fetched by the name just given to it, because its height is needed below.
    // If it is missing, only the input exists to be tagged.
    Entity* background = parent->GetEntityByName(name + "_bg");
    if (!background) {
        input->TagForDeletion();
        return nullptr;
    }
    builder.MakeScrollable({area.x, 0.0f});
    ClearTouchPaddingEntity(input);
    // The cursor moves by the background's height, not the input's, and only on success; the
    // failure paths above leave it in place.
    cursor->y += GetSize2DEntity(background).y;
    return input;
}

Entity* AddDialogPickerButton(Entity* parent, const std::string& prefix, CL_Vec2<float>* cursor,
                              const std::string& name, const std::string& label, const std::string& caption)
{
    Entity* button = PlaceDialogTextButton(parent, cursor, prefix + name, label, DialogButtonFontScale());
    if (!button)
        return nullptr;
    button->GetVar("LabelName")->SetString(caption);
    // Set only once the button exists, so a failed picker does not change the pick mode. Without
    // game logic the button is still returned.
    if (GameLogicComponent* logic = GetGameLogic())
        logic->m_itemPickMode = 1;
    return button;
}

Entity* AddDialogItemPicker(Entity* parent, CL_Vec2<float>* cursor, const std::string& name, const std::string& label,
                            const std::string& caption)
{
    return AddDialogPickerButton(parent, "item_picker_", cursor, name, label, caption);
}

Entity* AddDialogConfirmItemPicker(Entity* parent, CL_Vec2<float>* cursor, const std::string& name,
                                   const std::string& label, const std::string& caption, const std::string& message)
{
    // The prefix passed in already ends with the name and the helper appends it again: "box" gives
    // "confirm_item_picker_boxbox". Code that takes the name apart has to expect this.
    Entity* button = AddDialogPickerButton(parent, "confirm_item_picker_" + name, cursor, name, label, caption);
    if (button)
        button->GetVar("ConfirmMsg")->SetString(message);
    return button;
}

Entity* AddDialogPlayerPicker(Entity* parent, CL_Vec2<float>* cursor, const std::string& name,
                              const std::string& label)
{
    // Skips AddDialogPickerButton on purpose of its effects: no "LabelName" is stored and the item
    // pick mode stays as it is.
    return PlaceDialogTextButton(parent, cursor, "player_picker_" + name, label, DialogButtonFontScale());
}
