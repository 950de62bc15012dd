// Poses that hand the whole avatar to one routine: asleep in a bed, the alternative body form, the
// creature shirt, the whole-face items and the costume animation of shirt 10048. Each draws a
// reduced or replaced body and then the head stack at a head point of its own.
#include "avatar/AvatarRenderer.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarSkinSheets.h"
#include "avatar/AvatarRenderObject.h"
#include "avatar/DefaultAvatarRenderObjects.h"
#include "items/ItemInfo.h"
#include "world/WorldTileMap.h"

#include "engine/core/Matrix4.h"
#include "engine/renderer/RenderGlue.h"

#include <algorithm>
#include <cmath>

namespace {

// The bed's blanket cell on the severed-head sheet, by bed item.
struct BlanketRow {
    int32_t bed;
    int32_t column;
    int32_t row;
};

// A bed missing from this table gets cell (1, 0), the fallback in DrawSleepingPose. Bed 10808 has
// a sheet of its own and is handled before the table is searched.
constexpr BlanketRow kBlanketRows[] = {{9756, 2, 1}, {1256, 2, 0}, {9040, 1, 1}, {6426, 0, 1}, {6160, 3, 0}};

// The same five beds as in kBlanketRows, but the two lists are separate: this one lowers the
// sleeper's head by 2, the table picks the blanket. A new bed that needs both has to be entered in
// both.
bool IsLiftedBed(int32_t bed) { return bed == 1256 || bed == 6160 || bed == 6426 || bed == 9040 || bed == 9756; }

// The top-left of the tile under the rectangle's centre, moved down by half the rectangle; the
// avatar's position when that lies outside the world (or there is none).
CL_Vec2<float> BedCellPoint(const AvatarRenderData& d)
{
    const CL_Rect<float>& r = d.m_rect;
    const float l = std::trunc((r.left + r.right) * 0.5f / 32.0f) * 32.0f;
    // A rectangle from 100 to 120 across and 64 to 94 down has its centre at (110, 79). Truncated
    // to tiles that is (96, 64), and half the height of 30 brings the result to (96, 79).
    const float m = std::trunc((r.top + r.bottom) * 0.5f / 32.0f) * 32.0f + (r.bottom - r.top) * 0.5f;
    const WorldTileMap* map = GetAvatarHost().GetTileMap();
    // The lowered point is what gets tested, and the upper limits are exclusive: on a map 100
    // tiles wide, 3168 is the last column accepted and 3200 falls back to the avatar's position.
    if (!map || l < 0.0f || m < 0.0f || l >= 32.0f * static_cast<float>(map->GetWidth()) ||
        m >= 32.0f * static_cast<float>(map->GetHeight()))
        return d.m_pos;
    return {l, m};
}

Matrix4 PoseIdentityMatrix()
{
    Matrix4 identity;
    identity.SetIdentity();
    return identity;
}

// Bit 0x20 of the owner's state hides the body and bare head of an avatar that is not invisible.
// DrawPoseHead does not look at it, so the worn head layers still appear.
bool IsPoseBodyHidden(const AvatarRenderData& d) { return d.IsInvisible() || (d.m_ownerStateFlags & 0x20) != 0; }

// Index 1 of the outfit is the shirt. In DrawAltBodyPose a shirt of kind 8 drops both the hand
// item and the back arm drawn over the head.
bool IsShirtOfKind8At(const AvatarRenderData& d) { return GetItemVisualKind(FindAvatarItem(d.GetClothes(true)[1])) == 8; }

}  // namespace

// Reads m_skinColor and m_clothesColor, so ComputeLayerColors must have run for this draw;
// BeginPose does that, and DrawSleepingPose does it itself. The calls go from back to front: a
// face of kind 13 lies under the head layer, other faces come later with hair and hat.
void AvatarRenderer::DrawPoseHead(float x, float y, uint32_t tint, bool withHandHat)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    const bool facingLeft = d->m_facingLeft != 0;
    const int32_t face = d->GetClothes(true)[4];
    if (GetItemVisualKind(FindAvatarItem(face)) == 13)
        RenderFaceLayer(x, y, face, m_clothesColor, facingLeft);
    const bool suppressed = (d->m_ownerStateFlags & 0x10000) != 0;
    // Bit 0x10000 removes the head layer from tinted draws; with tint 0 it is drawn whether or not
    // the bit is set.
    if (!suppressed || tint == 0)
        RenderHeadLayer(x, y, m_skinColor, m_clothesColor, facingLeft, suppressed ? 0 : tint);
    RenderFaceHairAndHat(x, y, facingLeft, withHandHat);
    RenderHeadOverlays(x, y, m_clothesColor, facingLeft);
}

// Prepares the colours and tells the caller whether to draw a body. For an invisible avatar it has
// already drawn the head stack when it returns false, so the caller must return at once or the
// head would appear twice.
bool AvatarRenderer::BeginPose(float x, float y, uint32_t tint, CL_Vec2<float> headOffset, bool floored)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    ComputeLayerColors(tint);
    if (!d->IsInvisible())
        return true;
    const float f = d->m_facingLeft ? 1.0f : 0.0f;
    const CL_Vec2<float> at = floored ? CL_Vec2<float>{std::floor(d->m_pos.x), std::floor(d->m_pos.y)} : d->m_pos;
    // The x offset changes sign with the facing: 8 stays 8 to the right and becomes 8 - 16 = -8 to
    // the left. The y here is the caller's own, since PoseBodyHeight is applied only after this
    // returns true, so an invisible avatar's head does not bob with its legs.
    DrawPoseHead(at.x + (x + headOffset.x - 2.0f * headOffset.x * f) * m_scale.x,
                 at.y + (y + headOffset.y) * m_scale.y, tint, false);
    return false;
}

// Returns y in pose units, before m_scale, with smaller values higher up. The tests run in order
// and the first match wins, so a dance emote overrides the animation state.
float AvatarRenderer::PoseBodyHeight(float y) const
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    if (d.IsDanceEmote(true, true))
        return y + 2.0f * d.m_backLegOffset;
    if (d.m_animState == 4)
        return y + d.m_backLegOffset;
    // The lift shrinks as the arm comes round: 150 / 25 = 6 units at 180 degrees, 2 units at 280,
    // and almost nothing just below 330.
    if (d.m_animState == 12 && d.m_backArmAngle >= 180.0f && d.m_backArmAngle < 330.0f)
        return y - (330.0f - d.m_backArmAngle) / 25.0f;
    // The 0 in the list means the legs can raise the body here but not lower it: offsets -2 and 1
    // give y - 2, offsets 3 and 1 leave y alone.
    return y + std::min({d.m_backLegOffset, d.m_frontLegOffset, 0.0f});
}

void AvatarRenderer::RenderFrontObjects(float x, float y, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (d->m_ownerStateFlags & 0x10000)
        return;
    for (AvatarRenderObject* object : d->m_renderObjects)
        object->RenderFront(x, y, tint);
}

// Does not go through BeginPose, because an invisible sleeper still needs the head stack and the
// front objects at the bed's point. Body and blanket are skipped by tests of their own further
// down.
void AvatarRenderer::DrawSleepingPose(float x, float y, uint32_t tint, int32_t bedItem)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    ComputeLayerColors(tint);
    const bool facingLeft = d->m_facingLeft != 0;
    const float f = facingLeft ? 1.0f : 0.0f;
    // Takes the back leg offset out of y for dances and state 9: with an offset of -3 the head
    // ends up 3 pose units lower. The blanket is placed from the bed's point and does not move.
    if (d->IsDanceEmote(true, true) || d->m_animState == 9)
        y -= d->m_backLegOffset;
    const CL_Vec2<float> bed = BedCellPoint(*d);
    // Half the rectangle's width is in world units and is not scaled; the pose offsets are. With a
    // width of 20, x = 0 and scale 1, the head lies 12 right of the bed point when facing right
    // and 20 when facing left.
    CL_Vec2<float> head{bed.x + (d->m_rect.right - d->m_rect.left) * 0.5f + (x + 2.0f + 8.0f * f) * m_scale.x,
                        bed.y + (y + 13.0f) * m_scale.y};
    if (IsLiftedBed(bedItem))
        head.y += 2.0f;
    if (bedItem == 10808) {
        head.y += 8.0f;
        head.x += facingLeft ? -5.0f : 5.0f;
    }
    if (!IsPoseBodyHidden(*d)) {
        // The lying head goes 16 scaled units above the head point, the same lift the standing
        // poses use, and under everything DrawPoseHead adds.
        const SkinSprite lyingHead = ChooseLyingHead(*d, m_pPlayerSeveredHead, m_pPlayerHeadSno);
        DrawFrame(lyingHead.sheet, lyingHead.cellX, lyingHead.cellY, {head.x, head.y - 16.0f * m_scale.y}, m_scale, 2,
                  m_skinColor, 0.0f, {}, facingLeft);
    }
    DrawPoseHead(head.x, head.y, tint, true);
    // Tests invisibility alone, so bit 0x20 hides the body but leaves the blanket in place.
    if (!d->IsInvisible()) {
        // The blanket belongs to the bed: it keeps the bed's size and the neutral colour matrix.
        SetColorMatrixHSL(PoseIdentityMatrix());
        if (bedItem == 10808) {
            DrawFrame(GetAvatarItemExtraSheet(FindAvatarItem(bedItem), 32, 32), 12, 9, {bed.x, bed.y - 16.0f},
                      {1.0f, 1.0f}, 0, m_tintColor, 0.0f, {}, facingLeft);
        } else {
            const auto row = std::find_if(std::begin(kBlanketRows), std::end(kBlanketRows),
                                          [bedItem](const BlanketRow& r) { return r.bed == bedItem; });
            const int32_t column = row != std::end(kBlanketRows) ? row->column : 1;
            const int32_t line = row != std::end(kBlanketRows) ? row->row : 0;
            DrawFrame(m_pPlayerSeveredHead, column, line, {bed.x, bed.y - 5.0f}, {1.0f, 1.0f}, 0, m_tintColor, 0.0f, {},
                      facingLeft);
        }
        // Gives the avatar its own colour matrix back. Without this the front objects below would
        // be drawn in the blanket's neutral colours.
        SetColorMatrixHSL(d->GetColorMatrix());
    }
    RenderFrontObjects(head.x, head.y, tint);
}

void AvatarRenderer::DrawAltBodyPose(float x, float y, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !BeginPose(x, y, tint, {2.0f, -1.0f}, false))
        return;
    const bool facingLeft = d->m_facingLeft != 0;
    const float f = facingLeft ? 1.0f : 0.0f;
    const uint16_t* clothes = d->GetClothes(true);
    // Must follow BeginPose, which expects the unshifted y. From here on body, arms and head all
    // share the bobbing height.
    y = PoseBodyHeight(y);
    const CL_Vec2<float> body{std::floor(d->m_pos.x) + x * m_scale.x, std::floor(d->m_pos.y) + y * m_scale.y};
    // Drawn before the body so that the body covers the shoulder end of the arm.
    if (ShouldDrawBackArmEarly())
        RenderBackArmLayer(body.x, body.y, m_skinColor, m_clothesColor, clothes[5], d->m_backArmAngle, facingLeft);
    if (!IsPoseBodyHidden(*d))
        DrawFrame((d->m_stateFlags2 & 0x4) ? m_pPbodRot : m_pPbod, 0, 0,
                  {d->m_pos.x + x * m_scale.x, d->m_pos.y + y * m_scale.y}, m_scale, 2, m_clothesColor, 0.0f, {},
                  facingLeft);
    // The offset of 2 across and 1 up matches the one given to BeginPose, so apart from the bob
    // the head stack sits in the same place whether or not the avatar is invisible.
    const CL_Vec2<float> head{d->m_pos.x + (x + 2.0f - 4.0f * f) * m_scale.x, d->m_pos.y + (y - 1.0f) * m_scale.y};
    if (!IsPoseBodyHidden(*d))
        DrawFrame(m_pPlayerSeveredHead, 0, 0, {head.x, head.y - 16.0f * m_scale.y}, m_scale, 2, m_skinColor, 0.0f, {},
                  facingLeft);
    DrawPoseHead(head.x, head.y, tint, false);
    const bool shirtKind8 = IsShirtOfKind8At(*d);
    if (!shirtKind8)
        DrawHandItemLayer(head.x, head.y, d->m_frontArmAngle, clothes[5], m_skinColor, m_clothesColor, facingLeft,
                            tint);
    // In state 25 the back arm passes in front of the head; in state 26 it does so only while
    // IsBackArmHandItem is false.
    const bool dabbingBare = d->m_animState == 26 && !IsBackArmHandItem();
    if (!shirtKind8 && (d->m_animState == 25 || dabbingBare))
        RenderBackArmLayer(head.x, head.y, m_skinColor, m_clothesColor, clothes[5], d->m_backArmAngle, facingLeft);
}

void AvatarRenderer::DrawCreatureShirtPose(float x, float y, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !BeginPose(x, y, tint, {8.0f, -24.0f}, true))
        return;
    const bool facingLeft = d->m_facingLeft != 0;
    const float f = facingLeft ? 1.0f : 0.0f;
    // Turns the arm angles the other way when facing left, to match the mirrored sprites.
    const float dir = 1.0f - 2.0f * f;
    y = PoseBodyHeight(y);
    const float e = d->m_backLegOffset * 0.5f;
    const CL_Vec2<float> s = m_scale;
    const CL_Vec2<float> p = d->m_pos;
    const uint32_t c = m_clothesColor;
    // Far arm, both legs, far hand, the body, the head, then the near arm and hand.
    DrawFrame(m_pLb9Parts, 1, 0, {p.x + (x + 21.0f - 42.0f * f) * s.x, p.y + (y - 29.0f) * s.y}, s, 1, c,
              dir * d->m_frontArmAngle, {0.0f, -11.0f * s.y}, facingLeft);
    // Each leg takes its own offset back out of the shifted y. With a back offset of -4 and a
    // front offset of 0, the body rises by 4, this leg lands at the original height and the next
    // one 4 above it.
    DrawFrame(m_pLb9Parts, 1, 1, {p.x + (x + 8.0f - 16.0f * f) * s.x, p.y + (y - d->m_backLegOffset) * s.y}, s, 2, c,
              0.0f, {}, facingLeft);
    DrawFrame(m_pLb9Parts, 1, 1, {p.x + (x - 8.0f + 16.0f * f) * s.x, p.y + (y - d->m_frontLegOffset) * s.y}, s, 2, c,
              0.0f, {}, facingLeft);
    DrawFrame(m_pLb9Parts, 0, 1, {p.x + (x + 20.0f - 40.0f * f) * s.x, p.y + (y - 32.0f + e) * s.y}, s, 2, c, 0.0f, {},
              facingLeft);
    DrawFrame(m_pLb9Back, 0, 0, {p.x + x * s.x, p.y + (y - 15.0f) * s.y}, s, 2, c, 0.0f, {}, facingLeft);
    const CL_Vec2<float> head{p.x + (x + 11.0f - 22.0f * f) * s.x, p.y + (y - 26.0f) * s.y};
    if (!IsPoseBodyHidden(*d))
        DrawFrame(m_pPlayerSeveredHead, 0, 0, {head.x, head.y - 16.0f * s.y}, s, 2, m_skinColor, 0.0f, {}, facingLeft);
    DrawPoseHead(head.x, head.y, tint, false);
    // The near arm follows m_backArmAngle and the far arm at the start m_frontArmAngle. Coming
    // after DrawPoseHead, it passes over the head.
    DrawFrame(m_pLb9Parts, 1, 0, {p.x + (x - 4.0f + 8.0f * f) * s.x, p.y + (y - 29.0f) * s.y}, s, 1, c,
              dir * d->m_backArmAngle, {0.0f, -11.0f * s.y}, facingLeft);
    DrawFrame(m_pLb9Parts, 0, 1, {p.x + (x - 3.0f + 6.0f * f) * s.x, p.y + (y - 32.0f + e) * s.y}, s, 2, c, 0.0f, {},
              facingLeft);
}

// A visible avatar is one single frame of m_pPrez, with no arms, hand item or head stack on top.
// Only the invisible case, inside BeginPose, draws the head layers.
void AvatarRenderer::DrawWholeFacePose(float x, float y, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !BeginPose(x, y, tint, {2.0f, -1.0f}, false))
        return;
    const bool facingLeft = d->m_facingLeft != 0;
    int32_t column = 1;
    // In the air, a negative y velocity means rising and takes frame 2; falling takes 3.
    if (!d->m_onGround)
        column = d->m_velocity.y < 0.0f ? 2 : 3;
    else if (std::fabs(d->m_velocity.x) < 5.0f)
        column = d->m_animState == 4 && d->m_animTime < 0.125f ? 2 : 0;
    else if (d->m_backLegOffset > -1.25f && d->m_backLegOffset <= 0.75f)
        column = d->m_backLegTarget < -1.0f ? 2 : 3;
    const int32_t row = d->GetClothes(true)[4] == 4288 ? 1 : 0;
    // Cuts the low byte to three quarters and keeps the other three: 255 becomes 191. This writes
    // the member itself, so the reduced colour stays until the layer colours are computed again.
    if (d->m_ownerStateFlags & 0x1)
        m_clothesColor = (m_clothesColor & 0xFFFFFF00) | ((m_clothesColor & 0xFF) * 3 / 4);
    DrawFrame(m_pPrez, column, row, {std::floor(d->m_pos.x) + x * m_scale.x, std::floor(d->m_pos.y) + y * m_scale.y},
              m_scale, 2, m_clothesColor, 0.0f, {}, facingLeft);
}

// Does not compute the layer colours: m_skinColor, m_clothesColor and m_passColor must already
// hold this draw's values when it is called.
void AvatarRenderer::DrawCostumeAnimationPose()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const bool facingLeft = d->m_facingLeft != 0;
    const CL_Vec2<float> p{std::floor(d->m_pos.x), std::floor(d->m_pos.y)};
    AvatarRenderObject* costume = nullptr;
    AvatarRenderObject* wings = nullptr;
    for (AvatarRenderObject* object : d->m_renderObjects) {
        if (object->m_itemId == 10048)
            costume = object;
        else if (object->m_itemId == 10172)
            wings = object;
    }
    // Wings come first so that they end up behind the feet, shirt and arm.
    if (wings)
        wings->RenderBackBehind(p.x, p.y, 0, m_clothesColor, facingLeft);
    if (costume) {
        const int32_t pants = d->GetClothes(true)[2];
        // These two pants raise the feet by 3 units; the shirt and the arm stay where they are.
        const float feetY = pants == 6294 || pants == 9950 ? p.y - 3.0f : p.y;
        DrawFeetLayer(p.x, feetY, 0, 0.0f, m_skinColor, m_clothesColor, facingLeft);
        costume->RenderShirt(0.0f, 0.0f, 10048, m_skinColor, m_clothesColor, facingLeft);
        const CL_Vec2<float> scale = m_scale;
        RenderFrontArm(p.x, p.y, m_skinColor, m_clothesColor, facingLeft, &scale);
    }
    // Runs even when no costume object was found, and does not go through RenderFrontObjects, so
    // bit 0x10000 does not suppress it here.
    for (AvatarRenderObject* object : d->m_renderObjects)
        object->RenderFront(p.x, p.y, m_passColor);
}

bool AvatarRenderer::IsCustomShirtVisible() const
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return false;
    for (AvatarRenderObject* object : d->m_renderObjects) {
        if (object->m_itemId != 10048)
            continue;
        // The first object with this id settles the answer: if it is of another class the result
        // is false and the search does not go on. The shown shirt is checked as well, because the
        // object alone does not prove that 10048 is what the avatar appears to wear.
        auto* custom = dynamic_cast<CustomAnimatedRenderObject*>(object);
        return custom && custom->IsCustomAnimationVisible() && d->GetClothes(true)[1] == 10048;
    }
    return false;
}
