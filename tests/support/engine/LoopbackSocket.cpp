// Binding a loopback socket to a free port; see LoopbackSocket.h.
#include "tests/support/engine/LoopbackSocket.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

int BindLoopbackSocket(int type, uint16_t* port)
{
    const int handle = socket(AF_INET, type, 0);
    if (handle < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    if (bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        getsockname(handle, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        close(handle);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return handle;
}

}  // namespace testsupport
