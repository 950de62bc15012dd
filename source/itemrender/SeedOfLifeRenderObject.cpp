/*
 * Draws a whip in the hand, a flickering piece behind the avatar and a flame that orbits it. The
 * first whip class handles the arms and the hand item, the second builds on it and adds the piece
 * behind, and the flame leaves its path to the orbiting base class. Sheets and item number of the
 * whip classes are set only once OrbitSetsServed holds. LoadWhenServed is therefore tried in the
 * constructor and again in Init and Update, and it may be called any number of times.
 */
#include "itemrender/SeedOfLifeRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/ArmPainter.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemSheets.h"

#include "engine/util/ColorUtils.h"

namespace {

constexpr int32_t kWhipItem = 4778;
constexpr int32_t kFlameItem = 5168;
constexpr const char* kWhipSheet = "game/player_handitem4.hxtex";
constexpr const char* kBackSheet = "game/player_back2.hxtex";
constexpr const char* kFlameSheet = "game/particles.hxtex";

constexpr int32_t kWhipRow = 7;
constexpr int32_t kBackRow = 4;
constexpr int32_t kFlameColumn = 10;
constexpr int32_t kFlameRow = 13;
constexpr uint32_t kFlickerMs = 200;

// The hand item kinds that hang from the back hand, and those held in it as their own picture.
constexpr int32_t kHangingHandKind = 30;
constexpr int32_t kHeldHandKind = 11;
// The two-colour kind whose second layer keeps the layer's colour.
constexpr int32_t kPlainOverlayKind = 38;
constexpr uint32_t kWhipPunch24Effect = 24;
constexpr uint32_t kWhipPunch24FlashColor = 0x0000FF80;
constexpr ItemCell kWhipPunchArmCell{9, 0};
// The renderer's shadow is drawn this far off the avatar.
constexpr CL_Vec2<float> kShadowShift{-4.0f, 4.0f};

constexpr OrbitLook kFlameOrbit{.periodMs = 2000,
                                .lift = 16.0f,
                                .radius = 24.0f,
                                .depth = 0.25f,
                                .depthScaled = true,
                                .sizeFactor = 0.75f,
                                .alignment = 2};

// Gives 0 or 1, changing every 200 ms: tick 1000 gives 5 % 2 = 1. The back piece and the flame
// both use it to pick a column, so they flicker in step.
int32_t Flicker() { return static_cast<int32_t>((ItemClock::SystemTick() / kFlickerMs) % 2); }

}  // namespace

// While this constructor runs, the derived part does not exist yet, so only this class's own
// loading can take place. The second class calls its version from its own constructor.
SeedOfLifeWhipOfTruth_1::SeedOfLifeWhipOfTruth_1() { SeedOfLifeWhipOfTruth_1::LoadWhenServed(); }

void SeedOfLifeWhipOfTruth_1::LoadWhenServed()
{
    if (!OrbitSetsServed())
        return;
    // The sheet is loaded once, however often this is called. Until the first successful call the
    // item number and slot keep the values the base class gave them.
    if (!m_pSurface)
        m_pSurface = LoadItemSheet(kWhipSheet);
    m_itemId = kWhipItem;
    m_clothingSlot = kSlotHand;
}

void SeedOfLifeWhipOfTruth_1::Init() { LoadWhenServed(); }

void SeedOfLifeWhipOfTruth_1::Update()
{
    if (!OrbitSetsServed())
        return;
    LoadWhenServed();
    UpdateOrbitAnchor(*this);
}

void SeedOfLifeWhipOfTruth_1::RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item,
                                                 float angle, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer)
        return;
    // As 0 or 1 this mirrors the offsets below: 7 - 14 * f is 7 facing right and -7 facing left.
    const float f = facingLeft ? 1.0f : 0.0f;
    const float sx = m_scale.x;
    const float sy = m_scale.y;
    const float turn = facingLeft ? -angle : angle;
    const bool punchingPose = UsesPunchingArm(*d, false);
    const ItemInfo* record = FindAvatarItem(item);
    const int32_t kind = GetItemVisualKind(record);
    // Drawn before the arm so that the arm covers it. In the punching pose it is left out, and the
    // cell is the one to the right of the record's own.
    if (record && kind == kHangingHandKind && !punchingPose) {
        DrawItemCell(*this, m_pSurface, {record->textureX + 1, record->textureY},
                     {x + 7.0f * sx - 14.0f * sx * f, y - 20.0f * sy},
                     {.size = m_scale, .alignment = 5, .color = clothes, .rotation = turn, .pivot = {0.0f, 7.0f},
                      .mirror = facingLeft});
    }
    ArmPaint paint;
    paint.mirrorPunch24 = false;
    const ArmPainter arms(*this, paint);
    if (punchingPose)
        arms.PunchingArm(x, y, skin, clothes, angle, facingLeft);
    else
        arms.BackArm(x, y, skin, clothes, angle, facingLeft);
    // The hand's point, 8 pixels to the side and 14 up at scale 1. The held item and the punch
    // flash share it, and both are drawn after the arm and so lie over it.
    const CL_Vec2<float> q{x + 8.0f * sx - 16.0f * sx * f, y - 14.0f * sy};
    if (record && kind == kHeldHandKind) {
        DrawItemCell(*this, GetAvatarItemSheet(record), {record->textureX, record->textureY}, q,
                     {.size = m_scale, .alignment = 5, .color = clothes, .rotation = turn, .pivot = {0.0f, 1.0f},
                      .mirror = facingLeft});
    }
    // The flash takes the avatar's arm scale on top of the item scale, unlike the held item above.
    if (d->m_punchEffectId == kWhipPunch24Effect && d->m_animState == kAnimPunch && !IsPlainForm(*d)) {
        DrawItemCell(*this, m_pAvatarRenderer->m_pPlayerPunchArm, kWhipPunchArmCell, q,
                     {.size = m_scale * d->m_armScale, .alignment = 5, .color = kWhipPunch24FlashColor, .rotation = turn,
                      .pivot = {0.0f, 1.0f}, .mirror = facingLeft});
    }
}

void SeedOfLifeWhipOfTruth_1::RenderHandItem(float x, float y, float, int32_t item, uint32_t skin,
                                             uint32_t clothes, bool facingLeft, uint32_t)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!OrbitSetsServed() || !d)
        return;
    // The arm comes first so that the whip lies over it, and it is drawn even when the item has no
    // record.
    ArmPainter(*this).FrontArm(x, y, skin, clothes, facingLeft);
    const ItemInfo* record = FindAvatarItem(item);
    if (!record)
        return;
    const float f = facingLeft ? 1.0f : 0.0f;
    const CL_Vec2<float> p{x - 7.0f * m_scale.x + 14.0f * m_scale.x * f, y - 14.0f * m_scale.y};
    const float armAngle = (facingLeft ? -1.0f : 1.0f) * d->m_frontArmAngle;
    const uint32_t color = ItemColor::Override(*d, clothes);
    const int32_t kind = GetItemVisualKind(record);
    // A colour that is not opaque gets a single layer, since two translucent layers would show
    // through each other.
    const bool twoColor = LayerColor::IsTwoColorKind(kind) && ItemColor::IsOpaque(color);
    const int32_t punching = d->m_animState == kAnimPunch ? 1 : 0;
    // Both layers are drawn with this one description and only the colour is changed in between,
    // so they line up exactly.
    CellDraw how{.size = m_scale, .alignment = 5, .rotation = armAngle, .pivot = {0.0f, 1.0f}, .mirror = facingLeft};
    how.color = twoColor ? CombineColors(LayerColor::FirstColor(record), color, 1.0f) : color;
    DrawItemCell(*this, m_pSurface, {punching, kWhipRow}, p, how);
    if (!twoColor)
        return;
    // The exempt kind keeps the plain colour here, while its first layer is still mixed with the
    // record's colour.
    how.color = kind == kPlainOverlayKind ? color : CombineColors(LayerColor::SecondColor(record), color, 1.0f);
    DrawItemCell(*this, m_pSurface, {punching + 1, kWhipRow}, p, how);
}

SeedOfLifeWhipOfTruth_2::SeedOfLifeWhipOfTruth_2() { SeedOfLifeWhipOfTruth_2::LoadWhenServed(); }

void SeedOfLifeWhipOfTruth_2::LoadWhenServed()
{
    if (!OrbitSetsServed())
        return;
    // The base part goes first and makes the same test itself. This class then adds only its own
    // sheet.
    SeedOfLifeWhipOfTruth_1::LoadWhenServed();
    if (!m_pBackSurface)
        m_pBackSurface = LoadItemSheet(kBackSheet);
}

void SeedOfLifeWhipOfTruth_2::RenderBehind(float, float, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!OrbitSetsServed() || !d)
        return;
    // The hand slot is checked on the avatar itself, so the piece shows only while the whip is
    // really worn, and not when a feet item hides the body.
    if (d->GetClothes(false)[kSlotHand] != kWhipItem || d->IsBodyHiddenByFeetItem(true))
        return;
    CL_Vec2<float> at = OrbitAnchor(*this);
    uint32_t color = ItemColor::Override(*d, m_fixedColor);
    // The sleeping test counts only with a tile under the avatar; without a net avatar there is no
    // tile to look up and the piece is still drawn.
    const Tile* tile = d->m_pNetAvatar ? GetTileUnderAvatar(*d->m_pNetAvatar) : nullptr;
    if (tile && d->IsSleepingOnListedItem())
        return;
    // The seat's anchor replaces the orbit anchor, so this has to come before the shadow shift,
    // which is added to whichever was chosen.
    if (d->m_isSeated)
        at = GetSeatedAnchor();
    // A tint of 0 keeps the item's own colour. Another tint replaces it, and one that is not
    // opaque is taken as the shadow pass and moved by (-4, 4).
    if (tint != 0) {
        color = tint;
        if (!ItemColor::IsOpaque(tint))
            at += kShadowShift;
    }
    DrawItemCell(*this, m_pBackSurface, {Flicker(), kBackRow}, at,
                 {.size = m_scale, .alignment = 2, .color = color, .mirror = d->m_facingLeft != 0});
}

SeedOfLifeOrbitFlame::SeedOfLifeOrbitFlame() : OrbitingPieceRenderObject(kFlameItem, kFlameSheet, kFlameOrbit) {}

OrbitSprite SeedOfLifeOrbitFlame::Sprite() const
{
    // The flicker moves the cell between columns 10 and 11 of the same row.
    return {.cell = {kFlameColumn + Flicker(), kFlameRow}, .color = m_fixedColor, .rotation = 0.0f};
}
