// The bundled server's demo with two players, over ENet and over TCP: the game client and a second
// player (a bare peer or stream speaking the protocol as a client does) in the same world see each
// other arrive, move, talk and leave; and what one does to a world, the other finds there.
#include "source/avatar/NetAvatar.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ENetClient.h"
#include "source/session/NetMessage.h"
#include "source/session/SessionConstants.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/Tile.h"
#include "source/world/World.h"
#include "source/world/WorldTileMap.h"
#include "tests/support/game/DemoGameHost.h"
#include "tests/support/game/DemoInventory.h"
#include "tests/support/game/DemoWorld.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/LoopbackGameServer.h"

#include <Poco/Net/SocketAddress.h>
#include <Poco/Net/StreamSocket.h>
#include <enet/enet.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::DemoGameHost;
using testsupport::LoopbackGameServer;

// A second player that sends what a client sends and keeps every byte it receives, over one of the
// transports.
class BarePlayer {
public:
    virtual ~BarePlayer() = default;
    virtual void Poll() = 0;
    virtual void Leave() = 0;

    void SendText(uint32_t type, const std::string& text)
    {
        std::vector<uint8_t> message(4);
        std::memcpy(message.data(), &type, 4);
        message.insert(message.end(), text.begin(), text.end());
        Send(std::move(message));
    }
    void SendRecord(const ZezuUpdatePacket& packet)
    {
        std::vector<uint8_t> message(4 + kZezuPacketSize);
        const uint32_t type = NET_MESSAGE_ZEZU_PACKET;
        std::memcpy(message.data(), &type, 4);
        std::memcpy(message.data() + 4, &packet, kZezuPacketSize);
        Send(std::move(message));
    }
    // Whether what it received holds `text` (function names and their texts travel as bytes).
    bool Received(const std::string& text) const
    {
        return std::search(m_received.begin(), m_received.end(), text.begin(), text.end()) != m_received.end();
    }

protected:
    // One whole message (type word and payload), framed as the transport frames it.
    virtual void Send(std::vector<uint8_t> message) = 0;

    std::vector<uint8_t> m_received;
};

// An ENet peer: messages end with a 0 byte.
class BareENetPlayer final : public BarePlayer {
public:
    explicit BareENetPlayer(uint16_t port)
    {
        m_host = enet_host_create(nullptr, 1, 2, 0, 0);
        m_host->checksum = enet_crc32;
        enet_host_compress_with_range_coder(m_host);
        ENetAddress address{};
        enet_address_set_host(&address, "127.0.0.1");
        address.port = port;
        m_peer = enet_host_connect(m_host, &address, 2, 0);
    }
    ~BareENetPlayer() override
    {
        if (m_peer)
            enet_peer_reset(m_peer);
        enet_host_destroy(m_host);
    }
    BareENetPlayer(const BareENetPlayer&) = delete;
    BareENetPlayer& operator=(const BareENetPlayer&) = delete;

    void Poll() override
    {
        ENetEvent event;
        while (enet_host_service(m_host, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                m_received.insert(m_received.end(), event.packet->data, event.packet->data + event.packet->dataLength);
                enet_packet_destroy(event.packet);
            }
        }
    }
    void Leave() override
    {
        enet_peer_disconnect_now(m_peer, 0);
        m_peer = nullptr;
    }

private:
    void Send(std::vector<uint8_t> message) override
    {
        message.push_back(0);
        enet_peer_send(m_peer, 0, enet_packet_create(message.data(), message.size(), ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(m_host);
    }

    ENetHost* m_host = nullptr;
    ENetPeer* m_peer = nullptr;
};

// A TCP stream to the game port + 10,000: messages end with the end marker.
class BareTcpPlayer final : public BarePlayer {
public:
    explicit BareTcpPlayer(uint16_t port)
        : m_socket(Poco::Net::SocketAddress("127.0.0.1", static_cast<uint16_t>(port + kTcpPortOffset)))
    {
        m_socket.setNoDelay(true);
    }

    void Poll() override
    {
        std::array<uint8_t, 4096> buffer;
        while (m_open && m_socket.poll(Poco::Timespan(0), Poco::Net::Socket::SELECT_READ)) {
            const int count = m_socket.receiveBytes(buffer.data(), static_cast<int>(buffer.size()));
            if (count <= 0)
                return;
            m_received.insert(m_received.end(), buffer.begin(), buffer.begin() + count);
        }
    }
    void Leave() override
    {
        m_socket.close();
        m_open = false;
    }

private:
    void Send(std::vector<uint8_t> message) override
    {
        message.insert(message.end(), kTcpEndMarker, kTcpEndMarker + kTcpEndMarkerSize);
        m_socket.sendBytes(message.data(), static_cast<int>(message.size()));
    }

    Poco::Net::StreamSocket m_socket;
    bool m_open = true;
};

LoopbackGameServer::Options RelayServerOptions(LoopbackGameServer::Transport transport)
{
    LoopbackGameServer::Options options;
    options.transport = transport;
    return options;
}

class DemoRelayTest : public testsupport::GameSessionTest,
                      public ::testing::WithParamInterface<LoopbackGameServer::Transport> {
protected:
    DemoRelayTest() : m_server(RelayServerOptions(GetParam())) { m_app->GetVar("name")->SetString("Bob"); }

    std::unique_ptr<BarePlayer> JoinSecondPlayer() const
    {
        if (GetParam() == LoopbackGameServer::Transport::kTcp)
            return std::make_unique<BareTcpPlayer>(m_server.GetPort());
        return std::make_unique<BareENetPlayer>(m_server.GetPort());
    }

    // Frames with the demo answering after each and the second player reading what it was sent.
    bool Play(const std::function<bool()>& done)
    {
        return RunUntil([&] {
            m_nowMs += kFrameMs;
            m_host.Update(m_server, m_server.GetReceived(), m_seen, m_nowMs);
            m_seen = m_server.GetReceived().size();
            if (m_second)
                m_second->Poll();
            return done();
        });
    }

    bool InWorld(const std::string& name)
    {
        return GameLogic()->GetWorld() && GameLogic()->GetWorld()->GetName() == name && GameLogic()->GetLocalPlayer();
    }

    NetAvatar* SecondPlayersAvatar() { return GameLogic()->GetNetObjectManager()->GetObjectByNetID(kSecondNetID); }

    // A console line ending in `text`, whatever channel prefix the console gives it.
    bool ConsoleShows(const std::string& text)
    {
        const std::vector<std::string> lines = ConsoleLines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0;
        });
    }

    // The game client connects first (client 1), the bare player second (client 2).
    static constexpr int32_t kFirstNetID = DemoGameHost::kClientNetIDBase + 1;
    static constexpr int32_t kSecondNetID = DemoGameHost::kClientNetIDBase + 2;

    LoopbackGameServer m_server;
    DemoGameHost m_host;
    std::unique_ptr<BarePlayer> m_second;
    size_t m_seen = 0;
    uint64_t m_nowMs = 0;
};

TEST_P(DemoRelayTest, PlayersInOneWorldSeeEachOtherArriveMoveTalkAndLeave)
{
    StartClient(&m_server);
    ASSERT_TRUE(Play([&] { return GameLogic()->GetLocalPlayer() != nullptr; }));
    EXPECT_EQ(GameLogic()->GetLocalPlayer()->m_netID, kFirstNetID);

    m_second = JoinSecondPlayer();
    ASSERT_TRUE(Play([&] { return m_server.GetClients().size() == 2; }));
    m_second->SendText(NET_MESSAGE_TEXT, "requestedName|Eve\n");
    m_second->SendText(NET_MESSAGE_GAME_TEXT, "action|enter_game\n");
    ASSERT_TRUE(Play([&] { return SecondPlayersAvatar() != nullptr; }));
    // Names come as a server sends them: in white.
    EXPECT_EQ(SecondPlayersAvatar()->GetName(), "`wEve``");
    ASSERT_TRUE(Play([&] { return m_second->Received("name|`wBob``"); }));

    // Its moves reach the client, whatever net id it claims.
    ZezuUpdatePacket state = MakeZezuPacket(ZEZU_AVATAR_STATE);
    state.netID = kFirstNetID;
    state.posX = 600.0f;
    state.posY = 288.0f;
    state.flags = AvatarStateFlags::kPositionJump;
    m_second->SendRecord(state);
    ASSERT_TRUE(Play([&] { return SecondPlayersAvatar()->m_pos.x > 500.0f; }));
    EXPECT_LT(GameLogic()->GetLocalPlayer()->m_pos.x, 500.0f);

    m_second->SendText(NET_MESSAGE_GAME_TEXT, "action|input\n|text|hello Bob");
    ASSERT_TRUE(Play([&] { return ConsoleShows("<`wEve``> hello Bob"); }));

    // Leaving takes its avatar away.
    m_second->Leave();
    EXPECT_TRUE(Play([&] { return SecondPlayersAvatar() == nullptr; }));
}

// A player who goes back to the world select menu (Exit World) goes from the others' world, and is
// seen again once it joins it again.
TEST_P(DemoRelayTest, APlayerWhoExitsTheWorldGoesAndComesBack)
{
    StartClient(&m_server);
    ASSERT_TRUE(Play([&] { return GameLogic()->GetLocalPlayer() != nullptr; }));
    m_second = JoinSecondPlayer();
    ASSERT_TRUE(Play([&] { return m_server.GetClients().size() == 2; }));
    m_second->SendText(NET_MESSAGE_TEXT, "requestedName|Eve\n");
    m_second->SendText(NET_MESSAGE_GAME_TEXT, "action|enter_game\n");
    ASSERT_TRUE(Play([&] { return SecondPlayersAvatar() != nullptr; }));

    m_second->SendText(NET_MESSAGE_GAME_TEXT, "action|quit_to_exit");
    EXPECT_TRUE(Play([&] { return SecondPlayersAvatar() == nullptr; })) << "waited for Eve to go";
    m_second->SendText(NET_MESSAGE_GAME_TEXT, "action|join_request\nname|START\ninvitedWorld|0\n");
    EXPECT_TRUE(Play([&] { return SecondPlayersAvatar() != nullptr; })) << "waited for Eve to come back";
}

// The worlds are the server's, not each client's: a block the second player breaks in START while the
// game client is in MARKET is gone when the client comes to START.
TEST_P(DemoRelayTest, ABlockBrokenByOnePlayerIsGoneForAPlayerWhoComesLater)
{
    StartClient(&m_server);
    ASSERT_TRUE(Play([&] { return InWorld("START"); }));
    SendPacket(NET_MESSAGE_GAME_TEXT, "action|join_request\nname|MARKET\n", Connection()->peer);
    ASSERT_TRUE(Play([&] { return InWorld("MARKET"); }));

    m_second = JoinSecondPlayer();
    ASSERT_TRUE(Play([&] { return m_server.GetClients().size() == 2; }));
    m_second->SendText(NET_MESSAGE_TEXT, "requestedName|Eve\n");
    m_second->SendText(NET_MESSAGE_GAME_TEXT, "action|enter_game\n");
    constexpr int32_t kColumn = 12;
    const int32_t ground = testsupport::DemoGroundRow("START", kColumn);
    ZezuUpdatePacket punch = MakeZezuPacket(ZEZU_TILE_CHANGE);
    punch.value = testsupport::DemoItems::kFist;
    punch.tileX = kColumn;
    punch.tileY = ground;
    const int breakHits = testsupport::BuildDemoItems().Item(testsupport::DemoItems::kDirt).breakHits;
    for (int hit = 0; hit < breakHits; ++hit)
        m_second->SendRecord(punch);
    // The server's word that the dirt is gone, as the second player receives it.
    ZezuUpdatePacket broken = punch;
    broken.netID = kSecondNetID;
    const auto* bytes = reinterpret_cast<const char*>(&broken);
    ASSERT_TRUE(Play([&] { return m_second->Received(std::string(bytes, kZezuPacketSize)); }))
        << "the second player's punches never broke the dirt";

    SendPacket(NET_MESSAGE_GAME_TEXT, "action|join_request\nname|START\n", Connection()->peer);
    ASSERT_TRUE(Play([&] { return InWorld("START"); }));
    EXPECT_EQ(GameLogic()->GetWorld()->GetTileMap()->GetTile(kColumn, ground)->m_foreground, 0);
}

// A player who connects again finds what it owned: the dirt it broke is in the inventory the server
// sends as it enters a world, as the world it changed is as it left it.
TEST_P(DemoRelayTest, APlayerWhoConnectsAgainFindsWhatItBrokeInItsInventory)
{
    StartClient(&m_server);
    ASSERT_TRUE(Play([&] { return InWorld("START"); }));
    constexpr int32_t kColumn = 12;
    const int32_t ground = testsupport::DemoGroundRow("START", kColumn);
    ZezuUpdatePacket punch = MakeZezuPacket(ZEZU_TILE_CHANGE);
    punch.value = testsupport::DemoItems::kFist;
    punch.tileX = kColumn;
    punch.tileY = ground;
    const int breakHits = testsupport::BuildDemoItems().Item(testsupport::DemoItems::kDirt).breakHits;
    // The inventory record's entry for the dirt: the item's id, its count and a byte of flags.
    const auto dirtEntry = [](uint8_t count) {
        return std::string{static_cast<char>(testsupport::DemoItems::kDirt & 0xFF),
                           static_cast<char>(testsupport::DemoItems::kDirt >> 8), static_cast<char>(count), '\0'};
    };
    const uint8_t dirtAtFirst = testsupport::DemoInventory().Count(testsupport::DemoItems::kDirt);

    m_second = JoinSecondPlayer();
    ASSERT_TRUE(Play([&] { return m_server.GetClients().size() == 2; }));
    m_second->SendText(NET_MESSAGE_TEXT, "requestedName|Eve\n");
    m_second->SendText(NET_MESSAGE_GAME_TEXT, "action|enter_game\n");
    ASSERT_TRUE(Play([&] { return SecondPlayersAvatar() != nullptr; }));
    for (int hit = 0; hit < breakHits; ++hit)
        m_second->SendRecord(punch);
    ASSERT_TRUE(Play([&] { return GameLogic()->GetWorld()->GetTileMap()->GetTile(kColumn, ground)->m_foreground == 0; }))
        << "Eve's punches never broke the dirt";
    m_second->Leave();
    ASSERT_TRUE(Play([&] { return m_server.GetClients().size() == 1; }));

    m_second = JoinSecondPlayer();
    ASSERT_TRUE(Play([&] { return m_server.GetClients().size() == 2; }));
    m_second->SendText(NET_MESSAGE_TEXT, "requestedName|Eve\n");
    m_second->SendText(NET_MESSAGE_GAME_TEXT, "action|enter_game\n");
    const std::string kept = dirtEntry(static_cast<uint8_t>(dirtAtFirst + 1));
    ASSERT_TRUE(Play([&] { return m_second->Received(kept) || m_second->Received(dirtEntry(dirtAtFirst)); }))
        << "no inventory reached Eve";
    EXPECT_TRUE(m_second->Received(kept)) << "Eve's inventory is a new player's";
}

INSTANTIATE_TEST_SUITE_P(Transports, DemoRelayTest,
                         ::testing::Values(LoopbackGameServer::Transport::kENet, LoopbackGameServer::Transport::kTcp),
                         [](const ::testing::TestParamInfo<LoopbackGameServer::Transport>& info) {
                             return info.param == LoopbackGameServer::Transport::kENet ? "ENet" : "Tcp";
                         });

}  // namespace
