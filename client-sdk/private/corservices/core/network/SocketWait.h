// The bounded waits of a socket's set-up (connect, proxy tunnel, TLS and websocket handshakes), which runs on a
// thread of its own: every wait is a poll with a deadline on the library's steady clock, cut into short slices so
// that a cancel request is seen within one slice.
#pragma once

#include "corservices/core/network/SocketError.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace corservices {

class Socket;

class SocketWait {
public:
    // `deadline` in steady-clock milliseconds; `cancel` (may be null) ends every wait once it is set.
    SocketWait(std::uint64_t deadline, const std::atomic<bool>* cancel);

    // Waits until `handle` shows one of `events`; TimedOut, Canceled or a poll failure otherwise.
    SocketError::Enum waitFor(int handle, short events) const;
    // Writes every byte, waiting as the socket asks.
    SocketError::Enum writeAll(Socket& socket, const void* data, std::size_t size) const;
    // Reads at least one byte (at most `size`) into `data`; `got` is the count.
    SocketError::Enum readSome(Socket& socket, void* data, std::size_t size, std::size_t& got) const;

    bool isCanceled() const { return m_cancel && m_cancel->load(); }
    std::uint64_t getDeadline() const { return m_deadline; }

private:
    std::uint64_t m_deadline;
    const std::atomic<bool>* m_cancel;
};

}  // namespace corservices
