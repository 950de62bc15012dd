/*
 * Cycles the horns, plays a punch animation and draws a floating glow, all timed from the shared
 * clock with no state per avatar. Update chooses the horn cell and draws the punch itself, while
 * RenderFront draws the glow. The two extras exclude each other, as the glow is skipped during a
 * punch; an avatar drawn as a pet shows neither while punching.
 */
#include "itemrender/SummoningHornsRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr int32_t kHornsItem = 10016;
constexpr uint32_t kHornsPeriodMs = 100;
constexpr const char* kHornsGlowSheetFile = "game/particles5.hxtex";
constexpr const char* kHornsPunchSheetFile = "game/pv_rspdt.hxtex";
constexpr ItemCell kHornsCycle[] = {{25, 20}, {26, 20}, {27, 20}, {28, 20}, {29, 20}};
constexpr ItemCell kHornsPunchCycle[] = {{1, 2}, {2, 2}, {3, 2}, {0, 3}, {1, 3}, {2, 3}};
constexpr ItemCell kHornsGlowCell{3, 8};
// CycleColor splits this into three phases of 1000 ms, so its divisors have to change along with
// this length.
constexpr uint32_t kHornsGlowCycleMs = 3000;

}  // namespace

SummoningHornsRenderObject::SummoningHornsRenderObject() : GenericAvatarRenderObject(kSlotHat, kHornsItem)
{
    SummoningHornsRenderObject::Init();
}

void SummoningHornsRenderObject::Init()
{
    m_framePeriod = kHornsPeriodMs;
    m_pGlowSurface = LoadItemSheet(kHornsGlowSheetFile);
    m_pPunchSurface = LoadItemSheet(kHornsPunchSheetFile);
    GenericAvatarRenderObject::Init();
}

CL_Vec2<float> SummoningHornsRenderObject::GetAnchor() const
{
    // Dereferences the avatar unchecked; both callers test it first.
    const AvatarRenderData& d = *m_pAvatarRenderData;
    return d.m_isSeated || d.IsSleepingOnListedItem() ? d.GetSeatPosition() : d.m_pos;
}

void SummoningHornsRenderObject::Update()
{
    // A missing horn sheet triggers Init again on each update, even without an avatar.
    if (!m_pSurface)
        Init();
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const uint32_t tick = ItemClock::Now();
    // The list is replaced by the one current cell and the index pinned to 0, so the clock alone
    // decides which horn cell shows.
    m_frames.assign(1, *CycledCell(kHornsCycle, tick, kHornsPeriodMs));
    m_frameCount = 1;
    m_frame = 0;
    if (d->m_animState != kAnimPunch || d->m_drawnAsPet)
        return;
    DrawItemCell(*this, m_pPunchSurface, *CycledCell(kHornsPunchCycle, tick, kHornsPeriodMs),
                 GetAnchor() + CL_Vec2<float>{0.0f, -16.0f}, {.size = m_scale});
}

// Each phase fades linearly and ends on the colour where the next begins, so the loop has no jump.
// Tick 3500 falls in phase 0 with w 0.5, giving red 178, green 107 and blue 155, packed as
// 0x9B6BB2FF.
uint32_t SummoningHornsRenderObject::CycleColor(uint32_t tick)
{
    const uint32_t phase = (tick % kHornsGlowCycleMs) / 1000;
    const float w = static_cast<float>(tick % 1000) / 1000.0f;
    // These are the values of the last phase, which leads back to the start of phase 0.
    float r = 250.0f - 4.0f * w;
    float g = 205.0f - 67.0f * w;
    float b = 244.0f * w;
    if (phase == 0) {
        r = 246.0f - 136.0f * w;
        g = 138.0f - 62.0f * w;
        b = 244.0f - 178.0f * w;
    } else if (phase == 1) {
        r = 110.0f + 140.0f * w;
        g = 76.0f + 129.0f * w;
        b = 66.0f - 66.0f * w;
    }
    const auto channel = [](float c) { return static_cast<uint32_t>(c) & 0xFF; };
    // The order is blue, green, red, alpha from the top byte down, with alpha always full.
    return channel(b) << 24 | channel(g) << 16 | channel(r) << 8 | 0xFF;
}

void SummoningHornsRenderObject::RenderFront(float, float, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->m_animState == kAnimPunch || IsItemHidden(*d, kHideDeviceShirt))
        return;
    // Truncated to whole pixels. At scale 1 a pulse of 0 puts the glow 48 above the anchor and a
    // pulse of 1 puts it 43 above.
    const float lift = std::trunc(m_scale.y * (5.0f * ItemClock::PulseSystem(3000) - 48.0f));
    DrawItemCell(*this, m_pGlowSurface, kHornsGlowCell, GetAnchor() + CL_Vec2<float>{0.0f, lift},
                 {.size = m_scale, .color = tint != 0 ? tint : CycleColor(ItemClock::Now())});
}
