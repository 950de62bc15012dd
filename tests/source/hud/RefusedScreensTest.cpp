// Screens the server asks for while the list they go into is full: the screen's root is refused, and
// nothing the screen would have changed changes. The HUD bar stays, the inventory panel and the
// console stay where they stand, the server hears of no menu, and a refused world select menu leaves
// the player in the world, whose back key still opens its pause menu. Once the list has room, the same request
// builds its screen, so each row's refusal is the full list's.
#include "engine/core/Entity.h"
#include "engine/core/MessageManager.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/input/KeyTranslation.h"
#include "source/store/StoreLayoutChoice.h"
#include "source/world/World.h"
#include "tests/source/hud/HudSessionTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct RefusedScreen {
    const char* name;
    const char* request;
    const char* markup;
    // The list that is full, and the screen the request builds in it.
    const char* parent;
    const char* screen;
};

void PrintTo(const RefusedScreen& screen, std::ostream* out) { *out << screen.name; }

class RefusedScreensTest : public HudSessionTest, public ::testing::WithParamInterface<RefusedScreen> {
protected:
    // The store's mark-up switches its tabs, which stay for the run.
    ~RefusedScreensTest() override { SetStoreTabsEnabled(true); }

    // What the player sees of the world screen once every slide has ended.
    std::string WorldScreen()
    {
        // The HUD bar's buttons take 1.2 s to fade in.
        RunFor(1300);
        std::ostringstream out;
        World* world = GameLogic()->GetWorld();
        out << "world " << (world ? world->GetName() : "none");
        for (const char* name : {"ItemsParent", "ConsoleGrab"}) {
            Entity* entity = Find(name);
            out << ' ' << name << ' ' << (entity ? GetPos2DEntity(entity).y : -1.0f);
        }
        for (const char* name : {"MENU", "CHAT", "FRIENDS", "GemTouch", "BuxEnt"}) {
            Entity* entity = Find(name);
            out << ' ' << name << ' ' << (entity ? entity->GetVar("alpha")->GetFloat() : -1.0f);
        }
        return out.str();
    }
    void PressBackKey()
    {
        GetMessageManager()->SendInputEvent(MESSAGE_TYPE_GUI_CHAR, static_cast<float>(kEngineKeyEscape), 0.0f, 0,
                                            TIMER_SYSTEM);
        RunFor(3 * kFrameMs);
    }
    bool ToldTheServerOfAMenu() const
    {
        const std::vector<testsupport::ReceivedMessage>& received = m_server.GetReceived();
        return std::any_of(received.begin(), received.end(), [](const testsupport::ReceivedMessage& message) {
            return message.type == NET_MESSAGE_ZEZU_PACKET && message.Packet().packetType == ZEZU_ACTIVITY_STATE;
        });
    }
};

TEST_P(RefusedScreensTest, ARequestItsFullListRefusesChangesNothing)
{
    const RefusedScreen& row = GetParam();
    EnterWorld("proto=150", {});
    const std::string before = WorldScreen();
    Entity* parent = Find(row.parent);
    ASSERT_NE(parent, nullptr);
    std::vector<Entity*> fillers;
    while (parent->GetChildren().size() < Entity::kMaxListSize)
        fillers.push_back(parent->AddEntity(new Entity("filler")));
    m_server.TakeReceived();

    SendCall({row.request, row.markup});
    RunFor(3 * kFrameMs);
    EXPECT_EQ(Find(row.screen), nullptr);
    EXPECT_EQ(WorldScreen(), before);
    EXPECT_FALSE(ToldTheServerOfAMenu());

    for (Entity* filler : fillers)
        parent->RemoveEntityByAddress(filler);
    // The world the player was left in still answers the back key with its pause menu.
    PressBackKey();
    EXPECT_NE(Find("PauseMenu"), nullptr);
    PressBackKey();
    ASSERT_TRUE(RunUntil([&] { return Find("PauseMenu") == nullptr; })) << "the pause menu closed";
    SendCall({row.request, row.markup});
    EXPECT_TRUE(RunUntil([&] { return Find(row.screen) != nullptr; })) << "built once the list has room";
}

constexpr const char* kRewardMarkup = "add_label|big|Rewards|left|\nadd_countdown|2h|-|enable\n"
                                      "add_button|claimbutton|Claim|noflags|0|0|\nend_dialog|reward|Close||\n";
constexpr const char* kHelpMarkup = "add_button|guide|https://bramblia.example/guide|Guide|help_menu.hxtex|Read "
                                    "me|0|0|\nset_description_text|Welcome|\n";

INSTANTIATE_TEST_SUITE_P(
    Screens, RefusedScreensTest,
    ::testing::Values(
        RefusedScreen{"Dialog", "OnDialogRequest", "add_label|big|Hello|left|\nend_dialog|hello|Cancel|OK|\n", "GUI",
                      "GenericDialog"},
        RefusedScreen{"DailyReward", "OnDailyRewardRequest", kRewardMarkup, "GUI", "GenericDialog"},
        RefusedScreen{"WinterRally", "OnWinterRallyRequest", kRewardMarkup, "GUI", "GenericDialog"},
        RefusedScreen{"ClassicStore", "OnStoreRequest", "enable_tabs|0\nadd_label|Gems|\n", "WorldSpecificGUI",
                      "StoreContainer"},
        RefusedScreen{"TabbedStore", "OnStoreRequest", "enable_tabs|1\nadd_label|Gems|\n", "WorldSpecificGUI",
                      "StoreContainer"},
        RefusedScreen{"Help", "OnHelpRequest", kHelpMarkup, "WorldSpecificGUI", "HelpMenuContainer"},
        RefusedScreen{"ClubRewards", "OnCorclubRequest", kHelpMarkup, "WorldSpecificGUI", "CorclubMenuContainer"},
        RefusedScreen{"CommunityHub", "OnCommunityHubRequest", "community_hub_type|x\n", "WorldSpecificGUI",
                      "CommunityHubContainer"},
        RefusedScreen{"WorldSelectMenu", "OnRequestWorldSelectMenu", "default|HOME\n", "GUI", "WorldSelectMenu"}),
    [](const ::testing::TestParamInfo<RefusedScreen>& info) { return std::string(info.param.name); });

}  // namespace
