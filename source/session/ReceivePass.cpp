// The paced socket receive; see ReceivePass.h.
#include "source/session/ReceivePass.h"

#include <dlfcn.h>

namespace {

using SocketReceive = int (*)(ENetSocket, ENetAddress*, ENetBuffer*, size_t);

struct PacedHost {
    ENetHost* host = nullptr;
    bool mayRead = false;
    bool read = false;
};

PacedHost& Paced()
{
    static PacedHost paced;
    return paced;
}

SocketReceive LibrarySocketReceive()
{
    static const auto receive = reinterpret_cast<SocketReceive>(dlsym(RTLD_NEXT, "enet_socket_receive"));
    return receive;
}

}  // namespace

void PaceReceivesOf(ENetHost* host) { Paced() = PacedHost{host, false, false}; }

void BeginReceivePass()
{
    Paced().mayRead = true;
    Paced().read = false;
}

bool ReceivePassReadDatagram() { return Paced().read; }

// ENet's socket receive, provided by the program: the paced host's socket gives one datagram a pass
// and then reports nothing waiting, which ends ENet's pass; every other socket reads as it would.
extern "C" int enet_socket_receive(ENetSocket socket, ENetAddress* address, ENetBuffer* buffers, size_t bufferCount)
{
    const SocketReceive receive = LibrarySocketReceive();
    if (!receive)
        return -1;
    PacedHost& paced = Paced();
    if (!paced.host || paced.host->socket != socket)
        return receive(socket, address, buffers, bufferCount);
    if (!paced.mayRead)
        return 0;
    const int result = receive(socket, address, buffers, bufferCount);
    // An error or a datagram cut short still ends the pass's one read; nothing waiting does not.
    if (result != 0) {
        paced.mayRead = false;
        paced.read = true;
    }
    return result;
}
