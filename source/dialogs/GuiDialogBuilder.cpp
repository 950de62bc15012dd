// The game's dialog element builder; see GuiDialogBuilder.h. Values arrive in the order of the
// command table (DialogCommandTable.cpp).
#include "source/dialogs/GuiDialogBuilder.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/Log.h"
#include "engine/gui/BackgroundRect.h"
#include "engine/gui/CompositeWidgets.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/FontFitting.h"
#include "engine/gui/SelectButtonWithCustomInputComponent.h"
#include "engine/renderer/TextReplacementDictionary.h"
#include "engine/util/ScreenUtils.h"
#include "engine/util/TextUtils.h"
#include "source/App.h"
#include "source/dialogs/DialogBarRows.h"
#include "source/dialogs/DialogButtonHandler.h"
#include "source/dialogs/DialogCommunityButtons.h"
#include "source/dialogs/DialogCustomElements.h"
#include "source/dialogs/DialogIconButtonLists.h"
#include "source/dialogs/DialogIconButtons.h"
#include "source/dialogs/DialogImages.h"
#include "source/dialogs/DialogInputs.h"
#include "source/dialogs/DialogInfoPanels.h"
#include "source/dialogs/DialogLabels.h"
#include "source/dialogs/DialogMarkupParser.h"
#include "source/dialogs/DialogText.h"
#include "source/dialogs/DialogTexturedBar.h"
#include "source/dialogs/DialogTextButton.h"

#include <algorithm>

namespace {

constexpr uint32_t kDialogCancelColor = 0x04CCFDFF;
constexpr uint32_t kEnterKey = 13;

using DialogValues = std::vector<Variant>;

std::string TextAt(const DialogValues& values, size_t index)
{
    return index < values.size() ? values[index].GetString() : std::string();
}

int32_t IntAt(const DialogValues& values, size_t index)
{
    return index < values.size() ? Variant(values[index]).GetInt32() : 0;
}

float FloatAt(const DialogValues& values, size_t index)
{
    return index < values.size() ? Variant(values[index]).GetFloat() : 0.0f;
}

void ConnectDialogHandler(Entity* entity)
{
    entity->GetFunction("OnButtonSelected")->sig_function.connect(1, &DialogButtonHandler);
}

// The text box "_clock_" that the card battle fills.
Entity* BuildDialogClock(DialogBuildContext& context, const DialogValues& values)
{
    const CL_Vec2<float> position{context.cursor->x + 10.0f, context.cursor->y};
    context.cursor->y += 5.0f;
    const DialogFont font = DialogFontForLines(27.0f);
    const std::string shown = DialogLineBreaks(TextAt(values, 1));
    const CL_Vec2<float> measured = MeasureDialogText(font, shown, context.areaSize.x);
    Entity* box = CreateTextBoxEntity(context.target, "textbox", position,
                                      {std::min(measured.x + 10.0f, context.areaSize.x), measured.y}, shown, font.scale,
                                      static_cast<uint32_t>(IntAt(values, 3)));
    if (!box)
        return nullptr;
    box->SetName("_clock_");
    SetupTextEntity(box, font.id, font.scale);
    context.cursor->y += GetSize2DEntity(box).y;
    return box;
}

Entity* BuildDialogButton(DialogBuildContext& context, const DialogValues& values, bool smallFont)
{
    return AddDialogButton(context.target, context.cursor,
                           {TextAt(values, 0), TextAt(values, 1), TextAt(values, 2), TextAt(values, 3), TextAt(values, 4)},
                           smallFont);
}

// Field 0 is the area the parser passes; then name, caption, flags (not read), address and prompt.
Entity* BuildCommunityButton(const std::string& keyword, DialogBuildContext& context, const DialogValues& values)
{
    const DialogCommunitySpec spec{TextAt(values, 1), TextAt(values, 2), TextAt(values, 4), TextAt(values, 5)};
    if (keyword == "add_cmmnty_toptoday_bttn")
        return AddCommunityTopTodayButton(context.target, context.cursor, spec);
    if (keyword == "add_cmmnty_toptotal_bttn")
        return AddCommunityTopTotalButton(context.target, context.cursor, spec);
    if (keyword == "add_cmmnty_toprated_bttn")
        return AddCommunityTopRatedButton(context.target, context.cursor, spec);
    return AddCommunityButton(context.target, context.cursor, spec);
}

Entity* BuildDialogCheckbox(DialogBuildContext& context, const DialogValues& values, bool dud)
{
    context.cursor->y += 5.0f;
    Entity* box = CreateCheckboxEntity(context.target, "input_checkbox|" + TextAt(values, 0), TextAt(values, 1),
                                       context.cursor->x + 10.0f, context.cursor->y, IntAt(values, 2) != 0, 0, 1.0f, dud);
    if (!box)
        return nullptr;
    if (!dud)
        ConnectDialogHandler(box);
    context.cursor->y += GetSize2DEntity(box).y + 5.0f;
    return box;
}

Entity* BuildDialogIconButton(DialogBuildContext& context, const DialogValues& values)
{
    DialogIconButtonSpec spec;
    spec.name = TextAt(values, 1);
    spec.caption = TextAt(values, 2);
    spec.options = TextAt(values, 3);
    spec.iconID = StringToInt(TextAt(values, 4));
    spec.count = TextAt(values, 5);
    spec.checkIcon = IntAt(values, 6) != 0;
    spec.checked = IntAt(values, 7) != 0;
    return AddDialogIconButton(context.target, context.cursor, context.areaSize, spec);
}

Entity* BuildDialogSpacer(DialogBuildContext& context, const DialogValues& values)
{
    AddDialogSpacer(context.cursor, IntAt(values, 0) != 0);
    return nullptr;
}

Entity* BuildDialogLayoutSpacer(DialogBuildContext& context, const DialogValues& values)
{
    const std::string layout = TextAt(values, 0);
    const int32_t n = layout == "3imageslayout" ? 3 : layout == "5imageslayout" ? 5 : 1;
    int32_t& index = *context.imageRowIndex;
    float& rowHeight = *context.imageRowHeight;
    index = std::clamp(index, 0, n - 1);
    if (index == 0)
        context.cursor->y += 5.0f;
    if (index == n - 1) {
        context.cursor->y += rowHeight;
        rowHeight = 0.0f;
    }
    index = (index + 1) % n;
    return nullptr;
}

Entity* BuildDialogQuickExit(DialogBuildContext& context, const DialogValues& values)
{
    const CL_Vec2<float> size = values.empty() ? CL_Vec2<float>() : Variant(values[0]).GetVector2();
    Entity* cross = CreateOverlayButtonEntity(context.target, "button_quick_exit", "interface/cross.hxtex", size.x, -12.0f);
    if (!cross)
        return nullptr;
    ConnectDialogHandler(cross);
    if (EntityComponent* overlay = cross->GetComponentByName("OverlayRender")) {
        const float s = GetScreenWidthF() / 1024.0f;
        overlay->GetVar("scale2d")->SetVector2({s, s});
    }
    return cross;
}

Entity* BuildDialogEndButtons(DialogBuildContext& context, const DialogValues& values)
{
    if (!context.target)
        return nullptr;
    context.cursor->y += 5.0f + MapYFrom768(10.0f);
    CL_Vec2<float> position{context.cursor->x + 20.0f, context.cursor->y};
    context.target->GetVar("returnName")->SetString(TextAt(values, 0));
    Entity* cancel = nullptr;
    if (!TextAt(values, 1).empty()) {
        cancel = MakeDialogTextButton(context.target, "button_cancel", position, TextAt(values, 1), kDialogCancelColor,
                                      DialogButtonFontScale(), nullptr);
        if (!cancel)
            return nullptr;
        position.x += GetSize2DEntity(cancel).x + 60.0f;
    }
    if (TextAt(values, 2).empty())
        return nullptr;
    Entity* ok = MakeDialogTextButton(context.target, "button_ok", position, TextAt(values, 2), kDialogButtonColor,
                                      DialogButtonFontScale(), nullptr);
    if (!ok) {
        if (cancel)
            cancel->TagForDeletion();
        return nullptr;
    }
    App* app = GetExistingApp();
    if (IsDesktop() && app && app->GetShared()->GetVarWithDefault("enter", VariantFromUint32(0))->GetUint32() != 0)
        AddHotKeyToButtonEntity(ok, kEnterKey);
    return ok;
}

}  // namespace

Entity* GuiDialogBuilder::BuildElement(const std::string& keyword, DialogBuildContext& context,
                                       const std::vector<Variant>& values)
{
    if (!context.cursor)
        return nullptr;
    if (keyword == "add_label" || keyword == "add_label_with_icon" || keyword == "add_label_with_ele_icon")
        return AddDialogLabel(context.target, context.cursor, context.areaSize, IntAt(values, 1) != 0,
                              TextAt(values, 2), static_cast<uint32_t>(IntAt(values, 3)), IntAt(values, 4),
                              IntAt(values, 5), TextAt(values, 6));
    if (keyword == "add_inline_label") {
        AddDialogInlineLabel(context.target, context.dialogCursor, context.cursor, context.areaSize,
                             IntAt(values, 1) != 0, TextAt(values, 2), static_cast<uint32_t>(IntAt(values, 3)),
                             IntAt(values, 4));
        return nullptr;
    }
    if (keyword == "add_dual_layer_icon_label") {
        AddDialogDualLayerIconLabel(context.target, context.cursor, context.areaSize, IntAt(values, 1) != 0,
                                    TextAt(values, 2), static_cast<uint32_t>(IntAt(values, 3)), IntAt(values, 4),
                                    IntAt(values, 5), FloatAt(values, 6), IntAt(values, 7) != 0);
        return nullptr;
    }
    if (keyword == "add_label_with_counter")
        return AddDialogLabelWithCounter(context.target, context.cursor, context.areaSize, IntAt(values, 1) != 0,
                                         TextAt(values, 2), static_cast<uint32_t>(IntAt(values, 3)), TextAt(values, 6));
    if (keyword == "add_clock")
        return BuildDialogClock(context, values);
    if (keyword == "add_textbox" || keyword == "add_smalltext")
        return AddDialogTextBox(context.target, context.cursor, context.areaSize, TextAt(values, 1),
                                static_cast<uint32_t>(IntAt(values, 2)),
                                  keyword == "add_textbox" ? 20.0f : 27.0f, false);
    if (keyword == "add_smalltext_forced" || keyword == "add_smalltext_forced_alpha") {
        // Every alias is shown as its emoticon, whether or not the player may use it, then the text as written.
        const std::string text = TextAt(values, 1);
        const std::string shown = ApplyTextReplacements(GetTextReplacementDictionary(), text, false) + " " + text;
        Entity* box = AddDialogTextBox(context.target, context.cursor, context.areaSize, shown,
                                       static_cast<uint32_t>(IntAt(values, 2)), 27.0f, true);
        if (box && keyword == "add_smalltext_forced_alpha")
            box->GetVar("alpha")->SetFloat(std::clamp(FloatAt(values, 3), 0.0f, 1.0f));
        return box;
    }
    if (keyword == "add_button" || keyword == "add_small_font_button" || keyword == "add_url_button" ||
        keyword == "add_embedded_url_button") {
        Entity* button = BuildDialogButton(context, values, keyword == "add_small_font_button");
        if (button && keyword == "add_embedded_url_button")
            button->GetVar("embedded_url")->SetInt32(1);
        return button;
    }
    if (keyword == "add_community_button" || keyword == "add_cmmnty_toptoday_bttn" ||
        keyword == "add_cmmnty_toptotal_bttn" || keyword == "add_cmmnty_toprated_bttn")
        return BuildCommunityButton(keyword, context, values);
    if (keyword == "add_checkbox" || keyword == "dud_checkbox")
        return BuildDialogCheckbox(context, values, keyword == "dud_checkbox");
    if (keyword == "add_checkicon" || keyword == "add_button_with_icon")
        return BuildDialogIconButton(context, values);
    if (keyword == "add_inner_image_label_button")
        return AddDialogImageLabelButton(context.target, context.cursor, TextAt(values, 1), TextAt(values, 2),
                                         {TextAt(values, 3), IntAt(values, 5), IntAt(values, 6), IntAt(values, 7)},
                                         false, false);
    if (keyword == "add_friend_image_label_button")
        return AddDialogImageLabelButton(context.target, context.cursor, TextAt(values, 1), TextAt(values, 2),
                                         {TextAt(values, 3), IntAt(values, 4), IntAt(values, 5), IntAt(values, 6)},
                                         TextAt(values, 7) == "true", TextAt(values, 8) == "true");
    if (keyword == "add_text_input")
        return AddDialogTextInput(context.target, context.cursor, context.areaSize, TextAt(values, 1), TextAt(values, 2),
                                  TextAt(values, 3), IntAt(values, 4));
    if (keyword == "add_text_input_password")
        return AddDialogPasswordInput(context.target, context.cursor, context.areaSize, TextAt(values, 1),
                                      TextAt(values, 2), TextAt(values, 3), IntAt(values, 4));
    if (keyword == "add_text_box_input")
        return AddDialogTextBoxInput(context.target, context.cursor, context.areaSize, TextAt(values, 1),
                                     TextAt(values, 2), IntAt(values, 3), IntAt(values, 4));
    if (keyword == "add_item_picker")
        return AddDialogItemPicker(context.target, context.cursor, TextAt(values, 0), TextAt(values, 1), TextAt(values, 2));
    if (keyword == "add_confirm_item_picker")
        return AddDialogConfirmItemPicker(context.target, context.cursor, TextAt(values, 0), TextAt(values, 1),
                                          TextAt(values, 2), TextAt(values, 3));
    if (keyword == "add_player_picker")
        return AddDialogPlayerPicker(context.target, context.cursor, TextAt(values, 0), TextAt(values, 1));
    if (keyword == "add_progress_bar") {
        AddDialogProgressBar(context.target, context.cursor, context.areaSize, TextAt(values, 1), TextAt(values, 2),
                             IntAt(values, 4), IntAt(values, 5), TextAt(values, 3), TextAt(values, 6));
        return nullptr;
    }
    if (keyword == "add_player_info" || keyword == "add_player_info_small" || keyword == "add_fish_info") {
        const DialogLevelPanel panel = keyword == "add_player_info"         ? DialogLevelPanel::Player
                                       : keyword == "add_player_info_small" ? DialogLevelPanel::PlayerSmall
                                                                            : DialogLevelPanel::Fish;
        AddDialogLevelPanel(context.target, context.cursor, context.areaSize, panel, TextAt(values, 1),
                            IntAt(values, 2), IntAt(values, 3), IntAt(values, 4));
        return nullptr;
    }
    if (keyword == "add_achieve" || keyword == "add_achieve_button") {
        AddDialogAchievement(context.target, context.cursor, context.areaSize,
                             {TextAt(values, 1), TextAt(values, 2), static_cast<uint32_t>(IntAt(values, 3)),
                              IntAt(values, 4), IntAt(values, 5) != 0},
                             IntAt(values, 4));
        return nullptr;
    }
    if (keyword == "add_achieve_custom" || keyword == "add_achieve_custom_btn") {
        AddDialogCustomAchievement(context.target, context.cursor, context.areaSize,
                                   {TextAt(values, 1), TextAt(values, 2), static_cast<uint32_t>(IntAt(values, 3)),
                                    IntAt(values, 4), IntAt(values, 8) != 0},
                                   TextAt(values, 5), IntAt(values, 6), IntAt(values, 7));
        return nullptr;
    }
    if (keyword == "add_seed_color_icons") {
        AddDialogSeedColorIcons(context.target, context.cursor, IntAt(values, 0));
        return nullptr;
    }
    if (keyword == "add_textured_progress_bar") {
        DialogTexturedBar bar;
        bar.width = values.empty() ? 0.0f : Variant(values[0]).GetVector2().x;
        bar.file = TextAt(values, 1);
        bar.column = IntAt(values, 2);
        bar.row = IntAt(values, 3);
        bar.text = TextAt(values, 4);
        bar.value = IntAt(values, 5);
        bar.maximum = IntAt(values, 6);
        bar.xOffset = FloatAt(values, 7);
        bar.frameWidth = IntAt(values, 8);
        bar.frameHeight = IntAt(values, 9);
        bar.backgroundName = TextAt(values, 10);
        bar.fillXOffset = FloatAt(values, 11);
        AddDialogTexturedProgressBar(context.target, context.cursor, bar);
        return nullptr;
    }
    if (keyword == "add_image") {
        AddDialogImage(context.target, context.cursor, Variant(values[0]).GetVector2(), context.areaSize,
                       TextAt(values, 2), FloatAt(values, 3), FloatAt(values, 4), FloatAt(values, 5), TextAt(values, 6));
        return nullptr;
    }
    if (keyword == "add_image_button")
        return AddDialogImageButton(context.target, context.cursor, context.areaSize, TextAt(values, 1),
                                    TextAt(values, 2), TextAt(values, 3), TextAt(values, 4), TextAt(values, 5),
                                    FloatAt(values, 6), {context.imageRowIndex, context.imageRowHeight});
    if (keyword == "add_label_with_icon_button") {
        AddDialogLabelWithIconButton(context.target, context.cursor, context.areaSize, IntAt(values, 1) != 0,
                                     TextAt(values, 2), static_cast<uint32_t>(IntAt(values, 3)), IntAt(values, 4),
                                     TextAt(values, 6), TextAt(values, 7));
        return nullptr;
    }
    if (keyword == "add_label_with_icon_button_list") {
        AddDialogLabelWithIconButtonList(context.target, context.cursor, context.areaSize, IntAt(values, 1) != 0,
                                         TextAt(values, 2), TextAt(values, 3), static_cast<uint32_t>(IntAt(values, 4)),
                                         TextAt(values, 5), TextAt(values, 6), TextAt(values, 7));
        return nullptr;
    }
    if (keyword == "add_custom_button")
        return AddCustomButton(context.target, context.cursor, context.areaSize, TextAt(values, 1), TextAt(values, 2));
    if (keyword == "add_custom_image") {
        AddCustomImage(context.target, context.cursor, context.areaSize, TextAt(values, 1));
        return nullptr;
    }
    if (keyword == "add_custom_label")
        return AddCustomLabel(context.target, TextAt(values, 0), TextAt(values, 1));
    if (keyword == "add_custom_textbox")
        return AddCustomTextbox(context.target, context.cursor, context.areaSize, TextAt(values, 1), TextAt(values, 2));
    if (keyword == "add_custom_break") {
        AddCustomBreak(context.target, context.cursor);
        return nullptr;
    }
    if (keyword == "add_custom_margin") {
        AddCustomMargin(context.cursor, TextAt(values, 0));
        return nullptr;
    }
    if (keyword == "add_custom_spacer") {
        AddCustomSpacer(context.areaSize, context.cursor, TextAt(values, 1));
        return nullptr;
    }
    if (keyword == "start_custom_tabs")
        return StartCustomTabs(context.target);
    if (keyword == "add_spacer")
        return BuildDialogSpacer(context, values);
    if (keyword == "add_layout_spacer")
        return BuildDialogLayoutSpacer(context, values);
    if (keyword == "add_quick_exit")
        return BuildDialogQuickExit(context, values);
    if (keyword == "end_dialog")
        return BuildDialogEndButtons(context, values);
    if (m_reportedMissing.insert(keyword).second)
        LogMessage("Dialog element %s is not built yet", keyword.c_str());
    return nullptr;
}

bool DialogMarkupParse(Entity* dialog, const std::string& markup, int32_t* textInputCount)
{
    GuiDialogBuilder builder;
    return DialogMarkupParse(dialog, markup, textInputCount, builder);
}
