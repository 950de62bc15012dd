// The client's screens drawn by the software renderer with the generated game folder (real fonts
// and pictures), compared with reviewed pictures: the first screen (the main menu once its entrance
// is over) and a dialog the server builds with labels, text, inputs, check boxes, a progress bar, a
// level panel and buttons.
// A pixel counts as different when a channel is more than 8 away; at most 1% may differ.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/MessageManager.h"
#include "engine/platform/BaseAppPath.h"
#include "source/App.h"
#include "source/dialogs/GenericDialog.h"
#include "tests/support/engine/RenderTest.h"
#include "tests/support/engine/Screenshot.h"
#include "tools/gamedata/GameDataWriter.h"

#include <gtest/gtest.h>

namespace {

constexpr int kScreenChannelTolerance = 8;
constexpr double kScreenDifferingShare = 0.01;
constexpr uint32_t kScreenWidth = 640;
constexpr uint32_t kScreenHeight = 480;
constexpr uint32_t kScreenFrameMs = 16;

class ClientScreenshotTest : public testsupport::RenderTest {
protected:
    ClientScreenshotTest() : RenderTest(kScreenWidth, kScreenHeight), m_app(GetApp())
    {
        EXPECT_TRUE(WriteGameData(m_program.Path(), {BRAMBLIA_DEJAVU_SANS, BRAMBLIA_DEJAVU_SANS_BOLD}));
        m_app->BaseApp::Init();
        SetDataFolderPath(GetSavePath());
        m_app->LoadSavedSettings();
        m_app->InitSavedVariables();
        const char* fonts[] = {"interface/font_century_gothic.hxfont", "interface/font_century_gothic_big.hxfont",
                               "interface/font_century_gothic.hxfont", "interface/font_century_gothic_big.hxfont"};
        for (int i = 0; i < BaseApp::kFontCount; ++i)
            EXPECT_TRUE(m_app->GetFont(i)->Load(fonts[i % 4]));
    }
    ~ClientScreenshotTest() override
    {
        if (GetExistingApp())
            GetExistingApp()->Kill();
        GetMessageManager()->RemoveAllMessages();
    }

    void RunFor(uint32_t ms)
    {
        for (uint32_t passed = 0; passed < ms; passed += kScreenFrameMs) {
            m_system.Clock().AdvanceMs(kScreenFrameMs);
            m_app->Update();
        }
    }
    void DrawAndCompare(const char* reference)
    {
        m_app->Draw();
        Kit().Frame();
        testsupport::ExpectMatchesReference(Kit().GetFramebuffer(), reference, kScreenChannelTolerance,
                                            kScreenDifferingShare);
    }

    App* m_app;
};

TEST_F(ClientScreenshotTest, FirstScreenIsTheMainMenu)
{
    m_app->Update();
    // The buttons, logo and version have arrived; the logo's bob has not moved it yet.
    RunFor(1700);
    DrawAndCompare("tests/source/menus/reference/main-menu.png");
}

TEST_F(ClientScreenshotTest, ServerBuiltDialog)
{
    m_app->Update();
    GetEntityRoot()->GetEntityByName("GUI")->RemoveEntitiesByNameNow("MainMenu");
    ASSERT_NE(CreateGenericDialog(GetEntityRoot()->GetEntityByName("GUI"),
                                  "set_default_color|`o\n"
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
                                  "end_dialog|shop|Cancel|OK\n"),
              nullptr);
    // The opening animation is over.
    RunFor(1200);
    DrawAndCompare("tests/source/menus/reference/server-dialog.png");
}

}  // namespace
