// A socket bound to a free port of 127.0.0.1, for tests that need a port of their own: a datagram
// socket to capture what the client sends, or a stream socket that never listens, so that a connect
// to its port is refused while no other program can take it.
#pragma once

#include <cstdint>

namespace testsupport {

// The socket (of `type`, SOCK_DGRAM or SOCK_STREAM) with its port in `port`; -1 when none could be
// bound. The caller closes it.
int BindLoopbackSocket(int type, uint16_t* port);

}  // namespace testsupport
