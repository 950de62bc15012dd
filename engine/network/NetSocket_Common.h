// The engine's TCP socket over POSIX sockets. Reading drains the system in chunks of up to 64 KiB on
// each update (few system calls for a large reply); sending hands the whole queue to the system at
// once and keeps what it did not take. A write to a peer that has gone never raises SIGPIPE.
//
// A secure socket runs TLS between the system and its buffers (TlsSession): the same reads and
// writes carry the TLS bytes, and the handshake advances with each update. Until it is done the
// written bytes wait; when it fails the socket logs why and reports the failure (GetFailure).
#pragma once

#include "engine/network/INetSocket.h"

#include <memory>

class TlsSession;

class NetSocket_Common : public INetSocket {
public:
    static constexpr size_t kReadChunk = size_t{64} << 10;

    NetSocket_Common();
    ~NetSocket_Common() override;

    bool Connect(const std::string& host, int32_t port) override;
    bool Listen(int32_t port, int32_t backlog) override;
    void Update() override;
    void Write(const std::string& text) override;
    void Write(const uint8_t* bytes, int32_t length) override;
    uint32_t GetIdleTicks() override;
    uint32_t GetIdleReadTicks() override;
    void Kill() override;
    void InitFromSocket(int handle) override;
    std::string GetClientIPAsString() override;
    size_t GetSendQueueSize() const override;

private:
    void ReadPending();
    void SendPending();
    // Takes what the TLS session decrypted, and notes how it ended once it has.
    void ReceiveThroughTls();
    void NoteTlsStatus();

    std::unique_ptr<TlsSession> tls;
    // The host the TLS session checks, for the log.
    std::string tlsHost;
    // TLS bytes not yet taken by the system.
    std::vector<uint8_t> tlsSendQueue;
};
