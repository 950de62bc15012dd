// Where the session is: the connection and what it shows (the connect screen, a world or the world
// select menu), kept as one state that every input moving it goes through. An input does its work
// only where the state takes it (asked with Takes, or moved at once with Take): a world from a
// connection the client has left, a second reconnect while the first flow asks for its server, or a
// move with no session to move are refused here, with a log line, instead of by flags beside the code
// that handles them. Each move is logged. It is the one keeper of where the session is: the connection,
// its lost-connection rule, the connect flow and the item checks ask it (IsLoggedOn), and none keeps a
// copy.
//
// Beside where the session stands, the place keeps the server move under way (SessionMove), moved by
// the same inputs through a table of its own: a server's move or redirect waits for the world (or world
// select menu) its new server shows, and ends there, or when it fails, the player leaves or the flow
// starts again. A move that waits on its connection has a deadline: kMoveStepTimeoutMs after its last
// step (its start, each move of the state on the way, each item file the logon brings up to date, the
// close of the last dialog or other panel its server showed once it let the player in) it is overdue,
// and the connection sends it back (ENetClient). The place is the one keeper of whether a move failed,
// and of the player's actions the server owes an answer: an action counts only where the server hears
// it, any step of the session forgets what was owed, and an action unanswered for kUnansweredActionMs
// has the connection log on again (ENetClient); no other rule ends a session or a move. A redirect keeps the server the session
// came from, which a flow started again before its world, or the player's Cancel, goes back to
// (LogonFlow.h). A session that entered the game with no move under way waits for its world with the
// same deadline, from its enter-game action or from the moment the last thing its server showed went (a
// world ended for the item records, the flow's screen, a dialog): at the deadline the connection logs
// on again as a lost session does (ENetClient).
//
// The game's messages to the server (actions, chat lines, dialog answers, the world's records) go only
// where the place says the server hears them (HearsGameMessages): over a connection whose logon the
// server accepted, and not while a server move waits for its world, as the world shown then is the
// left server's. The session's own messages (the login, the logon's asks, the farewells) go whenever
// (NetMessage.h). Owned by the game logic; game thread only.
#pragma once

#include "engine/core/ServerLogLimiter.h"

#include <cstddef>
#include <cstdint>
#include <string>

enum class SessionState : uint8_t {
    // No session: the front-end menus, or the online menu after the player's Cancel.
    kOffline,
    // A connect flow under its screen asks the server-data answer for the game server (or fakes it).
    kFindingServer,
    // A connect flow under its screen connects and logs on to the game server it found.
    kConnecting,
    // A connect flow stopped under its screen (given up, maintenance, no usable server, dropped before
    // the logon): the player's Cancel, or a reconnect, goes on from here.
    kStopped,
    // A lost, refused or timed-out connection: "OnReconnect" is queued to start the flow again.
    kReconnectDue,
    // Logged on: the item data and files are brought up to date before the game is entered.
    kUpdatingItems,
    // The enter-game action went out: the server's world or world select menu is awaited.
    kEntering,
    // In the world or the world select menu the server sent last.
    kPlaying,
    // A server move: the next server is connecting, and what the last one showed stays until it sends
    // its own.
    kMoving,
};
inline constexpr size_t kSessionStateCount = 9;

enum class SessionInput : uint8_t {
    // The connect flow begins: the player's Connect, the program's start, a redirect.
    kConnect,
    // "OnReconnect".
    kReconnect,
    // The server-data answer named a game server, which is connecting.
    kServerFound,
    // A failed server-data request or item file download is tried again.
    kFlowRetried,
    // The flow stops under its screen.
    kFlowStopped,
    // A lost, refused or timed-out connection queued "OnReconnect".
    kReconnectQueued,
    // The logon accept: the item data and files are checked.
    kLogonAccepted,
    // The server refused the logon of a connect flow ("logon_fail"): the flow stops under its screen.
    kLogonRefused,
    // The enter-game action is sent.
    kGameEntered,
    // A world or the world select menu from the server: only a server that accepted the logon shows
    // one; what comes before the accept is not the flow's outcome.
    kShown,
    // An item database from the server, read only once the server accepted the logon.
    kItemDatabase,
    // An item database of another record count ended the world: the game is entered again.
    kWorldEndedForItems,
    // "OnSendToServer".
    kMoved,
    // The player's Cancel.
    kLeft,
    // The server's way back to the online menu (a redirect, a beta switch).
    kSentToOnlineMenu,
    // A redirect ("OnRedirectServer") started the connect flow for the server it names.
    kRedirected,
};
inline constexpr size_t kSessionInputCount = 16;

// The server move under way.
enum class SessionMove : uint8_t {
    kNone,
    // "OnSendToServer": the next server logs the player on behind the world the last one showed.
    kSent,
    // "OnRedirectServer": the connect flow logs on to the server the redirect named.
    kRedirected,
};
inline constexpr size_t kSessionMoveCount = 3;

// How long a move waits for its server's next step before it goes back, and a session that entered
// the game waits for its world with nothing to play in before it logs on again.
inline constexpr uint32_t kMoveStepTimeoutMs = 10000;
// How long an action of the player's (a punch, a ping) the server hears may go unanswered before the
// connection counts as lost.
inline constexpr uint32_t kUnansweredActionMs = 3000;

// The server overrides a session logs on with: an empty host (and port 0) asks the server data.
struct SessionServer {
    std::string host;
    int32_t port = 0;
};

const char* SessionStateName(SessionState state);
const char* SessionInputName(SessionInput input);
const char* SessionMoveName(SessionMove move);

class SessionPlace {
public:
    // Whether `input` is taken in the current state; when it is, the state moves on (logged when it
    // changes), and when it is not, a line says so at a limited rate and nothing moves.
    bool Take(SessionInput input);
    // Whether `input` would be taken now, without moving.
    bool Takes(SessionInput input) const;
    // Takes kRedirected, and keeps `origin` (the overrides the session had before the redirect) while
    // the redirect is under way.
    bool TakeRedirect(SessionServer origin);
    SessionState GetState() const { return m_state; }
    SessionMove GetMove() const { return m_move; }
    // Whether the connection the session speaks through has its logon accepted: the item data is
    // checked, the game entered or played. A server move is not: its server has not accepted it yet.
    bool IsLoggedOn() const;
    // Whether a move is under way and waits on a connection (not stopped under the flow's screen, nor
    // waiting for a reconnect).
    bool IsMoveWaiting() const;
    // Whether a waiting move's last step lies kMoveStepTimeoutMs or more in the past. While `shows` (a
    // dialog or other modal panel its server showed stands) once the moved-to server accepted the
    // logon, the player answers it and the server keeps the world until then: the wait starts again,
    // so that it runs from the moment the last of them went.
    bool IsMoveOverdue(bool shows);
    // Whether the game's messages reach the server: it accepted the logon of the connection they would
    // go over, and no server move waits for its world.
    bool HearsGameMessages() const;
    // Whether the session entered the game with no move under way and has waited kMoveStepTimeoutMs or
    // more for its world with nothing to play in. While `shows` (a world, the world select menu or a
    // modal screen its server showed stands) the player has something before them and the server keeps
    // the next: the wait starts again, so that it runs from the moment the last of them went.
    bool IsWorldOverdue(bool shows);
    // The player's action went out at `now` (game time): its answer is awaited, unless an earlier one's
    // already is. Nothing where the server does not hear it (HearsGameMessages).
    void NoteActionSent(uint32_t now);
    // A record or call of the server answered whatever was awaited.
    void NoteServerAnswered() { m_actionTick = 0; }
    // How long the oldest unanswered action has waited at `now`; 0 when none is awaited.
    uint32_t ActionWaitMs(uint32_t now) const;
    // Whether it has waited longer than kUnansweredActionMs.
    bool IsActionOverdue(uint32_t now) const { return ActionWaitMs(now) > kUnansweredActionMs; }
    // The move's wait runs from now: an item file the logon brings up to date came, from a content host
    // whose download has a time-out of its own. Nothing without a move.
    void NoteMoveProgress();
    // The server the session came from, while a redirect is under way; null otherwise.
    const SessionServer* GetRedirectOrigin() const;

private:
    // Whether the session's last step lies kMoveStepTimeoutMs or more in the past.
    bool HasStepWaitedTooLong() const;

    SessionState m_state = SessionState::kOffline;
    SessionMove m_move = SessionMove::kNone;
    SessionServer m_redirectOrigin;
    // The last step of the session (a move of the state or of the move, a new move or redirect), from
    // which a move's wait and the wait for the world run.
    uint32_t m_stepTick = 0;
    // When the oldest action awaiting an answer went out (game time); 0 for none.
    uint32_t m_actionTick = 0;
    ServerLogLimiter m_refusals{"Session inputs refused"};
};
