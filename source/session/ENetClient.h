// The game's one connection to a game server: ENet over UDP (two channels, CRC32 checksums, range-
// coder compression, the client's datagram extra header) or, when the command line asks for it, a
// TCP stream on the server's port + 10,000. The application creates it and keeps it for the whole
// run; the game logic services it once per frame. It answers the server's hello with the login
// text, dispatches every received message by its type, writes the messages the send routines
// build, and drops and re-establishes the connection, scheduling the game logic's "OnReconnect".
// Game thread only; the TCP connect and sends block.
#pragma once

#include "source/session/TcpFrameReader.h"

#include <boost/signals2/signal.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct _ENetHost;
struct _ENetPeer;
class VariantList;

namespace Poco::Net {
class StreamSocket;
}

class ENetClient {
public:
    enum State : uint32_t {
        kIdle = 0,
        kConnecting = 1,
        kConnected = 2,
        kDisconnected = 3,
        kTimedOut = 4,
        kDisconnecting = 5,
    };

    static constexpr uint32_t kConnectTimeoutMs = 10000;
    static constexpr uint32_t kTimedOutRetryMs = 30000;
    static constexpr uint32_t kDisconnectGraceMs = 500;
    static constexpr uint32_t kReconnectDelayMs = 2000;
    static constexpr uint32_t kStoreOpenReconnectDelayMs = 15000;
    // One TCP read; a frame reads again while more waits, within the frame's budgets below.
    static constexpr size_t kTcpReadLimit = 65536;
    static constexpr size_t kTcpSendPieceSize = 1460;
    // What one frame spends on received messages, so that a flood from the server (or one dear
    // message after another) never holds a frame for long: the rest wait, in order, for the next
    // frames. 2,000 messages is ten times what a busy world sends in a frame; 25 ms leaves a frame
    // of 30 a second room to draw.
    static constexpr size_t kMessagesPerFrame = 2000;
    static constexpr uint32_t kMessageBudgetMs = 25;
    // ENet datagrams one frame reads at most (ENet reads one a pass, ReceivePass.h): a world or item
    // database of several megabytes in fragments arrives in a frame or two, as over TCP.
    static constexpr size_t kDatagramsPerFrame = 4096;
    // TCP bytes one frame reads at most: a world or item database of several megabytes arrives in
    // a few frames, while the messages waiting to be handled stay bounded.
    static constexpr size_t kTcpBytesPerFrame = 4 * 1024 * 1024;

    ENetClient();
    // Disconnects, then tears the host down at once.
    ~ENetClient();
    ENetClient(const ENetClient&) = delete;
    ENetClient& operator=(const ENetClient&) = delete;

    // Initialises ENet; false, with "An error occurred while initializing ENet." in the console,
    // when it cannot (the client then works only in TCP mode).
    bool InitENet();

    // Starts a connection attempt, replacing any connection there was. False (state unchanged)
    // when the ENet host or its peer cannot be made, or the TCP connect fails. The attempt times out
    // unless it connects within kConnectTimeoutMs; a server move or redirect also times out when its
    // server lets a step wait past the session place's deadline (kMoveStepTimeoutMs) before its
    // world comes, and a session let in without a move logs on again when its world does not come
    // within that deadline while nothing its server showed stands (SessionPlace.h).
    bool Connect(const std::string& hostText, uint32_t port, const std::string& doorText);
    // Ends the connection in order: "action|quit" goes out, the host is torn down 500 ms later.
    void Disconnect();
    // Drops a live connection at once and schedules a new attempt (after 1 ms when fast).
    void Reconnect(bool fast);
    // Ends the connection at once, once what waits to go out has left, and schedules nothing: for a
    // handler that starts the connect flow again while received messages are dispatched, so that
    // what the old connection still brings behind it is never dispatched.
    void Abandon();
    // The common tail of every lost connection: "OnReconnect" after 1 ms when fast, else `delayMs`.
    void ScheduleReconnect(bool fast, uint32_t delayMs);
    // Why a server move or redirect did not reach its world.
    enum class MoveFailure : uint8_t { kConnectRefused, kNoAnswer, kLogonRefused, kConnectionEnded, kNoWorld };
    // A server move or redirect that failed goes back to the server the session came from as a lost
    // session does: the console says why, the connection to the move's server ends and "OnReconnect"
    // is queued after the lost connection's wait (whose flow goes back from a redirect, LogonFlow.h).
    // The player stays in the world the last server sent until then.
    void LeaveFailedMove(MoveFailure failure);
    // Once per frame: tear-down, time-out, then every message received since the last frame.
    void Service();
    // Sends what waits to go out, now, and receives nothing: for a handler that runs while received
    // messages are dispatched (a server move leaving at once), which must not dispatch the messages
    // after its own from inside it. TCP messages leave as they are written; nothing waits.
    void SendWaiting();
    // Dispatches one received message by its type. The buffer must be 4-byte aligned.
    void ReceiveMessage(uint8_t* message, size_t length);
    // Writes one framed message to the TCP socket in blocking pieces of at most 1,460 bytes; false
    // when it did not go out whole, which ends the connection (OnSendRefused): a message stopped part
    // way tears the stream's framing, and nothing more is written into it.
    [[nodiscard]] bool SendTcp(const uint8_t* bytes, size_t length);
    // The standing connection refused a message (ENet would not queue it, or the TCP stream did not
    // take it whole): once the next service has read what the server sent before, the connection ends
    // as a lost one, so that no answer is waited for that can never come.
    void OnSendRefused();
    // Sets `user`, and `token` unless it is -1.
    void SetUserAndToken(int32_t newUser, int32_t newToken);

    // What the application asks: whether the connection is up and has its server peer.
    bool IsConnected() const { return state == kConnected; }
    // Whether the server accepted the logon: asked of the session's place, the one keeper of it.
    bool IsLoggedOn() const;
    bool HasServerPeer() const { return peer != nullptr; }
    // Starts ENet's orderly disconnect of the server peer; the next service sends it.
    void DisconnectServerPeer();

    uint32_t GetState() const { return state; }
    const std::string& GetServerHost() const { return serverHost; }
    uint32_t GetServerPort() const { return serverPort; }

    // Message type 5 as (u32 5, text).
    boost::signals2::signal<void(VariantList*)> m_sig_variantText;

    // The server peer inside the ENet host; every sender passes it. Null when there is none.
    _ENetPeer* peer = nullptr;
    // The next login text carries "reconnect|1".
    uint8_t reconnectFlag = 0;
    // Sent as "token|" and "user|" when not zero; set by a server switch.
    uint32_t token = 0;
    uint32_t user = 0;
    // Sent as "doorID|" when not empty.
    std::string doorID;
    // Sent as "lmode|"; set by a server switch, 0 whenever the connection is lost.
    int32_t logonMode = 0;
    // The TCP transport and its console notes, copied from the command line after construction.
    uint8_t tcpMode = 0;
    uint8_t tcpLog = 0;

private:
    // Destroys (or, while the host is being serviced, retires) the ENet host and forgets its peer.
    void ForgetHost();
    void DestroyRetiredHosts();
    void CloseTcpSocket();
    bool ConnectTcp(const std::string& hostText, uint32_t port);
    bool ConnectENet(const std::string& hostText, uint32_t port);
    // Reports the finished session to tracking when the connection was not lost already and the
    // logon mode is above 0.
    void ReportSessionEnd();
    void OnConnectionLost();
    // Ends the connection at once without telling the server more than ENet's own disconnect: no
    // attempt runs afterwards, and the state is disconnected.
    void DropConnection();
    // The connect deadline or a move's deadline passed: a move goes back (it did not answer, or did
    // not send its world once it let the player in); a session let in that did not get its world logs
    // on again; otherwise a flow's attempt that has not connected times out.
    void OnConnectDeadline();
    // The world a logged-on session waits for, with nothing to play in meanwhile, did not come: the
    // console says so, the connection ends and the session logs on again as a lost one does.
    void LeaveWorldlessSession();
    // A closed, reset or refused TCP stream: the socket goes, and a logged-on session reconnects.
    void DropBrokenTcpStream();
    // The end OnSendRefused asked for.
    void EndRefusedConnection();
    // What the current frame may still spend on received messages.
    struct FrameBudget {
        uint32_t startTick = 0;
        size_t messages = 0;
        size_t datagrams = 0;
        bool IsSpent() const;
    };
    void ServiceTcp();
    // Reads what waits on the TCP socket into the frame reader; false when the stream is gone
    // (closed, failed or refused) and has been dropped.
    bool ReadTcp(size_t* readThisFrame);
    // Hands the received TCP messages that wait to ReceiveMessage while the budget lasts.
    void DispatchTcpMessages(FrameBudget& budget);
    void ServiceENet();
    void SendLoginText();
    uint32_t LostConnectionDelayMs() const;

    _ENetHost* host = nullptr;
    std::vector<_ENetHost*> m_retiredHosts;
    int m_servicing = 0;
    // Counts connection attempts, so a dispatch loop notices a handler that replaced the connection.
    uint32_t m_connectionGeneration = 0;
    bool m_enetInitialised = false;
    uint32_t connectDeadline = 0;
    uint32_t connectStartTick = 0;
    uint32_t state = kIdle;
    uint32_t disconnectDeadline = 0;
    std::string serverHost;
    uint32_t serverPort = 0;
    std::unique_ptr<Poco::Net::StreamSocket> tcpSocket;
    std::string tcpAddress;
    // The received TCP bytes after the last end marker live in the reader; the messages it cut
    // wait here, in stream order from m_nextTcpMessage on, for a frame's budget.
    TcpFrameReader tcpPending{true};
    std::vector<std::vector<uint8_t>> m_tcpMessages;
    size_t m_nextTcpMessage = 0;
    // "Weird gigantic packet!" was logged for the message now arriving.
    bool m_giganticLogged = false;
    // A send the standing connection refused: it ends after the service that follows.
    bool m_sendRefused = false;
    // One frame's TCP read, made once for the client's life.
    std::vector<uint8_t> m_tcpReadBuffer = std::vector<uint8_t>(kTcpReadLimit);
};
