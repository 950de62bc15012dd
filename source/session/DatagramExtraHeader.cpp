// The datagram extra header and the socket send that adds it.
#include "source/session/DatagramExtraHeader.h"

#include "source/session/SessionConstants.h"

#include <enet/enet.h>

#include <dlfcn.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

struct AttachedHost {
    ENetHost* host;
    uint16_t port;
    bool prefixed;
    DatagramPrefix prefix;
};

bool g_switchOn = false;

std::vector<AttachedHost>& AttachedHosts()
{
    static std::vector<AttachedHost> hosts;
    return hosts;
}

AttachedHost* FindBySocket(ENetSocket socket)
{
    for (AttachedHost& entry : AttachedHosts()) {
        if (entry.host->socket == socket)
            return &entry;
    }
    return nullptr;
}

// A sending pass hands ENet's checksum the host's own buffer array; a received datagram comes in a
// buffer of its own.
AttachedHost* FindBySendBuffers(const ENetBuffer* buffers)
{
    for (AttachedHost& entry : AttachedHosts()) {
        if (entry.host->buffers == buffers)
            return &entry;
    }
    return nullptr;
}

std::mt19937& PrefixRandom()
{
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

void WriteU16BE(uint8_t* p, uint16_t value)
{
    p[0] = static_cast<uint8_t>(value >> 8);
    p[1] = static_cast<uint8_t>(value);
}

uint16_t ReadU16BE(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

enet_uint32 ClientChecksum(const ENetBuffer* buffers, size_t bufferCount)
{
    const AttachedHost* entry = FindBySendBuffers(buffers);
    if (!entry || !entry->prefixed)
        return enet_crc32(buffers, bufferCount);
    return DatagramChecksumWithPrefix(entry->prefix, buffers, bufferCount);
}

using SocketSend = int (*)(ENetSocket, const ENetAddress*, const ENetBuffer*, size_t);

// ENet never gathers more than ENET_BUFFER_MAXIMUM buffers into one datagram; one more holds the prefix.
using PrefixedBuffers = std::array<ENetBuffer, ENET_BUFFER_MAXIMUM + 1>;

// The prefix followed by the buffers; the count of buffers used, 0 when there are too many.
size_t PrefixBuffers(const DatagramPrefix& prefix, const ENetBuffer* buffers, size_t bufferCount, PrefixedBuffers* out)
{
    if (bufferCount >= out->size())
        return 0;
    (*out)[0].data = const_cast<uint8_t*>(prefix.data());
    (*out)[0].dataLength = prefix.size();
    std::copy(buffers, buffers + bufferCount, out->begin() + 1);
    return bufferCount + 1;
}

SocketSend LibrarySocketSend()
{
    static const auto send = reinterpret_cast<SocketSend>(dlsym(RTLD_NEXT, "enet_socket_send"));
    return send;
}

}  // namespace

void SetDatagramExtraHeader(bool on) { g_switchOn = on; }

bool GetDatagramExtraHeader() { return g_switchOn; }

void ResetPacketSettings() { SetDatagramExtraHeader(false); }

void AttachDatagramExtraHeader(ENetHost* host, uint16_t serverPort)
{
    DetachDatagramExtraHeader(host);
    host->checksum = ClientChecksum;
    AttachedHosts().push_back({host, serverPort, g_switchOn, {}});
    // Packing and fragments then leave six bytes of every datagram for the prefix. The host gave its
    // peers their MTU when it made them.
    if (g_switchOn) {
        host->mtu -= kDatagramExtraHeaderSize;
        for (size_t i = 0; i < host->peerCount; ++i)
            host->peers[i].mtu = host->mtu;
    }
    BeginDatagramSendPass(host);
}

void DetachDatagramExtraHeader(ENetHost* host)
{
    std::erase_if(AttachedHosts(), [host](const AttachedHost& entry) { return entry.host == host; });
}

void BeginDatagramSendPass(ENetHost* host)
{
    for (AttachedHost& entry : AttachedHosts()) {
        if (entry.host != host || !entry.prefixed)
            continue;
        std::mt19937& random = PrefixRandom();
        const uint16_t r = static_cast<uint16_t>(random() % (uint32_t{entry.port} + 1));
        const uint16_t marked =
            static_cast<uint16_t>((random() | kDatagramHeaderBitsOn) & static_cast<uint16_t>(~kDatagramHeaderBitsOff));
        WriteU16BE(entry.prefix.data(), r);
        WriteU16BE(entry.prefix.data() + 2, static_cast<uint16_t>(entry.port ^ r));
        WriteU16BE(entry.prefix.data() + 4, marked);
    }
}

DatagramPrefixWords ReadDatagramPrefix(const uint8_t* bytes)
{
    return {ReadU16BE(bytes), ReadU16BE(bytes + 2), ReadU16BE(bytes + 4)};
}

bool IsClientDatagramPrefix(const DatagramPrefixWords& words, uint16_t port)
{
    return words.random <= port && static_cast<uint16_t>(words.random ^ words.portXor) == port &&
           (words.marked & kDatagramHeaderBitsOn) == kDatagramHeaderBitsOn && (words.marked & kDatagramHeaderBitsOff) == 0;
}

uint32_t DatagramChecksumWithPrefix(const DatagramPrefix& prefix, const ENetBuffer* buffers, size_t bufferCount)
{
    PrefixedBuffers all;
    return enet_crc32(all.data(), PrefixBuffers(prefix, buffers, bufferCount, &all));
}

// ENet's socket send, provided by the program: datagrams of a prefixed client host get the six
// bytes in front; every other datagram (servers, unprefixed hosts) goes out unchanged.
extern "C" int enet_socket_send(ENetSocket socket, const ENetAddress* address, const ENetBuffer* buffers,
                                size_t bufferCount)
{
    const SocketSend send = LibrarySocketSend();
    if (!send)
        return -1;
    const AttachedHost* entry = FindBySocket(socket);
    if (!entry || !entry->prefixed)
        return send(socket, address, buffers, bufferCount);
    PrefixedBuffers all;
    const size_t count = PrefixBuffers(entry->prefix, buffers, bufferCount, &all);
    return count == 0 ? -1 : send(socket, address, all.data(), count);
}
