/*
 * Draws the sword through the generic hand drawing and then decides, from a tick kept in the
 * avatar's record, whether a sparkle is due. The sparkles are paced by drawing, so one call throws
 * at most one, and a sword that is not drawn throws none.
 */
#include "itemrender/CrystalSwordRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/MirroredPair.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/util/RandomUtils.h"

namespace {

constexpr uint32_t kSwordSparkleMs = 200;
constexpr uint32_t kSwordBusySparkleLeadMs = 150;
constexpr int32_t kSwordSparkle = 382;

}  // namespace

CrystalSwordRenderObject::CrystalSwordRenderObject()
{
    m_itemId = 9716;
    m_clothingSlot = kSlotHand;
    CrystalSwordRenderObject::Init();
}

void CrystalSwordRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_frames = {{5, 0}};
    // The sheet replaces the surface only when the generic set-up left both an item record and a
    // surface.
    if (m_pItemInfo && m_pSurface)
        m_pSurface = LoadItemTextureSheet(m_pItemInfo, 64, 32);
}

// Does not call the generic update; it only retries the set-up until a surface is there.
void CrystalSwordRenderObject::Update()
{
    if (!m_pSurface)
        Init();
}

void CrystalSwordRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin,
                                              uint32_t clothes, bool facingLeft, uint32_t tint)
{
    GenericAvatarRenderObject::RenderHandItem(x, y, angle, item, skin, clothes, facingLeft, tint);
    AvatarRenderData* d = m_pAvatarRenderData;
    const uint32_t now = ItemClock::Now();
    // The unsigned difference stays right when the tick counter wraps past zero.
    if (!d || now - static_cast<uint32_t>(d->m_crystalSwordValue) < kSwordSparkleMs)
        return;
    if (ParticleManager* particles = ItemParticles())
        particles->SpawnEffect(kSwordSparkle, x + static_cast<float>(RandomRangeInt(-10, 20)),
                               y + static_cast<float>(RandomRangeInt(-20, 0)), 0.0f, 1.0f, 0.0f, 0);
    // Storing a tick 150 ms in the past shortens the wait: at 1000 an acting avatar stores 850, so
    // the next sparkle is due at 1050, while a standing one stores 1000 and waits until 1200.
    d->m_crystalSwordValue = static_cast<int32_t>(d->m_animState != kAnimStand ? now - kSwordBusySparkleLeadMs : now);
}
