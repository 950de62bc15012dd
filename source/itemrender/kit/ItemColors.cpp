/*
 * Resolves the final colour of clothing layers: BackLayer tries SeedOverlay, which passes its mix
 * through GreenForm and then the avatar's override.
 */
#include "itemrender/kit/ItemColors.h"

#include "avatar/AvatarRenderer.h"
#include "items/ItemInfo.h"

#include "engine/util/ColorUtils.h"

namespace ItemColor {

uint32_t GreenForm(const AvatarRenderer& renderer, uint32_t color)
{
    return LayerColor::BodyForm(renderer.m_bodyForm, color);
}

std::optional<uint32_t> SeedOverlay(const AvatarRenderer& renderer, const AvatarRenderData& d, const ItemInfo* item,
                                    uint32_t color)
{
    if (!item || !LayerColor::IsTwoColorKind(GetItemVisualKind(item)) || !IsOpaque(color))
        return std::nullopt;
    // The second colour is looked up in the record whose id is one higher, so that neighbour may
    // not exist.
    const ItemInfo* seed = FindAvatarItem(item->id + 1);
    if (!seed)
        return std::nullopt;
    return Override(d, GreenForm(renderer, CombineColors(seed->overlayColor, color, 1.0f)));
}

uint32_t BackLayer(const AvatarRenderer* renderer, const AvatarRenderData& d, const ItemInfo* item, uint32_t color)
{
    color = Override(d, color);
    if (!renderer)
        return color;
    // The overlay starts from the renderer's tint, not from the colour passed in, which serves
    // only as the fallback.
    return SeedOverlay(*renderer, d, item, renderer->m_tintColor).value_or(color);
}

}  // namespace ItemColor
