/*
 * Shows one of four pizza pictures on a hand item and lets steam rise once the avatar has stood
 * still for a while. The avatar's data holds both the shot count that selects the picture and the
 * time standing began. Update keeps these two in order, and UpdateEffects reads them to decide
 * whether to spawn steam.
 */
#include "itemrender/PineapplePizzaPaddleRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/KeyframeTrack.h"
#include "itemrender/kit/SeatAnchor.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/util/RandomUtils.h"

#include <array>

namespace {

constexpr std::array<ItemCell, 4> kPizzaCells{{{3, 14}, {4, 14}, {5, 14}, {6, 14}}};
constexpr int32_t kPizzaSteamEffect = 390;
constexpr uint32_t kPizzaSteamAfterMs = 500;

}  // namespace

PineapplePizzaPaddleRenderObject::PineapplePizzaPaddleRenderObject() : GenericAvatarRenderObject(kSlotHand, 10888) {}

void PineapplePizzaPaddleRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    // Replaces the frames the base Init left. The size of this list also bounds the shot count in
    // Update and marks the last picture in UpdateEffects.
    m_frames.assign(kPizzaCells.begin(), kPizzaCells.end());
    if (m_pAvatarRenderData)
        m_frame = m_pAvatarRenderData->m_burstShotCount;
}

void PineapplePizzaPaddleRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // A value of 0 means not standing. The time is taken once on starting to stand and kept until
    // another state clears it.
    if (d->m_animState != kAnimStand)
        d->m_pizzaPaddleTick = 0;
    else if (d->m_pizzaPaddleTick == 0)
        d->m_pizzaPaddleTick = static_cast<int32_t>(ItemClock::Now());
    // A count past the last pizza, or a negative one, starts again at the first.
    if (static_cast<uint32_t>(d->m_burstShotCount) >= m_frames.size())
        d->m_burstShotCount = 0;
    m_frame = d->m_burstShotCount;
}

void PineapplePizzaPaddleRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                                     bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    // The last picture, index 3 of the four, gives off no steam.
    if (!d || d->m_burstShotCount == static_cast<int32_t>(m_frames.size()) - 1)
        return;
    const CL_Vec2<float> hand = ComputeRotatedArmOffset(d->m_pos, d->m_renderOffset, d->m_facingLeft != 0,
                                                        d->m_frontArmAngle, d->m_scale, true, 0.0f, 0.0f, 13.0f, -10.0f);
    const auto since = static_cast<uint32_t>(d->m_pizzaPaddleTick);
    ParticleManager* particles = ItemParticles();
    // Standing since 10000 allows steam from 10500 on, one puff for each update with tick300 set.
    // The zero test comes first because 0 is a marker, not a start time, and would otherwise look
    // like a long wait.
    if (particles && since != 0 && ItemClock::Now() - since >= kPizzaSteamAfterMs && tick300)
        particles->SpawnEffect(kPizzaSteamEffect, hand.x + RandomRangeFloat(-4.0f, 4.0f), hand.y, 0.0f, 0.0f, 0.0f,
                               d->m_ownerNetId);
}
