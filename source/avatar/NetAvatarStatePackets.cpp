// The avatar state packets: the pending flag word the local avatar's events fill, the packet built
// from it, and what another player's avatar takes from the packets the server relays.
#include "avatar/NetAvatar.h"
#include "avatar/NetAvatarRules.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarPacketReceiver.h"
#include "engine/core/Log.h"
#include "session/ZezuUpdatePacket.h"
#include "world/Tile.h"
#include "world/World.h"
#include "world/WorldTileMap.h"

#include <cmath>

namespace {

using namespace NetAvatarRules;

namespace F = AvatarStateFlags;

constexpr int32_t kPunchEffectTilePunch = 18;
// With this punch effect a remote punch still plays, but it doesn't push the local player.
constexpr int32_t kPunchEffectNoPush = 69;
constexpr uint32_t kFreshMotionMs = 1000;

}  // namespace

// An avatar spawned as local gets no receiver, so a state packet handed to it has no effect.
void NetAvatar::ApplyStatePacket(const ZezuUpdatePacket& packet)
{
    if (m_pPacketReceiver)
        m_pPacketReceiver->Receive(packet);
}

void NetAvatar::AddPendingStateFlags(uint32_t bits)
{
    // Bits pile up until BuildStatePacket takes them, so two events between two packets leave
    // together in one.
    if (IsLocal())
        m_pendingStateFlags |= bits;
}

// There is one slot for the tile and value: a second call before the next packet replaces the
// first, while the flags of both events remain.
void NetAvatar::SetPendingTile(int32_t tileX, int32_t tileY, int32_t value)
{
    if (!IsLocal())
        return;
    m_pendingTileX = tileX;
    m_pendingTileY = tileY;
    m_pendingPacketValue = value;
}

// Taking the pending events also clears them, so a packet built here has to be sent; building a
// second one at once would carry the motion but none of the events.
void NetAvatar::BuildStatePacket(ZezuUpdatePacket* packet)
{
    // Rounds halves upwards, also below zero: 10.5 becomes 11 and -10.5 becomes -10.
    packet->posX = std::floor(m_pos.x + 0.5f);
    packet->posY = std::floor(m_pos.y + 0.5f);
    packet->speedX = m_speedX;
    packet->speedY = m_speedY;
    // Flags the caller has already put in the packet are kept, apart from the wall cling bit,
    // which is cleared for an avatar on the ground in another pose.
    uint32_t flags = packet->flags;
    if (m_bFacingLeft)
        flags |= F::kFacingLeft;
    if (m_bOnGround) {
        flags |= F::kOnGround;
        if (m_renderData.m_animState == kAnimWallCling)
            flags |= F::kWallCling;
        else
            flags &= ~F::kWallCling;
    }
    if (m_bNoFriction)
        flags |= F::kSliding;
    // The pending bits are added last, so the clearing above can't remove one of them.
    packet->flags = flags | m_pendingStateFlags;
    packet->tileX = m_pendingTileX;
    packet->tileY = m_pendingTileY;
    packet->value = m_pendingPacketValue;
    // The ad impressions counted since the last packet travel with it.
    packet->valueF = static_cast<float>(GetAvatarHost().TakeAdEventCount());
    m_pendingStateFlags = 0;
    m_pendingTileX = -1;
    m_pendingTileY = -1;
    m_pendingPacketValue = 0;
}

// Motion comes from `current` and one-time events from `newest`. `applied` tells that the events
// of `newest` have already run, which keeps a repeated call from playing them twice.
void NetAvatar::ApplyRemoteState(const ZezuUpdatePacket& current, bool applied, const ZezuUpdatePacket& newest)
{
    // A position jump is taken over at once. Otherwise just the remaining distance is stored: at x
    // 100 with a packet at 130, the step is 30.
    if ((newest.flags & F::kPositionJump) != 0)
        m_pos = {newest.posX, newest.posY};
    else
        m_remoteStep = {current.posX - m_pos.x, current.posY - m_pos.y};

    // The cast turns a negative time into a huge number, which fails the test, so such a time
    // doesn't count as fresh. Without fresh motion the speeds and pose flags stay as they are.
    if (m_pPacketReceiver && static_cast<uint32_t>(m_pPacketReceiver->GetTimeSinceLastPacket()) < kFreshMotionMs) {
        m_speedX = current.speedX;
        m_speedY = current.speedY;
        const uint32_t flags = current.flags;
        m_bFacingLeft = (flags & F::kFacingLeft) != 0;
        m_bOnGround = (flags & F::kOnGround) != 0;
        m_bNoFriction = (flags & F::kSliding) != 0;
        m_bSlowFall = (flags & F::kSlowedFall) != 0;
        m_bGlideJump = (flags & F::kGliding) != 0;
        m_bItemJump = (flags & F::kItemJump) != 0;
        // A packet repeated while the avatar hangs on keeps the pose it took without a second impact.
        if ((flags & F::kWallCling) != 0) {
            if (m_renderData.m_animState != kAnimWallCling)
                m_renderData.StartStomp();
        } else if (m_renderData.m_animState == kAnimWallCling) {
            m_renderData.m_animState = kAnimAir;
        }
    }
    if (!applied)
        ApplyRemoteEvents(newest);
}

// A punch of this avatar at `tile` pushes the local player standing there, who tells the server.
void NetAvatar::PushLocalPlayerFrom(Tile* tile)
{
    AvatarHost& host = GetAvatarHost();
    NetAvatar* local = host.GetLocalPlayer();
    // The caller must pass a real tile. Nothing happens unless the local player's rectangle
    // overlaps it, and ghosts and frozen players are left alone.
    if (!local || local == this || local->IsGhost() || local->m_freezeState != 0 || !tile->OverlapsRect(local->GetRect()))
        return;
    local->PushFromPunch(m_pos, *this);
    ZezuUpdatePacket touch = MakeZezuPacket(ZEZU_TILE_TOUCH);
    // The record names the avatar that punched, not the player who was pushed, and carries the
    // tile's index as its value.
    touch.targetNetID = m_netID;
    touch.value = tile->m_index;
    host.SendRecord(touch);
}

void NetAvatar::ApplyRemoteEvents(const ZezuUpdatePacket& newest)
{
    const uint32_t flags = newest.flags;
    const auto has = [flags](uint32_t bit) { return (flags & bit) != 0; };
    if (has(F::kBurned))
        PlayBurnHurt();
    if (has(F::kHurt))
        PlayHurt();
    if (has(F::kHurtAlt))
        PlayHurtAlt();
    if (has(F::kJumped))
        Jump();
    if (has(F::kPushed))
        PlayPushSound();
    // The tile can be null, so the punch, charge and placing branches test it before use.
    Tile* tile = GetTileAt(newest.tileX, newest.tileY);
    if (has(F::kPunched) && tile) {
        if (m_punchEffect == kPunchEffectTilePunch)
            PlayTilePunchEffect(tile);
        else if (m_punchEffect != kPunchEffectNoPush)
            PushLocalPlayerFrom(tile);
        // The punch itself plays whichever effect was chosen above.
        Punch(tile);
    }
    // The three charge events exclude one another: if a packet carries several, the start wins
    // over the shot and the shot over a level rise.
    if (has(F::kChargeBegan)) {
        // A start reported again during a charge is ignored, so the level already reached isn't
        // reset.
        if (m_bChargeArmed == 0.0f && m_chargeTime == 0.0f) {
            m_bChargeArmed = 1.0f;
            m_chargeLevel = 0.0f;
            if (tile)
                m_renderData.HandlePunch(tile);
        }
    } else if (has(F::kChargedShot)) {
        // The shot was fired: with both counters clear the render state shows it.
        m_bChargeArmed = 0.0f;
        m_chargeTime = 0.0f;
        if (tile && !tile->HasDoorExtra())
            PushLocalPlayerFrom(tile);
    } else if (has(F::kChargeLevelRose) && m_chargeLevel < 3.0f) {
        // The level moves up one step per event, from 0 to at most 3.
        m_chargeLevel += 1.0f;
    }
    if (has(F::kPlaced)) {
        if (tile) {
            // Written directly because SetPendingTile ignores avatars that aren't local.
            m_pendingTileX = tile->m_x;
            m_pendingTileY = tile->m_y;
            m_pendingPacketValue = newest.value;
            m_renderData.StartPlaceOnTile(tile, newest.value);
        } else {
            LogMessage("All, hell naw");
        }
    }
    if (has(F::kPadTouched))
        OnBouncePadHit(newest.value, newest.tileX, newest.tileY);
    if (has(F::kDied)) {
        // The position is set before OnKilled, so the death takes place where the packet reports
        // it.
        m_pos = {newest.posX, newest.posY};
        OnKilled();
    }
    if (has(F::kRespawned))
        Respawn();
    if (has(F::kCollected))
        PlayPositionedSound("audio/object_collect.wav");
    // A punch or jump shows that the avatar is alive again, so a death still playing is ended,
    // unless this same packet reports the death.
    if (!has(F::kDied) && (has(F::kPunched) || has(F::kJumped)))
        m_renderData.RespawnIfDying();
}
