/*
 * Draws a robot behind the avatar from a sheet of its own, in up to three layers: the coloured
 * cell, an optional overlay colour and an optional glow. The constructor loads the sheet and the
 * item's two frame lists, Update keeps both frame indexes inside their lists, and RenderBehind
 * picks the list by whether the avatar is punching. Nothing is drawn while the avatar sits or
 * sleeps.
 */
#include "itemrender/MiningMechRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSheets.h"

#include "engine/util/ColorUtils.h"

#include <algorithm>

namespace {

constexpr uint32_t kMechRaised = 0x8;
constexpr uint32_t kMechGlow = 0x10;
constexpr uint32_t kMechBodyColored = 0x80;
constexpr uint32_t kMechRainbowDye = 0x400;
constexpr int32_t kMechBodyColoredType = 14;

}  // namespace

MiningMechRenderObject::MiningMechRenderObject(const char* secondTextureFile, int32_t itemId)
    : GenericAvatarRenderObject(kSlotFromItemRecord, itemId), m_secondTextureFile(secondTextureFile)
{
    m_pBotSurface = LoadItemSheet("game/" + m_secondTextureFile);
    m_pItemInfo = FindAvatarItem(itemId);
    InitFromItemData(*this, {.frames = true, .secondFrames = true, .flags = true});
    GenericAvatarRenderObject::Init();
}

void MiningMechRenderObject::Init() { GenericAvatarRenderObject::Init(); }

void MiningMechRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    if (!m_pAvatarRenderData)
        return;
    // The base Update may leave an index that does not fit its list, so it restarts at 0. With an
    // empty list 0 is still out of range, and RenderBehind relies on the null check after CellAt.
    if (m_frame < 0 || static_cast<size_t>(m_frame) >= m_frames.size())
        m_frame = 0;
    if (m_secondFrame < 0 || static_cast<size_t>(m_secondFrame) >= m_secondFrames.size())
        m_secondFrame = 0;
}

// Deliberately draws nothing, so the item has no chest layer and shows only through RenderBehind.
void MiningMechRenderObject::RenderChest(float, float, int32_t, uint32_t, bool, bool, bool)
{
}

void MiningMechRenderObject::RenderBehind(float x, float y, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!m_pSurface || !m_pBotSurface || !d || !m_pAvatarRenderer || d->m_isSeated || d->m_animState == kAnimSleep ||
        !m_pItemInfo)
        return;
    // An empty punch list from the item data shows no robot while punching.
    const ItemCell* cell = d->m_animState == kAnimPunch
                               ? CellAt(m_secondFrames, static_cast<size_t>(std::max(m_secondFrame, 0)))
                               : CellAt(m_frames, static_cast<size_t>(std::max(m_frame, 0)));
    if (!cell)
        return;
    const float side = d->m_facingLeft ? -1.0f : 1.0f;
    // The offset is 2 in the facing direction and 18 down, in the avatar's scale. From (50, 100)
    // at scale 1 facing left it gives (48, 118), and the raised flag then moves the cell up to
    // 102.
    const CL_Vec2<float> at{x + 2.0f * d->m_scale.x * side, y + 18.0f * d->m_scale.y};
    const CL_Vec2<float> drawn{at.x, (m_flags & kMechRaised) ? at.y - 16.0f * m_scale.y : at.y};
    uint32_t color = ItemColor::OrWhite(tint);
    if (m_flags & kMechRainbowDye)
        color = CombineColors(m_color, color, 1.0f);
    // Checked last, so the body colour replaces both the tint and any dye mixed in above.
    if (m_pItemInfo->type == kMechBodyColoredType || (m_flags & kMechBodyColored))
        color = m_pAvatarRenderer->m_bodyColor;
    CellDraw how{.size = m_scale, .color = color, .mirror = d->m_facingLeft != 0};
    DrawItemCell(*this, m_pBotSurface, *cell, drawn, how);
    // Reuses the same cell and position, so the overlay covers the robot exactly; no value means
    // no second layer.
    if (const std::optional<uint32_t> second = ItemColor::SeedOverlay(*m_pAvatarRenderer, *d, m_pItemInfo, color)) {
        how.color = *second;
        DrawItemCell(*this, m_pBotSurface, *cell, drawn, how);
    }
    if (m_flags & kMechGlow) {
        how.color = m_secondColor;
        DrawItemCell(*this, m_pBotSurface, *cell, at, how);
    }
}
