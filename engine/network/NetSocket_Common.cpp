// The POSIX socket.
#include "engine/network/NetSocket_Common.h"

#include "engine/core/Log.h"
#include "engine/network/TlsClientContext.h"
#include "engine/network/TlsSession.h"
#include "engine/platform/SystemTime.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Carries bytes between the two buffers and a POSIX TCP handle, with an optional TLS session in
// between. Connect, Listen and InitFromSocket each start with Kill, so no state of an earlier
// connection leaks into the next. Whether `tls` is set selects the path: plain bytes go straight
// between handle and buffers, while TLS bytes pass through the session and leave by tlsSendQueue.
// Update reads before it sends, so whatever the session produces in answer to received bytes can
// go out in the same call.
bool MakeNonBlocking(int handle)
{
    const int flags = fcntl(handle, F_GETFL, 0);
    return flags >= 0 && fcntl(handle, F_SETFL, flags | O_NONBLOCK) == 0;
}

}  // namespace

NetSocket_Common::NetSocket_Common() = default;

NetSocket_Common::~NetSocket_Common() = default;

bool NetSocket_Common::Connect(const std::string& host, int32_t port)
{
    Kill();
    lastActivity = lastReceive = GetTickCountMs();

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return false;

    bool connected = false;
    for (addrinfo* address = found; address && !connected; address = address->ai_next) {
        // Close-on-exec keeps a program started by this process from inheriting the connection.
        const int handle = socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol);
        if (handle < 0)
            continue;
        // The handle is still blocking during connect, so 0 means connected; a non-blocking one
        // would report EINPROGRESS instead. A handle that cannot be switched afterwards counts as
        // a failed address, and the next one is tried.
        if (connect(handle, address->ai_addr, address->ai_addrlen) == 0 && MakeNonBlocking(handle)) {
            socketHandle = handle;
            connected = true;
            break;
        }
        LogError("Socket connect error: %d?", errno);
        close(handle);
        socketHandle = -1;
    }
    freeaddrinfo(found);
    if (!connected) {
        LogError("Failed to connect");
        return false;
    }
    if (secure) {
        tlsHost = host;
        tls = std::make_unique<TlsSession>(GetTlsClientContext(), host);
        // Lets the session's first handshake bytes go out now. Connect returns true without
        // waiting for the handshake, whose failure shows later through GetFailure.
        SendPending();
    }
    return true;
}

bool NetSocket_Common::Listen(int32_t port, int32_t backlog)
{
    Kill();
    const int handle = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (handle < 0) {
        LogMessage("socket command: INVALID_SOCKET");
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        close(handle);
        LogMessage("bind: INVALID_SOCKET");
        return false;
    }
    // With the handle non-blocking, an accept on it returns at once when nobody is waiting.
    if (!MakeNonBlocking(handle)) {
        close(handle);
        LogError("ioctlsocket() failed \n");
        return false;
    }
    if (listen(handle, backlog) != 0) {
        close(handle);
        LogError("listen() failed");
        return false;
    }
    // Stored only after every step has worked; the exits above close the local handle and leave
    // the member at -1, as Kill set it.
    socketHandle = handle;
    return true;
}

void NetSocket_Common::Update()
{
    ReadPending();
    SendPending();
}

void NetSocket_Common::ReadPending()
{
    if (socketHandle < 0)
        return;
    uint8_t chunk[kReadChunk];
    // Checked before each read, so plain bytes may pass the limit by up to kReadChunk - 1.
    while (receiveBuffer.size() < receiveLimit) {
        const ssize_t received = recv(socketHandle, chunk, sizeof(chunk), 0);
        if (received == 0) {
            // Under TLS the end of the TCP stream does not tell whether the server had finished.
            // The session is told, and NoteTlsStatus turns its verdict into either the
            // disconnected flag or a failure.
            if (tls)
                tls->SetPeerClosed();
            else
                disconnected = true;
            break;
        }
        // The usual result when nothing is waiting; it does not set the disconnected flag.
        if (received < 0)
            break;
        lastActivity = lastReceive = GetTickCountMs();
        if (tls) {
            // Decrypted as it comes, so no more than a chunk of TLS bytes waits past the limit.
            tls->AddReceived(chunk, static_cast<size_t>(received));
            tls->Receive(receiveBuffer, receiveLimit);
            if (!tls->IsRunning())
                break;
        } else {
            receiveBuffer.insert(receiveBuffer.end(), chunk, chunk + received);
        }
        // A short read means the system had no more for now, which saves a further call; later
        // bytes wait for the next Update.
        if (static_cast<size_t>(received) < sizeof(chunk))
            break;
    }
    // Needed even when nothing was read: the session may still hold data that did not fit under
    // the limit before the owner consumed some.
    if (tls)
        ReceiveThroughTls();
}

void NetSocket_Common::ReceiveThroughTls()
{
    tls->Receive(receiveBuffer, receiveLimit);
    NoteTlsStatus();
}

void NetSocket_Common::SendPending()
{
    if (socketHandle < 0)
        return;
    if (tls) {
        tls->Send(sendQueue);
        tls->TakeOutgoing(tlsSendQueue);
        NoteTlsStatus();
    }
    // Under TLS only the session's output may reach the handle; sendQueue holds plain text there.
    std::vector<uint8_t>& wire = tls ? tlsSendQueue : sendQueue;
    if (wire.empty())
        return;
    // Without MSG_NOSIGNAL, sending to a peer that has closed would raise SIGPIPE, which by
    // default ends the process.
    const ssize_t sent = send(socketHandle, wire.data(), wire.size(), MSG_NOSIGNAL);
    if (sent <= 0)
        return;
    // The system may take only part: of 5000 bytes with 3000 taken, the last 2000 move to the
    // front and go first next time.
    wire.erase(wire.begin(), wire.begin() + sent);
    lastActivity = GetTickCountMs();
}

void NetSocket_Common::NoteTlsStatus()
{
    // Both reading and sending call this, so the first failure is kept and logged just once.
    if (failure != Failure::kNone)
        return;
    switch (tls->GetStatus()) {
    case TlsSession::Status::kClosed:
        disconnected = true;
        break;
    case TlsSession::Status::kHandshakeFailed:
        failure = Failure::kHandshake;
        LogMessage("TLS handshake with %s failed: %s", ServerTextForLog(tlsHost).c_str(), tls->GetFailureText().c_str());
        break;
    case TlsSession::Status::kBroken:
        failure = Failure::kBroken;
        LogMessage("TLS connection to %s broke off: %s", ServerTextForLog(tlsHost).c_str(), tls->GetFailureText().c_str());
        break;
    case TlsSession::Status::kHandshaking:
    case TlsSession::Status::kOpen:
        break;
    }
}

void NetSocket_Common::Write(const std::string& text)
{
    Write(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int32_t>(text.size()));
}

void NetSocket_Common::Write(const uint8_t* bytes, int32_t length)
{
    if (!bytes || length <= 0)
        return;
    // Needs an earlier Connect or InitFromSocket: without a handle the bytes only wait, and the
    // Kill at the start of either discards them.
    sendQueue.insert(sendQueue.end(), bytes, bytes + length);
    SendPending();
}

size_t NetSocket_Common::GetSendQueueSize() const
{
    // Encrypted bytes still waiting count too; NetHTTP holds back its slow-reply window until this
    // is 0.
    return sendQueue.size() + tlsSendQueue.size();
}

uint32_t NetSocket_Common::GetIdleTicks()
{
    // Unsigned subtraction stays right when the tick count wraps: from 4294967290 to 4 gives 10.
    return GetTickCountMs() - lastActivity;
}

uint32_t NetSocket_Common::GetIdleReadTicks()
{
    return GetTickCountMs() - lastReceive;
}

// The secure setting, the receive limit and both ticks survive. The buffers are cleared in place,
// so references from GetBuffer stay valid.
void NetSocket_Common::Kill()
{
    disconnected = false;
    failure = Failure::kNone;
    tls.reset();
    tlsSendQueue.clear();
    if (socketHandle >= 0)
        close(socketHandle);
    // -1 keeps a second Kill and the base destructor from closing the same number again, which by
    // then may belong to another file.
    socketHandle = -1;
    receiveBuffer.clear();
    sendQueue.clear();
}

void NetSocket_Common::InitFromSocket(int handle)
{
    Kill();
    // The socket now owns the handle and will close it. Its mode is not changed here, so it must
    // already be non-blocking, or the reads in ReadPending would wait.
    socketHandle = handle;
    lastActivity = GetTickCountMs();
}

std::string NetSocket_Common::GetClientIPAsString()
{
    if (socketHandle < 0)
        return "NOT CONNECTED";
    // Large enough for either address family; ss_family then tells which structure to read the
    // address from.
    sockaddr_storage peer{};
    socklen_t length = sizeof(peer);
    if (getpeername(socketHandle, reinterpret_cast<sockaddr*>(&peer), &length) != 0)
        return "NOT CONNECTED";
    char text[INET6_ADDRSTRLEN] = {};
    const void* address = peer.ss_family == AF_INET6
                              ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6&>(peer).sin6_addr)
                              : static_cast<const void*>(&reinterpret_cast<const sockaddr_in&>(peer).sin_addr);
    if (!inet_ntop(peer.ss_family, address, text, sizeof(text)))
        return "NOT CONNECTED";
    return text;
}
