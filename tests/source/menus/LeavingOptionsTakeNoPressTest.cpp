// The options left with the back key slide away under the player's pointer for half a second, and a
// click meant for the main menu that follows lands on them: in the whole client, such a click on one
// of their check boxes or buttons changes no setting and opens no screen of theirs.
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "platform/window/WindowMessage.h"
#include "source/App.h"
#include "tests/support/game/ShellClientTest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace leaving_options_take_no_press {

constexpr uint32_t kFrameStepMs = 100;
// A menu slides in or out within half a second.
constexpr uint32_t kMenuSettleMs = 700;
// Over 13: every check box of the options stands.
constexpr int32_t kPlayerAge = 30;

Entity* Find(const std::string& name) { return GetEntityRoot()->GetEntityByName(name); }

struct PressedPart {
    const char* part;
    // The screens the part opens (none for a check box); none may come.
    const char* opens = nullptr;
    const char* opensBehindALock = nullptr;
};

void PrintTo(const PressedPart& row, std::ostream* out) { *out << row.part; }

class LeavingOptionsTakeNoPressTest : public testsupport::ShellClientTest,
                                      public ::testing::WithParamInterface<PressedPart> {};

TEST_P(LeavingOptionsTakeNoPressTest, AClickOnThemAsTheySlideAwayDoesNothing)
{
    const PressedPart& row = GetParam();
    ASSERT_TRUE(StartClient(false));
    GetApp()->SetPlayerAge(kPlayerAge);
    ASSERT_TRUE(RunUntil([] { return Find("MainMenu") != nullptr; }, "the main menu", kFrameStepMs));
    RunFor(kMenuSettleMs, kFrameStepMs);
    ASSERT_TRUE(Press("MainMenu", "Options"));
    ASSERT_TRUE(RunUntil([] { return Find("OptionsMenu") != nullptr; }, "the options", kFrameStepMs));
    RunFor(kMenuSettleMs, kFrameStepMs);
    Entity* options = Find("OptionsMenu");
    Entity* part = options->GetEntityByName(row.part);
    ASSERT_NE(part, nullptr) << row.part;
    ASSERT_TRUE(WheelToShow(options, part));
    const uint32_t addJump = GetApp()->GetVar("addJump")->GetUint32();

    m_window.KeyDown(platform::window::kVkEscape);
    m_window.KeyUp(platform::window::kVkEscape);
    ASSERT_TRUE(RunUntil([] { return Find("MainMenu") != nullptr; }, "the back key to leave the options"));
    ASSERT_TRUE(Click(part));
    // A screen the leaving options open would go with them: each frame of the slide is looked at.
    for (uint32_t ms = 0; ms < kMenuSettleMs; ms += kFrameStepMs) {
        for (const char* screen : {row.opens, row.opensBehindALock}) {
            if (screen) {
                ASSERT_EQ(Find(screen), nullptr) << "the leaving options opened " << screen;
            }
        }
        Frame(kFrameStepMs);
    }

    EXPECT_EQ(GetApp()->GetVar("addJump")->GetUint32(), addJump) << "a setting changed under a leaving menu";
    EXPECT_EQ(Find("OptionsMenu"), nullptr) << "the options stayed";
}

INSTANTIATE_TEST_SUITE_P(Parts, LeavingOptionsTakeNoPressTest,
                         ::testing::Values(PressedPart{"check_addJump"},
                                           PressedPart{"HotkeySettings", "HotkeySettingsMenu"},
                                           PressedPart{"Parental", "ParentalMenu", "ParentalVerifyMenu"}),
                         [](const ::testing::TestParamInfo<PressedPart>& info) { return std::string(info.param.part); });

}  // namespace leaving_options_take_no_press
