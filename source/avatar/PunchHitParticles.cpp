// The shared punch and hit particle routines: arrow and splat shots, the shot fan, broken-tile
// sparks, and the two aim followers of the avatar's render state.
#include "avatar/PunchHitParticles.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <cmath>
#include <string>

namespace {

// Spawns between the aim sparks and the aimed emitter of the punch arm.
constexpr float kAimStepSeconds = 0.125f;

// The shared aim timer: true, starting it over, once it has passed the step; else it takes the frame.
bool AimStepDue(float& timer)
{
    // The check comes before the addition, so the frame that crosses the step still returns false
    // and the next call fires. With 16 ms frames, eight calls bring the timer from 0 to 0.128, and
    // the ninth returns true.
    if (timer <= kAimStepSeconds) {
        timer += static_cast<float>(GetAvatarHost().GetDeltaTickMs()) / 1000.0f;
        return false;
    }
    // Time beyond the step is dropped, not carried over, so a long frame leads to one spawn and
    // not to several catching up.
    timer = 0;
    return true;
}

// The owner's first weapon sound replaces the default whenever it is not empty.
void PlayShotSound(NetAvatar& owner, const char* defaultFile)
{
    const std::string& custom = owner.m_weaponSounds[0];
    owner.PlayPositionedSound(custom.empty() ? std::string(defaultFile) : custom);
}

// Shared body of the two splat variants. The tile is required even for a standing avatar, although
// only the seated branch reads it. When the guard returns, `frontArmAngle` keeps the caller's
// value.
void SpawnSplatShot(const CL_Rect<float>& rect, const CL_Vec2<float>& target, const CL_Vec2<float>& scale,
                    float& frontArmAngle, bool facingLeft, bool seated, Tile* tile, NetAvatar* owner,
                    int32_t sparkType, int32_t mainType)
{
    if (!owner || !tile)
        return;
    PlayShotSound(*owner, "audio/splat.wav");
    CL_Vec2<float> start;
    if (seated) {
        const bool flipped = (tile->m_flags & TILEFLAG_FLIPPED) != 0;
        const CL_Rect<float> ownerRect = owner->GetRect();
        // While seated, the side comes from where the target lies relative to the avatar's centre;
        // `facingLeft` counts only when standing.
        const bool rightOfTarget = ownerRect.left + (ownerRect.right - ownerRect.left) / 2 > target.x;
        const CL_Vec2<float> seat = ComputeSeatPosition(tile->m_rect, flipped, tile->GetVisibleForeground());
        start.y = seat.y - 20 * scale.y;
        // At scale 1, a flipped seat with the target to the left starts the shot at seat.x - 10 -
        // 3 = seat.x - 13. An unflipped seat with the target to the right gives seat.x - 1.5 + 3 =
        // seat.x + 1.5.
        start.x = seat.x - 5 * scale.x * (flipped ? 2.0f : 0.3f) + (rightOfTarget ? -3.0f : 3.0f) * scale.x;
        // The arm angle is relative to the seat's direction: -30 for a flipped seat with the
        // target left or an unflipped one with the target right, otherwise 30.
        frontArmAngle = rightOfTarget == flipped ? -30.0f : 30.0f;
    } else {
        start.y = rect.bottom - 20 * scale.y;
        start.x = rect.left + (rect.right - rect.left) / 2 + (facingLeft ? -5.0f : 5.0f) * scale.x;
        frontArmAngle = 30;
    }
    // The burst does its own check for a particle manager, so the sound and the arm angle take
    // effect even when no particles can spawn.
    SpawnShotBurst(start, target, 10, scale, sparkType, mainType);
}

}  // namespace

void SpawnArrowShot(const CL_Rect<float>& rect, const CL_Vec2<float>& target, bool facingLeft, NetAvatar* owner)
{
    if (!owner)
        return;
    // Played before the manager is looked up, so the shot is heard even where no particles can be
    // drawn.
    PlayShotSound(*owner, "audio/arrow_thwip.wav");
    ParticleManager* particles = GetWorldParticleManager();
    if (!particles)
        return;
    // The start lies 7 to the left of the rect's centre, or 7 to the right when facing left: a
    // rect from 90 to 110 gives 93 or 107.
    const CL_Vec2<float> q{rect.left + (rect.right - rect.left) / 2 - 7 + (facingLeft ? 14.0f : 0.0f), rect.bottom - 14};
    particles->SpawnEffect(244, q.x, q.y, AngleBetweenPointsDeg(target, q), q.Distance(target), 0, 0);
}

void SpawnSplatShotA(const CL_Rect<float>& rect, const CL_Vec2<float>& target, const CL_Vec2<float>& scale,
                     float& frontArmAngle, bool facingLeft, bool seated, Tile* tile, NetAvatar* owner)
{
    SpawnSplatShot(rect, target, scale, frontArmAngle, facingLeft, seated, tile, owner, 264, 265);
}

void SpawnSplatShotB(const CL_Rect<float>& rect, const CL_Vec2<float>& target, const CL_Vec2<float>& scale,
                     float& frontArmAngle, bool facingLeft, bool seated, Tile* tile, NetAvatar* owner)
{
    SpawnSplatShot(rect, target, scale, frontArmAngle, facingLeft, seated, tile, owner, 30, 16);
}

void SpawnShotBurst(const CL_Vec2<float>& from, const CL_Vec2<float>& to, float reach, const CL_Vec2<float>& scale,
                    int32_t sparkType, int32_t mainType)
{
    ParticleManager* particles = GetWorldParticleManager();
    if (!particles)
        return;
    // The destination is the first argument: the angle then points from `from` toward `to`, which
    // the cosine and sine below rely on.
    const float c = AngleBetweenPointsDeg(to, from);
    const float d = from.Distance(to);
    for (int32_t i = 0; i < 5; ++i) {
        // One jittered angle serves both the spark's offset and its heading, so a spark that
        // starts off the line also flies off it.
        const float m = c + RandomRangeFloat(-15, 15);
        const float r = m * kAvatarDegreesToRadians;
        // With reach 10, scale 1 and an angle of 0, a spark starts 6 to 14 right of `from` and up
        // to 4 above or below it.
        const float x = from.x + std::cos(r) * reach * scale.x + RandomRangeFloat(-4, 4);
        const float y = from.y + std::sin(r) * reach * scale.y + RandomRangeFloat(-4, 4);
        particles->SpawnEffect(sparkType, x, y, m, d + RandomRangeFloat(-10, 10), 0, 0);
    }
    // The main shot gets the exact point, angle and distance, without any of the sparks' jitter.
    particles->SpawnEffect(mainType, from.x, from.y, c, d, 0, 0);
}

void SpawnBeamToAvatar(const CL_Vec2<float>& source, const CL_Rect<float>& rect, float factor, bool facingLeft)
{
    ParticleManager* particles = GetWorldParticleManager();
    if (!particles)
        return;
    const float ahead = 20 * factor;
    const CL_Vec2<float> target(rect.GetCenter().x + (facingLeft ? -ahead : ahead), rect.bottom - 12);
    const float reach = source.Distance(target);
    // The effect is placed at the avatar's end and turned back toward the source, so position and
    // angle must be swapped together if the beam is ever anchored at the other end.
    particles->SpawnEffect(243, target.x, target.y, AngleBetweenPointsDeg(source, target), reach, 0, 0);
}

void SpawnBreakSparks(const CL_Vec2<float>& point, float halfWidth, float halfHeight, int32_t count)
{
    ParticleManager* particles = GetWorldParticleManager();
    if (!particles)
        return;
    // A count of 0 or less skips the sparks, but the closing puff still appears.
    for (int32_t i = 0; i < count; ++i) {
        const float x = point.x + RandomRangeFloat(-halfWidth, halfWidth);
        const float y = point.y + RandomRangeFloat(-halfHeight, halfHeight);
        particles->SpawnEffect(43, x, y, RandomRangeFloat(0, 360), 20, 0, 0);
    }
    particles->SpawnEffect(2, point.x, point.y, 1, 1, 0, 0);
}

void AvatarRenderData::UpdateTargetSparks()
{
    ParticleManager* particles = GetWorldParticleManager();
    // The timer test stands first so that the timer runs even without a particle manager; a due
    // step is then used up without a spawn. Both followers advance the same `m_aimTimer`, so
    // calling both in one frame would count that frame twice.
    if (!AimStepDue(m_aimTimer) || !particles)
        return;
    const float xShare = RandomRangeFloat(0, 1);
    // Size and sign are drawn separately for each axis. A share of 0.5 with a sign of -1 moves the
    // spark 4 x 0.5 = 2 to the left of the target.
    const float u = RandomRangeFloat(0, 1) < 0.5f ? -1.0f : 1.0f;
    const float yShare = RandomRangeFloat(0, 1);
    const float v = RandomRangeFloat(0, 1) < 0.5f ? -1.0f : 1.0f;
    const float x = m_targetPos.x + 4 * xShare * u;
    const float y = m_targetPos.y + 4 * yShare * v;
    particles->StartOwnedEmitter(383, {x, y}, 0, false, GetOwnEmitterOwner());
}

void AvatarRenderData::UpdateAimedEmitter()
{
    ParticleManager* particles = GetWorldParticleManager();
    if (!AimStepDue(m_aimTimer) || !particles)
        return;
    CL_Vec2<float> origin = m_pos;
    // The tile is looked up only for a seated avatar that has a `NetAvatar`; in other cases, or
    // when no tile is found, the origin stays at `m_pos`.
    if (const Tile* tile = m_isSeated && m_pNetAvatar ? GetTileUnderAvatar(*m_pNetAvatar) : nullptr)
        origin = ComputeTileAnchoredPosition(m_rect, m_scale, m_facingLeft != 0, true, tile->GetVisibleForeground(), 10,
                                             8, 2, 10);
    // Applied to the seated and the standing origin alike, and before the angle and direction are
    // taken, so that both are measured from the raised point.
    origin.y -= 13;
    const float angle = AngleBetweenPointsDeg(m_targetPos, origin);
    CL_Vec2<float> n = m_targetPos - origin;
    // Normalizing makes the factors below plain distances: for a target straight to the right, the
    // emitter starts 14 from the origin and aims at 32, a span of 18 however far the target is.
    n.Normalize();
    const EmitterHandle started =
        particles->StartOwnedEmitter(381, origin + n * 14.0f, angle, false, GetOwnEmitterOwner());
    // The start may yield no emitter, so the handle is resolved and checked before its variables
    // are written.
    ParticleEmitter* emitter = particles->GetEmitter(started);
    if (!emitter)
        return;
    emitter->m_vars.m_cell = {RandomRangeFloat(0, 1) < 0.5f ? 12 : 13, 4};
    emitter->m_vars.m_targetPos = origin + n * 32.0f;
}
