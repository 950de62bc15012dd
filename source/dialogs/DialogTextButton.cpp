// The framed text button of dialogs; see DialogTextButton.h.
#include "source/dialogs/DialogTextButton.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/gui/BackgroundRect.h"
#include "engine/gui/CompositeWidgets.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/FontFitting.h"
#include "engine/renderer/HXFont.h"
#include "engine/util/TextUtils.h"
#include "source/dialogs/DialogButtonHandler.h"
#include "source/dialogs/DialogButtonSwitching.h"
#include "source/dialogs/DialogText.h"

namespace {

// Builds the dialog's framed buttons and check boxes and moves the layout cursor past them.
// MakeDialogTextButton creates the button and its frame at a fixed position, PlaceDialogTextButton
// puts it at the cursor, and the two button commands of the mark-up share AddDialogTextButton on
// top of that. The functions that take a cursor leave it where the next element starts, so they
// must be called in the order in which the elements appear.
constexpr uint32_t kDialogButtonShadowAlpha = 150;

}  // namespace

float DialogButtonFontScale() { return ClampFontScaleToLinesPerScreenHeight(1, 1.0f, 15.6f); }

Entity* MakeDialogTextButton(Entity* parent, const std::string& name, const CL_Vec2<float>& position,
                             const std::string& caption, uint32_t color, float scale, Entity** background,
                             void (*handler)(VariantList*))
{
    Entity* button = CreateTextButtonEntity(parent, name, position.x, position.y, DialogLineBreaks(caption), false, 0);
    if (!button)
        return nullptr;
    SetupTextEntity(button, 1, scale);
    // A null handler falls back to the dialog's own, so the button is connected either way.
    button->GetFunction("OnButtonSelected")->sig_function.connect(1, handler ? handler : &DialogButtonHandler);
    Entity* frame = AddBGRectBehindEntity(button, color, color, 10.0f, true, scale, 1);
    // A button without its frame is not kept. The caller's background pointer is written only
    // after this check, so it is untouched on failure.
    if (!frame) {
        button->TagForDeletion();
        return nullptr;
    }
    SetTextShadowColorEntity(button, kDialogButtonShadowAlpha);
    if (background)
        *background = frame;
    return button;
}

Entity* PlaceDialogTextButton(Entity* parent, CL_Vec2<float>* cursor, const std::string& name,
                              const std::string& caption, float scale, void (*handler)(VariantList*))
{
    if (!cursor)
        return nullptr;
    cursor->y += 5.0f;
    Entity* background = nullptr;
    Entity* button = MakeDialogTextButton(parent, name, {cursor->x + 20.0f, cursor->y}, caption, kDialogButtonColor,
                                          scale, &background, handler);
    if (!button)
        return nullptr;
    // The step uses the frame's height, not the caption's. From y 100 with a frame 40 high, the
    // button sits at 105 and the cursor ends at 145.
    cursor->y += GetSize2DEntity(background).y;
    return button;
}

namespace {

// Shared body of the ordinary and the small-font button; the flag picks the font scale and whether
// the options, address and prompt are applied.
Entity* AddDialogTextButton(Entity* parent, CL_Vec2<float>* cursor, const DialogButtonSpec& spec, bool smallFont)
{
    const float scale = smallFont ? ClampFontScaleToLinesPerScreenHeight(0, 0.4f, 15.6f) : DialogButtonFontScale();
    Entity* button = PlaceDialogTextButton(parent, cursor, "_button_" + spec.name, spec.caption, scale);
    if (!button)
        return nullptr;
    // The small-font button is finished here, so it is not switched off by the step below.
    if (smallFont)
        return button;
    // An ordinary button leaves this function switched off whatever its options say. The "off"
    // option further marks it through KeepButtonsOff and dims it to 0.3.
    DisableAllButtonsEntity(button, true);
    // This is a substring test, so "off" counts wherever it stands in the options text.
    if (StringContains(spec.options, "off") && button->GetComponentByName("Button2D")) {
        KeepButtonsOff(button);
        SetAlphaEntity(button, 0.3f);
    }
    // The variables are set only for non-empty texts, so a button without an address or prompt
    // gets no empty entry from here.
    if (!spec.url.empty())
        button->GetVar("url")->SetString(spec.url);
    if (!spec.prompt.empty())
        button->GetVar("urlPrompt")->SetString(spec.prompt);
    return button;
}

}  // namespace

Entity* AddDialogButton(Entity* parent, CL_Vec2<float>* cursor, const DialogButtonSpec& spec)
{
    return AddDialogTextButton(parent, cursor, spec, false);
}

Entity* AddDialogSmallFontButton(Entity* parent, CL_Vec2<float>* cursor, const DialogButtonSpec& spec)
{
    return AddDialogTextButton(parent, cursor, spec, true);
}

Entity* AddDialogCheckbox(Entity* parent, CL_Vec2<float>* cursor, const std::string& name, const std::string& caption,
                          bool checked, bool dud)
{
    if (!cursor)
        return nullptr;
    // The gap is added before the box is made and stays if that fails. From y 100, a box 30 high
    // sits at 105 and the cursor ends at 140, with 5 more below it.
    cursor->y += 5.0f;
    Entity* box = CreateCheckboxEntity(parent, "input_checkbox|" + name, caption, cursor->x + 10.0f, cursor->y, checked,
                                       0, 1.0f, dud);
    if (!box)
        return nullptr;
    // The box's own toggle runs first; the dialog's handler only sees the press.
    if (!dud)
        box->GetFunction("OnButtonSelected")->sig_function.connect(1, &DialogButtonHandler);
    cursor->y += GetSize2DEntity(box).y + 5.0f;
    return box;
}

float AddDialogSpacer(CL_Vec2<float>* cursor, bool big)
{
    BaseApp* app = GetBaseApp();
    if (!cursor)
        return 0.0f;
    // Without an application there is no font to measure, so the cursor stays and its present y is
    // returned.
    if (app)
        cursor->y += app->GetFont(big ? 1 : 0)->GetLineHeight(1.0f);
    return cursor->y;
}
