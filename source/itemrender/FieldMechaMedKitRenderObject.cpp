/*
 * Draws a chest item in two passes, a back layer from a second sheet and a front layer from the
 * item's own sheet, both stepped by one shared frame index. The constructor does the whole setup,
 * so RenderChest needs only the record and the clock. UpdateEffects is independent of the drawing
 * and requests a burst at the avatar's drawn position while a state bit is set.
 */
#include "itemrender/FieldMechaMedKitRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSheets.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "world/Tile.h"

#include "engine/util/MathUtils.h"

namespace {

constexpr ItemCell kMedKitBackFrames[] = {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {2, 2}, {3, 2}};
constexpr ItemCell kMedKitFrontFrames[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
constexpr uint32_t kMedKitStateBit = 0x200000;
constexpr int32_t kMedKitPuffEffect = 174;

}  // namespace

FieldMechaMedKitRenderObject::FieldMechaMedKitRenderObject() : GenericAvatarRenderObject(kSlotChest, 10774)
{
    GenericAvatarRenderObject::Init();
    // Without item info there is neither a second sheet to load nor a frame period to read, so
    // setup ends here.
    if (!m_pItemInfo)
        return;
    m_extraTexture = LoadItemExtraSheet(m_pItemInfo, 64, 64);
    InitFromItemData(*this, {.frames = false, .period = true});
}

void FieldMechaMedKitRenderObject::RenderChest(float x, float y, int32_t, uint32_t clothes, bool facingLeft,
                                               bool, bool firstPass)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // The index is bounded by the back table but also reads the front table, so the two must keep
    // the same length.
    const size_t i = CycleIndex(ItemClock::Now(), m_framePeriod, std::size(kMedKitBackFrames));
    if (firstPass) {
        DrawItemCell(*this, m_extraTexture, kMedKitBackFrames[i], {x, y},
                     {.size = m_scale, .color = clothes, .mirror = d->m_facingLeft != 0});
        return;
    }
    // At scale 1 the front layer sits 6 units right of x when facing left and 6 left of it when
    // facing right.
    const float side = 6.0f * d->m_scale.x;
    DrawItemCell(*this, m_pSurface, kMedKitFrontFrames[i], {facingLeft ? x + side : x - side, y},
                 {.size = m_scale, .color = clothes, .mirror = facingLeft});
}

void FieldMechaMedKitRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (d && (d->m_stateFlags & kMedKitStateBit))
        StartBurst(EmitterOwnerFor(*d), kMedKitPuffEffect, d->m_pos + d->m_renderOffset, 0.0f);
}
