/*
 * Draws the avatar's arms, the gauntlet over the front hand and a looping aura behind the body.
 * RenderHandItemBack covers the back arm and items that show there, RenderHandItem the front arm
 * and gauntlet, and RenderBehind the aura. Update refreshes the orbit anchor that RenderBehind
 * places the aura by. Frames come from the system clock, so no animation state is stored.
 */
#include "itemrender/LightningGauntlets.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "itemrender/kit/ArmPainter.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/SeatAnchor.h"
#include "items/ItemInfo.h"

#include "engine/util/ColorUtils.h"

namespace {

constexpr int32_t kGauntletsItem = 9378;
constexpr const char* kGauntletsSheet = "game/player_cosmetics1.hxtex";
constexpr int32_t kGauntletsTwoHandedKind = 30;
constexpr int32_t kGauntletsBlockKind = 11;
constexpr int32_t kGauntletsTypeInLayerColor = 38;
constexpr ItemCell kGauntletsHandCell{14, 17};
constexpr ItemCell kGauntletsAuraCell{17, 17};
constexpr uint32_t kGauntletsHandFrames = 3;
constexpr uint32_t kGauntletsAuraFrames = 4;
constexpr uint32_t kGauntletsAuraFrameMs = 200;
// A translucent pass shows the aura a little left and lower, as a shadow falls.
constexpr CL_Vec2<float> kGauntletsShadowShift{-4.0f, 4.0f};

// The hand item's frame of three by the system clock; a record without a period shows its first.
uint32_t HandItemFrame(const ItemInfo& item)
{
    // This also guards the division below against zero and the cast against a negative period.
    // With a period of 150, tick 400 gives step 2 and frame 2, and tick 500 gives step 3, which
    // wraps to frame 0.
    if (item.animInterval <= 0)
        return 0;
    return (ItemClock::SystemTick() / static_cast<uint32_t>(item.animInterval)) % kGauntletsHandFrames;
}

}  // namespace

LightningGauntlets::LightningGauntlets() : AvatarRenderObject(kSlotHand, kGauntletsItem)
{
    m_pSurface = LoadItemSheet(kGauntletsSheet);
    m_pAuraSurface = m_pSurface;
}

void LightningGauntlets::Init()
{
    m_itemId = kGauntletsItem;
    m_clothingSlot = kSlotHand;
}

void LightningGauntlets::Update() { UpdateOrbitAnchor(*this); }

void LightningGauntlets::RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item,
                                            float angle, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const ItemInfo* hand = FindAvatarItem(item);
    const CL_Vec2<float> s = m_scale;
    // With f as 0 or 1, an offset such as 7 - 14 * f becomes 7 facing right and -7 facing left,
    // and the rotation changes sign in the same way.
    const float f = facingLeft ? 1.0f : 0.0f;
    const float rotation = (1.0f - 2.0f * f) * angle;
    const bool punching = UsesPunchingArm(*d, false);
    const int32_t kind = GetItemVisualKind(hand);
    // Drawn before the arms so that they cover it, and left out during a punch. The item record
    // may be null here; the arms are drawn regardless.
    if (hand && kind == kGauntletsTwoHandedKind && !punching)
        DrawItemCell(*this, m_pSurface, {hand->textureX + 1, hand->textureY},
                     {x + 7.0f * s.x - 14.0f * s.x * f, y - 20.0f * s.y},
                     {.size = s, .alignment = 5, .color = clothes, .rotation = rotation, .pivot = {0.0f, 7.0f},
                      .mirror = facingLeft});
    const ArmPainter arms(*this, {.punch24Flash = true});
    // The punching arm replaces the back arm, so returning here also leaves out the item drawn
    // over it below.
    if (punching) {
        arms.PunchingArm(x, y, skin, clothes, angle, facingLeft);
        return;
    }
    arms.BackArm(x, y, skin, clothes, angle, facingLeft);
    if (hand && kind == kGauntletsBlockKind)
        DrawItemCell(*this, GetAvatarItemSheet(hand), {hand->textureX + static_cast<int32_t>(HandItemFrame(*hand)),
                                                       hand->textureY},
                     {x + 8.0f * s.x - 16.0f * s.x * f, y - 14.0f * s.y},
                     {.size = s, .alignment = 5, .color = clothes, .rotation = rotation, .pivot = {0.0f, 1.0f},
                      .mirror = facingLeft});
}

void LightningGauntlets::RenderHandItem(float x, float y, float, int32_t item, uint32_t skin, uint32_t clothes,
                                        bool facingLeft, uint32_t)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    const ItemInfo* hand = FindAvatarItem(item);
    if (!d || !hand)
        return;
    const CL_Vec2<float> s = m_scale;
    const float f = facingLeft ? 1.0f : 0.0f;
    // The rotation follows the avatar's stored front arm angle; the angle argument is unused.
    const float rotation = (1.0f - 2.0f * f) * d->m_frontArmAngle;
    const CL_Vec2<float> at{x - 7.0f * s.x + 14.0f * s.x * f, y - 14.0f * s.y};
    // The arm goes first so the gauntlet lies over it, and it still appears when the sheet has not
    // loaded.
    ArmPainter(*this).FrontArm(x, y, skin, clothes, facingLeft);
    const int32_t kind = GetItemVisualKind(hand);
    // The second colour pass needs an opaque clothes colour. A translucent one, as in a shadow
    // pass, gets a single draw in the override colour.
    const bool twoColors = LayerColor::IsTwoColorKind(kind) && ItemColor::IsOpaque(clothes);
    const uint32_t color =
        twoColors ? CombineColors(LayerColor::FirstColor(hand), clothes, 1.0f) : ItemColor::Override(*d, clothes);
    if (!m_pSurface)
        m_pSurface = LoadItemSheet(kGauntletsSheet);
    if (!m_pSurface)
        return;
    const int32_t frame = static_cast<int32_t>(HandItemFrame(*hand));
    const CellDraw how{.size = s, .alignment = 5, .color = color, .rotation = rotation, .pivot = {0.0f, 1.0f},
                       .mirror = facingLeft};
    DrawItemCell(*this, m_pSurface, {kGauntletsHandCell.x + frame, kGauntletsHandCell.y}, at, how);
    if (!twoColors)
        return;
    // The overlay copies the first pass's placement and changes only the colour, so the two layers
    // stay aligned at every arm angle.
    CellDraw overlay = how;
    overlay.color = kind == kGauntletsTypeInLayerColor ? clothes : LayerColor::TwoColorOverlay(hand, clothes);
    DrawItemCell(*this, m_pSurface, {kGauntletsHandCell.x + 1 + frame, kGauntletsHandCell.y}, at, overlay);
}

void LightningGauntlets::RenderBehind(float x, float y, uint32_t tint)
{
    (void)x;
    (void)y;
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->IsBodyHiddenByFeetItem(true))
        return;
    // The aura hangs on the anchor kept by Update, not on the x and y passed in, and SeatAnchor
    // then adjusts it for the avatar.
    CL_Vec2<float> at = OrbitAnchor(*this);
    uint32_t color = ItemColor::Override(*d, m_fixedColor);
    if (d->m_pNetAvatar && d->IsSleepingOnListedItem())
        return;
    at = SeatAnchor(*d, at);
    // A nonzero tint replaces the item's colour. Only a translucent tint also shifts the aura, by
    // 4 pixels left and 4 down, and this comes after the seat adjustment so that the shift is
    // kept.
    if (tint != 0) {
        color = tint;
        if (!ItemColor::IsOpaque(tint))
            at += kGauntletsShadowShift;
    }
    if (!m_pAuraSurface)
        m_pAuraSurface = LoadItemSheet(kGauntletsSheet);
    // Four frames of 200 ms loop in 800 ms: tick 1000 is step 5, frame 1, and so cell column 18.
    const int32_t frame =
        static_cast<int32_t>((ItemClock::SystemTick() / kGauntletsAuraFrameMs) % kGauntletsAuraFrames);
    DrawItemCell(*this, m_pAuraSurface, {kGauntletsAuraCell.x + frame, kGauntletsAuraCell.y}, at,
                 {.size = m_scale, .alignment = 2, .color = color, .mirror = d->m_facingLeft != 0});
}
