/*
 * Draws a pulsing core, four growing rings and four rotated sparks near the avatar, and sends
 * particle bursts flying towards them. UpdateEffects starts the bursts and RenderUnderAvatar
 * draws; both take their place from HeartAnchorOf and their per-avatar data from GetState, which
 * seeds it on first use. Rings and sparks are paired by index, a spark taking its size from its
 * ring. Ring times use ItemClock::Now and burst deadlines use ItemClock::GameTick, so values of
 * one must not be compared with the other.
 */
#include "itemrender/GoldenHeartAuraRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/SeatAnchor.h"
#include "source/particles/ParticleEmitter.h"
#include "world/Tile.h"

#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <iterator>

namespace {

using HeartState = GoldenHeartAuraRenderObject::State;

constexpr int32_t kHeartItem = 10644;
constexpr int32_t kHeartSparkEffect = 635;
constexpr int32_t kHeartCoreEffect = 634;
constexpr uint32_t kHeartRingStaggerMs = 750;
// A ring not drawn for this long resumes where it stopped instead of jumping ahead.
constexpr uint32_t kHeartPauseMs = 100;
constexpr ItemCell kHeartCoreCells[] = {{1, 2}};
constexpr ItemCell kHeartRingCells[] = {{2, 2}, {3, 2}};
constexpr ItemCell kHeartSparkCells[] = {{4, 2}, {5, 2}};
constexpr int32_t kHeartSparkPeriods[] = {500, 700, 900};

// Where the heart sits: above the avatar, on its seat while it sits (shifted 8 to the left), or on
// the bed it sleeps on (8 to the left when facing right).
struct HeartAnchor {
    CL_Vec2<float> at;
    float shift = 0.0f;
};

HeartAnchor HeartAnchorOf(const AvatarRenderData& d)
{
    if (d.m_isSeated)
        return {d.GetSeatPosition(), -8.0f};
    if (d.IsSleepingOnListedItem()) {
        const CL_Vec2<float> seat = d.GetSeatPosition();
        return {{seat.x - (d.m_facingLeft ? 0.0f : 8.0f), seat.y}, 0.0f};
    }
    return {d.m_pos, 0.0f};
}

uint32_t HeartWhite(float alpha)
{
    // The clamp is needed because converting a negative float to an unsigned integer is undefined.
    // The product is cut, not rounded: 0.5 becomes 127.
    return ItemColor::WhiteWithAlpha(static_cast<uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

GoldenHeartAuraRenderObject::GoldenHeartAuraRenderObject() { Init(); }

void GoldenHeartAuraRenderObject::Init()
{
    // Called from the constructor. The lists below are assigned, not appended to, so running Init
    // again does not grow them.
    m_itemId = kHeartItem;
    m_clothingSlot = kSlotBack;
    m_pSparkleSurface = LoadItemSheet("game/particles_large2.hxtex");
    m_coreFrames.assign(std::begin(kHeartCoreCells), std::end(kHeartCoreCells));
    m_ringFrames.assign(std::begin(kHeartRingCells), std::end(kHeartRingCells));
    m_sparkFrames.assign(std::begin(kHeartSparkCells), std::end(kHeartSparkCells));
    m_sparkPeriods.assign(std::begin(kHeartSparkPeriods), std::end(kHeartSparkPeriods));
}

std::shared_ptr<GoldenHeartAuraRenderObject::State> GoldenHeartAuraRenderObject::GetState(AvatarRenderData* d) const
{
    std::shared_ptr<State> state = d->GetOrCreateState<State>(m_itemId);
    if (!state->m_seeded) {
        state->m_seeded = true;
        const uint32_t now = ItemClock::Now();
        // The rings start out 0, 750, 1500 and 2250 ms old, which with the default sizes and 3000
        // ms of growth means 0.7, 0.9625, 1.225 and 1.4875. Setting lastMs to now keeps the first
        // draw from being taken for the end of a pause.
        for (size_t k = 0; k < state->m_rings.size(); ++k)
            state->m_rings[k] = {RandomRangeInt(0, 2), now - kHeartRingStaggerMs * static_cast<uint32_t>(k), now};
        for (State::Spark& spark : state->m_sparks)
            spark = {RandomRangeInt(0, 2), static_cast<float>(RandomRangeInt(0, 360))};
        const uint32_t tick = ItemClock::GameTick();
        // The deadline tests are strict, so the first bursts start as soon as the tick has moved
        // past this value.
        state->m_sparkDeadlines.fill(tick);
        state->m_coreDeadline = tick;
    }
    return state;
}

float GoldenHeartAuraRenderObject::RingSize(const State::Ring& ring, uint32_t now) const
{
    // Guards against dividing by zero. The result has no upper limit, so callers must compare it
    // with m_maxScale. Halfway, at 1500 of 3000 ms, it is 0.5 * 1.05 + 0.7 = 1.225.
    const float expand = m_expandMS > 0 ? static_cast<float>(m_expandMS) : 1.0f;
    return static_cast<float>(now - ring.startMs) / expand * (m_maxScale - m_minScale) + m_minScale;
}

void GoldenHeartAuraRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (!d || IsPlainForm(*d))
        return;
    m_pAvatarRenderData = d;
    State& state = *GetState(d);
    const HeartAnchor anchor = HeartAnchorOf(*d);
    const CL_Vec2<float> target{anchor.at.x + anchor.shift * m_scale.x, anchor.at.y - 24.0f * m_scale.y};
    const uint32_t tick = ItemClock::GameTick();
    // Starts a burst at the avatar and aims it at the heart, 24 above the anchor at scale 1. If no
    // emitter is returned, there is nothing to aim.
    const auto fly = [&](int32_t effect) {
        if (ParticleEmitter* emitter = StartBurst(EmitterOwnerFor(*d), effect, d->m_pos, 0.0f))
            emitter->m_vars.m_targetPos = target;
    };
    // Bounded by both sizes because the periods are a public vector whose length may differ from
    // the fixed array of deadlines.
    for (size_t i = 0; i < state.m_sparkDeadlines.size() && i < m_sparkPeriods.size(); ++i) {
        if (state.m_sparkDeadlines[i] >= tick)
            continue;
        fly(kHeartSparkEffect);
        // Counted from the current tick, so a long gap yields one burst and no backlog. A period
        // of 500 waits between 200 and 500; one below 300 could set a deadline already past.
        state.m_sparkDeadlines[i] = tick + static_cast<uint32_t>(RandomRangeInt(-300, 0) + m_sparkPeriods[i]);
    }
    if (state.m_coreDeadline < tick) {
        fly(kHeartCoreEffect);
        state.m_coreDeadline = tick + static_cast<uint32_t>(RandomRangeInt(-150, 0) + m_corePeriod);
    }
}

void GoldenHeartAuraRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    // The per-avatar state is kept, so the rings carry on from their old age if the aura is drawn
    // again.
    if (d)
        StopEmitter(GetParticles());
}

void GoldenHeartAuraRenderObject::DrawHeartCell(const std::vector<ItemCell>& cells, int32_t index, float size,
                                                float alpha, float rotation, CL_Vec2<float> anchor, float shift)
{
    if (cells.empty())
        return;
    const int32_t last = static_cast<int32_t>(cells.size()) - 1;
    // The clamp keeps a random index inside the list: with two cells, an index of 2 would become
    // 1.
    const ItemCell cell = cells[static_cast<size_t>(std::clamp<int32_t>(index, 0, last))];
    // With m_lift at its default of -4 the height is -28 + 4 = -24, times the scale.
    DrawItemCell(*this, m_pSparkleSurface, cell,
                 {anchor.x + shift, anchor.y + (-28.0f - static_cast<float>(m_lift)) * m_scale.y},
                 {.size = {size * m_scale.y, size * m_scale.y},
                  .alignment = 1,
                  .color = HeartWhite(alpha),
                  .rotation = rotation});
}

void GoldenHeartAuraRenderObject::RenderUnderAvatar(float, float, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || IsPlainForm(*d) || tint != 0)
        return;
    State& state = *GetState(d);
    const HeartAnchor anchor = HeartAnchorOf(*d);
    const uint32_t now = ItemClock::Now();
    // The sparks take their rings as the last frame left them.
    for (size_t i = 0; i < state.m_rings.size(); ++i) {
        const State::Ring& ring = state.m_rings[i];
        State::Spark& spark = state.m_sparks[i];
        const float size = RingSize(ring, ring.lastMs);
        // Full opacity holds until the size reaches 90 percent of the maximum, then fades quickly:
        // at 95 percent alpha is 0.05 * 10 = 0.5.
        float alpha = std::min(1.0f, (1.0f - size / m_maxScale) * 10.0f);
        if (size >= m_maxScale) {
            spark.angle = static_cast<float>(RandomRangeInt(0, 360));
            spark.index = RandomRangeInt(0, 2);
            alpha = 1.0f - size / m_maxScale;
        }
        DrawHeartCell(m_sparkFrames, spark.index, size, alpha, spark.angle, anchor.at, anchor.shift);
    }
    for (State::Ring& ring : state.m_rings) {
        // Moves the start so that the ring's age stays the same. With start 1000, last 1600 and
        // now 5000, the age of 600 gives a new start of 4400.
        if (now - ring.lastMs >= kHeartPauseMs)
            ring.startMs = now - (ring.lastMs - ring.startMs);
        ring.lastMs = now;
        float size = RingSize(ring, now);
        float alpha = 1.0f - size / m_maxScale;
        // A fully grown ring starts over in the same frame with a new cell. Its alpha returns to 1
        // - 0.7 / 1.75 = 0.6 and then falls towards 0 as it grows.
        if (size >= m_maxScale) {
            ring.index = RandomRangeInt(0, 2);
            ring.startMs = now;
            size = m_minScale;
            alpha = 1.0f - m_minScale / m_maxScale;
        }
        DrawHeartCell(m_ringFrames, ring.index, size, alpha, 0.0f, anchor.at, anchor.shift);
    }
    // Leaves before an empty list is indexed. It sits after the loops so that rings and sparks are
    // drawn even without a core.
    if (m_coreFrames.empty())
        return;
    // Size and opacity move together: q = 1 gives size 0.85 and alpha 0.5, q = -1 gives size 1.0
    // and alpha 0.85.
    const float q = ItemClock::PulseSystem(3000) * m_scale.y;
    const float size = (92.5f - 7.5f * q) / 100.0f;
    const float alpha = (67.5f - 17.5f * q) / 100.0f;
    // A negative frame period is raised to 0 first, since as an unsigned value it would turn into
    // a huge one.
    const ItemCell cell =
        m_coreFrames[CycleIndex(ItemClock::GameTick(), static_cast<uint32_t>(std::max(m_coreFramePeriod, 0)),
                                m_coreFrames.size())];
    DrawItemCell(*this, m_pSparkleSurface, cell,
                 {anchor.at.x + anchor.shift * m_scale.x, anchor.at.y - static_cast<float>(m_lift) * m_scale.y},
                 {.size = {size * m_scale.y, size * m_scale.y}, .alignment = 2, .color = HeartWhite(alpha)});
}
