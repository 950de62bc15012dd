/*
 * Draws a tree worn on the back with chasing lights, a spark near its top and sparkles scattered
 * over its outline. Init loads the two sheets and builds the cell lists, Update picks the current
 * cells from the clock and advances a per-avatar timer in m_gregTheOctopusValue, and
 * RenderBackBehind draws the layers and picks new sparkle points once that timer reaches a second.
 * An empty m_sparkFrames marks a missing spark sheet and turns off what is drawn from it.
 */
#include "itemrender/NeonChristmasTreeAuraRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/NeonChase.h"

#include "engine/util/RandomUtils.h"

#include <cmath>

namespace {

constexpr int32_t kTreeChaseRow = 5;
constexpr ItemCell kTreeSparks[] = {{0, 10}, {1, 10}, {2, 10}, {3, 10}};
constexpr uint32_t kTreeStepMs = 100;
constexpr float kTreeSparkleSeconds = 1.0f;

}  // namespace

NeonChristmasTreeAuraRenderObject::NeonChristmasTreeAuraRenderObject() : GenericAvatarRenderObject(kSlotBack, 10502)
{
    // A virtual call inside a constructor runs this class's Init, not the override of a further
    // subclass.
    Init();
}

void NeonChristmasTreeAuraRenderObject::Init()
{
    if (!m_pItemInfo)
        m_pItemInfo = FindAvatarItem(m_itemId);
    m_pSurface = LoadItemTextureSheet(m_pItemInfo, 64, 64);
    InitFromItemData(*this, {.frames = true, .period = true});
    m_flags |= kGenericAnimateFrames;
    m_layerFrames = NeonChaseCells(kTreeChaseRow);
    m_pSparkSurface = LoadItemSheet("game/particles6.hxtex");
    // Using assign replaces the list, so running Init again does not double the cells.
    if (m_pSparkSurface)
        m_sparkFrames.assign(std::begin(kTreeSparks), std::end(kTreeSparks));
}

std::shared_ptr<NeonChristmasTreeAuraRenderObject::State> NeonChristmasTreeAuraRenderObject::GetState(
    AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void NeonChristmasTreeAuraRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    const uint32_t now = ItemClock::Now();
    // With an empty list there is no cell to take, and the previous one stays.
    if (const ItemCell* spark = CycledCell(m_sparkFrames, now, kTreeStepMs))
        m_sparkCell = *spark;
    if (const ItemCell* lights = CycledCell(m_layerFrames, now, kTreeStepMs))
        m_layerCell = *lights;
    if (m_pAvatarRenderData)
        m_pAvatarRenderData->m_gregTheOctopusValue += ItemClock::DeltaSeconds();
}

void NeonChristmasTreeAuraRenderObject::RenderBackBehind(float x, float y, int32_t item, uint32_t clothes,
                                                         bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!m_pSurface || !d || IsPlainForm(*d) || !ItemColor::PassShowsEffects(clothes))
        return;
    const CL_Vec2<float> s = d->m_scale;
    const bool sparks = !m_sparkFrames.empty();
    // Drawn before the tree, so the tree covers it where they overlap. The braces end the additive
    // mode before the next layer.
    if (sparks) {
        const ScopedBlendMode additive(m_pSparkSurface, 1);
        DrawItemCell(*this, m_pSparkSurface, m_sparkCell, {x + 2.0f * (facingLeft ? -1.0f : 1.0f), y - 52.0f * s.y},
                     {.size = m_scale * 1.2f, .alignment = 1, .color = clothes, .mirror = facingLeft});
    }
    GenericAvatarRenderObject::RenderBackBehind(x, y + 2.0f * s.y, item, clothes, facingLeft);
    DrawFrame(x, y, item, clothes, facingLeft, m_layerCell);
    if (d->m_drawnAsPet || !sparks)
        return;
    State& state = *GetState(d);
    // Held by reference because the reset at the end must reach the avatar's record.
    float& sinceMoved = d->m_gregTheOctopusValue;
    if (sinceMoved < kTreeSparkleSeconds) {
        const ScopedBlendMode additive(m_pSparkSurface, 1);
        for (const CL_Vec2<float>& point : state.m_sparkPoints)
            DrawItemCell(*this, m_pSparkSurface, m_sparkCell, {x + point.x, y + point.y},
                         {.size = m_scale * 0.5f, .alignment = 1, .color = clothes});
        return;
    }
    // Uniform random points of the tree's triangle: apex A, base corners B and C.
    const CL_Vec2<float> a{0.0f, -52.0f * s.y};
    const CL_Vec2<float> b{-28.0f * s.x, -4.0f * s.y};
    const CL_Vec2<float> c{28.0f * s.x, -4.0f * s.y};
    for (CL_Vec2<float>& point : state.m_sparkPoints) {
        // Without the square root the points would crowd toward the apex, where the triangle is
        // narrow. A random 0.25 gives u = 0.5, and with v = 0.5 at scale 1 the point is (0, -28),
        // halfway from apex to base.
        const float u = std::sqrt(RandomRangeFloat(0.0f, 1.0f));
        const float v = RandomRangeFloat(0.0f, 1.0f);
        point = a * (1.0f - u) + b * (u * (1.0f - v)) + c * (u * v);
    }
    // The call that picks new points draws none of them; they show from the next draw on.
    sinceMoved = 0.0f;
}
