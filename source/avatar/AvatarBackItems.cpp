// Back items with drawings of their own in the back layer: wings in two mirrored halves (from the
// wing sheets or flapping cells of their own sheet), bobbing copies and swinging items.
#include "avatar/AvatarRenderer.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "items/ItemInfo.h"

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ColorUtils.h"
#include "engine/util/MathUtils.h"

#include <algorithm>
#include <cmath>

namespace {

// The wing flap column: dancing keeps the item's animation, punching folds the wings, and they
// spread on the ground or while rising.
int32_t WingFlapColumn(const AvatarRenderData& d, int32_t column)
{
    if (d.IsDanceEmote(true, true))
        return column;
    if (d.m_animState == 4)
        return 0;
    return d.m_onGround || d.m_velocity.y <= 0.0f ? 1 : 0;
}

}  // namespace

// Wings drawn as a pair of halves from a wing sheet, the frame by the avatar's wing animation.
bool AvatarRenderer::DrawBackWingPair(float x, float y, int32_t backItem, uint32_t color)
{
    SurfaceAnim* sheet = nullptr;
    switch (backItem) {
    case 1784: sheet = m_pLdWn; break;
    case 9422: sheet = m_pSpLefor; break;
    case 7734:
    case 7834: {
        // The item's own wing texture when the database names one.
        SurfaceAnim* own = GetAvatarItemExtraSheet(FindAvatarItem(backItem), 64, 64);
        sheet = own ? own : m_pLdWn2;
        break;
    }
    case 8286: sheet = m_pLdWn2; break;
    default: return false;
    }
    const int32_t n = static_cast<int32_t>(m_pAvatarRenderData->m_wingFrame);
    const CL_Vec2<float> left{x - 7.0f * m_scale.x, y - 16.0f * m_scale.y};
    const CL_Vec2<float> right{x + 7.0f * m_scale.x, y - 16.0f * m_scale.y};
    DrawFrame(sheet, n % 2, n / 2, left, m_scale, 8, color, 0.0f, {}, false);
    DrawFrame(sheet, n % 2, n / 2, right, m_scale, 6, color, 0.0f, {}, true);
    return true;
}

bool AvatarRenderer::DrawSpecialBackItem(float x, float y, const ItemInfo& item, int32_t column, uint32_t color,
                                         bool facingLeft)
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    SurfaceAnim* sheet = GetAvatarItemSheet(&item);
    const int32_t tx = item.textureX;
    const int32_t ty = item.textureY;
    const uint32_t tick = GetAvatarHost().GetSystemTick();
    const CL_Vec2<float> s = m_scale;
    // Two halves of one cell, the right one mirrored, `spread` pixels either side.
    const auto halves = [&](float spread, float atY, int32_t leftColumn, int32_t rightColumn) {
        DrawFrame(sheet, leftColumn, ty, {x - spread * s.x, atY}, s, 2, color, 0.0f, {}, false);
        DrawFrame(sheet, rightColumn, ty, {x + spread * s.x, atY}, s, 2, color, 0.0f, {}, true);
    };
    switch (item.id) {
    case 820:
    case 1934:
    case 7670: {
        // Two bobbing copies, 35 pixels apart.
        const float bx = x - (2.0f * SinPulse(1800, tick) + 20.0f) * s.x;
        const float by = y - (4.0f * SinPulse(1000, tick) + 26.0f) * s.y;
        for (const float copyX : {bx, bx + 35.0f * s.x})
            DrawFrame(sheet, tx + column, ty, {copyX, by}, s, 1, color, 0.0f, {}, facingLeft);
        return true;
    }
    case 1958: {
        if (!LayerColor::IsOpaque(color))
            return true;
        const CL_Vec2<float> at{x, y - 16.0f * s.y};
        DrawFrame(sheet, tx + column, ty, at, s, 1, color, 10.0f * SinPulse(4000, tick) + 5.0f, {}, facingLeft);
        DrawFrame(sheet, tx + column, ty, at, s * 1.3f, 1, 0xFFFFFF80, 10.0f * SinPulse(4000, tick + 100) + 5.0f, {},
                  facingLeft);
        return true;
    }
    case 4534:
    case 8620:
    case 8862:
    case 9394:
    case 8366: {
        const int32_t flap = WingFlapColumn(d, column) * (item.id == 8366 ? 1 : 2);
        halves(20.0f, y, tx + flap, tx + flap);
        return true;
    }
    case 9172:
    case 9182: {
        const int32_t flap = 2 * WingFlapColumn(d, column);
        halves(16.0f, item.id == 9172 ? y - 6.0f * s.y : y, tx + flap, tx + flap);
        return true;
    }
    case 8302:
    case 8308:
        halves(20.0f, y, tx + column, tx + column);
        return true;
    case 9088: {
        const int32_t o = std::min(3, static_cast<int32_t>((0.5f * SinPulse(1500, GetAvatarHost().GetGameTick()) + 0.5f) * 4.0f));
        halves(20.0f, y, tx + o, tx + 3 - o);
        return true;
    }
    default:
        return false;
    }
}
