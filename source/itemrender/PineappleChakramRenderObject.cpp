/*
 * Turns three spinning rings around the avatar by splitting them between a pass behind it and a
 * pass in front. Update advances a clock in a State reached through the avatar's data, and
 * OnEquipNewItem sets that clock back to 0. RenderUnderAvatar and RenderFront both call
 * RenderOrbits, which derives phase, side, position and size from the clock, so the two passes
 * agree as long as it does not move between them.
 */
#include "itemrender/PineappleChakramRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/KeyframeTrack.h"
#include "itemrender/kit/SeatAnchor.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include <array>
#include <cmath>

namespace {

// One ring's path: its spinning cells, the half-axes and centre of its ellipse, its phase and its
// size from the far side of the ellipse to the near one.
struct ChakramOrbit {
    std::array<ItemCell, 4> frames;
    CL_Vec2<float> radius;
    CL_Vec2<float> center;
    // Added to the shared clock, so the rings do not turn in step with each other.
    int32_t phaseMS;
    CL_Vec2<float> scaleFrom;
    CL_Vec2<float> scaleTo;
};

constexpr ChakramOrbit kChakramOrbits[] = {
    {{{{0, 11}, {1, 11}, {2, 11}, {3, 11}}}, {22.0f, 1.0f}, {0.0f, -26.0f}, -200, {0.5f, 0.5f}, {0.9f, 0.9f}},
    {{{{4, 11}, {5, 11}, {6, 11}, {7, 11}}}, {30.0f, 7.0f}, {0.0f, -16.0f}, -100, {0.3f, 0.3f}, {0.75f, 0.75f}},
    {{{{0, 11}, {1, 11}, {2, 11}, {3, 11}}}, {38.0f, 0.0f}, {0.0f, -4.0f}, 0, {0.5f, 0.5f}, {0.9f, 0.9f}},
};
constexpr uint32_t kChakramOrbitPeriodMs = 2500;
constexpr uint32_t kChakramCellMs = 200;
constexpr float kChakramTwoPi = 6.2831853f;

// Built on the first call and kept for the rest of the run. Track i belongs to orbit i, so the
// array size of 3 must match the number of orbits in the table.
const std::array<KeyframeTrack<CL_Vec2<float>>, 3>& ChakramScaleTracks()
{
    static const std::array<KeyframeTrack<CL_Vec2<float>>, 3> tracks = [] {
        std::array<KeyframeTrack<CL_Vec2<float>>, 3> made;
        for (size_t i = 0; i < made.size(); ++i) {
            const std::array<CL_Vec2<float>, 2> ends{kChakramOrbits[i].scaleFrom, kChakramOrbits[i].scaleTo};
            made[i] = KeyframeTrack<CL_Vec2<float>>::FromValues(ends, true);
        }
        return made;
    }();
    return tracks;
}

}  // namespace

PineappleChakramRenderObject::PineappleChakramRenderObject() : GenericAvatarRenderObject(kSlotHand, 10886)
{
    GenericAvatarRenderObject::Init();
    // Without an item record the surface stays null and the flags keep what the base Init left.
    if (m_pItemInfo) {
        m_chakramSurface = LoadItemSheet("game/particles7.hxtex");
        m_flags = m_pItemInfo->renderFlags;
    }
}

std::shared_ptr<PineappleChakramRenderObject::State> PineappleChakramRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void PineappleChakramRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const std::shared_ptr<State> state = GetState(d);
    const uint32_t now = ItemClock::Now();
    // Several updates can fall in the same tick; comparing the time lets the first one add the
    // delta and the others pass.
    if (state && state->lastTick != now) {
        state->elapsedMS += static_cast<int32_t>(ItemClock::DeltaMs());
        state->lastTick = now;
    }
}

bool PineappleChakramRenderObject::OnEquipNewItem(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d) {
        if (const std::shared_ptr<State> state = GetState(d))
            state->elapsedMS = 0;
    }
    return false;
}

void PineappleChakramRenderObject::RenderUnderAvatar(float, float, uint32_t tint)
{
    RenderOrbits(tint, true);
}

void PineappleChakramRenderObject::RenderFront(float, float, uint32_t tint)
{
    RenderOrbits(tint, false);
}

void PineappleChakramRenderObject::RenderOrbits(uint32_t tint, bool behind)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !ItemColor::PassShowsEffects(tint) || IsItemHidden(*d, kHidePlainForm | kHideDeviceShirt))
        return;
    const std::shared_ptr<State> state = GetState(d);
    if (!state)
        return;
    const CL_Vec2<float> s = d->m_scale;
    const CL_Vec2<float> base = d->m_pos + HandAnchorSeatOffset(*d, true);
    for (size_t i = 0; i < std::size(kChakramOrbits); ++i) {
        const ChakramOrbit& orbit = kChakramOrbits[i];
        // Before the first 200 ms the sum is negative: read unsigned, it lies late in the wave.
        const auto t = static_cast<uint32_t>(state->elapsedMS + orbit.phaseMS);
        // One turn takes 2500 ms, so t = 625 is a quarter turn. For a sum of -50 the unsigned
        // value is 4294967246, whose remainder is 2246, close to the end of the turn.
        const float angle = kChakramTwoPi * static_cast<float>(t % kChakramOrbitPeriodMs) / static_cast<float>(kChakramOrbitPeriodMs);
        const float sine = ItemClock::Pulse(kChakramOrbitPeriodMs, t);
        // The strict comparisons keep a ring from being drawn in both passes.
        if (behind ? !(sine < 0.0f) : !(sine > 0.0f))
            continue;
        const float c = std::cos(angle);
        // Changes cell every 200 ms: t = 700 gives 3, and t = 900 gives 4 % 4 = 0.
        const ItemCell cell = orbit.frames[(t / kChakramCellMs) % orbit.frames.size()];
        // Both axes use the same cosine, so on screen a ring swings along a straight line, and its
        // size and pass supply the depth. At scale 1 the second ring goes from (-30, -23) at t = 0
        // to (30, -9) at t = 1250, relative to the base.
        const CL_Vec2<float> at{base.x + orbit.center.x * s.x - c * orbit.radius.x * s.x,
                                base.y + orbit.center.y * s.y - c * orbit.radius.y * s.y};
        // Maps the wave from -1..1 to 0..1, from the far size to the near one, so rings in front
        // are drawn larger.
        const CL_Vec2<float> size = ChakramScaleTracks()[i].Evaluate((sine + 1.0f) / 2.0f, true);
        DrawItemCell(*this, m_chakramSurface, cell, at, {.size = {size.x * s.x, size.y * s.y}, .alignment = 1});
    }
}
