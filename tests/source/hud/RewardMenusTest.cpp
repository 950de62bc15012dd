// The daily reward and winter rally menus over a running session: the countdown line (its text,
// the default text, a line short of its fields) and whether it makes the claim button usable,
// the claim and reset-claim actions (also after a new screen size has laid the dialog out anew), a
// second request while a menu is open, and the server's calls
// that open them and the first-time start pop-up.
#include "engine/core/EntityComponent.h"
#include "engine/gui/EntityAccessors.h"
#include "source/dialogs/GenericDialog.h"
#include "source/hud/RewardMenus.h"
#include "tests/source/hud/HudSessionTest.h"
#include "tests/source/hud/PressButton.h"
#include "tests/support/game/ScreenSizeForTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Both buttons stand in every dialog built here, so rows differ only in their countdown lines. The
// entity of a button carries a "_button_" prefix, as in "_button_claimbutton".
constexpr const char* kRewardDialogTop = "add_image_button||interface/large/event_banner.hxtex|x|||\n"
                                         "add_button|claimbutton|Claim|noflags|0|0|\n"
                                         "add_button|resetclaim|Reset|noflags|0|0|\n";

class RewardMenusTest : public HudSessionTest {
protected:
    // A test may end with a menu still open, and the open mark would then refuse the first menu of
    // the next test.
    ~RewardMenusTest() override { ClearRewardMenusOpen(); }

    // Returns null when the menu is refused because one is open. A returned dialog may be used
    // only until it is closed.
    Entity* Open(bool daily, const std::string& countdownLines)
    {
        const std::string markup = kRewardDialogTop + countdownLines + "end_dialog|reward||\n";
        Entity* dialog = daily ? CreateDailyRewardMenu(Find("GUI"), markup) : CreateWinterRallyMenu(Find("GUI"), markup);
        RunFor(3 * kFrameMs);
        return dialog;
    }
    void CloseDialog()
    {
        GenericDialogClose(nullptr, false, false);
        RunFor(3 * kFrameMs);
    }
    // The dialog must not be null. "(none)" tells a dialog without a countdown label from one
    // whose label is empty.
    std::string Countdown(Entity* dialog)
    {
        Entity* label = dialog->GetEntityByName("countdown");
        return label ? label->GetComponentByName("TextRender")->GetVar("text")->GetString() : "(none)";
    }
};

TEST_F(RewardMenusTest, TheCountdownLineDecidesWhetherTheClaimButtonWorks)
{
    EnterWorld("proto=150", {});
    struct Case {
        bool daily;
        const char* lines;
        const char* countdown;
        bool usable;
    };
    // An empty text field gives the daily menu its default text, while the winter menu shows no
    // label yet still enables the claim. A line without its last field shows its text but leaves
    // the button unusable. With two lines the label reads "a" from the first, yet the "no" of the
    // second leaves the button off.
    const Case cases[] = {
        {true, "add_countdown|10h left|x|enable\n", "10h left", true},
        {true, "add_countdown||x|enable\n", "SMASH PINATAS", true},
        {true, "add_countdown|10h left|x|off\n", "10h left", false},
        {true, "add_countdown|10h left\n", "10h left", false},
        {true, "add_countdown\n", "SMASH PINATAS", false},
        {true, "", "(none)", false},
        {true, "add_countdown|a|x|enable\nadd_countdown|b|x|no\n", "a", false},
        {false, "add_countdown||x|enable\n", "(none)", true},
        {false, "add_countdown|3 days|x|enable\n", "3 days", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        Entity* dialog = Open(c.daily, c.lines);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Countdown(dialog), c.countdown);
        Entity* claim = dialog->GetEntityByName("_button_claimbutton");
        ASSERT_NE(claim, nullptr);
        EXPECT_FLOAT_EQ(claim->GetVar("alpha")->GetFloat(), c.usable ? 1.0f : 0.5f);
        // The dialog enables its buttons as it opens; without its touch handler a claim button
        // cannot be pressed all the same.
        EXPECT_EQ(claim->GetComponentByName("TouchHandler") != nullptr, c.usable);
        // All rows share one session, so each dialog has to be closed or the next Open would
        // return null.
        CloseDialog();
    }
}

TEST_F(RewardMenusTest, ClaimAndResetClaimSendTheirActionsAndCloseTheMenu)
{
    EnterWorld("proto=150", {});
    struct Case {
        bool daily;
        const char* button;
        // The screen takes a new size first, which lays the dialog out anew.
        bool resized;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {true, "_button_claimbutton", false, {"action|claimdailyreward\n"}},
        {true, "_button_resetclaim", false, {"action|resetclaimdailyreward\n"}},
        {false, "_button_claimbutton", false, {"action|claimwinterrallyreward\n"}},
        {true, "_button_claimbutton", true, {"action|claimdailyreward\n"}},
        {true, "_button_resetclaim", true, {"action|resetclaimdailyreward\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.resized ? " after a new screen size" : ""));
        Entity* dialog = Open(c.daily, "add_countdown|1h|x|enable\n");
        ASSERT_NE(dialog, nullptr);
        // The second request is refused and leaves the first dialog standing; the rest of the row
        // goes on with that one.
        EXPECT_EQ(Open(c.daily, "add_countdown|1h|x|enable\n"), nullptr);
        if (c.resized) {
            // The new size has to be in place before the signal that lays the dialog out, and this
            // object lasts only to the end of the block.
            testsupport::ScreenSizeForTest wider(1366, 768);
            m_app->RecreateSignal();
            RunFor(3 * kFrameMs);
            // The dialog pointer from before the resize is used on purpose: the same root must
            // still hold the countdown after the new layout.
            EXPECT_EQ(Countdown(dialog), "1h");
        }
        // Drops what was sent so far. Without this the fourth row, which expects the same action
        // as the first, would find it twice.
        Sent();
        // The button is looked up only now, by name, so that after a resize the press goes to the
        // one in the new layout.
        PressButton(dialog->GetEntityByName(c.button));
        std::vector<std::string> sent;
        // Other messages of the session are skipped, but claim and reset actions are all kept, so
        // a press that sent its action twice, or sent the other one too, fails the comparison.
        for (const std::string& text : Sent()) {
            if (text.starts_with("action|claim") || text.starts_with("action|resetclaim"))
                sent.push_back(text);
        }
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(Find("GenericDialog"), nullptr);
        // The open state is checked apart from the dialog entity, because it is what would refuse
        // the next request.
        EXPECT_FALSE((c.daily ? GetDailyRewardMenu() : GetWinterRallyMenu()).IsOpen());
    }
}

TEST_F(RewardMenusTest, ClosingAnyDialogLetsTheNextRequestBuildTheMenu)
{
    EnterWorld("proto=150", {});
    ASSERT_NE(Open(false, ""), nullptr);
    EXPECT_EQ(Open(false, ""), nullptr);
    // The close names no menu, so this shows that closing a dialog by the general route also
    // clears the winter menu's open state. The menu opened next is left for the fixture's
    // destructor to clear.
    CloseDialog();
    EXPECT_NE(Open(false, ""), nullptr);
}

TEST_F(RewardMenusTest, TheServersCallsOpenTheMenusAndTheFirstTimeStartPopUp)
{
    EnterWorld("proto=150", {});
    for (const char* call : {"OnDailyRewardRequest", "OnWinterRallyRequest"}) {
        SCOPED_TRACE(call);
        // The std::string is needed because two character pointers cannot be added.
        SendCall({call, std::string(kRewardDialogTop) + "add_countdown|2h|x|enable\nend_dialog|reward||\n"});
        // The call travels through the session, so the test waits for the dialog instead of
        // counting frames, and stops here if none comes, as Countdown needs a real dialog.
        ASSERT_TRUE(RunUntil([&] { return Find("GenericDialog") != nullptr; }));
        EXPECT_EQ(Countdown(Find("GenericDialog")), "2h");
        CloseDialog();
    }
    // The first argument after the call's name becomes the pop-up's title.
    SendCall({"ShowStartFTUEPopup", "Welcome!", "Punch the dirt to start."});
    ASSERT_TRUE(RunUntil([&] { return Find("pop_up_title") != nullptr; }));
    EXPECT_EQ(Find("pop_up_title")->GetComponentByName("TextRender")->GetVar("text")->GetString(), "Welcome!");
}

}  // namespace
