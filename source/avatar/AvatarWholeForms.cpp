// Forms that draw the whole avatar from one sheet (a creature transformation, a rock) or through one
// object (the detached shirt form), and the extras of a pass: glows of a few back items, the sprites
// of a few items and state bits, and the billboard with the item a player advertises.
#include "avatar/AvatarRenderer.h"

#include "App.h"
#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderObject.h"
#include "avatar/NetAvatar.h"
#include "items/ItemIcons.h"
#include "items/ItemInfo.h"
#include "world/WorldCamera.h"

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kFormClientFlagNoBillboard = 256;

// The glow drawn behind a glowing back item: which sheet, its cell, and the blend mode it uses.
struct GlowingBackRow {
    int32_t item;
    bool secondParticleSheet;
    int32_t column;
    int32_t row;
    int32_t blendMode;
};

constexpr GlowingBackRow kGlowingBackRows[] = {
    {3114, false, 9, 8, 4}, {4970, false, 4, 12, 1}, {4972, false, 6, 12, 1}, {6284, true, 2, 1, 1},
    {8024, true, 6, 14, 1}, {8026, true, 4, 14, 1},  {2722, false, 7, 7, 1},
};

// Back items whose glow sprite of their own sheet is drawn in front of the body, and how far above
// the feet.
struct BackGlowSpriteRow {
    int32_t item;
    int32_t column;
    int32_t row;
    float lift;
};

constexpr BackGlowSpriteRow kBackGlowSpriteRows[] = {
    {3134, 7, 1, 34.0f}, {6004, 0, 6, 31.0f}, {7304, 4, 2, 34.0f}, {7910, 25, 3, 34.0f}};

// The engine colour word of (red, green, blue, alpha), each 0..255.
uint32_t PackFormColor(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha)
{
    return (alpha & 0xFF) | (red & 0xFF) << 8 | (green & 0xFF) << 16 | (blue & 0xFF) << 24;
}

SurfaceAnim* SecondParticleSheet() { return LoadAvatarSheet("game/particles2.hxtex", 16, 16, true); }

}  // namespace

bool AvatarRenderer::PrepareSingleSheetForm(float drawX, float drawY, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    ComputeLayerColors(tint);
    if (d->m_ownerStateFlags & 0x1)
        m_clothesColor = (m_clothesColor & 0xFFFFFF00) | ((m_clothesColor & 0xFF) * 3 / 4);
    if (!d->IsInvisible())
        return true;
    const bool facingLeft = d->m_facingLeft != 0;
    const float f = facingLeft ? 1.0f : 0.0f;
    RenderHeadLayer(d->m_pos.x + (drawX + 2.0f - 4.0f * f) * m_scale.x, d->m_pos.y + (drawY - 1.0f) * m_scale.y,
                    m_skinColor, m_clothesColor, facingLeft, tint);
    return false;
}

void AvatarRenderer::RenderTransformSprite(float drawX, float drawY, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !PrepareSingleSheetForm(drawX, drawY, tint))
        return;
    // Three creatures, two rows each: walking on the first, punching and the air on the second.
    const int32_t creature = (d->m_stateFlags & 0x800000) ? 0 : (d->m_stateFlags & 0x1000000) ? 2 : 1;
    int32_t column = 0;
    int32_t row = 2 * creature + 1;
    if (!d->m_onGround)
        column = d->m_velocity.y < 0.0f ? 0 : 1;
    else if (d->m_animState == 4)
        column = 2;
    else {
        column = static_cast<int32_t>((GetAvatarHost().GetNowTick() / 200) % 8);
        row = 2 * creature;
    }
    DrawFrame(m_pSpTran, column, row,
              {std::floor(d->m_pos.x) + drawX * m_scale.x, std::floor(d->m_pos.y) + drawY * m_scale.y}, m_scale, 2,
              m_clothesColor, 0.0f, {}, d->m_facingLeft != 0);
}

void AvatarRenderer::RenderRockForm(float drawX, float drawY, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !PrepareSingleSheetForm(drawX, drawY, tint))
        return;
    const bool facingLeft = d->m_facingLeft != 0;
    const bool punching = d->m_animState == 4;
    int32_t column = 5;
    if (!punching && d->m_onGround)
        column = std::fabs(d->m_velocity.x) < 5.0f ? 0 : 1 + static_cast<int32_t>((GetAvatarHost().GetNowTick() / 200) % 2);
    else if (!punching)
        column = d->m_velocity.y < 0.0f ? 3 : 4;
    const CL_Vec2<float> at{std::floor(d->m_pos.x) + drawX * m_scale.x, std::floor(d->m_pos.y) + drawY * m_scale.y};
    if (punching) {
        const float f = facingLeft ? 1.0f : 0.0f;
        DrawFrame(m_pPlayerPunchArm, 9, 0, {at.x + 8.0f * m_scale.x - 16.0f * m_scale.x * f, at.y - 14.0f * m_scale.y},
                  m_scale * d->m_armScale, 5, m_clothesColor, d->m_backArmAngle, {0.0f, 1.0f}, facingLeft);
    }
    DrawFrame(m_pIoRcko, column, 0, at, m_scale, 2, m_clothesColor, 0.0f, {}, facingLeft);
}

void AvatarRenderer::RenderDetachedShirtForm(float drawX, float drawY)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    // Item 10412 counts in the slot the item database gives it (the shirt without a record).
    const ItemInfo* detachedItem = FindAvatarItem(10412);
    const int32_t slot = detachedItem && detachedItem->bodyPart >= 0 && detachedItem->bodyPart < 9
                             ? detachedItem->bodyPart
                             : 1;
    if (!d || d->GetClothes(true)[slot] != 10412)
        return;
    AvatarRenderObject* detached = GetAvatarHost().GetRenderObject(10413);
    // The worn list is replaced once; every later pass finds it done and leaves it alone.
    const bool replacedBefore = detached && d->m_renderObjects.size() == 1 && d->m_renderObjects[0] == detached;
    if (!replacedBefore) {
        for (AvatarRenderObject* object : d->m_renderObjects)
            object->OnEquipped(d);
        d->m_renderObjects.clear();
        if (!detached)
            return;
        d->m_renderObjects.push_back(detached);
        d->m_wornObjectFlags |= detached->m_wornObjectFlags;
    }
    detached->m_pAvatarRenderData = d;
    detached->m_pAvatarRenderer = this;
    detached->m_scale = m_scale;
    detached->Update();
    detached->RenderBehind(std::floor(d->m_pos.x) + drawX * m_scale.x,
                           std::floor(d->m_pos.y) + (drawY - 24.0f) * m_scale.y, m_clothesColor);
}

void AvatarRenderer::DrawBillboard()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !d->m_billboardVisible || d->m_billboardItemId <= 0)
        return;
    if (App* app = GetExistingApp(); app && app->HasClientFlag(kFormClientFlagNoBillboard))
        return;
    WorldCamera* camera = GetAvatarHost().GetCamera();
    if (!camera)
        return;
    const CL_Vec2<float> s = m_scale;
    const float size = (s.x + s.y) * 0.5f * camera->GetZoom().y;
    const ItemInfo* item = FindAvatarItem(d->m_billboardItemId);
    const bool largeIcon = item && item->type == 19 && item->id != 611 && item->id != 4455;
    const float itemSize = size * (largeIcon ? 0.6f : 0.42f);
    const CL_Vec2<float> b{d->m_pos.x - (16.0f * s.x + 8.0f), d->m_pos.y - (16.0f * s.y + 16.0f)};
    // The sign with its shadow, then the item on it with its own shadow.
    const ItemInfo* sign = FindAvatarItem(8282);
    DrawItemIcon(sign, camera->WorldToScreen({b.x - s.x, b.y + s.x}), size * 0.7f, 0x000000FF, -1, 0, 0, 0);
    DrawItemIcon(sign, camera->WorldToScreen(b), size * 0.7f, 0xFFFFFFFF, -1, 0, 0, 0);
    if (!item)
        return;
    const CL_Vec2<float> i{b.x - s.x, b.y - s.y};
    const float shift = largeIcon ? itemSize * 8.0f : 0.0f;
    const CL_Vec2<float> moved{shift, shift};
    if (!(item->flags2 & 0x400))
        DrawItemIcon(item, camera->WorldToScreen({i.x - s.x, i.y + s.x}) - moved, itemSize, 0x000000FF, -1, 0, 0, 0);
    DrawItemIcon(item, camera->WorldToScreen(i) - moved, itemSize, 0xFFFFFFFF, -1, 0, 0, 0);
}

void AvatarRenderer::RenderStateSparkle(AvatarRenderData* d)
{
    if (!d)
        return;
    const bool facingLeft = d->m_facingLeft != 0;
    const int32_t alpha = std::max(0, 127 + static_cast<int32_t>(128.0f * SinPulse(1000, GetAvatarHost().GetGameTick())));
    DrawFrame(SecondParticleSheet(), 12, 1, {d->m_pos.x + (facingLeft ? -20.0f : 20.0f), d->m_pos.y - 13.0f},
              {1.0f, 1.0f}, 1, 0xFFFFFF00 | static_cast<uint32_t>(std::min(alpha, 255)), 0.0f, {}, facingLeft);
}

void AvatarRenderer::DrawGlowingBackItem(float x, float y, int32_t backItem)
{
    const auto row = std::find_if(std::begin(kGlowingBackRows), std::end(kGlowingBackRows),
                                  [backItem](const GlowingBackRow& r) { return r.item == backItem; });
    if (row == std::end(kGlowingBackRows))
        return;
    SurfaceAnim* sheet = row->secondParticleSheet ? SecondParticleSheet() : GetAvatarHost().GetParticleSheet();
    if (!sheet)
        return;
    const int32_t flicker = SinPulse(100, GetAvatarHost().GetSystemTick()) > 0.0f ? 1 : 0;
    const float scaleX = RandomRangeFloat(1.4f, 1.6f);
    const float scaleY = RandomRangeFloat(1.4f, 1.6f);
    sheet->SetBlendingMode(row->blendMode);
    DrawFrame(sheet, row->column + flicker, row->row, {x, y}, {scaleX, scaleY}, 1, 0xFFFFFF80);
    sheet->SetBlendingMode(2);
}

void AvatarRenderer::DrawBackItemGlowSprite(float x0, float y0, int32_t backItem)
{
    const auto row = std::find_if(std::begin(kBackGlowSpriteRows), std::end(kBackGlowSpriteRows),
                                  [backItem](const BackGlowSpriteRow& r) { return r.item == backItem; });
    AvatarRenderData* d = m_pAvatarRenderData;
    if (row == std::end(kBackGlowSpriteRows))
        return;
    SurfaceAnim* sheet = GetAvatarItemSheet(FindAvatarItem(backItem));
    if (!sheet)
        return;
    const uint32_t tick = GetAvatarHost().GetSystemTick();
    const float v = std::min(0.5f, std::fabs(d->m_velocity.y / 2000.0f));
    const CL_Vec2<float> scale{(1.3f + 0.05f * SinPulse(3000, tick) - v) * m_scale.x,
                               (1.3f + 0.05f * SinPulse(2500, tick) + v) * m_scale.y};
    const uint32_t color = PackFormColor(255, 235 + static_cast<uint32_t>(static_cast<int32_t>(20.0f * SinPulse(7000, tick))),
                                         235 + static_cast<uint32_t>(static_cast<int32_t>(20.0f * SinPulse(5000, tick))),
                                         140 + static_cast<uint32_t>(static_cast<int32_t>(30.0f * SinPulse(4000, tick))));
    sheet->SetBlendingMode(1);
    DrawFrame(sheet, row->column, row->row,
              {std::floor(d->m_pos.x) + x0 * m_scale.x, std::floor(d->m_pos.y) + (y0 - row->lift) * m_scale.y}, scale,
              1, color, 0.0f, {}, d->m_facingLeft != 0);
    sheet->SetBlendingMode(2);
}

// Feet item 4990 in the air: its second texture's cell in the front hand, spinning while the owner
// jumps again in the air.
void AvatarRenderer::DrawJumpSpinItem()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    SurfaceAnim* sheet = GetAvatarItemExtraSheet(FindAvatarItem(4990), 32, 32);
    if (!sheet)
        return;
    const bool facingLeft = d->m_facingLeft != 0;
    float rotation = (facingLeft ? -1.0f : 1.0f) * d->m_frontArmAngle;
    if (d->m_pNetAvatar && d->m_pNetAvatar->m_airJumps > 1) {
        const float spin = static_cast<float>(GetAvatarHost().GetSystemTick() % 720) * 0.5f;
        rotation += facingLeft ? 360.0f - spin : spin;
    }
    DrawFrame(sheet, 6, 4, d->GetFrontArmMountPoint(m_scale, 6.0f, 4.0f), m_scale, 1, 0xFFFFFFFF, rotation,
              {0.5f, 0.5f}, facingLeft);
}

// State bit 0x1000: item 3616's sprite pulsing beside the head, facing as its owner does.
void AvatarRenderer::DrawStateItemSprite()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    const ItemInfo* item = FindAvatarItem(3616);
    if (!item)
        return;
    const AvatarHost& host = GetAvatarHost();
    // Without an owner the record's own facing stands in for the owner's.
    const bool facingLeft = d->m_pNetAvatar ? d->m_pNetAvatar->m_bFacingLeft : d->m_facingLeft != 0;
    const float size = 0.4f + 0.2f * SinPulse(1000, host.GetGameTick());
    DrawFrame(GetAvatarItemSheet(item), item->textureX + 1 + static_cast<int32_t>((host.GetSystemTick() / 200) % 2),
              item->textureY, {d->m_pos.x + (facingLeft ? -3.0f : 3.0f), d->m_pos.y - 13.0f}, {size, size}, 1,
              0xFFFFFF96, 0.0f, {}, facingLeft);
}
