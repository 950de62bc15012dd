// Binding a loopback socket to a free port; see LoopbackSocket.h.
#include "tests/support/engine/LoopbackSocket.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

// Leaves port untouched on failure, so a caller must check for -1 before using it.
int BindLoopbackSocket(int type, uint16_t* port, bool ipv6)
{
    const int handle = socket(ipv6 ? AF_INET6 : AF_INET, type, 0);
    if (handle < 0)
        return -1;
    int yes = 1;
    setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    // Large enough for either family. Zeroing it leaves the port at 0, which asks bind to pick a
    // free one.
    sockaddr_storage address{};
    socklen_t size = 0;
    if (ipv6) {
        auto& in6 = reinterpret_cast<sockaddr_in6&>(address);
        in6.sin6_family = AF_INET6;
        in6.sin6_addr = in6addr_loopback;
        size = sizeof(in6);
    } else {
        auto& in4 = reinterpret_cast<sockaddr_in&>(address);
        in4.sin_family = AF_INET;
        in4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        size = sizeof(in4);
    }
    // The address is reused: bind takes it with port 0, then getsockname overwrites it with the
    // port the system chose, still in network byte order.
    if (bind(handle, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        getsockname(handle, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        // A socket that was opened but not bound is closed here, since the caller gets no handle
        // to close.
        close(handle);
        return -1;
    }
    *port = ntohs(ipv6 ? reinterpret_cast<sockaddr_in6&>(address).sin6_port
                       : reinterpret_cast<sockaddr_in&>(address).sin_port);
    return handle;
}

}  // namespace testsupport
