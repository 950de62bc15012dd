/*
 * Draws a mirrored pair of wings and times two kinds of sparks from how the avatar moves. Update
 * chooses the cell list, keeps the idle clock and starts the sparks; RenderBackBehind then draws
 * from the chosen list. The timers sit on the avatar record and are compared with the item clock.
 */
#include "itemrender/FriedWingsRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/MirroredPair.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"

#include "engine/util/RandomUtils.h"

#include <algorithm>

namespace {

constexpr CL_Vec2<float> kFriedWingOffset{-39.0f, -18.0f};
constexpr uint32_t kFriedWingsPeriodMs = 100;
constexpr uint32_t kFriedSparkleMs = 666;
constexpr uint32_t kFriedRestBeforeSparkleMs = 2000;
constexpr uint32_t kFriedWingSparkMs = 50;
constexpr int32_t kFriedSparkleEffect = 508;
constexpr int32_t kFriedWingSparkEffect = 509;

// A one-shot spark for `owner` at `p` aimed `rise` scaled pixels down (up when negative), living `life` seconds.
void StartFriedSpark(EmitterOwner owner, int32_t effect, CL_Vec2<float> p, float rise, CL_Vec2<float> scale, float life)
{
    if (ParticleEmitter* spark = StartBurst(owner, effect, p, 0.0f)) {
        // A negative `rise` aims up: from y 200 at scale 1, -32 gives a target at 168.
        spark->m_vars.m_targetPos = {p.x, p.y + rise * scale.y};
        spark->m_vars.m_scale = scale;
        spark->m_vars.m_lifetime = life;
    }
}

}  // namespace

FriedWingsRenderObject::FriedWingsRenderObject()
{
    m_itemId = 10178;
    m_clothingSlot = kSlotBack;
    m_pItemInfo = FindAvatarItem(m_itemId);
    m_squashStretch = false;
    FriedWingsRenderObject::Init();
}

void FriedWingsRenderObject::Init()
{
    ResetDrawOptions();
    m_pSurface = LoadItemSheet("game/wn_none.hxtex");
    m_airFrames = {{0, 3}, {1, 3}, {2, 3}, {3, 3}};
    // The ground list is the last air cell alone, so the wings hold still on the ground.
    m_groundFrames = {{3, 3}};
}

bool FriedWingsRenderObject::IsCustomAnimationVisible()
{
    return !(m_pAvatarRenderData && IsPlainForm(*m_pAvatarRenderData)) && IsVisible();
}

void FriedWingsRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    m_frames = d->m_animState == kAnimAir ? m_airFrames : m_groundFrames;
    const uint32_t now = ItemClock::Now();
    const bool idle = d->m_velocity == CL_Vec2<float>() && d->m_animState == kAnimStand;
    // Zero means not resting, so any movement restarts the two-second wait from the beginning.
    if (!idle)
        d->m_idleSinceTick = 0;
    else if (d->m_idleSinceTick == 0)
        d->m_idleSinceTick = now;
    const bool visible = IsCustomAnimationVisible();
    const CL_Vec2<float> scale = m_scale;
    // Ticks are stored signed but compared unsigned, so the difference stays right when the clock
    // wraps: from 0xFFFFFF00 to 0x100 is 512 ms.
    uint32_t lastSparkle = static_cast<uint32_t>(d->m_friedWingsValue1);
    // Both waits must be over: rest that began at 10000 allows a sparkle after 12000, and one at
    // 12001 allows the next after 12667.
    if (visible && now - lastSparkle > kFriedSparkleMs && d->m_idleSinceTick != 0 &&
        now - d->m_idleSinceTick > kFriedRestBeforeSparkleMs) {
        const float sign = RandomRangeFloat(0.0f, 1.0f) < 0.5f ? -1.0f : 1.0f;
        // The sum runs from -21 to -9 and the random sign picks the side, so a sparkle starts 9 to
        // 21 units from the middle.
        const float lx = sign * (static_cast<float>(RandomRangeInt(18, 30)) + kFriedWingOffset.x);
        const float ly = kFriedWingOffset.y + static_cast<float>(RandomRangeInt(-4, 4));
        d->m_friedWingsValue1 = static_cast<int32_t>(now);
        StartFriedSpark(EmitterOwnerFor(*d), kFriedSparkleEffect, LocalToScreen(lx, ly), -32.0f, scale, 2.0f);
    }
    if (now - static_cast<uint32_t>(d->m_friedWingsValue2) <= kFriedWingSparkMs || idle)
        return;
    // The timer moves on before the visibility test, so hidden wings use up their turns as well.
    d->m_friedWingsValue2 = static_cast<int32_t>(now);
    if (!visible)
        return;
    for (const float ox : {kFriedWingOffset.x, -kFriedWingOffset.x}) {
        // Sparks spread inward from each wing's offset, from -39 towards -9 on one side and from
        // 39 towards 9 on the other.
        const float toward = ox > 0.0f ? -1.0f : 1.0f;
        const float lx = ox + toward * static_cast<float>(RandomRangeInt(0, 30));
        const float ly = kFriedWingOffset.y + static_cast<float>(RandomRangeInt(-4, 4));
        StartFriedSpark(EmitterOwnerFor(*d), kFriedWingSparkEffect, LocalToScreen(lx, ly), 40.0f, scale, 0.5f);
    }
}

void FriedWingsRenderObject::RenderBackBehind(float, float, int32_t, uint32_t clothes, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !IsCustomAnimationVisible())
        return;
    if (d->m_animState == kAnimAir) {
        // In the air the frame comes from the avatar's own wing position, not the clock, and is
        // clamped so that a negative position can't become a huge index.
        if (const ItemCell* cell = CellOrFirst(m_frames, static_cast<size_t>(std::max(d->m_wingFrame, 0.0f))))
            DrawFrameAtAvatarMirrored(m_pSurface, *cell, kFriedWingOffset, 1.0f, clothes, 0.0f, {1.0f, 1.0f}, 1,
                                      false, false);
        return;
    }
    DrawAnimatedFramesMirrored(m_pSurface, GetAvatarAnchor(), m_frames, kFriedWingOffset, kFriedWingsPeriodMs, 1.0f,
                               clothes, 0.0f, {1.0f, 1.0f}, 1, false, false);
}
