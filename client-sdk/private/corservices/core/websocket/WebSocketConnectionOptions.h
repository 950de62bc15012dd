// How one websocket connection is opened and kept: where it goes and what it adds to the upgrade request, how long
// its set-up may take, how often it pings and how long it waits for the server's close, its limits on what the
// server sends, and when its state is told.
#pragma once

#include <corservices/core/http/HttpHeader.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

struct WebSocketConnectionOptions {
    static constexpr std::uint64_t kDefaultTimeoutMsec = 15000;
    static constexpr std::uint64_t kDefaultPingIntervalMsec = 30000;
    static constexpr std::uint64_t kDefaultMaxMessageBytes = 1024 * 1024;
    static constexpr std::uint64_t kDefaultCloseWaitMsec = 5000;
    static constexpr std::uint32_t kDefaultMaxQueuedMessages = 1000;

    explicit WebSocketConnectionOptions(const String& url = String()) : m_url(url) {}

    // "ws://" or "wss://".
    String m_url;
    // Added to the upgrade request; never any of the fields the handshake sets itself.
    HttpHeader m_headers;
    // Name resolution, connect, proxy tunnel, TLS and upgrade together; once open, the longest a queued frame may
    // wait without any of it going out before the connection is taken for lost.
    std::uint64_t m_timeoutMsec = kDefaultTimeoutMsec;
    // A ping goes out at this interval; a connection that brings nothing for twice the interval and a margin
    // (the interval itself, at most 10 s) is taken for lost. 0: no pings and no such check.
    std::uint64_t m_pingIntervalMsec = kDefaultPingIntervalMsec;
    // A message joined from its fragments may not be larger (close 1009).
    std::uint64_t m_maxMessageBytes = kDefaultMaxMessageBytes;
    // How long a close of ours waits for the server's before the connection is dropped.
    std::uint64_t m_closeWaitMsec = kDefaultCloseWaitMsec;
    // Messages received and not read yet beyond this: the oldest is dropped.
    std::uint32_t m_maxQueuedMessages = kDefaultMaxQueuedMessages;
    // The connection's state is told only once its owner begins telling it (WebSocketConnection::beginTelling): an
    // owner that may still refuse what opened, and close it, keeps the host from hearing it was connected.
    bool m_withholdsState = false;
};

}  // namespace corservices
