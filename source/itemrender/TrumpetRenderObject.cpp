/*
 * Draws a held trumpet at the wearer's mouth and starts a dance after a spell of standing still.
 * Update keeps the idle timer in the avatar record's instrument fields. The two hand layers share
 * MouthPoint and DrawTrumpet: the back layer draws the trumpet normally, and the front layer takes
 * over during the dance when the avatar has a net avatar.
 */
#include "itemrender/TrumpetRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/ArmPainter.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "source/particles/ParticleEmitter.h"
#include "world/Tile.h"

#include <cmath>
#include <iterator>

namespace {

constexpr uint32_t kTrumpetIdleDanceMs = 5000;
// Item flag that leaves out the front arm altogether; the next one leaves it out only during a
// punch.
constexpr uint32_t kTrumpetOwnArmFlag = 0x2000;
constexpr uint32_t kTrumpetPunchArmFlag = 0x4000;
// Added to y, which grows downward, so the dancing trumpet sits 3 pixels lower.
constexpr float kTrumpetDanceLift = 3.0f;

}  // namespace

TrumpetRenderObject::TrumpetRenderObject() : GenericAvatarRenderObject(kSlotHand, 9620) { Init(); }

void TrumpetRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const uint32_t now = ItemClock::Now();
    // The velocity must be exactly zero on both axes; the slightest movement restarts the wait.
    const bool idle = d->m_animState == kAnimStand && d->m_velocity.x == 0.0f && d->m_velocity.y == 0.0f &&
                      d->m_onGround && !d->m_isSeated;
    if (idle) {
        // A record that never moved since it was made starts counting now.
        if (d->m_instrumentLastTick == 0)
            d->m_instrumentLastTick = now;
        // The unsigned difference stays right when the clock wraps. Exactly 5000 ms is not yet
        // enough.
        if (now - d->m_instrumentLastTick > kTrumpetIdleDanceMs) {
            d->m_instrumentAnimActive = 1;
            d->StartDanceEmote();
        }
        return;
    }
    // Reached during the dance as well, so the full 5 seconds must pass again after it ends.
    d->m_instrumentLastTick = now;
    d->m_instrumentCounter = 0;
    d->m_instrumentStartTick = now;
    // The dance itself is not idle, so without this test the update after its start would clear
    // the flag.
    if (d->m_animState != kAnimDance)
        d->m_instrumentAnimActive = 0;
}

// Reads m_pAvatarRenderData unchecked, so callers must test it first.
CL_Vec2<float> TrumpetRenderObject::MouthPoint(float x, float y, bool facingLeft) const
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    const float sx = m_scale.x;
    const float sy = m_scale.y;
    // Facing left turns the shoulder offset of 7 into 7 - 14 = -7.
    const float f = facingLeft ? 1.0f : 0.0f;
    // The mouthpiece hangs 8 pixels below the shoulder and turns with the back arm.
    const float turn = (1.0f - 2.0f * f) * d.m_backArmAngle * static_cast<float>(M_PI) / 180.0f;
    // At scale 1 and facing right, a back arm at 0 degrees gives (x + 7, y - 12); at 90 degrees
    // the point swings to (x - 1, y - 20).
    CL_Vec2<float> m{x + 7.0f * sx - 14.0f * sx * f - 8.0f * sy * std::sin(turn),
                     y - 20.0f * sy + 8.0f * sy * std::cos(turn)};
    // These nudges are whole pixels, not scaled, and an avatar at scale 1 gets none.
    if (d.m_animState == kAnimDance) {
        const float h = facingLeft ? -1.0f : 1.0f;
        if (sy > 1.0f)
            m += CL_Vec2<float>{-2.0f * h, 4.0f};
        else if (sy < 1.0f)
            m += CL_Vec2<float>{3.0f * h, -3.0f};
    }
    return m;
}

void TrumpetRenderObject::DrawTrumpet(CL_Vec2<float> at, uint32_t color, float rotation, bool facingLeft)
{
    // An m_frame without a cell draws nothing.
    if (const ItemCell* cell = CellAt(m_frames, static_cast<size_t>(m_frame)))
        DrawItemCell(*this, m_pSurface, *cell, at,
                     {.size = m_scale,
                      .alignment = 5,
                      .color = color,
                      .rotation = rotation,
                      .pivot = {0.0f, 7.0f},
                      .mirror = facingLeft});
}

void TrumpetRenderObject::RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item,
                                             float angle, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // Runs first so the trumpet is drawn over whatever the base layer paints.
    GenericAvatarRenderObject::RenderHandItemBack(x, y, skin, clothes, item, angle, facingLeft);
    // RenderHandItem draws the dancing trumpet in front under the same net avatar condition;
    // without this return it would appear in both layers.
    if (d->m_pNetAvatar && (d->m_animState == kAnimPunch || d->m_animState == kAnimDance))
        return;
    DrawTrumpet(MouthPoint(x, y, facingLeft), clothes, (facingLeft ? -1.0f : 1.0f) * angle, facingLeft);
}

void TrumpetRenderObject::RenderHandItem(float x, float y, float, int32_t, uint32_t skin, uint32_t clothes,
                                         bool facingLeft, uint32_t)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // Drawn before the arm, so the arm covers it, and before the colour override, so it keeps the
    // colour passed in.
    if (d->m_pNetAvatar && d->m_animState == kAnimDance)
        DrawTrumpet(MouthPoint(x, y, facingLeft) + CL_Vec2<float>{0.0f, kTrumpetDanceLift}, clothes, 0.0f,
                    facingLeft);
    clothes = ItemColor::Override(*d, clothes);
    const bool punching = d->m_animState == kAnimPunch;
    if (d->IsInvisible() || (m_flags & kTrumpetOwnArmFlag) || (punching && (m_flags & kTrumpetPunchArmFlag)))
        return;
    ArmPainter(*this).FrontArm(x, y, skin, clothes, facingLeft);
}
