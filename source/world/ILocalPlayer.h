// The local player as the world model sees it: the values its tile, lock, NPC and robot rules read
// and the reactions they start. The networked avatars implement it for the local avatar; the world
// reaches it through GetLocalPlayerLink (null while there is no local player).
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"

#include <cstdint>

class PlayerItems;
class PveNpc;
class PveShot;
class Tile;

// Bit of the avatar's state flags that NPCs and robots read as "out of reach".
inline constexpr uint32_t kAvatarStateUntouchable = 0x400;
// Render animation states the world model reads or sets.
inline constexpr int32_t kAvatarAnimPunch = 4;
inline constexpr int32_t kAvatarAnimDying = 6;

class ILocalPlayer {
public:
    virtual ~ILocalPlayer() = default;

    virtual int32_t GetNetID() const = 0;
    virtual int32_t GetUserID() const = 0;
    // The guild id and role number the server set ("OnGuildDataChanged").
    virtual int32_t GetGuildID() const = 0;
    virtual int32_t GetGuildRole() const = 0;
    // The faction switch and number the server set ("OnFactionDataChanged").
    virtual bool IsFactionSwitchOn() const = 0;
    virtual int32_t GetFactionNumber() const = 0;
    // The switch of gate item 4706, 4710 or 4744.
    virtual bool IsGateSwitchOn(int32_t gateItem) const = 0;
    // Whether one of the avatar's five touched tiles shows `item`.
    virtual bool TouchedTilesContainItem(int32_t item) const = 0;
    // The mark the server set with "OnSetFriendOfWorldOwner".
    virtual bool IsFriendOfWorldOwner() const = 0;
    // The avatar's world box (x, y, x + width, y + height).
    virtual CL_Rect<float> GetRect() const = 0;
    virtual CL_Vec2<float> GetRenderPos() const = 0;
    virtual uint32_t GetStateFlags() const = 0;
    // Whether either of its two "OnInvis" flags is set.
    virtual bool HasInvisFlag() const = 0;
    virtual int32_t GetRenderAnimState() const = 0;
    virtual void SetRenderAnimState(int32_t state) = 0;
    virtual int32_t GetPunchEffectId() const = 0;
    // The item in displayed clothing slot `slot` (0 to 8).
    virtual int32_t GetClothing(int32_t slot) const = 0;
    virtual bool IsFacingLeft() const = 0;
    // The player's own inventory and worn clothing (the sight radius reads them); null where the
    // game keeps none.
    virtual const PlayerItems* GetPlayerItems() const = 0;

    virtual void KnockBackFrom(CL_Vec2<float> point) = 0;
    // Unless already dying: asks the server to respawn it after a deadly touch, and starts the death.
    virtual void RequestSpikeRespawn() = 0;
    // Reverses the horizontal (or vertical) part of the velocity; `flag` is the robot item's 0x40.
    virtual void BounceHorizontally(float* velocityX, float* velocityY, bool flag) = 0;
    virtual void BounceVertically(float* velocityX, float* velocityY, bool flag) = 0;
    // Thrown away by a PvE NPC's touch or shot, with the hit reported to the server.
    virtual void OnPveNpcTouch(const PveNpc& npc) = 0;
    virtual void OnPveShotHit(const PveShot& shot) = 0;
    // Sets the render state's three colour factors to `factor` and its blend weight to `blend`,
    // from which the avatar fades back to normal.
    virtual void Flash(float factor, float blend) = 0;

    CL_Vec2<float> GetCenter() const { return GetRect().GetCenter(); }
    // The point the world camera follows: the avatar's centre unless its render state holds another.
    virtual CL_Vec2<float> GetCameraTarget() const { return GetCenter(); }
    // One of the two tiles the server named for the avatar's challenge; they shed light in the dark.
    virtual bool IsChallengeTile(const Tile* tile) const
    {
        (void)tile;
        return false;
    }
    // One of the two tiles the avatar is acting on; the drawing makes them jitter.
    virtual bool IsActingOnTile(const Tile* tile) const
    {
        (void)tile;
        return false;
    }
    // Whether the avatar plays in a team of the team game (the team gates show it).
    virtual bool IsInTeam() const { return false; }
    // Invisible to NPCs and robots: an "OnInvis" flag together with bit 0 of the state flags.
    bool IsInvisible() const { return HasInvisFlag() && (GetStateFlags() & 1) != 0; }
    // Out of reach of robots and their shots: the untouchable state flag, or invisible.
    bool IsUntouchable() const { return (GetStateFlags() & kAvatarStateUntouchable) != 0 || IsInvisible(); }
};
