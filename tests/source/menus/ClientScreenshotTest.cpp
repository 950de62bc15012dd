// The client's screens drawn by the software renderer with the generated game folder (real fonts
// and pictures), compared with reviewed pictures: the first screen (the main menu once its entrance
// is over), a dialog the server builds with labels, text, inputs, check boxes, a progress bar, a
// level panel and buttons, one with the elements that show icons, and one with custom elements,
// pickers and the multi-line input.
// A pixel counts as different when a channel is more than 8 away; at most 1% may differ.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "platform/system/RuntimeRandom.h"
#include "source/App.h"
#include "source/dialogs/GenericDialog.h"
#include "tests/support/engine/Screenshot.h"
#include "tests/support/game/GameAppRenderTest.h"
#include "tests/support/game/GeneratedGameData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kScreenChannelTolerance = 8;
constexpr double kScreenDifferingShare = 0.01;
constexpr uint32_t kScreenWidth = 640;
constexpr uint32_t kScreenHeight = 480;

class ClientScreenshotTest : public testsupport::GameAppRenderTest {
protected:
    ClientScreenshotTest() : GameAppRenderTest(kScreenWidth, kScreenHeight)
    {
        EXPECT_TRUE(testsupport::CopyGeneratedGameData(m_program.Path()));
        StartApp();
        const char* fonts[] = {"interface/font_century_gothic.hxfont", "interface/font_century_gothic_big.hxfont",
                               "interface/font_century_gothic.hxfont", "interface/font_century_gothic_big.hxfont"};
        for (int i = 0; i < BaseApp::kFontCount; ++i)
            EXPECT_TRUE(m_app->GetFont(i)->Load(fonts[i % 4]));
    }

    // A server dialog over the empty screen, its opening animation over.
    void OpenDialog(const std::string& markup)
    {
        m_app->Update();
        Entity* gui = GetEntityRoot()->GetEntityByName("GUI");
        gui->RemoveEntitiesByNameNow("MainMenu");
        ASSERT_NE(CreateGenericDialog(gui, markup), nullptr);
        RunFor(1200);
    }

    void DrawAndCompare(const char* reference)
    {
        m_app->Draw();
        Kit().Frame();
        testsupport::ExpectMatchesReference(Kit().GetFramebuffer(), reference, kScreenChannelTolerance,
                                            kScreenDifferingShare);
    }
};

TEST_F(ClientScreenshotTest, FirstScreenIsTheMainMenu)
{
    // The sky's clouds behind the menu are placed by random numbers: the same ones whatever ran before.
    platform::SeedRuntimeRandom(1);
    m_app->Update();
    // The buttons, logo and version have arrived; the logo's bob has not moved it yet. The sky fades
    // in from white as it is drawn, a frame's time a frame.
    for (uint32_t passed = 0; passed < 1700; passed += kFrameMs) {
        RunFor(kFrameMs);
        m_app->Draw();
    }
    DrawAndCompare("tests/source/menus/reference/main-menu.png");
}

TEST_F(ClientScreenshotTest, ServerBuiltDialog)
{
    OpenDialog("set_default_color|`o\n"
               "add_label|big|`wWelcome to the shop``|left\n"
               "add_textbox|Pick a name for your world.<CR>Names keep letters and digits.|left\n"
               "add_smalltext|`4Small print`` in red.|left\n"
               "add_spacer|small\n"
               "add_text_input|world|World name:|MYWORLD|12\n"
               "add_text_input_password|pass|Password:|secret|12\n"
               "add_checkbox|public|Open to everyone|1\n"
               "add_progress_bar|Building|small|Done|3|4|3 of 4\n"
               "add_player_info|Bramblian|12|30|100\n"
               "dud_checkbox|locked|Locked option|0\n"
               "add_button|buy|Buy now|noflags\n"
               "add_quick_exit\n"
               "end_dialog|shop|Cancel|OK\n");
    DrawAndCompare("tests/source/menus/reference/server-dialog.png");
}

// The dialog elements with pictures: labels with item and element icons, an achievement panel, seed
// colour swatches, a row of check icons and an icon button ending in a row marker, inline labels, a
// textured bar, forced small text and a sprite-icon button.
TEST_F(ClientScreenshotTest, ServerBuiltDialogWithIcons)
{
    OpenDialog("set_default_color|`o\n"
               "add_label_with_icon|big|`wIcons and panels``|left|2|\n"
               "add_label_with_ele_icon|small|A label with an element icon|left|-1|0\n"
               "add_achieve|Builder|Placed a thousand blocks.|left|101\n"
               "add_seed_color_icons|3\n"
               "add_checkicon|hat|Hat|frame|2|5|1\n"
               "add_checkicon|boots|Boots|staticBlueFrame|4||0\n"
               "add_button_with_icon|team|Team|noflags|-12||\n"
               "add_checkicon|end|END_LIST|o|0||0\n"
               "add_inline_label|small|Inline one,|left|-1\n"
               "add_inline_label|small|inline two|left|-1\n"
               "add_spacer|small\n"
               "add_textured_progress_bar|game/particles2.hxtex|0|0|Half way|1|2|fixed|256|0|0|128|16|0\n"
               "add_smalltext_forced|(wave)|left\n"
               "add_inner_image_label_button|sprite|Sprite button|interface/flags/game_icons.hxtex|0|5|0|16\n"
               "end_dialog|icons|Cancel|OK\n");
    DrawAndCompare("tests/source/menus/reference/server-dialog-icons.png");
}

// The freely placed and answering elements: a custom image with custom item and team icons in a
// row, a custom text box with its item icon, the item and player pickers, the multi-line input,
// a label with its icon button, a web-address button, a check box that cannot change and the end
// buttons. The custom spacing is put back at the end, since it outlives the dialog.
TEST_F(ClientScreenshotTest, ServerBuiltDialogWithCustomElementsAndPickers)
{
    OpenDialog("set_custom_start|x:5\n"
               "set_custom_spacing|x:8;y:4\n"
               "add_label|big|`wCustom layout``|left\n"
               "add_custom_button|close|image:interface/cross.hxtex;image_size:32,32;display:inline\n"
               "add_custom_button|gem|icon:2;border:frame;display:inline\n"
               "add_custom_button|rock|icon:4;border:red;display:inline\n"
               "add_custom_button|team|icon:-12;display:block\n"
               "add_custom_textbox|An item icon before custom text.|icon:2;size:small\n"
               "add_item_picker|gift|Pick a gift|Choose an item to give\n"
               "add_player_picker|friend|Pick a player\n"
               "add_text_box_input|story|_|Once upon<CR>a time|200|2\n"
               "add_label_with_icon_button|small|A label after its icon button|left|2|lib|\n"
               "add_url_button|site|Visit the site|noflags|https://example.org|Open it?\n"
               "dud_checkbox|locked|A box that cannot change|1\n"
               "end_dialog|custom|Cancel|OK\n"
               "set_custom_spacing|x:0;y:0\n");
    DrawAndCompare("tests/source/menus/reference/server-dialog-custom.png");
}

}  // namespace
