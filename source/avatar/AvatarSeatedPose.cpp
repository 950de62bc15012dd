// The avatar seated on a seat tile: a seated body at the seat point, the clothing layers around it,
// and the seat's overlay cell (arm rest or backrest) in front. Seat points and overlays differ by
// seat item; both are tables.
#include "avatar/AvatarRenderer.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarSkinSheets.h"
#include "avatar/AvatarRenderObject.h"
#include "items/ItemInfo.h"

#include "engine/core/Matrix4.h"
#include "engine/renderer/RenderGlue.h"

#include <cmath>

namespace {

// How a seat moves the seat point: body and overlay x by (facingStep x f + offset), y by dy, or y
// to the lower point I = H + 2.
struct SeatPointRow {
    int32_t seat;
    float xPerFacing;
    float xOffset;
    float dy;
    bool lowered;
};

constexpr SeatPointRow kSeatPointRows[] = {
    {218, 0, 0, 1, false},    {2068, 0, 0, 1, false},   {4448, 0, 0, 1, false},   {7738, 0, 0, 1, false},
    {8966, 0, 0, 1, false},   {9128, 0, 0, 1, false},   {9432, 0, 0, 1, false},   {9440, 0, 0, 1, false},
    {10776, 0, 0, 1, false},  {652, 12, -6, 0, false},  {1600, 10, -5, 0, true},  {6162, 0, 0, 0, true},
    {6164, 0, 0, 0, true},    {6206, 0, 0, 0, true},    {4418, 0, 0, 0, true},    {7888, 0, 0, 0, true},
    {7986, 0, 0, 0, true},    {8242, 0, 0, 0, true},    {8250, 0, 0, 0, true},    {11410, 0, 0, 0, true},
    {11446, 0, 0, 0, true},   {6324, 8, -4, 6, false},  {9196, 0, 0, 5, false},   {10896, 6, -3, 8, false},
    {11056, 0, 0, -7, false},
};

// The overlay cell of a seat: which sit sheet, the cell, and its place from (G, H) with d = +1
// facing left and -1 facing right. Seats 106 and 7294 use the scaled body point instead.
struct SeatOverlayRow {
    int32_t seat;
    bool secondSheet;
    int32_t cellX;
    int32_t cellY;
    float xPerFacing;
    float dy;
    bool atBody;
};

constexpr SeatOverlayRow kSeatOverlayRows[] = {
    {106, false, 2, 0, 0, 9, true},    {7294, false, 0, 3, 0, 9, true},   {652, false, 3, 0, -2, 9, false},
    {1600, false, 0, 1, -2, 7, false}, {4448, false, 0, 2, 5, 8, false},  {6162, false, 1, 2, 5, 8, false},
    {7738, false, 1, 3, 5, 8, false},  {9080, false, 2, 3, 4, 9, false},  {9196, false, 3, 3, 3, 4, false},
    {2068, false, 1, 1, 4, 8, false},  {6206, false, 2, 2, 5, 8, false},  {9432, true, 0, 0, 4, 8, false},
    {9440, true, 1, 0, 4, 8, false},   {10776, true, 3, 0, 4, 8, false},  {10896, true, 0, 1, 1, 1, false},
};

template <typename Row, size_t N>
const Row* FindSeatRow(const Row (&rows)[N], int32_t seat)
{
    for (const Row& row : rows) {
        if (row.seat == seat)
            return &row;
    }
    return nullptr;
}

Matrix4 SeatIdentityMatrix()
{
    Matrix4 identity;
    identity.SetIdentity();
    return identity;
}

}  // namespace

// The tile the avatar's box centre is in: its left edge and its top plus half the box (the
// avatar's position outside a world).
CL_Vec2<float> AvatarRenderer::SeatCellPoint() const
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    const CL_Rect<float>& r = d.m_rect;
    if (!GetAvatarHost().GetTileMap())
        return d.m_pos;
    return {std::trunc((r.left + r.right) * 0.5f * 0.03125f) * 32.0f,
            std::trunc((r.top + r.bottom) * 0.5f * 0.03125f) * 32.0f + (r.bottom - r.top) * 0.5f};
}

// Back, chest, the back arm, the seated body and the head at seat point (x, y).
void AvatarRenderer::DrawSeatedBodyAndHead(float x, float y, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    const uint16_t* clothes = d->GetClothes(true);
    const bool facingLeft = d->m_facingLeft != 0;
    const uint32_t skin = m_skinColor;
    const uint32_t color = m_clothesColor;
    RenderBackBehindLayer(x, y, clothes[6], color, facingLeft);
    RenderChestLayer(x, y, clothes[8], color, facingLeft, true);
    if (ShouldDrawBackArmEarly())
        RenderBackArmLayer(x, y, skin, color, clothes[5], d->m_backArmAngle, facingLeft);
    if (!d->m_isDisguised && !d->IsInvisible() && !(d->m_ownerStateFlags & 0x20)) {
        const SkinSprite body = ChooseSeatedBody(*d, m_pPlayerSit, m_pPlayerHeadSno);
        DrawFrame(body.sheet, body.cellX, body.cellY, {x, y - 8.0f * m_scale.y}, m_scale, 2, skin, 0.0f, {}, facingLeft);
    }
    if (GetItemVisualKind(FindAvatarItem(clothes[4])) == 13)
        RenderFaceLayer(x, y, clothes[4], color, facingLeft);
    // Clothing specials off: the head shows only in the avatar's own pass, untinted.
    const bool suppressed = (d->m_ownerStateFlags & 0x10000) != 0;
    if (!suppressed || tint == 0)
        RenderHeadLayer(x, y, skin, color, facingLeft, suppressed ? 0 : tint);
}

// Shirt, the front of the back item, chest, face, hair and hats, the head marks and both arms at
// seat point (x, y).
void AvatarRenderer::DrawSeatedUpperLayers(float x, float y, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    const uint16_t* clothes = d->GetClothes(true);
    const bool facingLeft = d->m_facingLeft != 0;
    const uint32_t color = m_clothesColor;
    DrawShirtLayer(x, y, clothes[1], m_skinColor, color, facingLeft);
    DrawBackFrontLayer(x, y, clothes[6], color, facingLeft);
    const bool chestInFront = IsItemDrawnInFront(clothes[8]);
    if (!chestInFront)
        RenderChestLayer(x, y, clothes[8], color, facingLeft, false);
    RenderFaceHairAndHat(x, y, facingLeft, true);
    if (chestInFront)
        RenderChestLayer(x, y, clothes[8], color, facingLeft, false);
    RenderHeadOverlays(x, y, color, facingLeft);
    if ((d->m_ownerStateFlags & 0x10000) || GetItemVisualKind(FindAvatarItem(clothes[1])) != 8)
        DrawHandItemLayer(x, y, d->m_frontArmAngle, clothes[5], m_skinColor, color, facingLeft, tint);
    if (ShouldDrawBackArmLate())
        RenderBackArmLayer(x, y, m_skinColor, color, clothes[5], d->m_backArmAngle, facingLeft);
}

void AvatarRenderer::DrawSeatedPose(float x, float y, uint32_t tint, int32_t seatItem)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    if (seatItem == 1604) {
        DrawSeatItemPose(x, y, tint, seatItem);
        return;
    }
    if (seatItem == 9614) {
        DrawRockingSeatPose(x, y, tint);
        return;
    }
    ComputeLayerColors(tint);
    const bool facingLeft = d->m_facingLeft != 0;
    const float f = facingLeft ? 1.0f : 0.0f;
    const CL_Vec2<float> cell = SeatCellPoint();
    const float center = cell.x + (d->m_rect.right - d->m_rect.left) * 0.5f;
    float bodyX = center + (x + 10.0f - 8.0f * f) * m_scale.x;
    float overlayX = center + x + 10.0f - 8.0f * f;
    float seatY = cell.y + y + 8.0f;
    if (const SeatPointRow* row = FindSeatRow(kSeatPointRows, seatItem)) {
        bodyX += row->xPerFacing * f + row->xOffset;
        overlayX += row->xPerFacing * f + row->xOffset;
        seatY = row->lowered ? seatY + 2.0f : seatY + row->dy;
    }
    DrawSeatedBodyAndHead(bodyX, seatY, tint);
    if (!d->m_isDisguised && !d->IsInvisible() && !(d->GetWornObjectFlags() & kWornFlagNoLegs))
        DrawFrame(m_pPlayerSit, 1, 0, {bodyX, seatY + 9.0f * m_scale.y}, m_scale, 2, m_bodyColor, 0.0f, {},
                  facingLeft);
    DrawSeatedUpperLayers(bodyX, seatY, tint);

    SetColorMatrixHSL(SeatIdentityMatrix());
    if (const SeatOverlayRow* row = FindSeatRow(kSeatOverlayRows, seatItem)) {
        const float side = facingLeft ? 1.0f : -1.0f;
        if (row->atBody && d->m_animState == 0)
            d->m_frontArmAngle = d->m_backArmAngle = 270.0f;
        const CL_Vec2<float> at = row->atBody ? CL_Vec2<float>{bodyX, seatY + row->dy * m_scale.y}
                                              : CL_Vec2<float>{overlayX + row->xPerFacing * side, seatY + row->dy};
        DrawFrame(row->secondSheet ? m_pPlayerSit2 : m_pPlayerSit, row->cellX, row->cellY, at,
                  row->atBody ? m_scale : CL_Vec2<float>{1.0f, 1.0f}, 2, m_tintColor, 0.0f, {}, facingLeft);
    }
    SetColorMatrixHSL(d->GetColorMatrix());
    RenderFrontObjects(bodyX, seatY, tint);
}

// Seat item 1604: a black silhouette behind the seat, then the seat's own cell over it. A tinted
// pass draws nothing.
void AvatarRenderer::DrawSeatItemPose(float x, float y, uint32_t tint, int32_t seatItem)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (tint != 0)
        return;
    ComputeLayerColors(0x000000FF);
    const bool facingLeft = d->m_facingLeft != 0;
    const bool suppressed = (d->m_ownerStateFlags & 0x10000) != 0;
    const uint16_t* clothes = d->GetClothes(true);
    const CL_Vec2<float> cell = SeatCellPoint();
    const float bx = cell.x + (d->m_rect.right - d->m_rect.left) * 0.5f + (x + 6.0f) * m_scale.x;
    const float cy = cell.y + y + 13.0f;
    const uint32_t color = m_clothesColor;
    RenderBackBehindLayer(bx, cy, clothes[6], color, facingLeft);
    RenderChestLayer(bx, cy, clothes[8], color, facingLeft, true);
    if (!suppressed) {
        for (AvatarRenderObject* object : d->m_renderObjects) {
            object->m_pAvatarRenderData = d;
            object->RenderSeatedPose(x, y, 255, seatItem);
        }
    }
    if (!d->IsInvisible() && !(d->m_ownerStateFlags & 0x20)) {
        const SkinSprite body = ChooseSeatedBody(*d, m_pPlayerSit, m_pPlayerHeadSno);
        DrawFrame(body.sheet, body.cellX, body.cellY, {bx, cy - 8.0f * m_scale.y}, m_scale, 2, m_skinColor, 0.0f, {},
                  facingLeft);
    }
    DrawShirtLayer(bx, cy, clothes[1], m_skinColor, color, facingLeft);
    DrawBackFrontLayer(bx, cy, clothes[6], color, facingLeft);
    RenderChestLayer(bx, cy, clothes[8], color, facingLeft, false);
    RenderFaceHairAndHat(bx, cy, facingLeft, true);
    RenderHeadOverlays(bx, cy, color, facingLeft);
    RenderFrontObjects(bx, cy, 255);
    SetColorMatrixHSL(SeatIdentityMatrix());
    if (const ItemInfo* seat = FindAvatarItem(seatItem)) {
        const float tileTop = cell.y - (d->m_rect.bottom - d->m_rect.top) * 0.5f;
        DrawFrame(GetAvatarItemSheet(seat), seat->textureX, seat->textureY, {cell.x, tileTop}, {1.0f, 1.0f}, 0,
                  0xFFFFFFFF);
    }
    SetColorMatrixHSL(d->GetColorMatrix());
}

// Seat item 9614 rocks an idle avatar back and forth, its arms on the seat.
void AvatarRenderer::DrawRockingSeatPose(float x, float y, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    ComputeLayerColors(tint);
    const bool facingLeft = d->m_facingLeft != 0;
    const float f = facingLeft ? 1.0f : 0.0f;
    const CL_Vec2<float> cell = SeatCellPoint();
    CL_Vec2<float> p{cell.x + (d->m_rect.right - d->m_rect.left) * 0.5f + (x + 10.0f - 8.0f * f) * m_scale.x,
                     cell.y + y + 8.0f};
    const int32_t hand = d->GetClothes(true)[5];
    if (hand == 6028) {
        p.y -= 2.0f;
        p.x += facingLeft ? 0.0f : 5.0f;
    }
    if (hand == 6262)
        p.y += facingLeft ? 3.0f : 2.0f;
    p.x += facingLeft ? 9.0f : -9.0f;
    if (d->m_animState == 0) {
        constexpr float kRockOffsets[] = {0.0f, 0.75f, 1.5f, 2.0f};
        constexpr float kRockArmAngles[] = {135.0f, 150.0f, 165.0f, 180.0f};
        uint32_t k = (GetAvatarHost().GetNowTick() / 100) % 6;
        if (k >= 4)
            k = 6 - k;
        p.x += (facingLeft ? -1.0f : 1.0f) * kRockOffsets[k];
        d->m_frontArmAngle = kRockArmAngles[k];
        d->m_backArmAngle = -45.0f;
    }
    DrawSeatedBodyAndHead(p.x, p.y, tint);
    if (!d->m_isDisguised && !d->IsInvisible() && !(d->GetWornObjectFlags() & kWornFlagNoLegs))
        DrawLegOverlay(p.x, p.y, m_bodyColor, facingLeft, 0);
    DrawSeatedUpperLayers(p.x, p.y, tint);
    RenderFrontObjects(p.x, p.y, tint);
}
