// The death and respawn animations: their shared set-up and what each does to the avatar it serves.
#include "avatar/DeathRespawnRenders.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>

namespace {

// No item: the generic set-up then loads no sheet and adds no cell.
constexpr int32_t kNoItem = -1;

}  // namespace

DeathRespawnRender::DeathRespawnRender()
{
    // The item id must be set before Init, whose generic part works from it. A virtual call in a
    // constructor does not reach derived classes, so this runs the Init below and the preview is
    // set later by the derived constructor.
    m_itemId = kNoItem;
    Init();
}

void DeathRespawnRender::Init()
{
    GenericAvatarRenderObject::Init();
    m_previewTexture.clear();
    m_previewCellSize = 32.0f;
    m_previewCellX = 0;
    m_previewCellY = 0;
}

// Must follow Init, which puts these fields back to their defaults. The texture name is copied
// into the string.
void DeathRespawnRender::SetPreview(const DeathRespawnPreview& preview)
{
    m_previewTexture = preview.texture;
    m_previewCellSize = preview.cellSize;
    m_previewCellX = preview.cellX;
    m_previewCellY = preview.cellY;
}

namespace {

// The world's particle manager, or null outside a world (the animations then start nothing).
ParticleManager* Particles() { return GetWorldParticleManager(); }

// An emitter of the dying or respawning avatar `d`'s own: it stops when the avatar leaves.
ParticleEmitter* Start(ParticleManager& particles, const AvatarRenderData& d, int32_t effect, CL_Vec2<float> at,
                       float value = 0.0f)
{
    // Can yield null, so callers that change the emitter afterwards test it first.
    return particles.GetEmitter(particles.StartOwnedEmitter(effect, at, value, false, d.GetOwnEmitterOwner()));
}

float FacingValue(const AvatarRenderData& d) { return d.m_facingLeft ? 1.0f : 0.0f; }

// The frame's time in seconds, added once per dying frame to the animation's elapsed time.
float AdvanceDeathTime(AvatarRenderData& d)
{
    // All three death animations count in this one field, whatever its name says. SeasonsClose and
    // ComingHome zero it when the avatar is killed, DeathStanding when its animation ends.
    d.m_comingHomeDeathRenderValue2 += static_cast<float>(GetAvatarHost().GetDeltaTickMs()) / 1000.0f;
    return d.m_comingHomeDeathRenderValue2;
}

// ComingHome's arms flap between goals 180..199 and 161..180 while its feet settle.
void FlapArms(AvatarRenderData& d)
{
    constexpr float kTurnRate = 900.0f;
    constexpr float kFlapPeriod = 0.06f;
    d.m_faceFrame = 11;
    const int32_t p = d.m_armFlapParam;
    // The parameter packs side and distance into one byte: values below 128 go above 180 and the
    // rest below it, so 5 means 185 and 140 means 168. The front arm mirrors this with 360 - goal,
    // here 175 and 192.
    const float goal = p >= 128 ? 180.0f - static_cast<float>(p - 128) : 180.0f + static_cast<float>(p);
    TurnAngleTowards(&d.m_backArmAngle, goal, kTurnRate * d.m_frameDelta);
    TurnAngleTowards(&d.m_frontArmAngle, 360.0f - goal, kTurnRate * d.m_frameDelta);
    d.m_comingHomeDeathRenderValue1 += d.m_frameDelta;
    // Subtracting the period keeps the leftover time for the next flap. The new value comes from
    // the other half of the range, which makes the arms alternate, and it takes effect in the next
    // frame because the goal is already computed.
    if (d.m_comingHomeDeathRenderValue1 > kFlapPeriod) {
        d.m_comingHomeDeathRenderValue1 -= kFlapPeriod;
        d.m_armFlapParam = static_cast<uint8_t>(p < 128 ? RandomRangeInt(128, 148) : RandomRangeInt(0, 20));
    }
    MoveTowards(&d.m_backLegOffset, d.m_backLegTarget, d.m_frameDelta);
    MoveTowards(&d.m_frontLegOffset, d.m_frontLegTarget, d.m_frameDelta);
}

// One emitter of a respawn row: its effect, its place from the respawn point and whether it turns
// with the avatar's facing.
struct RespawnEmitterRow {
    int32_t effect;
    CL_Vec2<float> offset;
    // Mirroring flips the emitter's scale only; the offset stays the same for both facings.
    bool mirrored;
};

constexpr RespawnEmitterRow kAngelOfMercyEmitters[] = {
    {420, {-16, -44}, false}, {421, {-16, -28}, false}, {422, {-16, -28}, false},
    {423, {-5, -16}, true},   {424, {-5, 0}, true},     {425, {-5, 0}, true},
    {426, {-5, 0}, false},    {427, {0, 0}, false},     {428, {0, 0}, false},
};

}  // namespace

void SeasonsCloseDeathRender::OnKilled(AvatarRenderData* d, float x, float y)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = Particles();
    if (!d || !particles)
        return;
    // The elapsed time restarts with the death, so the body stays visible for the first half
    // second.
    d->m_comingHomeDeathRenderValue2 = 0.0f;
    Start(*particles, *d, 407, {x, y});
    Start(*particles, *d, 408, {x, y}, FacingValue(*d));
}

void SeasonsCloseDeathRender::OnDeathRender(AvatarRenderData* d)
{
    // Past half a second the body is scaled to nothing, again in each dying frame.
    m_pAvatarRenderData = d;
    if (d && AdvanceDeathTime(*d) > 0.5f)
        d->m_bodyScale = {0.0f, 0.0f};
}

void ComingHomeDeathRender::OnKilled(AvatarRenderData* d, float x, float y)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    // The counters are reset before the manager is looked up, so the arms and the vanishing work
    // even where no emitter can start.
    d->m_comingHomeDeathRenderValue1 = 0.0f;
    d->m_comingHomeDeathRenderValue2 = 0.0f;
    d->m_comingHomeDeathRenderFlag = 0;
    ParticleManager* particles = Particles();
    if (!particles)
        return;
    Start(*particles, *d, 410, {x, y - 16.0f});
    Start(*particles, *d, 411, {x, y + 16.0f});
}

void ComingHomeDeathRender::OnDeathRender(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    const float elapsed = AdvanceDeathTime(*d);
    FlapArms(*d);
    if (elapsed <= 0.5f)
        return;
    d->m_bodyScale = {0.0f, 0.0f};
    // The flag lets effect 412 start once per death, although this point is reached in every later
    // frame. It is set before the manager is looked up, so a frame without one is not made up for.
    if (d->m_comingHomeDeathRenderFlag)
        return;
    d->m_comingHomeDeathRenderFlag = 1;
    if (ParticleManager* particles = Particles()) {
        const CL_Rect<float>& r = d->m_rect;
        // The closing effect sits at the bottom middle of the avatar's rectangle, rounded down to
        // whole units.
        Start(*particles, *d, 412, {std::floor(r.left + (r.right - r.left) / 2), std::floor(r.bottom)});
    }
}

void DeathStandingDeathRender::OnKilled(AvatarRenderData* d, float x, float y)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = Particles();
    if (!d || !particles)
        return;
    Start(*particles, *d, 413, {x, y});
    Start(*particles, *d, 414, {x, y});
    ParticleEmitter* third = Start(*particles, *d, 415, {x, y});
    // Negating x mirrors the emitter and keeps whatever size it was given.
    if (third && d->m_pNetAvatar && d->m_pNetAvatar->m_bFacingLeft)
        third->m_vars.m_scale.x = -third->m_vars.m_scale.x;
    if (d->m_pNetAvatar)
        d->m_pNetAvatar->PlayPositionedSound("audio/gauntlet_spawn.wav");
}

void DeathStandingDeathRender::OnDeathRender(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    d->m_faceFrame = 11;
    d->m_backArmAngle = d->m_frontArmAngle = 180.0f;
    d->m_backLegTarget = d->m_frontLegTarget = 0.0f;
    d->m_fading = 1;
    const float t = AdvanceDeathTime(*d);
    // The body holds its size for 0.2 s and then shrinks over a 1.3 s slope. At 0.85 s the scale
    // is 0.5 and the offset value -16, which the division by the scale below turns into -32. From
    // about 1.37 s, where the scale would reach 0.1, the last values stay.
    if (t > 0.2f) {
        const float shrink = 1.0f - (t - 0.2f) / 1.3f;
        if (shrink > 0.1f) {
            d->m_bodyScale = {shrink, shrink};
            d->m_deathStandingDeathRenderValue = (1.0f - shrink) * -32.0f;
        }
    }
    // Fading runs ahead of shrinking: scale 0.5 gives an alpha of about 0.33, and at scale 0.25 it
    // is already 0. Smaller scales would make it negative, hence the lower bound.
    const double fade = 1.0 - (1.0 - static_cast<double>(d->m_bodyScale.y)) / 0.75;
    d->m_fadeAlpha = std::max(0.0f, static_cast<float>(fade));
    // The offset is rebuilt from zero every frame before this hook, so the sink does not add up.
    if (d->m_bodyScale.y != 0.0f)
        d->m_renderOffset.y += d->m_deathStandingDeathRenderValue / d->m_bodyScale.y;
}

void DeathStandingDeathRender::EndDeathRender(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    // Clears what the dying frames left in the record: the sink, the fade and the elapsed time,
    // which the next death would otherwise continue from.
    d->m_deathStandingDeathRenderValue = 0.0f;
    d->m_renderOffset = {};
    d->m_comingHomeDeathRenderValue2 = 0.0f;
    d->m_fading = 0;
    d->m_fadeAlpha = 1.0f;
}

void NaturesBlessingRespawnRender::OnRespawnRender(AvatarRenderData* d, float x, float y)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = Particles();
    if (!d || !particles)
        return;
    // All three start 7 to the left of the respawn point, and only 404 is told which way the
    // avatar faces.
    Start(*particles, *d, 403, {x - 7.0f, y});
    Start(*particles, *d, 404, {x - 7.0f, y}, FacingValue(*d));
    Start(*particles, *d, 406, {x - 7.0f, y + 16.0f});
}

void BornFireRespawnRender::OnRespawnRender(AvatarRenderData* d, float x, float y)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = Particles();
    if (!d || !particles)
        return;
    // The four effects share one point and start in the listed order, which is not the numeric
    // one.
    for (int32_t effect : {416, 419, 418, 417})
        Start(*particles, *d, effect, {x - 4.0f, y - 10.0f});
}

void AngelOfMercyRespawnRender::OnRespawnRender(AvatarRenderData* d, float x, float y)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = Particles();
    if (!d || !particles)
        return;
    // The tick is stamped only when the emitters can start; without a particle manager the method
    // has already returned and the avatar's value stays as it was.
    d->m_hideUntilBase = GetAvatarHost().GetNowTick();
    for (const RespawnEmitterRow& row : kAngelOfMercyEmitters) {
        ParticleEmitter* emitter = Start(*particles, *d, row.effect, {x + row.offset.x, y + row.offset.y});
        // Mirrored rows get a whole new scale of 1 or -1 by 1, replacing the emitter's own; the
        // other rows keep theirs.
        if (emitter && row.mirrored)
            emitter->m_vars.m_scale = {d->m_facingLeft ? -1.0f : 1.0f, 1.0f};
    }
}
