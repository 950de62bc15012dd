// The bundled game server's demo: what it answers to one client over a LoopbackGameServer (several
// clients each have their own, DemoGameHost). The login is accepted announcing the demo item
// database (sent when the client asks for it), and a player who logs on with a BramID is told the
// account is theirs and secured, and plays under its name; entering the game sends the world "START", the
// inventory, the local player and two scripted players, each dressed, the wallet (so the HUD's gem
// counter shows it from the first frame in the world) and a welcome dialog (its answer is thanked in
// the console). The scripted players walk to and fro on the ground, greet the
// player and answer what it says, in words that suit the world they stand in, and in START one
// builds a bridge over the pond plank by plank (no plank over the player in the water); showing off
// (ShowOff), they wear clothes with looks of their own and START now and then shows a firework over
// the house and sparkles at the spawn. Chat is echoed to the world's chat (the command "/help" opens
// the help menu instead). The worlds are kept as their players change them (DemoKeptWorlds), and what
// the player owns (DemoOwnings: its wallet and inventory), both shared by every client of a
// DemoGameHost, which keeps the ownings under the player's name: a punch hits a
// block, which breaks after its hits (healing when left alone a while) and goes to the inventory; a
// placement of a block the player has takes one of it; a dropped object the player touches is picked
// up. A join request moves the player to the world it names (a name the demo refuses, DemoWorldNames,
// is answered with the failure to enter), the world select's check of a name says whether the demo
// refuses it, has the world or would make it, Exit World takes it out of its world, a
// player who died (or asks to respawn) is placed back at the world's spawn, the inventory's INFO,
// TRASH and DROP and the pause menu's Club Rewards are answered with a dialog, and the pause menu's
// Get BramID with the dialog that makes an account.
// Names are sent in white as a server sends them ("`wAda``"). The store and the community hub
// answer as DemoStore says. The caller polls the server, then calls Update.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "source/session/ZezuUpdatePacket.h"
#include "tests/support/game/DemoInventory.h"
#include "tests/support/game/DemoKeptWorlds.h"
#include "tests/support/game/DemoOwnings.h"
#include "tests/support/game/DemoStore.h"
#include "tests/support/game/DemoWorld.h"
#include "tests/support/game/ItemsDatBuilder.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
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
    // How long a dead player lies before it is back at the world's spawn.
    static constexpr uint32_t kRespawnDelayMs = 1000;

    // `localNetID` is the net id of the client's own avatar.
    explicit DemoGameSession(int32_t localNetID = kLocalNetID);

    // A new client.
    void Restart();
    // Answers the messages the client sent since the last call (from `received`, which holds at
    // least those) and moves the scripted players; `nowMs` is any steadily rising millisecond count.
    void Update(LoopbackGameServer& server, const std::vector<ReceivedMessage>& received, size_t firstNew,
                uint64_t nowMs);
    // The same in two steps: one message answered, and the scripted players moved when due.
    void Answer(LoopbackGameServer& server, const ReceivedMessage& message);
    void Tick(LoopbackGameServer& server, uint64_t nowMs);

    const ItemsDatBuilder& GetItems() const { return m_items; }
    // The world the client is in, or "" before it entered one and after it exited one.
    const std::string& GetWorldName() const { return m_worldName; }
    // The name the client logged on with.
    const std::string& GetPlayerName() const { return m_playerName; }
    int32_t GetLocalNetID() const { return m_localNetID; }
    const DemoStore& GetStore() const { return m_owned->store; }
    const DemoInventory& GetInventory() const { return m_owned->inventory; }
    // The records of the world's changes this client's player (or its scripted bridge builder) made
    // since the last call (tile hits and changes, objects picked up), for the others in the same world.
    std::vector<ZezuUpdatePacket> TakeWorldRecords();
    // From now on the worlds are those `worlds` keeps, which other sessions may share (a session
    // alone has its own).
    void ShareWorlds(std::shared_ptr<DemoKeptWorlds> worlds) { m_worlds = std::move(worlds); }
    // The wallet calls give the local time of day (DemoStore::UseRealClock).
    void UseRealClock()
    {
        m_realClock = true;
        m_owned->store.UseRealClock();
    }
    // From now on the player owns what `owned` holds (kept for its name by the host); until then, and
    // after Restart, what a session alone keeps.
    void ShareOwnings(std::shared_ptr<DemoOwnings> owned);
    // From now on the demo shows off the game's looks: the scripted players wear clothes with looks of
    // their own (a cape and a goose that follows, and wings) and START puts on its show of effects.
    // The bundled server's choice: their particles and the pet draw on the world's random sequence,
    // which the sky's clouds share, so pictures of in-process tests would hang on timing.
    void ShowOff();

private:
    void AnswerText(LoopbackGameServer& server, const std::string& text);
    void AnswerRecord(LoopbackGameServer& server, const ReceivedMessage& message);
    // The inventory panel's INFO, TRASH and DROP for an item: its name and count, or that the demo
    // keeps what the player owns.
    void AnswerInventoryButton(LoopbackGameServer& server, const std::string& action, const std::string& text);
    // The pause menu's Get BramID: the dialog that makes an account, and its answer.
    void AnswerAccountRequest(LoopbackGameServer& server, const std::string& text);
    // A tile change the client asks for: a punch (the fist) or a placement.
    void AnswerTileChange(LoopbackGameServer& server, const ZezuUpdatePacket& request);
    void Punch(LoopbackGameServer& server, int32_t x, int32_t y);
    void Place(LoopbackGameServer& server, int32_t x, int32_t y, int32_t item);
    void AnswerPickUp(LoopbackGameServer& server, const ZezuUpdatePacket& request);
    // The world the client is in, as its players left it.
    DemoKeptWorlds::Kept& KeptWorld() { return m_worlds->Get(m_worldName); }
    // Sends the record to the client and keeps it for the others in the world.
    void SendWorldRecord(LoopbackGameServer& server, const ZezuUpdatePacket& record);
    void EnterWorld(LoopbackGameServer& server, const std::string& name);
    // The world select's check of the name (as the demo keeps it) answered: refused, there, or to be made.
    void AnswerWorldCheck(LoopbackGameServer& server, const std::string& name);
    // A join request for a name the demo refuses: the player is told, and stays where it is.
    void RefuseWorld(LoopbackGameServer& server);
    // Answers a death (`killFirst`: one the player asked for, which the server plays) by placing the
    // player back at the spawn of its world.
    void Respawn(LoopbackGameServer& server, bool killFirst);
    void MoveScriptedPlayers(LoopbackGameServer& server, uint64_t nowMs);
    void BuildBridge(LoopbackGameServer& server, int32_t builderNetID);
    // Whether the client's own avatar, as its last state record put it, is in the pond below the
    // bridge's planks.
    bool IsLocalPlayerUnderTheBridge() const;
    // The START world's firework and sparkles, on their steps.
    void PlayEffects(LoopbackGameServer& server);
    void AnswerChat(LoopbackGameServer& server);

    int32_t m_localNetID;
    ItemsDatBuilder m_items;
    std::shared_ptr<DemoOwnings> m_owned = std::make_shared<DemoOwnings>();
    bool m_realClock = false;
    std::shared_ptr<DemoKeptWorlds> m_worlds = std::make_shared<DemoKeptWorlds>();
    std::vector<ZezuUpdatePacket> m_worldRecords;
    // The time of the last Tick.
    uint64_t m_nowMs = 0;
    std::string m_worldName;
    std::string m_playerName = "Player";
    uint64_t m_nextStepMs = 0;
    uint32_t m_step = 0;
    int32_t m_bridgePlanks = 0;
    uint32_t m_answers = 0;
    CL_Vec2<float> m_localPosition;
    bool m_showOff = false;
};

// A player's name as the server shows it: in white.
std::string DemoShownName(const std::string& name);
// The help menu's mark-up the chat's "/help" brings: the demo's topics, each with its picture and title.
std::string DemoHelpMenu();
// The spawn call's text for an avatar named `name` (as it stands) at (x, y); `local` makes it the
// client's own.
std::string DemoSpawnText(int32_t netID, const std::string& name, float x, float y, bool local);
// Sends that avatar's spawn call.
void SendDemoSpawn(LoopbackGameServer& server, int32_t netID, const std::string& name, float x, float y, bool local);
// Removes the avatar `netID` from the client's world.
void SendDemoRemoval(LoopbackGameServer& server, int32_t netID);
// Dresses the avatar `netID` in `outfit`.
void SendDemoClothing(LoopbackGameServer& server, int32_t netID, const DemoOutfit& outfit);
// What a chat text ("action|input" ... "|text|...") says; "" for any other text.
std::string DemoChatLine(const std::string& clientText);
// The console line and the talk bubble of `name`'s avatar `netID` saying `said`.
void SendDemoChat(LoopbackGameServer& server, int32_t netID, const std::string& name, const std::string& said);

}  // namespace testsupport
