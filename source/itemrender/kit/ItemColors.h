// The colour rules item render objects share. A colour word holds alpha in its lowest byte, then
// red, green and blue (0xBBGGRRAA as written); 0xFFFFFFFF is opaque white. A colour counts as opaque
// when its alpha is above 224, and the item colours (rainbow, override, green render modes) apply
// only to opaque colours, so translucent passes (shadows, ghost copies) keep theirs.
#pragma once

#include "avatar/AvatarItemLook.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

class AvatarRenderData;
class AvatarRenderer;
class ItemInfo;

namespace ItemColor {

inline constexpr uint32_t kWhite = 0xFFFFFFFF;
// The colour opaque clothing turns in the renderer's green body forms.
inline constexpr uint32_t kGreenForm = 0x00FF00FF;

inline bool IsOpaque(uint32_t color) { return LayerColor::IsOpaque(color); }
inline constexpr uint32_t WithAlpha(uint32_t color, uint32_t alpha) { return (color & 0xFFFFFF00) | (alpha & 0xFF); }
// `color` with alpha trunc(255 * share), the share kept within 0..1.
inline uint32_t WithAlphaShare(uint32_t color, float share)
{
    const float clamped = std::isfinite(share) ? std::clamp(share, 0.0f, 1.0f) : 0.0f;
    return WithAlpha(color, static_cast<uint32_t>(255.0f * clamped));
}
inline constexpr uint32_t WhiteWithAlpha(uint32_t alpha) { return WithAlpha(kWhite, alpha); }
// The pass colour 0 (an ordinary drawing) stands for white.
inline constexpr uint32_t OrWhite(uint32_t color) { return color == 0 ? kWhite : color; }
// An ordinary drawing (colour 0) or an opaque pass shows an item's effects; a translucent pass
// (a shadow or a fading copy) does not.
inline bool PassShowsEffects(uint32_t color) { return color == 0 || IsOpaque(color); }
// The avatar's override colour in place of an opaque colour while the override is on.
inline uint32_t Override(const AvatarRenderData& d, uint32_t color) { return LayerColor::Override(d, color); }
// Opaque colours turn green while the renderer draws a green body form.
uint32_t GreenForm(const AvatarRenderer& renderer, uint32_t color);
// The second layer of a two-colour item (visual kinds 20, 22, 27, 38, 39) drawn in `color`: the
// overlay colour of the record after the item's combined with `color`, then the green form and the
// override rules. None for other kinds, a translucent colour or without that record.
std::optional<uint32_t> SeedOverlay(const AvatarRenderer& renderer, const AvatarRenderData& d, const ItemInfo* item,
                                    uint32_t color);
// A back clothing layer's colour: the avatar's override of `color`, or for a two-colour item the
// seed overlay of the renderer's tint (no renderer: the override alone).
uint32_t BackLayer(const AvatarRenderer* renderer, const AvatarRenderData& d, const ItemInfo* item, uint32_t color);

}  // namespace ItemColor
