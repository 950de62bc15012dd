/*
 * Draws the arm, then a small figure beside the hand and, for suitable clothes colours, a pulsing
 * glow over it. RenderHandItem does this in one pass by loading a single cell into the inherited
 * frame list before each DrawArmForItem call. The list is therefore scratch space, rewritten on
 * each draw and left holding whichever cell came last.
 */
#include "itemrender/MiniMinokawaRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/AimAndFire.h"
#include "itemrender/kit/ArmPainter.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kHandItemHiddenBit = 0x4;

constexpr ItemCell kMinokawaFigure{14, 3};
constexpr ItemCell kMinokawaGlow{15, 3};
constexpr ItemCell kMinokawaPunchFigure{14, 4};
constexpr ItemCell kMinokawaPunchGlow{15, 4};
constexpr CL_Vec2<float> kMinokawaHold{4.0f, -23.0f};

bool HandItemHidden(const AvatarRenderData& d) { return (d.m_ownerStateFlags & kHandItemHiddenBit) != 0; }

// The minokawa treats a colour that is negative as a signed word like an opaque one.
bool SignedOpaque(uint32_t color) { return static_cast<int32_t>(color) <= 0 || (color & 0xFF) > 224; }

// DrawArmForItem is given no cell, so the choice is passed through the frame list. Resetting the
// index to 0 keeps it valid for a list of one.
void SetHeldCell(std::vector<CL_Vec2<int32_t>>& frames, int32_t& frame, ItemCell cell)
{
    frames.assign(1, cell);
    frame = 0;
}

}  // namespace

MiniMinokawaRenderObject::MiniMinokawaRenderObject() : GenericAvatarRenderObject(kSlotHand, 10694)
{
    GenericAvatarRenderObject::Init();
    if (m_pItemInfo) {
        // If this sheet fails to load, the surface set up by the base Init stays in use.
        if (SurfaceAnim* texture = LoadItemTextureSheet(m_pItemInfo, 32, 32))
            m_pSurface = texture;
        m_framePeriod = static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
    }
}

void MiniMinokawaRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin,
                                              uint32_t clothes, bool facingLeft, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer || HandItemHidden(*d))
        return;
    DrawArm(x, y, angle, skin, clothes, facingLeft);
    const CL_Vec2<float> drawScale = m_pAvatarRenderer->m_scale;
    const float side = facingLeft ? 1.0f : -1.0f;
    // The figure sits 4 towards the back and 23 up, both scaled: at x 100 and scale 1 that is 96
    // facing right and 104 facing left.
    const CL_Vec2<float> at{x + side * kMinokawaHold.x * drawScale.x, y + kMinokawaHold.y * drawScale.y};
    const bool punching = d->m_animState == kAnimPunch;
    SetHeldCell(m_frames, m_frame, punching ? kMinokawaPunchFigure : kMinokawaFigure);
    DrawArmForItem(at.x, at.y, 0.0f, item, facingLeft, tint, 5);
    if (!SignedOpaque(clothes))
        return;
    // Twice the item's period per wave; a period of 0 from item data pulses once a millisecond.
    const float wave = ItemClock::PulseSystem(2 * NonZeroPeriod(m_framePeriod));
    // Maps a wave from -1 to 1 onto alpha 0 to 255; a wave of 0 gives 127.5, which rounds to 128.
    const auto alpha = static_cast<uint32_t>(std::lround(255.0f * (wave + 1.0f) / 2.0f));
    SetHeldCell(m_frames, m_frame, punching ? kMinokawaPunchGlow : kMinokawaGlow);
    DrawArmForItem(at.x, at.y, 0.0f, item, facingLeft, ItemColor::WhiteWithAlpha(alpha), 5);
}
