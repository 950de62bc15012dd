// Every place the session can stand in has a way out within a bound, and says so where the player
// sees it; over ENet and over TCP, with loopback servers of each test's own:
// - before a server accepts the logon, its world, world select menu and item database are not the
//   flow's outcome: none is shown or read, and the enter-game action waits for the accept, whether a
//   flow logs on under its screen or a move does behind the world it keeps;
// - a move whose server refuses the connection, never answers, never lets the player in, refuses the
//   logon (whatever the move's logon mode) or ends the connection goes back to the session's server,
//   with a console line, within the connect time-out;
// - a move or a redirect whose server lets the player in and never sends the world goes back to the
//   server the session came from at the deadline, with a console line, whatever the move's logon mode;
// - a session its server let in without a move and never sent the world, with nothing to play in (the
//   item records ended its world, or the flow's screen stands), logs on again at the deadline with a
//   console line, under the flow's screen; one let in again where its world or world select menu
//   stands plays on there, and one under a dialog its server showed plays on until the dialog's close;
// - a dialog or a captcha the moved-to server shows once it let the player in holds the move's deadline
//   however long it stands, and the deadline runs again from the press that closes it; a dialog of the
//   left server closes with the move and holds nothing;
// - a punch during a move reaches neither the left server nor the moved-to one before its logon
//   accept, and no rule of unanswered actions ends the move: it goes back at its own deadline, and a
//   punch in the world the player comes back to reaches its server;
// - the player's Cancel ends a redirect under way: the next Connect logs on where the session came
//   from, and says no failure that did not happen;
// - a flow the server ends or refuses before its logon stops under its screen, which says why and whose
//   Cancel leads to the online menu;
// - the last line a server sends before it drops the player is shown;
// - the connection's log goes with the player's Cancel, off the online menu and the main menu after it;
// - the world select menu's Back leaves the session, and the server's end of the quit connection
//   starts no reconnect.
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/core/MessageManager.h"
#include "engine/input/KeyTranslation.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/SessionPlace.h"
#include "source/world/World.h"
#include "tests/source/hud/PressButton.h"
#include "tests/support/game/ConsoleLineText.h"
#include "tests/support/game/SessionInputTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using testsupport::LoopbackGameServer;
using testsupport::SessionInputTest;
using testsupport::SessionStep;
using Transport = LoopbackGameServer::Transport;

std::string TransportName(const ::testing::TestParamInfo<Transport>& info)
{
    return info.param == Transport::kTcp ? "Tcp" : "ENet";
}

class SessionWayOutTest : public SessionInputTest, public ::testing::WithParamInterface<Transport> {
protected:
    SessionWayOutTest() : SessionInputTest(GetParam(), false) {}

    // Whether a line shown since the last call contains `text`.
    bool ShowedLine(const std::string& text)
    {
        const std::vector<std::string> shown = TakeLinesShown();
        return std::any_of(shown.begin(), shown.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    size_t Logins(size_t index)
    {
        const std::vector<testsupport::ReceivedMessage>& received = Server(index).GetReceived();
        return static_cast<size_t>(std::count_if(received.begin(), received.end(), [](const auto& message) {
            return message.Text().rfind("requestedName|", 0) == 0;
        }));
    }

    // Whether the client logs on again at the first server within `withinMs` of the clock, and stands
    // there under its flow's screen.
    bool BackAtTheFirstServerWithin(uint32_t withinMs)
    {
        const size_t logins = Logins(0);
        const uint32_t start = m_system.Clock().TickCountMs();
        const bool back = Play(
            [&] {
                return Logins(0) > logins && Place().GetState() == SessionState::kConnecting && Holder() == 0;
            },
            static_cast<int>(withinMs / kWaitFrameMs) + kSettleFrameLimit);
        const uint32_t took = m_system.Clock().TickCountMs() - start;
        EXPECT_LE(took, withinMs) << "back after " << took << " ms";
        return back && took <= withinMs && Shows("InitConnection");
    }

    // Moves the player to the second server and waits for its login there.
    void MoveToTheSecondServer(int32_t logonMode)
    {
        ASSERT_TRUE(Give(SessionStep::kMove, logonMode));
        ASSERT_TRUE(Settle()) << Seen();
        ASSERT_EQ(Place().GetState(), SessionState::kMoving) << Seen();
        ASSERT_EQ(Holder(), 1) << Seen();
    }
};

// The world select menu, as a server sends it.
VariantList WorldSelectMenuCall()
{
    return VariantListFromTwo(VariantFromString("OnRequestWorldSelectMenu"), VariantFromString("default|HOME\n"));
}

TEST_P(SessionWayOutTest, WhatAServerSendsBeforeItsLogonAcceptIsNotShownNorReadAndNoGameIsEntered)
{
    ASSERT_TRUE(EnterTheFirstWorld());
    const size_t items = static_cast<size_t>(GetItemInfoManager()->GetItemCount());

    // A flow logging on under its screen.
    ASSERT_TRUE(Give(SessionStep::kReconnect));
    ASSERT_TRUE(Settle()) << Seen();
    ASSERT_EQ(Place().GetState(), SessionState::kConnecting) << Seen();
    ASSERT_TRUE(Give(SessionStep::kWorld));
    Server(0).SendCall(WorldSelectMenuCall());
    ASSERT_TRUE(Give(SessionStep::kOtherCountItems));
    ASSERT_TRUE(Settle()) << Seen();
    EXPECT_EQ(GameLogic()->GetWorld(), nullptr) << Seen();
    EXPECT_FALSE(Shows("WorldSelectMenu")) << Seen();
    EXPECT_EQ(static_cast<size_t>(GetItemInfoManager()->GetItemCount()), items) << Seen();
    EXPECT_EQ(Place().GetState(), SessionState::kConnecting) << Seen();
    EXPECT_TRUE(Logged("A world that comes while the session is connecting is not loaded"));
    EXPECT_TRUE(Logged("A world select menu that comes while the session is connecting is not shown"));
    EXPECT_TRUE(Logged("An item database that comes while the session is connecting is not read"));
    // The server ends the flow it never let in: the player is left under its screen, never in a world
    // without a connection.
    ASSERT_TRUE(Give(SessionStep::kDrop));
    ASSERT_TRUE(Settle()) << Seen();
    EXPECT_EQ(Place().GetState(), SessionState::kStopped) << Seen();
    EXPECT_EQ(GameLogic()->GetWorld(), nullptr) << Seen();
    EXPECT_TRUE(Shows("InitConnection")) << Seen();

    // A move logging on behind the world it keeps.
    ASSERT_TRUE(Give(SessionStep::kCancel));
    ASSERT_TRUE(Settle()) << Seen();
    ASSERT_TRUE(Give(SessionStep::kConnect));
    ASSERT_TRUE(Settle()) << Seen();
    ASSERT_TRUE(Give(SessionStep::kLogonAccept));
    ASSERT_TRUE(Settle()) << Seen();
    const std::string kept = LastWorldSentBy(0);
    ASSERT_NE(GameLogic()->GetWorld(), nullptr) << Seen();
    MoveToTheSecondServer(0);
    ASSERT_TRUE(Give(SessionStep::kWorld));
    ASSERT_TRUE(Give(SessionStep::kOtherCountItems));
    ASSERT_TRUE(Settle()) << Seen();
    EXPECT_EQ(Place().GetState(), SessionState::kMoving) << Seen();
    ASSERT_NE(GameLogic()->GetWorld(), nullptr) << Seen();
    EXPECT_EQ(GameLogic()->GetWorld()->GetName(), kept) << Seen();
    EXPECT_EQ(Server(1).FindText("action|enter_game"), nullptr) << Seen();
    ASSERT_TRUE(Give(SessionStep::kLogonAccept));
    ASSERT_TRUE(Settle()) << Seen();
    ASSERT_NE(GameLogic()->GetWorld(), nullptr) << Seen();
    EXPECT_EQ(GameLogic()->GetWorld()->GetName(), LastWorldSentBy(1)) << Seen();
    EXPECT_TRUE(Place().IsLoggedOn() && Connection()->IsConnected()) << Seen();
    EXPECT_TRUE(Violations().empty()) << Seen();
}

TEST_P(SessionWayOutTest, AMoveThatNeverReachesItsLogonGoesBackWithinTheConnectTimeOut)
{
    // Over TCP a refused connect fails at once and the client goes back after the lost connection's
    // wait; a server that never answers (ENet) or never lets the player in is left at the time-out.
    const uint32_t lostWait = ENetClient::kReconnectDelayMs + 1000;
    const uint32_t timedOut = ENetClient::kConnectTimeoutMs + lostWait;
    ASSERT_TRUE(EnterTheFirstWorld());

    SCOPED_TRACE("a server that is not there");
    ASSERT_TRUE(Give(SessionStep::kMoveRefused));
    EXPECT_TRUE(BackAtTheFirstServerWithin(GetParam() == Transport::kTcp ? lostWait : timedOut)) << Seen();
    EXPECT_TRUE(ShowedLine(GetParam() == Transport::kTcp ? "The server you were sent to refused the connection."
                                                         : "The server you were sent to does not answer."));

    SCOPED_TRACE("a server that never lets the player in");
    ASSERT_TRUE(Give(SessionStep::kLogonAccept));
    ASSERT_TRUE(Settle()) << Seen();
    MoveToTheSecondServer(2);
    EXPECT_TRUE(BackAtTheFirstServerWithin(timedOut)) << Seen();
    EXPECT_TRUE(ShowedLine("The server you were sent to does not answer."));
    EXPECT_TRUE(Violations().empty()) << Seen();
}

TEST_P(SessionWayOutTest, AMoveOrRedirectWhoseServerNeverSendsItsWorldGoesBackAtTheDeadline)
{
    struct Case {
        const char* what;
        SessionStep leaving;
        int32_t logonMode;
        // A move keeps the world the last server sent; a redirect's flow shows its screen instead.
        bool keepsTheWorld;
    };
    const Case cases[] = {
        {"a move of logon mode 0", SessionStep::kMove, 0, true},
        {"a move of logon mode 2", SessionStep::kMove, 2, true},
        {"a redirect", SessionStep::kRedirect, 0, false},
    };
    const uint32_t timedOut = ENetClient::kConnectTimeoutMs + ENetClient::kReconnectDelayMs + 1000;
    ASSERT_TRUE(EnterTheFirstWorld());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string kept = LastWorldSentBy(0);
        ASSERT_TRUE(Give(c.leaving, c.logonMode));
        ASSERT_TRUE(Settle()) << Seen();
        ASSERT_EQ(Holder(), 1) << Seen();
        ASSERT_TRUE(Give(SessionStep::kHeldWorldAccept));
        ASSERT_TRUE(Settle()) << Seen();
        ASSERT_TRUE(EnteringWithTheWorldOwed()) << Seen();
        const World* world = GameLogic()->GetWorld();
        EXPECT_EQ(world ? world->GetName() : std::string(), c.keepsTheWorld ? kept : std::string()) << Seen();
        EXPECT_EQ(Shows("InitConnection"), !c.keepsTheWorld) << Seen();
        TakeLinesShown();
        EXPECT_TRUE(BackAtTheFirstServerWithin(timedOut)) << Seen();
        EXPECT_TRUE(ShowedLine("The server you were sent to did not send its world.")) << Seen();
        EXPECT_EQ(m_app->GetServerPort(), static_cast<int32_t>(Server(0).GetPort())) << Seen();
        ASSERT_TRUE(Give(SessionStep::kLogonAccept));
        ASSERT_TRUE(Settle()) << Seen();
        ASSERT_NE(GameLogic()->GetWorld(), nullptr) << Seen();
        EXPECT_EQ(GameLogic()->GetWorld()->GetName(), LastWorldSentBy(0)) << Seen();
        EXPECT_EQ(Place().GetMove(), SessionMove::kNone) << Seen();
    }
    EXPECT_TRUE(Violations().empty()) << Seen();
}

TEST_P(SessionWayOutTest, ASessionLetInWithNothingToPlayInLogsOnAgainWhenItsWorldDoesNotCome)
{
    struct Case {
        const char* what;
        // From the first world, to where the server lets the player in and keeps the world it owes.
        std::vector<SessionStep> steps;
        // The HUD of the world the item records ended stands, or the flow's screen does.
        bool hudOverEndedWorld;
    };
    const Case cases[] = {
        {"let in again in the world, whose items of another count end it",
         {SessionStep::kHeldWorldAccept, SessionStep::kOtherCountItems},
         true},
        {"let in under the flow's screen", {SessionStep::kReconnect, SessionStep::kHeldWorldAccept}, false},
    };
    const uint32_t deadline = kMoveStepTimeoutMs + ENetClient::kReconnectDelayMs + 1000;
    ASSERT_TRUE(EnterTheFirstWorld());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const SessionStep step : c.steps) {
            ASSERT_TRUE(Give(step));
            ASSERT_TRUE(Settle()) << Seen();
        }
        ASSERT_TRUE(EnteringWithTheWorldOwed()) << Seen();
        EXPECT_EQ(Place().GetMove(), SessionMove::kNone) << Seen();
        EXPECT_EQ(GameLogic()->GetWorld(), nullptr) << Seen();
        EXPECT_EQ(Shows("GameMenu"), c.hudOverEndedWorld) << Seen();
        EXPECT_EQ(Shows("InitConnection"), !c.hudOverEndedWorld) << Seen();
        TakeLinesShown();
        EXPECT_TRUE(BackAtTheFirstServerWithin(deadline)) << Seen();
        EXPECT_TRUE(ShowedLine("The game server did not send your world.")) << Seen();
        EXPECT_FALSE(Shows("GameMenu")) << Seen();
        Entity* screen = GetEntityRoot()->GetEntityByName("InitConnection");
        EXPECT_TRUE(screen && screen->GetEntityByName("Cancel")) << Seen();
        ASSERT_TRUE(Give(SessionStep::kLogonAccept));
        ASSERT_TRUE(Settle()) << Seen();
        ASSERT_NE(GameLogic()->GetWorld(), nullptr) << Seen();
        EXPECT_EQ(GameLogic()->GetWorld()->GetName(), LastWorldSentBy(0)) << Seen();
        EXPECT_EQ(Place().GetState(), SessionState::kPlaying) << Seen();
    }
    EXPECT_TRUE(Violations().empty()) << Seen();
}

// Let in again where the world or the world select menu the server showed stands, the player plays on
// there however long the server keeps the next world, and the server's next world is shown.
TEST_P(SessionWayOutTest, ASessionLetInAgainWhereItsWorldStandsPlaysOnThroughTheDeadline)
{
    struct Case {
        const char* what;
        bool worldSelectMenu;
    };
    const Case cases[] = {{"in the world", false}, {"in the world select menu", true}};
    ASSERT_TRUE(EnterTheFirstWorld());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.worldSelectMenu) {
            Server(0).SendCall(WorldSelectMenuCall());
            ASSERT_TRUE(Play([&] { return Shows("WorldSelectMenu"); }, kSettleFrameLimit)) << Seen();
        }
        const std::string kept = c.worldSelectMenu ? std::string() : LastWorldSentBy(0);
        ASSERT_TRUE(Give(SessionStep::kHeldWorldAccept));
        ASSERT_TRUE(Settle()) << Seen();
        ASSERT_TRUE(EnteringWithTheWorldOwed()) << Seen();
        const size_t logins = Logins(0);
        ASSERT_TRUE(SettleThroughTimeOuts()) << Seen();
        EXPECT_EQ(Place().GetState(), SessionState::kEntering) << Seen();
        EXPECT_TRUE(Connection()->IsConnected()) << Seen();
        EXPECT_EQ(Logins(0), logins) << Seen();
        const World* world = GameLogic()->GetWorld();
        EXPECT_EQ(world ? world->GetName() : std::string(), kept) << Seen();
        EXPECT_EQ(Shows("WorldSelectMenu"), c.worldSelectMenu) << Seen();
        EXPECT_FALSE(Shows("InitConnection")) << Seen();
        ASSERT_TRUE(Give(SessionStep::kWorld));
        ASSERT_TRUE(Settle()) << Seen();
        ASSERT_NE(GameLogic()->GetWorld(), nullptr) << Seen();
        EXPECT_EQ(GameLogic()->GetWorld()->GetName(), LastWorldSentBy(0)) << Seen();
        EXPECT_EQ(Place().GetState(), SessionState::kPlaying) << Seen();
    }
    EXPECT_TRUE(Violations().empty()) << Seen();
}

// A dialog its server shows while the world is owed stands before the player: the session plays on
// under it however long it stands, and the wait for the world runs again from the press that closes it.
TEST_P(SessionWayOutTest, ADialogItsServerShowsWhileTheWorldIsOwedHoldsTheWaitUntilItsClose)
{
    ASSERT_TRUE(EnterTheFirstWorld());
    for (const SessionStep step : {SessionStep::kHeldWorldAccept, SessionStep::kOtherCountItems}) {
        ASSERT_TRUE(Give(step));
        ASSERT_TRUE(Settle()) << Seen();
    }
    ASSERT_TRUE(EnteringWithTheWorldOwed()) << Seen();
    Server(0).SendCall(VariantListFromTwo(VariantFromString("OnDialogRequest"),
                                          VariantFromString("add_label|big|Hello|left|\n"
                                                            "add_button|ok|OK|noflags|0|0|\nend_dialog|greeting|||\n")));
    Entity* button = nullptr;
    ASSERT_TRUE(Play([&] { return (button = GetEntityRoot()->GetEntityByName("_button_ok")) != nullptr; },
                     kSettleFrameLimit))
        << Seen();
    const size_t logins = Logins(0);
    ASSERT_TRUE(SettleThroughTimeOuts()) << Seen();
    EXPECT_EQ(Place().GetState(), SessionState::kEntering) << Seen();
    EXPECT_TRUE(Connection()->IsConnected()) << Seen();
    EXPECT_EQ(Logins(0), logins) << Seen();
    button = GetEntityRoot()->GetEntityByName("_button_ok");
    PressButton(button);
    TakeLinesShown();
    EXPECT_TRUE(BackAtTheFirstServerWithin(kMoveStepTimeoutMs + ENetClient::kReconnectDelayMs + 1000)) << Seen();
    EXPECT_TRUE(ShowedLine("The game server did not send your world.")) << Seen();
    EXPECT_TRUE(Violations().empty()) << Seen();
}

// A dialog or a captcha the moved-to server shows once it let the player in stands before the player:
// the move waits under it however long it stands, and its wait for the world runs again, a deadline
// long, from the press that closes it; whatever the move's logon mode and whether the move was the
// captcha's.
TEST_P(SessionWayOutTest, ADialogOrCaptchaTheMovedToServerShowsHoldsTheMovesWaitUntilItsClose)
{
    struct Case {
        SessionStep move;
        SessionStep shown;
        int32_t logonMode;
    };
    const Case cases[] = {
        {SessionStep::kMove, SessionStep::kDialog, 0},
        {SessionStep::kMove, SessionStep::kDialog, 2},
        {SessionStep::kCaptchaMove, SessionStep::kCaptcha, 0},
        {SessionStep::kCaptchaMove, SessionStep::kCaptcha, 2},
    };
    const uint32_t back = kMoveStepTimeoutMs + ENetClient::kReconnectDelayMs + 1000;
    ASSERT_TRUE(EnterTheFirstWorld());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(testsupport::SessionStepName(c.shown)) + ", logon mode " +
                     std::to_string(c.logonMode));
        ASSERT_TRUE(Give(c.move, c.logonMode));
        ASSERT_TRUE(Settle()) << Seen();
        ASSERT_EQ(Holder(), 1) << Seen();
        ASSERT_TRUE(Give(SessionStep::kHeldWorldAccept));
        ASSERT_TRUE(Settle()) << Seen();
        ASSERT_TRUE(EnteringWithTheWorldOwed()) << Seen();
        ASSERT_TRUE(Give(c.shown));
        ASSERT_TRUE(Play([&] { return ShowsADialog(); }, kSettleFrameLimit)) << Seen();
        TakeLinesShown();
        const size_t logins = Logins(0);
        ASSERT_TRUE(Give(SessionStep::kDeadline));
        EXPECT_EQ(Place().GetState(), SessionState::kEntering) << Seen();
        EXPECT_EQ(Place().GetMove(), SessionMove::kSent) << Seen();
        EXPECT_EQ(Holder(), 1) << Seen();
        EXPECT_EQ(Logins(0), logins) << Seen();
        EXPECT_FALSE(ShowedLine("The server you were sent to")) << Seen();
        ASSERT_TRUE(Give(SessionStep::kDialogAnswered));
        const uint32_t closed = m_system.Clock().TickCountMs();
        EXPECT_TRUE(BackAtTheFirstServerWithin(back)) << Seen();
        EXPECT_GE(m_system.Clock().TickCountMs() - closed, kMoveStepTimeoutMs) << "the wait ran from before the close";
        EXPECT_TRUE(ShowedLine("The server you were sent to did not send its world.")) << Seen();
        ASSERT_TRUE(Give(SessionStep::kLogonAccept));
        ASSERT_TRUE(Settle()) << Seen();
        ASSERT_NE(GameLogic()->GetWorld(), nullptr) << Seen();
    }
    EXPECT_TRUE(Violations().empty()) << Seen();
}

// A dialog of the server the player leaves closes with the move (its answer has no server to go to),
// and holds nothing: the move whose server keeps its world goes back at the deadline.
TEST_P(SessionWayOutTest, ADialogOfTheLeftServerClosesWithTheMoveAndHoldsNoWait)
{
    ASSERT_TRUE(EnterTheFirstWorld());
    ASSERT_TRUE(Give(SessionStep::kDialog));
    ASSERT_TRUE(Play([&] { return ShowsADialog(); }, kSettleFrameLimit)) << Seen();
    MoveToTheSecondServer(2);
    EXPECT_FALSE(ShowsADialog()) << Seen();
    ASSERT_TRUE(Give(SessionStep::kHeldWorldAccept));
    ASSERT_TRUE(Settle()) << Seen();
    TakeLinesShown();
    EXPECT_TRUE(BackAtTheFirstServerWithin(kMoveStepTimeoutMs + ENetClient::kReconnectDelayMs + 1000)) << Seen();
    EXPECT_TRUE(ShowedLine("The server you were sent to did not send its world.")) << Seen();
    EXPECT_TRUE(Violations().empty()) << Seen();
}

// A punch during a move, before the moved-to server let the player in and after it let the player in
// with the world still owed: the punch reaches no server, and the move waits on past the unanswered
// actions' rule to its own deadline, where it goes back; in the world the player comes back to, a punch
// reaches its server, which answers it.
TEST_P(SessionWayOutTest, APunchDuringAMoveReachesNoServerAndLeavesTheMoveToItsDeadline)
{
    struct Case {
        const char* what;
        bool letIn;
        const char* line;
    };
    const Case cases[] = {
        {"before the logon accept", false, "The server you were sent to does not answer."},
        {"let in, the world owed", true, "The server you were sent to did not send its world."},
    };
    const uint32_t pastTheUnansweredRule = kUnansweredActionMs + 1000;
    ASSERT_TRUE(EnterTheFirstWorld());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int heardBefore = PunchesReceived();
        ASSERT_TRUE(Give(SessionStep::kPunch));
        ASSERT_TRUE(Settle()) << Seen();
        ASSERT_EQ(PunchesReceived(), heardBefore + 1) << "a punch in the world reaches no server: " << Seen();
        MoveToTheSecondServer(2);
        if (c.letIn) {
            ASSERT_TRUE(Give(SessionStep::kHeldWorldAccept));
            ASSERT_TRUE(Settle()) << Seen();
            ASSERT_TRUE(EnteringWithTheWorldOwed()) << Seen();
        }
        TakeLinesShown();
        ASSERT_TRUE(Give(SessionStep::kPunch));
        const uint32_t punched = m_system.Clock().TickCountMs();
        (void)Play([&] { return m_system.Clock().TickCountMs() - punched > pastTheUnansweredRule; },
                   static_cast<int>(pastTheUnansweredRule / kFrameMs));
        EXPECT_EQ(Place().GetMove(), SessionMove::kSent) << Seen();
        EXPECT_EQ(Holder(), 1) << Seen();
        EXPECT_FALSE(ShowedLine("Disconnected")) << Seen();
        EXPECT_EQ(PunchesReceived(), heardBefore + 1) << "the punch of the left world reached a server";
        EXPECT_TRUE(BackAtTheFirstServerWithin(kMoveStepTimeoutMs + ENetClient::kReconnectDelayMs + 1000)) << Seen();
        EXPECT_TRUE(ShowedLine(c.line)) << Seen();
        ASSERT_TRUE(Give(SessionStep::kLogonAccept));
        ASSERT_TRUE(Settle()) << Seen();
        ASSERT_NE(GameLogic()->GetWorld(), nullptr) << Seen();
    }
    EXPECT_TRUE(Violations().empty()) << Seen();
}

// The pause menu is the player's own screen, not one its server showed: under the HUD of the world the
// item records ended, the player's Escape opens it, and the wait for the world runs on through it; the
// menu stands whole, with its buttons, or not at all (no dimmed layer with nothing on it).
TEST_P(SessionWayOutTest, ThePauseMenuThePlayerOpensWhileTheWorldIsOwedHoldsNoWaitForIt)
{
    ASSERT_TRUE(EnterTheFirstWorld());
    for (const SessionStep step : {SessionStep::kHeldWorldAccept, SessionStep::kOtherCountItems}) {
        ASSERT_TRUE(Give(step));
        ASSERT_TRUE(Settle()) << Seen();
    }
    ASSERT_TRUE(EnteringWithTheWorldOwed()) << Seen();
    ASSERT_TRUE(Shows("GameMenu")) << Seen();
    GetMessageManager()->SendInputEvent(MESSAGE_TYPE_GUI_CHAR, static_cast<float>(kEngineKeyEscape), 0.0f, 0,
                                        TIMER_SYSTEM);
    ASSERT_TRUE(Settle()) << Seen();
    if (Entity* pause = GetEntityRoot()->GetEntityByName("PauseMenu")) {
        EXPECT_NE(pause->GetEntityByName("Quit"), nullptr) << "a pause menu without its buttons stands";
    }
    TakeLinesShown();
    EXPECT_TRUE(BackAtTheFirstServerWithin(kMoveStepTimeoutMs + ENetClient::kReconnectDelayMs + 1000)) << Seen();
    EXPECT_TRUE(ShowedLine("The game server did not send your world.")) << Seen();
    EXPECT_TRUE(Violations().empty()) << Seen();
}

// A redirect to a server that takes the login and never answers it: the player's Cancel ends the
// redirect, so the next Connect is a flow of its own at the server the session came from, and no line
// says the redirect's server failed, as it was never asked again.
TEST_P(SessionWayOutTest, TheCancelOfARedirectEndsItAndTheNextConnectLogsOnWhereTheSessionCameFrom)
{
    ASSERT_TRUE(EnterTheFirstWorld());
    ASSERT_TRUE(Give(SessionStep::kRedirect));
    ASSERT_TRUE(Settle()) << Seen();
    ASSERT_EQ(Holder(), 1) << Seen();
    ASSERT_EQ(Place().GetState(), SessionState::kConnecting) << Seen();
    ASSERT_TRUE(Give(SessionStep::kCancel));
    ASSERT_TRUE(Settle()) << Seen();
    EXPECT_EQ(Place().GetState(), SessionState::kOffline) << Seen();
    EXPECT_EQ(Place().GetMove(), SessionMove::kNone) << Seen();
    TakeLinesShown();
    ASSERT_TRUE(Give(SessionStep::kConnect));
    ASSERT_TRUE(Settle()) << Seen();
    EXPECT_EQ(Holder(), 0) << Seen();
    EXPECT_EQ(m_app->GetServerPort(), static_cast<int32_t>(Server(0).GetPort())) << Seen();
    const std::vector<std::string> shown = TakeLinesShown();
    EXPECT_FALSE(std::any_of(shown.begin(), shown.end(), [](const std::string& line) {
        return line.find("The server you were sent to") != std::string::npos;
    })) << Seen();
    // Nothing of the redirect is left for the time-outs to find.
    ASSERT_TRUE(SettleThroughTimeOuts()) << Seen();
    EXPECT_EQ(Holder(), 0) << Seen();
    EXPECT_EQ(Place().GetState(), SessionState::kConnecting) << Seen();
    ASSERT_TRUE(Give(SessionStep::kLogonAccept));
    ASSERT_TRUE(Settle()) << Seen();
    EXPECT_TRUE(Place().IsLoggedOn() && GameLogic()->GetWorld()) << Seen();
    EXPECT_TRUE(Violations().empty()) << Seen();
}

TEST_P(SessionWayOutTest, AMoveWhoseLogonIsRefusedOrEndedGoesBackWhateverItsLogonMode)
{
    struct Case {
        int32_t logonMode;
        SessionStep ending;
        const char* line;
    };
    const Case cases[] = {
        {0, SessionStep::kLogonRefused, "The server you were sent to refused the logon."},
        {2, SessionStep::kLogonRefused, "The server you were sent to refused the logon."},
        {0, SessionStep::kDrop, "The server you were sent to ended the connection."},
    };
    ASSERT_TRUE(EnterTheFirstWorld());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(testsupport::SessionStepName(c.ending)) + ", logon mode " +
                     std::to_string(c.logonMode));
        MoveToTheSecondServer(c.logonMode);
        ASSERT_TRUE(Give(c.ending));
        EXPECT_TRUE(BackAtTheFirstServerWithin(ENetClient::kReconnectDelayMs + 1000)) << Seen();
        EXPECT_TRUE(ShowedLine(c.line));
        ASSERT_TRUE(Give(SessionStep::kLogonAccept));
        ASSERT_TRUE(Settle()) << Seen();
        ASSERT_TRUE(Place().IsLoggedOn()) << Seen();
    }
    EXPECT_TRUE(Violations().empty()) << Seen();
}

TEST_P(SessionWayOutTest, AFlowEndedOrRefusedBeforeItsLogonStopsUnderItsScreenAndSaysWhy)
{
    constexpr const char* kEndedLine =
        "`4The game server ended the connection before the logon.`` Click `5Cancel`` to go back.";
    constexpr const char* kRefusedLine = "`4The game server refused the logon.`` Click `5Cancel`` to go back.";
    struct Case {
        SessionStep ending;
        // The server also drops the connection it refused, while the client's quit leaves.
        bool droppedAfter;
        const char* line;
    };
    const Case cases[] = {
        {SessionStep::kDrop, false, kEndedLine},
        {SessionStep::kLogonRefused, false, kRefusedLine},
        {SessionStep::kLogonRefused, true, kRefusedLine},
    };
    ASSERT_TRUE(EnterTheFirstWorld());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(testsupport::SessionStepName(c.ending)) + (c.droppedAfter ? ", then dropped" : ""));
        ASSERT_TRUE(Give(SessionStep::kReconnect));
        ASSERT_TRUE(Settle()) << Seen();
        ASSERT_TRUE(Give(c.ending));
        if (c.droppedAfter) {
            Play([] { return true; }, 1);
            Server(0).DropClient();
        }
        ASSERT_TRUE(Settle()) << Seen();
        EXPECT_EQ(Place().GetState(), SessionState::kStopped) << Seen();
        const std::vector<std::string> shown = TakeLinesShown();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), testsupport::SystemLine(c.line)), 1) << Seen();
        // One reason, not two.
        if (c.line != kEndedLine) {
            EXPECT_EQ(std::count(shown.begin(), shown.end(), testsupport::SystemLine(kEndedLine)), 0) << Seen();
        }
        EXPECT_NE(Connection()->GetState(), ENetClient::kConnected) << Seen();
        // Nothing more comes: the player's Cancel is the way on.
        ASSERT_TRUE(SettleThroughTimeOuts()) << Seen();
        EXPECT_EQ(Place().GetState(), SessionState::kStopped) << Seen();
        ASSERT_TRUE(Give(SessionStep::kCancel));
        ASSERT_TRUE(Settle()) << Seen();
        EXPECT_TRUE(Shows("OnlineMenu")) << Seen();
        ASSERT_TRUE(Give(SessionStep::kConnect));
        ASSERT_TRUE(Settle()) << Seen();
        ASSERT_TRUE(Give(SessionStep::kLogonAccept));
        ASSERT_TRUE(Settle()) << Seen();
        ASSERT_TRUE(Place().IsLoggedOn()) << Seen();
    }
    EXPECT_TRUE(Violations().empty()) << Seen();
}

TEST_P(SessionWayOutTest, TheLastLineBeforeADropIsShown)
{
    ASSERT_TRUE(EnterTheFirstWorld());
    ASSERT_TRUE(Give(SessionStep::kDrop));
    ASSERT_TRUE(Settle()) << Seen();
    EXPECT_TRUE(TookServerLine(kFarewellLine)) << Seen();
    EXPECT_TRUE(ShowedLine(testsupport::SystemLine(kFarewellLine))) << Seen();
}

TEST_P(SessionWayOutTest, TheConnectionsLogGoesWithTheCancelOffTheOnlineAndMainMenus)
{
    ASSERT_TRUE(EnterTheFirstWorld());
    ASSERT_TRUE(Give(SessionStep::kReconnect));
    ASSERT_TRUE(Settle()) << Seen();
    ASSERT_TRUE(Shows("ConsoleLogParent"));
    ASSERT_TRUE(Give(SessionStep::kCancel));
    ASSERT_TRUE(Settle()) << Seen();
    EXPECT_TRUE(Shows("OnlineMenu"));
    EXPECT_FALSE(Shows("ConsoleLogParent"));
    Entity* menu = GetEntityRoot()->GetEntityByName("OnlineMenu");
    PressButton(menu ? menu->GetEntityByName("Back") : nullptr);
    RunFor(1000);
    EXPECT_TRUE(Shows("MainMenu"));
    EXPECT_FALSE(Shows("ConsoleLogParent"));
}

// The world select menu's Back leaves the session for the online menu: the server ending the
// connection the player quit is no lost session, so nothing reconnects and nothing says so.
TEST_P(SessionWayOutTest, TheWorldSelectMenusBackLeavesTheSessionAndNothingReconnects)
{
    ASSERT_TRUE(EnterTheFirstWorld());
    Server(0).SendCall(WorldSelectMenuCall());
    ASSERT_TRUE(Play([&] { return Shows("WorldSelectMenu"); }, kSettleFrameLimit)) << Seen();
    Entity* menu = GetEntityRoot()->GetEntityByName("WorldSelectMenu");
    PressButton(menu ? menu->GetEntityByName("Back") : nullptr);
    // Over ENet the quit leaves, and the server drops the peer within the client's grace for it; over
    // TCP the stream is closed at once.
    Play([] { return true; }, 1);
    Server(0).DropClient();
    ASSERT_TRUE(SettleThroughTimeOuts()) << Seen();
    EXPECT_EQ(Place().GetState(), SessionState::kOffline) << Seen();
    EXPECT_TRUE(Shows("OnlineMenu")) << Seen();
    EXPECT_FALSE(Shows("InitConnection")) << Seen();
    EXPECT_EQ(Logins(0), 1u) << Seen();
    EXPECT_FALSE(ShowedLine("Disconnected?!")) << Seen();
}

INSTANTIATE_TEST_SUITE_P(Transports, SessionWayOutTest, ::testing::Values(Transport::kTcp, Transport::kENet),
                         TransportName);

}  // namespace
