#include "itemrender/ChristmasTreeSwordRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/PetCompanion.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/util/MathUtils.h"

namespace {

constexpr uint32_t kSwordBladePeriodMs = 500;
constexpr int32_t kSwordStarEffect = 563;
constexpr ItemCell kSwordGlowCell{7, 12};
constexpr ItemCell kSwordStarCell{14, 5};

}  // namespace

ChristmasTreeSwordRenderObject::ChristmasTreeSwordRenderObject()
{
    m_itemId = 10402;
    m_clothingSlot = kSlotHand;
}

void ChristmasTreeSwordRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_swordCells = {{5, 12}, {6, 12}};
    m_particleSurface = LoadItemSheet("game/particles6.hxtex");
}

void ChristmasTreeSwordRenderObject::Update()
{
    if (!m_pSurface)
        Init();
    m_secondFrame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), kSwordBladePeriodMs, m_swordCells.size()));
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    float& charge = d->m_christmasTreeSwordValue1;
    if (d->m_animState == kAnimPunch)
        charge += ItemClock::FrameFactorShare();
    else
        charge = charge >= 1.0f ? 1.0f : 0.0f;
}

void ChristmasTreeSwordRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin,
                                                    uint32_t clothes, bool facingLeft, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!m_pSurface || !d)
        return;
    GenericAvatarRenderObject::RenderHandItem(x, y, angle, item, skin, clothes, facingLeft, tint);
    const CL_Vec2<float> hand = ComputeRotatedArmOffsetDefault({x, y}, {}, facingLeft, angle, m_scale);
    const float flip = facingLeft ? 1.0f : 0.0f;
    const float rotation = (1.0f - 2.0f * flip) * d->m_frontArmAngle;
    if (const ItemCell* blade = CellAt(m_swordCells, static_cast<size_t>(m_secondFrame))) {
        const ScopedBlendMode additive(m_pSurface, 1);
        DrawItemCell(*this, m_pSurface, *blade, hand,
                     {.size = m_scale, .alignment = 1, .rotation = rotation, .mirror = facingLeft});
    }
    float& charge = d->m_christmasTreeSwordValue1;
    float& glow = d->m_christmasTreeSwordValue2;
    if (d->m_animState != kAnimPunch || charge < 0.0f)
        return;
    const float ahead = (24.0f - 48.0f * flip) * m_scale.x;
    const CL_Vec2<float> star{hand.x + ahead, hand.y - 1.0f};
    glow = Lerp(100.0f, 225.0f, charge);
    const float grow = Lerp(0.0f, 0.1f, charge);
    if (glow >= 225.0f) {
        glow = 225.0f;
        if (charge > 0.0f) {
            if (ParticleEmitter* burst = StartBurst(EmitterOwnerFor(*d), kSwordStarEffect, star, rotation))
                burst->m_vars.m_cell = {static_cast<int32_t>(flip), static_cast<int32_t>(flip)};
        }
        charge = -1.0f;
    }
    const uint32_t color = ItemColor::WithAlpha(clothes, static_cast<uint32_t>(glow));
    DrawItemCell(*this, m_pSurface, kSwordGlowCell, hand,
                 {.size = {m_scale.x + grow, m_scale.y + grow}, .alignment = 1, .color = color, .rotation = rotation,
                  .mirror = facingLeft});
    DrawItemCell(*this, m_particleSurface, kSwordStarCell, star,
                 {.size = m_scale * 0.5f, .alignment = 1, .color = color, .rotation = rotation,
                  .pivot = {-ahead, 2.0f}, .mirror = facingLeft});
}
