// The system's error numbers in the library's socket terms, and their names for log lines.
#include "corservices/core/network/SocketError.h"

#include <cerrno>

namespace corservices {

namespace {

// Translates error numbers and names error values by scanning two constant tables from the top,
// where the first matching row wins. Both lookups have a fallback, so a number or value without a
// row still gives a usable result. They keep no state, and the names are string literals that the
// caller must not free.
struct ErrnoRow {
    int error;
    SocketError::Enum value;
};

// Several numbers may share one value: EPIPE from a write and ECONNRESET from a read both become
// ConnectionReset. The row for 0 lets a pending socket error of 0 come out as success.
constexpr ErrnoRow kErrnoRows[] = {
    {0, SocketError::NoError},
    {EAGAIN, SocketError::WouldBlock},
    {EINPROGRESS, SocketError::InProgress},
    {ECONNREFUSED, SocketError::ConnectionRefused},
    {ECONNRESET, SocketError::ConnectionReset},
    {EPIPE, SocketError::ConnectionReset},
    {ECONNABORTED, SocketError::ConnectionAborted},
    {ETIMEDOUT, SocketError::TimedOut},
    {ENETUNREACH, SocketError::NetworkUnreachable},
    {ENETDOWN, SocketError::NetworkUnreachable},
    {EHOSTUNREACH, SocketError::HostUnreachable},
    {ENOTCONN, SocketError::NotConnected},
    {EMFILE, SocketError::NoResources},
    {ENFILE, SocketError::NoResources},
    {ENOBUFS, SocketError::NoResources},
    {ENOMEM, SocketError::NoResources},
    {EINTR, SocketError::Interrupted},
};

struct NameRow {
    SocketError::Enum value;
    const char* name;
};

constexpr NameRow kNames[] = {
    {SocketError::NoError, "no error"},
    {SocketError::HostNotFound, "host not found"},
    {SocketError::WouldBlock, "would block"},
    {SocketError::InProgress, "in progress"},
    {SocketError::ConnectionRefused, "connection refused"},
    {SocketError::ConnectionReset, "connection reset"},
    {SocketError::ConnectionAborted, "connection aborted"},
    {SocketError::TimedOut, "timed out"},
    {SocketError::NetworkUnreachable, "network unreachable"},
    {SocketError::HostUnreachable, "host unreachable"},
    {SocketError::NotConnected, "not connected"},
    {SocketError::NoResources, "no resources"},
    {SocketError::Interrupted, "interrupted"},
    {SocketError::Closed, "closed by the peer"},
    {SocketError::TlsFailure, "TLS failure"},
    {SocketError::Canceled, "canceled"},
    {SocketError::Unknown, "unknown error"},
};

}  // namespace

SocketError::Enum SocketError::fromErrno(int error)
{
    // POSIX lets EWOULDBLOCK differ from EAGAIN; testing it apart from the table covers both cases
    // without a duplicate row where they are equal.
    if (error == EWOULDBLOCK)
        return WouldBlock;
    for (const ErrnoRow& row : kErrnoRows) {
        if (row.error == error)
            return row.value;
    }
    return Unknown;
}

const char* SocketError::getString(Enum value)
{
    for (const NameRow& row : kNames) {
        if (row.value == value)
            return row.name;
    }
    // Reached for a number cast to the enum that has no row, such as 16; the result is never null.
    return "unknown error";
}

}  // namespace corservices
