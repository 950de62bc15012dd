// A front-end menu opened again while the one its Back left still slides away under the same name, in
// the whole client: the back key (or the button that leaves it) on the new menu takes that menu away
// and gives the menu it came from back, and no menu of the name stays. The about and options menus
// from the main menu, the personal settings (with and without their password) from the options, and
// the legal menu of a first start and its consent summary, each from the other; the hotkeys opened
// again check and save their own keys, and the options opened again hold what their buttons open.
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Variant.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityInputState.h"
#include "platform/window/WindowMessage.h"
#include "source/App.h"
#include "tests/support/game/ShellClientTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace menu_opened_again_while_it_leaves {

// The main menu's entrance and its buttons' are over by then.
constexpr uint32_t kMenuSettleMs = 2000;

// The entities named `name` in the tree, in its order (the newest menu of a parent last).
void CollectNamed(Entity* entity, const std::string& name, std::vector<Entity*>* found)
{
    if (entity->IsTaggedForDeletion())
        return;
    if (entity->GetName() == name)
        found->push_back(entity);
    for (Entity* child : entity->GetChildren())
        CollectNamed(child, name, found);
}

std::vector<Entity*> Named(const std::string& name)
{
    std::vector<Entity*> found;
    CollectNamed(GetEntityRoot(), name, &found);
    return found;
}

enum class Start { kReturningPlayer, kWithParentalPassword, kFirstStart };

struct MenuRow {
    const char* menu;
    // The menu it is opened from, and that menu's button that opens it.
    const char* from;
    const char* opener;
    Start start;
    // The new menu's button that leaves it; null for the back key.
    const char* leaver = nullptr;
};

class MenuOpenedAgainTest : public testsupport::ShellClientTest {
protected:
    // The back key, taken in the frame after it.
    void PressBackKey()
    {
        m_window.KeyDown(platform::window::kVkEscape);
        m_window.KeyUp(platform::window::kVkEscape);
        Frame();
        Frame();
    }
    // Presses the button of the newest menu `menu` once it takes presses, as its click would.
    ::testing::AssertionResult PressOnTheNewest(const std::string& menu, const std::string& button)
    {
        Entity* pressed = nullptr;
        const auto pressable = [&] {
            const std::vector<Entity*> menus = Named(menu);
            pressed = menus.empty() ? nullptr : menus.back()->GetEntityByName(button);
            return pressed && !IsButtonDisabledEntity(pressed);
        };
        if (::testing::AssertionResult ready = RunUntil(pressable, button + " of " + menu + " taking presses"); !ready)
            return ready;
        VariantList press;
        pressed->GetFunction("PerformClick")->Call(&press);
        return ::testing::AssertionSuccess();
    }
    // The newest menu `row.menu` left as the player leaves it, taken in the frame after.
    void LeaveTheNewest(const MenuRow& row)
    {
        if (!row.leaver) {
            PressBackKey();
            return;
        }
        ASSERT_TRUE(PressOnTheNewest(row.menu, row.leaver));
        Frame();
    }
    // The client started, standing at the menu `row.from` alone.
    void ReachTheMenuItIsOpenedFrom(const MenuRow& row)
    {
        ASSERT_TRUE(StartClient(false));
        if (row.start != Start::kFirstStart) {
            GetApp()->GetVar("player_age")->SetInt32(30);
            GetApp()->GetVar("GDPR")->SetInt32(1);
        }
        if (row.start == Start::kWithParentalPassword)
            GetApp()->GetVar("parentalpass")->SetString("parent-pass");
        RunFor(kMenuSettleMs, kSlowFrameMs);
        if (row.start == Start::kFirstStart) {
            ASSERT_TRUE(PressOnTheNewest("MainMenu", "Online"));
            ASSERT_TRUE(RunUntil([] { return Named("AgeSelectMenu").size() == 1; }, "the age menu"));
            Entity* slider = Named("AgeSlider").front();
            slider->GetComponentByName("Slider")->GetVar("progress")->SetFloat(0.5f);
            ASSERT_TRUE(PressOnTheNewest("AgeSelectMenu", "Accept"));
            if (std::string(row.from) == "LegalSummaryMenu") {
                ASSERT_TRUE(RunUntil([] { return Named("LegalMenu").size() == 1; }, "the legal menu"));
                ASSERT_TRUE(PressOnTheNewest("LegalMenu", "summary"));
            }
        } else if (std::string(row.from) != "MainMenu") {
            ASSERT_TRUE(PressOnTheNewest("MainMenu", "Options"));
        }
        ASSERT_TRUE(RunUntil([&row] { return Named(row.from).size() == 1 && Named("MainMenu").size() ==
                                                 (std::string(row.from) == "MainMenu" ? 1u : 0u); },
                             std::string(row.from) + " alone", kSlowFrameMs));
    }
    // The menu `row.menu` opened, left and opened again: the one left still slides away.
    void OpenTheMenuAgainWhileItLeaves(const MenuRow& row)
    {
        ASSERT_NO_FATAL_FAILURE(ReachTheMenuItIsOpenedFrom(row));
        ASSERT_TRUE(PressOnTheNewest(row.from, row.opener));
        ASSERT_TRUE(RunUntil([&row] { return Named(row.menu).size() == 1; }, row.menu, kSlowFrameMs));
        RunFor(kMenuSettleMs, kSlowFrameMs);
        ASSERT_NO_FATAL_FAILURE(LeaveTheNewest(row));
        ASSERT_TRUE(PressOnTheNewest(row.from, row.opener));
        ASSERT_TRUE(RunUntil([&row] { return Named(row.menu).size() == 2; }, std::string("a second ") + row.menu));
    }
};

class MenuOpenedAgainWhileItLeavesTest : public MenuOpenedAgainTest, public ::testing::WithParamInterface<MenuRow> {};

TEST_P(MenuOpenedAgainWhileItLeavesTest, LeavingTheNewMenuTakesItAway)
{
    const MenuRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenTheMenuAgainWhileItLeaves(row));
    ASSERT_NO_FATAL_FAILURE(LeaveTheNewest(row));
    ASSERT_EQ(Named(row.menu).size(), 2u) << "the leaving menu went before the new one's leaving was taken";
    RunFor(kMenuSettleMs, kSlowFrameMs);
    EXPECT_EQ(Named(row.menu).size(), 0u) << "the menu left on stayed";
    EXPECT_EQ(Named(row.from).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, MenuOpenedAgainWhileItLeavesTest,
    ::testing::Values(MenuRow{"AboutMenu", "MainMenu", "About", Start::kReturningPlayer},
                      MenuRow{"OptionsMenu", "MainMenu", "Options", Start::kReturningPlayer},
                      MenuRow{"ParentalMenu", "OptionsMenu", "Parental", Start::kReturningPlayer},
                      MenuRow{"ParentalVerifyMenu", "OptionsMenu", "Parental", Start::kWithParentalPassword},
                      MenuRow{"LegalSummaryMenu", "LegalMenu", "summary", Start::kFirstStart},
                      MenuRow{"LegalMenu", "LegalSummaryMenu", "Back", Start::kFirstStart, "summary"}),
    [](const ::testing::TestParamInfo<MenuRow>& info) { return std::string(info.param.menu); });

// The hotkeys opened again while the last ones slide away: a key that clashes is marked on the new
// menu's boxes, and its Save stores the keys the new menu holds.
TEST_F(MenuOpenedAgainTest, TheNewHotkeyMenuChecksAndSavesItsOwnKeys)
{
    constexpr uint32_t kClashingKey = 'A';  // Move Left's second key.
    constexpr uint32_t kFreeKey = 'K';
    constexpr uint32_t kClashColor = 0x2814ffff;
    const MenuRow row{"HotkeySettingsMenu", "OptionsMenu", "HotkeySettings", Start::kReturningPlayer};
    ASSERT_NO_FATAL_FAILURE(OpenTheMenuAgainWhileItLeaves(row));
    Entity* shown = Named(row.menu).back();
    Entity* jump = shown->GetEntityByName("jump_primary");
    ASSERT_NE(jump, nullptr);
    Variant* key = jump->GetComponentByName("InputTextRender")->GetVar("lastKeyPressed");
    key->SetUint32(kClashingKey);
    EXPECT_EQ(jump->GetVar("color")->GetUint32(), kClashColor) << "the clash was not marked on the new menu";
    key->SetUint32(kFreeKey);
    ASSERT_TRUE(PressOnTheNewest(row.menu, "Save"));
    Frame();
    ASSERT_EQ(Named(row.menu).size(), 2u) << "the leaving menu went before the Save was taken";
    RunFor(kMenuSettleMs, kSlowFrameMs);
    EXPECT_EQ(GetApp()->GetVar("jump_primary")->GetUint32(), kFreeKey);
    EXPECT_EQ(Named(row.menu).size(), 0u) << "the menu saved on stayed";
}

// The options opened again while the last ones slide away: the screens their buttons open stand over
// the new options, which get their buttons back when such a screen closes.
class OptionsOpenedAgainTest : public MenuOpenedAgainTest {
protected:
    // The new options menu, the one left still sliding away.
    Entity* OpenTheOptionsAgain()
    {
        const MenuRow row{"OptionsMenu", "MainMenu", "Options", Start::kReturningPlayer};
        OpenTheMenuAgainWhileItLeaves(row);
        return HasFatalFailure() ? nullptr : Named(row.menu).back();
    }
};

TEST_F(OptionsOpenedAgainTest, TheirHotkeysStandOverTheNewOptions)
{
    Entity* shown = OpenTheOptionsAgain();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(PressOnTheNewest("OptionsMenu", "HotkeySettings"));
    Frame();
    ASSERT_EQ(Named("OptionsMenu").size(), 2u) << "the leaving options went before the press was taken";
    RunFor(kMenuSettleMs, kSlowFrameMs);
    const std::vector<Entity*> hotkeys = Named("HotkeySettingsMenu");
    ASSERT_EQ(hotkeys.size(), 1u) << "the hotkeys went with the leaving options";
    EXPECT_EQ(hotkeys.front()->GetParent(), shown);
}

TEST_F(OptionsOpenedAgainTest, TheirButtonsComeBackWhenThePersonalSettingsClose)
{
    Entity* shown = OpenTheOptionsAgain();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(PressOnTheNewest("OptionsMenu", "Parental"));
    ASSERT_TRUE(RunUntil([] { return Named("ParentalMenu").size() == 1; }, "the personal settings"));
    PressBackKey();
    ASSERT_EQ(Named("OptionsMenu").size(), 2u) << "the leaving options went before the back key was taken";
    Entity* parental = shown->GetEntityByName("Parental");
    ASSERT_NE(parental, nullptr);
    EXPECT_TRUE(RunUntil([parental] { return !IsButtonDisabledEntity(parental); }, "the options' buttons back"));
}

}  // namespace menu_opened_again_while_it_leaves
