// The card battle dialog's turn clock in a running client in a world of the loopback game server:
// the server's dialog request closes an open server dialog and opens its own, its "_clock_" label
// counts the turn down, and at the end of the turn the client presses "_button_passturn" and the
// server gets the dialog's answer; which embedded data starts the clock, and what a dialog without
// a clock label, without a pass button, or closed early does at the end of the turn; a new size of the
// screen, which lays the dialog out anew, leaves the clock counting in it; a dialog
// destroyed under the clock is forgotten, and one on its way out closes no other dialog.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/Message.h"
#include "engine/core/VariantList.h"
#include "items/DialogTurnClock.h"
#include "source/dialogs/GenericDialog.h"
#include "source/hud/PauseMenu.h"
#include "session/GameLogicComponent.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/ScreenSizeForTest.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr char kClockAndPass[] = "add_label|big|Your turn|left\nadd_clock|20|big|center\n"
                                 "add_button|passturn|Pass|noflags|0|0|\n";
constexpr char kClockEmbedData[] = "embed_data|turn|3\nembed_data|action|pass\n";
constexpr char kDialogEnd[] = "end_dialog|card_battle|||\n";
constexpr uint32_t kClockFrameMs = 100;

class DialogTurnClockTest : public testsupport::GameSessionTest {
protected:
    ~DialogTurnClockTest() override { GetDialogTurnClock().Reset(false); }

    void Connect()
    {
        StartClient(&m_server);
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("requestedName|") != nullptr; }));
        m_server.SendLogonAccept("proto=150");
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("action|enter_game") != nullptr; }));
        // The clock runs with the world's frame.
        m_server.SendWorld(testsupport::WorldBlobBuilder(10, 10).Build());
        ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetWorld() != nullptr; }));
    }

    static Entity* OpenWithClock(const std::string& markup)
    {
        return CreateDialogWithClock(GetEntityRoot()->GetEntityByName("GUI"), markup);
    }

    // The text the clock label shows; "" without one.
    static std::string ClockText()
    {
        Entity* dialog = GetDialogTurnClock().GetDialog();
        Entity* label = dialog ? dialog->GetEntityByName("_clock_") : nullptr;
        EntityComponent* text = label ? label->GetComponentByName("TextBoxRender") : nullptr;
        return text ? text->GetVar("text")->GetString() : std::string();
    }

    // Runs frames until the game timer, which the clock reads, has moved on by `ms`.
    void RunTurnFor(uint32_t ms)
    {
        const uint32_t end = GetTick(TIMER_GAME) + ms;
        while (static_cast<int32_t>(GetTick(TIMER_GAME) - end) < 0)
            Frame(kClockFrameMs);
    }

    std::vector<std::string> Answers()
    {
        std::vector<std::string> answers;
        for (const testsupport::ReceivedMessage& message : m_server.GetReceived()) {
            if (message.Text().starts_with("action|dialog_return"))
                answers.push_back(message.Text());
        }
        return answers;
    }

    testsupport::LoopbackGameServer m_server;
};

TEST_F(DialogTurnClockTest, TheClockCountsTheTurnDownAndPassesTheTurn)
{
    Connect();
    // A server dialog that is open gives way to the battle's dialog.
    Entity* earlier = CreateGenericDialog(GetEntityRoot()->GetEntityByName("GUI"), "add_label|big|Hi|left\n");
    ASSERT_NE(earlier, nullptr);
    // So does the pause menu.
    CreatePauseMenu(GetEntityRoot());
    ASSERT_TRUE(IsPauseMenuOpen());
    VariantList call;
    call.Get(0).SetString("OnCardBattleDialogRequest");
    call.Get(1).SetString(std::string(kClockAndPass) + kClockEmbedData + kDialogEnd);
    m_server.SendCall(call);
    ASSERT_TRUE(RunUntil([] { return GetDialogTurnClock().GetDialog() != nullptr; }));
    EXPECT_EQ(earlier->GetName(), "GenericDialogClosing");
    EXPECT_TRUE(GetDialogTurnClock().IsRunning());
    EXPECT_EQ(ClockText(), "20");
    RunTurnFor(1000);
    EXPECT_EQ(ClockText(), "19");
    EXPECT_FALSE(IsPauseMenuOpen()) << "the pause menu fades out and is gone within the turn's first second";
    // A new size of the screen makes the dialog's elements anew; the clock counts on in them.
    testsupport::ScreenSizeForTest wider(1366, 768);
    m_app->RecreateSignal();
    RunTurnFor(1000);
    EXPECT_EQ(ClockText(), "18");
    RunTurnFor(17000);
    EXPECT_EQ(ClockText(), "1");
    EXPECT_TRUE(Answers().empty());

    RunTurnFor(1000);
    RunFor(100);
    EXPECT_EQ(Answers(), std::vector<std::string>{"action|dialog_return\ndialog_name|card_battle\nturn|3|\naction|pass|\n"
                                                  "buttonClicked|passturn\n\n"});
    EXPECT_FALSE(GetDialogTurnClock().IsRunning());
    EXPECT_FALSE(GetDialogTurnClock().IsOpen());
}

TEST_F(DialogTurnClockTest, OnlyAnActionLineSecondWithoutANumberStartsTheClock)
{
    struct EmbedCase {
        const char* embedData;
        bool running;
    };
    const EmbedCase cases[] = {
        {"embed_data|turn|3\nembed_data|action|pass\n", true},
        {"embed_data|turn|3\nembed_data|action|0\n", true},
        {"embed_data|turn|3\nembed_data|action\n", true},
        {"embed_data|turn|3\nembed_data|action|5\n", false},
        {"embed_data|turn|3\nembed_data|pass|0\n", false},
        {"embed_data|action|pass\n", false},
        {"", false},
    };
    Connect();
    Entity* previous = nullptr;
    for (const EmbedCase& test : cases) {
        SCOPED_TRACE(test.embedData);
        Entity* dialog = OpenWithClock(std::string(kClockAndPass) + test.embedData + kDialogEnd);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(GetDialogTurnClock().IsOpen());
        EXPECT_EQ(GetDialogTurnClock().IsRunning(), test.running);
        // The new dialog replaced the previous one, which closes.
        if (previous) {
            EXPECT_EQ(previous->GetName(), "GenericDialogClosing");
        }
        previous = dialog;
        RunFor(600);
    }
    EXPECT_TRUE(Answers().empty());
}

TEST_F(DialogTurnClockTest, WithoutALabelOrAButtonOrAnOpenDialogNothingIsPressed)
{
    struct EndCase {
        const char* name;
        const char* markup;
        bool closeEarly;
        const char* shownAtTheEnd;
    };
    const EndCase cases[] = {
        {"no clock label", "add_button|passturn|Pass|noflags|0|0|\n", false, ""},
        {"no pass button", "add_clock|20|big|center\nadd_button|other|Other|noflags|0|0|\n", false, "0"},
        {"closed early", kClockAndPass, true, ""},
    };
    Connect();
    for (const EndCase& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_NE(OpenWithClock(std::string(test.markup) + kClockEmbedData + kDialogEnd), nullptr);
        RunTurnFor(1000);
        if (test.closeEarly) {
            GenericDialogClose(nullptr, true, false);
            EXPECT_FALSE(GetDialogTurnClock().IsOpen());
            EXPECT_FALSE(GetDialogTurnClock().IsRunning());
        }
        RunTurnFor(20000);
        EXPECT_EQ(ClockText(), test.shownAtTheEnd);
        EXPECT_TRUE(Answers().empty());
        GenericDialogClose(nullptr, false, false);
        RunFor(600);
    }
}

TEST_F(DialogTurnClockTest, ADialogDestroyedWithoutClosingIsForgotten)
{
    Connect();
    Entity* dialog = OpenWithClock(std::string(kClockAndPass) + kClockEmbedData + kDialogEnd);
    ASSERT_NE(dialog, nullptr);
    // The GUI goes away under the dialog, as when a world is left, without the dialog being closed.
    dialog->GetParent()->RemoveEntityByAddress(dialog);
    EXPECT_EQ(GetDialogTurnClock().GetDialog(), nullptr);
    RunTurnFor(21000);
    GetDialogTurnClock().PressPassTurn();
    EXPECT_TRUE(Answers().empty());
    // The next request is not closing anything that is gone.
    EXPECT_NE(OpenWithClock(std::string(kClockAndPass) + kClockEmbedData + kDialogEnd), nullptr);
    EXPECT_TRUE(GetDialogTurnClock().IsRunning());
}

TEST_F(DialogTurnClockTest, ADialogOnItsWayOutClosesNoOtherDialog)
{
    Connect();
    Entity* clockDialog = OpenWithClock(std::string(kClockAndPass) + kClockEmbedData + kDialogEnd);
    ASSERT_NE(clockDialog, nullptr);
    clockDialog->TagForDeletion();
    Entity* other = CreateGenericDialog(GetEntityRoot()->GetEntityByName("GUI"), "add_label|big|Other|left\n");
    ASSERT_NE(other, nullptr);
    EXPECT_NE(OpenWithClock(std::string(kClockAndPass) + kClockEmbedData + kDialogEnd), nullptr);
    EXPECT_EQ(other->GetName(), "GenericDialog");
}

}  // namespace
