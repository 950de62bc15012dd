/*
 * Animates a hand item by replacing its frame list with a single cell on each draw. RenderHandItem
 * calls the base class first and picks the cell afterwards, so the choice made in one call is in
 * place for the next. Update does nothing but retry Init until a surface exists.
 */
#include "itemrender/FishFrenzyRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "world/Tile.h"

#include "engine/util/MathUtils.h"

namespace {

// The row runs 0, 1, 2, 3, 2, 1 and then wraps to 0, so the motion goes back and forth without
// holding either end cell twice.
constexpr ItemCell kFishSwimFrames[] = {{0, 8}, {1, 8}, {2, 8}, {3, 8}, {2, 8}, {1, 8}};
constexpr ItemCell kFishBiteCell{4, 8};
constexpr uint32_t kFishPeriodMs = 200;
constexpr uint32_t kFishRhythmMs = 200;
// Outside the standing state the stamp is set this far in the past, which leaves 50 ms to the next
// beat: stamped 850 at time 1000, the 200 ms are up at 1050.
constexpr uint32_t kFishBusyRhythmLeadMs = 150;

}  // namespace

FishFrenzyRenderObject::FishFrenzyRenderObject()
{
    m_itemId = 9738;
    m_clothingSlot = kSlotHand;
    FishFrenzyRenderObject::Init();
}

void FishFrenzyRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_frames = {kFishSwimFrames[0]};
    m_framePeriod = kFishPeriodMs;
    // The 64 by 32 sheet replaces the base surface only once the base Init has found one;
    // otherwise m_pSurface stays null and Update tries again.
    if (m_pItemInfo && m_pSurface)
        m_pSurface = LoadItemTextureSheet(m_pItemInfo, 64, 32);
}

void FishFrenzyRenderObject::Update()
{
    if (!m_pSurface)
        Init();
}

void FishFrenzyRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin,
                                            uint32_t clothes, bool facingLeft, uint32_t tint)
{
    GenericAvatarRenderObject::RenderHandItem(x, y, angle, item, skin, clothes, facingLeft, tint);
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const uint32_t now = ItemClock::Now();
    // The fish keeps the crystal sword's sparkle rhythm, though it throws no sparkles.
    if (now - static_cast<uint32_t>(d->m_crystalSwordValue) >= kFishRhythmMs)
        d->m_crystalSwordValue = static_cast<int32_t>(d->m_animState != kAnimStand ? now - kFishBusyRhythmLeadMs : now);
    if (d->m_animState == kAnimPunch)
        m_frames = {kFishBiteCell};
    else
        m_frames = {*CycledCell(kFishSwimFrames, now, m_framePeriod)};
}
