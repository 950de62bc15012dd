// The front hand-item layer: the held item and the front arm. The layer is offered to the worn
// objects first; otherwise items held behind the arm, the arm, the stop rules of some punches, the
// held item in front of the arm with its pulse, and last the battle flag of the avatar's team.
#include "avatar/AvatarRenderer.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarHandItemGeometry.h"
#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarLayerHooks.h"
#include "avatar/NetAvatar.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "items/ItemPredicates.h"
#include "items/ItemVisualOptions.h"
#include "items/TeamGameState.h"
#include "session/ServerProtocolVersion.h"

#include "engine/util/ColorUtils.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>

namespace {


// Hand items that keep their size when the avatar's /fp pose enlarges the arm.
bool KeepsSizeInPose15(int32_t hand)
{
    // An empty hand is in neither case list, so a bare arm in state 15 is enlarged as well.
    switch (hand) {
    case 1570: case 1710: case 1712: case 2890: case 4278: case 4644: case 6044: case 6308: case 7246: case 7996:
    case 10526:
        return true;
    default:
        return false;
    }
}

// Shields held behind the arm, turned with it.
bool IsShieldBehindArm(int32_t hand)
{
    // Each of these ids is also in KeepsSizeInPose15, so a shield added here needs an entry there
    // if it too should stay unenlarged in state 15.
    return hand == 1570 || hand == 1710 || hand == 1712 || hand == 6044 || hand == 7246 || hand == 10526;
}


// While punching with these effects the held item is not drawn in front of the arm.
bool HidesHeldItemWhilePunching(uint32_t effect, int32_t hand)
{
    // Effects in the first row hide whatever is held. Effects 53 and 60 spare the named items,
    // while 105 and 146 hide just the one named. The caller has to check for the punch state and
    // an empty hand itself, since effect 15 gives true even for hand 0.
    switch (effect) {
    case 15: case 35: case 37: case 55: case 82: case 191: return true;
    case 53: return hand != 2906;
    case 60: return hand != 3214 && hand != 9194;
    case 105: return hand == 7650;
    case 146: return hand == 9342;
    default: return false;
    }
}

}  // namespace

// Setting `hand` to 0 along the way means "nothing left to draw in the hand": the arm and the flag
// still follow. An early return ends the layer at that point, flag included. `x` and `y` are
// shifted for some animation states, and the steps after that use the shifted values.
void AvatarRenderer::DrawHandItemLayer(float x, float y, float angle, int32_t hand, uint32_t skin,
                                         uint32_t clothes, bool facingLeft, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    // Leaving here also leaves m_handAnchor at the point of the last drawn layer.
    if (!d || d->m_isDisguised || d->IsInvisible() || (d->m_ownerStateFlags & 0x8) || d->IsIdleCovered())
        return;
    // Items that aim from the hand read where the layer was last drawn; a copy of the avatar drawn
    // as a picture leaves it alone.
    if (d->m_pNetAvatar && !d->m_drawnAsPet)
        d->m_handAnchor = {x, y};
    // The back arm goes first so that the front arm and item cover it. It gets the item id as
    // passed in, before 3300 is turned into an empty hand.
    if (d->m_animState == 16)
        RenderBackArmLayer(x, y, skin, clothes, hand, d->m_backArmAngle, facingLeft);
    if (hand == 3300)
        hand = 0;
    if (d->IsBodyHiddenByFeetItem(false))
        return;
    const float dir = facingLeft ? -1.0f : 1.0f;
    // `size` is the drawing scale with the pose's enlargement, for example 1.8 in state 15 at
    // m_scale 1. m_scale stays as it was, because anchor points such as the shoulder are computed
    // from it.
    CL_Vec2<float> size = m_scale;
    if (d->m_animState == 15 && !d->m_isSeated) {
        if (!KeepsSizeInPose15(hand))
            size = size * 1.8f;
    } else if (d->m_animState == 16) {
        size = size * 1.5f;
    }
    // With y downwards, a positive bob lifts the layer by four pixels per unit. m_handAnchor was
    // stored earlier and does not include this shift or the next one.
    if (d->m_animState == 19)
        y -= 4.0f * d->m_headBob.y;
    if (d->m_animState == 25) {
        x += dir * 2.0f * d->m_headBob.y;
        y += d->m_headBob.y;
    }
    const uint32_t color = hand == 9316 ? skin : LayerColor::Override(*d, clothes);
    const bool suppressed = (d->m_ownerStateFlags & 0x10000) != 0;
    // While the 0x10000 flag is set, just the objects marked m_handLayerAlways may take over the
    // layer. The test for 0 keeps an empty hand from matching an object whose item id is 0.
    const auto handObjects = [hand, suppressed](const AvatarRenderObject& object) {
        return hand != 0 && object.m_itemId == hand && (!suppressed || object.m_handLayerAlways);
    };
    const bool replaced =
        OfferLayerToWornObjects(*this, *d, LayerSkipRule::Replaces, 5, handObjects, [&](AvatarRenderObject& object) {
            if (object.ShouldDrawHandItem())
                object.RenderHandItem(x, y, angle, hand, skin, color, facingLeft, tint);
        });
    // Clothes slot 6 can supply the drawing for an empty hand, which includes item 3300 since that
    // was turned into 0 above.
    AvatarRenderObject* backHand = hand == 0 && d->GetClothes(true)[6] == 10424 ? GetAvatarHost().GetRenderObject(10424)
                                                                                  : nullptr;
    // The object is looked up by item id alone, so it has to be given this avatar's data, renderer
    // and scale before it draws.
    if (backHand) {
        backHand->m_pAvatarRenderData = d;
        backHand->m_pAvatarRenderer = this;
        backHand->m_scale = m_scale;
        backHand->RenderHandItem(x, y, angle, hand, skin, color, facingLeft, tint);
    }
    if (replaced || backHand) {
        DrawBattleFlag(x, y, size, facingLeft, tint);
        return;
    }
    // This has to run before the arm is drawn: besides putting the item underneath, it may set
    // m_frontArmAngle, which the held item and the battle flag read later.
    if (DrawHandItemBehindArm(x, y, angle, hand, size, color, facingLeft, tint))
        hand = 0;
    RenderFrontArm(x, y, skin, color, facingLeft, &size);
    if (suppressed && (hand == 10714 || hand == 11118))
        return;
    // DrawHandItemBehindArm has drawn these three already but returned false for them, so `hand`
    // is still set. Without this return they would be drawn a second time in front of the arm.
    if (hand == 10442 || hand == 11240 || hand == 11006)
        return;
    // The test for an empty hand lets a bare-handed punch go on to the battle flag, as effects
    // like 15 would otherwise end the layer here. Effect 111 leaves the choice to the item's own
    // visual options.
    if (d->m_animState == 4 && hand != 0 &&
        (HidesHeldItemWhilePunching(d->m_punchEffectId, hand) ||
         (d->m_punchEffectId == 111 && GetItemInfoManager()->GetItemVisualOptions(hand).hideItem)))
        return;
    DrawHeldItem(x, y, angle, hand, size, color, facingLeft);
    if (IsRenderListItemB(hand) && d->m_animState == 18)
        DrawFishingLine(size, facingLeft, tint);
    DrawBattleFlag(x, y, size, facingLeft, tint);
}

// Items held behind the arm; true when the item needs no drawing in front of it.
bool AvatarRenderer::DrawHandItemBehindArm(float x, float y, float angle, int32_t hand, CL_Vec2<float> size,
                                           uint32_t color, bool facingLeft, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    // `f` mirrors offsets by addition: -7 + 14f gives -7 facing right and 7 facing left. `dir`
    // mirrors by sign.
    const float f = facingLeft ? 1.0f : 0.0f;
    const float dir = 1.0f - 2.0f * f;
    const ItemInfo* item = FindAvatarItem(hand);
    const bool seatedArm = d->m_isSeated && d->m_animState != 12;
    // An angle of 270 points the arm straight ahead: facing right, ArmRadians wraps 270 + 90 to 0,
    // and facing left, -270 + 90 becomes 180. The result is false because these items are drawn in
    // front.
    if (hand == 9092 || hand == 9096 || hand == 9238 || hand == 9356) {
        if (d->m_pNetAvatar)
            d->m_frontArmAngle = 270.0f;
        return false;
    }
    if (!item)
        return false;
    SurfaceAnim* sheet = GetAvatarItemSheet(item);
    if (IsShieldBehindArm(hand)) {
        if (seatedArm)
            d->m_frontArmAngle = 330.0f;
        CL_Vec2<float> point = d->m_armPivot;
        if (hand == 10526 && m_scale.y > 1.0f)
            point.y -= 5.0f * m_scale.y;
        float held = angle;
        // In the dance the shield leaves the arm pivot for a point fixed to the body, and a set
        // angle replaces the one passed in.
        if (d->IsDanceEmote(true, true)) {
            point = {x - 7.0f * m_scale.x + 14.0f * m_scale.x * f, y - (hand == 7246 ? 2.0f : 12.0f) * m_scale.y};
            held = hand == 7246 ? 260.0f : 330.0f;
        }
        const float r = dir * held;
        // The inner wrap is needed because NormalizedDegrees corrects by a single turn. With an
        // angle of 330, facing right gives 420, 60, -30 and then 330; facing left gives -240, 120
        // and then 210. At scale 1 the shield thus lies about 5.2 pixels ahead of the pivot and 3
        // above it.
        const float b = NormalizedDegrees(NormalizedDegrees(r + 90.0f) + 180.0f * f - 90.0f) * kHandPi / 180.0f;
        point += CL_Vec2<float>{6.0f * m_scale.x * std::cos(b), 6.0f * m_scale.y * std::sin(b)};
        DrawFrame(sheet, item->textureX, item->textureY, point, size, 5, color, r, {}, facingLeft);
        return true;
    }
    if (hand == 7996) {
        if (seatedArm)
            d->m_frontArmAngle = 330.0f;
        DrawFrame(sheet, item->textureX, item->textureY, {facingLeft ? x + 3.0f : x - 3.0f, y - 20.0f}, size, 5, color,
                  0.0f, {}, facingLeft);
        return true;
    }
    const bool punching = d->m_animState == 4;
    // During a punch these three items skip this block and the function returns false, so they are
    // drawn in front of the arm like ordinary items.
    if (!punching && (hand == 2890 || hand == 6308 || hand == 4278)) {
        // The angle is set before the calls because DrawSpinningHandItem and DrawYoYo take the
        // arm's end from m_frontArmAngle.
        if (d->m_isSeated)
            d->m_frontArmAngle = 240.0f;
        if (hand == 6308)
            DrawPivotedHandItem(*item, sheet, angle, size, color, facingLeft);
        else if (hand == 2890)
            DrawSpinningHandItem(x, y, angle, *item, size, color, facingLeft);
        else
            DrawYoYo(x, y, *item, size, color, facingLeft, tint);
        return true;
    }
    const float rotation = dir * d->m_frontArmAngle;
    const float along = ArmRadians(rotation);
    if (hand == 3214 && !punching) {
        // The glow at the item's tip, behind the arm; the item itself is drawn in front as usual.
        const float r = rotation * kHandPi / 180.0f;
        const float side = facingLeft ? -1.0f : 1.0f;
        // Shoulder, then 6 pixels along the arm, then 13 along the item. At scale 1 with the arm
        // at 270, facing right gives (x - 7 + 6, y - 12 - 13) = (x - 1, y - 25), and facing left
        // gives (x + 1, y - 25). `side` is needed because the mirrored rotation flips the sign of
        // the sine but not of the cosine.
        const CL_Vec2<float> at =
            CL_Vec2<float>{x - 7.0f * m_scale.x + 14.0f * m_scale.x * f, y - 12.0f * m_scale.y} +
            CL_Vec2<float>{6.0f * size.x * std::cos(along), 6.0f * size.y * std::sin(along)} +
            CL_Vec2<float>{13.0f * side * size.x * std::cos(r), 13.0f * side * size.y * std::sin(r)};
        DrawFrame(GetAvatarHost().GetParticleSheet(), 5, 9, at, size, 1, color, rotation);
        return false;
    }
    if (hand == 11006) {
        const CL_Vec2<float> handPoint = ComputeRotatedArmOffsetDefault({x, y}, {}, facingLeft, angle, m_scale);
        DrawFrame(LoadAvatarSheet("game/wn_zod.hxtex", 64, 64, false), 0, 3, handPoint, size, 1, color,
                  facingLeft ? rotation + 90.0f : rotation - 90.0f, {facingLeft ? 8.0f : -8.0f, 4.0f}, facingLeft);
        return false;
    }
    if (hand == 10442) {
        const CL_Vec2<float> handPoint = ComputeRotatedArmOffsetDefault({x, y}, {}, facingLeft, angle, m_scale);
        DrawFrame(sheet, item->textureX, item->textureY, handPoint, size, 1, color, rotation, {}, facingLeft);
        return false;
    }
    if (hand == 11240) {
        CL_Vec2<float> point{x - 7.0f * dir * size.x, y - 12.0f * size.y};
        const float a = rotation * 3.1415927f / 180.0f;
        // `dir` on both terms mirrors x and keeps y the same for both facings, since `rotation`
        // already carries the sign.
        point += CL_Vec2<float>{6.0f * dir * std::cos(a), 6.0f * dir * std::sin(a)};
        DrawFrame(sheet, item->textureX, item->textureY, point, size, 5, color, rotation, {}, facingLeft);
    }
    return false;
}

// The held item in front of the arm, in the item's animation and colours, then its pulse.
void AvatarRenderer::DrawHeldItem(float x, float y, float angle, int32_t hand, CL_Vec2<float> size, uint32_t color,
                                  bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    // The test for 0 comes first so that an empty hand is not looked up and given a fallback item.
    const ItemInfo* item = hand != 0 ? GetItemInfoManager()->GetItemOrFallback(hand) : nullptr;
    if (!item)
        return;
    const float f = facingLeft ? 1.0f : 0.0f;
    const float dir = 1.0f - 2.0f * f;
    const uint32_t systemTick = GetAvatarHost().GetSystemTick();
    const int32_t kind = GetItemVisualKind(item);
    const bool punching = d->m_animState == 4;
    // The tick is divided by this value, so an item speed of 0 must not get through.
    const uint32_t period = NonZeroPeriod(static_cast<uint32_t>(GetItemSpeed(item)));
    int32_t n = 0;
    // Two cells alternate every 200 ticks: tick 1000 gives 5 % 2 = 1, and tick 1200 gives 0. Kind
    // 4 does the same at the item's own speed if it has an interval.
    if (kind == 7 || (kind == 4 && item->animInterval <= 0))
        n = static_cast<int32_t>((systemTick / 200) % 2);
    else if (kind == 4)
        n = static_cast<int32_t>((systemTick / period) % 2);

    // By default the item sits at the body anchor with alignment 5. Hold flag 0x1 moves it to the
    // hand point with alignment 1 and keeps the rotation.
    HeldItemPose pose{ComputeBodyAnchor(x, y, m_scale, facingLeft), 5, dir * d->m_frontArmAngle};
    if (item->holdFlags & 0x1)
        pose = {ComputeRotatedArmOffsetDefault({x, y}, {}, facingLeft, angle, m_scale), 1, pose.rotation};
    if (punching && (hand == 2756 || hand == 2802))
        pose = {ComputeBodyAnchor(x + 8.0f * f - 4.0f, y - 12.0f, m_scale, facingLeft), pose.alignment, 0.0f};
    SurfaceAnim* sheet = GetAvatarItemSheet(item);
    // DrawOwnHeldItem receives `pose` by reference and may change it, as it does for 10694, so
    // that the pulse below lands on the item where it was really drawn.
    if (!DrawOwnHeldItem(*item, n, x, y, size, color, facingLeft, pose))
        DrawHeldItemCells(*item, n, x, y, size, color, facingLeft, pose);
    // Item 9356 is left out because DrawWandCells draws its pulse.
    if ((kind != 19 && kind != 45 && hand != 6756) || hand == 9356)
        return;
    // The pulse: the item's glow cell fading in and out over its period.
    const int32_t pulsePeriod = hand == 6756 ? 2500 : GetItemSpeed(item);
    // The phase shift uses integer division, so the order of operations matters: a period of 2500
    // gives 192 * 10 + 250 = 2170 ticks.
    const float s = SinPulse(static_cast<uint32_t>(pulsePeriod),
                             GetAvatarHost().GetNowTick() + static_cast<uint32_t>(pulsePeriod / 13 * 10 + pulsePeriod / 10));
    const float a = (s + 1.0f) * 0.5f;
    // This item pulses its own cell instead of the next one, and the cap at 0.5 limits alpha to
    // 127. The mask keeps the first and third colour bytes and clears the second along with the
    // old alpha.
    if (hand == 10052) {
        const uint32_t alpha = static_cast<uint32_t>(std::min(0.5f, a) * 255.0f);
        DrawFrame(sheet, item->textureX, item->textureY, pose.at, size, pose.alignment, (color & 0xFF00FF00) | alpha,
                  pose.rotation, {0.0f, 1.0f}, facingLeft);
        return;
    }
    // The glow cell lies one column right of cell `n`. Just the lowest byte, alpha, is replaced,
    // so the glow keeps the layer's colour.
    DrawFrame(sheet, item->textureX + n + 1, item->textureY, pose.at, size, pose.alignment,
              (color & 0xFFFFFF00) | (static_cast<uint32_t>(a * 255.0f) & 0xFF), pose.rotation, {0.0f, 1.0f},
              facingLeft);
}

// The general drawing of a held item: its cell for the item's state, in its colours.
void AvatarRenderer::DrawHeldItemCells(const ItemInfo& item, int32_t n, float x, float y, CL_Vec2<float> size,
                                       uint32_t color, bool facingLeft, const HeldItemPose& pose)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    const int32_t hand = item.id;
    const int32_t kind = GetItemVisualKind(&item);
    const bool punching = d->m_animState == 4;
    const uint32_t systemTick = GetAvatarHost().GetSystemTick();
    // Velocity is positive downwards, so this holds from the top of the jump through the fall.
    const bool landingJump = d->m_jumpState != 0 && d->m_velocity.y >= 0.0f;
    switch (hand) {
    case 1484: n += punching && RandomInt(2) == 0 ? 1 : 0; break;
    case 1876: n += landingJump ? 1 : 0; break;
    case 2204: n = (d->m_ownerStateFlags & 0x80000) ? 2 : n; break;
    case 7142: case 8360: n = kind == 7 ? 0 : n; break;
    case 7088:
        n = punching ? static_cast<int32_t>((systemTick / NonZeroPeriod(static_cast<uint32_t>(GetItemSpeed(&item)))) % 2)
                     : n;
        break;
    case 9194:
        // The whole `||` chain is the condition of the `?:`. The cell without the extra 1
        // therefore shows just during a punch, and then only without item 5088 in slot 1 and
        // without the 0x10000 flag.
        n += !punching || d->GetClothes(true)[1] == 5088 || (d->m_ownerStateFlags & 0x10000) ? 1 : 0;
        break;
    case 4778: case 8946: case 9396: case 10334: n = punching ? 1 : 0; break;
    case 9082: n = punching ? RandomRangeInt(1, 3) : 0; break;
    case 9550:
        // A cast that winds through four cells while the punch lasts, on the extended servers only.
        if (GetServerProtocolVersion() >= 999999) {
            // Each cell lasts 0.2 of the timer: 0.5 gives 2 % 4 + 1 = cell 3, and at 0.8 it starts
            // over at cell 1. Clearing the timer outside a punch makes the next one begin from the
            // start.
            d->m_handItemTimer = punching ? d->m_handItemTimer + d->m_frameDelta : 0.0f;
            n = punching ? static_cast<int32_t>(static_cast<int64_t>(d->m_handItemTimer / 0.2f) % 4) + 1 : 0;
        }
        break;
    case 4840:
        if (punching)
            n = d->m_punchTime <= 100 ? 1 : 0;
        break;
    default: break;
    }
    uint32_t itemColor = color;
    // The base cell takes the item's first colour here, and the second colour comes as an overlay
    // after the main drawing. Both steps share this condition, so a layer that is not opaque gets
    // one plain cell.
    if (LayerColor::IsTwoColorKind(kind) && LayerColor::IsOpaque(color))
        itemColor = CombineColors(LayerColor::FirstColor(&item), color, 1.0f);
    itemColor = LayerColor::Rainbow(&item, itemColor);

    float rotation = pose.rotation;
    CL_Vec2<float> at = pose.at;
    if (hand == 9758 || hand == 10578) {
        n = hand == 9758 ? 1 : 0;
        rotation = d->m_handItemRotation;
    }
    // Negating `size` flips both axes. The angle set here comes too late for this drawing, whose
    // rotation was taken from `pose`, but DrawBattleFlag reads it afterwards.
    if (hand == 9954 && d->m_velocity.y != 0.0f && !d->m_jumpSeen) {
        // Turned over while in the air, until the avatar has landed once.
        size = -size;
        d->m_frontArmAngle = 270.0f;
    }
    if (hand == 9528)
        itemColor = BlendColorDuringPunch(0x80808000 | (itemColor & 0xFF), itemColor, 4);
    if (hand == 9620) {
        // Outside state 8 nothing is drawn for this item. In that state it follows the back arm,
        // so the pose made for the front arm is replaced.
        if (d->m_animState != 8)
            return;
        at = SwungHandItemPoint(x, y, facingLeft);
        rotation = 0.0f;
    }
    SurfaceAnim* sheet = GetAvatarItemSheet(&item);
    DrawFrame(sheet, item.textureX + n, item.textureY, at, size, pose.alignment, itemColor, rotation, {0.0f, 1.0f},
              facingLeft);
    // The overlay is the next column to the right, drawn second so that it lies on top. Kind 38
    // uses the layer's colour directly.
    if (LayerColor::IsTwoColorKind(kind) && LayerColor::IsOpaque(color))
        DrawFrame(sheet, item.textureX + n + 1, item.textureY, pose.at, size, pose.alignment,
                  kind == 38 ? color : LayerColor::TwoColorOverlay(&item, color), pose.rotation, {0.0f, 1.0f},
                  facingLeft);
}

// The flag of the avatar's side in a team battle, in the team's colour.
void AvatarRenderer::DrawBattleFlag(float x, float y, CL_Vec2<float> size, bool facingLeft, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    const NetAvatar* owner = d->m_pNetAvatar;
    // Teams 0 to 5 have a flag; any higher number means none is drawn.
    if (!owner || owner->m_battleTeam >= 6)
        return;
    const uint8_t team = owner->m_battleTeam;
    const float f = facingLeft ? 1.0f : 0.0f;
    const float rotation = (1.0f - 2.0f * f) * d->m_frontArmAngle;
    CL_Vec2<float> at{x - 7.0f + 14.0f * f, y - 14.0f};
    // A tint wins over the team colours, so a tinted copy has a flag of the same tint. Team 5 is
    // answered before GetBattleTeamColor is asked.
    uint32_t color = tint != 0 ? tint : team == 5 ? 0xFFFFFFFF : GetBattleTeamColor(team);
    if (team != 5) {
        DrawFrame(GetAvatarItemSheet(FindAvatarItem(1648)), 3, 1, at, size, 5, color, rotation, {0.0f, 1.0f},
                  facingLeft);
        return;
    }
    const ItemInfo* flag = FindAvatarItem(5996);
    if (!flag)
        return;
    // Team 5's flag is held out ahead at half size and turned a quarter. Facing right it lands at
    // (x - 7 + 18, y - 14 - 10) = (x + 11, y - 24). Its cell comes from item 5996 but its sheet
    // from item 5992.
    at += CL_Vec2<float>{facingLeft ? -18.0f : 18.0f, -10.0f};
    DrawFrame(GetAvatarItemSheet(FindAvatarItem(5992)), flag->textureX, flag->textureY, at, size * 0.5f, 5, color,
              facingLeft ? rotation - 90.0f : rotation + 90.0f, {0.0f, 1.0f}, facingLeft);
}
