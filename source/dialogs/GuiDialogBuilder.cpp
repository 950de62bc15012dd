// The game's dialog element builder; see GuiDialogBuilder.h. Values arrive in the order of the
// command table (DialogCommandTable.cpp).
#include "source/dialogs/GuiDialogBuilder.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "source/dialogs/DialogBarRows.h"
#include "source/dialogs/DialogCommunityButtons.h"
#include "source/dialogs/DialogCustomElements.h"
#include "source/dialogs/DialogIconButtonLists.h"
#include "source/dialogs/DialogIconButtons.h"
#include "source/dialogs/DialogImages.h"
#include "source/dialogs/DialogInfoPanels.h"
#include "source/dialogs/DialogInputs.h"
#include "source/dialogs/DialogLabels.h"
#include "source/dialogs/DialogMarkupNumbers.h"
#include "source/dialogs/DialogMarkupParser.h"
#include "source/dialogs/DialogSpacersAndEnd.h"
#include "source/dialogs/DialogTexturedBar.h"
#include "source/dialogs/DialogTextButton.h"

namespace {

using DialogValues = std::vector<Variant>;

// Reads a text field. A line with fewer fields than its keyword knows is no error here: an index
// past the end gives an empty string, so the builders cannot tell a missing field from an empty
// one.
std::string TextAt(const DialogValues& values, size_t index)
{
    return index < values.size() ? values[index].GetString() : std::string();
}

// The numeric counterpart of TextAt: a missing field reads as 0, which the flag fields below turn
// into false through their `!= 0`. The getter runs on a copy of the Variant, so the parser's list
// stays as it was delivered.
int32_t IntAt(const DialogValues& values, size_t index)
{
    return index < values.size() ? Variant(values[index]).GetInt32() : 0;
}

// Same rule as IntAt, for fractional fields: 0.0f past the end, and the getter works on a copy.
float FloatAt(const DialogValues& values, size_t index)
{
    return index < values.size() ? Variant(values[index]).GetFloat() : 0.0f;
}

// Field 0 is the area the parser passes; then name, caption, flags (not read), address and prompt.
Entity* BuildCommunityButton(const std::string& keyword, DialogBuildContext& context, const DialogValues& values)
{
    const DialogCommunitySpec spec{TextAt(values, 1), TextAt(values, 2), TextAt(values, 4), TextAt(values, 5)};
    // The three special boards are picked out by keyword and whatever else arrives gets the plain
    // community button. BuildElement lets only four keywords through to here, so a new one has to
    // be added in both places or it ends up as the plain button.
    if (keyword == "add_cmmnty_toptoday_bttn")
        return AddCommunityTopTodayButton(context.target, context.cursor, spec);
    if (keyword == "add_cmmnty_toptotal_bttn")
        return AddCommunityTopTotalButton(context.target, context.cursor, spec);
    if (keyword == "add_cmmnty_toprated_bttn")
        return AddCommunityTopRatedButton(context.target, context.cursor, spec);
    return AddCommunityButton(context.target, context.cursor, spec);
}

// The icon's item and the count are fields 4 and 5 of the line, read as its numbers.
Entity* BuildDialogIconButton(const std::string& keyword, DialogBuildContext& context, const DialogValues& values)
{
    DialogIconButtonSpec spec;
    spec.name = TextAt(values, 1);
    spec.caption = TextAt(values, 2);
    spec.options = TextAt(values, 3);
    // Unlike the other integers, the item and the count are taken as text and go through
    // ReadDialogInteger, which is also told the keyword and the field's index. The index in the
    // braces must stay equal to the one given to TextAt.
    spec.iconID = ReadDialogInteger({keyword, 4}, TextAt(values, 4));
    const std::string count = TextAt(values, 5);
    // An empty or missing count leaves `spec.count` at its default, while a count of "0" is set as
    // the text "0". Testing the number instead of the text would merge these two cases.
    if (!count.empty())
        spec.count = std::to_string(ReadDialogInteger({keyword, 5}, count));
    spec.checkIcon = IntAt(values, 6) != 0;
    spec.checked = IntAt(values, 7) != 0;
    return AddDialogIconButton(context.target, context.cursor, context.areaSize, spec);
}

}  // namespace

// Picks the builder by exact keyword and hands it the fields by position, so every index below
// depends on the command table's order. Each branch returns, and a keyword matches one branch at
// most. Null is not a sign of failure: many elements are built by functions that hand back no
// entity, and their branches return null after building.
Entity* GuiDialogBuilder::BuildElement(const std::string& keyword, DialogBuildContext& context,
                                       const std::vector<Variant>& values)
{
    // Without a cursor nothing is built, not even the elements that take none, such as
    // add_custom_label, and an unknown keyword is not reported either.
    if (!context.cursor)
        return nullptr;
    // Three keywords share one field layout and one builder. Field 3 is read as a signed integer
    // and cast, which keeps its bits: -1 arrives as 4294967295. The same cast is used for the
    // unsigned fields of the other elements.
    if (keyword == "add_label" || keyword == "add_label_with_icon" || keyword == "add_label_with_ele_icon")
        return AddDialogLabel(context.target, context.cursor, context.areaSize, IntAt(values, 1) != 0,
                              TextAt(values, 2), static_cast<uint32_t>(IntAt(values, 3)), IntAt(values, 4),
                              IntAt(values, 5), TextAt(values, 6));
    // The one element that is given the dialog's own cursor besides the running one; the order of
    // the two arguments matters, as swapping them would place the label by the wrong one.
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
    // Fields 4 and 5 are passed over: the last text comes from field 6, where add_label_with_icon
    // also has its last one.
    if (keyword == "add_label_with_counter")
        return AddDialogLabelWithCounter(context.target, context.cursor, context.areaSize, IntAt(values, 1) != 0,
                                         TextAt(values, 2), static_cast<uint32_t>(IntAt(values, 3)), TextAt(values, 6));
    if (keyword == "add_clock") {
        AddDialogClock(context.target, context.cursor, context.areaSize, TextAt(values, 1), IntAt(values, 2) != 0,
                       static_cast<uint32_t>(IntAt(values, 3)));
        return nullptr;
    }
    if (keyword == "add_textbox")
        return AddDialogTextBox(context.target, context.cursor, context.areaSize, TextAt(values, 1),
                                static_cast<uint32_t>(IntAt(values, 2)));
    if (keyword == "add_smalltext")
        return AddDialogSmallText(context.target, context.cursor, context.areaSize, TextAt(values, 1),
                                  static_cast<uint32_t>(IntAt(values, 2)));
    if (keyword == "add_smalltext_forced") {
        AddDialogForcedSmallText(context.target, context.cursor, context.areaSize, TextAt(values, 1),
                                 static_cast<uint32_t>(IntAt(values, 2)));
        return nullptr;
    }
    if (keyword == "add_smalltext_forced_alpha") {
        AddDialogForcedSmallTextAlpha(context.target, context.cursor, context.areaSize, TextAt(values, 1),
                                      static_cast<uint32_t>(IntAt(values, 2)), FloatAt(values, 3));
        return nullptr;
    }
    // The button family has its texts from field 0 on, with no area in front, so its indices are
    // one lower than those of add_textbox or the labels. add_url_button takes the same path as
    // add_button and gets nothing extra here.
    if (keyword == "add_button" || keyword == "add_small_font_button" || keyword == "add_url_button" ||
        keyword == "add_embedded_url_button") {
        const DialogButtonSpec spec{TextAt(values, 0), TextAt(values, 1), TextAt(values, 2), TextAt(values, 3),
                                    TextAt(values, 4)};
        if (keyword == "add_small_font_button")
            return AddDialogSmallFontButton(context.target, context.cursor, spec);
        Entity* button = AddDialogButton(context.target, context.cursor, spec);
        // The mark is set on the finished button, so it needs the null check: the builder may have
        // returned no entity.
        if (button && keyword == "add_embedded_url_button")
            button->GetVar("embedded_url")->SetInt32(1);
        return button;
    }
    if (keyword == "add_community_button" || keyword == "add_cmmnty_toptoday_bttn" ||
        keyword == "add_cmmnty_toptotal_bttn" || keyword == "add_cmmnty_toprated_bttn")
        return BuildCommunityButton(keyword, context, values);
    // Both keywords read the same three fields; the last argument is true for dud_checkbox alone.
    if (keyword == "add_checkbox" || keyword == "dud_checkbox")
        return AddDialogCheckbox(context.target, context.cursor, TextAt(values, 0), TextAt(values, 1), IntAt(values, 2) != 0,
                                 keyword == "dud_checkbox");
    if (keyword == "add_checkicon" || keyword == "add_button_with_icon")
        return BuildDialogIconButton(keyword, context, values);
    // Field 4 is not read here, so the three numbers are fields 5, 6 and 7. The friend variant
    // below has them at 4, 5 and 6; the two lists cannot be copied from one another.
    if (keyword == "add_inner_image_label_button")
        return AddDialogInnerImageLabelButton(context.target, context.cursor, TextAt(values, 1), TextAt(values, 2),
                                              {TextAt(values, 3), IntAt(values, 5), IntAt(values, 6), IntAt(values, 7)});
    // The two closing flags are compared with the word "true". A "1" or "True" in the line counts
    // as false, unlike the numeric flags of the other elements.
    if (keyword == "add_friend_image_label_button")
        return AddDialogFriendImageLabelButton(context.target, context.cursor, TextAt(values, 1), TextAt(values, 2),
                                               {TextAt(values, 3), IntAt(values, 4), IntAt(values, 5), IntAt(values, 6)},
                                               TextAt(values, 7) == "true", TextAt(values, 8) == "true");
    if (keyword == "add_text_input")
        return AddDialogTextInput(context.target, context.cursor, context.areaSize, TextAt(values, 1), TextAt(values, 2),
                                  TextAt(values, 3), IntAt(values, 4));
    if (keyword == "add_text_input_password")
        return AddDialogPasswordInput(context.target, context.cursor, context.areaSize, TextAt(values, 1),
                                      TextAt(values, 2), TextAt(values, 3), IntAt(values, 4));
    // This input has one text fewer than the two above, so its numbers begin at field 3 instead of
    // 4.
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
    // The arguments do not follow the field order: the numbers in fields 4 and 5 go in before the
    // text of field 3. Sorting the indices would hand the builder the wrong values.
    if (keyword == "add_progress_bar") {
        AddDialogProgressBar(context.target, context.cursor, context.areaSize, TextAt(values, 1), TextAt(values, 2),
                             IntAt(values, 4), IntAt(values, 5), TextAt(values, 3), TextAt(values, 6));
        return nullptr;
    }
    if (keyword == "add_player_info" || keyword == "add_player_info_small" || keyword == "add_fish_info") {
        // The choice between the three builders compiles only while they have the same signature
        // and no overloads. Giving one of them another parameter means giving it a branch of its
        // own.
        auto* add = keyword == "add_player_info"         ? &AddDialogPlayerInfo
                    : keyword == "add_player_info_small" ? &AddDialogPlayerInfoSmall
                                                         : &AddDialogFishInfo;
        add(context.target, context.cursor, context.areaSize, TextAt(values, 1), IntAt(values, 2), IntAt(values, 3),
            IntAt(values, 4));
        return nullptr;
    }
    // Field 4 is passed twice, once inside the braces and once as the last argument. The keyword
    // itself is not handed on, so both spellings build the same element from equal fields.
    if (keyword == "add_achieve" || keyword == "add_achieve_button") {
        AddDialogAchievement(context.target, context.cursor, context.areaSize,
                             {TextAt(values, 1), TextAt(values, 2), static_cast<uint32_t>(IntAt(values, 3)),
                              IntAt(values, 4), IntAt(values, 5) != 0},
                             IntAt(values, 4));
        return nullptr;
    }
    // The flag that add_achieve has in field 5 is in field 8 here, because fields 5 to 7 carry the
    // custom element's own text and two numbers.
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
        // Field 0 is a vector of which only x is used, since the bar takes its height from the
        // frame. With no fields at all the width is 0.
        bar.width = values.empty() ? 0.0f : Variant(values[0]).GetVector2().x;
        bar.file = TextAt(values, 1);
        bar.column = IntAt(values, 2);
        bar.row = IntAt(values, 3);
        bar.text = TextAt(values, 4);
        bar.value = IntAt(values, 5);
        bar.maximum = IntAt(values, 6);
        bar.xOffset = FloatAt(values, 7);
        // A line that stops after field 7 leaves both frame sizes at 0, and a bar with frames of
        // no size is reported and not built.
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
    // The context's image row index and height go to the builder as a pair. add_layout_spacer is
    // given the same two, so a change to how either element treats them has to be checked against
    // the other.
    if (keyword == "add_image_button")
        return AddDialogImageButton(context.target, context.cursor, context.areaSize, TextAt(values, 1),
                                    TextAt(values, 2), TextAt(values, 3), TextAt(values, 4), TextAt(values, 5),
                                    FloatAt(values, 6), {context.imageRowIndex, context.imageRowHeight});
    // Field 5 is passed over: the two texts come from fields 6 and 7. The list variant below has a
    // second text at field 3, which moves its number to field 4.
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
    // Takes neither the cursor nor the area, so this call cannot move the place where the next
    // element goes.
    if (keyword == "add_custom_label")
        return AddCustomLabel(context.target, TextAt(values, 0), TextAt(values, 1));
    if (keyword == "add_custom_textbox")
        return AddCustomTextbox(context.target, context.cursor, context.areaSize, TextAt(values, 1), TextAt(values, 2));
    if (keyword == "add_custom_break") {
        AddCustomBreak(context.target, context.cursor);
        return nullptr;
    }
    // Only the cursor is handed over: a margin adds no entity and shifts what follows it.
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
    if (keyword == "add_spacer") {
        AddDialogSpacer(context.cursor, IntAt(values, 0) != 0);
        return nullptr;
    }
    if (keyword == "add_layout_spacer") {
        AddDialogLayoutSpacer(context.cursor, TextAt(values, 0), context.imageRowIndex, context.imageRowHeight);
        return nullptr;
    }
    // The cursor is not passed, so the elements after it keep their place. Once the parse is done,
    // the dialog's layout sets the position of the entity named "button_quick_exit" from the
    // dialog's final width.
    if (keyword == "add_quick_exit") {
        AddDialogQuickExit(context.target, values.empty() ? CL_Vec2<float>() : Variant(values[0]).GetVector2());
        return nullptr;
    }
    if (keyword == "end_dialog") {
        AddDialogEndButtons(context.target, context.cursor, TextAt(values, 0), TextAt(values, 1), TextAt(values, 2));
        return nullptr;
    }
    // insert() reports true only for a keyword not yet in the set, so an unknown element that
    // appears twenty times in one mark-up gives one console line instead of twenty. The parse goes
    // on without it.
    if (m_reportedMissing.insert(keyword).second)
        LogMessage("Dialog element %s is not built yet", keyword.c_str());
    return nullptr;
}

// The entry the dialog window uses, with the game's own builder filled in. The result tells the
// caller whether to shrink the dialog to its content (true) or keep its first size (false), and
// `textInputCount` later decides whether a non-desktop dialog keeps its vertical position.
bool DialogMarkupParse(Entity* dialog, const std::string& markup, int32_t* textInputCount)
{
    // The builder lives on the stack for this one parse, so what the object itself holds does not
    // carry over to the next dialog, and the parser must not keep a reference to it.
    GuiDialogBuilder builder;
    // The fourth argument selects the overload that does the parsing; without it this call would
    // recurse into itself.
    return DialogMarkupParse(dialog, markup, textInputCount, builder);
}
