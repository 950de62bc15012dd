/*
 * Draws a pair of shoes with a nose that points at the punch target, and keeps an effect position
 * in front of the avatar. UpdateEffects works out the aim, stores the effect position, moves or
 * stops the feet emitter and now and then starts a sparkle. RenderFeet draws the back foot, the
 * front foot and then the nose, which therefore lies on top. Both use PointAhead, so the drawn
 * nose and the effects start from the same geometry.
 */
#include "itemrender/AdditionalNoesShoesRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/MirroredPair.h"
#include "items/ItemInfo.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/core/Log.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

namespace {

constexpr int32_t kShoesSparkle = 211;
constexpr uint32_t kShoesAimedPunch = 113;
constexpr int32_t kShoesBareFeetSheetItem = 250;
constexpr int32_t kShoesBareFeetItem = 832;
constexpr int32_t kShoesPlainKept = 3074;

}  // namespace

AdditionalNoesShoesRenderObject::AdditionalNoesShoesRenderObject(int32_t itemId)
    : GenericAvatarRenderObject(kSlotFeet, itemId)
{
}

CL_Vec2<float> AdditionalNoesShoesRenderObject::PointAhead(const AvatarRenderData* d, CL_Vec2<float> p,
                                                          bool facingLeft, CL_Vec2<float> scale, bool rotate,
                                                          float angle, float length)
{
    return ComputeItemArmPoint(d, p, facingLeft, scale, rotate, angle, length);
}

CL_Vec2<float> AdditionalNoesShoesRenderObject::GetOffset(AvatarRenderData*)
{
    return {0.0f, 1.0f};
}

void AdditionalNoesShoesRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                                    bool tick50)
{
    if (!d)
        return;
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    ParticleEmitter& feet = GetParticles();
    // While hidden, the emitter is stopped only if it is active, and the stored effect position
    // keeps its last value.
    if (IsItemHidden(*d, kHideDying | kHidePlainForm | kHideSeated | kHideRobeShirt)) {
        if (feet.m_bActive)
            OnUnequip(d);
        return;
    }
    const bool facingLeft = d->m_facingLeft != 0;
    // The unrotated base point is needed first, because the punch angle is measured from it.
    const CL_Vec2<float> base = PointAhead(d, d->m_pos, facingLeft, d->m_scale, false, 0.0f, 0.0f);
    float angle = facingLeft ? 180.0f : 0.0f;
    const bool punching = d->m_animState == kAnimPunch;
    if (punching)
        angle = AngleBetweenPointsDeg(d->m_targetPos, base);
    // At scale 1, facing right and not punching, the angle is 0 and the point lies 10 + 15 = 25
    // pixels ahead of the avatar's position.
    m_effectPos = PointAhead(d, d->m_pos, facingLeft, d->m_scale, true, angle, 15.0f);
    // Only the aimed punch effect keeps the emitter, with both its ends refreshed; it is not
    // started here. In the other cases an active emitter is stopped.
    if (punching && d->m_punchEffectId == kShoesAimedPunch) {
        feet.m_vars.m_pos = m_effectPos;
        feet.m_vars.m_targetPos = d->m_targetPos;
    } else if (feet.m_bActive) {
        OnUnequip(d);
    }
    // A random draw starts the sparkle on roughly one call in twenty, two pixels short of the
    // effect position along the same angle.
    if (RandomInt(20) == 0)
        StartItemEmitter(EmitterOwnerFor(*d), kShoesSparkle,
                         PointAhead(d, d->m_pos, facingLeft, d->m_scale, true, angle, 13.0f), 0.0f, true);
}

void AdditionalNoesShoesRenderObject::OnUnequip(AvatarRenderData* d)
{
    // A null argument keeps the current record, so the emitter of the last wearer is still
    // stopped.
    if (d)
        m_pAvatarRenderData = d;
    if (m_pAvatarRenderData)
        StopEmitter(GetParticles());
}

void AdditionalNoesShoesRenderObject::RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin,
                                                 uint32_t clothes, bool facingLeft, bool copy)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || (d->GetWornObjectFlags() & kWornFlagNoLegShift) || d->IsInvisible() || d->m_legsExtended)
        return;
    const bool plain = IsPlainForm(*d);
    // In plain form an item other than 0 and 3074 is drawn as item 0. The nested call cannot
    // recurse again, because item 0 fails this test.
    if (plain && item != 0 && item != kShoesPlainKept) {
        RenderFeet(x, y, 0, legOffset, skin, clothes, facingLeft, false);
        return;
    }
    (void)copy;
    // Takes the summed render object offsets back out of the position, scaled like the avatar: a
    // sum of {0, 1} at scale 2 moves the drawing up 2 pixels.
    const CL_Vec2<float> sums = d->SumRenderObjectOffsets();
    x -= sums.x * d->m_scale.x;
    y -= sums.y * d->m_scale.y;
    // Item 0 combines two items: the cell position comes from 832 and the sheet from 250. Other
    // items use their own record for both.
    const ItemInfo* record = FindAvatarItem(item == 0 ? kShoesBareFeetItem : item);
    SurfaceAnim* sheet = GetAvatarItemSheet(item == 0 ? FindAvatarItem(kShoesBareFeetSheetItem) : record);
    if (!sheet || !record) {
        if (m_missingSheetLog.Allow(ItemClock::SystemTick()))
            LogMessage("Error with shoes!");
        return;
    }
    const float l1 = d->m_backLegOffset;
    const float l2 = d->m_frontLegOffset;
    const uint32_t color = item != 0 ? ItemColor::Override(*d, clothes) : skin;
    // A back leg offset below -0.5 selects the next column: with textureX 4, an offset of -1 gives
    // column 5 and an offset of 0 gives 4.
    const int32_t column = record->textureX + (l1 < -0.5f ? 1 : 0);
    // Each item takes two sheet rows: textureY 3 means row 6 for the front foot and the nose, and
    // row 7 for the back foot.
    const int32_t row = 2 * record->textureY;
    const CL_Vec2<float> s = m_scale;
    const float side = d->m_facingLeft ? -1.0f : 1.0f;
    // At equal scales the leg offset cancels out: with l1 = -2 and scale 1, -2 + 5 puts the foot 3
    // pixels down. It shows only when the scales differ: {2, 1} gives -4 + 5 = 1.
    DrawItemCell(*this, sheet, {column, row + 1}, {x + 16.0f * s.x * side, y + l1 * s.x - (l1 - 3.0f) * s.y},
                 {.size = s, .color = color, .mirror = facingLeft});
    bool mirror = facingLeft;
    float lift = l2 - 3.0f;
    // Only item 0 in plain form gets here. The front foot moves 10 pixels backward, is mirrored
    // and takes its lift from the back leg; at scale 1 its height is then y + 3 + l2 - l1.
    if (plain && item != kShoesPlainKept) {
        x += (facingLeft ? 10.0f : -10.0f) * s.x;
        mirror = !facingLeft;
        lift = l1 - 3.0f;
    }
    DrawItemCell(*this, sheet, {column, row}, {x - 16.0f * s.x * side, y + l2 * s.x - lift * s.y},
                 {.size = s, .color = color, .mirror = mirror});
    // Uses the shifted x and the changed mirroring, so the nose stays with the front foot.
    const CL_Vec2<float> nose = PointAhead(d, {x, y}, mirror, s, false, 0.0f, 0.0f);
    float rotation = 0.0f;
    // A mirrored nose already points left, so a target straight to the left, at 180 degrees, needs
    // 180 + 180 = 360, which is no visible turn.
    if (d->m_animState == kAnimPunch)
        rotation = AngleBetweenPointsDeg(d->m_targetPos, nose) + (mirror ? 180.0f : 0.0f);
    DrawItemCell(*this, sheet, {record->textureX + 2, row}, nose,
                 {.size = s, .alignment = 1, .color = color, .rotation = rotation, .mirror = mirror});
}
