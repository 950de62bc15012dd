// The demo for several clients; see DemoGameHost.h.
#include "tests/support/game/DemoGameHost.h"

#include "engine/core/VariantList.h"
#include "source/session/NetMessage.h"
#include "source/session/ZezuUpdatePacket.h"
#include "tests/support/game/DemoWorld.h"
#include "tests/support/game/LoopbackGameServer.h"

#include <algorithm>

namespace testsupport {

void DemoGameHost::Update(LoopbackGameServer& server, const std::vector<ReceivedMessage>& received, size_t firstNew,
                          uint64_t nowMs)
{
    ForgetGoneClients(server);
    for (size_t i = firstNew; i < received.size(); ++i) {
        const ReceivedMessage& message = received[i];
        Player& player = PlayerOf(message.client);
        const std::string before = player.session.GetWorldName();
        const std::string nameBefore = player.session.GetPlayerName();
        server.SelectClient(message.client);
        player.session.Answer(server, message);
        // Logged on: the player owns what it owned when it played here before.
        if (player.session.GetPlayerName() != nameBefore)
            player.session.ShareOwnings(m_ownings.Of(player.session.GetPlayerName()));
        if (player.session.GetWorldName() != before) {
            Leave(server, message.client, before);
            if (!player.session.GetWorldName().empty()) {
                player.position = {kDemoSpawnX, DemoSpawnY(player.session.GetWorldName())};
                Arrive(server, message.client);
            }
        }
        Relay(server, message);
    }
    for (auto& [client, player] : m_players) {
        server.SelectClient(client);
        player->session.Tick(server, nowMs);
        ShowWorldChanges(server, client);
    }
}

void DemoGameHost::ShowWorldChanges(LoopbackGameServer& server, int32_t client)
{
    DemoGameSession& session = m_players.at(client)->session;
    for (const ZezuUpdatePacket& record : session.TakeWorldRecords()) {
        for (const auto& [other, player] : OthersIn(session.GetWorldName(), client)) {
            server.SelectClient(other);
            server.SendPacket(record);
        }
    }
}

const DemoGameSession* DemoGameHost::GetSession(int32_t client) const
{
    const auto found = m_players.find(client);
    return found == m_players.end() ? nullptr : &found->second->session;
}

DemoGameHost::Player& DemoGameHost::PlayerOf(int32_t client)
{
    std::unique_ptr<Player>& player = m_players[client];
    if (!player) {
        player = std::make_unique<Player>(kClientNetIDBase + client);
        player->session.ShareWorlds(m_worlds);
        if (m_realClock)
            player->session.UseRealClock();
        if (m_showOff)
            player->session.ShowOff();
    }
    return *player;
}

void DemoGameHost::ForgetGoneClients(LoopbackGameServer& server)
{
    const std::vector<int32_t> connected = server.GetClients();
    for (auto it = m_players.begin(); it != m_players.end();) {
        if (std::find(connected.begin(), connected.end(), it->first) != connected.end()) {
            ++it;
            continue;
        }
        const std::string world = it->second->session.GetWorldName();
        const int32_t client = it->first;
        it = m_players.erase(it);
        Leave(server, client, world);
    }
}

std::vector<std::pair<int32_t, DemoGameHost::Player*>> DemoGameHost::OthersIn(const std::string& world, int32_t client)
{
    std::vector<std::pair<int32_t, Player*>> others;
    if (world.empty())
        return others;
    for (auto& [other, player] : m_players) {
        if (other != client && player->session.GetWorldName() == world)
            others.emplace_back(other, player.get());
    }
    return others;
}

void DemoGameHost::Arrive(LoopbackGameServer& server, int32_t client)
{
    const Player& arriving = *m_players.at(client);
    const DemoGameSession& session = arriving.session;
    for (const auto& [other, player] : OthersIn(session.GetWorldName(), client)) {
        server.SelectClient(other);
        SendDemoSpawn(server, session.GetLocalNetID(), DemoShownName(session.GetPlayerName()), arriving.position.x,
                      arriving.position.y, false);
        SendDemoClothing(server, session.GetLocalNetID(), kDemoNewPlayerOutfit);
        server.SelectClient(client);
        SendDemoSpawn(server, player->session.GetLocalNetID(), DemoShownName(player->session.GetPlayerName()),
                      player->position.x, player->position.y, false);
        SendDemoClothing(server, player->session.GetLocalNetID(), kDemoNewPlayerOutfit);
    }
}

void DemoGameHost::Leave(LoopbackGameServer& server, int32_t client, const std::string& world)
{
    for (const auto& [other, player] : OthersIn(world, client)) {
        server.SelectClient(other);
        SendDemoRemoval(server, kClientNetIDBase + client);
    }
}

void DemoGameHost::Relay(LoopbackGameServer& server, const ReceivedMessage& message)
{
    Player& sender = *m_players.at(message.client);
    const DemoGameSession& session = sender.session;
    const auto others = OthersIn(session.GetWorldName(), message.client);
    if (message.type == NET_MESSAGE_ZEZU_PACKET) {
        ZezuUpdatePacket packet = message.Packet();
        if (packet.packetType == ZEZU_AVATAR_STATE) {
            // A client speaks for its own avatar only.
            packet.netID = session.GetLocalNetID();
            sender.position = {packet.posX, packet.posY};
            for (const auto& [other, player] : others) {
                server.SelectClient(other);
                server.SendPacket(packet);
            }
        }
        ShowWorldChanges(server, message.client);
        return;
    }
    if (message.type != NET_MESSAGE_GAME_TEXT && message.type != NET_MESSAGE_TEXT)
        return;
    const std::string said = DemoChatLine(message.Text());
    if (said.empty())
        return;
    for (const auto& [other, player] : others) {
        server.SelectClient(other);
        SendDemoChat(server, session.GetLocalNetID(), session.GetPlayerName(), said);
    }
}

}  // namespace testsupport
