// The game connection: connecting, servicing, dispatching and dropping it, over ENet or TCP.
#include "source/session/ENetClient.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "source/App.h"
#include "source/hud/ConsoleLog.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/hud/TrackHandlerComponent.h"
#include "source/hud/TrackingEvents.h"
#include "source/session/DatagramExtraHeader.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/LoginText.h"
#include "source/session/NetMessage.h"
#include "source/session/ReceivePass.h"
#include "source/session/SessionConstants.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/store/PendingOrders.h"

#include <Poco/Exception.h>
#include <Poco/Net/SocketAddress.h>
#include <Poco/Net/StreamSocket.h>
#include <enet/enet.h>

#include <algorithm>
#include <iterator>

namespace {

constexpr uint8_t kChannelCount = 2;
constexpr uint32_t kFastReconnectDelayMs = 1;
constexpr int kConnectTimeoutSeconds = 10;
constexpr char kPeerUserData[] = "Host";

uint32_t Now() { return GetTick(TIMER_SYSTEM); }

// Whether a deadline tick lies in the past, across the 32-bit wrap.
bool HasPassed(uint32_t deadline) { return static_cast<int32_t>(Now() - deadline) > 0; }

void QueueReconnectCall(uint32_t delayMs)
{
    GameLogicComponent* gameLogic = GetGameLogic();
    if (!gameLogic)
        return;
    gameLogic->GetSessionPlace().Take(SessionInput::kReconnectQueued);
    GetMessageManager()->CallComponentFunction(gameLogic, delayMs, "OnReconnect", nullptr, GetTiming());
}

// Whether a server's move or redirect waits on the connection for its world (SessionPlace.h).
bool IsMoveWaiting()
{
    GameLogicComponent* gameLogic = GetGameLogic();
    return gameLogic && gameLogic->GetSessionPlace().IsMoveWaiting();
}

// Whether a waiting move has let its deadline pass: a dialog or other modal panel of the session
// standing before the player holds it (the left server's closed with the move, so what stands was
// shown by the moved-to server), and it runs again from the last one's close (SessionPlace.h).
bool IsMoveOverdue()
{
    GameLogicComponent* gameLogic = GetGameLogic();
    return gameLogic && gameLogic->GetSessionPlace().IsMoveOverdue(GetScreensOverWorld().IsSessionPanelOpen());
}

// Whether an action of the player's that the server hears has gone unanswered past the place's rule; an
// open store holds it, as a purchase may keep the server a while (SessionPlace.h).
bool IsActionOverdue()
{
    GameLogicComponent* gameLogic = GetGameLogic();
    return gameLogic && !IsStoreMenuOpen() && gameLogic->GetSessionPlace().IsActionOverdue(GetTick(TIMER_GAME));
}

// Whether the session entered the game with no move under way and has waited past the deadline for its
// world while nothing its server showed stands: a world, the world select menu, or a dialog, store or
// other modal panel of the session before the player; the player's own pause menu is none (SessionPlace.h).
bool IsWorldOverdue()
{
    GameLogicComponent* gameLogic = GetGameLogic();
    if (!gameLogic || gameLogic->GetSessionPlace().GetState() != SessionState::kEntering)
        return false;
    Entity* root = GetEntityRoot();
    const bool shows = gameLogic->GetWorld() || (root && root->GetEntityByName("WorldSelectMenu")) ||
                       GetScreensOverWorld().IsSessionPanelOpen();
    return gameLogic->GetSessionPlace().IsWorldOverdue(shows);
}

// What the console says when a server move goes back, by ENetClient::MoveFailure.
constexpr const char* kMoveFailureLines[] = {
    "`4The server you were sent to refused the connection.`` Going back to the server you came from...",
    "`4The server you were sent to does not answer.`` Going back to the server you came from...",
    "`4The server you were sent to refused the logon.`` Going back to the server you came from...",
    "`4The server you were sent to ended the connection.`` Going back to the server you came from...",
    "`4The server you were sent to did not send its world.`` Going back to the server you came from...",
};
constexpr const char* kMoveFailureReasons[] = {"refused the connection", "does not answer", "refused the logon",
                                               "ended the connection", "did not send its world"};
static_assert(std::size(kMoveFailureLines) == static_cast<size_t>(ENetClient::MoveFailure::kNoWorld) + 1);
static_assert(std::size(kMoveFailureReasons) == std::size(kMoveFailureLines));

}  // namespace

ENetClient::ENetClient() = default;

ENetClient::~ENetClient()
{
    Disconnect();
    if (host) {
        // The quit message still leaves before the host goes.
        BeginDatagramSendPass(host);
        enet_host_flush(host);
    }
    ForgetHost();
    DestroyRetiredHosts();
    CloseTcpSocket();
    if (m_enetInitialised)
        enet_deinitialize();
}

bool ENetClient::InitENet()
{
    if (enet_initialize() != 0) {
        ConsoleLogPrintf("An error occurred while initializing ENet.");
        return false;
    }
    m_enetInitialised = true;
    return true;
}

bool ENetClient::Connect(const std::string& hostText, uint32_t port, const std::string& doorText)
{
    serverHost = hostText;
    serverPort = port;
    doorID = doorText;
    ++m_connectionGeneration;
    ForgetHost();
    disconnectDeadline = 0;
    m_sendRefused = false;
    LogNotice("Connecting to the game server at %s port %u%s", ServerTextForLog(hostText).c_str(),
              tcpMode ? port + kTcpPortOffset : port, tcpMode ? " over TCP" : "");

    if (tcpMode) {
        CloseTcpSocket();
        tcpPending.Clear();
        if (!ConnectTcp(hostText, port))
            return false;
    } else if (!ConnectENet(hostText, port)) {
        return false;
    }

    const uint32_t now = Now();
    connectDeadline = now + kConnectTimeoutMs;
    connectStartTick = now;
    if (App* app = GetExistingApp())
        app->SetSessionStartValue(now);
    state = kConnecting;
    return true;
}

bool ENetClient::ConnectTcp(const std::string& hostText, uint32_t port)
{
    tcpSocket = std::make_unique<Poco::Net::StreamSocket>();
    const uint32_t tcpPort = port + kTcpPortOffset;
    tcpAddress = hostText + ":" + std::to_string(tcpPort);
    try {
        const Poco::Net::SocketAddress address(hostText, static_cast<Poco::UInt16>(tcpPort));
        // Blocking, but bounded: a silent host must not freeze the game thread for good.
        tcpSocket->connect(address, Poco::Timespan(kConnectTimeoutSeconds, 0));
        tcpSocket->setNoDelay(true);
    } catch (const Poco::Exception& error) {
        LogMessage("TCP failed to initialize! %s", error.displayText().c_str());
        tcpSocket.reset();
        return false;
    }
    return true;
}

bool ENetClient::ConnectENet(const std::string& hostText, uint32_t port)
{
    host = enet_host_create(nullptr, 1, kChannelCount, 0, 0);
    if (!host) {
        LogMessage("An error occurred while trying to create an ENet client host.");
        return false;
    }
    enet_host_compress_with_range_coder(host);
    AttachDatagramExtraHeader(host, static_cast<uint16_t>(port));
    PaceReceivesOf(host);

    ENetAddress address{};
    // A name that does not resolve is not reported: the attempt runs into the time-out.
    if (enet_address_set_host(&address, hostText.c_str()) != 0)
        address.host = ENET_HOST_BROADCAST;
    address.port = static_cast<enet_uint16>(port);
    peer = enet_host_connect(host, &address, kChannelCount, 0);
    if (!peer) {
        LogMessage("No available peers for initiating an ENet connection.");
        ForgetHost();
        return false;
    }
    BeginDatagramSendPass(host);
    enet_host_flush(host);
    return true;
}

void ENetClient::Disconnect()
{
    connectDeadline = 0;
    if (host) {
        ReportSessionEnd();
        if (peer)
            SendPacket(NET_MESSAGE_GAME_TEXT, "action|quit", peer, ServerMessageFrom::kSession);
        disconnectDeadline = Now() + kDisconnectGraceMs;
    }
    if (tcpSocket) {
        CloseTcpSocket();
        disconnectDeadline = Now() + kDisconnectGraceMs;
    }
    state = kDisconnecting;
}

void ENetClient::Reconnect(bool fast)
{
    if (state == kIdle || state == kDisconnected || state == kDisconnecting)
        return;
    DropConnection();
    logonMode = 0;
    ScheduleReconnect(fast, kReconnectDelayMs);
}

void ENetClient::DropConnection()
{
    // No attempt runs on a dropped connection: its time-out would queue a second reconnect.
    connectDeadline = 0;
    if (peer) {
        BeginDatagramSendPass(host);
        enet_peer_disconnect_now(peer, 0);
        peer = nullptr;
    }
    CloseTcpSocket();
    state = kDisconnected;
}

void ENetClient::LeaveFailedMove(MoveFailure failure)
{
    const auto index = static_cast<size_t>(failure);
    LogMessage("Server move failed: %s port %u %s; back to the session's server", ServerTextForLog(serverHost).c_str(),
               serverPort, kMoveFailureReasons[index]);
    ConsoleLogAddText(kMoveFailureLines[index]);
    DropConnection();
    ScheduleReconnect(false, LostConnectionDelayMs());
}

void ENetClient::LeaveWorldlessSession()
{
    LogMessage("The game server at %s port %u did not send the world it was asked for; logging on again",
               ServerTextForLog(serverHost).c_str(), serverPort);
    ConsoleLogAddText("`4The game server did not send your world.`` Logging on again...");
    ReportSessionEnd();
    DropConnection();
    ScheduleReconnect(false, LostConnectionDelayMs());
}

void ENetClient::Abandon()
{
    connectDeadline = 0;
    disconnectDeadline = 0;
    ++m_connectionGeneration;
    if (peer) {
        SendWaiting();
        BeginDatagramSendPass(host);
        enet_peer_disconnect_now(peer, 0);
    }
    ForgetHost();
    CloseTcpSocket();
    state = kIdle;
}

void ENetClient::ScheduleReconnect(bool fast, uint32_t delayMs)
{
    logonMode = 0;
    ConsoleLogPrintf("Disconnected?! Will attempt to reconnect...");
    if (GameLogicComponent* gameLogic = GetGameLogic())
        gameLogic->OnDisconnectedCleanup();
    reconnectFlag = 1;
    QueueReconnectCall(fast ? kFastReconnectDelayMs : delayMs);
}

void ENetClient::SetUserAndToken(int32_t newUser, int32_t newToken)
{
    user = static_cast<uint32_t>(newUser);
    if (newToken != -1)
        token = static_cast<uint32_t>(newToken);
}

void ENetClient::DisconnectServerPeer()
{
    if (peer)
        enet_peer_disconnect(peer, 0);
}

void ENetClient::Service()
{
    if (!host && !tcpMode)
        return;

    if (disconnectDeadline != 0 && HasPassed(disconnectDeadline)) {
        if (tcpMode) {
            CloseTcpSocket();
        } else {
            if (peer) {
                BeginDatagramSendPass(host);
                enet_peer_disconnect_now(peer, 0);
            }
            ForgetHost();
        }
        state = kIdle;
        disconnectDeadline = 0;
        logonMode = 0;
        return;
    }

    if ((connectDeadline != 0 && HasPassed(connectDeadline)) || IsMoveOverdue() || IsWorldOverdue()) {
        OnConnectDeadline();
        return;
    }

    if (state == kIdle || state == kDisconnected || state == kTimedOut)
        return;
    if (IsActionOverdue()) {
        LogMessage("The game server answered none of the player's actions for %u ms; logging on again",
                   kUnansweredActionMs);
        Reconnect(false);
        return;
    }
    if (tcpMode)
        ServiceTcp();
    else
        ServiceENet();
    // After what the server sent before the refusal is read: its last words reach the player too.
    if (m_sendRefused)
        EndRefusedConnection();
}

void ENetClient::OnConnectDeadline()
{
    connectDeadline = 0;
    // A move goes back as soon as its server lets a step pass the deadline, whether it connects, logs
    // on or sends the world: a server's move shows no screen and no Cancel, and a redirect's screen
    // would only announce a retry at the server that failed it.
    if (IsMoveWaiting()) {
        LogError("Server move timed out");
        LeaveFailedMove(IsLoggedOn() ? MoveFailure::kNoWorld : MoveFailure::kNoAnswer);
        return;
    }
    // A session its server let in and never sent the world leaves the player nothing to play in, under
    // the HUD of a world the item records ended or a flow's screen that would announce nothing more.
    if (IsWorldOverdue()) {
        LogError("The world timed out");
        LeaveWorldlessSession();
        return;
    }
    if (state != kConnecting)
        return;
    LogError("Connection timed out");
    ConsoleLogPrintf("`4Error connecting!`` Timed out. Click `5Cancel`` to try again. If you have a valid internet "
                     "connection, the server might be down or rebooting, check `5@%s`` on twitter for more "
                     "information. Trying again in `w%d`` seconds.",
                     kSocialMediaAccountName, static_cast<int>(kTimedOutRetryMs / 1000));
    state = kTimedOut;
    logonMode = 0;
    if (tcpMode)
        CloseTcpSocket();
    else if (peer)
        enet_peer_reset(peer);
    QueueReconnectCall(kTimedOutRetryMs);
}

void ENetClient::SendWaiting()
{
    if (!host)
        return;
    BeginDatagramSendPass(host);
    enet_host_flush(host);
}

bool ENetClient::FrameBudget::IsSpent() const
{
    return messages >= kMessagesPerFrame || datagrams >= kDatagramsPerFrame || Now() - startTick >= kMessageBudgetMs;
}

void ENetClient::ServiceTcp()
{
    if (!tcpSocket) {
        state = kIdle;
        return;
    }
    if (state == kConnecting) {
        if (tcpSocket->impl()->sockfd() != POCO_INVALID_SOCKET) {
            state = kConnected;
            connectDeadline = 0;
        }
        return;
    }

    FrameBudget budget{Now(), 0, 0};
    const uint32_t generation = m_connectionGeneration;
    size_t readThisFrame = 0;
    const ConsoleLogBatch consoleLines;
    DispatchTcpMessages(budget);
    // New bytes are read only once every message read before has been handled.
    while (m_connectionGeneration == generation && tcpSocket && m_nextTcpMessage == m_tcpMessages.size() &&
           !budget.IsSpent() && readThisFrame < kTcpBytesPerFrame) {
        const size_t before = readThisFrame;
        if (!ReadTcp(&readThisFrame) || readThisFrame == before)
            return;
        DispatchTcpMessages(budget);
    }
}

bool ENetClient::ReadTcp(size_t* readThisFrame)
{
    int received = 0;
    try {
        const int waiting = tcpSocket->available();
        // Nothing waiting and not readable: no data this frame. Readable with nothing waiting: the
        // server closed the stream, which the read below reports as 0 bytes.
        if (waiting <= 0 && !tcpSocket->poll(Poco::Timespan(0), Poco::Net::Socket::SELECT_READ))
            return true;
        if (static_cast<size_t>(waiting) > kTcpReadLimit && !m_giganticLogged) {
            LogMessage("Weird gigantic packet! %d", waiting);
            m_giganticLogged = true;
        }
        received = tcpSocket->receiveBytes(m_tcpReadBuffer.data(), static_cast<int>(kTcpReadLimit));
    } catch (const Poco::Exception& error) {
        LogMessage("TCP read failed: %s", error.displayText().c_str());
        DropBrokenTcpStream();
        return false;
    }
    if (received <= 0) {
        DropBrokenTcpStream();
        return false;
    }
    *readThisFrame += static_cast<size_t>(received);
    if (state == kDisconnecting)
        return true;

    m_tcpMessages.erase(m_tcpMessages.begin(), m_tcpMessages.begin() + static_cast<std::ptrdiff_t>(m_nextTcpMessage));
    m_nextTcpMessage = 0;
    const size_t known = m_tcpMessages.size();
    if (!tcpPending.Feed(m_tcpReadBuffer.data(), static_cast<size_t>(received), &m_tcpMessages)) {
        LogMessage("TCP message beyond %d bytes, unended or announced, dropping the stream",
                   static_cast<int>(TcpFrameReader::kDefaultMaxPending));
        // The messages before the refused one belong to a session that is being replaced.
        DropBrokenTcpStream();
        return false;
    }
    if (m_tcpMessages.size() > known)
        m_giganticLogged = false;
    return true;
}

void ENetClient::DispatchTcpMessages(FrameBudget& budget)
{
    const uint32_t generation = m_connectionGeneration;
    while (m_nextTcpMessage < m_tcpMessages.size() && !budget.IsSpent()) {
        // A handler that started a new connection ends the old stream's messages, and one that
        // ended the stream drops those still waiting.
        if (m_connectionGeneration != generation || !tcpSocket || state == kDisconnecting)
            return;
        std::vector<uint8_t> message = std::move(m_tcpMessages[m_nextTcpMessage++]);
        ++budget.messages;
        static constexpr char kTutorialMark[] = "OnPersistentNPCMessageInputDependent";
        if (std::search(message.begin(), message.end(), kTutorialMark, kTutorialMark + sizeof(kTutorialMark) - 1) !=
            message.end())
            LogMessage("Found tutorial string!");
        ReceiveMessage(message.data(), message.size());
    }
}

void ENetClient::ServiceENet()
{
    _ENetHost* serviced = host;
    ++m_servicing;
    ENetEvent event;
    FrameBudget budget{Now(), 0, 0};
    const ConsoleLogBatch consoleLines;
    // A handler may replace the host (a server switch); the loop then stops using the old one.
    // Packets beyond the frame's budget stay in the host (or its socket) for the next frame. Each
    // service reads one datagram (ReceivePass.h), so one that brought no event goes on to the next.
    while (host == serviced && !budget.IsSpent()) {
        BeginDatagramSendPass(serviced);
        BeginReceivePass();
        const int serviceResult = enet_host_service(serviced, &event, 0);
        if (ReceivePassReadDatagram())
            ++budget.datagrams;
        if (serviceResult < 0)
            break;
        if (serviceResult == 0) {
            if (!ReceivePassReadDatagram())
                break;
            continue;
        }
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            LogNotice("Connection succeeded.");
            state = kConnected;
            event.peer->data = const_cast<char*>(kPeerUserData);
            // A move's wait runs on in the session's place, to its world.
            connectDeadline = 0;
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            // A connection the client ends itself (its quit leaving) is not lost: the session moved on.
            if (state != kDisconnecting)
                OnConnectionLost();
            event.peer->data = nullptr;
            state = kDisconnected;
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            ++budget.messages;
            if (state != kDisconnecting)
                ReceiveMessage(event.packet->data, event.packet->dataLength);
            enet_packet_destroy(event.packet);
            break;
        case ENET_EVENT_TYPE_NONE: break;
        }
    }
    if (--m_servicing == 0)
        DestroyRetiredHosts();
}

void ENetClient::DropBrokenTcpStream()
{
    CloseTcpSocket();
    OnConnectionLost();
    state = kDisconnected;
}

void ENetClient::OnConnectionLost()
{
    if (IsLoggedOn()) {
        ReportSessionEnd();
        ScheduleReconnect(false, LostConnectionDelayMs());
        return;
    }
    // Lost before its logon: a connect flow stops under its screen, whose Cancel the player has; a
    // server move (which shows no screen and keeps the world the last server sent) and a redirect go
    // back to the server the session came from, as a lost session does, instead of leaving that world
    // without a connection or the player under a screen for a server that failed them.
    if (IsMoveWaiting()) {
        LeaveFailedMove(MoveFailure::kConnectionEnded);
        return;
    }
    if (TakeSessionInput(SessionInput::kFlowStopped))
        ConsoleLogAddText("`4The game server ended the connection before the logon.`` Click `5Cancel`` to go back.");
}

bool ENetClient::IsLoggedOn() const
{
    GameLogicComponent* gameLogic = GetGameLogic();
    return gameLogic && gameLogic->GetSessionPlace().IsLoggedOn();
}

uint32_t ENetClient::LostConnectionDelayMs() const
{
    return IsStoreMenuOpen() ? kStoreOpenReconnectDelayMs : kReconnectDelayMs;
}

void ENetClient::ReportSessionEnd()
{
    if (state == kDisconnected || logonMode <= 0)
        return;
    App* app = GetExistingApp();
    if (app)
        TrackSessionCompleteEvent(app->GetTrackHandler(), connectStartTick);
}

void ENetClient::ReceiveMessage(uint8_t* message, size_t length)
{
    // The record of a zezu message is read in place, so the message must start 4-byte aligned.
    if (reinterpret_cast<uintptr_t>(message) % alignof(uint32_t) != 0) {
        std::vector<uint8_t> aligned(message, message + length);
        ReceiveMessage(aligned.data(), aligned.size());
        return;
    }
    const uint32_t type = GetMessageType(message, length);
    GameLogicComponent* gameLogic = GetGameLogic();
    switch (type) {
    case NET_MESSAGE_HELLO: SendLoginText(); return;
    case NET_MESSAGE_GAME_TEXT:
        if (gameLogic)
            gameLogic->HandleGameText(GetMessageText(message, length));
        return;
    case NET_MESSAGE_ZEZU_PACKET: {
        ZezuUpdatePacket* packet = GetZezuUpdatePacket(message, length);
        if (!packet) {
            LogMessage("Got bad zezu packet");
            return;
        }
        if (gameLogic)
            gameLogic->HandleZezuPacket(packet);
        return;
    }
    case NET_MESSAGE_VARIANT_TEXT: {
        VariantList list = VariantListFromTwo(VariantFromUint32(NET_MESSAGE_VARIANT_TEXT),
                                              VariantFromString(GetMessageText(message, length)));
        m_sig_variantText(&list);
        return;
    }
    case NET_MESSAGE_TRACKING: {
        App* app = GetExistingApp();
        if (app && app->GetTrackHandler())
            app->GetTrackHandler()->HandleTrackPacket(GetMessageText(message, length));
        return;
    }
    case NET_MESSAGE_CLIENT_LOG_REQUEST: LogMessage("NET_MESSAGE_CLIENT_LOG_REQUEST"); return;
    default: LogMessage("Got unknown packet type: %d", static_cast<int>(type)); return;
    }
}

void ENetClient::SendLoginText()
{
    SendPacket(NET_MESSAGE_TEXT, BuildLoginText(*this), peer, ServerMessageFrom::kSession);
}

bool ENetClient::SendTcp(const uint8_t* bytes, size_t length)
{
    if (!tcpSocket || m_sendRefused)
        return false;
    // Every byte goes out: a piece the socket takes only in part is finished before the next.
    size_t sent = 0;
    try {
        while (sent < length) {
            const size_t piece = std::min(kTcpSendPieceSize, length - sent);
            // A server that has gone makes the write fail, never raise SIGPIPE.
            const int written = tcpSocket->sendBytes(bytes + sent, static_cast<int>(piece), MSG_NOSIGNAL);
            if (written <= 0)
                break;
            sent += static_cast<size_t>(written);
        }
    } catch (const Poco::Exception& error) {
        LogMessage("TCP send failed: %s", error.displayText().c_str());
    }
    if (sent == length)
        return true;
    // The rest of the message would tear the stream's framing apart: it is not sent, nor anything
    // after it, and the stream ends with the connection.
    LogMessage("TCP send stopped after %zu of %zu bytes", sent, length);
    OnSendRefused();
    return false;
}

void ENetClient::OnSendRefused()
{
    // Before the connection stands (or after it ended) there is nothing to end: its own flow decides.
    if (state != kConnected || m_sendRefused)
        return;
    LogMessage("A message to the game server could not be sent; the connection ends");
    m_sendRefused = true;
}

void ENetClient::EndRefusedConnection()
{
    m_sendRefused = false;
    if (state != kConnected)
        return;
    connectDeadline = 0;
    if (peer) {
        BeginDatagramSendPass(host);
        enet_peer_disconnect_now(peer, 0);
        peer = nullptr;
    }
    CloseTcpSocket();
    OnConnectionLost();
    state = kDisconnected;
}

void ENetClient::ForgetHost()
{
    peer = nullptr;
    if (!host)
        return;
    DetachDatagramExtraHeader(host);
    PaceReceivesOf(nullptr);
    if (m_servicing > 0)
        m_retiredHosts.push_back(host);
    else
        enet_host_destroy(host);
    host = nullptr;
}

void ENetClient::DestroyRetiredHosts()
{
    for (_ENetHost* retired : m_retiredHosts)
        enet_host_destroy(retired);
    m_retiredHosts.clear();
}

void ENetClient::CloseTcpSocket()
{
    m_tcpMessages.clear();
    m_nextTcpMessage = 0;
    m_giganticLogged = false;
    if (!tcpSocket)
        return;
    try {
        tcpSocket->close();
    } catch (const Poco::Exception&) {
        // Errors on close are of no consequence: the socket goes either way.
    }
    tcpSocket.reset();
}
