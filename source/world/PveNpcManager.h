// The player-against-monster NPCs of a PvE world. The server's "OnActivatePVENPCManager" turns
// every spawner tile into a live NPC; from then on the client moves, animates and draws them, lets
// them shoot and touch the local player, tests the local player's attacks against them and reports
// their positions, while the server steers them with "OnUpdatePVENPC", knock-backs and boss
// commands. One manager lives as long as the game logic component. Nothing here runs while the
// server's protocol number is below 999999.
#pragma once

#include "world/PveBoss.h"
#include "world/PveNpc.h"
#include "world/PveShot.h"

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class VariantList;
class World;
struct ZezuUpdatePacket;

// Weapon reach classes of an item's flag word, and the classes reports carry.
inline constexpr uint32_t kReachFlagMelee = 0x100000;
inline constexpr uint32_t kReachFlagRanged = 0x200000;
inline constexpr uint32_t kReachFlagReach = 0x400000;
inline constexpr uint8_t kReachClassMelee = 0;
inline constexpr uint8_t kReachClassReach = 1;
inline constexpr uint8_t kReachClassRanged = 2;

class PveNpcManager {
public:
    PveNpcManager() = default;
    virtual ~PveNpcManager() = default;
    PveNpcManager(const PveNpcManager&) = delete;
    PveNpcManager& operator=(const PveNpcManager&) = delete;

    // "OnActivatePVENPCManager" (element 0): the world's spawners become NPCs; a non-zero
    // `bossSwitch` sets up the boss.
    void Activate(uint32_t bossSwitch);
    // "OnDeactivatePVENPCManager", and leaving a world.
    void Deactivate();
    // "OnUpdatePVENPC": element 0 the NPC count, element 1 twelve "|"-separated fields per NPC.
    void OnUpdatePveNpc(VariantList* args);
    // A received ZEZU_PVE_NPC record: byte 3 0 knocks an NPC back, 1 toggles the boss.
    void OnPveNpcPacket(const ZezuUpdatePacket& record);
    // Switches the boss between guarding and exposed, while active with the boss switch on.
    void ToggleBoss();
    void Update();
    void Render();
    // The local player's attack with `weaponItem` (its displayed clothing slot 5); true whenever
    // the server speaks the extended protocol.
    bool HitTest(int32_t weaponItem, CL_Vec2<float> playerCentre, CL_Vec2<float> touched);
    void AddShot(std::unique_ptr<PveShot> shot);
    // Sends a ZEZU_PVE_NPC attack report.
    void SendAttack(uint8_t reachClass, uint8_t targetByte, int32_t targetID, CL_Vec2<float> hitPos,
                    CL_Vec2<float> playerCentre) const;

    bool IsActive() const { return m_active != 0; }
    bool HasBossSwitch() const { return m_bossSwitch != 0; }
    std::vector<PveNpc>& GetNpcs() { return m_npcs; }
    const std::list<std::unique_ptr<PveShot>>& GetShots() const { return m_shots; }
    const std::vector<CL_Rect<float>>& GetRoomBoxes() const { return m_roomBoxes; }
    PveBoss& GetBoss() { return m_boss; }
    int32_t GetReportIndex() const { return m_reportIndex; }

private:
    void BuildRooms(World& world);
    PveNpc* FindNpc(int32_t npcID);
    bool HitNpc(const PveNpc& npc, uint32_t reachFlags, CL_Vec2<float> playerCentre, CL_Vec2<float> touched,
                uint8_t* reachClass) const;

    std::vector<PveNpc> m_npcs;
    std::list<std::unique_ptr<PveShot>> m_shots;
    PveBoss m_boss;
    int32_t m_reportIndex = 0;
    uint32_t m_nextReportTime = 0;
    std::vector<CL_Rect<float>> m_roomBoxes;
    uint8_t m_active = 0;
    uint8_t m_bossSwitch = 0;
};
