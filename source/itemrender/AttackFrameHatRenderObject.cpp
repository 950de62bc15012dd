/*
 * Chooses which cell of a hat to draw from the avatar's animation. The first class decides at draw
 * time between two lists filled from the item data. The second settles m_frame in Update and goes
 * straight to the generic hat drawing, so the first class's sleep and punch cells play no part in
 * it.
 */
#include "itemrender/AttackFrameHatRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/RoboticAuraRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/MirroredPair.h"
#include "source/particles/ParticleEmitter.h"
#include "world/Tile.h"

#include "engine/core/CL_Vec3.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"

#include <algorithm>

namespace {

constexpr int32_t kAttackHatDefaultItem = 8372;

}  // namespace

AttackFrameHatRenderObject::AttackFrameHatRenderObject() : AttackFrameHatRenderObject(kAttackHatDefaultItem) {}

AttackFrameHatRenderObject::AttackFrameHatRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotHat, itemId)
{
    // Zero marks the count as not taken yet; the second class's Update fills it from the list.
    m_frameCount = 0;
}

void AttackFrameHatRenderObject::Init()
{
    InitFromItemData(*this, {.frames = true, .secondFrames = true, .flags = true, .period = true});
    GenericAvatarRenderObject::Init();
}

void AttackFrameHatRenderObject::RenderHat(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const ItemCell* cell = nullptr;
    // Sleep takes the last cell and draws nothing when the list is empty, while the other two
    // cases clamp a negative frame to 0 before the lookup.
    if (d->m_animState == kAnimSleep)
        cell = m_frames.empty() ? nullptr : &m_frames.back();
    else if (d->m_animState == kAnimPunch)
        cell = CellOrFirst(m_secondFrames, static_cast<size_t>(std::max(m_secondFrame, 0)));
    else
        cell = CellOrFirst(m_frames, static_cast<size_t>(std::max(m_frame, 0)));
    if (cell)
        DrawHatCell(*cell, x, y, clothes, facingLeft);
}

void AttackFrameHatRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    // Takes over the new record only while the current one exists and its body isn't hidden by a
    // feet item; otherwise the old pointer stays.
    if (m_pAvatarRenderData && !m_pAvatarRenderData->IsBodyHiddenByFeetItem(true))
        m_pAvatarRenderData = d;
}

void AttackFrameHatRenderObject::OnUnequip(AvatarRenderData* d)
{
    // A null argument leaves the last record in place.
    if (d)
        m_pAvatarRenderData = d;
}

AttackFrameHatRenderObject2::AttackFrameHatRenderObject2(int32_t itemId) : AttackFrameHatRenderObject(itemId) {}

void AttackFrameHatRenderObject2::Update()
{
    if (!m_pSurface)
        Init();
    if (m_flags & kGenericAnimateFrames) {
        if (m_frameCount == 0)
            m_frameCount = static_cast<uint32_t>(m_frames.size());
        const NetAvatar* owner = m_pAvatarRenderData ? m_pAvatarRenderData->m_pNetAvatar : nullptr;
        // With the gliding flag set, the hat rests unless its owner is in a glide jump; having no
        // owner counts as not gliding.
        const bool resting = (m_flags & kGenericAnimateWhileGliding) && (!owner || !owner->m_bGlideJump);
        // The cycle runs over the cells after the first; a list of one cell has none to run.
        if (resting || m_frameCount < 2)
            m_frame = 0;
        else
            m_frame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), m_framePeriod, m_frameCount - 1) + 1);
    }
    // Comes last so that it overrides any frame chosen above once the avatar leaves the air
    // animation.
    if (!m_pAvatarRenderData || m_pAvatarRenderData->m_animState != kAnimAir)
        m_frame = 0;
}

void AttackFrameHatRenderObject2::RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    GenericAvatarRenderObject::RenderHat(x, y, item, clothes, facingLeft);
}
