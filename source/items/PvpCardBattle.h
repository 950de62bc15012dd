// One PvP card battle as the client shows it: two players, each with health, a health bar and a
// queue of actions that the battle plays out at most two per side every half second. The server
// decides everything; it ends a battle with a command, and the battle ends for real once both queues
// are played out. Players are named by net id and looked up on use. Game thread only.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "items/PvpCardAction.h"
#include "items/PvpCardBattleStart.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

class WorldCamera;
struct PvpCardBuffs;

struct PvpCardBattleSide {
    std::deque<PvpCardAction> actions;
    std::string name;
    int32_t netId = -1;
    // The side's point while its player was last seen.
    CL_Vec2<float> position;
    int32_t health = 0;
    int32_t maxHealth = 0;
    bool showHealthBar = true;
};

class PvpCardBattle {
public:
    // Seconds between two ticks of the action queues.
    static constexpr float kActionInterval = 0.5f;
    // Actions a side's queue holds. Played two every half second, 256 take over a minute; a server
    // that queues faster than they play would grow the queue without end, so the rest is refused.
    static constexpr size_t kMaxQueuedActions = 256;

    // Fills the battle from a start message read whole; the queues stay as they are. When a player
    // is not in the world the battle stays inactive and no player is marked as fighting.
    void Begin(int32_t battleId, const PvpCardBattleStart& start);
    void End();
    // One frame of `seconds`: ends a pending battle whose queues are empty, plays queued actions.
    void Update(float seconds);
    // The health bars over the players, in screen pixels through the camera; a max health of 0
    // draws an empty bar.
    void DrawHealthBars(const WorldCamera& camera) const;
    bool HasLocalPlayer() const;
    // The side's point: its player's feet while the player is in the world, else where it was last.
    CL_Vec2<float> GetSidePos(int32_t side) const;

    void QueueElemental(int32_t side, int32_t element, int32_t newHealth, int32_t damage);
    void QueueActivateCard(int32_t side, int32_t item, int32_t sign);
    void QueueHeal(int32_t side, int32_t newHealth, int32_t value);
    // Entries whose value is 0 or below queue nothing.
    void QueueBuffs(int32_t side, const PvpCardBuffs& buffs);
    void SetEndPending() { m_endPending = true; }
    void HideHealthBar(int32_t side);

    bool IsActive() const { return m_active; }
    bool IsEndPending() const { return m_endPending; }
    int32_t GetBattleId() const { return m_battleId; }
    const PvpCardBattleSide& GetSide(int32_t side) const { return m_sides[static_cast<size_t>(side)]; }
    PvpCardBattleSide& GetSide(int32_t side) { return m_sides[static_cast<size_t>(side)]; }

private:
    static bool IsSide(int32_t side) { return side == 0 || side == 1; }
    void Queue(int32_t side, const PvpCardAction& action);

    std::array<PvpCardBattleSide, 2> m_sides;
    bool m_endPending = false;
    bool m_active = false;
    int32_t m_battleId = 0;
    float m_actionTimer = 0.0f;
};
