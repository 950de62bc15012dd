// The local player's avatar as the world model sees it (its tile, lock, NPC and robot rules):
// installed as the world's local player link while the local avatar lives.
#pragma once

#include "world/ILocalPlayer.h"

class NetAvatar;

class NetAvatarWorldLink final : public ILocalPlayer {
public:
    explicit NetAvatarWorldLink(NetAvatar& avatar) : m_avatar(avatar) {}

    int32_t GetNetID() const override;
    int32_t GetUserID() const override;
    // Guild data and gate switches are not kept by the avatar yet: none.
    int32_t GetGuildID() const override { return 0; }
    int32_t GetGuildRole() const override { return 0; }
    bool IsFactionSwitchOn() const override;
    int32_t GetFactionNumber() const override;
    bool IsGateSwitchOn(int32_t) const override { return false; }
    bool TouchedTilesContainItem(int32_t item) const override;
    bool IsFriendOfWorldOwner() const override;
    CL_Rect<float> GetRect() const override;
    // While dying, the point the death animation drifts to.
    CL_Vec2<float> GetCameraTarget() const override;
    bool IsChallengeTile(const Tile* tile) const override;
    bool IsActingOnTile(const Tile* tile) const override;
    bool IsInTeam() const override;
    CL_Vec2<float> GetRenderPos() const override;
    uint32_t GetStateFlags() const override;
    bool HasInvisFlag() const override;
    int32_t GetRenderAnimState() const override;
    void SetRenderAnimState(int32_t state) override;
    int32_t GetPunchEffectId() const override;
    int32_t GetClothing(int32_t slot) const override;
    bool IsFacingLeft() const override;
    const PlayerItems* GetPlayerItems() const override;
    void KnockBackFrom(CL_Vec2<float> point) override;
    void RequestSpikeRespawn() override;
    void BounceHorizontally(float* velocityX, float* velocityY, bool flag) override;
    void BounceVertically(float* velocityX, float* velocityY, bool flag) override;
    void OnPveNpcTouch(const PveNpc& npc) override;
    void OnPveShotHit(const PveShot& shot) override;
    void Flash(float factor, float blend) override;

private:
    NetAvatar& m_avatar;
};
