// Seeded random walks of three to eight inputs through a whole client over frames, on ENet and on TCP:
// each walk starts a client logged on to the first of two loopback servers of its own and standing in
// its world (a third of them go on to the online menu, a third to a stopped flow's screen, by their
// first two inputs), then gives inputs one at a time (a reconnect, a move to the second server or to a server
// that is not there, each with a logon mode of 0 or 2 as often, a redirect to the second server, a
// world, a world with a logon accept behind it, a logon accept whose world comes at once, late or never,
// a refused logon, item databases of the same and of another record count and one the reader refuses,
// a drop with a last line before it, the player's Cancel and Connect, a line asked for later, a move to
// a captcha server, what a server shows before its world (a dialog, a captcha, the world select menu),
// and the player's press that answers the dialog or captcha, punch on the world shown, and wait that
// lets the client's clock pass the session's deadlines between inputs), each followed by frames until
// the client settles (SessionInputTest.h); the servers accept no login by themselves, so the walks stand
// logging on, between servers, entering and stopped as long as their inputs keep them there. After
// every input the client must be where the test's own model says: the screen, the world by its name,
// the world select menu, the dialog before the player, the server holding the connection and whether it
// let the player in, the item database in use, the server lines taken, the punches the servers heard
// (a punch reaches the server only where it let the player in, no move leaves the world shown without a
// server and no dialog over the world takes the touch), the move the session's place keeps and the console line the step owes the player;
// every frame, that no server is sent anything before its logon accept but the login and the farewells,
// and nothing after the connection's leave record. A deadline passes for a move that waits on its
// server, unless its server let the player in and a dialog of the session stands; and for a session let
// in with nothing to play in, unless a dialog stands. A captcha is shown where no dialog stands (one over
// a dialog would stand beside it).
// After the last input and the flow's own time-outs, the liveness the player is owed: in a world or the
// world select menu with a logged-on connection, under a flow's screen whose Cancel leads to the online
// menu, on the online menu, or before a dialog of a server that let the player in, whose close lets the wait run; never in a
// world without its connection. A failing walk is shrunk and printed with the run's seed (ModelWalks.h).
#include "engine/core/Entity.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/SessionPlace.h"
#include "source/world/World.h"
#include "tests/support/ModelWalks.h"
#include "tests/support/game/SessionInputTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using testsupport::LoopbackGameServer;
using testsupport::SessionInputTest;
using testsupport::SessionStep;
using Transport = LoopbackGameServer::Transport;

// What the player should find, as the test knows it from the inputs alone.
struct WalkModel {
    enum class Where : uint8_t {
        // On the online menu.
        kOffline,
        // Under the flow's screen, logging on at `server` without its accept yet.
        kLoggingOn,
        // Under a stopped flow's screen, without a connection.
        kStopped,
        // In `world`, logged on at `server`.
        kInWorld,
        // Moved to `server`, not let in yet: `world` (the one the last server sent) or the world select
        // menu stays, and for a move from under a flow's screen that screen (`underScreen`).
        kMoving,
        // Let in at `server`, which keeps the world it owes: what stood before stays (`world`, or the
        // flow's screen when `underScreen`).
        kEntering,
    };
    // How the server holding the connection answers its enter-game actions until it sends a world.
    enum class Answer : uint8_t { kAtOnce, kLate, kNever };
    Transport transport = Transport::kTcp;
    Where where = Where::kInWorld;
    size_t server = 0;
    // The server a reconnect or a new flow logs on to: the one the session names, which a redirect
    // changes once its server shows its world.
    size_t home = 0;
    // A server's move or redirect waits for its world; a redirect goes back to `home` when it ends
    // otherwise.
    bool moving = false;
    bool redirected = false;
    std::string world = "FIRST1";
    bool underScreen = false;
    // Entering again after the items ended the world: its HUD stays for the world the server owes.
    bool hudOverEndedWorld = false;
    Answer answer = Answer::kAtOnce;
    int worldsSent = 1;
    // The connection's logon mode: a move's, 0 for a flow's.
    int32_t logonMode = 0;
    uint16_t rarity = SessionInputTest::kAnnouncedRarity;
    bool largeItems = false;
    size_t serverLines = 0;
    // A dialog or a captcha stands before the player, and the world select menu; the punches the
    // servers heard.
    bool panel = false;
    bool worldSelect = false;
    int punchesHeard = 0;
    // What the console must show during the last input's frames; empty for nothing in particular.
    std::string owedLine;

    bool Held() const
    {
        return where == Where::kLoggingOn || where == Where::kInWorld || where == Where::kMoving ||
               where == Where::kEntering;
    }
    bool LoggedOn() const { return where == Where::kInWorld || where == Where::kEntering; }
    // The player's Cancel reaches a flow's screen, Connect the online menu, a server's input the
    // connection it holds; elsewhere the input reaches nothing, and nothing may move.
    bool Reaches(SessionStep step) const
    {
        switch (step) {
        case SessionStep::kCancel: return ShowsFlowScreen();
        case SessionStep::kConnect: return where == Where::kOffline;
        case SessionStep::kDialogAnswered: return panel;
        case SessionStep::kPunch: return !world.empty();
        case SessionStep::kDeadline: return true;
        default: return Held();
        }
    }
    bool ShowsFlowScreen() const
    {
        return where == Where::kLoggingOn || where == Where::kStopped ||
               ((where == Where::kMoving || where == Where::kEntering) && underScreen);
    }
    SessionMove Move() const
    {
        return !moving ? SessionMove::kNone : redirected ? SessionMove::kRedirected : SessionMove::kSent;
    }
    // The name of the next world the servers send, as the fixture names it.
    std::string NextWorld(size_t from)
    {
        return std::string(from == 0 ? "FIRST" : "SECOND") + std::to_string(++worldsSent);
    }
    // A new connection, whose server answers at once until told otherwise.
    void Connected(size_t to, int32_t mode)
    {
        hudOverEndedWorld = false;
        server = to;
        logonMode = mode;
        answer = Answer::kAtOnce;
    }
    // Back to the session's server, logging on under the flow's screen; the panels of the session close
    // with it, and the world select menu stays for the next session to come back to.
    void BackToTheSessionsServer()
    {
        panel = false;
        where = Where::kLoggingOn;
        Connected(home, 0);
        moving = false;
        redirected = false;
        world.clear();
    }
    // The server holding the connection shows `shown`: the move under way reached its world.
    void WorldShown(const std::string& shown)
    {
        where = Where::kInWorld;
        world = shown;
        panel = false;
        worldSelect = false;
        hudOverEndedWorld = false;
        if (redirected)
            home = server;
        moving = false;
        redirected = false;
        answer = Answer::kAtOnce;
    }
    // The enter-game action went out: its world comes, or the server keeps it.
    void Entered()
    {
        if (answer == Answer::kAtOnce) {
            WorldShown(NextWorld(server));
            return;
        }
        underScreen = ShowsFlowScreen();
        where = Where::kEntering;
    }
    // The server that holds the connection lets the player in. Its accept names the database the
    // client keeps from its first logon: one read from the cache where no world is drawn from the
    // records in use, while a world keeps what it was drawn with (a move of logon mode 2 compares
    // nothing).
    void Accepted(Answer worldAnswer)
    {
        if (logonMode < 2 && world.empty()) {
            rarity = SessionInputTest::kAnnouncedRarity;
            largeItems = false;
        }
        answer = worldAnswer;
        Entered();
    }
    // Let in without a move, with nothing the server showed standing (the items ended its world, or
    // the flow's screen stands): the session's own deadline runs.
    bool WaitsForItsWorld() const { return where == Where::kEntering && !moving && world.empty() && !worldSelect; }
    // A dialog of the session stands before a player a server let in: the deadlines wait for its close.
    bool HeldByAPanel() const { return panel && LoggedOn(); }
    // The server holding the connection hears the game's messages.
    bool Hears() const { return LoggedOn() && !moving; }
    // What the client's clock passing the deadlines does to where the client stands, and the line the
    // player is owed for it.
    void PassTheDeadlines()
    {
        owedLine.clear();
        // A move or redirect whose server never lets the player in, or never sends the world, goes back.
        if (moving && (where == Where::kMoving || where == Where::kLoggingOn ||
                       (where == Where::kEntering && !HeldByAPanel()))) {
            owedLine = std::string("The server you were sent to ") +
                       (LoggedOn() ? "did not send its world." : "does not answer.");
            BackToTheSessionsServer();
        }
        // A session whose server keeps the world with nothing to play in logs on again.
        if (WaitsForItsWorld() && !HeldByAPanel()) {
            BackToTheSessionsServer();
            owedLine = "The game server did not send your world.";
        }
    }
};

const char* kWhereNames[] = {"on the online menu", "logging on", "stopped", "in a world", "moving", "entering"};

class WalkClient : public SessionInputTest {
public:
    explicit WalkClient(Transport transport) : SessionInputTest(transport, false) {}
    void TestBody() override {}

    void FramesBetweenSteps() { RC_ASSERT(Settle()); }

    void Check(const WalkModel& model)
    {
        const std::string seen = Seen();
        RC_LOG() << "expected " << kWhereNames[static_cast<size_t>(model.where)] << " at server " << model.server
                 << ", world \"" << model.world << "\"; found " << seen << "\n";
        RC_ASSERT(Violations().empty());
        const World* world = GameLogic()->GetWorld();
        RC_ASSERT((world ? world->GetName() : std::string()) == model.world);
        Entity* screen = GetEntityRoot()->GetEntityByName("InitConnection");
        RC_ASSERT((screen && screen->GetEntityByName("Cancel")) == model.ShowsFlowScreen());
        RC_ASSERT(Shows("OnlineMenu") == (model.where == WalkModel::Where::kOffline));
        RC_ASSERT(Shows("WorldSelectMenu") == model.worldSelect);
        RC_ASSERT(ShowsADialog() == model.panel);
        RC_ASSERT(PunchesReceived() == model.punchesHeard);
        // The HUD stands over a world, never over none but the one the items ended, which the server owes.
        RC_ASSERT(Shows("GameMenu") == (world != nullptr || model.hudOverEndedWorld));
        RC_ASSERT(Place().IsLoggedOn() == model.LoggedOn());
        RC_ASSERT(Place().GetMove() == model.Move());
        // The server the next flow logs on to: the session's, or a redirect's while it is under way.
        const size_t next = model.redirected ? model.server : model.home;
        RC_ASSERT(m_app->GetServerPort() == static_cast<int32_t>(Server(next).GetPort()));
        RC_ASSERT(Holder() == (model.Held() ? static_cast<int>(model.server) : -1));
        switch (model.where) {
        case WalkModel::Where::kOffline:
            RC_ASSERT(Place().GetState() == SessionState::kOffline);
            RC_ASSERT(!Shows("ConsoleLogParent"));
            break;
        case WalkModel::Where::kLoggingOn: RC_ASSERT(Place().GetState() == SessionState::kConnecting); break;
        case WalkModel::Where::kStopped: RC_ASSERT(Place().GetState() == SessionState::kStopped); break;
        case WalkModel::Where::kInWorld:
            RC_ASSERT(Place().GetState() == SessionState::kPlaying);
            RC_ASSERT(Connection()->IsConnected() && Connection()->IsLoggedOn());
            break;
        case WalkModel::Where::kMoving: RC_ASSERT(Place().GetState() == SessionState::kMoving); break;
        case WalkModel::Where::kEntering: RC_ASSERT(Place().GetState() == SessionState::kEntering); break;
        }
        const ItemInfo* marked = GetItemInfoManager()->GetItem(kMarkedItem);
        RC_ASSERT(marked && marked->rarity == model.rarity);
        RC_ASSERT(static_cast<size_t>(GetItemInfoManager()->GetItemCount()) == ItemCount(model.largeItems));
        RC_ASSERT(ServerLinesTaken() == model.serverLines);
        const std::vector<std::string> shown = TakeLinesShown();
        if (!model.owedLine.empty()) {
            RC_LOG() << "owed the line \"" << model.owedLine << "\"\n";
            RC_ASSERT(std::any_of(shown.begin(), shown.end(), [&](const std::string& line) {
                return line.find(model.owedLine) != std::string::npos;
            }));
        }
    }

    // The liveness the player is owed once the flow's own time-outs have run.
    void CheckLiveness()
    {
        const World* world = GameLogic()->GetWorld();
        Entity* screen = GetEntityRoot()->GetEntityByName("InitConnection");
        const bool playing = world && Place().IsLoggedOn() && Connection()->IsConnected() && Shows("GameMenu");
        const bool underAScreen = !world && screen && screen->GetEntityByName("Cancel");
        const bool onTheMenu = !world && Shows("OnlineMenu");
        const bool selecting = !world && Place().IsLoggedOn() && Connection()->IsConnected() && Shows("WorldSelectMenu");
        const bool beforeADialog = Place().IsLoggedOn() && ShowsADialog();
        RC_LOG() << "after the time-outs: " << Seen() << "\n";
        RC_ASSERT(playing || selecting || underAScreen || onTheMenu || beforeADialog);
    }
};

const char* kMoveRefusedWhy[] = {"does not answer", "refused the connection"};

bool IsMove(SessionStep step)
{
    return step == SessionStep::kMove || step == SessionStep::kMoveRefused || step == SessionStep::kCaptchaMove;
}

// A step of the walk: the input, and for a move the logon mode it names (0 for the other inputs).
struct SessionWalkChoice {
    SessionStep step = SessionStep::kLogonAccept;
    int32_t logonMode = 0;

    bool operator==(const SessionWalkChoice&) const = default;
};

// Every step of the session's list, a move with each logon mode.
const std::vector<SessionWalkChoice>& EveryChoice()
{
    static const std::vector<SessionWalkChoice> choices = [] {
        std::vector<SessionWalkChoice> all;
        for (size_t index = 0; index < testsupport::kSessionStepCount; ++index) {
            const auto step = static_cast<SessionStep>(index);
            all.push_back({step, 0});
            if (IsMove(step))
                all.push_back({step, 2});
        }
        return all;
    }();
    return choices;
}

// A server keeps its world only from a logon under way (a flow's, a move's, a redirect's), whose screen or
// deadline the player has; a logon accept in a world the player stands in is answered.
// A captcha comes where no panel of the server stands.
bool Allowed(const WalkModel& model, SessionStep step)
{
    if (step == SessionStep::kCaptcha)
        return !model.panel;
    return (step != SessionStep::kHeldWorldAccept && step != SessionStep::kLateWorldAccept) ||
           model.where != WalkModel::Where::kInWorld;
}

std::string KindOf(SessionStep step, int32_t logonMode, bool reaches)
{
    std::string kind = testsupport::SessionStepName(step);
    if (IsMove(step))
        kind += " (logon mode " + std::to_string(logonMode) + ")";
    return reaches ? kind : kind + ", reaching nothing";
}

std::string KindWhere(const WalkModel& model, const SessionWalkChoice& choice)
{
    return KindOf(choice.step, choice.logonMode, model.Reaches(choice.step));
}

// The walk's own draw: logon accepts come most often, half of them with a world that comes at once, so that
// walks go on from where they log on; the others hold their world, late or for good. While a move waits,
// what its server shows, the player's actions and the wait past the deadlines come as often again.
rc::Gen<SessionWalkChoice> OwnChoice(const WalkModel& model)
{
    const bool moveWaits =
        model.moving && (model.where == WalkModel::Where::kMoving || model.where == WalkModel::Where::kEntering);
    return rc::gen::exec([moveWaits] {
        using S = SessionStep;
        const rc::Gen<S> accepts =
            rc::gen::element(S::kLogonAccept, S::kLogonAccept, S::kHeldWorldAccept, S::kLateWorldAccept);
        const rc::Gen<S> others = rc::gen::element(
            S::kReconnect, S::kMove, S::kMoveRefused, S::kWorld, S::kWorldBeforeAccept, S::kLogonRefused,
            S::kSameCountItems, S::kOtherCountItems, S::kRefusedItems, S::kDrop, S::kCancel, S::kConnect,
            S::kDelayedLine, S::kRedirect, S::kCaptchaMove, S::kDialog, S::kCaptcha, S::kWorldSelect,
            S::kDialogAnswered, S::kPunch, S::kDeadline);
        const rc::Gen<S> duringTheMove = rc::gen::element(S::kHeldWorldAccept, S::kDialog, S::kCaptcha,
                                                          S::kDialogAnswered, S::kPunch, S::kDeadline);
        const S step = moveWaits ? *rc::gen::weightedOneOf<S>({{3, accepts}, {1, others}, {2, duringTheMove}})
                                 : *rc::gen::weightedOneOf<S>({{3, accepts}, {1, others}});
        const int32_t logonMode = *rc::gen::element(0, 2);
        return SessionWalkChoice{step, IsMove(step) ? logonMode : 0};
    });
}

class WalkInput : public testsupport::ClientStep<WalkModel, WalkClient> {
public:
    // Every step of the list dealt to the walks of every share where the walk stands so that it may come,
    // then the walk's own draw.
    explicit WalkInput(const WalkModel& model)
        : WalkInput(model, testsupport::DealtInput(OwnChoice(model), EveryChoice(), [&model](const SessionWalkChoice& each) {
              return Allowed(model, each.step) ? KindWhere(model, each) : std::string();
          }))
    {
    }
    // A step given where the walk stands at `model`, as a walk's first steps are.
    WalkInput(const WalkModel& model, const SessionWalkChoice& choice)
        : step(choice.step), moveLogonMode(choice.logonMode), kind(KindWhere(model, choice))
    {
    }

    SessionStep step;
    int32_t moveLogonMode;

    void checkPreconditions(const WalkModel& model) const override { RC_PRE(Allowed(model, step)); }

    void apply(WalkModel& model) const override
    {
        using Where = WalkModel::Where;
        using Answer = WalkModel::Answer;
        model.owedLine.clear();
        if (!model.Reaches(step))
            return;
        // A late world comes just before what its server gives next.
        const bool fromServer = step != SessionStep::kCancel && step != SessionStep::kConnect &&
                                step != SessionStep::kDialogAnswered && step != SessionStep::kPunch &&
                                step != SessionStep::kDeadline;
        if (fromServer && model.where == Where::kEntering && model.answer == Answer::kLate)
            model.WorldShown(model.NextWorld(model.server));
        const bool shows = model.where == Where::kInWorld || model.where == Where::kEntering;
        switch (step) {
        case SessionStep::kReconnect: model.BackToTheSessionsServer(); break;
        case SessionStep::kMove:
        case SessionStep::kCaptchaMove:
            // A move from a redirect's server names no way back but that server; what the left server
            // showed over its world closes with the move.
            if (model.redirected)
                model.home = model.server;
            model.panel = false;
            // The flow's screen a move comes under stays over the move (over the world select menu the
            // session keeps beneath it); a move from a world or the world select menu shows none.
            model.underScreen = model.ShowsFlowScreen();
            model.where = Where::kMoving;
            model.moving = true;
            model.redirected = false;
            model.Connected(1, moveLogonMode);
            break;
        case SessionStep::kMoveRefused:
            if (model.redirected)
                model.home = model.server;
            model.BackToTheSessionsServer();
            model.owedLine = std::string("The server you were sent to ") +
                             kMoveRefusedWhy[model.transport == Transport::kTcp ? 1 : 0];
            break;
        case SessionStep::kWorld: {
            const std::string sent = model.NextWorld(model.server);
            model.answer = Answer::kAtOnce;
            if (shows)
                model.WorldShown(sent);
            break;
        }
        case SessionStep::kWorldBeforeAccept: {
            const std::string sent = model.NextWorld(model.server);
            model.answer = Answer::kAtOnce;
            if (shows)
                model.WorldShown(sent);
            model.Accepted(Answer::kAtOnce);
            break;
        }
        case SessionStep::kLogonAccept: model.Accepted(Answer::kAtOnce); break;
        case SessionStep::kHeldWorldAccept: model.Accepted(Answer::kNever); break;
        case SessionStep::kLateWorldAccept: model.Accepted(Answer::kLate); break;
        case SessionStep::kLogonRefused:
            if (model.where == Where::kLoggingOn && !model.moving) {
                model.where = Where::kStopped;
                model.owedLine = "The game server refused the logon.";
            } else {
                if (model.moving)
                    model.owedLine = "The server you were sent to refused the logon.";
                model.BackToTheSessionsServer();
            }
            break;
        case SessionStep::kSameCountItems:
            if (shows)
                model.rarity = SessionInputTest::kSameCountRarity;
            break;
        case SessionStep::kOtherCountItems:
            if (shows) {
                model.rarity = SessionInputTest::kOtherCountRarity;
                model.largeItems = !model.largeItems;
                // A world ends before the records move (the dialogs over it with it), and the game is
                // entered again.
                if (!model.world.empty()) {
                    model.panel = false;
                    model.world.clear();
                    model.Entered();
                    model.hudOverEndedWorld = model.where == Where::kEntering;
                }
            }
            break;
        case SessionStep::kRefusedItems: break;
        case SessionStep::kDrop:
            ++model.serverLines;
            if (model.where == Where::kLoggingOn && !model.moving) {
                model.where = Where::kStopped;
                model.world.clear();
                model.owedLine = "ended the connection before the logon";
            } else {
                if (model.moving && !model.LoggedOn())
                    model.owedLine = "The server you were sent to ended the connection";
                model.BackToTheSessionsServer();
            }
            break;
        case SessionStep::kCancel:
            model.panel = false;
            model.where = Where::kOffline;
            model.hudOverEndedWorld = false;
            model.moving = false;
            model.redirected = false;
            model.world.clear();
            break;
        case SessionStep::kConnect: model.BackToTheSessionsServer(); break;
        case SessionStep::kDelayedLine: ++model.serverLines; break;
        case SessionStep::kDialog:
        case SessionStep::kCaptcha: model.panel = true; break;
        // Shown only by a server that let the player in, it ends the move as a world does.
        case SessionStep::kWorldSelect:
            if (shows) {
                model.WorldShown("");
                model.worldSelect = true;
            }
            break;
        case SessionStep::kDialogAnswered: model.panel = false; break;
        // A dialog over the world takes the player's touch.
        case SessionStep::kPunch: model.punchesHeard += model.Hears() && !model.panel ? 1 : 0; break;
        case SessionStep::kDeadline: model.PassTheDeadlines(); break;
        case SessionStep::kRedirect:
            model.panel = false;
            model.where = Where::kLoggingOn;
            model.moving = true;
            model.redirected = true;
            model.world.clear();
            model.Connected(1, 0);
            break;
        }
    }

    // A move's kind names its logon mode, so the walks give both; an input that reaches nothing where the
    // walk stands is a kind of its own.
    std::string Kind() const override { return kind; }
    void Act(WalkClient& client) const override { client.Give(step, moveLogonMode); }

    static std::vector<std::string> AllKinds()
    {
        std::vector<std::string> kinds;
        for (const SessionWalkChoice& choice : EveryChoice()) {
            kinds.push_back(KindOf(choice.step, choice.logonMode, true));
            // The wait past the deadlines reaches the session wherever it stands.
            if (choice.step != SessionStep::kDeadline)
                kinds.push_back(KindOf(choice.step, choice.logonMode, false));
        }
        return kinds;
    }

    void show(std::ostream& os) const override { os << Kind(); }

private:
    std::string kind;
};

// Where a walk starts: in the first world, or from there on the online menu (a reconnect, then Cancel),
// under a stopped flow's screen (a reconnect, then a refused logon) or under a dialog of the world's server,
// which few walks reach by themselves: a quarter of every share's walks start from each, so that each share
// gives the player's inputs and the servers' there.
const std::vector<std::vector<SessionStep>> kWalkStarts = {{},
                                                           {SessionStep::kReconnect, SessionStep::kCancel},
                                                           {SessionStep::kReconnect, SessionStep::kLogonRefused},
                                                           {SessionStep::kDialog}};

void WalkTheSession(Transport transport)
{
    WalkModel entered;
    entered.transport = transport;
    const std::vector<SessionStep>& firstSteps = kWalkStarts[testsupport::WalkStart(kWalkStarts.size())];
    WalkModel start = entered;
    for (const SessionStep step : firstSteps)
        WalkInput(start, {step, 0}).apply(start);
    const auto steps = *rc::state::gen::commands(start, rc::state::gen::execOneOfWithArgs<WalkInput>());
    RC_PRE(steps.size() >= 3);
    WalkClient client(transport);
    RC_ASSERT(client.EnterTheFirstWorld());
    client.Check(entered);
    WalkModel before = entered;
    for (const SessionStep step : firstSteps) {
        const WalkInput first(before, {step, 0});
        RC_LOG() << "the walk's first step: " << first.Kind() << "\n";
        first.run(before, client);
        first.apply(before);
    }
    rc::state::runAll(steps, start, client);
    WalkModel end = start;
    rc::state::applyAll(steps, end);
    // Only a move or a redirect, or a session whose world its server keeps with nothing to play in,
    // starts a time-out of the flow's own; a walk without one has settled for good.
    const bool moved = std::any_of(steps.begin(), steps.end(), [](const auto& input) {
        const auto& walkInput = static_cast<const WalkInput&>(*input);
        return IsMove(walkInput.step) || walkInput.step == SessionStep::kRedirect;
    });
    if (moved || end.WaitsForItsWorld()) {
        end.PassTheDeadlines();
        RC_ASSERT(client.SettleThroughTimeOuts());
        client.Check(end);
    }
    client.CheckLiveness();
}

// A walk costs about 37 ms in the optimised build and 130 ms under the address sanitizer, most of it
// the client's start and end: a thousand walks a transport there, a fifth of them here, each transport a
// suite of its own so that the two run side by side.
constexpr int kOptimisedWalks = 1000;
constexpr int kSanitizedShareOfWalks = 5;
constexpr int kLongestWalk = 8;

TEST(SessionWalksOverTcpTest, EveryInputLeadsWhereTheModelSaysAndEveryWalkEndsWithAWayOut)
{
    testsupport::CheckWalks(
        {.walks = kOptimisedWalks,
         .maxSteps = kLongestWalk,
         .kinds = WalkInput::AllKinds(),
         .sanitizedShare = kSanitizedShareOfWalks},
        [] { WalkTheSession(Transport::kTcp); });
}

TEST(SessionWalksOverENetTest, EveryInputLeadsWhereTheModelSaysAndEveryWalkEndsWithAWayOut)
{
    testsupport::CheckWalks(
        {.walks = kOptimisedWalks,
         .maxSteps = kLongestWalk,
         .kinds = WalkInput::AllKinds(),
         .sanitizedShare = kSanitizedShareOfWalks},
        [] { WalkTheSession(Transport::kENet); });
}

}  // namespace
