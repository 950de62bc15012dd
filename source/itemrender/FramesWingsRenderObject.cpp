/*
 * Draws two kinds of back wings whose cells come mainly from the item record. Update loads
 * whatever is missing, picks a frame from the clock and the avatar's state, and leaves it in
 * m_frame for the render methods. The first kind mirrors one cell into a pair and keeps a trail
 * running while the avatar moves; the second picks the half of its list that matches the facing
 * and adds a front part.
 */
#include "itemrender/FramesWingsRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/MirroredPair.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"

#include <algorithm>

namespace {

constexpr MirroredPairSpec kFramesWingPair{.span = 32.0f, .lift = 15.0f};

constexpr int32_t kFramesWingsTrailEffect = 132;

// The record's two lists, flags and period.
bool LoadFrameLists(GenericAvatarRenderObject& object)
{
    return InitFromItemData(object, {.frames = true, .secondFrames = true, .flags = true, .period = true});
}

}  // namespace

FramesWingsRenderObject::FramesWingsRenderObject()
{
    m_itemId = 7196;
    m_clothingSlot = kSlotBack;
    m_pItemInfo = FindAvatarItem(m_itemId);
    m_frameCount = 2;
    // The record supplies just two lists, so the punch cells are fixed here.
    m_punchFrames = {{0, 2}, {1, 2}};
}

void FramesWingsRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    // The item record is read only after the lists have loaded. Without an extra file the surface
    // left by the base set-up stays in use.
    if (!LoadFrameLists(*this) || m_pItemInfo->extraFile.empty())
        return;
    m_pSurface = LoadItemExtraSheet(m_pItemInfo, 64, 64);
}

void FramesWingsRenderObject::Update()
{
    if (!m_pSurface)
        Init();
    GenericAvatarRenderObject::Update();
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    switch (d->m_animState) {
    case kAnimPunch: m_frameCount = static_cast<uint32_t>(m_punchFrames.size()); break;
    case kAnimAir: m_frameCount = static_cast<uint32_t>(m_secondFrames.size()); break;
    // A count of 1 holds the wings on their first frame while the avatar stands.
    case kAnimStand: m_frameCount = 1; break;
    default: m_frameCount = static_cast<uint32_t>(m_frames.size()); break;
    }
    // An empty list has no frame to cycle through, so m_frame keeps its last value.
    if (m_frameCount != 0)
        m_frame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), m_framePeriod, m_frameCount));
}

void FramesWingsRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!m_pSurface || !d)
        return;
    // Clamped before the cast, as a negative frame would turn into a huge index.
    const size_t index = static_cast<size_t>(std::max(m_frame, 0));
    const ItemCell* cell = nullptr;
    if (d->m_animState == kAnimPunch)
        cell = CellAt(m_punchFrames, index);
    else if (d->m_animState == kAnimAir)
        cell = CellAt(m_secondFrames, index);
    // If the state's own list has no cell at this index, the main list is tried, and cell {0, 0}
    // is the last resort.
    if (!cell)
        cell = CellAt(m_frames, index);
    DrawMirroredPair(*this, m_pSurface, cell ? *cell : ItemCell{0, 0}, {x, y}, d->m_scale, kFramesWingPair,
                     {.size = d->m_scale, .alignment = 1, .color = clothes});
}

void FramesWingsRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    ParticleEmitter& trail = GetParticles();
    if (d->m_onGround && d->m_velocity.x == 0.0f) {
        // The emitter is stopped only if it is running this trail, so another effect on it is left
        // alone.
        if (IsRunningEffect(trail, kFramesWingsTrailEffect))
            OnUnequip(d);
        return;
    }
    const CL_Vec2<float> p{d->m_pos.x + d->m_renderOffset.x + (d->m_facingLeft ? 6.0f : -6.0f),
                           d->m_pos.y + d->m_renderOffset.y};
    if (EnsureEmitter(trail, kFramesWingsTrailEffect, p, 0.0f))
        trail.m_vars.m_targetPos = p;
    m_effectPos = p;
}

void FramesWingsRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}

FramesWingsRenderObject2::FramesWingsRenderObject2()
{
    m_itemId = 9190;
    m_clothingSlot = kSlotBack;
    m_pItemInfo = FindAvatarItem(m_itemId);
    m_frameCount = 4;
}

void FramesWingsRenderObject2::Init()
{
    GenericAvatarRenderObject::Init();
    // A list of 8 cells gives a half of 4: cells 0 to 3 face right and 4 to 7 face left.
    if (LoadFrameLists(*this))
        m_halfFrameCount = static_cast<int32_t>(m_frames.size() / 2);
}

void FramesWingsRenderObject2::Update()
{
    if (!m_pSurface)
        Init();
    GenericAvatarRenderObject::Update();
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // Without a second list the base stays 0 and the facing doesn't move the frame.
    if (!m_secondFrames.empty())
        m_frameBase = d->m_facingLeft ? m_halfFrameCount : 0;
    // Set after the base update so that this frame is the one drawn. With a half of 4, cycle
    // position 2 gives frame 6 facing left and 2 facing right.
    m_frame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), m_framePeriod, m_frameCount)) + m_frameBase;
}

void FramesWingsRenderObject2::RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    if (const ItemCell* cell = CurrentCell())
        DrawFrame(x, y, item, clothes, facingLeft, *cell);
}

void FramesWingsRenderObject2::RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    const ItemCell* front = CurrentSecondCell();
    if (!front || m_frames.empty())
        return;
    const ItemCell first = m_frames.front();
    // The second list holds steps from the first cell: first {0, 2}, step {1, 1} and base 4 give
    // {5, 3}.
    DrawBodyLayerItem(x, y, item, clothes, facingLeft, {m_frameBase + first.x + front->x, front->y + first.y});
}
