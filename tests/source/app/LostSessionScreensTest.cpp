// The panels a session opened over the demo world when its connection is lost: the help, club rewards
// and community hub menus, the chat filter, the store and the options opened in the world; and the world
// select menu, which the next session's world replaces (the client waits longer to reconnect from it).
// The client comes back to a new session; every panel of the lost one has closed with it, and the new
// session's welcome dialog stands for the player to answer (a modal panel left standing would drop it),
// the inventory panel and the console away under it as under any dialog.
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/util/ScreenUtils.h"
#include "platform/window/WindowMessage.h"
#include "source/hud/CustomLogFilterMenu.h"
#include "source/hud/ScreensOverWorld.h"
#include "tests/support/game/DemoStore.h"
#include "tests/support/game/ShellClientTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

constexpr uint32_t kLostSessionStepMs = 50;
// Past the fades of a screen that opens or closes.
constexpr uint32_t kPanelSettledMs = 600;
constexpr const char* kPanelMarkup = "add_button|guide|Guide|interface/large/store_buttons.hxtex|Read me|0|0|\n"
                                    "set_description_text|Welcome|\n";

Entity* PanelPart(const std::string& name) { return GetEntityRoot()->GetEntityByName(name); }

class LostSessionScreensTest : public testsupport::ShellClientTest {
protected:
    void SetUp() override
    {
        SetDemoClockRunning(false);
        ASSERT_TRUE(StartClientForAPlayer());
        ASSERT_TRUE(EnterTheDemoWorld());
        RunFor(kPanelSettledMs, kLostSessionStepMs);
    }

    void SendServerCall(const char* function, const std::string& text)
    {
        VariantList call;
        call.Get(0).SetString(function);
        call.Get(1).SetString(text);
        m_server.SendCall(call);
    }
    void BackKey()
    {
        m_window.KeyDown(platform::window::kVkEscape);
        m_window.KeyUp(platform::window::kVkEscape);
    }
    size_t Logons() const
    {
        size_t count = 0;
        for (const testsupport::ReceivedMessage& message : m_server.GetReceived())
            count += message.Text().starts_with("requestedName|") ? 1 : 0;
        return count;
    }
    // The welcome dialog of the session after `logons` logons, taking presses.
    ::testing::AssertionResult WelcomeOfTheNextSession(size_t logons)
    {
        return RunUntil(
            [this, logons] {
                Entity* dialog = PanelPart("GenericDialog");
                Entity* play = dialog ? dialog->GetEntityByName("_button_play") : nullptr;
                return Logons() > logons && play && !IsButtonDisabledEntity(play);
            },
            "the new session's welcome dialog", kLostSessionStepMs);
    }

    struct Panel {
        const char* name;
        const char* entity;
        void (LostSessionScreensTest::*open)();
    };
    void OpenHelpMenu() { SendServerCall("OnHelpRequest", kPanelMarkup); }
    void OpenClubRewardsMenu() { SendServerCall("OnCorclubRequest", kPanelMarkup); }
    void OpenCommunityHub() { SendServerCall("OnCommunityHubRequest", "community_hub_type|x\n"); }
    void OpenChatFilter() { OpenCustomLogFilterMenu(); }
    void OpenStore() { SendServerCall("OnStoreRequest", testsupport::DemoStorePage("items")); }
    void OpenWorldSelect() { SendServerCall("OnRequestWorldSelectMenu", "default|HOME\nadd_floater|START|0|0.5|3529161471\n"); }
    void OpenOptionsInTheWorld()
    {
        BackKey();
        ASSERT_TRUE(RunUntil([] { return PanelPart("Options") != nullptr; }, "the pause menu", kLostSessionStepMs));
        RunFor(kPanelSettledMs, kLostSessionStepMs);
        ASSERT_TRUE(Click(PanelPart("Options")));
    }
    static constexpr Panel kPanels[] = {
        {"the help menu", "HelpMenuContainer", &LostSessionScreensTest::OpenHelpMenu},
        {"the club rewards menu", "CorclubMenuContainer", &LostSessionScreensTest::OpenClubRewardsMenu},
        {"the community hub", "CommunityHubContainer", &LostSessionScreensTest::OpenCommunityHub},
        {"the chat filter", "CustomLogFilterMenu", &LostSessionScreensTest::OpenChatFilter},
        {"the store", "StoreMenu", &LostSessionScreensTest::OpenStore},
        {"the options in the world", "OptionsMenu", &LostSessionScreensTest::OpenOptionsInTheWorld},
        {"the world select menu", "WorldSelectMenu", &LostSessionScreensTest::OpenWorldSelect},
    };
};

TEST_F(LostSessionScreensTest, EveryPanelOfTheLostSessionClosesWithIt)
{
    for (const Panel& panel : kPanels) {
        SCOPED_TRACE(panel.name);
        ASSERT_NO_FATAL_FAILURE((this->*panel.open)());
        const char* entity = panel.entity;
        ASSERT_TRUE(RunUntil([entity] { return PanelPart(entity) != nullptr; }, panel.name, kLostSessionStepMs));
        RunFor(kPanelSettledMs, kLostSessionStepMs);
        const size_t logons = Logons();
        m_server.DropClient();
        ASSERT_TRUE(WelcomeOfTheNextSession(logons));
        EXPECT_EQ(PanelPart(entity), nullptr) << "it stands over the new session";
        RunFor(kPanelSettledMs, kLostSessionStepMs);
        Entity* inventory = PanelPart("ItemsParent");
        Entity* console = PanelPart("ConsoleGrab");
        EXPECT_TRUE(inventory && GetPos2DEntity(inventory).y >= GetScreenHeightF()) << "the inventory shows under the welcome";
        EXPECT_TRUE(console && GetPos2DEntity(console).y <= 0.0f) << "the console shows under the welcome";
        // The pause menu, the player's own, stays over the new session until the player closes it.
        if (PanelPart("PauseMenu")) {
            BackKey();
            ASSERT_TRUE(RunUntil([] { return PanelPart("PauseMenu") == nullptr; }, "the pause menu to close", kLostSessionStepMs));
        }
        ASSERT_TRUE(Click(PanelPart("GenericDialog")->GetEntityByName("_button_play")));
        RunFor(kPanelSettledMs, kLostSessionStepMs);
        EXPECT_TRUE(GetScreensOverWorld().StandingNames().empty()) << GetScreensOverWorld().StandingNames().front();
    }
}

}  // namespace
