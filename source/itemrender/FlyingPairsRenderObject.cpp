/*
 * Draws a back item as two neighbouring cells, one on either side of the avatar, and runs the
 * effects that go with it. RenderBackBehind handles colour, spacing and a small bob; UpdateEffects
 * starts a flame on an item jump, stops it on landing and scatters sparkles for the items marked
 * in the table. Drawing and sparkles use the same span and height, so a change to one needs the
 * same change in the other.
 */
#include "itemrender/FlyingPairsRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSounds.h"
#include "itemrender/kit/PetCompanion.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/util/ColorUtils.h"
#include "engine/util/RandomUtils.h"

namespace {

// The flying pairs: which items are pairs and which of them sparkle.
struct FlyingPairRow {
    uint16_t item;
    bool sparkles;
};
constexpr FlyingPairRow kFlyingPairs[] = {{7676, false}, {7678, false}, {7680, false}, {7682, true}};
constexpr int32_t kPairFlameEffect = 201;
constexpr int32_t kPairSparkle = 102;
constexpr float kPairSpan = 23.0f;

const FlyingPairRow* FindFlyingPair(int32_t item)
{
    // Null means the item is not in the table, and callers rely on that to skip the effects.
    for (const FlyingPairRow& row : kFlyingPairs) {
        if (row.item == item)
            return &row;
    }
    return nullptr;
}

}  // namespace

FlyingPairsRenderObject::FlyingPairsRenderObject(int32_t itemId)
{
    m_itemId = itemId;
    m_clothingSlot = kSlotBack;
    m_pItemInfo = FindAvatarItem(itemId);
}

void FlyingPairsRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    const ItemCell* cell = CurrentCell();
    if (!d || !m_pItemInfo || !cell)
        return;
    uint32_t color = ItemColor::Override(*d, clothes);
    // The item's first colour, combined with the renderer's tint, replaces the layer colour only
    // when that colour is opaque, so a translucent one keeps its transparency.
    if (LayerColor::IsTwoColorKind(GetItemVisualKind(m_pItemInfo)) && ItemColor::IsOpaque(color) && m_pAvatarRenderer)
        color = CombineColors(LayerColor::FirstColor(m_pItemInfo), m_pAvatarRenderer->m_tintColor, 1.0f);
    const float dx = (facingLeft ? kPairSpan : -kPairSpan) * m_scale.x;
    const float top = y - 16.0f * m_scale.y;
    const uint32_t tick = ItemClock::GameTick();
    const uint32_t phase = static_cast<uint32_t>(d->m_animPhaseSeed);
    const auto bob = [&](uint32_t offset) {
        // Off the ground the bob is 0 and both cells stay level. On the ground their offsets
        // differ by 5, which puts them 500 ticks apart so that they do not move together.
        return d->m_onGround ? ItemClock::Pulse(1000, tick + 100 * offset) * 0.5f + 0.5f : 0.0f;
    };
    const CellDraw how{.size = m_scale, .alignment = 1, .color = color, .mirror = facingLeft};
    DrawItemCell(*this, m_pSurface, *cell, {x + dx, top + bob(phase)}, how);
    // The second cell is the one to the right on the sheet. At scale 1 facing left, the first is
    // at x + 23 and this one at x - 23; facing right swaps them.
    DrawItemCell(*this, m_pSurface, {cell->x + 1, cell->y}, {x - dx, top + bob(phase + 5)}, how);
}

void FlyingPairsRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d || IsItemHidden(*d, kHidePlainForm | kHideDying))
        return;
    // The flame depends on what the avatar wears in the back slot, while the sparkles below depend
    // on this object's own item id.
    const FlyingPairRow* worn = FindFlyingPair(d->GetClothes(true)[kSlotBack]);
    if (worn) {
        ParticleEmitter& flame = GetParticles();
        // An inactive emitter can only start and an active one can only stop, so holding the jump
        // flag does not set the flame up again.
        if (!flame.m_bActive) {
            if (d->m_pNetAvatar && d->m_pNetAvatar->m_bItemJump) {
                flame.Setup(kPairFlameEffect, d->m_pos + d->m_renderOffset, 0.0f, false);
                flame.m_vars.m_scale = d->m_scale;
                PlayAvatarSound(*d, "audio/flame_go.wav");
            }
        } else if (IsRunningEffect(flame, kPairFlameEffect) && d->m_onGround) {
            StopEmitter(flame);
        }
    }
    const FlyingPairRow* own = FindFlyingPair(m_itemId);
    ParticleManager* particles = ItemParticles();
    // The random draw comes last, so it is made only for a sparkling item with a particle manager;
    // results other than 0 skip the call, which thins the sparkles out.
    if (!own || !own->sparkles || !particles || RandomInt(20) != 0)
        return;
    const CL_Vec2<float> p = d->m_pos + d->m_renderOffset;
    const float e = (d->m_facingLeft ? kPairSpan : -kPairSpan) * m_scale.x;
    // One passing draw spawns a sparkle on both sides at once.
    for (const float side : {e, -e})
        particles->SpawnEffect(kPairSparkle, p.x + side, p.y - 16.0f * m_scale.y, 0.0f, 0.0f, 0.0f, 0);
}

void FlyingPairsRenderObject::OnUnequip(AvatarRenderData* d)
{
    // The emitter is reached through the record passed in, not the stored one, and is stopped
    // whichever effect it is running.
    if (d)
        StopEmitter(d->m_clothingParticles[kSlotBack]);
}
