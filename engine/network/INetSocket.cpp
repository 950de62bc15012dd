// The socket interface's own part: closing the handle at the end.
#include "engine/network/INetSocket.h"

#include <unistd.h>

INetSocket::~INetSocket()
{
    if (socketHandle >= 0)
        ::close(socketHandle);
}
