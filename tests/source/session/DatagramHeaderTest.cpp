// The client's datagram extra header on the wire: the connect datagram captured by a plain UDP
// socket carries R (at most the port), P xor R and the marked word, and ENet's CRC32 covers the whole
// datagram; with the switch off the datagram is ENet's own. A loopback server that reads the prefix
// accepts every datagram of a prefixed client and refuses a client without it, and a packet that
// just fits one datagram without the prefix is cut into fragments with it.
#include "source/session/DatagramExtraHeader.h"
#include "source/session/ENetClient.h"
#include "source/session/NetMessage.h"
#include "source/session/SessionConstants.h"
#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/engine/LoopbackSocket.h"
#include "tests/support/engine/Waits.h"
#include "tests/support/game/LoopbackGameServer.h"

#include <enet/enet.h>
#include <enet/list.h>
#include <enet/protocol.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace {

constexpr int kCaptureWaitMs = 2000;
constexpr size_t kPeerHeaderSize = 2;
constexpr size_t kSentTimeSize = 2;
constexpr size_t kChecksumSize = 4;

// A UDP socket on 127.0.0.1 that keeps what it receives.
class UdpCapture {
public:
    UdpCapture() { m_socket = testsupport::BindLoopbackSocket(SOCK_DGRAM, &m_port); }
    ~UdpCapture() { close(m_socket); }
    UdpCapture(const UdpCapture&) = delete;
    UdpCapture& operator=(const UdpCapture&) = delete;

    uint16_t Port() const { return m_port; }

    std::vector<uint8_t> Receive()
    {
        pollfd waiting{m_socket, POLLIN, 0};
        if (poll(&waiting, 1, kCaptureWaitMs) <= 0)
            return {};
        std::vector<uint8_t> datagram(ENET_PROTOCOL_MAXIMUM_MTU);
        const ssize_t size = recv(m_socket, datagram.data(), datagram.size(), 0);
        datagram.resize(size > 0 ? static_cast<size_t>(size) : 0);
        return datagram;
    }

private:
    int m_socket = -1;
    uint16_t m_port = 0;
};

uint16_t ReadU16BE(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// ENet's checksum of a captured datagram whose ENet header starts at `headerOffset`: the stored CRC,
// and the CRC of the datagram (commands decompressed) with the checksum field zeroed, as the sender
// computed it.
struct Checksums {
    uint32_t stored;
    uint32_t computed;
};

Checksums CheckDatagram(std::vector<uint8_t> datagram, size_t headerOffset)
{
    const uint16_t peerWord = ReadU16BE(&datagram[headerOffset]);
    const size_t checksumAt = headerOffset + kPeerHeaderSize +
                              ((peerWord & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? kSentTimeSize : 0);
    Checksums sums{};
    std::memcpy(&sums.stored, &datagram[checksumAt], kChecksumSize);
    std::memset(&datagram[checksumAt], 0, kChecksumSize);
    const size_t commandsAt = checksumAt + kChecksumSize;
    std::vector<uint8_t> commands(datagram.begin() + static_cast<std::ptrdiff_t>(commandsAt), datagram.end());
    if (peerWord & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) {
        void* coder = enet_range_coder_create();
        std::vector<uint8_t> inflated(ENET_PROTOCOL_MAXIMUM_MTU);
        inflated.resize(enet_range_coder_decompress(coder, commands.data(), commands.size(), inflated.data(),
                                                    inflated.size()));
        enet_range_coder_destroy(coder);
        commands = inflated;
    }
    datagram.resize(commandsAt);
    datagram.insert(datagram.end(), commands.begin(), commands.end());
    ENetBuffer buffer{datagram.data(), datagram.size()};
    sums.computed = enet_crc32(&buffer, 1);
    return sums;
}

class DatagramHeaderTest : public testsupport::HeadlessTest {
protected:
    ~DatagramHeaderTest() override { ResetPacketSettings(); }

    // Services the client and the server until `done` holds, within a minute (Waits.h).
    ::testing::AssertionResult Pump(ENetClient& client, testsupport::LoopbackGameServer& server,
                                    const std::function<bool()>& done, const std::string& what)
    {
        return testsupport::WaitInRealTime(
            [&] {
                client.Service();
                server.Poll();
                return done();
            },
            what);
    }
    // The same for half a second, long enough for a loopback handshake to have completed, to show
    // that `never` does not come to hold (a slow machine can only hide a fault here, never fail).
    bool ComesToHoldWithinHalfASecond(ENetClient& client, testsupport::LoopbackGameServer& server,
                                const std::function<bool()>& never)
    {
        return testsupport::WaitInRealTime(
            [&] {
                client.Service();
                server.Poll();
                return never();
            },
            "", std::chrono::milliseconds(500));
    }
};

TEST_F(DatagramHeaderTest, ConnectDatagramCarriesThePrefixAndAChecksumOverIt)
{
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "switch on" : "switch off");
        UdpCapture capture;
        SetDatagramExtraHeader(on);
        ENetClient client;
        ASSERT_TRUE(client.InitENet());
        ASSERT_TRUE(client.Connect("127.0.0.1", capture.Port(), ""));
        const std::vector<uint8_t> datagram = capture.Receive();
        ASSERT_GT(datagram.size(), 12u);

        const size_t headerOffset = on ? kDatagramExtraHeaderSize : 0;
        // The connect comes from no peer yet: ENet's header holds the maximum peer id and its sent time.
        const uint16_t peerWord = ReadU16BE(&datagram[headerOffset]);
        EXPECT_EQ(peerWord & 0x0FFF, ENET_PROTOCOL_MAXIMUM_PEER_ID);
        EXPECT_NE(peerWord & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME, 0);
        const Checksums sums = CheckDatagram(datagram, headerOffset);
        EXPECT_EQ(sums.stored, sums.computed);
        if (!on)
            continue;
        const DatagramPrefixWords words = ReadDatagramPrefix(datagram.data());
        EXPECT_LE(words.random, capture.Port());
        EXPECT_EQ(words.random ^ words.portXor, capture.Port());
        EXPECT_EQ(words.marked & kDatagramHeaderBitsOn, kDatagramHeaderBitsOn);
        EXPECT_EQ(words.marked & kDatagramHeaderBitsOff, 0);
        EXPECT_TRUE(IsClientDatagramPrefix(words, capture.Port()));
    }
}

TEST_F(DatagramHeaderTest, AServerReadingThePrefixAcceptsOnlyPrefixedClients)
{
    testsupport::LoopbackGameServer::Options options;
    options.expectDatagramPrefix = true;
    options.sendHelloOnConnect = false;

    {
        testsupport::LoopbackGameServer server(options);
        SetDatagramExtraHeader(true);
        ENetClient client;
        ASSERT_TRUE(client.InitENet());
        ASSERT_TRUE(client.Connect("127.0.0.1", server.GetPort(), ""));
        ASSERT_TRUE(Pump(client, server, [&] { return client.IsConnected() && server.HasClient(); }, "the connection"));
        // Every datagram of the session, each sending pass with words of its own, passes the check.
        client.tcpMode = 0;
        for (int i = 0; i < 5; ++i)
            SendPacket(NET_MESSAGE_TEXT, "action|ping" + std::to_string(i), client.peer);
        ASSERT_TRUE(Pump(client, server, [&] { return server.GetReceived().size() == 5; }, "the five texts"));
        EXPECT_GE(server.GetValidPrefixCount(), 3u);
        EXPECT_EQ(server.GetDroppedDatagramCount(), 0u);
    }
    {
        testsupport::LoopbackGameServer server(options);
        SetDatagramExtraHeader(false);
        ENetClient client;
        ASSERT_TRUE(client.InitENet());
        ASSERT_TRUE(client.Connect("127.0.0.1", server.GetPort(), ""));
        EXPECT_FALSE(ComesToHoldWithinHalfASecond(client, server, [&] { return server.HasClient(); }));
        EXPECT_GT(server.GetDroppedDatagramCount(), 0u);
    }
}

TEST_F(DatagramHeaderTest, APacketThatJustFitsIsFragmentedWithThePrefix)
{
    // ENet's own fragment length for its default MTU and a checksum: 1,400 - 28 - 4.
    constexpr size_t kJustFits = ENET_HOST_DEFAULT_MTU - 28 - 4;
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "switch on" : "switch off");
        testsupport::LoopbackGameServer::Options options;
        options.expectDatagramPrefix = on;
        options.sendHelloOnConnect = false;
        testsupport::LoopbackGameServer server(options);
        SetDatagramExtraHeader(on);
        ENetClient client;
        ASSERT_TRUE(client.InitENet());
        ASSERT_TRUE(client.Connect("127.0.0.1", server.GetPort(), ""));
        ASSERT_TRUE(Pump(client, server, [&] { return client.IsConnected() && server.HasClient(); }, "the connection"));

        std::vector<uint8_t> bytes(kJustFits, 0x5A);
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
        ASSERT_EQ(enet_peer_send(client.peer, 0, packet), 0);
        EXPECT_EQ(enet_list_size(&client.peer->outgoingCommands), on ? 2u : 1u);
        // Whole or in fragments, the server gets the one packet.
        ASSERT_TRUE(Pump(client, server, [&] { return !server.GetReceived().empty(); }, "the packet"));
        EXPECT_EQ(server.GetReceived().back().wire.size(), kJustFits);
    }
}

}  // namespace
