// The buttons a newcomer presses that ask the bundled server's demo for something, in a running
// client against it: the inventory panel's INFO, TRASH and DROP for the item in hand and the pause
// menu's Club Rewards, each answered with a dialog that says what it is about.
#include "engine/core/Entity.h"
#include "source/session/GameLogicComponent.h"
#include "tests/source/store/DemoStoreTest.h"
#include "tests/support/game/DemoWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ButtonCase {
    const char* button;
    // Where it stands: the inventory's button column or the pause menu, opened with the HUD's MENU.
    bool inPauseMenu;
    const char* said;
};

constexpr ButtonCase kButtons[] = {
    {"INFO", false, "You have 20."},
    {"TRASH", false, "Trashing things isn't part of the demo"},
    {"DROP", false, "Dropping things isn't part of the demo"},
    {"CorvaneClubRewards", true, "The demo has no club rewards to claim."},
};

class DemoAnswersTest : public DemoStoreTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(DemoAnswersTest, ThePressIsAnsweredWithADialog)
{
    const ButtonCase& c = GetParam();
    EnterDemo();
    // The bricks in hand, as a tap on their tool slot puts them.
    GameLogic()->SetSelectedItem(testsupport::DemoItems::kBrick);
    if (c.inPauseMenu) {
        Press("MENU");
        ASSERT_TRUE(Play([&] { return Find("PauseMenu") != nullptr; }));
        PlayFor(600);
    }
    Press(c.button);
    ASSERT_TRUE(Play([&] { return Find("GenericDialog") != nullptr; }));
    std::vector<Entity*> parts;
    Find("GenericDialog")->CollectDescendants(&parts);
    std::string shown;
    for (Entity* part : parts)
        shown += TextOf(part) + "\n";
    EXPECT_NE(shown.find(c.said), std::string::npos) << shown;
    if (!c.inPauseMenu) {
        EXPECT_NE(shown.find("Brick"), std::string::npos) << shown;
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, DemoAnswersTest, ::testing::ValuesIn(kButtons),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.button); });

}  // namespace
