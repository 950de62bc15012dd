// A game client logged on to the first of two loopback game servers of the test's own (over ENet or
// the TCP fallback), given one at a time the inputs that move its session: what the server holding
// its connection sends (a reconnect, a move to the second server or to a port where nothing answers, a
// redirect to the second server, a world, a world with a logon accept behind it, a logon accept whose
// worlds come at once, late or never, a logon refusal, item databases of the same and of another record
// count and one the reader refuses, a dropped connection with a last line before it, a line asked for
// later, a move to a captcha server, a dialog, a captcha, the world select menu) and what the player
// does (the connect screen's Cancel, the online menu's Connect, the press that answers a dialog or a
// captcha, a punch on a block of the world shown, and the wait that lets the client's clock pass the
// session's deadlines). The servers answer as game servers do: the item database for its request, a world for each enter-game
// action (at once, unless the connection's last logon accept said its world comes late or never, until
// a world is sent), and a client that sends its leave record is dropped. A late world comes just before
// the next input a server gives, and a punch is answered with a record, as a game server answers the
// player's actions. A login is answered only when the fixture is told to, and then as a busy server
// does: a world, an item database and a line come before the logon accept.
//
// Every frame the fixture runs is checked for what holds at every moment, whatever the inputs: a
// running connect flow shows its screen, no world a server sent before it accepted the logon is shown,
// no connection logs on twice, no server is sent the enter-game action before its logon accept or
// twice for one, no server is sent anything but the login and the farewells (the quit, the leave
// record) before its logon accept, and no connection is sent anything after its leave record. What each
// frame found wrong is kept (Violations), as are the console lines shown.
#pragma once

#include "source/session/SessionPlace.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/LoopbackGameServer.h"
#include "tests/support/game/ScreenSizeForTest.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

enum class SessionStep : uint8_t {
    kReconnect,
    kMove,
    kMoveRefused,
    kWorld,
    kWorldBeforeAccept,
    kLogonAccept,
    // A logon accept after which the server keeps the world it owes the connection's enter-game action
    // for good, or until the next input a server gives; whatever world it sends first answers it.
    kHeldWorldAccept,
    kLateWorldAccept,
    kLogonRefused,
    kSameCountItems,
    kOtherCountItems,
    kRefusedItems,
    kDrop,
    kCancel,
    kConnect,
    kDelayedLine,
    kRedirect,
    // "OnSendToCaptcha", the same move as "OnSendToServer", to the second server.
    kCaptchaMove,
    // The server holding the connection shows a dialog with an OK button, a captcha ("OnShowCaptcha")
    // with its entry and OK, or the world select menu.
    kDialog,
    kCaptcha,
    kWorldSelect,
    // The player's press on the OK of the dialog or captcha that stands.
    kDialogAnswered,
    // The player's punch on a block beside the local player, in the world shown.
    kPunch,
    // The player waits: the client's clock passes the session's deadlines (a move's, a world's).
    kDeadline,
};
inline constexpr size_t kSessionStepCount = 24;
const char* SessionStepName(SessionStep step);

class SessionInputTest : public GameSessionTest {
public:
    static constexpr int32_t kLocalNetID = 1;
    // The item the databases set apart by its rarity, and the last item of the larger databases.
    static constexpr int32_t kMarkedItem = 8;
    static constexpr int32_t kLastLargeItem = 60;
    // The rarity of the marked item in the database the servers announce with their logon accept.
    static constexpr uint16_t kAnnouncedRarity = 2;
    static constexpr uint16_t kSameCountRarity = 3;
    static constexpr uint16_t kOtherCountRarity = 4;
    static constexpr int32_t kLineDelayMs = 100;
    static constexpr const char* kDelayedLine = "Asked for later";
    static constexpr const char* kFarewellLine = "Closing your connection now";
    static constexpr const char* kEarlyLine = "Looking you up";
    // Frames every input is followed by at least: the line asked for later comes within them.
    static constexpr int kStepFrames = 8;
    static constexpr int kSettleFrameLimit = 600;
    // Frames of this length while the client only waits (a reconnect is due, a move's server has not
    // answered the connect, the time-outs run): the longest step the client's clocks take in a frame.
    static constexpr uint32_t kWaitFrameMs = 100;
    // What the flow's own time-outs take at most: a move's connect and logon, then the reconnect's wait.
    static constexpr uint32_t kTimeOutsMs = 13000;
    // The fist the player punches with, and the row of blocks the worlds stand on.
    static constexpr int32_t kFist = 18;
    static constexpr int32_t kGroundRow = 3;

    // A database of the small (9 records) or the large (61 records) size.
    static ItemsDatBuilder Items(uint16_t markedRarity, bool large);
    static size_t ItemCount(bool large);

    SessionInputTest(LoopbackGameServer::Transport transport, bool serversAnswerLogons);
    ~SessionInputTest() override;

    // Logs on to the first server (accepting the login when the servers do not) and enters its world.
    ::testing::AssertionResult EnterTheFirstWorld();
    // The input now, as its sender gives it; false when nobody could (no server holds the connection,
    // no Cancel or Connect shows). A move carries `moveLogonMode`.
    bool Give(SessionStep step, int32_t moveLogonMode = 2);
    // Frames with the servers answering after each until `done` holds; false when it never did.
    bool Play(const std::function<bool()>& done, int frameLimit);
    // The client stands where only a next input moves it: in a world, on the online menu, under a
    // stopped flow's screen, or logging on (a flow or a move) with its login at the server; no reconnect
    // is due, and no server holds a connection the client has left (or one whose logon it refused).
    bool Settled();
    // At least kStepFrames, then until settled.
    bool Settle();
    // Frames through the flow's own time-outs, then until settled.
    bool SettleThroughTimeOuts();
    // The client stands entering the game at the server holding its connection, which keeps the world
    // it owes (held or late).
    bool EnteringWithTheWorldOwed();

    // The server (0, 1) that holds the client's connection, or -1 for none.
    int Holder();
    // Whether that server sent the connection its logon accept.
    bool HolderAccepted();
    LoopbackGameServer& Server(size_t index) { return *m_servers[index]; }
    SessionPlace& Place();
    bool Shows(const char* name);
    // The name of the world the servers sent most recently, by server; "" for none.
    const std::string& LastWorldSentBy(size_t index) const { return m_lastWorld[index]; }
    // How many worlds the servers sent.
    int WorldsSent() const { return m_worldsSent; }
    // The server lines ("OnConsoleMessage") the client took so far.
    size_t ServerLinesTaken() const { return m_serverLines->size(); }
    // The punches (tile change records) the servers received so far.
    int PunchesReceived() const { return m_punchesReceived; }
    // Whether a dialog or a captcha stands (and not closing).
    bool ShowsADialog();
    bool TookServerLine(const std::string& text) const;
    // The console lines shown in any frame since the last call, and forgotten.
    std::vector<std::string> TakeLinesShown();
    // What frames found wrong so far.
    const std::vector<std::string>& Violations() const { return m_violations; }
    // What the player finds, for failure messages.
    std::string Seen();

private:
    // How a server answers a connection's enter-game actions, as its last logon accept said.
    enum class WorldAnswer : uint8_t { kAtOnce, kLate, kNever };
    // What a server knows of one of its client connections.
    struct ClientBook {
        int logins = 0;
        int accepts = 0;
        // Item databases of another record count sent once the logon was accepted: each may end the
        // world the client stands in, which enters the game again.
        int reentries = 0;
        int enterGames = 0;
        WorldAnswer worldAnswer = WorldAnswer::kAtOnce;
        // An enter-game action whose world the server keeps.
        bool worldOwed = false;
        // The connection sent its leave record: it says nothing more.
        bool left = false;
    };

    void Answer();
    void AnswerMessage(size_t index, const ReceivedMessage& message);
    void CheckFrame();
    void NoteLinesShown();
    void Violation(const std::string& what);
    ClientBook& SelectedBook(size_t index);
    void SendWorldFrom(size_t index);
    void SendAccept(size_t index, WorldAnswer worldAnswer = WorldAnswer::kAtOnce);
    void SendItemsOfAnotherCount(size_t index, uint16_t markedRarity);
    void SendMove(size_t index, uint16_t port, int32_t logonMode, const char* function = "OnSendToServer");
    // Taps the block beside the local player with the fist, as the player's touch does; false without
    // a world and its player.
    bool Punch();
    void Wait(uint32_t ms);
    // The late worlds the servers owe the connections they hold, sent now.
    void SendLateWorlds();

    // The screen of a window, which the world's view and touch cover.
    ScreenSizeForTest m_screen{1024, 768};
    LoopbackGameServer::Transport m_transport;
    bool m_serversAnswerLogons;
    std::array<std::unique_ptr<LoopbackGameServer>, 2> m_servers;
    SilentGamePort m_silentPort;
    std::array<size_t, 2> m_seen{};
    std::array<std::map<int32_t, ClientBook>, 2> m_books;
    std::array<std::string, 2> m_lastWorld;
    int m_worldsSent = 0;
    int m_punchesReceived = 0;
    std::set<std::string> m_worldsBeforeAccept;
    std::vector<VariantList>* m_serverLines = nullptr;
    std::vector<std::string> m_lastLines;
    std::vector<std::string> m_linesShown;
    std::vector<std::string> m_violations;
};

}  // namespace testsupport
