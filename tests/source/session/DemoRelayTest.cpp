// The bundled server's demo with two players: the game client and a second player (a bare ENet peer
// speaking the protocol as a client does) in the same world see each other arrive, move, talk and
// leave.
#include "source/avatar/NetAvatar.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"
#include "source/session/ZezuUpdatePacket.h"
#include "tests/support/game/DemoGameHost.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/LoopbackGameServer.h"

#include <enet/enet.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::DemoGameHost;
using testsupport::LoopbackGameServer;

// A second player: an ENet peer that sends what a client sends and keeps every message it receives.
class BarePlayer {
public:
    explicit BarePlayer(uint16_t port)
    {
        m_host = enet_host_create(nullptr, 1, 2, 0, 0);
        m_host->checksum = enet_crc32;
        enet_host_compress_with_range_coder(m_host);
        ENetAddress address{};
        enet_address_set_host(&address, "127.0.0.1");
        address.port = port;
        m_peer = enet_host_connect(m_host, &address, 2, 0);
    }
    ~BarePlayer()
    {
        if (m_peer)
            enet_peer_reset(m_peer);
        enet_host_destroy(m_host);
    }
    BarePlayer(const BarePlayer&) = delete;
    BarePlayer& operator=(const BarePlayer&) = delete;

    void Poll()
    {
        ENetEvent event;
        while (enet_host_service(m_host, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                m_received.emplace_back(event.packet->data, event.packet->data + event.packet->dataLength);
                enet_packet_destroy(event.packet);
            }
        }
    }
    void SendText(uint32_t type, const std::string& text)
    {
        std::vector<uint8_t> message(4);
        std::memcpy(message.data(), &type, 4);
        message.insert(message.end(), text.begin(), text.end());
        Send(message);
    }
    void SendRecord(const ZezuUpdatePacket& packet)
    {
        std::vector<uint8_t> message(4 + kZezuPacketSize);
        const uint32_t type = NET_MESSAGE_ZEZU_PACKET;
        std::memcpy(message.data(), &type, 4);
        std::memcpy(message.data() + 4, &packet, kZezuPacketSize);
        Send(message);
    }
    void Leave()
    {
        enet_peer_disconnect_now(m_peer, 0);
        m_peer = nullptr;
    }
    // Whether a message it received holds `text` (function names and their texts travel as bytes).
    bool Received(const std::string& text) const
    {
        return std::any_of(m_received.begin(), m_received.end(), [&](const std::vector<uint8_t>& message) {
            return std::search(message.begin(), message.end(), text.begin(), text.end()) != message.end();
        });
    }

private:
    void Send(std::vector<uint8_t> message)
    {
        message.push_back(0);
        enet_peer_send(m_peer, 0, enet_packet_create(message.data(), message.size(), ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(m_host);
    }

    ENetHost* m_host = nullptr;
    ENetPeer* m_peer = nullptr;
    std::vector<std::vector<uint8_t>> m_received;
};

class DemoRelayTest : public testsupport::GameSessionTest {
protected:
    DemoRelayTest() { m_app->GetVar("name")->SetString("Bob"); }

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

TEST_F(DemoRelayTest, PlayersInOneWorldSeeEachOtherArriveMoveTalkAndLeave)
{
    StartClient(&m_server);
    ASSERT_TRUE(Play([&] { return GameLogic()->GetLocalPlayer() != nullptr; }));
    EXPECT_EQ(GameLogic()->GetLocalPlayer()->m_netID, kFirstNetID);

    m_second = std::make_unique<BarePlayer>(m_server.GetPort());
    ASSERT_TRUE(Play([&] { return m_server.GetClients().size() == 2; }));
    m_second->SendText(NET_MESSAGE_TEXT, "requestedName|Eve\n");
    m_second->SendText(NET_MESSAGE_GAME_TEXT, "action|enter_game\n");
    ASSERT_TRUE(Play([&] { return SecondPlayersAvatar() != nullptr; }));
    EXPECT_EQ(SecondPlayersAvatar()->GetName(), "Eve");
    ASSERT_TRUE(Play([&] { return m_second->Received("name|Bob"); }));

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

}  // namespace
