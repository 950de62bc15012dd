/*
 * Shows a hand item's neighbouring sheet cell while the avatar punches, by rewriting the column of
 * the current frame after each base update.
 */
#include "itemrender/BeowulfBladeRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/BowAim.h"
#include "itemrender/kit/IntervalTimer.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/MirroredPair.h"
#include "itemrender/kit/MotionFrames.h"
#include "items/ItemInfo.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

BeowulfBladeRenderObject::BeowulfBladeRenderObject() : GenericAvatarRenderObject(kSlotHand, 11084)
{
    GenericAvatarRenderObject::Init();
}

void BeowulfBladeRenderObject::Update()
{
    if (!m_pAvatarRenderData)
        return;
    GenericAvatarRenderObject::Update();
    if (m_frames.empty() || !m_pItemInfo)
        return;
    // An index outside the list falls back to the first frame, as it is used as a subscript below.
    if (m_frame < 0 || static_cast<size_t>(m_frame) >= m_frames.size())
        m_frame = 0;
    const int32_t punchShift = m_pAvatarRenderData->m_animState == kAnimPunch ? 1 : 0;
    // The column is computed from the item's own textureX and not from its previous value, so
    // repeated updates cannot make it drift: with textureX 5 it is 6 during a punch and 5 again
    // afterwards.
    m_frames[static_cast<size_t>(m_frame)].x = m_pItemInfo->textureX + punchShift;
}
