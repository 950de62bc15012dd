// The client's six-byte prefix in front of ENet's datagrams, which lets the game server recognise
// its own clients: R (0..P), P xor R and a random word with fixed bits forced on and off, all
// big-endian, where P is the server's port. ENet's checksum then covers the whole datagram, prefix
// included, and a host's packets are cut so that every datagram still fits the MTU.
//
// It lives between ENet and its socket: ENet's library calls its socket send through the dynamic
// linker, and this program provides that function, adding the prefix for the client's hosts only.
// Received datagrams never carry it. Game thread only.
#pragma once

#include <enet/enet.h>

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr size_t kDatagramExtraHeaderSize = 6;
using DatagramPrefix = std::array<uint8_t, kDatagramExtraHeaderSize>;

// The process-wide switch; off at start. It applies to hosts attached afterwards.
void SetDatagramExtraHeader(bool on);
bool GetDatagramExtraHeader();
// Puts the session's packet settings (the switch) back to their defaults.
void ResetPacketSettings();

// Prepares a new client host whose first peer connects to `serverPort`, before the connection
// starts: with the switch on, the host's datagrams carry the prefix from now on and its MTU leaves
// room for it. Every host gets ENet's CRC32 checksum through here.
void AttachDatagramExtraHeader(ENetHost* host, uint16_t serverPort);
// Forgets a host before it is destroyed.
void DetachDatagramExtraHeader(ENetHost* host);
// Draws the three words for the host's next sending pass (a service or a flush).
void BeginDatagramSendPass(ENetHost* host);

// The words of a prefix, for a server that reads and strips it.
struct DatagramPrefixWords {
    uint16_t random;
    uint16_t portXor;
    uint16_t marked;
};
DatagramPrefixWords ReadDatagramPrefix(const uint8_t* bytes);
// Whether a prefix belongs to a client of the server on `port`: R at most the port, the first two
// words XOR to it, and the third has the fixed bits set and cleared.
bool IsClientDatagramPrefix(const DatagramPrefixWords& words, uint16_t port);
// ENet's CRC32 over the prefix followed by the buffers: the checksum a prefixed datagram carries.
uint32_t DatagramChecksumWithPrefix(const DatagramPrefix& prefix, const ENetBuffer* buffers, size_t bufferCount);
