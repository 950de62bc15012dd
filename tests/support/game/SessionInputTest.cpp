// The session inputs fixture; see SessionInputTest.h.
#include "tests/support/game/SessionInputTest.h"

#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/World.h"
#include "source/world/WorldCamera.h"
#include "engine/core/MessageManager.h"
#include "engine/util/ScreenUtils.h"
#include "source/avatar/NetAvatar.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/ScreenButton.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <algorithm>
#include <sstream>

namespace testsupport {

namespace {

// Drives a real client session against two loopback servers, one input at a time, and checks rules
// of the protocol while frames run. Give performs an input, as a server message, a press on the
// screen or a stretch of time; Settle then runs frames until the session rests. After each of
// those frames Answer reacts to what the servers received and CheckFrame looks at what the player
// sees. Both record broken rules through Violation instead of failing at once, and Seen prints
// them with the session's state. A ClientBook for each server connection counts its logins,
// accepts and enter-game actions, and those counts decide what is allowed next.
constexpr const char* kSessionStepNames[kSessionStepCount] = {"reconnect",
                                                              "move",
                                                              "move refused",
                                                              "world",
                                                              "world before the accept",
                                                              "logon accept",
                                                              "logon accept, world held",
                                                              "logon accept, world late",
                                                              "logon refused",
                                                              "same count items",
                                                              "other count items",
                                                              "refused items",
                                                              "drop",
                                                              "Cancel",
                                                              "Connect",
                                                              "delayed line",
                                                              "redirect",
                                                              "move to a captcha",
                                                              "dialog",
                                                              "captcha",
                                                              "world select menu",
                                                              "dialog answered",
                                                              "punch",
                                                              "deadline"};
// SessionStepName indexes the names by the enumerator's value, so they must stand in the enum's
// order. The assertion ties the count to the last step but cannot notice two names swapped.
static_assert(static_cast<size_t>(SessionStep::kDeadline) + 1 == kSessionStepCount);

constexpr int32_t kInputsBlock = 2;
constexpr int32_t kMoveToken = 5;
constexpr int32_t kMoveUser = 7;
constexpr int kInputsWorldWidth = 12;
constexpr int kInputsWorldHeight = 10;
constexpr size_t kViolationsKept = 20;
constexpr uint32_t kFinger = 0;
// Past a move's and a world's deadline, and the reconnect's wait after them.
constexpr uint32_t kPastTheDeadlinesMs = kMoveStepTimeoutMs + 3000;
// The button called "ok" here is the one that the dialog-answered step looks for as "_button_ok";
// renaming it would make that step refuse to run.
constexpr const char* kStepDialog = "add_label|big|`wA word``|left|\nadd_button|ok|OK|noflags|0|0|\n"
                                    "end_dialog|step_dialog|||\n";
constexpr const char* kStepCaptcha = "add_label|big|`wAre you human?``|left|\nadd_text_input|answer|Answer:||8|\n"
                                     "add_button|ok|OK|noflags|0|0|\nend_dialog|captcha_submit|||\n";
constexpr const char* kStepWorldSelect = "default|HOME\n";

LoopbackGameServer::Options InputsServerOptions(LoopbackGameServer::Transport transport)
{
    LoopbackGameServer::Options options;
    options.transport = transport;
    return options;
}

// rfind from position 0 can match at the very start alone, so the rest of a long text is not
// searched.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

const char* SessionStepName(SessionStep step) { return kSessionStepNames[static_cast<size_t>(step)]; }

// The databases differ in two ways that a test can read back from the client: the rarity of the
// marked item tells which one was loaded, and the extra item of the large form changes the count.
// The same arguments have to give the same items, because the hash announced in SendAccept and the
// database sent later are built by separate calls.
ItemsDatBuilder SessionInputTest::Items(uint16_t markedRarity, bool large)
{
    ItemsDatBuilder items;
    items.Place(0, 0).collisionType = 0;
    items.Place(kInputsBlock, 17);
    items.Place(kMarkedItem, 17).rarity = markedRarity;
    items.Place(kFist, 0).collisionType = 0;
    if (large)
        items.Place(kLastLargeItem, 17);
    return items;
}

// The rarity does not affect the count, so any value will do here.
size_t SessionInputTest::ItemCount(bool large) { return static_cast<size_t>(Items(0, large).GetCount()); }

SessionInputTest::SessionInputTest(LoopbackGameServer::Transport transport, bool serversAnswerLogons)
    : m_transport(transport), m_serversAnswerLogons(serversAnswerLogons), m_silentPort(transport)
{
    for (std::unique_ptr<LoopbackGameServer>& server : m_servers) {
        server = std::make_unique<LoopbackGameServer>(InputsServerOptions(transport));
        AddServer(server.get());
    }
    // The client starts with the small database already loaded, so the first items of another
    // count that a server sends are the large ones.
    EXPECT_TRUE(Items(1, false).LoadInto(*GetItemInfoManager()));
}

// The item manager is reached through a global accessor, so what the constructor loaded would
// otherwise outlive this fixture.
SessionInputTest::~SessionInputTest() { ClearItemDatabase(); }

::testing::AssertionResult SessionInputTest::EnterTheFirstWorld()
{
    StartClient(m_servers[0].get());
    // The world's view and touch cover the screen, as in a window.
    GameLogic()->GetParent()->GetVar("size2d")->SetVector2(GetScreenSize());
    // TookServerLine reads through this pointer, so it may be called only after this point.
    m_serverLines = &WatchCalls("OnConsoleMessage");
    // Without automatic answers the test plays the server's part: it waits for the one login and
    // lets the client in itself. Answer still replies to the enter-game action that follows.
    if (!m_serversAnswerLogons) {
        if (!Play([&] { return SelectedBook(0).logins == 1; }, kSettleFrameLimit))
            return ::testing::AssertionFailure() << "no login at the first server: " << Seen();
        SendAccept(0);
    }
    // Any world is not enough. A server that answers logons sends one world ahead of its accept
    // and another for the enter-game action, and m_lastWorld holds the name of the later one.
    const bool entered = Play(
        [&] {
            const World* world = GameLogic()->GetWorld();
            return Settled() && world && world->GetName() == m_lastWorld[0] && GameLogic()->GetLocalPlayer();
        },
        kSettleFrameLimit);
    if (!entered)
        return ::testing::AssertionFailure() << "not in the first world: " << Seen();
    // Drops the lines shown while entering, so that the next call returns those of the test's own
    // inputs.
    TakeLinesShown();
    return ::testing::AssertionSuccess();
}

// Returns false, without giving the input, when it does not apply now: the button is missing, no
// dialog is open or no server holds the connection. A caller can therefore try steps in any order
// and skip those refused. Presses, punches and waiting are handled first because they need no
// server that holds the client.
bool SessionInputTest::Give(SessionStep step, int32_t moveLogonMode)
{
    if (step == SessionStep::kCancel)
        return PressOnScreen("InitConnection", "Cancel");
    if (step == SessionStep::kConnect)
        return Place().GetState() == SessionState::kOffline && PressOnScreen("OnlineMenu", "Start");
    if (step == SessionStep::kDialogAnswered)
        return ShowsADialog() && PressOnScreen("GenericDialog", "_button_ok");
    if (step == SessionStep::kPunch)
        return Punch();
    if (step == SessionStep::kDeadline) {
        Wait(kPastTheDeadlinesMs);
        return true;
    }
    const int holder = Holder();
    if (holder < 0)
        return false;
    const auto index = static_cast<size_t>(holder);
    LoopbackGameServer& server = Server(index);
    // A world held back as late goes out before the new input, so the client gets the two in that
    // order.
    SendLateWorlds();
    switch (step) {
    case SessionStep::kReconnect: server.SendCall(VariantListFromOne(VariantFromString("OnReconnect"))); break;
    // The target is the second server even when that server already holds the client, which makes
    // it a move to the same port.
    case SessionStep::kMove: SendMove(index, Server(1).GetPort(), moveLogonMode); break;
    case SessionStep::kMoveRefused: SendMove(index, m_silentPort.GetPort(), moveLogonMode); break;
    case SessionStep::kWorld: SendWorldFrom(index); break;
    // The world is recorded as sent too early only if this connection has no accept yet; on one
    // already let in it is an ordinary world followed by another accept.
    case SessionStep::kWorldBeforeAccept:
        SendWorldFrom(index);
        SendAccept(index);
        break;
    case SessionStep::kLogonAccept: SendAccept(index); break;
    case SessionStep::kHeldWorldAccept: SendAccept(index, WorldAnswer::kNever); break;
    case SessionStep::kLateWorldAccept: SendAccept(index, WorldAnswer::kLate); break;
    case SessionStep::kLogonRefused: server.SendText(NET_MESSAGE_GAME_TEXT, "action|logon_fail\n"); break;
    case SessionStep::kSameCountItems: {
        // The size is chosen to match what the client holds now, so that the rarity is what
        // changes and the count stays equal.
        const bool large = static_cast<size_t>(GetItemInfoManager()->GetItemCount()) == ItemCount(true);
        server.SendItemDatabase(Items(kSameCountRarity, large));
        break;
    }
    case SessionStep::kOtherCountItems: SendItemsOfAnotherCount(index, kOtherCountRarity); break;
    case SessionStep::kRefusedItems: {
        // Three bytes are cut off the end of a well-formed database, and the rest goes out as a
        // raw record, since SendItemDatabase takes a builder and not bytes.
        std::vector<uint8_t> cut = Items(5, true).Build();
        cut.resize(cut.size() - 3);
        server.SendPacket(MakeZezuPacket(ZEZU_ITEM_DATABASE), cut);
        break;
    }
    case SessionStep::kDrop:
        // The line must be sent first, as there is no client to send it to after the drop.
        server.SendCall(VariantListFromTwo(VariantFromString("OnConsoleMessage"), VariantFromString(kFarewellLine)));
        server.DropClient();
        break;
    case SessionStep::kDelayedLine:
        // The delay travels with the call, so further inputs can be given between its sending and
        // its showing.
        server.SendCall(VariantListFromTwo(VariantFromString("OnConsoleMessage"), VariantFromString(kDelayedLine)), -1,
                        kLineDelayMs);
        break;
    case SessionStep::kRedirect:
        server.SendCall(VariantListFromThree(VariantFromString("OnRedirectServer"), VariantFromString("127.0.0.1"),
                                             VariantFromInt32(Server(1).GetPort())));
        break;
    case SessionStep::kCaptchaMove: SendMove(index, Server(1).GetPort(), moveLogonMode, "OnSendToCaptcha"); break;
    case SessionStep::kDialog:
        server.SendCall(VariantListFromTwo(VariantFromString("OnDialogRequest"), VariantFromString(kStepDialog)));
        break;
    case SessionStep::kCaptcha:
        server.SendCall(VariantListFromTwo(VariantFromString("onShowCaptcha"), VariantFromString(kStepCaptcha)));
        break;
    case SessionStep::kWorldSelect:
        server.SendCall(
            VariantListFromTwo(VariantFromString("OnRequestWorldSelectMenu"), VariantFromString(kStepWorldSelect)));
        break;
    // These steps have returned above. They are listed in place of a default so that a compiler
    // can warn when a new step is not handled.
    case SessionStep::kCancel:
    case SessionStep::kConnect:
    case SessionStep::kDialogAnswered:
    case SessionStep::kPunch:
    case SessionStep::kDeadline: break;
    }
    return true;
}

// The button is looked for as well as the dialog, so a dialog without an "ok" counts as none and
// the answer step is refused.
bool SessionInputTest::ShowsADialog()
{
    Entity* dialog = GetEntityRoot()->GetEntityByName("GenericDialog");
    return dialog && dialog->GetEntityByName("_button_ok");
}

// Taps the ground block one column to the right of the player with the fist selected. False means
// that there was no world, player or camera, or that one of them was replaced while waiting to
// aim; no tap is sent then.
bool SessionInputTest::Punch()
{
    GameLogicComponent* logic = GameLogic();
    NetAvatar* player = logic->GetLocalPlayer();
    WorldCamera* camera = logic->GetWorldCamera();
    if (!logic->GetWorld() || !player || !camera)
        return false;
    logic->m_selectedItem = kFist;
    // Finds the player's column from a point 10 units inside the avatar and takes the next one. At
    // x = 64 this is (64 + 10) / 32 = 2.3, cut to 2, so column 3; its middle lies at 3 * 32 + 16 =
    // 112.
    const auto column = static_cast<int32_t>((player->m_pos.x + 10.0f) / 32.0f) + 1;
    const CL_Vec2<float> block{column * 32.0f + 16.0f, kGroundRow * 32.0f + 16.0f};
    // The player aims once the connect screen has slid away from over the world, the block stands still
    // on the screen (a world entered zooms in over a second), the inventory panel stands below it (a HUD
    // built anew slides the panel down from its highest place, its tool bar across the world) and the
    // fist is ready for the next punch.
    const auto panelTop = [] {
        Entity* panel = GetEntityRoot()->GetEntityByName("ItemsParent");
        return panel ? panel->GetVar("pos2d")->GetVector2().y : GetScreenHeightF();
    };
    CL_Vec2<float> at = camera->WorldToScreen(block);
    for (int frame = 0; frame < kSettleFrameLimit; ++frame) {
        Play([] { return true; }, 1);
        // The frame just played may have replaced the world, so the saved pointers are compared
        // with the current ones before they are used again.
        if (!logic->GetWorld() || logic->GetWorldCamera() != camera || logic->GetLocalPlayer() != player)
            return false;
        // The block stands still when two frames in a row give the same screen position. If that
        // does not happen within the frame limit, the tap goes to the last position found.
        const CL_Vec2<float> now = camera->WorldToScreen(block);
        const bool still = now == at && now.y < panelTop() && !Shows("InitConnectionClosing") &&
                           player->m_punchCooldown <= 0.0f;
        at = now;
        if (still)
            break;
    }
    // Start and end at the same point with the same finger make one tap; the punch itself is
    // counted when its record reaches a server.
    GetMessageManager()->SendInputEventWithParm(MESSAGE_TYPE_GUI_CLICK_START, at.x, at.y, kFinger, 0, TIMER_SYSTEM);
    GetMessageManager()->SendInputEventWithParm(MESSAGE_TYPE_GUI_CLICK_END, at.x, at.y, kFinger, 0, TIMER_SYSTEM);
    return true;
}

// Time passes in whole steps of kWaitFrameMs, so the wait is rounded up to the next step. The
// servers still answer and the checks still run after each one.
void SessionInputTest::Wait(uint32_t ms)
{
    for (uint32_t passed = 0; passed < ms; passed += kWaitFrameMs) {
        Frame(kWaitFrameMs);
        Answer();
        CheckFrame();
    }
}

// The same argument list serves the ordinary move and the captcha move, which differ in the
// function name. The order is port, token, user, the host with the door after a bar, and the logon
// mode.
void SessionInputTest::SendMove(size_t index, uint16_t port, int32_t logonMode, const char* function)
{
    VariantList move;
    move.Get(0).SetString(function);
    move.Get(1).SetInt32(port);
    move.Get(2).SetInt32(kMoveToken);
    move.Get(3).SetInt32(kMoveUser);
    move.Get(4).SetString("127.0.0.1|door");
    move.Get(5).SetInt32(logonMode);
    Server(index).SendCall(move);
}

void SessionInputTest::SendWorldFrom(size_t index)
{
    // The number rises across both servers, so no two worlds share a name: a third world sent by
    // the second server is "SECOND3". Settled checks and the check for early worlds rely on
    // telling them apart by name.
    const std::string name = std::string(index == 0 ? "FIRST" : "SECOND") + std::to_string(++m_worldsSent);
    ClientBook& book = SelectedBook(index);
    // Must be decided when the world is sent, because the accept may follow directly after it and
    // would then hide that the world came too early.
    if (book.accepts == 0)
        m_worldsBeforeAccept.insert(name);
    // A world answers the enter-game action its server kept, and the next ones come at once again.
    book.worldOwed = false;
    book.worldAnswer = WorldAnswer::kAtOnce;
    WorldBlobBuilder blob(kInputsWorldWidth, kInputsWorldHeight);
    blob.Name(name);
    for (int x = 0; x < kInputsWorldWidth; ++x)
        blob.Tile(x, kGroundRow).foreground = kInputsBlock;
    Server(index).SendWorld(blob.Build());
    // The avatar follows its world, as entering counts as done only once the local player exists.
    SendDemoSpawn(Server(index), kLocalNetID, "Local", 64.0f, 64.0f, true);
    m_lastWorld[index] = name;
}

void SessionInputTest::SendItemsOfAnotherCount(size_t index, uint16_t markedRarity)
{
    // Sends whichever size the client does not hold, so the count differs each time, provided that
    // the client has taken the last one.
    const bool large = static_cast<size_t>(GetItemInfoManager()->GetItemCount()) == ItemCount(true);
    Server(index).SendItemDatabase(Items(markedRarity, !large));
    ClientBook& book = SelectedBook(index);
    // After an accept, items of another count allow the client one more enter-game action. Before
    // the accept they allow none.
    if (book.accepts > 0)
        ++book.reentries;
}

void SessionInputTest::SendAccept(size_t index, WorldAnswer worldAnswer)
{
    // The accept announces the hash of the small database with the announced rarity. A client that
    // asks for a refresh is sent exactly that database by AnswerMessage, so the two must be built
    // alike.
    Server(index).SendLogonAccept("proto=150", Items(kAnnouncedRarity, false).Hash(), "127.0.0.1");
    ClientBook& book = SelectedBook(index);
    ++book.accepts;
    // Decides how the next enter-game action is met: at once, on the next server input, or not
    // until a world is sent explicitly.
    book.worldAnswer = worldAnswer;
}

void SessionInputTest::SendLateWorlds()
{
    const int holder = Holder();
    if (holder < 0)
        return;
    const auto index = static_cast<size_t>(holder);
    ClientBook& book = SelectedBook(index);
    // A world that is owed but marked kNever stays owed; a world step can still deliver it, and
    // SendWorldFrom clears the debt.
    if (book.worldOwed && book.worldAnswer == WorldAnswer::kLate)
        SendWorldFrom(index);
}

SessionInputTest::ClientBook& SessionInputTest::SelectedBook(size_t index)
{
    // The counts belong to one connection and not to a server, so a client that reconnects starts
    // again without a login or an accept.
    return m_books[index][Server(index).GetSelectedClient()];
}

void SessionInputTest::Answer()
{
    for (size_t i = 0; i < m_servers.size(); ++i) {
        const std::vector<ReceivedMessage>& received = Server(i).GetReceived();
        // The position is kept for each server between frames, so a message is answered and
        // counted once.
        for (; m_seen[i] < received.size(); ++m_seen[i])
            AnswerMessage(i, received[m_seen[i]]);
    }
}

// Checks the message against its own connection's book first and answers it afterwards. Messages
// of a connection that was replaced are still checked and counted, but the replies go to the
// selected client and are held back unless the message came from it.
void SessionInputTest::AnswerMessage(size_t index, const ReceivedMessage& message)
{
    LoopbackGameServer& server = Server(index);
    ClientBook& book = m_books[index][message.client];
    const bool current = message.client == server.GetSelectedClient();

    const std::string text = message.Text();
    const bool leaves = message.type == NET_MESSAGE_ZEZU_PACKET && message.Packet().packetType == ZEZU_LEAVE_SERVER;
    // A goodbye is allowed before the accept, since the player may give up while the logon is
    // still pending.
    const bool farewell = leaves || StartsWith(text, "action|quit");
    const std::string from = "server " + std::to_string(index) + " was sent ";
    if (book.left)
        Violation(from + "a message after the connection's leave record");
    else if (book.accepts == 0 && !farewell && !StartsWith(text, "requestedName|"))
        Violation(from + "a message before its logon accept");
    if (message.type == NET_MESSAGE_ZEZU_PACKET && message.Packet().packetType == ZEZU_TILE_CHANGE) {
        ++m_punchesReceived;
        // The server answers the player's action.
        if (current)
            server.SendPacket(MakeZezuPacket(ZEZU_TILE_CHANGE));
    }
    if (StartsWith(text, "requestedName|")) {
        if (++book.logins > 1)
            Violation("a connection to server " + std::to_string(index) + " logged on twice");
        // A connection let in already (by the test's own accept) is not let in again.
        if (!m_serversAnswerLogons || !current || book.accepts > 0)
            return;
        // A busy server talks before it lets the player in.
        SendWorldFrom(index);
        // Comes before the accept, so the book allows no extra enter-game action for it.
        SendItemsOfAnotherCount(index, kOtherCountRarity);
        server.SendCall(VariantListFromTwo(VariantFromString("OnConsoleMessage"), VariantFromString(kEarlyLine)));
        SendAccept(index);
    } else if (StartsWith(text, "action|enter_game")) {
        // Each accept allows one action and each later change of the item count one more. With one
        // accept and one such change, the second action is fine and the third is a violation.
        ++book.enterGames;
        if (book.accepts == 0)
            Violation("server " + std::to_string(index) + " was sent the enter-game action before its logon accept");
        else if (book.enterGames > book.accepts + book.reentries)
            Violation("server " + std::to_string(index) + " was sent the enter-game action twice for one logon accept");
        if (current && book.worldAnswer == WorldAnswer::kAtOnce)
            SendWorldFrom(index);
        else if (current)
            book.worldOwed = true;
    } else if (StartsWith(text, "action|refresh_item_data") && current) {
        server.SendItemDatabase(Items(kAnnouncedRarity, false));
    } else if (leaves) {
        book.left = true;
        // Drops the connection that said goodbye by its own id, because the server may have
        // selected a newer one by now.
        server.DropClient(message.client);
    }
}

// Runs at least one frame before asking `done`, and asks it after the servers have answered and
// the checks have run. A limit of 0 returns false without asking.
bool SessionInputTest::Play(const std::function<bool()>& done, int frameLimit)
{
    for (int frame = 0; frame < frameLimit; ++frame) {
        const SessionState state = Place().GetState();
        // While the session just waits for a reconnect or for a moved connection to open, longer
        // frames bring the timers to their end in fewer steps.
        const bool waiting = state == SessionState::kReconnectDue ||
                             (state == SessionState::kMoving && Connection()->GetState() == ENetClient::kConnecting);
        Frame(waiting ? kWaitFrameMs : kFrameMs);
        Answer();
        CheckFrame();
        if (done())
            return true;
    }
    return false;
}

// Called after each frame, so a wrong screen or world that shows for a single frame is caught even
// if the session rests correctly later.
void SessionInputTest::CheckFrame()
{
    const SessionState state = Place().GetState();
    const bool flowRuns = state == SessionState::kFindingServer || state == SessionState::kConnecting;
    if (flowRuns && !Shows("InitConnection"))
        Violation(std::string("a connect flow runs without its screen, ") + SessionStateName(state));
    if (const World* world = GameLogic()->GetWorld(); world && m_worldsBeforeAccept.contains(world->GetName()))
        Violation("the world " + world->GetName() + ", sent before its server accepted the logon, is shown");
    NoteLinesShown();
}

void SessionInputTest::NoteLinesShown()
{
    std::vector<std::string> lines = ConsoleLines();
    // Lines are added at the end; a console made anew starts again.
    const bool goesOn =
        lines.size() >= m_lastLines.size() && std::equal(m_lastLines.begin(), m_lastLines.end(), lines.begin());
    // With the last lines a, b and now a, b, c, the new part is c. With a console made anew that
    // shows d alone, it starts at 0 and d is new.
    const auto firstNew = static_cast<std::ptrdiff_t>(goesOn ? m_lastLines.size() : 0);
    m_linesShown.insert(m_linesShown.end(), lines.begin() + firstNew, lines.end());
    m_lastLines = std::move(lines);
}

void SessionInputTest::Violation(const std::string& what)
{
    // The checks run on each frame, so a fault that lasts would otherwise fill the list with
    // copies of one text and push out the others.
    const bool known = std::find(m_violations.begin(), m_violations.end(), what) != m_violations.end();
    if (m_violations.size() < kViolationsKept && !known)
        m_violations.push_back(what);
}

// True when nothing more will happen until the test gives an input: offline, stopped or playing,
// or held up by a server whose answer the test controls. Other states count as still under way.
bool SessionInputTest::Settled()
{
    const SessionState state = Place().GetState();
    const int holder = Holder();
    bool still = false;
    switch (state) {
    case SessionState::kOffline:
    case SessionState::kStopped:
    case SessionState::kPlaying: still = true; break;
    case SessionState::kConnecting:
    // The login has reached the server, so the next move is the server's accept or refusal. Before
    // that the client is still working.
    case SessionState::kMoving: still = holder >= 0 && SelectedBook(static_cast<size_t>(holder)).logins > 0; break;
    case SessionState::kEntering: still = EnteringWithTheWorldOwed(); break;
    default: break;
    }
    // The screens that slide away (the online menu after Connect) have gone.
    if (!still || (state == SessionState::kOffline) != Shows("OnlineMenu"))
        return false;
    // A connection other than the selected one at the holding server is a leftover that has yet to
    // close. With no holder, any client left at either server means not settled.
    for (size_t i = 0; i < m_servers.size(); ++i) {
        for (const int32_t client : Server(i).GetClients()) {
            if (static_cast<int>(i) != holder || client != Server(i).GetSelectedClient())
                return false;
        }
    }
    return true;
}

bool SessionInputTest::Settle()
{
    // An input needs some frames to arrive, and until then the session still looks settled in its
    // old state; checking at once would end the wait too early.
    for (int frame = 0; frame < kStepFrames; ++frame)
        Play([] { return true; }, 1);
    return Play([&] { return Settled(); }, kSettleFrameLimit) || Settled();
}

bool SessionInputTest::SettleThroughTimeOuts()
{
    // Passes the time-outs in long frames first, so a session stuck on an answer that does not
    // come has given up before the ordinary settling begins.
    for (uint32_t passed = 0; passed < kTimeOutsMs; passed += kWaitFrameMs) {
        Frame(kWaitFrameMs);
        Answer();
        CheckFrame();
    }
    return Settle();
}

// The enter-game action has arrived and the server has kept back the world, so this state lasts
// until a world is sent or the client times out.
bool SessionInputTest::EnteringWithTheWorldOwed()
{
    const int holder = Holder();
    return Place().GetState() == SessionState::kEntering && holder >= 0 &&
           SelectedBook(static_cast<size_t>(holder)).worldOwed;
}

// Index of the server that the client's connection belongs to, found by port, or -1. A connection
// still being opened counts once the server has a client too; a closed one counts for none, though
// its port may still match.
int SessionInputTest::Holder()
{
    const ENetClient* connection = Connection();
    const uint32_t state = connection->GetState();
    if (state != ENetClient::kConnecting && state != ENetClient::kConnected)
        return -1;
    for (size_t i = 0; i < m_servers.size(); ++i) {
        if (Server(i).GetPort() == connection->GetServerPort() && Server(i).HasClient())
            return static_cast<int>(i);
    }
    return -1;
}

bool SessionInputTest::HolderAccepted()
{
    const int holder = Holder();
    return holder >= 0 && SelectedBook(static_cast<size_t>(holder)).accepts > 0;
}

SessionPlace& SessionInputTest::Place() { return GameLogic()->GetSessionPlace(); }

bool SessionInputTest::Shows(const char* name) { return GetEntityRoot()->GetEntityByName(name) != nullptr; }

bool SessionInputTest::TookServerLine(const std::string& text) const
{
    // Looks at the calls received, whether or not the console showed them. A recorded call has the
    // text at index 0, unlike the list that was sent, where index 0 is the function name.
    return std::any_of(m_serverLines->begin(), m_serverLines->end(),
                       [&](const VariantList& call) { return call.Get(0).GetString() == text; });
}

std::vector<std::string> SessionInputTest::TakeLinesShown()
{
    // Picks up the lines added since the last frame check before the swap empties the list, so the
    // next call returns newer ones alone.
    NoteLinesShown();
    std::vector<std::string> shown;
    shown.swap(m_linesShown);
    return shown;
}

// One line for failure messages: the state, the world shown beside the last one each server sent,
// the connection, the items, the screens and the violations. A marked item that is missing prints
// as rarity 0.
std::string SessionInputTest::Seen()
{
    std::ostringstream out;
    const World* world = GameLogic()->GetWorld();
    out << SessionStateName(Place().GetState()) << (Place().IsLoggedOn() ? " (logged on)" : "") << ", world "
        << (world ? world->GetName() : "none") << " (sent last: " << m_lastWorld[0] << " / " << m_lastWorld[1]
        << "), connection to port " << Connection()->GetServerPort() << " in state " << Connection()->GetState()
        << ", held by server " << Holder() << ", items " << GetItemInfoManager()->GetItemCount() << " with rarity "
        << (GetItemInfoManager()->GetItem(kMarkedItem) ? GetItemInfoManager()->GetItem(kMarkedItem)->rarity : 0);
    for (const char* name : {"InitConnection", "OnlineMenu", "WorldSelectMenu", "GameMenu", "MENU", "ConsoleLogParent"})
        out << ", " << name << ' ' << Shows(name);
    for (const std::string& violation : m_violations)
        out << "; " << violation;
    return out.str();
}

}  // namespace testsupport
