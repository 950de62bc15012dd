// Paintball hits the server resolves: the flying paint from the shooter to the avatar or tile it hit,
// the hit sound, the paint that stays on a hit avatar for a minute and the shot of the paint gun.
#include "avatar/NetAvatar.h"

#include "avatar/AvatarHost.h"
#include "avatar/NetObjectManager.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"
#include "world/WorldTileMap.h"

#include "engine/core/Log.h"

namespace {

// Shows paintball hits on avatars and tiles. Both handlers find the two ends of the shot, let
// ShowPaintShot play the sound and start the flying paint, and record a gun shot if the shooter
// uses the paint gun. They differ in whose method runs: OnAvatarBePaintBalled runs on the avatar
// that was hit, OnTileBePaintballed on the shooter.
constexpr int32_t kPaintShotEmitter = 209;
constexpr uint32_t kPaintGunEffect = 115;
constexpr uint32_t kPaintLastsMs = 60000;
constexpr float kPaintGunCooldown = 0.2f;

void PlayPaintGunShot(AvatarServerValues& values, CL_Vec2<float> from, CL_Vec2<float> to)
{
    // Only records the line and its start time in the values passed in; nothing is drawn here.
    values.paintShotFrom = from;
    values.paintShotTo = to;
    values.paintShotTick = GetAvatarHost().GetNowTick();
}

}  // namespace

void NetAvatar::ShowPaintShot(int32_t paintItem, CL_Vec2<float> from, CL_Vec2<float> to)
{
    // The cooldown limits the sound alone, so shots in quick succession still each start their
    // paint.
    if (CheckEffectCooldown())
        PlayPositionedSound("audio/thwoop.wav");
    ParticleManager* particles = GetWorldParticleManager();
    if (!particles)
        return;
    const EmitterHandle shot = particles->StartOwnedEmitter(kPaintShotEmitter, from, static_cast<float>(paintItem),
                                                            false, m_renderData.GetOwnEmitterOwner());
    // The emitter is looked up again by its handle and may be missing, for example if none was
    // started; the target is set only on one that exists.
    if (ParticleEmitter* emitter = particles->GetEmitter(shot))
        emitter->m_vars.m_targetPos = to;
}

void NetAvatar::OnAvatarBePaintBalled(int32_t paintItem, int32_t sourceNetID)
{
    NetObjectManager* objects = GetAvatarHost().GetNetObjects();
    NetAvatar* shooter = objects ? objects->GetObjectByNetID(sourceNetID) : nullptr;
    if (!shooter) {
        LogMessage("NetAvatar::OnAvatarBePaintBalled sourceNetID is invalid=%d", sourceNetID);
        return;
    }
    m_serverValues.paintColor = ParticleEmitter::GetPaintballColor(paintItem, false);
    const CL_Vec2<float> from = shooter->GetRect().GetCenter();
    const CL_Vec2<float> to = GetRect().GetCenter();
    ShowPaintShot(paintItem, from, to);
    // The gun belongs to the shooter, so the shot is recorded in the shooter's values and not in
    // those of the avatar hit.
    if (shooter->m_renderData.m_punchEffectId == kPaintGunEffect)
        PlayPaintGunShot(shooter->m_serverValues, from, to);
    // A hit at tick 5000 lasts until tick 65000. A further hit overwrites the end, so the minute
    // starts again instead of adding up.
    m_serverValues.paintEndTick = GetAvatarHost().GetNowTick() + kPaintLastsMs;
}

void NetAvatar::OnTileBePaintballed(int32_t paintItem, int32_t tileIndex)
{
    WorldTileMap* map = GetTileMap();
    const Tile* tile = map ? map->GetTileByIndex(tileIndex) : nullptr;
    if (!tile)
        return;
    const CL_Vec2<float> from = GetRect().GetCenter();
    const CL_Vec2<float> to = tile->GetCenterPos();
    ShowPaintShot(paintItem, from, to);
    if (m_renderData.m_punchEffectId != kPaintGunEffect)
        return;
    // In seconds; UpdateLocal counts it down.
    m_punchCooldown = kPaintGunCooldown;
    PlayPaintGunShot(m_serverValues, from, to);
}
