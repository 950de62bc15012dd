// The clothing layers of the avatar renderer. Each is first offered to the worn render objects of
// its item (one hook routine, with the layer's own rule for when the built-in drawing is given up)
// and otherwise drawn from the item's own sheet and cell in the layer colours.
#include "avatar/AvatarRenderer.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarLayerHooks.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderObject.h"
#include "avatar/NetAvatar.h"
#include "items/ItemInfo.h"
#include "items/ItemPredicates.h"

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ColorUtils.h"
#include "engine/util/MathUtils.h"

#include <algorithm>
#include <cmath>

namespace {

// Back items whose glow or sprite the draw sequence draws instead of the back layer.
bool IsDrawnOutsideBackLayer(int32_t backItem)
{
    // A true result ends RenderBackBehindLayer before its hook call, so worn objects of these
    // items are not asked to draw behind the body either.
    switch (backItem) {
    case 3134: case 6004: case 7304: case 7910: case 9732: case 9956: return true;
    default: return IsBackItemListA(backItem);
    }
}

// Feet items with which pants 3464 follow the layer's mode instead of always being drawn.
bool FollowsPantsMode3464(const AvatarRenderData& d, int32_t feet)
{
    // A listed item makes pants 3464 obey the mode argument like other pants. With the rest,
    // DrawPantsLayer draws the pants cell on every call and returns before the legs.
    switch (feet) {
    case 6996: case 4960: case 5208: case 5544: case 5554: case 5558: case 5562: case 5566: case 5576: case 5582:
    case 6194: case 7144: case 7518: case 7530: case 7756: case 7762: case 7918: case 7994: case 8288: case 8289:
    case 8290: case 8291: case 8292: case 8293: case 8294: case 8494: case 9056: case 9360: case 9470: case 10066:
    case 10236: case 10248: case 10504: case 10668: case 10688: case 10720: case 10878: case 10890: case 10990:
    case 11168: case 11310:
        return true;
    default:
        return d.IsBodyHiddenByFeetItem(false);
    }
}

// The pants layer draws nothing at all (neither pants nor legs) for these avatars.
bool IsPantsLayerHidden(const AvatarRenderData& d, int32_t pants)
{
    // The index into this array is the number the layers also pass to the hook routine: 0 hat, 1
    // shirt, 2 pants, 6 back, 7 hair, 8 chest. Index 3 is the feet item.
    const uint16_t* clothes = d.GetClothes(true);
    const int32_t feet = clothes[3];
    // All four conditions must hold together; once m_legsExtended is set, the same outfit no
    // longer hides the layer through this rule.
    const bool stiltsOverRidingPants = IsLegExtendingItem(clothes[5]) && !d.m_legsExtended &&
                                       (pants == 6294 || pants == 9950) && (feet == 8018 || feet == 9034);
    // Any single condition is enough. The feet range includes both ends, so 8898 and 8904 hide the
    // layer while 8897 and 8905 do not.
    return (d.GetWornObjectFlags() & kWornFlagNoLegs) || d.IsInvisible() || (d.m_ownerStateFlags & 0x10000) ||
           (d.m_stateFlags2 & 0x1000) || feet == 10666 || feet == 11168 || (feet >= 8898 && feet <= 8904) ||
           stiltsOverRidingPants || d.IsBodyHiddenByFeetItem(false);
}

// Takes the place of the shirt argument in DrawShirtLayer while IsClothingSuppressed holds.
constexpr int32_t kPlainShirt = 694;
constexpr int32_t kSwayingBackItem = 1958;

SurfaceAnim* HatSparkSheet() { return LoadAvatarSheet("game/particles4.hxtex", 32, 32, false); }

// The same bit of m_ownerStateFlags has a different effect on each layer: it hides the pants
// layer, swaps the shirt for the plain one, and drops back item 8586 and chest item 5200.
bool IsClothingSuppressed(const AvatarRenderData& d)
{
    return (d.m_ownerStateFlags & 0x10000) != 0;
}

// The chest item's column: animated kinds alternate; kind-11 items show their next cell behind the
// body; a few items change cell with the avatar's state.
int32_t ChestColumn(const AvatarRenderData& d, int32_t chestItem, int32_t kind, bool firstPass)
{
    // The rules run from general to special and the last match wins, so the order of these tests
    // matters. The starting 1 is the cell that kind 11 shows behind the body.
    int32_t column = firstPass ? 1 : 0;
    // The column changes every 200 ticks: tick 1000 gives 5 % 2 = 1 and tick 1200 gives 6 % 2 = 0.
    if (kind == 4 || kind == 7 || kind == 24)
        column = static_cast<int32_t>((GetAvatarHost().GetSystemTick() / 200) % 2);
    const bool punching = d.m_animState == 4;
    // The punch cell is held back for punch effect 18, in plain form, under a disguise, or when
    // face item 4288 is worn.
    if (chestItem == 4590 && punching && d.m_punchEffectId != 18 && !IsClothingSuppressed(d) && !d.m_disguiseActive &&
        d.GetClothes(true)[4] != 4288)
        column = 2;
    if (chestItem == 5652 && (d.m_stateFlags & 0x20))
        column = 1;
    if (chestItem == 2900 && d.m_blinkTimer >= 1.0f)
        column = 2;
    return column;
}

// Kinds outside 4 and 7 stay on column 0 here; callers add their own stepping for kinds such as 16
// and 22 afterwards.
int32_t TwoFrameColumn(int32_t kind)
{
    if (kind == 4 || kind == 7)
        return static_cast<int32_t>((GetAvatarHost().GetSystemTick() / 200) % 2);
    return 0;
}

// Hair and hats share this point so that they follow the head together, at half the bob. With y =
// 100, a vertical scale of 2 and a bob of 4, the result is 100 - 32 + 4 = 72.
CL_Vec2<float> HeadPoint(const AvatarRenderData& d, float x, float y, CL_Vec2<float> scale)
{
    return {x + d.m_headBob.x * 0.5f * scale.x, y - 16.0f * scale.y + d.m_headBob.y * 0.5f * scale.y};
}

}  // namespace

// Works down a chain of drawers and stops at the first that takes the item: worn objects, the wing
// pair, the special back items, then the plain cell from the item's sheet.
void AvatarRenderer::RenderBackBehindLayer(float x, float y, int32_t backItem, uint32_t color, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || backItem == 0 || d->m_isDisguised || d->IsBodyHiddenByFeetItem(false))
        return;
    if (IsDrawnOutsideBackLayer(backItem) || (backItem == 8586 && IsClothingSuppressed(*d)))
        return;
    // A true return ends the layer here, otherwise the built-in cell would be drawn on top of what
    // the worn object has already shown.
    if (OfferLayerToWornObjects(*this, *d, LayerSkipRule::Replaces, 6, ObjectOfItem(backItem),
                                [&](AvatarRenderObject& object) {
                                    object.RenderBackBehind(x, y, backItem, color, facingLeft);
                                }))
        return;
    const ItemInfo* item = FindAvatarItem(backItem);
    const int32_t kind = GetItemVisualKind(item);
    int32_t column = TwoFrameColumn(kind);
    // Steps by two columns, so kind 22 shows columns 0 and 2 and skips column 1.
    if (kind == 22)
        column = static_cast<int32_t>((GetAvatarHost().GetSystemTick() / 200) % 2) * 2;
    // Rainbow works on the incoming colour first and Override on its result, so Override has the
    // last say. The other layers keep this order too.
    color = LayerColor::Override(*d, LayerColor::Rainbow(item, color));
    if (DrawBackWingPair(x, y, backItem, color))
        return;
    // An unknown item stops here. The code below reads item fields directly, so this test has to
    // stay ahead of it.
    if (!item || DrawSpecialBackItem(x, y, *item, column, color, facingLeft))
        return;
    if (backItem == 3512)
        y += 8.0f;
    // Item 7416 sits lower and 16 scaled units to the rear: to the right when facing left, to the
    // left when facing right.
    if (backItem == 7416) {
        y += 8.0f * m_scale.y;
        x += (facingLeft ? 16.0f : -16.0f) * m_scale.x;
        // A missing or negative interval falls back to 400, which also keeps the division below
        // from dividing by zero.
        const uint32_t period = item->animInterval > 0 ? static_cast<uint32_t>(item->animInterval) : 400;
        // The seed shifts the cycle, so avatars with different seeds need not show the same cell.
        // With a period of 400, tick 1000 and seed 3, this gives (2 + 3) % 4 = 1.
        column = static_cast<int32_t>((GetAvatarHost().GetSystemTick() / period + static_cast<uint32_t>(d->m_animPhaseSeed)) % 4);
    }
    // Two-colour items need two cells, the base and then its overlay from the next column. Both
    // are tinted from m_clothesColor; the local colour only decides, by its opacity, whether the
    // pair is used. A translucent avatar gets the single cell.
    const bool twoColor = LayerColor::IsTwoColorKind(kind) && LayerColor::IsOpaque(color);
    DrawItemCell(item, column, {x, y}, twoColor ? CombineColors(LayerColor::FirstColor(item), m_clothesColor, 1.0f) : color,
                 facingLeft);
    if (twoColor)
        DrawItemCell(item, column + 1, {x, y}, LayerColor::TwoColorOverlay(item, m_clothesColor), facingLeft);
}

// Meant to be called once with firstPass set and once without. In the first pass the built-in
// drawing handles only kind 11, while worn objects are offered both passes and receive the flag.
void AvatarRenderer::RenderChestLayer(float x, float y, int32_t chestItem, uint32_t color, bool facingLeft,
                                      bool firstPass)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || chestItem == 9730 || chestItem == 10412 || d->m_isDisguised || d->IsBodyHiddenByFeetItem(false))
        return;
    // Item 6064 shows only to a local player who wears a see-hidden face item.
    if (chestItem == 6064) {
        const NetAvatar* local = GetAvatarHost().GetLocalPlayer();
        if (!local || !IsSeeHiddenItem(local->m_clothes[4]))
            return;
    }
    // Chest charms hang where the layer was last drawn.
    d->m_layerDrawPos[8] = {x, y};
    // Objects from render list A match whatever the chest item is, even none. That is why the test
    // for an empty chest slot comes after the hook and not before it.
    const auto chestObjects = [chestItem](const AvatarRenderObject& object) {
        return (chestItem != 0 && object.m_itemId == chestItem) || IsRenderListItemA(object.m_itemId);
    };
    if (OfferLayerToWornObjects(*this, *d, LayerSkipRule::Replaces, 8, chestObjects, [&](AvatarRenderObject& object) {
            object.RenderChest(x, y, chestItem, color, facingLeft, false, firstPass);
        }))
        return;
    if (chestItem == 0 || (chestItem == 5200 && IsClothingSuppressed(*d)))
        return;
    const ItemInfo* item = FindAvatarItem(chestItem);
    const int32_t kind = GetItemVisualKind(item);
    // Without this test every other kind would be drawn twice, once behind the body and once in
    // front.
    if (!item || (firstPass && kind != 11))
        return;
    const int32_t column = ChestColumn(*d, chestItem, kind, firstPass);
    // Cells of these two kinds are placed 16 scaled units higher than the rest.
    if (kind == 23 || kind == 24)
        y -= 16.0f * m_scale.y;
    // Kind 21 takes its tint from the item whose id is one above the worn shirt: shirt 500 uses
    // the overlay colour of item 501. With no shirt the lookup is for item 1, which the id test
    // turns away, so the colour stays as it was.
    if (kind == 21 && LayerColor::IsOpaque(color)) {
        const ItemInfo* shirtSeed = FindAvatarItem(d->GetClothes(true)[1] + 1);
        if (shirtSeed && shirtSeed->id > 1)
            color = CombineColors(shirtSeed->overlayColor, color, 1.0f);
    }
    // Items that face one way only stay unflipped facing left, moved to stay on the chest.
    bool flip = facingLeft;
    // Such an item is not mirrored, so its cell would sit off centre on a mirrored body; the shift
    // left makes up for it, by 3 units for item 2420 and 8 for others.
    if (facingLeft && (item->flags & 0x1)) {
        flip = false;
        x -= (chestItem == 2420 ? 3.0f : 8.0f) * m_scale.x;
    }
    if (chestItem == 6064 || chestItem == 10016) {
        x += (facingLeft ? 4.0f : -4.0f) * m_scale.x;
        y += 9.0f * m_scale.y;
    }
    color = LayerColor::Override(*d, LayerColor::Rainbow(item, color));
    SurfaceAnim* sheet = GetAvatarItemSheet(item);
    // The speed part alone is 4 at a horizontal velocity of 100 and reaches the limit of 10 at
    // 250. The same value is used as the angle and, divided by 5, as the sideways shift, so at the
    // limit the tie moves 2 scaled units. The return skips the two-colour and pulsing cells.
    if (chestItem == 3106) {
        // A tie swinging with the avatar's speed.
        const float g = std::clamp(d->m_velocity.x / 25.0f + 3.0f * SinPulse(2000, GetAvatarHost().GetSystemTick()),
                                   -10.0f, 10.0f);
        DrawFrame(sheet, item->textureX + column, item->textureY, {x + g / 5.0f * m_scale.x, y - 33.0f * m_scale.y},
                  m_scale, 5, color, g, {}, flip);
        return;
    }
    const bool twoColor = LayerColor::IsTwoColorKind(kind) && LayerColor::IsOpaque(color);
    DrawFrame(sheet, item->textureX + column, item->textureY, {x, y}, m_scale, 2,
              twoColor ? CombineColors(LayerColor::FirstColor(item), color, 1.0f) : color, 0.0f, {}, flip);
    if (twoColor)
        DrawFrame(sheet, item->textureX + column + 1, item->textureY, {x, y}, m_scale, 2,
                  LayerColor::TwoColorOverlay(item, color), 0.0f, {}, flip);
    // The pulsing cell follows the last cell used: two columns on when an overlay was drawn,
    // otherwise one.
    if (kind == 19 || kind == 45)
        DrawPulsingCell(item, sheet, item->textureX + column + (twoColor ? 2 : 1), item->textureY, {x, y}, m_scale, 2,
                        color, 0.0f, {}, flip);
}

void AvatarRenderer::DrawShirtLayer(float x, float y, int32_t shirt, uint32_t skin, uint32_t clothes,
                                      bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // Stored before any test on the shirt, so the position is fresh even when nothing is drawn.
    d->m_layerDrawPos[1] = {x, y};
    // In its plain form the avatar wears the plain shirt, whatever it has on.
    const bool plain = IsClothingSuppressed(*d);
    // Tested ahead of the hidden-body rule, so the plain shirt is drawn even with feet items that
    // would hide any other shirt.
    if (plain)
        shirt = kPlainShirt;
    else if (d->IsBodyHiddenByFeetItem(false))
        return;
    if (shirt == 0 || d->m_isDisguised)
        return;
    // Plain form bypasses the worn objects altogether; the plain shirt comes from the item sheet
    // alone.
    if (!plain &&
        OfferLayerToWornObjects(*this, *d, LayerSkipRule::Replaces, 1, ObjectOfItem(shirt),
                                [&](AvatarRenderObject& object) {
                                    object.RenderShirt(x, y, shirt, skin, clothes, facingLeft);
                                }))
        return;
    const ItemInfo* item = FindAvatarItem(shirt);
    const int32_t kind = GetItemVisualKind(item);
    int32_t column = TwoFrameColumn(kind);
    // With hat 7388 this shirt runs through six cells in place of its usual column: tick 1000
    // gives column 5 and tick 1200 starts again at 0.
    if (shirt == 7386 && d->GetClothes(true)[0] == 7388)
        column = static_cast<int32_t>((GetAvatarHost().GetSystemTick() / 200) % 6);
    // Kind 14 is coloured as skin, so it follows the body and not the clothes tint.
    uint32_t color = kind == 14 ? skin : clothes;
    color = LayerColor::Override(*d, LayerColor::Rainbow(item, color));
    color = LayerColor::TwoColorBase(item, clothes, color);
    DrawItemCell(item, column, {x, y}, color, facingLeft);
    // Kinds 19 and 45 lay their next cell over the shirt with an alpha that varies with the clock.
    if (kind == 19 || kind == 45)
        DrawItemCell(item, column + 1, {x, y}, LayerColor::PulseAlpha(item, color, GetAvatarHost().GetNowTick()),
                     facingLeft);
    if (LayerColor::IsTwoColorKind(kind) && LayerColor::IsOpaque(color))
        DrawItemCell(item, column + 1, {x, y}, LayerColor::TwoColorOverlay(item, clothes), facingLeft);
}

// Draws the part of a back item that lies in front of the body; RenderBackBehindLayer draws the
// rest. Worn objects come first, so they can draw here even when the item lacks the front-cell
// flag tested below.
void AvatarRenderer::DrawBackFrontLayer(float x, float y, int32_t back, uint32_t clothes, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || back == 0 || back == 9088 || d->m_isDisguised || d->IsBodyHiddenByFeetItem(false))
        return;
    if (OfferLayerToWornObjects(*this, *d, LayerSkipRule::AnyMatch, 6, ObjectOfItem(back),
                                [&](AvatarRenderObject& object) {
                                    object.RenderBackFront(x, y, back, clothes, facingLeft);
                                }))
        return;
    const ItemInfo* item = FindAvatarItem(back);
    // Flag 0x2000 marks items that have a front cell, kept one column after the item's first.
    if (!item || !(item->flags & 0x2000))
        return;
    const uint32_t color = LayerColor::Override(*d, LayerColor::Rainbow(item, clothes));
    if (back != kSwayingBackItem) {
        DrawItemCell(item, 1, {x, y}, color, facingLeft);
        return;
    }
    // Item 1958 sways above the back, with a larger pale copy a little behind in the swing.
    if (!LayerColor::IsOpaque(color))
        return;
    SurfaceAnim* sheet = GetAvatarItemSheet(item);
    const CL_Vec2<float> at{x, y - 16.0f * m_scale.y};
    const int32_t column = item->textureX + 1;
    // The angle swings around 5 degrees instead of 0, so the sway leans to one side.
    DrawFrame(sheet, column, item->textureY, at, m_scale, 1, color,
              10.0f * SinPulse(4000, GetAvatarHost().GetSystemTick()) + 5.0f, {}, facingLeft);
    // The low byte of the colour is alpha, so 0x80 draws this white copy at about half strength.
    DrawFrame(sheet, column, item->textureY, at, m_scale * 1.3f, 1, 0xFFFFFF80,
              10.0f * SinPulse(4000, GetAvatarHost().GetNowTick() + 100) + 5.0f, {}, facingLeft);
}

// The mode picks what one call draws: -1 the pants cell, 2 and up a seated leg cell, and other
// values the leg overlay with the mode as its column. Pants 3464 can bypass this choice.
void AvatarRenderer::DrawPantsLayer(float x, float y, int32_t pants, uint32_t clothes, uint32_t tint,
                                      bool facingLeft, int32_t mode)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->m_isDisguised || IsPantsLayerHidden(*d, pants))
        return;
    if (OfferLayerToWornObjects(*this, *d, LayerSkipRule::Replaces, 2, ObjectOfItem(pants),
                                [&](AvatarRenderObject& object) {
                                    object.RenderPants(x, y, pants, clothes, tint, facingLeft, mode);
                                }))
        return;
    // A team battle dresses every side in its team's pants.
    if (d->m_battleTeam != 255 && pants >= 1812 && pants <= 1820)
        pants = 1812 + 2 * d->m_battleTeam;
    // The lookup waits for the team swap so that the team's sheet is used: team 3 gives 1812 + 6 =
    // 1818. The hooks above were still given the pants as worn.
    const ItemInfo* item = FindAvatarItem(pants);
    const int32_t feet = d->GetClothes(true)[3];
    const float f = facingLeft ? 1.0f : 0.0f;
    // These shoes move the layer 2 down and 1 toward the rear: facing right, f is 0 and x drops by
    // 1; facing left, f is 1 and x grows by 1. The five ids named here are exempt.
    if (IsFootwearOffsetGroupE(feet) && feet != 1950 && feet != 6376 && feet != 4152 && feet != 9426 && feet != 8958) {
        y += 2.0f;
        x -= 1.0f - 2.0f * f;
    }
    int32_t column = TwoFrameColumn(GetItemVisualKind(item));
    if (pants == 3464) {
        if (feet == 7384)
            y += 1.0f;
        // With ordinary shoes these pants are drawn whatever the mode, stepping while running.
        if (!FollowsPantsMode3464(*d, feet)) {
            // Running means more than 10 in either horizontal direction. At or below that the
            // column from TwoFrameColumn stands.
            if (std::fabs(d->m_velocity.x) > 10.0f && (GetAvatarHost().GetSystemTick() / 200) % 2 == 1)
                column = 1;
            DrawPantsCell(x, y, item, column, clothes, facingLeft);
            return;
        }
    }
    // Empty pants draw nothing in this mode, and the return keeps the legs for calls with another
    // mode.
    if (mode == -1) {
        if (pants != 0)
            DrawPantsCell(x, y, item, column, clothes, facingLeft);
        return;
    }
    if ((pants == 0 && d->IsInvisible()) || d->m_legsExtended)
        return;
    // A tint of 0 means none was given, so bare legs take the body colour.
    uint32_t legColor = tint != 0 ? tint : m_bodyColor;
    // The mode doubles as the column in row 1 of the sitting sheet. Returning here also leaves
    // seated legs without the rainbow tint below.
    if (mode >= 2) {
        DrawFrame(m_pPlayerSit, mode, 1, {x, y + 8.0f * m_scale.y}, m_scale, 2, legColor, 0.0f, {}, facingLeft);
        return;
    }
    // Reads the pants from the clothes array, so a team swap of the local id does not affect this
    // tint.
    if (GetItemVisualKind(FindAvatarItem(d->GetClothes(true)[2])) == 25)
        legColor = CombineColors(ComputeItemRainbowColor(FindAvatarItem(d->GetClothes(true)[2])), legColor, 1.0f);
    if (feet == 6996 || feet == 7144 || feet == 7918)
        return;
    DrawLegOverlay(x, y, legColor, facingLeft, mode);
}

// The caller must have checked m_pAvatarRenderData, which is used here without a test. Opacity is
// judged on the final colour, but the overlay is mixed from the untouched clothes colour.
void AvatarRenderer::DrawPantsCell(float x, float y, const ItemInfo* item, int32_t column, uint32_t clothes,
                                   bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    const uint32_t color = LayerColor::Override(*d, LayerColor::Rainbow(item, clothes));
    DrawItemCell(item, column, {x, y}, LayerColor::TwoColorBase(item, clothes, color), facingLeft);
    if (LayerColor::IsTwoColorKind(GetItemVisualKind(item)) && LayerColor::IsOpaque(color))
        DrawItemCell(item, column + 1, {x, y}, LayerColor::TwoColorOverlay(item, clothes), facingLeft);
}

void AvatarRenderer::DrawLegOverlay(float x, float y, uint32_t color, bool facingLeft, int32_t column)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // The network avatar's own feet slot is preferred; the render data's clothes serve when there
    // is no network avatar.
    const int32_t feet = d->m_pNetAvatar ? d->m_pNetAvatar->m_clothes[3] : d->GetClothes(true)[3];
    // The listed feet items use one fixed sitting cell, 8 scaled units lower, and ignore the
    // column argument.
    if (feet == 10248 || feet == 10504 || feet == 10890)
        DrawFrame(m_pPlayerSit2, 2, 0, {x, y + 8.0f * m_scale.y}, m_scale, 2, color, 0.0f, {}, facingLeft);
    else if (feet == 10688)
        DrawFrame(m_pPlayerSit, 1, 0, {x, y + 8.0f * m_scale.y}, m_scale, 2, color, 0.0f, {}, facingLeft);
    else
        DrawFrame(m_pPlayerHorsePants, column, 0, {x, y}, m_scale, 2, color, 0.0f, {}, facingLeft);
}

void AvatarRenderer::DrawHairLayer(float x, float y, int32_t hair, uint32_t clothes, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || hair == 0 || d->m_isDisguised || (d->GetWornObjectFlags() & kWornFlagWornBody))
        return;
    // A false result drops the layer. The call has to come before the hook so that worn objects
    // and the built-in drawing both start after this placement.
    if (!PlaceForHiddenBody(true, y))
        return;
    if (OfferLayerToWornObjects(*this, *d, LayerSkipRule::AnyMatch, 7, ObjectOfItem(hair),
                                [&](AvatarRenderObject& object) {
                                    object.RenderHair(x, y, hair, clothes, facingLeft);
                                }))
        return;
    const ItemInfo* item = FindAvatarItem(hair);
    const int32_t kind = GetItemVisualKind(item);
    const bool opaque = LayerColor::IsOpaque(clothes);
    uint32_t color = clothes;
    // Dye is mixed in only at full opacity, and a hair colour of 0 means undyed.
    if (opaque && d->m_hairColor != 0)
        color = CombineColors(clothes, d->m_hairColor, 1.0f);
    int32_t column = TwoFrameColumn(kind);
    if (kind == 16)
        column = static_cast<int32_t>((GetAvatarHost().GetSystemTick() / 200) % 2);
    // Comes after the kind rules so that the stored cell wins over any animation.
    if (hair == 5234)
        column = d->m_hairCell;
    // Makes up for the 16 units that HeadPoint raises everything: kinds 12 and 17 end level with
    // y, kinds 47 and 48 end 6 scaled units above it.
    if (kind == 12 || kind == 17)
        y += 16.0f * m_scale.y;
    else if (kind == 47 || kind == 48)
        y += 10.0f * m_scale.y;
    const bool twoColor = LayerColor::IsTwoColorKind(kind) && opaque;
    // Starts again from the item's first colour, so the dye mixed in above is lost and has to be
    // applied once more, here and on the overlay.
    if (twoColor) {
        color = CombineColors(LayerColor::FirstColor(item), clothes, 1.0f);
        if (d->m_hairColor != 0)
            color = CombineColors(color, d->m_hairColor, 1.0f);
    }
    color = LayerColor::Override(*d, LayerColor::Rainbow(item, LayerColor::BodyForm(m_bodyForm, color)));
    const CL_Vec2<float> head = HeadPoint(*d, x, y, m_scale);
    DrawItemCell(item, column, head, color, facingLeft);
    if (twoColor) {
        uint32_t overlay = LayerColor::TwoColorOverlay(item, clothes);
        if (d->m_hairColor != 0)
            overlay = CombineColors(overlay, d->m_hairColor, 1.0f);
        DrawItemCell(item, column + 1, head, LayerColor::BodyForm(m_bodyForm, overlay), facingLeft);
    }
    // Passes the raw x and y because the ghosts add the head offset themselves. The column moves
    // past the overlay cell when one was drawn.
    if (hair == 4208 && opaque && item)
        DrawRisingHairGhosts(*item, x, y, column + (twoColor ? 1 : 0), facingLeft);
}

// Hair 4208 gives off two faint additive copies of its next cells, rising and fading on their own beats.
void AvatarRenderer::DrawRisingHairGhosts(const ItemInfo& item, float x, float y, int32_t column, bool facingLeft)
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    SurfaceAnim* sheet = GetAvatarItemSheet(&item);
    if (!sheet)
        return;
    // The blend mode belongs to the sheet, not to a single draw, so it must be set back to 2 after
    // the loop or later draws from this sheet would be additive too. No path may leave the
    // function in between.
    sheet->SetBlendingMode(1);
    constexpr uint32_t kPeriods[] = {800, 1100};
    for (int32_t k = 0; k < 2; ++k) {
        // One value drives both fade and rise: a pulse of 1 gives a = 0.45, hence alpha 114 and a
        // lift of 1.35 units beyond the usual 16.
        const float a = SinPulse(kPeriods[k], GetAvatarHost().GetNowTick()) * 0.25f + 0.2f;
        // Pulses of -0.8 or lower end here; a negative value must not reach the conversion to
        // unsigned below.
        if (a <= 0.0f)
            continue;
        const CL_Vec2<float> at{x + d.m_headBob.x * 0.5f * m_scale.x,
                                y - (3.0f * a + 16.0f) * m_scale.y + d.m_headBob.y * 0.5f * m_scale.y};
        const uint32_t alpha = static_cast<uint32_t>(std::min(1.0f, a) * 255.0f);
        DrawFrame(sheet, item.textureX + column + k + 1, item.textureY, at, m_scale, 2, 0xFFFFFF00 | alpha, 0.0f, {},
                  facingLeft);
    }
    sheet->SetBlendingMode(2);
}

void AvatarRenderer::DrawHatLayer(float x, float y, int32_t hat, uint32_t clothes, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || hat == 0 || d->m_isDisguised)
        return;
    if (d->IsSleepingOnListedItem() && d->m_anchorTileItem == 10808)
        return;
    if (!PlaceForHiddenBody(true, y))
        return;
    d->m_layerDrawPos[0] = {x, y};
    // Hats on overlay list A hand their worn object a point 16 scaled units higher. The built-in
    // drawing keeps the plain y, since HeadPoint raises it later.
    const float hookY = IsOverlayListItemA(hat) ? y - 16.0f * m_scale.y : y;
    if (OfferLayerToWornObjects(*this, *d, LayerSkipRule::AnyMatch, 0, ObjectOfItem(hat),
                                [&](AvatarRenderObject& object) {
                                    object.RenderHat(x, hookY, hat, clothes, facingLeft);
                                }))
        return;
    const ItemInfo* item = FindAvatarItem(hat);
    const int32_t kind = GetItemVisualKind(item);
    int32_t column = TwoFrameColumn(kind);
    // Facing right forces the odd cell: column 0 becomes 1 and column 1 stays 1.
    if ((hat == 7126 || hat == 7256) && !facingLeft)
        column |= 1;
    if (hat == 2418 && d->m_faceFrame == 0 && d->m_effectLevel >= 1)
        column += 1;
    // Keeps the body-form tint apart from the rainbow and override steps; the overlay cell and the
    // extra cell of hat 2044 use it.
    const uint32_t argument = LayerColor::BodyForm(m_bodyForm, clothes);
    uint32_t color = LayerColor::TwoColorBase(item, clothes, clothes);
    color = LayerColor::Override(*d, LayerColor::Rainbow(item, LayerColor::BodyForm(m_bodyForm, color)));
    if (hat == 9454) {
        // A spinning spark beside the hat, which itself sits a little toward it.
        const float side = facingLeft ? 1.0f : -1.0f;
        DrawFrame(HatSparkSheet(), 10, 14, {x - side * 23.0f * m_scale.x, y - 40.0f * m_scale.y}, m_scale, 5, color,
                  d->m_hatSpinAngle, {}, facingLeft);
        // Shifted only after the spark is drawn, since the spark's 23 units are measured from the
        // unshifted x.
        x -= side * 8.0f * m_scale.x;
    }
    const CL_Vec2<float> head = HeadPoint(*d, x, y, m_scale);
    DrawItemCell(item, column, head, color, facingLeft);
    if (LayerColor::IsTwoColorKind(kind) && LayerColor::IsOpaque(clothes)) {
        DrawItemCell(item, column + 1, head, LayerColor::TwoColorOverlay(item, argument), facingLeft);
        // Lets the extra cell of hat 2044 below find the column after the overlay.
        ++column;
    }
    if (hat == 1568 || hat == 2594) {
        // Six pom-poms dangling in a row along the brim, swinging together and never mirrored.
        for (int32_t i = 0; i < 6; ++i) {
            // Offsets run from -12 to 13 in steps of 5. Facing left at scale 1, the 1.0 added
            // below turns them into 13 down to -12, so the row covers the same places in reverse
            // order. The sixth pom-pom reuses cell 0.
            const float along = (5.0f * static_cast<float>(i) - 12.0f) * m_scale.x;
            DrawFrame(m_pPom, i % 5, 0, {facingLeft ? x + 1.0f - along : x + along, y - 30.0f * m_scale.y}, m_scale,
                      5, color, d->m_hatSwingAngle);
        }
    }
    if (hat == 2044 && item)
        DrawFrame(GetAvatarItemSheet(item), item->textureX + column + 1, item->textureY, head, m_scale, 2, argument,
                  30.0f * SinPulse(3000, GetAvatarHost().GetSystemTick()), {0.0f, -24.0f * m_scale.y}, facingLeft);
}
