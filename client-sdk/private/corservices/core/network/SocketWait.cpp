// Poll slices until the event, the deadline or the cancel request.
#include "corservices/core/network/SocketWait.h"

#include "corservices/core/chrono/ClockSteady.h"
#include "corservices/core/network/Socket.h"

#include <poll.h>

#include <cerrno>

namespace corservices {

namespace {

// How late a cancel request may be seen.
constexpr std::uint64_t kSliceMilliseconds = 20;

}  // namespace

// The flag is kept as a pointer and read again on each round of a wait, so it must outlive this
// object.
SocketWait::SocketWait(std::uint64_t deadline, const std::atomic<bool>* cancel) : m_deadline(deadline), m_cancel(cancel)
{
}

// Cancel is tested before the deadline, so a wait that is both canceled and late reports Canceled.
// A deadline already past gives TimedOut without a poll.
SocketError::Enum SocketWait::waitFor(int handle, short events) const
{
    for (;;) {
        if (isCanceled())
            return SocketError::Canceled;
        const std::uint64_t now = ClockSteady::getTimeMilli();
        if (now >= m_deadline)
            return SocketError::TimedOut;
        // Cannot wrap below zero, since the test above has returned for a deadline that is not
        // ahead of now.
        const std::uint64_t left = m_deadline - now;
        pollfd entry{handle, events, 0};
        // With 500 ms left this polls for 20 ms and goes round again; with 7 ms left it polls for
        // 7.
        const int ready = ::poll(&entry, 1, static_cast<int>(left < kSliceMilliseconds ? left : kSliceMilliseconds));
        // poll also reports errors and hang-ups that were not asked for; they count as ready, and
        // the caller's next socket call finds the reason.
        if (ready > 0)
            return SocketError::NoError;
        if (ready < 0 && errno != EINTR)
            return SocketError::fromErrno(errno);
    }
}

SocketError::Enum SocketWait::writeAll(Socket& socket, const void* data, std::size_t size) const
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (size > 0) {
        SocketError::Enum error = SocketError::NoError;
        const long written = socket.write(bytes, size, error);
        if (written < 0)
            return error;
        if (written == 0) {
            const SocketError::Enum waited = waitFor(socket.getHandle(), socket.getPollEvents(true));
            if (waited != SocketError::NoError)
                return waited;
            continue;
        }
        // A socket may take only part: if 300 of 1000 bytes went out, the next round offers the
        // 700 from offset 300.
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return SocketError::NoError;
}

// Reads first and waits only when nothing came, because a TLS socket may hold decrypted bytes that
// poll on the handle would not show.
SocketError::Enum SocketWait::readSome(Socket& socket, void* data, std::size_t size, std::size_t& got) const
{
    got = 0;
    for (;;) {
        SocketError::Enum error = SocketError::NoError;
        const long read = socket.read(data, size, error);
        if (read < 0)
            return error;
        if (read > 0) {
            got = static_cast<std::size_t>(read);
            return SocketError::NoError;
        }
        const SocketError::Enum waited = waitFor(socket.getHandle(), socket.getPollEvents(false));
        if (waited != SocketError::NoError)
            return waited;
    }
}

}  // namespace corservices
