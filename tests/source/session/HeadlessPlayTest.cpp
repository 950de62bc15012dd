// A headless run that plays by itself, against a loopback game server: it answers every server dialog
// once the dialog has stood open its reading frames, with its first button of whatever kind: a dialog
// over the world, one with only end_dialog's Cancel and OK, each of a battle's, one over the world
// select menu, and each of two dialogs that follow each other without a frame between them. It
// presses only what a player could: past a button switched off, and on past a claim button that
// leaves the dialog open, after which it plays its frames in the world.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "source/session/HeadlessPlay.h"
#include "tests/support/game/HostileServerTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// What the run waits before it answers, as a player reads a dialog first.
constexpr int kReadingFrames = 30;

class HeadlessPlayTest : public testsupport::HostileServerTest {
protected:
    HeadlessPlayTest() { SetHeadlessPlay(true, 0); }
    ~HeadlessPlayTest() override { SetHeadlessPlay(false, 0); }

    void Call(const std::string& name, const std::string& markup)
    {
        m_server.SendCall(VariantListFromTwo(VariantFromString(name), VariantFromString(markup)));
    }
    static bool DialogOpen() { return GetEntityRoot()->GetEntityByName("GenericDialog") != nullptr; }
    bool Answered(const std::string& answer) const { return m_server.FindText(answer) != nullptr; }
    bool SentAnyWith(const std::string& part) const
    {
        const std::vector<testsupport::ReceivedMessage>& received = m_server.GetReceived();
        return std::any_of(received.begin(), received.end(),
                           [&](const testsupport::ReceivedMessage& m) { return m.Text().find(part) != std::string::npos; });
    }

    // Runs frames until the server's dialog of `markup` opens, then until `answered` holds; the frames
    // it stood open, or -1 when it never opened or was never answered.
    int FramesToAnswer(const std::string& markup, const std::function<bool()>& answered)
    {
        Call("OnDialogRequest", markup);
        if (!RunUntil(&DialogOpen))
            return -1;
        int frames = 0;
        for (; frames < 10 * kReadingFrames && !answered(); ++frames)
            Frame();
        return answered() ? frames : -1;
    }
};

TEST_F(HeadlessPlayTest, EveryDialogOverTheWorldIsAnsweredWithItsFirstButtonOnceRead)
{
    struct Case {
        const char* what;
        const char* markup;
        const char* button;
        // The dialog's answer to the server; none for a Cancel, which only closes it.
        const char* answer;
    };
    const Case cases[] = {
        {"a dialog with its own buttons",
         "add_label|big|Hello|left|\nadd_button|go|Go|noflags|0|0|\nend_dialog|greet|Cancel|OK|\n", "_button_go",
         "action|dialog_return\ndialog_name|greet\nbuttonClicked|go"},
        {"a dialog with only end_dialog's buttons", "add_label|big|Sure?|left|\nend_dialog|sure|Cancel|OK|\n",
         "button_cancel", nullptr},
    };
    EnterWorld();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t pressed = CountLogged(std::string("Answering the dialog with ") + c.button);
        const int frames = FramesToAnswer(c.markup, [&] {
            return CountLogged(std::string("Answering the dialog with ") + c.button) > pressed && !DialogOpen();
        });
        EXPECT_GE(frames, kReadingFrames - 1) << "read before it is answered";
        if (c.answer) {
            EXPECT_TRUE(RunUntil([&] { return Answered(c.answer); })) << c.answer;
        }
        EXPECT_FALSE(Logged("The open dialog has no button to answer it with"));
    }
}

TEST_F(HeadlessPlayTest, ADialogIsAnsweredWithAButtonAPlayerCouldPressThatClosesIt)
{
    constexpr uint32_t kWorldFrames = 20;
    struct Case {
        const char* what;
        const char* markup;
        // Pressed first, leaving the dialog open; null when the first press answers.
        const char* leftOpenBy;
        const char* answer;
        const char* neverSent;
    };
    const Case cases[] = {
        {"the first button is switched off",
         "add_label|big|Shop|left|\nadd_button|buy|Buy|off|0|0|\nadd_button|close|Close|noflags|0|0|\n"
         "end_dialog|shop|||\n",
         nullptr, "action|dialog_return\ndialog_name|shop\nbuttonClicked|close", "buttonClicked|buy"},
        {"the first button is a claim, which does nothing here",
         "add_label|big|Reward|left|\nadd_button|claimbutton|Claim|noflags|0|0|\nadd_button|later|Later|noflags|0|0|\n"
         "end_dialog|reward|||\n",
         "_button_claimbutton", "action|dialog_return\ndialog_name|reward\nbuttonClicked|later", "buttonClicked|claim"},
    };
    EnterWorld();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetHeadlessPlay(true, kWorldFrames);
        const std::string playedLine = "Played " + std::to_string(kWorldFrames) + " frames in the world";
        const size_t played = CountLogged(playedLine);
        const int frames = FramesToAnswer(c.markup, [&] { return Answered(c.answer) && !DialogOpen(); });
        EXPECT_GE(frames, kReadingFrames - 1) << "read before it is answered";
        if (c.leftOpenBy) {
            EXPECT_TRUE(Logged(std::string("Answering the dialog with ") + c.leftOpenBy));
        }
        EXPECT_FALSE(SentAnyWith(c.neverSent));
        // Once the dialog has gone the run plays its frames in the world and asks to end.
        EXPECT_TRUE(RunUntil([&] { return CountLogged(playedLine) > played; }));
    }
    EXPECT_FALSE(Logged("The open dialog has no button to answer it with"));
}

TEST_F(HeadlessPlayTest, ADialogOverTheWorldSelectMenuIsAnswered)
{
    LogOn();
    Call("OnRequestWorldSelectMenu", "default|START\nadd_floater|START|1|1.0|0xCCB887FF\n");
    ASSERT_TRUE(RunUntil([] { return GetEntityRoot()->GetEntityByName("WorldSelectMenu") != nullptr; }));
    const int frames =
        FramesToAnswer("add_label|big|News|left|\nadd_button|ok|OK|noflags|0|0|\nend_dialog|news|||\n",
                       [&] { return Answered("action|dialog_return\ndialog_name|news\nbuttonClicked|ok"); });
    EXPECT_GE(frames, kReadingFrames - 1);
    EXPECT_EQ(GetEntityRoot()->GetEntityByName("WorldSelectMenu")->GetEntityByName("GenericDialog"), nullptr);
}

// A card battle's dialogs, one a turn: the opponent's move replaces the dialog the player is reading,
// and each turn passed brings the next turn's dialog at once. Each is read, then its turn passed.
TEST_F(HeadlessPlayTest, EachDialogOfABattleIsAnswered)
{
    const auto turn = [](int number) {
        return "add_label|big|Turn " + std::to_string(number) +
               "|left|\nadd_button|passturn|Pass|noflags|0|0|\nend_dialog|card" + std::to_string(number) + "|||\n";
    };
    const auto passed = [](int number) {
        return "action|dialog_return\ndialog_name|card" + std::to_string(number) + "\nbuttonClicked|passturn";
    };
    EnterWorld();
    Call("OnCardBattleDialogRequest", turn(0));
    ASSERT_TRUE(RunUntil(&DialogOpen));
    RunFor(10 * kFrameMs);
    for (int number = 1; number <= 3; ++number) {
        SCOPED_TRACE(number);
        Call("OnCardBattleDialogRequest", turn(number));
        int frames = 0;
        for (; frames < 10 * kReadingFrames && !Answered(passed(number)); ++frames)
            Frame();
        EXPECT_TRUE(Answered(passed(number)));
        EXPECT_GE(frames, kReadingFrames) << "read before its turn is passed";
    }
    EXPECT_EQ(m_server.FindText(passed(0)), nullptr) << "the replaced dialog is not answered";
}

// The server answers the first dialog's answer with the next at once: the second opens in the frame
// after the first was answered, with no frame between them without a dialog.
TEST_F(HeadlessPlayTest, EachOfTwoDialogsInARowIsAnswered)
{
    EnterWorld();
    const std::string first = "action|dialog_return\ndialog_name|first\nbuttonClicked|next";
    const std::string second = "action|dialog_return\ndialog_name|second\nbuttonClicked|done";
    Call("OnDialogRequest", "add_label|big|One|left|\nadd_button|next|Next|noflags|0|0|\nend_dialog|first|||\n");
    ASSERT_TRUE(RunUntil([&] { return Answered(first); }));
    Call("OnDialogRequest", "add_label|big|Two|left|\nadd_button|done|Done|noflags|0|0|\nend_dialog|second|||\n");
    Frame();
    ASSERT_TRUE(DialogOpen()) << "the second dialog follows the first without a frame between";
    int frames = 0;
    for (; frames < 10 * kReadingFrames && !Answered(second); ++frames)
        Frame();
    EXPECT_TRUE(Answered(second));
    EXPECT_GE(frames, kReadingFrames - 1) << "the second is read before it is answered, too";
}

}  // namespace
