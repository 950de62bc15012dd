// The program started in a real window with a game server on its command line, against the demo on a
// loopback game server: it connects at once, and the player sees the world with no front-end menu
// left over it, answers the welcome dialog with a click, gets the HUD back and walks. The main menu,
// sliding away meanwhile, takes no back key: the player's back key then neither quits the game nor
// keeps the world from coming.
#include "engine/core/Entity.h"
#include "platform/window/WindowMessage.h"
#include "source/avatar/NetAvatar.h"
#include "source/session/GameLogicComponent.h"
#include "tests/support/game/ShellClientTest.h"

#include <gtest/gtest.h>

namespace {

// Every screen before a world; none may stand once the player is in one.
constexpr const char* kFrontEndMenus[] = {"MainMenu",      "OnlineMenu", "OptionsMenu", "AboutMenu",
                                          "AgeSelectMenu", "LegalMenu",  "MainLogo"};
// The main menu slides away over half a second; a few frames beyond.
constexpr uint32_t kMenuGoneMs = 700;
constexpr uint32_t kWalkMs = 500;
constexpr uint32_t kPlayStepMs = 50;

class ServerOnTheCommandLineTest : public testsupport::ShellClientTest {};

TEST_F(ServerOnTheCommandLineTest, ThePlayerSeesTheWorldAndPlays)
{
    SetDemoClockRunning(false);
    ASSERT_TRUE(StartClientForAPlayer());
    ASSERT_TRUE(EnterTheDemoWorld());
    RunFor(kMenuGoneMs, kPlayStepMs);
    for (const char* menu : kFrontEndMenus)
        EXPECT_EQ(GetEntityRoot()->GetEntityByName(menu), nullptr) << menu << " stands over the world";
    EXPECT_NE(GetEntityRoot()->GetEntityByName("MENU"), nullptr) << "the HUD bar is back after the dialog";

    NetAvatar* player = GetGameLogic()->GetLocalPlayer();
    ASSERT_NE(player, nullptr);
    const float start = player->m_pos.x;
    m_window.KeyDown(platform::window::kVkRight);
    RunFor(kWalkMs, kPlayStepMs);
    m_window.KeyUp(platform::window::kVkRight);
    Frame();
    EXPECT_GT(player->m_pos.x, start) << "the player did not walk";
}

TEST_F(ServerOnTheCommandLineTest, TheMainMenuSlidingAwayTakesNoBackKey)
{
    SetDemoClockRunning(false);
    ASSERT_TRUE(StartClientForAPlayer());
    ASSERT_TRUE(RunUntil([] { return GetGameLogic() && GetGameLogic()->GetLocalPlayer(); }, "the world"));
    ASSERT_NE(GetEntityRoot()->GetEntityByName("MainMenu"), nullptr) << "the menu is gone before the world shows";
    // Twice, a frame of the loop after each: the loop ends on the frame after a quit.
    for (int press = 0; press < 2; ++press) {
        m_window.KeyDown(platform::window::kVkEscape);
        m_window.KeyUp(platform::window::kVkEscape);
        for (int frame = 0; frame < 2; ++frame) {
            m_system.Clock().AdvanceMs(kFrameMs);
            ASSERT_TRUE(m_shell.RunFramePass()) << "the back key quit the game";
        }
    }
    RunFor(kMenuGoneMs, kPlayStepMs);
    EXPECT_EQ(GetEntityRoot()->GetEntityByName("MainMenu"), nullptr);
}

}  // namespace
