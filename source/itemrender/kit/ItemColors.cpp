#include "itemrender/kit/ItemColors.h"

#include "avatar/AvatarRenderer.h"

namespace ItemColor {

uint32_t GreenForm(const AvatarRenderer& renderer, uint32_t color)
{
    return LayerColor::BodyForm(renderer.m_bodyForm, color);
}

}  // namespace ItemColor
