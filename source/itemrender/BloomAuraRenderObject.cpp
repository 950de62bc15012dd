/*
 * Draws a flower and a glow at the avatar's feet or seat and runs a trail emitter while it walks.
 * RenderUnderAvatar both advances and draws the animation: punching opens the flower and pulses
 * the glow, any other state closes and fades them. The progress is stored in the avatar's record,
 * not in this object. UpdateEffects handles the trail alone, and OnUnequip stops it.
 */
#include "itemrender/BloomAuraRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/BowAim.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/IntervalTimer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/renderer/Surface.h"
#include "engine/util/ColorUtils.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>

namespace {

constexpr ItemCell kBloomFlowerFrames[] = {{1, 7}, {2, 7}, {3, 7}, {4, 7}};
constexpr int32_t kBloomTrail = 726;
constexpr int32_t kBloomStepMs = 200;
constexpr int32_t kBloomGlowMax = 1000;
constexpr uint32_t kBloomHiddenBit = 0x1000;
constexpr int32_t kBloomSeatSilhouette = 1604;
constexpr uint32_t kBloomSilhouetteColor = 0x000000FF;

}  // namespace

BloomAuraRenderObject::BloomAuraRenderObject() : GenericAvatarRenderObject(kSlotBack, 10726)
{
    m_flowerFrames.assign(std::begin(kBloomFlowerFrames), std::end(kBloomFlowerFrames));
    Init();
}

// The base Init is not called; flower and glow cells are both cut from this particle sheet.
void BloomAuraRenderObject::Init() { m_pSurface = LoadItemSheet("game/particles_large2.hxtex"); }

void BloomAuraRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d || IsItemHidden(*d, kHidePlainForm | kHideSeated | kHideSleepingOnBed | kHideDeviceShirt))
        return;
    const bool walking = d->m_velocity.x != 0.0f;
    // Called while standing too, with walking passed as the on or off state, so that the trail can
    // be ended as well as started.
    ParticleEmitter* trail = UpdateFollowEmitter(*d, EmitterOwnerFor(*d), kBloomTrail, d->m_bloomAuraId, walking, {});
    if (walking && trail) {
        // Spacing and burst size are rolled anew on every walking call, which keeps the trail
        // uneven; a roll above 7 gives three particles, otherwise two.
        trail->m_vars.m_interval = RandomRangeFloat(0.05f, 0.2f);
        trail->m_vars.m_particlesPerBurst = RandomRangeInt(0, 11) > 7 ? 3 : 2;
    }
}

void BloomAuraRenderObject::OnUnequip(AvatarRenderData* d)
{
    // A null record is stored too, which makes later draws return early. OnEquipped comes through
    // here as well, so a fresh equip starts with the trail stopped.
    m_pAvatarRenderData = d;
    if (!d)
        return;
    StopEmitter(GetParticles());
    StopTrackedEmitter(d->m_bloomAuraId);
}

void BloomAuraRenderObject::RenderUnderAvatar(float x, float y, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    // A tinted pass (a shadow or a copy) shows no flower.
    if (!d || tint != 0 || IsItemHidden(*d, kHidePlainForm | kHideDeviceShirt) || (d->m_stateFlags2 & kBloomHiddenBit))
        return;
    // Time advances inside the draw, so the early return above also freezes the flower and the
    // glow.
    const int32_t dt = static_cast<int32_t>(ItemClock::DeltaMs());
    const int32_t n = static_cast<int32_t>(m_flowerFrames.size());
    int32_t& opened = d->m_bloomAuraValue1;
    int32_t& glow = d->m_bloomAuraValue2;
    uint8_t& rising = d->m_bloomAuraFlag;
    int32_t index = 0;
    // Fading is the default; just the punch branch below can turn the step upward.
    int32_t step = -dt;
    if (d->m_animState == kAnimPunch) {
        // With four cells the opening lasts 600 ms: at 450 ms the index is 450 / 200 = 2, and from
        // 600 ms on the last cell is held.
        if (opened < (n - 1) * kBloomStepMs) {
            opened += dt;
            index = opened / kBloomStepMs % n;
        } else {
            index = n - 1;
        }
        // The glow climbs to 1000, turns, falls to 0 and turns again, about two seconds a pulse.
        // At the top the step is left at its default -dt.
        if (glow >= kBloomGlowMax && rising) {
            rising = 0;
        } else if (glow > 0) {
            step = rising ? dt : -dt;
        } else {
            rising = 1;
            step = dt;
        }
    } else if (opened > 0 || rising) {
        // Closing runs back through the same cells from wherever the opening stopped, so a short
        // punch closes sooner. Clearing the flag makes the next punch fade any leftover glow
        // before it rises again.
        opened = std::max(0, opened - dt);
        index = opened / kBloomStepMs % n;
        rising = 0;
    }
    // The clamp lets the glow land exactly on 0 or 1000, which the turning tests rely on, and
    // keeps the alpha share within 0 to 1: 995 + 16 is stored as 1000.
    glow = std::clamp(glow + step, 0, kBloomGlowMax);
    const bool facingLeft = d->m_facingLeft != 0;
    CL_Vec2<float> glowAt{x, y + 24.0f * d->m_scale.y};
    CL_Vec2<float> flowerAt = glowAt;
    if (d->m_isSeated) {
        glowAt = flowerAt = d->GetSeatPosition() - CL_Vec2<float>{8.0f, 0.0f};
    } else if (d->IsSleepingOnListedItem()) {
        // Lying down, only an avatar facing right is shifted, the flower 4 units further than the
        // glow.
        glowAt = flowerAt = d->GetSeatPosition();
        if (!facingLeft) {
            glowAt.x -= 8.0f;
            flowerAt.x -= 12.0f;
        }
    }
    const float share = static_cast<float>(glow) / static_cast<float>(kBloomGlowMax);
    if (share > 0.0f)
        DrawItemCell(*this, m_pSurface, m_glowCell, glowAt,
                     {.size = m_scale, .color = ItemColor::WithAlphaShare(ItemColor::kWhite, share), .mirror = facingLeft});
    // The tile is looked up only for a seated avatar with a net avatar; otherwise the flower keeps
    // its plain white colour.
    const Tile* seat = d->m_isSeated && d->m_pNetAvatar ? GetTileUnderAvatar(*d->m_pNetAvatar) : nullptr;
    const bool silhouette = seat && seat->GetVisibleForeground() == kBloomSeatSilhouette;
    // Drawn after the glow so that the flower lies on top of it.
    if (const ItemCell* flower = CellAt(m_flowerFrames, static_cast<size_t>(index)))
        DrawItemCell(*this, m_pSurface, *flower, flowerAt,
                     {.size = m_scale, .color = silhouette ? kBloomSilhouetteColor : ItemColor::kWhite,
                      .mirror = facingLeft});
}
