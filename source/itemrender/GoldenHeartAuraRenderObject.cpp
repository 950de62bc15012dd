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
#include <cmath>
#include <iterator>

namespace {

// ---- The golden heart aura ----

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
    return ItemColor::WhiteWithAlpha(static_cast<uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}

// ---- Greg the octopus ----

constexpr int32_t kOctoItem = 9732;
constexpr int32_t kOctoInkEffect = 399;
constexpr float kOctoInkSeconds = 0.25f;
constexpr uint32_t kOctoFrameMs = 200;
constexpr int32_t kOctoDarkSeat = 1604;
constexpr uint32_t kOctoPlainColor = 0x00FF00FF;
constexpr uint32_t kOctoDarkColor = 0x000000FF;
constexpr ItemCell kOctoIdleFrames[] = {{18, 20}, {19, 20}, {20, 20}, {21, 20}, {18, 20}, {19, 20},
                                        {20, 20}, {21, 20}, {18, 20}, {19, 20}, {18, 21}, {21, 20}};

bool OnDarkSeat(const AvatarRenderData& d)
{
    const Tile* seat = SeatTile(d);
    return seat && seat->GetVisibleForeground() == kOctoDarkSeat;
}

}  // namespace

// ---- The golden heart aura ----

GoldenHeartAuraRenderObject::GoldenHeartAuraRenderObject() { Init(); }

void GoldenHeartAuraRenderObject::Init()
{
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
        for (size_t k = 0; k < state->m_rings.size(); ++k)
            state->m_rings[k] = {RandomRangeInt(0, 2), now - kHeartRingStaggerMs * static_cast<uint32_t>(k), now};
        for (State::Spark& spark : state->m_sparks)
            spark = {RandomRangeInt(0, 2), static_cast<float>(RandomRangeInt(0, 360))};
        const uint32_t tick = ItemClock::GameTick();
        state->m_sparkDeadlines.fill(tick);
        state->m_coreDeadline = tick;
    }
    return state;
}

float GoldenHeartAuraRenderObject::RingSize(const State::Ring& ring, uint32_t now) const
{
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
    const auto fly = [&](int32_t effect) {
        if (ParticleEmitter* emitter = StartBurst(EmitterOwnerFor(*d), effect, d->m_pos, 0.0f))
            emitter->m_vars.m_targetPos = target;
    };
    for (size_t i = 0; i < state.m_sparkDeadlines.size() && i < m_sparkPeriods.size(); ++i) {
        if (state.m_sparkDeadlines[i] >= tick)
            continue;
        fly(kHeartSparkEffect);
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
    if (d)
        StopEmitter(GetParticles());
}

void GoldenHeartAuraRenderObject::DrawHeartCell(const std::vector<ItemCell>& cells, int32_t index, float size,
                                                float alpha, float rotation, CL_Vec2<float> anchor, float shift)
{
    if (cells.empty())
        return;
    const int32_t last = static_cast<int32_t>(cells.size()) - 1;
    const ItemCell cell = cells[static_cast<size_t>(std::clamp<int32_t>(index, 0, last))];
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
        float alpha = std::min(1.0f, (1.0f - size / m_maxScale) * 10.0f);
        if (size >= m_maxScale) {
            spark.angle = static_cast<float>(RandomRangeInt(0, 360));
            spark.index = RandomRangeInt(0, 2);
            alpha = 1.0f - size / m_maxScale;
        }
        DrawHeartCell(m_sparkFrames, spark.index, size, alpha, spark.angle, anchor.at, anchor.shift);
    }
    for (State::Ring& ring : state.m_rings) {
        if (now - ring.lastMs >= kHeartPauseMs)
            ring.startMs = now - (ring.lastMs - ring.startMs);
        ring.lastMs = now;
        float size = RingSize(ring, now);
        float alpha = 1.0f - size / m_maxScale;
        if (size >= m_maxScale) {
            ring.index = RandomRangeInt(0, 2);
            ring.startMs = now;
            size = m_minScale;
            alpha = 1.0f - m_minScale / m_maxScale;
        }
        DrawHeartCell(m_ringFrames, ring.index, size, alpha, 0.0f, anchor.at, anchor.shift);
    }
    if (m_coreFrames.empty())
        return;
    const float q = ItemClock::PulseSystem(3000) * m_scale.y;
    const float size = (92.5f - 7.5f * q) / 100.0f;
    const float alpha = (67.5f - 17.5f * q) / 100.0f;
    const ItemCell cell =
        m_coreFrames[CycleIndex(ItemClock::GameTick(), static_cast<uint32_t>(std::max(m_coreFramePeriod, 0)),
                                m_coreFrames.size())];
    DrawItemCell(*this, m_pSparkleSurface, cell,
                 {anchor.at.x + anchor.shift * m_scale.x, anchor.at.y - static_cast<float>(m_lift) * m_scale.y},
                 {.size = {size * m_scale.y, size * m_scale.y}, .alignment = 2, .color = HeartWhite(alpha)});
}

// ---- Greg the octopus ----

GregTheOctopusRenderObject::GregTheOctopusRenderObject() { Init(); }

void GregTheOctopusRenderObject::Init()
{
    m_itemId = kOctoItem;
    m_clothingSlot = kSlotBack;
    m_pOctoSurface = LoadItemSheet("game/sf_goct.hxtex");
    m_pCosmeticsSurface = LoadItemSheet("game/player_cosmetics1.hxtex");
    if (!m_pCosmeticsSurface)
        return;
    m_idleFrames.assign(std::begin(kOctoIdleFrames), std::end(kOctoIdleFrames));
}

void GregTheOctopusRenderObject::DrawOcto(SurfaceAnim* surface, ItemCell cell, CL_Vec2<float> offset, float x,
                                          float y)
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    const CL_Vec2<float> p = SeatAnchor(d, {x, y});
    uint32_t color = 0xFFFFFFFF;
    if (IsPlainForm(d))
        color = kOctoPlainColor;
    if (OnDarkSeat(d))
        color = kOctoDarkColor;
    const bool facingLeft = d.m_facingLeft != 0;
    DrawItemCell(*this, surface, cell,
                 {p.x + (facingLeft ? -offset.x : offset.x) * m_scale.x, p.y + offset.y * m_scale.y},
                 {.size = m_scale, .alignment = 1, .color = color, .mirror = facingLeft});
}

void GregTheOctopusRenderObject::RenderBehind(float x, float y, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->IsSleepingOnListedItem() || tint != 0)
        return;
    const float lift = !d->m_isSeated ? -8.0f : OnDarkSeat(*d) ? -26.0f : -32.0f;
    ItemCell cell{static_cast<int32_t>(CycleIndex(ItemClock::GameTick(), kOctoFrameMs, 4)), 0};
    if (d->m_animState == kAnimPunch)
        cell = {0, 2};
    else if (d->m_velocity.y < 0.0f)
        cell = {3, 1};
    else if (d->m_velocity.y > 0.0f)
        cell = {2, 1};
    DrawOcto(m_pOctoSurface, cell, {0.0f, lift}, x, y);
}

void GregTheOctopusRenderObject::RenderFront(float x, float y, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->IsSleepingOnListedItem() || tint != 0)
        return;
    const ItemCell* cell = m_idleFrames.empty() ? nullptr
                                                : &m_idleFrames[CycleIndex(ItemClock::GameTick(), kOctoFrameMs,
                                                                           m_idleFrames.size())];
    ItemCell moving{};
    if (d->m_animState == kAnimPunch)
        moving = {24, 20};
    else if (d->m_velocity.y < 0.0f)
        moving = {22, 20};
    else if (d->m_velocity.y > 0.0f)
        moving = {23, 20};
    if (moving != ItemCell{})
        cell = &moving;
    if (cell)
        DrawOcto(m_pCosmeticsSurface, *cell, {0.0f, -16.0f}, x, y);
}

void GregTheOctopusRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->m_animState != kAnimPunch || IsPlainForm(*d))
        return;
    if (d->m_gregTheOctopusValue > kOctoInkSeconds) {
        ShootInk();
        d->m_gregTheOctopusValue = 0.0f;
    } else {
        d->m_gregTheOctopusValue += ItemClock::DeltaSeconds();
    }
}

void GregTheOctopusRenderObject::ShootInk()
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    const CL_Vec2<float> base = SeatAnchor(d, {std::trunc(d.m_pos.x), std::trunc(d.m_pos.y)});
    const float side = d.m_facingLeft ? 4.0f : -4.0f;
    if (ParticleEmitter* ink = StartBurst(EmitterOwnerFor(d), kOctoInkEffect,
                                          {base.x + side * m_scale.x, base.y - 16.0f * m_scale.y}, 0.0f)) {
        ink->m_vars.m_cell = {3, 7};
        ink->m_vars.m_targetPos = d.m_targetPos;
    }
}
