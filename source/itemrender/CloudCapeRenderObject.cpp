/*
 * Draws a cape in two layers and puffs a cloud from the object's own emitter. Init takes the cells
 * from the item record and derives the front cell once. Both render methods draw nothing while the
 * stored avatar record is null; UpdateEffects and OnUnequip are what store it here.
 */
#include "itemrender/CloudCapeRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSheets.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"

namespace {

constexpr uint32_t kCloudCapePeriodMs = 200;
constexpr int32_t kPulsingKind = 19;

}  // namespace

CloudCapeRenderObject::CloudCapeRenderObject(int32_t itemId, int32_t cloudEffect) : m_cloudEffect(cloudEffect)
{
    m_clothingSlot = kSlotBack;
    m_itemId = itemId;
    m_pItemInfo = FindAvatarItem(itemId);
}

void CloudCapeRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    // A failed load leaves the period, the extra sheet and the front cell untouched.
    if (!InitFromItemData(*this, {.frames = true, .secondFrames = true, .flags = true}))
        return;
    m_framePeriod = kCloudCapePeriodMs;
    if (!m_pItemInfo->extraFile.empty())
        m_pSurface = LoadItemExtraSheet(m_pItemInfo, 32, 32);
    // The second list wins when it has cells: a first cell {2, 5} gives the front cell {6, 5}.
    const std::vector<ItemCell>& source = m_secondFrames.empty() ? m_frames : m_secondFrames;
    if (!source.empty())
        m_frontCell = {source.front().x + 4, source.front().y};
    // A record without frames keeps its lists empty: the cape then draws nothing behind.
}

void CloudCapeRenderObject::RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    if (!m_pAvatarRenderData)
        return;
    const size_t index = CycleIndex(ItemClock::Now(), m_framePeriod, m_frames.size());
    const ItemCell* cell = CellAt(m_frames, index);
    if (!cell)
        return;
    DrawFrame(x, y, item, clothes, facingLeft, *cell);
    if (GetItemVisualKind(m_pItemInfo) != kPulsingKind || !m_pAvatarRenderer)
        return;
    // The index of the main cycle is reused, so pulse and cape change cell at the same moment.
    if (const ItemCell* pulse = CellOrFirst(m_secondFrames, index))
        m_pAvatarRenderer->DrawPulsingCell(m_pItemInfo, m_pSurface, pulse->x, pulse->y, {x, y}, m_scale, 2, clothes,
                                           0.0f, {0.0f, 1.0f}, facingLeft);
}

void CloudCapeRenderObject::RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    if (m_pAvatarRenderData)
        DrawFrame(x, y, item, clothes, facingLeft, m_frontCell);
}

void CloudCapeRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    ParticleEmitter& cloud = GetParticles();
    // The cloud starts only while the emitter is idle, so a jump flag that stays set does not
    // restart a running puff. Positive y velocity means falling, and it is tested only on calls
    // that did not start the cloud.
    if (!cloud.m_bActive && d->m_pNetAvatar && d->m_pNetAvatar->m_bItemJump)
        cloud.Setup(m_cloudEffect, d->m_pos + m_extraOffset, 0.0f, false);
    else if (d->m_velocity.y > 0.0f)
        StopEmitter(cloud);
}

void CloudCapeRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}
