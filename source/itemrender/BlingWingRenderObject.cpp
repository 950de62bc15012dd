/*
 * Draws a mirrored pair of wings and runs the particles around their wearer. Update chooses the
 * air or ground list and a clock-driven index into it; RenderBackBehind turns these into a cell,
 * so it relies on an earlier Update. UpdateEffects keeps a trail emitter going while the avatar
 * moves and spawns sparkles beside it. OnUnequip stops the trail and is also the path taken while
 * the avatar is hidden.
 */
#include "itemrender/BlingWingRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/BowAim.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/IntervalTimer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/MirroredPair.h"
#include "itemrender/kit/MotionFrames.h"
#include "items/ItemInfo.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/RandomUtils.h"

namespace {

constexpr ItemCell kBlingAirFrames[] = {{3, 0}, {2, 0}, {1, 0}, {0, 0}};
// The wings sweep up to {3, 1} and back in the first six steps, then rest on {0, 1} for the other
// six; at 100 ms a step, one pass takes 1.2 s.
constexpr ItemCell kBlingGroundFrames[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {2, 1}, {1, 1},
                                           {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}};
constexpr uint32_t kBlingPeriodMs = 100;
constexpr MirroredPairSpec kBlingWingPair{.span = 40.0f, .lift = 15.0f};
constexpr int32_t kBlingTrail = 494;
constexpr int32_t kBlingSparkle = 18;

}  // namespace

BlingWingRenderObject::BlingWingRenderObject() : GenericAvatarRenderObject(kSlotBack, 10168) { Init(); }

void BlingWingRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    // The extra sheet replaces the surface only if it loads, so a failed load keeps whatever the
    // base Init left there. The base call therefore has to come first.
    if (SurfaceAnim* wings = LoadItemExtraSheet(m_pItemInfo, 64, 64))
        m_pSurface = wings;
    m_framePeriod = kBlingPeriodMs;
    m_airFrames.assign(std::begin(kBlingAirFrames), std::end(kBlingAirFrames));
    m_groundFrames.assign(std::begin(kBlingGroundFrames), std::end(kBlingGroundFrames));
}

void BlingWingRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    if (!m_pAvatarRenderData)
        return;
    m_frames = m_pAvatarRenderData->m_animState == kAnimAir ? m_airFrames : m_groundFrames;
    m_frameCount = static_cast<uint32_t>(m_frames.size());
    // An empty list skips the pick and leaves m_frame as the base Update set it.
    if (m_frameCount != 0)
        m_frame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), m_framePeriod, m_frames.size()));
}

void BlingWingRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer)
        return;
    const CL_Vec2<float> r = m_pAvatarRenderer->m_scale;
    ItemCell cell{0, 0};
    // A negative m_frame is raised to 0 before the cast, which would otherwise turn it into a huge
    // index. If no cell is found, {0, 0} is drawn.
    if (const ItemCell* current = CellAt(m_frames, static_cast<size_t>(std::max(m_frame, 0)))) {
        cell = *current;
        if (d->m_animState == kAnimAir) {
            // In the air the record's own wing frame decides and the clock's cell is just the
            // fallback. The fraction is dropped: 2.7 becomes index 2, which is {1, 0} in the air
            // list.
            const ItemCell* flap = CellAt(m_frames, static_cast<size_t>(std::max(d->m_wingFrame, 0.0f)));
            cell = flap ? *flap : cell;
        }
    }
    // The draw below takes just the rotation from this transform; the wings are sized by r,
    // without the factor 1.1.
    m_transform = BuildSpriteTransform(d->m_pos + r * d->m_renderOffset, r * 1.1f, 0.0f);
    const float rotation = GetTransformRotationDegrees(m_transform);
    DrawMirroredPair(*this, m_pSurface, cell, {x, y}, r, kBlingWingPair,
                     {.size = r, .alignment = 1, .color = clothes, .rotation = rotation});
}

void BlingWingRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d || !m_pAvatarRenderer)
        return;
    const CL_Vec2<float> p = d->m_pos + d->m_renderOffset;
    ParticleEmitter& trail = GetParticles();
    const float direction = d->m_facingLeft ? 180.0f : 0.0f;
    ParticleManager* particles = ItemParticles();
    if (IsItemHidden(*d, kHidePlainForm | kHideDying | kHideSleeping | kHideDisguised)) {
        OnUnequip(d);
    } else {
        if (d->m_velocity.Length() > 0.0f) {
            // Setup runs only when the trail effect is not already running, so steady movement
            // does not restart it on every call.
            if (!IsRunningEffect(trail, kBlingTrail))
                trail.Setup(kBlingTrail, p, direction, false);
        } else {
            StopEmitter(trail);
        }
        // One u and one h serve both sparkles, which keeps them level and evenly spaced: u = 20
        // and h = 15 give points 20 to either side and 15 above, before the shared shift.
        const float u = RandomRangeFloat(10.0f, 30.0f);
        const float h = RandomRangeFloat(10.0f, 25.0f);
        const float sign = d->m_facingLeft ? -1.0f : 1.0f;
        const CL_Vec2<float> shift{sign * d->m_bodyDrawOffset.x, sign * d->m_bodyDrawOffset.y};
        if (tick300 && particles) {
            particles->SpawnEffect(kBlingSparkle, p.x - u + shift.x, p.y - h + shift.y, 0.0f, 0.0f, 0.0f, 0);
            particles->SpawnEffect(kBlingSparkle, p.x + u + shift.x, p.y - h + shift.y, 0.0f, 0.0f, 0.0f, 0);
        }
        // Unlike the pair above, this is not tied to a tick, so its rate follows how often the
        // method is called. Each side draws its own number: -10 puts a sparkle 36 units out from
        // the centre.
        if (d->m_velocity.y != 0.0f && RandomInt(4) == 0 && particles) {
            particles->SpawnEffect(kBlingSparkle, p.x - 26.0f + static_cast<float>(RandomRangeInt(-10, 2)), p.y, 0.0f,
                                   0.0f, 0.0f, 0);
            particles->SpawnEffect(kBlingSparkle, p.x + 26.0f - static_cast<float>(RandomRangeInt(-10, 2)), p.y, 0.0f,
                                   0.0f, 0.0f, 0);
        }
    }
    // Setup is given the position just once, when the trail starts, so position and direction are
    // written on every call to make it follow the avatar.
    trail.m_vars.m_pos = p;
    trail.m_vars.m_value = direction;
}

void BlingWingRenderObject::OnUnequip(AvatarRenderData* d)
{
    // Stored before the null test, so a null argument clears the current record and makes Update
    // and RenderBackBehind return early.
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}
