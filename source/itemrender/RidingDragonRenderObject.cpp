/*
 * Animates and draws a mount in layers: RenderFeet draws the two body halves, RenderFeetExtra the
 * head and the flame. Update works out the body frame, the head frame and the bob for the avatar
 * in m_pAvatarRenderData and leaves them in the shared object, so it has to run for an avatar
 * before that avatar is drawn. The frame period and breath phase are stored on the avatar instead,
 * which keeps several dragons out of step with each other.
 */
#include "itemrender/RidingDragonRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"

#include "engine/util/RandomUtils.h"

#include <algorithm>

namespace {

constexpr uint32_t kDragonBodyFrames = 2;
constexpr float kDragonBob = 4.0f;
constexpr float kDragonHalfWidth = 16.0f;
// The body steps this many head periods per frame, slower while the dragon stands.
constexpr uint32_t kDragonStandingSteps = 7;
constexpr uint32_t kDragonWalkingSteps = 3;
constexpr float kDragonPeriodSpread = 0.1f;
// A new breath waits this long (in phase units, m_breathStep per update) before it starts.
constexpr float kDragonPauseFrom = -6.0f;
constexpr float kDragonPauseTo = -3.0f;
// The breath sheet is cut into 32-pixel cells for every user: its 16-pixel flame cell (6, 1) is the
// lower right quarter of cell (3, 0), drawn at half scale so that the flame keeps its size.
constexpr ItemCell kDragonFlameCell{3, 0};
constexpr float kDragonFlameCellShare = 0.5f;
constexpr CL_Vec2<float> kDragonMouth{20.0f, -10.0f};
constexpr float kDragonFlameAlpha = 0.8f;
constexpr int32_t kAdditive = 1;

CL_Vec2<float> DragonPassScale(const AvatarRenderObject& object)
{
    return object.m_pAvatarRenderer ? object.m_pAvatarRenderer->m_scale : CL_Vec2<float>{1.0f, 1.0f};
}

}  // namespace

RidingDragonRenderObject::RidingDragonRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotFeet, itemId)
{
    // Set before Init runs; Update cycles the body through this many frames.
    m_frameCount = kDragonBodyFrames;
    Init();
}

void RidingDragonRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_pBreathSurface = LoadItemSheet("game/particles2.hxtex");
}

// Zero in m_dragonFramePeriod means that no period has been picked yet. With an object period of
// 100 the avatar gets a random value between 90 and 110 and keeps it. The result is held at 1 or
// more, because Update passes it on as a cycle length.
uint32_t RidingDragonRenderObject::AvatarFramePeriod(AvatarRenderData& d) const
{
    if (d.m_dragonFramePeriod == 0) {
        const float p = static_cast<float>(NonZeroPeriod(m_framePeriod));
        d.m_dragonFramePeriod = static_cast<int32_t>(
            RandomRangeFloat((1.0f - kDragonPeriodSpread) * p, (1.0f + kDragonPeriodSpread) * p));
    }
    return NonZeroPeriod(static_cast<uint32_t>(std::max(d.m_dragonFramePeriod, 1)));
}

void RidingDragonRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const uint32_t q = AvatarFramePeriod(*d);
    const uint32_t now = ItemClock::SystemTick();
    m_headFrameIndex = static_cast<int32_t>(CycleIndex(now, q, m_headFrames.size()));
    // With a period of 100 ticks the head changes every 100, the body every 700 while standing and
    // every 300 while walking. Only horizontal speed counts, so a dragon moving straight up or
    // down keeps the standing pace.
    const uint32_t steps = d->m_velocity.x == 0.0f ? kDragonStandingSteps : kDragonWalkingSteps;
    m_frame = static_cast<int32_t>(CycleIndex(now, steps * q, m_frameCount));
    // The phase runs from a random negative pause up to 1 and then starts over. At 0.01 per update
    // the pause lasts about 300 to 600 updates and the visible breath about 100. Both depend on
    // the update rate, not on the clock.
    if (d->m_dragonBreath >= 1.0f)
        d->m_dragonBreath = RandomRangeFloat(kDragonPauseFrom, kDragonPauseTo);
    d->m_dragonBreath += m_breathStep;
    m_bobOffset = kDragonBob * DragonPassScale(*this).y;
}

void RidingDragonRenderObject::RenderFeet(float x, float y, int32_t, float, uint32_t, uint32_t clothes,
                                          bool facingLeft, bool)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pItemInfo || !m_pSurface)
        return;
    const uint32_t color = ItemColor::Override(*d, clothes);
    // Facing right at scale 1 this is -16, which puts the upper sheet row at x - 16 and the lower
    // one at x + 16; facing left swaps them.
    const float e = DragonPassScale(*this).x * kDragonHalfWidth * (facingLeft ? 1.0f : -1.0f);
    // The body uses the item's first two columns, textureX + 0 and + 1; the head cells start at
    // column + 2 of the same two rows.
    const int32_t tx = m_pItemInfo->textureX + m_frame;
    const int32_t ty = 2 * m_pItemInfo->textureY;
    const CellDraw how{.size = m_scale, .alignment = 2, .color = color, .mirror = facingLeft};
    DrawItemCell(*this, m_pSurface, {tx, ty}, {x + e, y + m_bobOffset}, how);
    DrawItemCell(*this, m_pSurface, {tx, ty + 1}, {x - e, y + m_bobOffset}, how);
}

void RidingDragonRenderObject::RenderFeetExtra(float x, float y, int32_t, float, uint32_t, uint32_t clothes,
                                               bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pItemInfo || !m_pSurface)
        return;
    const uint32_t color = ItemColor::Override(*d, clothes);
    // The index is clamped before the cast, since a negative value would turn into a huge size_t.
    // The test below then still drops the negative case.
    const ItemCell* head = CellAt(m_headFrames, static_cast<size_t>(std::max(m_headFrameIndex, 0)));
    if (!head || m_headFrameIndex < 0)
        return;
    const int32_t tx = m_pItemInfo->textureX;
    const int32_t ty = 2 * m_pItemInfo->textureY;
    DrawItemCell(*this, m_pSurface, {tx + head->x, ty + head->y}, {x, y + m_bobOffset},
                 {.size = m_scale, .alignment = 2, .color = color, .mirror = facingLeft});
    AvatarFramePeriod(*d);
    const float m = d->m_dragonBreath;
    // A phase of zero or less is the pause between breaths: the head is already drawn and only the
    // flame is left out.
    if (!m_pBreathSurface || !(m > 0.0f))
        return;
    const CL_Vec2<float> rs = DragonPassScale(*this);
    const CL_Vec2<float> at{x + rs.x * (facingLeft ? -kDragonMouth.x : kDragonMouth.x),
                            y + kDragonMouth.y * rs.y + m_bobOffset};
    // The flame fades while it grows: at phase 0.5 the alpha is 255 * 0.8 * 0.5 = 102 and the size
    // a quarter of m_scale. Update may leave the phase slightly above 1, so the clamp keeps a
    // negative value out of the unsigned cast.
    const uint32_t alpha = static_cast<uint32_t>(255.0f * std::max(0.0f, kDragonFlameAlpha * (1.0f - m)));
    // The named guard lives to the end of the function and so spans the flame draw. The head has
    // to be drawn before it.
    ScopedBlendMode additive(m_pBreathSurface, kAdditive);
    DrawItemCell(*this, m_pBreathSurface, kDragonFlameCell, at,
                 {.size = m_scale * (m * kDragonFlameCellShare),
                  .alignment = facingLeft ? 0u : 3u,
                  .color = ItemColor::WithAlpha(color, alpha),
                  .mirror = facingLeft});
}
