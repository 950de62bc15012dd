// The engine's TCP socket: a receive buffer and a send queue that the owner's Update moves to and
// from the system every frame without waiting, so only the connect itself blocks the game thread.
// Ticks are the system tick count in milliseconds (GetTickCountMs): the owner watches the idle
// ticks to notice a connection that has gone quiet. A socket asked to be secure speaks TLS over the
// connections it makes, the buffers then holding the plain bytes on either side of it. Game thread
// only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class INetSocket {
public:
    // Why a TLS connection stopped working: its handshake failed (the server's certificate or name
    // was refused, or the server speaks no TLS this client accepts), or its records broke off
    // before the server ended them or made no sense.
    enum class Failure { kNone, kHandshake, kBroken };

    INetSocket() = default;
    // Closes the handle when there is one.
    virtual ~INetSocket();
    INetSocket(const INetSocket&) = delete;
    INetSocket& operator=(const INetSocket&) = delete;

    // Connects to the first address of the host that accepts (IPv4 and IPv6 alike); the socket is
    // then non-blocking and both ticks hold the time the connect began.
    virtual bool Connect(const std::string& host, int32_t port) = 0;
    // Listens on every local IPv4 address.
    virtual bool Listen(int32_t port, int32_t backlog) = 0;
    // Moves what has arrived into the receive buffer, then hands the send queue to the system.
    virtual void Update() = 0;
    // Queue the bytes and send what the system takes now; nothing for empty data.
    virtual void Write(const std::string& text) = 0;
    virtual void Write(const uint8_t* bytes, int32_t length) = 0;
    // The handle, -1 when there is none.
    virtual int GetSocket() { return socketHandle; }
    // Bytes received and not yet consumed; the owner reads and erases from it.
    virtual std::vector<uint8_t>& GetBuffer() { return receiveBuffer; }
    // Milliseconds since the last connect, receive or successful send, and since the last receive.
    virtual uint32_t GetIdleTicks() = 0;
    virtual uint32_t GetIdleReadTicks() = 0;
    // Closes the handle, empties both buffers and clears the disconnected flag.
    virtual void Kill() = 0;
    // Takes over a connected handle (last receive is left as it was).
    virtual void InitFromSocket(int handle) = 0;
    // Set when a receive found that the peer had closed; stays until Kill.
    virtual bool WasDisconnected() { return disconnected; }
    // The peer's address as text (dotted IPv4, or IPv6), "NOT CONNECTED" without a connection.
    virtual std::string GetClientIPAsString() = 0;

    // Whether the next Connect speaks TLS to the host, checking its certificate and name, or plain
    // TCP; kept until changed. Listening and taken-over handles are always plain.
    void SetSecure(bool useTls) { secure = useTls; }
    bool IsSecure() const { return secure; }
    // Set once a TLS connection has failed; stays until Kill or the next Connect.
    Failure GetFailure() const { return failure; }

    // Reading stops while the receive buffer holds this many bytes; what the peer sends beyond it
    // waits in the system (which slows the peer down) until the owner consumes some.
    void SetReceiveLimit(size_t bytes) { receiveLimit = bytes; }
    // Bytes written and not yet taken by the system.
    virtual size_t GetSendQueueSize() const { return sendQueue.size(); }

protected:
    int socketHandle = -1;
    std::vector<uint8_t> receiveBuffer;
    std::vector<uint8_t> sendQueue;
    uint32_t lastActivity = 0;
    uint32_t lastReceive = 0;
    bool disconnected = false;
    size_t receiveLimit = SIZE_MAX;
    bool secure = false;
    Failure failure = Failure::kNone;
};
