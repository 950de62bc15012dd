// Why a socket operation of the library failed, in the library's own terms, mapped from the system's error numbers.
// Unknown (28) is the catch-all for every error without a value of its own.
#pragma once

#include <cstdint>

namespace corservices {

struct SocketError {
    enum Enum : std::int32_t {
        NoError = 0,
        HostNotFound = 1,
        WouldBlock = 2,
        InProgress = 3,
        ConnectionRefused = 4,
        ConnectionReset = 5,
        ConnectionAborted = 6,
        TimedOut = 7,
        NetworkUnreachable = 8,
        HostUnreachable = 9,
        NotConnected = 10,
        NoResources = 11,
        Interrupted = 12,
        // The peer ended the connection in an orderly way.
        Closed = 13,
        // The TLS layer refused the peer (handshake, certificate, host name or pinned key) or broke down.
        TlsFailure = 14,
        Canceled = 15,
        Unknown = 28,
    };

    static Enum fromErrno(int error);
    static const char* getString(Enum value);
};

}  // namespace corservices
