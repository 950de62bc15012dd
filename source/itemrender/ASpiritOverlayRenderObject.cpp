/*
 * Draws an overlay item's cell a second time above the avatar, brightened by additive blending.
 * The constructor fills the frame list and flags from the item record, then runs the base set-up
 * and prepares the sheet; Init repeats the last two steps. Update chooses between the normal and
 * the punch frame, and RenderFront does the extra drawing.
 */
#include "itemrender/ASpiritOverlayRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/RoboticAuraRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/MirroredPair.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "world/Tile.h"

#include "engine/core/CL_Vec3.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"

namespace {

constexpr float kSpiritLift = 14.0f;

}  // namespace

ASpiritOverlayRenderObject::ASpiritOverlayRenderObject(const std::string& textureFile, int32_t itemId)
    : DefaultOverlayRenderObject(textureFile, itemId)
{
    InitFromItemData(*this, {.frames = true, .secondFrames = true, .flags = true});
    // Without the generic animation flag the item's own sheet cell goes to the end of the frame
    // list. With no item record nothing is added, which the bounds check in Update copes with.
    if (!(m_flags & kGenericAnimateFrames) && m_pItemInfo)
        m_frames.push_back({m_pItemInfo->textureX, m_pItemInfo->textureY});
    DefaultOverlayRenderObject::Init();
    SetUpSheet();
}

// Runs after the base Init both times, so these settings are the last ones applied to the sheet.
void ASpiritOverlayRenderObject::SetUpSheet()
{
    if (!m_pSurface)
        return;
    m_pSurface->SetupAnimBySize(64, 64);
    m_pSurface->SetSmoothing(false);
    m_pSurface->SetBlendingMode(Surface::kBlendAdditive);
}

void ASpiritOverlayRenderObject::Init()
{
    DefaultOverlayRenderObject::Init();
    SetUpSheet();
}

void ASpiritOverlayRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    if (!m_pAvatarRenderData)
        return;
    m_frame = m_pAvatarRenderData->m_animState == kAnimPunch ? 1 : 0;
    // Frame 1 needs two entries: with one, 1 >= 1 falls back to 0. An empty list also gives 0.
    if (static_cast<size_t>(m_frame) >= m_frames.size())
        m_frame = 0;
}

// Left empty so that the base class's drawing for this layer does not run.
void ASpiritOverlayRenderObject::RenderBackBehind(float, float, int32_t, uint32_t, bool) {}

void ASpiritOverlayRenderObject::RenderFront(float x, float y, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!m_pSurface || !d || d->m_isSeated || d->m_animState == kAnimSleep)
        return;
    {
        ScopedBlendMode additive(m_pSurface, Surface::kBlendAdditive);
        // The lift grows with the avatar: 14 pixels at a vertical scale of 1, 28 at 2.
        RenderFace(x, y - kSpiritLift * d->m_scale.y, m_itemId, ItemColor::OrWhite(tint), d->m_facingLeft != 0);
    }
    // Set after the scoped block has closed, so the sheet ends in premultiplied alpha whatever
    // mode the block puts back.
    m_pSurface->SetBlendingMode(Surface::kBlendPremultipliedAlpha);
}
