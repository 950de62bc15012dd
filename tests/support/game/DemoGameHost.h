// The bundled game server's demo for every client of one LoopbackGameServer: each client has its own
// DemoGameSession (its own avatar net id and scripted players), all share the worlds as their players
// left them, a player connecting again finds what it owned under its name (its wallet and inventory),
// and players in the same world see each other: a player appears to the others when
// entering and goes when leaving (for another world or the world select menu) or disconnecting, and
// its moves, chat and what it does to the world (its tile hits and changes and pick-ups) reach them.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/DemoKeptWorlds.h"
#include "tests/support/game/DemoOwnings.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

class LoopbackGameServer;
struct ReceivedMessage;

class DemoGameHost {
public:
    // Net ids of the clients' own avatars: this plus the client number, clear of the scripted ones.
    static constexpr int32_t kClientNetIDBase = 100;

    // Answers the messages from `firstNew` on (each to its client), relays what the others in the
    // same world see, forgets clients that went and moves every client's scripted players.
    void Update(LoopbackGameServer& server, const std::vector<ReceivedMessage>& received, size_t firstNew,
                uint64_t nowMs);

    // Null for a client the host has not met.
    const DemoGameSession* GetSession(int32_t client) const;
    // Every client's wallet calls give the local time of day (DemoStore::UseRealClock).
    void UseRealClock() { m_realClock = true; }
    // Every client's demo shows off the game's looks (DemoGameSession::ShowOff).
    void ShowOff() { m_showOff = true; }

private:
    struct Player {
        explicit Player(int32_t netID) : session(netID) {}
        DemoGameSession session;
        CL_Vec2<float> position;
    };

    Player& PlayerOf(int32_t client);
    void ForgetGoneClients(LoopbackGameServer& server);
    // Every other client in `world`, with its player.
    std::vector<std::pair<int32_t, Player*>> OthersIn(const std::string& world, int32_t client);
    void Arrive(LoopbackGameServer& server, int32_t client);
    void Leave(LoopbackGameServer& server, int32_t client, const std::string& world);
    void Relay(LoopbackGameServer& server, const ReceivedMessage& message);
    // What the client's player (or its scripted builder) did to its world since the last call, to the
    // others in that world.
    void ShowWorldChanges(LoopbackGameServer& server, int32_t client);

    std::map<int32_t, std::unique_ptr<Player>> m_players;
    std::shared_ptr<DemoKeptWorlds> m_worlds = std::make_shared<DemoKeptWorlds>();
    DemoKeptOwnings m_ownings;
    bool m_realClock = false;
    bool m_showOff = false;
};

}  // namespace testsupport
