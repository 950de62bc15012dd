// The bundled game server's demo: what it answers to one client over a LoopbackGameServer. The login
// is accepted announcing the demo item database (sent when the client asks for it); entering the
// game sends the world "START", the inventory, the local player, two scripted players who walk back
// and forth and a welcome dialog (its answer is thanked in the console); chat is echoed, tile punches and placements come back as tile changes, and a join
// request moves the player to the world it names. The caller polls the server, then calls Update.
#pragma once

#include "tests/support/game/DemoWorld.h"
#include "tests/support/game/ItemsDatBuilder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

class LoopbackGameServer;
struct ReceivedMessage;

class DemoGameSession {
public:
    static constexpr int32_t kLocalNetID = 1;
    static constexpr int32_t kFirstScriptedNetID = 2;
    static constexpr int kScriptedPlayerCount = 2;
    static constexpr uint64_t kScriptedStepMs = 100;

    DemoGameSession();

    // A new client.
    void Restart();
    // Answers the messages the client sent since the last call (from `received`, which holds at
    // least those) and moves the scripted players; `nowMs` is any steadily rising millisecond count.
    void Update(LoopbackGameServer& server, const std::vector<ReceivedMessage>& received, size_t firstNew,
                uint64_t nowMs);

    const ItemsDatBuilder& GetItems() const { return m_items; }
    // The world the client is in, or "" before it entered one.
    const std::string& GetWorldName() const { return m_worldName; }
    // The name the client logged on with.
    const std::string& GetPlayerName() const { return m_playerName; }

private:
    void Answer(LoopbackGameServer& server, const ReceivedMessage& message);
    void AnswerText(LoopbackGameServer& server, const std::string& text);
    void AnswerRecord(LoopbackGameServer& server, const ReceivedMessage& message);
    void EnterWorld(LoopbackGameServer& server, const std::string& name);
    void MoveScriptedPlayers(LoopbackGameServer& server, uint64_t nowMs);

    ItemsDatBuilder m_items;
    std::string m_worldName;
    std::string m_playerName = "Player";
    uint64_t m_nextStepMs = 0;
    uint32_t m_step = 0;
};

}  // namespace testsupport
