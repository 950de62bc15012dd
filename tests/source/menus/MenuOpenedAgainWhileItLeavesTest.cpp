// A front-end menu opened again from the main menu while the one its Back left still slides away under
// the same name, in the whole client: the back key on the new menu takes that menu away and brings
// the main menu back, and no menu of the name stays.
#include "engine/core/Entity.h"
#include "engine/gui/EntityAccessors.h"
#include "platform/window/WindowMessage.h"
#include "source/App.h"
#include "tests/support/game/ShellClientTest.h"

#include <gtest/gtest.h>

#include <string>

namespace menu_opened_again_while_it_leaves {

// The main menu's entrance and its buttons' are over by then.
constexpr uint32_t kMenuSettleMs = 2000;

size_t CountUnderTheGUI(const std::string& name)
{
    size_t count = 0;
    for (Entity* child : GetEntityRoot()->GetEntityByName("GUI")->GetChildren())
        count += child->GetName() == name ? 1 : 0;
    return count;
}

struct MenuRow {
    const char* button;
    const char* menu;
};

class MenuOpenedAgainWhileItLeavesTest : public testsupport::ShellClientTest,
                                         public ::testing::WithParamInterface<MenuRow> {
protected:
    // The back key, taken in the frame after it.
    void PressBackKey()
    {
        m_window.KeyDown(platform::window::kVkEscape);
        m_window.KeyUp(platform::window::kVkEscape);
        Frame();
        Frame();
    }
};

TEST_P(MenuOpenedAgainWhileItLeavesTest, TheBackKeyOnTheNewMenuTakesItAway)
{
    const MenuRow& row = GetParam();
    ASSERT_TRUE(StartClient(false));
    GetApp()->GetVar("player_age")->SetInt32(30);
    GetApp()->GetVar("GDPR")->SetInt32(1);
    RunFor(kMenuSettleMs, kSlowFrameMs);
    ASSERT_TRUE(Press("MainMenu", row.button));
    ASSERT_TRUE(RunUntil([&row] { return CountUnderTheGUI(row.menu) == 1 && CountUnderTheGUI("MainMenu") == 0; },
                         std::string(row.menu) + " alone", kSlowFrameMs));
    PressBackKey();
    ASSERT_TRUE(RunUntil([] { return CountUnderTheGUI("MainMenu") == 1; }, "the main menu again"));
    ASSERT_TRUE(Press("MainMenu", row.button));
    ASSERT_TRUE(RunUntil([&row] { return CountUnderTheGUI(row.menu) == 2; }, std::string("a second ") + row.menu));
    PressBackKey();
    ASSERT_EQ(CountUnderTheGUI(row.menu), 2u) << "the leaving menu went before the back key was taken";
    RunFor(kMenuSettleMs, kSlowFrameMs);
    EXPECT_EQ(CountUnderTheGUI(row.menu), 0u) << "the menu the back key was pressed on stayed";
    EXPECT_EQ(CountUnderTheGUI("MainMenu"), 1u);
}

INSTANTIATE_TEST_SUITE_P(FromTheMainMenu, MenuOpenedAgainWhileItLeavesTest,
                         ::testing::Values(MenuRow{"About", "AboutMenu"}, MenuRow{"Options", "OptionsMenu"}),
                         [](const ::testing::TestParamInfo<MenuRow>& info) { return std::string(info.param.menu); });

}  // namespace menu_opened_again_while_it_leaves
