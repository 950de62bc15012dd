/*
 * Update advances one orbit value and its anchor, and the two drawing passes share them.
 * RenderBehind draws the crystal and then, for its part of the turn, the shards; RenderFront draws
 * the shards for the rest, through the same DrawShards. Sparkles are started from the drawing code
 * itself, so their number follows how often the passes are drawn, not elapsed time.
 */
#include "itemrender/ShardsRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/OrbitSet.h"
#include "source/particles/ParticleEmitter.h"

#include "engine/util/RandomUtils.h"

#include <optional>

namespace {

constexpr int32_t kShards = 9236;
constexpr uint32_t kShardsOrbitMs = 3000;
constexpr int32_t kShardSparkle = 309;
constexpr int32_t kCrystalSparkleChance = 16;
constexpr int32_t kShardSparkleChance = 6;
constexpr float kBehindSparkleValue = 180.0f;
constexpr uint32_t kShardCellMs = 200;
constexpr int32_t kShardCells = 6;
constexpr int32_t kShardRow = 11;
constexpr float kShardReach = 20.0f;
constexpr float kShardRise = 5.0f;
constexpr float kShardDepth = 0.5f;
constexpr float kShardLift = 6.0f;

// Takes the three upper bytes as shares of 255, lowest of them first, and drops the bottom byte:
// 0xFF8000FF gives 0, about 0.5 and 1.
ParticleColor RainbowShare(uint32_t word)
{
    return {static_cast<float>((word >> 8) & 0xFF) / 255.0f, static_cast<float>((word >> 16) & 0xFF) / 255.0f,
            static_cast<float>((word >> 24) & 0xFF) / 255.0f};
}

// Returns null when no burst was started, so callers must test the result before changing it.
ParticleEmitter* StartSparkle(EmitterOwner owner, CL_Vec2<float> at, uint32_t color)
{
    ParticleEmitter* sparkle = StartBurst(owner, kShardSparkle, at, 0.0f);
    if (sparkle)
        sparkle->m_vars.m_color = RainbowShare(color);
    return sparkle;
}

// The column changes every 200 ms and wraps after 1200 ms: at 1500 ms it is 7 % 6 = 1. Shards use
// columns 0 to 5 directly, and the crystal adds 6 to use columns 6 to 11 of the same row.
int32_t ShardColumn() { return static_cast<int32_t>((ItemClock::Now() / kShardCellMs) % kShardCells); }

}  // namespace

ShardsRenderObject::ShardsRenderObject()
{
    m_itemId = kShards;
    LoadSheet();
}

void ShardsRenderObject::LoadSheet()
{
    // The drawing passes call this too, so a sheet that was not there at construction is asked for
    // again.
    if (!m_pSurface)
        m_pSurface = LoadItemSheet("game/particles4.hxtex");
}

void ShardsRenderObject::Update()
{
    AdvanceOrbit(m_orbit, m_prevOrbit, kShardsOrbitMs);
    UpdateOrbitAnchor(*this);
}

void ShardsRenderObject::RenderBehind(float x, float y, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !ItemColor::PassShowsEffects(tint) || IsPlainForm(*d))
        return;
    LoadSheet();
    const float sx = m_scale.x;
    const float sy = m_scale.y;
    const uint32_t crystal = ComputeRainbowColor(2000);
    // A pulse of 0.5 puts the crystal 24 units above y at scale 1. An empty place ends the whole
    // pass, shards included.
    const std::optional<CL_Vec2<float>> p =
        PlaceOnSeat(*d, {x, y - (ItemClock::PulseSystem(1000) * 4.0f + 22.0f) * sy});
    if (!p)
        return;
    const CL_Vec2<float> at{p->x + ItemClock::PulseSystem(1800) * 2.0f * sx, p->y};
    DrawItemCell(*this, m_pSurface, {ShardColumn() + kShardCells, kShardRow}, at,
                 {.size = m_scale, .alignment = 1, .color = crystal, .mirror = d->m_facingLeft != 0});
    if (RandomInt(kCrystalSparkleChance) == 0) {
        StartSparkle(EmitterOwnerFor(*d), {at.x + RandomRangeFloat(-4.0f, 4.0f), at.y + RandomRangeFloat(-4.0f, 4.0f)},
                     crystal);
    }
    // RenderFront tests the opposite, and equal values go to the front, so one turn position is
    // never drawn by both passes. The starting values 0 and 0.01 count as falling.
    if (m_orbit < m_prevOrbit)
        DrawShards(false);
}

void ShardsRenderObject::RenderFront(float, float, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !ItemColor::PassShowsEffects(tint) || IsPlainForm(*d) || m_prevOrbit > m_orbit)
        return;
    LoadSheet();
    DrawShards(true);
}

// Does not check the render data; both callers have done so before calling.
void ShardsRenderObject::DrawShards(bool front)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    const float sx = m_scale.x;
    const float sy = m_scale.y;
    const CL_Vec2<float> anchor = OrbitAnchor(*this);
    const std::optional<CL_Vec2<float>> p = PlaceOnSeat(*d, {anchor.x, anchor.y - kShardLift * sy});
    if (!p)
        return;
    const float s = m_orbit;
    // Makes the shards grow in front and shrink behind. At scale 1 and s = 0 the size is 0.75 in
    // front and 0.25 behind; at s = 1 or -1 depth is 0 and both give 0.5, so the size does not
    // jump where the passes swap.
    const float depth = (1.0f - s * s) * (front ? kShardDepth : -kShardDepth);
    const CL_Vec2<float> size{(depth + sx) * 0.5f, (depth + sy) * 0.5f};
    const float py = p->y + s * kShardRise * sx;
    const ItemCell cell{ShardColumn(), kShardRow};
    // The two shards share height and cell but mirror each other in x: at s = 1 and scale 1 they
    // stand 20 units right and left of the anchor. Their different rainbow speeds let the colours
    // drift apart.
    for (const auto& [side, speed] : {std::pair<float, int32_t>{1.0f, 1500}, {-1.0f, 2500}}) {
        const uint32_t color = ComputeRainbowColor(speed);
        const CL_Vec2<float> at{p->x + side * s * kShardReach * sx, py};
        DrawItemCell(*this, m_pSurface, cell, at, {.size = size, .alignment = 2, .color = color});
        if (RandomInt(kShardSparkleChance) != 0)
            continue;
        const CL_Vec2<float> spot{at.x + RandomRangeFloat(-1.0f, 1.0f), at.y + RandomRangeFloat(-1.0f, 1.0f) - 6.0f};
        ParticleEmitter* sparkle = StartSparkle(EmitterOwnerFor(*d), spot, color);
        // Sparkles from the front pass keep the value StartBurst left them with.
        if (sparkle && !front)
            sparkle->m_vars.m_value = kBehindSparkleValue;
    }
}
