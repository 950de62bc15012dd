// The command table of the dialog mark-up.
#include "source/dialogs/DialogCommandTable.h"

#include <string_view>

namespace {

using enum DialogCommandAction;

// Maps a keyword of the dialog mark-up to the row that tells the parser how to treat its line. The
// strings that come first are log texts, several of them shared between rows; the table after them
// is constant data, and the lookup at the end walks it from the top. A caller takes the row it
// gets, compares its line's field count with minFields, decodes the codes of values from left to
// right and then acts on action. Nothing here changes at run time, so the lookup needs no setup
// and no lock.
constexpr const char* kLabelParms = "Error with add_label parms";
// Also the text of the player info, fish info and plain progress bar rows, so this message in the
// log does not tell which keyword had the short line.
constexpr const char* kAchieveParms = "Error with add_achieve parms";
constexpr const char* kButtonParms = "Error with add_button parms";
constexpr const char* kTextboxParms = "Error with add_textbox parms";
constexpr const char* kPickerParms = "Error with add_player_picker parms";
constexpr const char* kUrlButtonParms = "Error with add_url_button parms";
constexpr const char* kTextInputParms = "Error with add_text_input parms";

// Fields count from 0 with the keyword as field 0, so minFields must be at least one more than the
// highest field a row cannot do without: add_label reads fields 1 to 3 and asks for 4. A field
// behind "?" stays out of that count, as field 5 of add_label_with_icon does. The codes stand in
// the order the builder receives them, which need not be field order: add_smalltext_forced_alpha
// hands over field 3 before field 2. Twin rows can differ in a constant alone, as add_checkbox
// with #0 and dud_checkbox with #1 do.
constexpr DialogCommand kDialogCommands[] = {
    {"add_image", 4, "P A S1 F2 F3 ?F4=1 ?S5=", "Error with add_image parms", Build},
    {"add_label", 4, "A B1 T2 L3 #-1 #-1 E", kLabelParms, Build},
    {"add_label_with_icon", 5, "A B1 T2 L3 I4 #-1 ?S5=", kLabelParms, Build},
    {"add_inline_label", 5, "A B1 T2 L3 I4", kLabelParms, InlineLabel},
    {"add_label_with_counter", 5, "A B1 T2 L3 #-1 #-1 S4", "Error with add_label_with_counter parms", Build},
    {"add_seed_color_icons", 2, "I1", "Error with add_seed_color_icons parms", Build},
    {"add_dual_layer_icon_label", 8, "A B1 T2 L3 I4 I5 F6 N7 #-1", kLabelParms, Build},
    {"add_label_with_icon_button", 6, "A B1 T2 L3 I4 #-1 S5 ?S6=noflags", kLabelParms, Build},
    {"add_label_with_icon_button_list", 7, "A B1 D S2 L3 S4 S5 S6",
     "Error with add_label_with_icon_button_list parms", Build},
    {"add_label_with_ele_icon", 6, "A B1 T2 L3 I4 I5 E", kLabelParms, Build},
    {"add_achieve", 5, "A T1 T2 L3 I4 #0", kAchieveParms, Build},
    {"add_achieve_button", 5, "A T1 T2 L3 I4 #1", "Error with add_achieve_button parms", Build},
    {"add_achieve_custom", 8, "A T1 T2 L3 I4 S5 I6 I7 #0", kAchieveParms, Build},
    {"add_achieve_custom_btn", 8, "A T1 T2 L3 I4 S5 I6 I7 #1", kAchieveParms, Build},
    {"add_player_info", 5, "A T1 I2 I3 I4", kAchieveParms, Build},
    {"add_player_info_small", 5, "A T1 I2 I3 I4", kAchieveParms, Build},
    {"add_progress_bar", 7, "A T1 S2 S3 I4 I5 S6", kAchieveParms, Build},
    {"add_textured_progress_bar", 14, "W S1 I2 I3 S4 I5 I6 X I11 I12 ?S14=barBG Z",
     "Error with add_textured_progress_bar parms", TexturedBar},
    {"add_fish_info", 5, "A T1 I2 I3 I4", kAchieveParms, Build},
    {"add_textbox", 3, "A T1 L2", kTextboxParms, Build},
    {"add_smalltext", 3, "A T1 L2", kTextboxParms, Build},
    {"add_custom_textbox", 3, "A S1 S2", kTextboxParms, Build},
    {"add_clock", 4, "A T1 B2 L3", "Error with add_clock params", Build},
    {"add_smalltext_forced", 3, "A T1 L2", kTextboxParms, Build},
    {"add_smalltext_forced_alpha", 4, "A T1 L3 F2", kTextboxParms, Build},
    {"add_player_picker", 3, "S1 T2", kPickerParms, Build},
    {"add_item_picker", 4, "S1 T2 S3", "Error with add_item_picker parms", Build},
    {"add_confirm_item_picker", 5, "S1 T2 S3 S4", "Error with add_confirm_item_picker parms", Build},
    {"text_scaling_string", 2, "", "Error with text_scaling_string", TextScaling},
    {"add_community_button", 4, "A S1 T2 S3 E E", kButtonParms, Build},
    {"add_button", 4, "S1 T2 S3 E E", kButtonParms, Build},
    {"add_inner_image_label_button", 8, "A S1 T2 S3 F4 I5 I6 I7", kButtonParms, Build},
    {"add_friend_image_label_button", 10, "A S1 T2 S3 I5 I6 I7 S8 S9", kButtonParms, Build},
    {"add_small_font_button", 4, "S1 T2 S3 E E", "Error with add_small_font_button parms", Build},
    {"add_cmmnty_toptoday_bttn", 6, "A S1 T2 S3 S4 S5", "Error with add_cmmnty_toptoday_bttn parms", Build},
    {"add_cmmnty_toptotal_bttn", 6, "A S1 T2 S3 S4 S5", "Error with add_cmmnty_toptotal_bttn parms", Build},
    {"add_cmmnty_toprated_bttn", 6, "A S1 T2 S3 S4 S5", "Error with add_cmmnty_toprated_bttn parms", Build},
    {"add_url_button", 6, "S1 T2 S3 S4 S5", kUrlButtonParms, UrlButton},
    {"add_image_button", 6, "A S1 S2 S3 S4 S5 ?F6=0", "Error with add_image_button parms", ImageRow},
    {"add_embedded_url_button", 6, "S1 T2 S3 S4 S5", kUrlButtonParms, EmbeddedUrlButton},
    {"add_checkicon", 7, "A S1 T2 S3 S4 S5 #1 U6", "Error with add_checkicon parms", Build},
    {"add_checkbox", 4, "S1 T2 Q3 #0", kPickerParms, Build},
    {"dud_checkbox", 4, "S1 T2 Q3 #1", kPickerParms, Build},
    {"add_text_input", 5, "A S1 T2 S3 I4", kTextInputParms, TextInput},
    {"add_text_box_input", 6, "A S1 S3 I4 I5", kTextInputParms, TextInput},
    {"add_text_input_password", 5, "A S1 T2 S3 I4", "Error with add_text_input_password parms", TextInput},
    {"embed_data", 1, "", nullptr, Embed},
    {"end_dialog", 4, "S1 S2 S3", "Error with end_dialog parms", EndDialog},
    {"add_spacer", 2, "B1", nullptr, Spacer},
    {"add_layout_spacer", 2, "S1", nullptr, LayoutSpacer},
    {"disable_resize", 1, "", nullptr, DisableResize},
    {"set_default_color", 2, "", nullptr, DefaultColor},
    {"set_survey_enabled", 1, "", nullptr, Ignore},
    {"add_button_with_icon", 6, "A S1 T2 S3 S4 S5 #0 #0", "Error with add_button_with_icon", Build},
    {"max_checks", 2, "", nullptr, MaxChecks},
    {"min_checks", 2, "", nullptr, MinChecks},
    {"add_quick_exit", 1, "", nullptr, QuickExit},
    {"set_labelXMult", 2, "", nullptr, LabelXMult},
    {"add_custom_label", 3, "S1 S2", "Error with add_custom_label params", Build},
    {"add_custom_button", 3, "A S1 S2", "Error with add_custom_button params", Build},
    {"add_custom_image", 2, "A S1", "Error with add_image parms", Build},
    {"add_custom_break", 1, "", nullptr, Build},
    {"add_custom_margin", 2, "S1", "Error with add_custom_margin params", Build},
    {"set_custom_spacing", 2, "", "Error with set_custom_spacing params", CustomSpacing},
    {"set_custom_start", 2, "", "Error with set_custom_start params", CustomStart},
    {"start_custom_tabs", 1, "", nullptr, StartTabs},
    {"end_custom_tabs", 1, "", nullptr, EndTabs},
    {"add_custom_spacer", 2, "A S1", "Error with add_custom_spacer params", Build},
    {"reset_placement_x", 1, "", nullptr, ResetX},
};

}  // namespace

// The pointer leads into the constant table: it stays valid for the whole run and must not be
// freed. The keyword may be a slice of a longer line, since the view carries its own length and
// needs no terminating zero.
const DialogCommand* FindDialogCommand(const std::string_view& keyword)
{
    // The first match wins, so a second row with the same keyword would never be reached.
    for (const DialogCommand& command : kDialogCommands) {
        // Length and characters must both agree, so "add_label" does not stop at
        // "add_label_with_icon" or the other way round. The row's keyword is read up to its
        // terminating zero and therefore must not be null.
        if (keyword == command.keyword)
            return &command;
    }
    // An empty keyword ends here too, as no row has an empty one.
    return nullptr;
}
