/*
 * Draws a two-handed gun that shakes while firing and bobs with the walk. RenderHandItemBack
 * shifts the base class's drawing of the back arm, and RenderHandItem places the gun and the front
 * arm itself. Both take their shift from GatlingMotion, so the two arms and the gun stay together;
 * a change of the motion belongs there.
 */
#include "itemrender/SeedGatlingGunRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "source/particles/ParticleEmitter.h"

#include "engine/core/Angle.h"
#include "engine/util/MathUtils.h"

namespace {

constexpr int32_t kGatlingGun = 11240;
constexpr uint32_t kGatlingShakeMs = 200;
constexpr float kGatlingGripTurn = 20.0f;

}  // namespace

SeedGatlingGunRenderObject::SeedGatlingGunRenderObject() : GenericAvatarRenderObject(kSlotHand, kGatlingGun)
{
    SeedGatlingGunRenderObject::Init();
}

void SeedGatlingGunRenderObject::Init()
{
    // Looked up only while the record is missing, so a repeated Init keeps the one it has.
    if (!m_pItemInfo)
        m_pItemInfo = FindAvatarItem(m_itemId);
    InitFromItemData(*this, {.frames = true, .flags = true, .period = true});
    GenericAvatarRenderObject::Init();
}

namespace {

// The gun's shake while it fires and its bob with the back leg.
CL_Vec2<float> GatlingMotion(const AvatarRenderData& d, CL_Vec2<float> scale)
{
    float shake = 0.0f;
    // The shake changes sign with the facing, so it runs the same way relative to the avatar on
    // both sides.
    if (d.m_animState == kAnimPunch)
        shake = ItemClock::PulseGame(kGatlingShakeMs) * (d.m_facingLeft ? -1.0f : 1.0f);
    return {shake, d.m_backLegOffset * scale.y};
}

}  // namespace

void SeedGatlingGunRenderObject::RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item,
                                                    float angle, bool facingLeft)
{
    if (!m_pAvatarRenderData)
        return;
    const CL_Vec2<float> motion = GatlingMotion(*m_pAvatarRenderData, m_scale);
    GenericAvatarRenderObject::RenderHandItemBack(x + motion.x, y + motion.y, skin, clothes, item, angle, facingLeft);
}

void SeedGatlingGunRenderObject::RenderHandItem(float x, float y, float, int32_t item, uint32_t skin,
                                                uint32_t clothes, bool facingLeft, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->IsInvisible())
        return;
    const bool punching = d->m_animState == kAnimPunch;
    // Alternates between frames 0 and 1 during the punch: with a period of 100 ms, tick 250 gives
    // 0 and tick 350 gives 1. A period of 0 would divide by zero and stays on frame 0.
    m_frame = punching && m_framePeriod != 0 ? static_cast<int32_t>((ItemClock::Now() / m_framePeriod) % 2) : 0;
    const float h = facingLeft ? -1.0f : 1.0f;
    const float turn = d->m_frontArmAngle + kGatlingGripTurn;
    // The grip is a point 8 forward and 2 down, turned with the gun around the arm's origin. At an
    // arm angle of -20 the turn is 0, so it stays (8, 2) facing right and (-8, 2) facing left.
    const CL_Vec2<float> grip = CL_Vec2<float>{8.0f * h, 2.0f}.RotatedAround({}, Angle(turn * h, kAngleDegrees));
    const CL_Vec2<float> motion = GatlingMotion(*d, m_scale);
    // The gun is drawn before the arm, so the arm lies over it.
    DrawArmForItem(x + grip.x + motion.x, y + grip.y + motion.y, turn, item, facingLeft, tint, 5);
    DrawArm(x + motion.x, y + motion.y, d->m_frontArmAngle, skin, clothes, facingLeft);
}
