// What a damaged tile shows over itself until it heals: a crack for the damage done (a special hit's
// own crack, or the mark of the weapon item that hit it last), then that item's hit effect.
#include "world/WorldRenderer.h"

#include "engine/core/Alignment.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"
#include "source/avatar/AvatarRenderData.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/session/GameLogicComponent.h"
#include "source/App.h"
#include "world/Tile.h"
#include "world/WorldClock.h"


namespace {

constexpr uint32_t kCrackColor = 0xFFFFFF80;
constexpr uint32_t kMarkColor = 0xFFFFFFFF;
constexpr int32_t kSwingingItemType = 35;
// Weapon items whose mark is computed rather than read from the table.
constexpr int32_t kZodiacMarkItem = 11158;
constexpr int32_t kTurningMarkItem = 11284;
constexpr int32_t kBlinkingMarkItem = 11312;

// Which of the particle sheets 6 to 9 a mark comes from.
enum MarkSheet : int32_t { kParticles6 = 0, kParticles7 = 1, kParticles8 = 2, kParticles9 = 3 };

// The mark a weapon item leaves on the tile it hit: column `base` minus the damage in `steps` (the
// health h taken as trunc(h · steps + bias)), in `row` of its sheet.
struct WeaponMark {
    int32_t item;
    MarkSheet sheet;
    int32_t base;
    int32_t steps;
    int32_t bias;
    int32_t row;
};
constexpr WeaponMark kWeaponMarks[] = {
    {10406, kParticles6, 3, 3, 1, 6},  {10676, kParticles7, 4, 4, 0, 1},  {kZodiacMarkItem, kParticles8, 3, 4, 0, 7},
    {10694, kParticles7, 9, 3, 0, 3},  {10722, kParticles7, 13, 3, 0, 4}, {11116, kParticles8, 15, 4, 0, 1},
    {11248, kParticles8, 0, 0, 0, 10}, {11324, kParticles9, 30, 3, 0, 3}, {11240, kParticles8, 5, 3, 0, 11},
    {kTurningMarkItem, kParticles8, 15, 3, 0, 13}, {kBlinkingMarkItem, kParticles8, 14, 0, 0, 15},
    {11384, kParticles9, 21, 3, 0, 6},
};

const WeaponMark* FindWeaponMark(int32_t item)
{
    for (const WeaponMark& mark : kWeaponMarks) {
        if (mark.item == item)
            return &mark;
    }
    return nullptr;
}

int32_t DamageSteps(float health, int32_t steps, int32_t bias)
{
    return static_cast<int32_t>(health * static_cast<float>(steps) + static_cast<float>(bias));
}

// The sign of today's date (0..11) the server last sent; 0 for a month outside 1..12, none without a
// game logic.
bool TodaysSign(int32_t* sign)
{
    const GameLogicComponent* logic = GetGameLogic();
    if (!logic)
        return false;
    *sign = 0;
    ZodiacCellForDate(logic->m_todayMonth, logic->m_todayDay, *sign);
    return true;
}

}  // namespace

void WorldRenderer::DrawCrack(Tile& tile, CL_Vec2<float> p)
{
    const float health = tile.GetHealthFraction();
    if (health >= 1.0f)
        return;
    const ItemInfo* shown = GetItemInfoManager()->GetItem(tile.GetVisibleForeground());
    // A swinging item shows no crack; a wobbling one carries its crack and hit effect along.
    if (!shown || shown->type != kSwingingItemType) {
        if (shown && (shown->visualEffect == 9 || shown->visualEffect == 10)) {
            p.x += m_wobbleOffset.x;
            p.y += m_wobbleOffset.y;
        }
        DrawDamageMark(tile, p, health);
    }
    DrawHitEffect(tile, p);
}

void WorldRenderer::DrawDamageMark(const Tile& tile, CL_Vec2<float> p, float health)
{
    const CL_Vec2<float> zoom = m_camera.GetZoom();
    if (tile.m_lastHitKind != 0) {
        if (m_pSpecialCrackSheet)
            m_pSpecialCrackSheet->BlitScaledAnim(p.x, p.y, 4 - DamageSteps(health, 4, 1), 0, zoom, kAlignTopLeft,
                                                 kCrackColor, 0.0f, {}, false, false, &g_globalBatcher);
        return;
    }
    const WeaponMark* mark = FindWeaponMark(tile.m_hitEffect);
    if (!mark) {
        // A plain hit shows the crack sheet's frame for the damage done.
        if (m_pCrackSheet)
            m_pCrackSheet->BlitScaledAnim(p.x, p.y, 4 - DamageSteps(health, 4, 1), 0, zoom, kAlignTopLeft, kCrackColor,
                                          0.0f, {}, false, false, &g_globalBatcher);
        return;
    }
    SurfaceAnim* sheet = m_pParticleSheets[mark->sheet];
    if (!sheet)
        return;
    int32_t column = mark->base - DamageSteps(health, mark->steps, mark->bias);
    int32_t row = mark->row;
    if (mark->item == kZodiacMarkItem) {
        int32_t sign = 0;
        if (!TodaysSign(&sign))
            return;
        column += (sign * 4) % 16;
        row += sign / 4;
    } else if (mark->item == kBlinkingMarkItem) {
        column += static_cast<int32_t>(tile.m_restoreTick & 1u);
    }
    if (mark->item == kTurningMarkItem) {
        const CL_Vec2<float> centre = m_camera.WorldToScreen(tile.GetCenterPos());
        const auto angle = static_cast<float>(tile.m_restoreTick % 180u);
        sheet->BlitScaledAnim(centre.x, centre.y, column, row, zoom, kAlignCenter, kMarkColor, angle, centre, false,
                              false, &g_globalBatcher);
        return;
    }
    sheet->BlitScaledAnim(p.x, p.y, column, row, zoom, kAlignTopLeft, kMarkColor, 0.0f, {}, false, false,
                          &g_globalBatcher);
}

void WorldRenderer::DrawHitEffect(const Tile& tile, CL_Vec2<float> p)
{
    const CL_Vec2<float> zoom = m_camera.GetZoom();
    const uint32_t tick = GetWorldTick();
    const bool flipX = tile.m_hitVariant == 1;
    const bool flipY = tile.m_hitVariant == 2;
    switch (tile.m_hitEffect) {
    case 10442:
        if (SurfaceAnim* sheet = m_pParticleSheets[kParticles6])
            sheet->BlitScaledAnim(p.x, p.y, 14, 8 + static_cast<int32_t>((tick / 500u) & 1u), zoom, kAlignTopLeft,
                                  kMarkColor, 0.0f, {}, flipX, flipY, nullptr);
        break;
    case 10578:
        if (SurfaceAnim* sheet = m_pParticleSheets[kParticles6]) {
            // The effect fades out over the last second before the tile heals.
            const float t = static_cast<float>(tile.m_restoreTick - tick) / 1000.0f;
            const float alpha = t >= 0.0f && t <= 1.0f ? t * 255.0f : 255.0f;
            sheet->SetBlendingMode(Surface::kBlendPremultipliedAlpha);
            sheet->BlitScaledAnim(p.x, p.y, static_cast<int32_t>((tick / 100u) % 12u), 12, zoom, kAlignTopLeft,
                                  0xFFFFFF00u | static_cast<uint32_t>(alpha), 0.0f, {}, false, false, nullptr);
            sheet->SetBlendingMode(Surface::kBlendAlpha);
        }
        break;
    case 10800:
        if (SurfaceAnim* sheet = m_pParticleSheets[kParticles7]) {
            const auto stamp = static_cast<float>(tile.m_restoreTick);
            const int32_t column = PositionNoise({stamp, stamp}) < 0.5f ? 13 : 14;
            sheet->BlitScaledAnim(p.x, p.y, column, 8, zoom, kAlignTopLeft, kMarkColor, 0.0f, {}, flipX, flipY,
                                  nullptr);
        }
        break;
    default: break;
    }
}
