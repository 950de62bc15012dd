/*
 * Draws a chest item in two passes with cells picked by vertical movement, and drives a particle
 * trail and a burst. Update picks the cell sets through ChooseScarfFrames before the base class
 * animates, and RenderChest uses the resulting frame for front and spirit alike. UpdateEffects
 * sets the avatar being served, runs the trail through the handle in that avatar's State and the
 * burst through the emitter GetParticles returns, and turns to OnUnequip when the item is hidden.
 */
#include "itemrender/PossessingScarfRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/RandomUtils.h"

#include <iterator>

namespace {

constexpr int32_t kScarfItem = 11318;
constexpr int32_t kScarfNestedRenderMode = 7;
constexpr int32_t kScarfBurstEffect = 984;
constexpr ItemCell kScarfBodyCell{6, 6};

// The scarf's front and spirit cells by movement: standing, rising, falling (or wing jump).
constexpr ItemCell kScarfStandFront[] = {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}};
// Front and back sets match in length (8, 1 and 2 cells), because one m_frame indexes both and
// m_frameCount is taken from the front set.
constexpr ItemCell kScarfStandBack[] = {{7, 3}, {8, 3}, {9, 3}, {10, 3}, {11, 3}, {12, 3}, {13, 3}, {14, 3}};
constexpr ItemCell kScarfRiseFront[] = {{8, 5}};
constexpr ItemCell kScarfRiseBack[] = {{15, 3}};
constexpr ItemCell kScarfFallFront[] = {{9, 5}, {10, 5}};
constexpr ItemCell kScarfFallBack[] = {{16, 3}, {17, 3}};

// Consulted by UpdateEffects for the particles; RenderChest doesn't test it.
constexpr HideTerms kScarfHideTest =
    kHideDisguised | kHidePlainForm | kHideDying | kHideBodyHiddenByFeet | kHideDeviceShirt;

}  // namespace

PossessingScarfRenderObject::PossessingScarfRenderObject() : GenericAvatarRenderObject(kSlotChest, kScarfItem)
{
    Init();
}

void PossessingScarfRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    if (!m_pItemInfo)
        return;
    m_pSpiritSurface = LoadItemSheet("game/particles9.hxtex");
    m_pScarfSurface = LoadItemTextureSheet(m_pItemInfo, 64, 64);
    InitFromItemData(*this, {.frames = false, .flags = true, .period = true});
    // The spans point at the constant tables and copy nothing. The standing set holds until Update
    // chooses by movement.
    m_frontFrames = kScarfStandFront;
    m_backFrames = kScarfStandBack;
}

std::shared_ptr<PossessingScarfRenderObject::State> PossessingScarfRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

// Negative y is upward and wins over a wing jump. A glide jump at vertical speed 0 still gets the
// falling set, so standing needs both no vertical speed and no glide.
void PossessingScarfRenderObject::ChooseScarfFrames(const AvatarRenderData& d)
{
    const bool wingJump = d.m_pNetAvatar && d.m_pNetAvatar->m_bGlideJump;
    if (d.m_velocity.y < 0.0f) {
        m_frontFrames = kScarfRiseFront;
        m_backFrames = kScarfRiseBack;
    } else if (wingJump || d.m_velocity.y > 0.0f) {
        m_frontFrames = kScarfFallFront;
        m_backFrames = kScarfFallBack;
    } else {
        m_frontFrames = kScarfStandFront;
        m_backFrames = kScarfStandBack;
    }
    m_frameCount = static_cast<uint32_t>(m_frontFrames.size());
}

void PossessingScarfRenderObject::Update()
{
    // While render mode 7 is active neither the cell set nor the frame is touched here, so the
    // animation keeps its place.
    if (!m_pAvatarRenderData || (m_pAvatarRenderer && m_pAvatarRenderer->IsRenderModeActive(kScarfNestedRenderMode)))
        return;
    ChooseScarfFrames(*m_pAvatarRenderData);
    GenericAvatarRenderObject::Update();
}

void PossessingScarfRenderObject::RenderChest(float x, float y, int32_t, uint32_t clothes, bool facingLeft, bool,
                                              bool firstPass)
{
    if (!m_pAvatarRenderData)
        return;
    const float s = facingLeft ? -1.0f : 1.0f;
    const CellDraw how{.size = m_scale, .alignment = 1, .color = clothes, .mirror = facingLeft};
    // A set shorter than the frame the animation reached (a record animating otherwise) draws nothing.
    const size_t frame = static_cast<size_t>(m_frame);
    // This pass draws the front cell alone; the other draws the spirit cell and then the body cell
    // over it.
    if (firstPass) {
        // The record's sheet holds the scarf on a 64-pixel grid and the body cell on a 32-pixel one.
        const ScopedSheetGrid scarfGrid(m_pScarfSurface, 64, 64);
        if (const ItemCell* cell = CellAt(m_frontFrames, frame))
            DrawItemCell(*this, m_pScarfSurface, *cell, {x, y - 32.0f * m_scale.y}, how);
        return;
    }
    // The sideways offset turns with the facing: at scale 1 the spirit sits 15 pixels left of x
    // when facing right, and 15 right of it when facing left.
    if (const ItemCell* cell = CellAt(m_backFrames, frame))
        DrawItemCell(*this, m_pSpiritSurface, *cell, {x - 15.0f * m_scale.x * s, y - 16.0f * m_scale.y}, how);
    const ScopedSheetGrid bodyGrid(m_pSurface, 32, 32);
    DrawItemCell(*this, m_pSurface, kScarfBodyCell, {x, y - 14.0f * m_scale.y}, how);
}

void PossessingScarfRenderObject::RenderBehind(float, float, uint32_t)
{
    // The call names an effect number and no avatar, so it isn't limited to the wearer's own
    // burst.
    if (ParticleManager* particles = ItemParticles())
        particles->RenderEffectTypeParticles(kScarfBurstEffect);
}

void PossessingScarfRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (!d || !m_pAvatarRenderer)
        return;
    m_pAvatarRenderData = d;
    if (IsItemHidden(*d, kScarfHideTest)) {
        OnUnequip(d);
        return;
    }
    const std::shared_ptr<State> state = GetState(d);
    ParticleEmitter& chest = GetParticles();
    // Set up only while the emitter is inactive, so a jump flag that stays set doesn't restart a
    // running burst.
    if (!chest.m_bActive && d->m_pNetAvatar && d->m_pNetAvatar->m_bItemJump)
        chest.Setup(kScarfBurstEffect, d->m_pos, 0.0f, false);
    else if (d->m_velocity.y > 0.0f)
        StopEmitter(chest);
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return;
    const CL_Vec2<float> v = d->m_velocity;
    // Squared speed is compared, so the limit is 0.1 in any direction, jumps and falls included:
    // (0.3, 0) gives 0.09 and trails, (0.05, 0.05) gives 0.005 and doesn't.
    particles->SetEmitterActive(state->m_trailHandle, v.x * v.x + v.y * v.y >= 0.01f, {}, EmitterOwnerFor(*d));
    const CL_Vec2<float> o = GetRenderOffset(*d);
    const float s = d->m_facingLeft ? -1.0f : 1.0f;
    particles->ApplyEmitterVars(state->m_trailHandle,
                                MakeAvatarEmitterBinding(*d, {(-16.0f * s + o.x) * d->m_scale.x,
                                                              (o.y - 14.0f) * d->m_scale.y}));
    // Rolled anew on each update, which keeps the trail from falling into an even beat.
    particles->ApplyEmitterVars(state->m_trailHandle,
                                [](ParticleEmitterVars& vars) { vars.m_interval = RandomRangeFloat(0.05f, 0.1f); });
}

void PossessingScarfRenderObject::OnUnequip(AvatarRenderData* d)
{
    // Stored even when null, so RenderChest and Update do nothing until an avatar is set again.
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    if (!d || !particles)
        return;
    const std::shared_ptr<State> state = GetState(d);
    particles->SetEmitterActive(state->m_trailHandle, false, {});
    particles->SetEmitterActive(state->m_burstHandle, false, {});
}

void PossessingScarfRenderObject::OnEquipped(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        OnUnequip(d);
}
