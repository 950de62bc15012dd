/*
 * Draws the hooves and runs two effects beside them: a burst for each new tile stood on and a
 * lasting dust emitter while walking. Update starts the bursts and remembers the last tile on the
 * avatar record, UpdateEffects keeps or stops the dust, and RenderFeet hands the cells to
 * DrawHoof. The paths share the current avatar pointer, and each applies its own hiding terms.
 */
#include "itemrender/HoovesOfCernouosRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/TwoRowFeet.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"
#include "world/WorldTileMap.h"

#include "engine/util/MathUtils.h"

namespace {

// Pants that carry the avatar themselves: the hooves hide and their dust mirrors the body's offset.
constexpr uint16_t kHorsePants = 6294;

// Collision types 0 and 5 both count as not solid, so neither takes a hoofprint.
bool IsSolidTile(const Tile& tile) { return tile.m_collisionType != 0 && tile.m_collisionType != 5; }
uint16_t Shown(const AvatarRenderData& d, ClothingSlot slot) { return d.GetClothes(true)[slot]; }

}  // namespace

HoovesOfCernouosRenderObject::HoovesOfCernouosRenderObject() : GenericAvatarRenderObject(kSlotFeet, 10678)
{
    if (const ItemInfoManager* items = GetItemInfoManager())
        m_pItemInfo = items->GetItemOrFallback(m_itemId);
    GenericAvatarRenderObject::Init();
}

void HoovesOfCernouosRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->HasOverrideStateFlag() || IsPlainForm(*d) || Shown(*d, kSlotShirt) == kDeviceShirt)
        return;
    const Tile* ground = d->GetTileBelowCenter();
    if (!ground || !IsSolidTile(*ground) || !d->m_onGround)
        return;
    // A body drawn away from its position leaves no print, unless it wears the horse pants.
    if (d->m_renderOffset != CL_Vec2<float>{} && Shown(*d, kSlotPants) != kHorsePants)
        return;
    // The last tile printed, as its cell + 1 (0 for none), so no pointer into the world outlives it.
    const std::array<int32_t, 2> cell{ground->m_x + 1, ground->m_y + 1};
    // Tile (0, 0) is kept as {1, 1}, distinct from the empty {0, 0}. Only the last tile is kept:
    // standing still prints once, while stepping to a neighbour and back prints again.
    if (cell == d->m_hoovesOfCernouosData)
        return;
    d->m_hoovesOfCernouosData = cell;
    StartBurst(EmitterOwnerFor(*d), kHoofprintEffect, ground->GetCenterPos(), 0.0f);
}

void HoovesOfCernouosRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    const bool horsePants = Shown(*d, kSlotPants) == kHorsePants;
    if (Shown(*d, kSlotShirt) == kDeviceShirt || IsPlainForm(*d) || !d->m_onGround ||
        (d->m_renderOffset != CL_Vec2<float>{} && !horsePants) || d->m_velocity.x == 0.0f) {
        OnUnequip(d);
        return;
    }
    // Without the horse pants only a zero offset gets this far, so the sign matters for them
    // alone: an offset of (4, -6) becomes (-4, 6).
    const CL_Vec2<float> offset = d->m_renderOffset * (horsePants ? -1.0f : 1.0f);
    ParticleEmitter& dust = GetParticles();
    EnsureEmitter(dust, kWalkEffect, d->m_pos + offset, 0.0f);
    // Written on every call, as the body's offset can change while the dust runs.
    dust.m_vars.m_offset = offset;
}

void HoovesOfCernouosRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}

void HoovesOfCernouosRenderObject::RenderFeet(float x, float y, int32_t, float, uint32_t, uint32_t clothes,
                                              bool facingLeft, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || (d->GetWornObjectFlags() & kWornFlagNoLegShift) || d->IsInvisible() || d->m_legsExtended ||
        Shown(*d, kSlotPants) == kHorsePants)
        return;
    // The glow goes down first so the hooves cover it. It needs a clothes alpha of 225 or more
    // (224 gives none), and its own alpha comes from the pulse, not from the clothes.
    if ((clothes & 0xFF) >= 225)
        DrawHoof(x, y, clothes, static_cast<uint32_t>(ToUnitRange(ItemClock::PulseGame(2000)) * 255.0f), facingLeft,
                 true);
    DrawHoof(x, y, clothes, clothes & 0xFF, facingLeft, false);
}

void HoovesOfCernouosRenderObject::DrawHoof(float x, float y, uint32_t color, uint32_t alpha, bool facingLeft,
                                            bool glow)
{
    if (!m_pItemInfo)
        return;
    const TwoRowFeet hooves{.cell = {m_pItemInfo->textureX + (glow ? 1 : 0), m_pItemInfo->textureY}};
    DrawTwoRowFeet(*this, m_pSurface, {x, y + m_scale.y}, hooves,
                   {.size = m_scale, .color = ItemColor::WithAlpha(color, alpha), .mirror = facingLeft});
}
