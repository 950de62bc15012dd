// The session's one state and the table of what each input does in each state; see SessionPlace.h.
#include "source/session/SessionPlace.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Log.h"

#include <array>
#include <optional>
#include <utility>

static_assert(static_cast<size_t>(SessionState::kMoving) + 1 == kSessionStateCount);
static_assert(static_cast<size_t>(SessionInput::kRedirected) + 1 == kSessionInputCount);
static_assert(static_cast<size_t>(SessionMove::kRedirected) + 1 == kSessionMoveCount);

namespace {

constexpr const char* kSessionStateNames[kSessionStateCount] = {"offline",       "finding server", "connecting",
                                                                "stopped",       "reconnect due",  "updating items",
                                                                "entering",      "playing",        "moving"};
constexpr const char* kSessionInputNames[kSessionInputCount] = {
    "connect",      "reconnect",     "server found",  "flow retried",
    "flow stopped", "reconnect queued", "logon accepted", "logon refused",
    "game entered", "shown",         "item database", "world ended for item records",
    "moved",        "left",          "sent to the online menu", "redirected"};
constexpr const char* kSessionMoveNames[kSessionMoveCount] = {"none", "sent", "redirected"};

// The state `input` leads to from `state`; none where the input is refused.
std::optional<SessionState> NextSessionState(SessionState state, SessionInput input)
{
    using S = SessionState;
    constexpr std::optional<S> O = S::kOffline;
    constexpr std::optional<S> F = S::kFindingServer;
    constexpr std::optional<S> C = S::kConnecting;
    constexpr std::optional<S> T = S::kStopped;
    constexpr std::optional<S> D = S::kReconnectDue;
    constexpr std::optional<S> U = S::kUpdatingItems;
    constexpr std::optional<S> E = S::kEntering;
    constexpr std::optional<S> P = S::kPlaying;
    constexpr std::optional<S> M = S::kMoving;
    constexpr std::optional<S> x = std::nullopt;
    using Row = std::array<std::optional<S>, kSessionStateCount>;
    // One row an input, one column a state in the order of SessionState: offline, finding server,
    // connecting, stopped, reconnect due, updating items, entering, playing, moving. The states
    // without a connection a server speaks through (finding the server, stopped, a reconnect due)
    // refuse what only a server sends: what comes then was sent, or delayed, by a connection the
    // client has left. Before the logon accept (connecting, moving) a server's world, world select
    // menu or item database is refused too: a session shows and reads only what a server that accepted
    // it sends, so no world stands without a logged-on connection and the game is entered only after
    // an accept.
    static constexpr std::array<Row, kSessionInputCount> kNext = {{
        /* connect            */ {F, F, F, F, F, F, F, F, F},
        // The flow that finds its server is the one a reconnect would start: a storm of them runs one.
        /* reconnect          */ {F, x, F, F, F, F, F, F, F},
        /* server found       */ {x, C, x, x, x, x, x, x, x},
        // A failed download starts the flow again, as a failed request does.
        /* flow retried       */ {x, F, x, x, x, F, x, x, x},
        /* flow stopped       */ {x, T, T, T, x, T, x, x, x},
        /* reconnect queued   */ {D, D, D, D, D, D, D, D, D},
        /* logon accepted     */ {U, x, U, x, x, U, U, U, U},
        // Only a flow's logon under way is refused: a move goes back to the session's server, and a
        // refusal after the accept ends the session as a lost one does; neither stops a flow.
        /* logon refused      */ {x, x, T, x, x, x, x, x, x},
        /* game entered       */ {x, x, x, x, x, E, x, x, x},
        // A world that comes while the item data is brought up to date is shown; the game is entered
        // once the data is current.
        /* shown              */ {P, x, x, x, x, U, P, P, x},
        /* item database      */ {O, x, x, x, x, U, E, P, x},
        /* world ended, items */ {x, x, x, x, x, U, U, U, x},
        /* moved              */ {x, x, M, x, x, M, M, M, M},
        /* left               */ {O, O, O, O, O, O, O, O, O},
        /* sent to online menu */ {O, x, O, x, x, O, O, O, O},
        // The redirect's flow has begun (the redirect sent the session to the online menu and pressed
        // its Connect): only that flow is redirected.
        /* redirected         */ {x, F, x, x, x, x, x, x, x},
    }};
    return kNext[static_cast<size_t>(input)][static_cast<size_t>(state)];
}

// The move under way after `input`, taken while `move` was: a move ends at its world or world select
// menu, or where what it waited for will not come (the player left, the server sent the session to the
// online menu, the flow starts again). A server's move also ends where the session gives up its
// connection (a reconnect queued, the flow stopped), as it goes back to the session's server then. A
// redirect lasts through those until its flow starts again or the player leaves, which go back to the
// server it came from (LogonFlow.h), so the redirect keeps that server until then.
SessionMove NextSessionMove(SessionMove move, SessionInput input)
{
    using M = SessionMove;
    constexpr M N = M::kNone;
    constexpr M S = M::kSent;
    constexpr M R = M::kRedirected;
    using Row = std::array<M, kSessionMoveCount>;
    // One row an input, one column a move in the order of SessionMove: none, sent, redirected.
    static constexpr std::array<Row, kSessionInputCount> kNext = {{
        /* connect            */ {N, N, N},
        /* reconnect          */ {N, N, R},
        /* server found       */ {N, S, R},
        /* flow retried       */ {N, N, R},
        /* flow stopped       */ {N, N, R},
        /* reconnect queued   */ {N, N, R},
        /* logon accepted     */ {N, S, R},
        /* logon refused      */ {N, N, R},
        /* game entered       */ {N, S, R},
        /* shown              */ {N, N, N},
        /* item database      */ {N, S, R},
        /* world ended, items */ {N, S, R},
        /* moved              */ {S, S, S},
        /* left               */ {N, N, N},
        /* sent to online menu */ {N, N, N},
        /* redirected         */ {R, R, R},
    }};
    return kNext[static_cast<size_t>(input)][static_cast<size_t>(move)];
}

uint32_t Now() { return GetTick(TIMER_SYSTEM); }

}  // namespace

const char* SessionStateName(SessionState state) { return kSessionStateNames[static_cast<size_t>(state)]; }

const char* SessionInputName(SessionInput input) { return kSessionInputNames[static_cast<size_t>(input)]; }

const char* SessionMoveName(SessionMove move) { return kSessionMoveNames[static_cast<size_t>(move)]; }

bool SessionPlace::IsLoggedOn() const
{
    return m_state == SessionState::kUpdatingItems || m_state == SessionState::kEntering ||
           m_state == SessionState::kPlaying;
}

bool SessionPlace::IsMoveWaiting() const
{
    return m_move != SessionMove::kNone && m_state != SessionState::kStopped &&
           m_state != SessionState::kReconnectDue;
}

bool SessionPlace::IsMoveOverdue(bool shows)
{
    if (!IsMoveWaiting())
        return false;
    if (shows && IsLoggedOn()) {
        m_stepTick = Now();
        return false;
    }
    return HasStepWaitedTooLong();
}

bool SessionPlace::HearsGameMessages() const { return IsLoggedOn() && m_move != SessionMove::kSent; }

void SessionPlace::NoteActionSent(uint32_t now)
{
    if (m_actionTick == 0 && HearsGameMessages())
        m_actionTick = now == 0 ? 1 : now;
}

uint32_t SessionPlace::ActionWaitMs(uint32_t now) const { return m_actionTick == 0 ? 0 : now - m_actionTick; }

bool SessionPlace::IsWorldOverdue(bool shows)
{
    if (m_state != SessionState::kEntering || m_move != SessionMove::kNone)
        return false;
    if (shows) {
        m_stepTick = Now();
        return false;
    }
    return HasStepWaitedTooLong();
}

bool SessionPlace::HasStepWaitedTooLong() const
{
    return static_cast<int32_t>(Now() - m_stepTick) >= static_cast<int32_t>(kMoveStepTimeoutMs);
}

void SessionPlace::NoteMoveProgress()
{
    if (m_move != SessionMove::kNone)
        m_stepTick = Now();
}

const SessionServer* SessionPlace::GetRedirectOrigin() const
{
    return m_move == SessionMove::kRedirected ? &m_redirectOrigin : nullptr;
}

bool SessionPlace::TakeRedirect(SessionServer origin)
{
    if (!Take(SessionInput::kRedirected))
        return false;
    m_redirectOrigin = std::move(origin);
    return true;
}

bool SessionPlace::Takes(SessionInput input) const { return NextSessionState(m_state, input).has_value(); }

bool SessionPlace::Take(SessionInput input)
{
    const std::optional<SessionState> next = NextSessionState(m_state, input);
    if (!next) {
        const uint64_t key = static_cast<uint64_t>(input) * kSessionStateCount + static_cast<uint64_t>(m_state);
        if (m_refusals.Allow(key, Now()))
            LogMessage("Session: \"%s\" is refused while %s", SessionInputName(input), SessionStateName(m_state));
        return false;
    }
    const SessionMove nextMove = NextSessionMove(m_move, input);
    if (*next != m_state)
        LogMessage("Session: %s -> %s (%s)", SessionStateName(m_state), SessionStateName(*next), SessionInputName(input));
    if (nextMove != m_move)
        LogMessage("Session: move %s -> %s (%s)", SessionMoveName(m_move), SessionMoveName(nextMove),
                   SessionInputName(input));
    // A wait starts again at each step of the session; an input that moves nothing (an item database
    // read where the session stands) is none, and a new move or redirect is one.
    const bool step = *next != m_state || nextMove != m_move || input == SessionInput::kMoved ||
                      input == SessionInput::kRedirected;
    // What an action awaited belongs to the step before: a move's server or a new connection owes it
    // nothing.
    if (step) {
        m_stepTick = Now();
        m_actionTick = 0;
    }
    if (nextMove != SessionMove::kRedirected)
        m_redirectOrigin = SessionServer{};
    m_state = *next;
    m_move = nextMove;
    return true;
}
