// The program started in a real window with a game server on its command line, against the demo on a
// loopback game server: it connects at once, and the player sees the world with no front-end menu
// left over it, answers the welcome dialog with a click, gets the HUD back and walks.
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

}  // namespace
