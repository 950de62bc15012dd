/*
 * Draws the avatar's arms from the renderer's sheets, skin first and then the shirt's sleeve at
 * the same point, size and turn so that it covers the arm. BackArm, FrontArm and FrontSleeve take
 * the sleeve from the sleeve sheet through DrawSleeve, while PunchingArm finds bare arm and
 * sleeves in one sheet of its own. UsesPunchingArm tells a caller which of the two back-arm
 * drawings applies. The painter changes nothing on the avatar; every call reads the record and
 * renderer afresh from the object it was built on.
 */
#include "itemrender/kit/ArmPainter.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderObject.h"
#include "avatar/AvatarRenderer.h"
#include "items/ItemInfo.h"
#include "items/ItemPredicates.h"
#include "items/ItemTables.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ColorUtils.h"

#include <algorithm>

namespace {

constexpr uint16_t kRobeShirtSleeveless = 5088;
constexpr uint32_t kPunch24Effect = 24;
constexpr uint32_t kBlockPunchEffect = 72;
// Punch effect 24's arm: translucent red.
constexpr uint32_t kPunch24FlashColor = 0x0000FF80;
// A shirt of this material has sleeves reaching the hand: the emote arms take its second colour.
constexpr int32_t kLongSleeveMaterial = 2;
// A shirt of this material draws no sleeve, on either the plain or the punching arm.
constexpr int32_t kNoSleeveMaterial = 1;
// Below this skin alpha the punching arm is too faint to show a sleeve.
constexpr uint32_t kPunchSleeveMinAlpha = 156;
// The bare arm's cell; PunchingArm takes the sleeves from row 0 of the same sheet, with the style
// as the column.
constexpr ItemCell kPunchArmCell{9, 0};

// Writes the shirt's id to `shirt` even when the result is null, so callers test the pointer for a
// record and BackArm can still compare the id.
const ItemInfo* ShownShirt(const AvatarRenderData& d, int32_t& shirt)
{
    shirt = d.GetClothes(true)[kSlotShirt];
    return shirt != 0 ? FindAvatarItem(shirt) : nullptr;
}

// The sleeve of `shirt` (style = its material) over an arm at `at`, and the style's second layer.
void DrawSleeve(const AvatarRenderObject& object, const ItemInfo& shirt, CL_Vec2<float> at, CL_Vec2<float> size,
                uint32_t clothes, float rotation, bool facingLeft)
{
    SurfaceAnim* sheet = object.m_pAvatarRenderer->m_pPlayerSleeve;
    if (!sheet || shirt.material < 0)
        return;
    // At least one column, since the count divides below. With 8 columns, style 17 lies in column
    // 1 of row 2.
    const int32_t columns = std::max(sheet->GetFramesX(), 1);
    const int32_t style = shirt.material;
    CellDraw how{.size = size, .alignment = 1, .rotation = rotation, .pivot = {0.0f, 1.0f}, .mirror = facingLeft};
    how.color = CombineColors(LayerColor::FirstColor(&shirt), clothes, 1.0f);
    DrawItemCell(object, sheet, {style % columns, style / columns}, at, how);
    if (!FrameHasSecondLayer(style))
        return;
    how.color = LayerColor::TwoColorOverlay(&shirt, clothes);
    // The second layer is the next cell in reading order, so it can wrap: with 8 columns, style 7
    // has its overlay in column 0 of the next row. Only the colour changes between the two draws,
    // which keeps the layers aligned.
    DrawItemCell(object, sheet, {(style + 1) % columns, (style + 1) / columns}, at, how);
}

// A missing shirt has no sleeve. A negative material passes here and is turned away in DrawSleeve.
bool HasSleeve(const ItemInfo* shirt) { return shirt && shirt->material != kNoSleeveMaterial; }

}  // namespace

bool UsesPunchingArm(const AvatarRenderData& d, bool keepsBackArm)
{
    // Placing a block is decided before `keepsBackArm` is looked at, so that flag matters only for
    // punches.
    if (d.m_animState == kAnimPlace)
        return true;
    const bool bareHanded =
        d.m_animState == kAnimPunch &&
        (d.m_punchEffectId == 0 || (IsPlainForm(d) && d.m_punchEffectId != kBlockPunchEffect));
    return bareHanded && !keepsBackArm;
}

// Maps a pulse of -1..1 first to 0..1 and then to 0..1/16; a pulse of 0 gives 1/32.
float ArmGlowPulse() { return (ItemClock::PulseGame(1000) * 0.5f + 0.5f) * 0.0625f; }

// The object is held by reference and must outlive the painter; the paint is copied.
ArmPainter::ArmPainter(const AvatarRenderObject& object, const ArmPaint& paint) : m_object(object), m_paint(paint) {}

void ArmPainter::BackArm(float x, float y, uint32_t skin, uint32_t clothes, float angle, bool facingLeft) const
{
    const AvatarRenderData* d = m_object.m_pAvatarRenderData;
    const AvatarRenderer* renderer = m_object.m_pAvatarRenderer;
    if (!d || !renderer)
        return;
    const float f = facingLeft ? 1.0f : 0.0f;
    const CL_Vec2<float> s = m_object.m_scale;
    // At scale 1 the arm point is x + 8 facing right and x - 8 facing left, 14 pixels above y in
    // both cases.
    const CL_Vec2<float> at{x + (8.0f - 16.0f * f) * s.x, y - 14.0f * s.y};
    const bool punch24 = d->m_animState == kAnimPunch && d->m_punchEffectId == kPunch24Effect;
    // The sleeve and the flash use this value after the arm is drawn, so a change made for punch
    // effect 24 reaches all three.
    float turn = angle;
    if (!d->IsInvisible()) {
        int32_t shirtId = 0;
        const ItemInfo* shirt = ShownShirt(*d, shirtId);
        const uint32_t poseSkin = shirt && shirt->material == kLongSleeveMaterial
                                      ? CombineColors(LayerColor::SecondColor(shirt), clothes, 1.0f)
                                      : skin;
        CellDraw how{.size = s, .alignment = 5, .color = poseSkin, .mirror = facingLeft};
        const uint8_t state = d->m_animState;
        if (state == kAnimYes || state == kAnimNo) {
            // The factor 1 - 2f is 1 facing right and -1 facing left, so an angle of 30 is drawn
            // as 30 or -30.
            how.rotation = (1.0f - 2.0f * f) * angle;
            // The first pose's pivot lies to one side and swaps sides with the facing; the
            // second's is centred and needs no mirroring.
            how.pivot = state == kAnimYes ? CL_Vec2<float>{2.0f * f - 1.0f, 1.0f} : CL_Vec2<float>{0.0f, 2.0f};
            DrawItemCell(m_object, renderer->m_pPlayerArmThumbsUp, {state == kAnimYes ? 0 : 1, 0}, at, how);
        } else if (state == kAnimSassy && renderer->m_pPlayerArmPointerUp) {
            // This pose is drawn 16 scaled pixels above the arm point. When its surface isn't
            // loaded, the state falls through to the plain arm.
            how.rotation = (1.0f - 2.0f * f) * angle;
            how.pivot = {0.0f, 2.0f};
            DrawItemCell(m_object, renderer->m_pPlayerArmPointerUp, {0, 0}, {at.x, y - 16.0f * s.y}, how);
        } else {
            // Two negations cancel here: facing left with an angle of 30, `turn` becomes -30 and
            // the rotation below becomes +30, the same as facing right.
            if (m_paint.mirrorPunch24 && punch24 && facingLeft)
                turn = -angle;
            // The plain arm shows the hand, so it goes back to the skin colour even under a
            // long-sleeved shirt.
            how.color = skin;
            how.rotation = (1.0f - 2.0f * f) * turn;
            how.pivot = {0.0f, 1.0f};
            DrawItemCell(m_object, renderer->m_pPlayerArm, {0, 0}, at + m_paint.shift, how);
        }
        // This shirt loses its back-arm sleeve only in plain form; in other forms it is drawn like
        // the rest.
        const bool robeHidesSleeve = shirtId == kRobeShirtSleeveless && IsPlainForm(*d);
        if (ItemColor::IsOpaque(clothes) && HasSleeve(shirt) && !robeHidesSleeve)
            DrawSleeve(m_object, *shirt, at + m_paint.shift, s, clothes, (1.0f - 2.0f * f) * turn, facingLeft);
    }
    // The flash stands outside the invisibility block above and depends only on the paint, the
    // punch effect and the form.
    if (!m_paint.punch24Flash || !punch24 || IsPlainForm(*d))
        return;
    // The same mirrored turn as the plain arm, but stretched by m_armScale and drawn at the arm
    // point without the paint's shift.
    const CellDraw flash{.size = s * d->m_armScale,
                         .alignment = 5,
                         .color = kPunch24FlashColor,
                         .rotation = facingLeft ? -turn : turn,
                         .pivot = {0.0f, 1.0f},
                         .mirror = facingLeft};
    DrawItemCell(m_object, renderer->m_pPlayerPunchArm, kPunchArmCell, at, flash);
}

void ArmPainter::PunchingArm(float x, float y, uint32_t skin, uint32_t clothes, float angle, bool facingLeft) const
{
    const AvatarRenderData* d = m_object.m_pAvatarRenderData;
    const AvatarRenderer* renderer = m_object.m_pAvatarRenderer;
    if (!d || !renderer || d->IsInvisible())
        return;
    const float f = facingLeft ? 1.0f : 0.0f;
    const CL_Vec2<float> s = m_object.m_scale;
    const CL_Vec2<float> at{x + (8.0f - 16.0f * f) * s.x, y - 14.0f * s.y};
    CellDraw how{.size = s * d->m_armScale, .alignment = 5, .color = skin, .rotation = angle, .pivot = {0.0f, 1.0f},
                 .mirror = facingLeft};
    DrawItemCell(m_object, renderer->m_pPlayerPunchArm, kPunchArmCell, at, how);
    const int32_t shirtId = d->GetClothes(true)[kSlotShirt];
    const int32_t style = GetItemMaterial(shirtId);
    // Alpha is the lowest byte of the colour: a skin alpha of 156 still gets a sleeve, 155 does
    // not.
    if (style == kNoSleeveMaterial || style < 0 || (skin & 0xFF) < kPunchSleeveMinAlpha)
        return;
    const ItemInfo* shirt = FindAvatarItem(shirtId);
    how.color = ItemColor::Override(*d, CombineColors(LayerColor::FirstColor(shirt), clothes, 1.0f));
    DrawItemCell(m_object, renderer->m_pPlayerPunchArm, {style, 0}, at, how);
    if (!FrameHasSecondLayer(style))
        return;
    // Point, stretch and turn stay in `how` from the bare arm on, so both sleeve layers lie
    // exactly over it.
    how.color = ItemColor::Override(*d, LayerColor::TwoColorOverlay(shirt, clothes));
    DrawItemCell(m_object, renderer->m_pPlayerPunchArm, {style + 1, 0}, at, how);
}

void ArmPainter::FrontArm(float x, float y, uint32_t skin, uint32_t clothes, bool facingLeft) const
{
    const AvatarRenderData* d = m_object.m_pAvatarRenderData;
    const AvatarRenderer* renderer = m_object.m_pAvatarRenderer;
    if (!d || !renderer || d->IsInvisible())
        return;
    const float f = facingLeft ? 1.0f : 0.0f;
    const CL_Vec2<float> s = m_object.m_scale;
    // The offset runs from -7 to +7 with the facing: for x = 100 at scale 2 the arm is drawn at 86
    // facing right and 114 facing left, before the shift.
    const CL_Vec2<float> at = CL_Vec2<float>{x - 7.0f * s.x + 14.0f * s.x * f, y - 14.0f * s.y} + m_paint.shift;
    const CL_Vec2<float> size = s + m_paint.grow;
    // A forced angle is mirrored by the facing just like the avatar's own.
    const float rotation = (1.0f - 2.0f * f) * m_paint.frontAngle.value_or(d->m_frontArmAngle);
    const CellDraw how{.size = size, .alignment = 5, .color = skin, .rotation = rotation, .pivot = {0.0f, 1.0f},
                       .mirror = facingLeft};
    DrawItemCell(m_object, renderer->m_pPlayerArm, {0, 0}, at, how);
    int32_t shirtId = 0;
    const ItemInfo* shirt = ShownShirt(*d, shirtId);
    if (ItemColor::IsOpaque(clothes) && HasSleeve(shirt))
        DrawSleeve(m_object, *shirt, at, size, clothes, rotation, facingLeft);
}

// Repeats FrontArm's point, size and turn, so the two must change together or a sleeve drawn alone
// would slip off its arm. FrontArm already draws a sleeve; calling this after it lays a second one
// on top.
void ArmPainter::FrontSleeve(float x, float y, uint32_t clothes, bool facingLeft) const
{
    const AvatarRenderData* d = m_object.m_pAvatarRenderData;
    if (!d || !m_object.m_pAvatarRenderer || d->IsInvisible() || !ItemColor::IsOpaque(clothes))
        return;
    int32_t shirtId = 0;
    const ItemInfo* shirt = ShownShirt(*d, shirtId);
    if (!HasSleeve(shirt))
        return;
    const float f = facingLeft ? 1.0f : 0.0f;
    const CL_Vec2<float> s = m_object.m_scale;
    const CL_Vec2<float> at = CL_Vec2<float>{x - 7.0f * s.x + 14.0f * s.x * f, y - 14.0f * s.y} + m_paint.shift;
    const float rotation = (1.0f - 2.0f * f) * m_paint.frontAngle.value_or(d->m_frontArmAngle);
    DrawSleeve(m_object, *shirt, at, s + m_paint.grow, clothes, rotation, facingLeft);
}
