// One pet battle as the client shows it: two sides, each a player (named by net id) or a world tile,
// with an active pet (slot 0) and a bench pet (slot 1), status slots, cooldowns, messages and the
// arena background. The server decides everything; the battle applies its commands and moves the
// pets to their points. Game thread only.
#pragma once

#include "avatar/AvatarRenderData.h"
#include "avatar/PetRenderData.h"
#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"
#include "items/PetBattleStart.h"

#include <array>
#include <cstdint>
#include <string>

class WorldCamera;

// Whole seconds left of a battle time in milliseconds, rounded to the nearest; 0 once it has passed.
int32_t BattleSecondsLeft(int32_t ms);
// A battle time after `stepMs` more milliseconds have passed: 0 at the least.
int32_t BattleTimeAfter(int32_t ms, int32_t stepMs);

struct PetBattlePet {
    std::string name;
    std::array<int32_t, 3> abilities{};
    int32_t health = 0;
    int32_t maxHealth = 0;
    // Position, scripted actions, size, tint and animation time of the pet.
    PetRenderData render;
    float hitReaction = 0.0f;
    std::array<int32_t, 3> cooldowns{};
    int32_t element = 0;
    float displayedHealth = 0.0f;
};

struct PetBattleStatus {
    int32_t type = 0;
    uint8_t level = 0;
    int32_t param = 0;
};

struct PetBattleSide {
    std::string name;
    // The side's player; -1 for a tile side.
    int32_t netId = -1;
    int32_t tileX = 0;
    int32_t tileY = 0;
    // The side's anchor, which every pet point is measured from: its position (the middle of the
    // bottom edge of its rectangle), rectangle and facing (0 right, 1 left). The pets' owner.
    AvatarRenderData render;
    std::array<PetBattlePet, 2> pets;
    std::array<PetBattleStatus, kPetBattleStatusSlots> statuses;
    int32_t swapCooldown = 0;
    int32_t selectedAction = -1;
    std::string message;
    uint32_t messageTick = 0;
};

class PetBattle {
public:
    // Pet point kinds of GetPetSlotPos.
    static constexpr int32_t kPointBench = 1;
    static constexpr int32_t kPointFront = 2;
    static constexpr int32_t kPointFainted = 3;

    // Fills the battle from a start message read whole. When a side's avatar is not in the world the
    // battle stays inactive and no avatar is marked as fighting.
    void Begin(int32_t battleId, const PetBattleStart& start);
    void End();
    bool HasLocalPlayer() const;
    // Side 0 or 1 of the avatar; null when it fights on neither side.
    PetBattleSide* GetSideOf(int32_t netId);

    void AddStatus(int32_t side, int32_t type, int32_t level, int32_t param);
    void RemoveStatus(int32_t side, int32_t type);
    int32_t GetStatusLevel(int32_t side, int32_t type) const;
    bool IsConfused(int32_t side) const;
    int32_t GetGlobalCooldown(int32_t side) const;

    void ShowDamage(int32_t side, int32_t amount, int32_t newHealth, int32_t slot, int32_t flags);
    void ShowHeal(int32_t side, int32_t amount, int32_t newHealth, int32_t slot);
    void SwapPets(int32_t side, int32_t petItem, int32_t cooldownFloor, int32_t swapCooldown);
    void SetArena(int32_t mode);
    void PlayEvent(int32_t kind, int32_t side);
    void UseAbility(int32_t side, int32_t targetSide, int32_t slot, int32_t ability, int32_t outcome,
                    int32_t cooldown);

    // One frame of `seconds`: timers, cooldowns, sizes, fainting, pets walking back to their points
    // and, twice a second, the status particles.
    void Update(float seconds);
    // The particles of the side's statuses around its active pet; nothing for the bench pet.
    void SpawnStatusEffects(int32_t side, int32_t slot);

    // The four pets into the world with the avatar renderer's pet drawer, tinted by their actions
    // and (the active pets) by their side's statuses; pass 1 draws the active pets, pass 2 the bench
    // pets, any other pass all four. `flag` draws the shadow form.
    void DrawPets(int32_t flag, int32_t pass);
    // Over the world, in screen pixels, for a battle the local player fights in: the side names just
    // above `inventoryTopY` (the top of the HUD's inventory panel), a health bar for each pet with
    // its name in its element's colour, and each side's message for 5 seconds below the side.
    void DrawHud(const WorldCamera& camera, float inventoryTopY) const;

    CL_Vec2<float> GetPetSlotPos(int32_t side, int32_t slot, int32_t kind) const;
    void MovePetToSlot(int32_t side, int32_t slot, int32_t kind);

    bool IsActive() const { return m_active; }
    int32_t GetBattleId() const { return m_battleId; }
    int32_t GetArenaMode() const { return m_arenaMode; }
    const PetBattleSide& GetSide(int32_t side) const { return m_sides[static_cast<size_t>(side)]; }
    PetBattleSide& GetSide(int32_t side) { return m_sides[static_cast<size_t>(side)]; }

private:
    static bool IsSide(int32_t side) { return side == 0 || side == 1; }
    // A time the server sent, in milliseconds: one below 0 has passed already (a log line says so, at a
    // limited rate), so every time the battle keeps is 0 or more.
    int32_t TimeFromServer(int32_t ms) const;
    // Anchor and rectangle of a side from its avatar or tile; false when its avatar has gone.
    static bool PlaceSide(PetBattleSide& side);
    void FaceEachOther();

    bool m_active = false;
    int32_t m_arenaMode = 0;
    int32_t m_battleId = 0;
    float m_blinkTimer = 0.0f;
    bool m_blinkPhase = false;
    std::array<PetBattleSide, 2> m_sides;
};
