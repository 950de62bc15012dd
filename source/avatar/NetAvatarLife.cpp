// Death, respawn, freezing, server-set positions, races and countdowns.
#include "avatar/NetAvatar.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarPacketReceiver.h"
#include "avatar/AvatarPacketSender.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/VariantList.h"
#include "engine/core/FunctionObject.h"
#include "session/GameLogicComponent.h"
#include "world/Tile.h"
#include "world/WorldRenderer.h"
#include "world/WorldTileMap.h"

#include <algorithm>
#include <cmath>

namespace {

namespace F = AvatarStateFlags;

// Moves an avatar between the free, frozen and dead states and puts it where it is told to stand.
// A deadly touch goes through DieIfTouching to DieOnSpikes, which marks the avatar dead, lets
// OnKilled do the effects and then asks for a respawn. The way back is OnSetFreezeState, which
// calls Respawn when the state goes from dead to free. OnKilled splits on the packet receiver:
// with one, the avatar takes the received position and may stamp a trap block; without one, it
// resets its own play state and queues flags for sending.
constexpr int32_t kFreezeFree = 0;
constexpr int32_t kFreezeFrozen = 1;
constexpr int32_t kFreezeDead = 2;
constexpr float kDeathTrapReach = 6.0f;

bool IsDeathTrapBlock(const Tile* tile)
{
    const uint16_t shown = tile->GetVisibleForeground();
    return shown == 5274 || shown == 6994;
}

}  // namespace

void NetAvatar::DieOnSpikes(Tile* tile)
{
    if (m_freezeState != kFreezeFree)
        return;
    // Tile 6398 draws the avatar it kills toward itself.
    if (tile && tile->GetVisibleForeground() == 6398)
        m_renderData.SetPullTarget(true, tile->GetPixelPos());
    // Set before the effects and the request, so touching more spikes in later frames returns at
    // the check above until the state changes again.
    m_freezeState = kFreezeDead;
    OnKilled();
    std::string text = "action|respawn_spike\n";
    if (tile)
        text += "tileX|" + std::to_string(tile->m_x) + "\ntileY|" + std::to_string(tile->m_y) + "\n";
    AvatarHost& host = GetAvatarHost();
    host.SendAction(text);
    host.NoteRespawnWait();
}

void NetAvatar::DieIfTouching(Tile* tile)
{
    if (tile && tile->OverlapsRect(GetRect()))
        DieOnSpikes(tile);
}

void NetAvatar::OnKilled()
{
    if (m_pPacketReceiver) {
        // Before any packet the receiver holds no position to take.
        if (m_pPacketReceiver->m_targetTime != 0)
            m_pos = {m_pPacketReceiver->GetTarget().posX, m_pPacketReceiver->GetTarget().posY};
        m_renderData.SyncFromOwner(*this);
        Tile* under = GetTileUnderAvatar(*this);
        if (!under)
            return;
        if (IsDeathTrapBlock(under)) {
            under->StampDeathTrap();
        } else {
            CL_Rect<float> reach = GetRect();
            // The grown rectangle lets a trap block count when the avatar is near it without
            // overlapping it.
            reach.Inflate(kDeathTrapReach, kDeathTrapReach);
            for (int32_t dx = -1; dx <= 1; ++dx) {
                for (int32_t dy = -1; dy <= 1; ++dy) {
                    Tile* near = GetTileAt(under->m_x + dx, under->m_y + dy);
                    if (near && IsDeathTrapBlock(near) && near->OverlapsRect(reach)) {
                        near->StampDeathTrap();
                        // Pushes both counters past their bound of 1, which ends both loops: one
                        // death stamps at most one neighbouring block.
                        dx = dy = 2;
                    }
                }
            }
        }
    } else {
        if (WorldRenderer* world = GetWorldRenderer())
            world->GetItemLocator().Start(false);
        ResetChargedPunch();
        m_touchedTiles.LoseLife();
        AddPendingStateFlags(F::kAction | F::kDied | F::kPositionJump);
        if (m_pPacketSender)
            m_pPacketSender->m_bSendReliably = true;
    }
    m_raceStartTick = 0;
    if (m_weaponSounds[2].empty())
        PlayPositionedSound("audio/male_scream.wav");
    m_renderData.OnKilled();
}

void NetAvatar::OnSetFreezeState(int32_t state)
{
    // Read before it is overwritten, because only the step from dead (2) to free (0) respawns;
    // from frozen (1) to free merely thaws.
    const int32_t old = m_freezeState;
    m_freezeState = state;
    if (state == kFreezeFree && old == kFreezeDead)
        Respawn();
    if (state != kFreezeFree)
        return;
    GetAvatarHost().KillLoadingMessage();
    m_bEnteringDoor = false;
}

void NetAvatar::Respawn()
{
    AddPendingStateFlags(F::kAction | F::kRespawned);
    if (IsLocal() && m_pPacketSender)
        m_pPacketSender->m_bPositionJump = true;
    ShowRespawnTileEffect();
    m_renderData.OnRespawned();
}

void NetAvatar::OnSetPos(CL_Vec2<float> position)
{
    if (!GetTileMap())
        return;
    // Has to come before the clamp, since std::clamp hands a NaN through unchanged.
    if (!std::isfinite(position.x) || !std::isfinite(position.y))
        return;
    m_pos = {std::clamp(position.x, -kMaxPacketCoordinate, kMaxPacketCoordinate),
             std::clamp(position.y, -kMaxPacketCoordinate, kMaxPacketCoordinate)};
    // Speed, friction, slow ground and bouncing belong to the old place and must not carry over to
    // the new one.
    SetSpeed(0.0f, 0.0f);
    const Tile* under = GetTileUnderAvatar(*this);
    m_lastActivatedTile = under ? under->m_index : -2;
    m_bNoFriction = false;
    m_bSlowGround = false;
    m_bBouncing = false;
    m_renderData.m_animState = kAnimAir;
    if (m_pPacketSender)
        m_pPacketSender->m_bPositionJump = true;
}
