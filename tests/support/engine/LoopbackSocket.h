// A socket bound to a free port of the loopback address, for tests that need a port of their own: a
// datagram socket to capture what the client sends, a stream socket that never listens, so that a
// connect to its port is refused while no other program can take it, or a server's listener.
#pragma once

#include <cstdint>

namespace testsupport {

// The socket (of `type`, SOCK_DGRAM or SOCK_STREAM, with any flags) on 127.0.0.1, or on ::1 with
// `ipv6`, with its port in `port`; -1 when none could be bound. The caller closes it.
int BindLoopbackSocket(int type, uint16_t* port, bool ipv6 = false);

}  // namespace testsupport
