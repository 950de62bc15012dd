/*
 * Draws a half-transparent spirit at the avatar, changes its head while the avatar punches and
 * sends bursts of fire from its mouth. RenderBehind advances the head timer, draws, then calls
 * BreatheFire, which looks the current head up in the table of fires. The head and both timers
 * live on the avatar record, so they carry over from one punch to the next.
 */
#include "itemrender/HydraSpiritCapeRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/ItemSounds.h"
#include "itemrender/kit/SeatAnchor.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int32_t kHydraItem = 9956;
constexpr int32_t kHydraBlendMode = 2;
constexpr int32_t kHydraSpiritRow = 2;
constexpr CL_Vec2<float> kHydraSpiritOffset{0.0f, -36.0f};
constexpr float kHydraSpiritAlpha = 0.5f;
constexpr float kHydraHeadChangeSeconds = 0.4f;
constexpr CL_Vec2<float> kHydraMouth{34.0f, -34.0f};
constexpr float kHydraFireSeconds = 0.35f;

// The fire of a head: a first effect aimed at the punched point and a second beside it.
struct HydraFire {
    int32_t head;
    int32_t firstEffect;
    CL_Vec2<int> firstCell;
    int32_t secondEffect;
    CL_Vec2<int> secondCell;
};

// Head 0, the one shown at rest, has no row.
constexpr HydraFire kHydraFires[] = {
    {1, 432, {1, 12}, 431, {0, 12}},
    {2, 434, {15, 7}, 433, {14, 7}},
    {3, 430, {1, 0}, 429, {2, 0}},
};

}  // namespace

HydraSpiritCapeRenderObject::HydraSpiritCapeRenderObject()
{
    m_blendMode = kHydraBlendMode;
    Init();
}

void HydraSpiritCapeRenderObject::Init()
{
    // The shared lookups by item and clothing slot need both, though the cape never reads them.
    m_itemId = kHydraItem;
    m_clothingSlot = kSlotBack;
    ResetDrawOptions();
    // Squash and blend mode are set after the reset so that it cannot undo them.
    m_squashStretch = true;
    m_blendMode = kHydraBlendMode;
    m_pSpiritSurface = LoadItemSheet("game/pv_rwds.hxtex");
    // The blend mode is also put on the sheet itself, which may be null if loading failed.
    if (m_pSpiritSurface)
        m_pSpiritSurface->SetBlendingMode(m_blendMode);
}

bool HydraSpiritCapeRenderObject::IsCustomAnimationVisible()
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    return d && !d->m_isSeated && !IsPlainForm(*d) && IsVisible();
}

void HydraSpiritCapeRenderObject::RenderBehind(float, float, uint32_t tint)
{
    // This check also guarantees a non-null avatar for the dereference below.
    if (!IsCustomAnimationVisible() || tint != 0)
        return;
    AvatarRenderData& d = *m_pAvatarRenderData;
    const bool punching = d.m_animState == kAnimPunch;
    int32_t head = 0;
    if (punching) {
        // Time adds up only while punching and is not cleared when a punch ends: 0.3 s now and 0.2
        // s later are enough to change the head. Until then the remembered head shows.
        d.m_caldronCannonValue += ItemClock::DeltaSeconds();
        if (d.m_caldronCannonValue >= kHydraHeadChangeSeconds) {
            d.m_hydraSpiritCapeValue = RandomRangeInt(1, 4);
            d.m_caldronCannonValue = 0.0f;
        }
        head = d.m_hydraSpiritCapeValue;
    }
    DrawFrameAtAvatar(m_pSpiritSurface, {head, kHydraSpiritRow}, kHydraSpiritOffset, kHydraSpiritAlpha, 0xFFFFFFFF,
                      0.0f, {1.0f, 1.0f}, 1, false, false);
    if (punching)
        BreatheFire(kHydraMouth.x, kHydraMouth.y, kHydraFireSeconds);
}

void HydraSpiritCapeRenderObject::BreatheFire(float x, float y, float interval)
{
    if (!IsCustomAnimationVisible())
        return;
    AvatarRenderData& d = *m_pAvatarRenderData;
    // The call that reaches the interval only stores the time, and the next one fires. With frames
    // of 0.1 s and an interval of 0.35, four calls add up to 0.4 and the fifth breathes fire.
    if (d.m_gregTheOctopusValue < interval) {
        d.m_gregTheOctopusValue += ItemClock::DeltaSeconds();
        return;
    }
    const int32_t head = d.m_hydraSpiritCapeValue;
    const auto fire = std::find_if(std::begin(kHydraFires), std::end(kHydraFires),
                                   [head](const HydraFire& row) { return row.head == head; });
    // A head without a row gets effect ids of 0, and the timer still restarts below.
    const HydraFire none{head, 0, {0, 0}, 0, {0, 0}};
    const HydraFire& f = fire != std::end(kHydraFires) ? *fire : none;
    const CL_Vec2<float> p = LocalToScreen(x, y);
    ParticleEmitter* first = StartBurst(EmitterOwnerFor(d), f.firstEffect, p, 0.0f);
    ParticleEmitter* second = StartBurst(EmitterOwnerFor(d), f.secondEffect, p, 0.0f);
    // Cells, target and sound all depend on the second burst; without it the first keeps the
    // settings it started with.
    if (second) {
        second->m_vars.m_cell = f.secondCell;
        second->m_vars.m_blendMode = m_blendMode;
        if (first) {
            first->m_vars.m_cell = f.firstCell;
            first->m_vars.m_targetPos = d.m_targetPos;
            first->m_vars.m_blendMode = m_blendMode;
        }
        PlaySoundAt(p, "audio/laser.wav");
    }
    d.m_gregTheOctopusValue = 0.0f;
}
