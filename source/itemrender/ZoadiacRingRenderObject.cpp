/*
 * Draws the front arm with a ring at the hand and holds two emitters on the same point.
 * UpdateEffects sets the avatar pointer, switches the emitters by IsRingActive and moves them to
 * GetHandPoint. RenderHandItem draws the arm and then picks a still ring, a spinning ring or none.
 * The spin angle and the emitter handles are kept in a state on the avatar's data, so they carry
 * on between frames.
 */
#include "itemrender/ZoadiacRingRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"

#include <cmath>

namespace {

constexpr int32_t kRingItem = 11158;
constexpr const char* kRingSheetFile = "game/particles8.hxtex";
constexpr ItemCell kRingCell{13, 6};
constexpr float kRingScale = 0.6f;
constexpr float kRingHandReach = 7.0f;
constexpr uint16_t kRingDarkSeat = 1604;
// The renderer's modes while a legacy particle draws the avatar, and while it draws a tile figure.
constexpr int32_t kRingParticleCopyMode = 4;
constexpr int32_t kRingTileFigureMode = 5;
constexpr HideTerms kRingHideTest = kHideDying | kHidePlainForm | kHideDeviceShirt | kHideSleepingOnBed |
                                    kHideOverrideState;

// The game timer's step of this frame (the frame time over 20 ms), none while the game timer is
// paused and the active tick is the system timer's.
float RingFrameStep()
{
    return ItemClock::Now() == ItemClock::GameTick() ? static_cast<float>(ItemClock::DeltaMs()) / 20.0f : 0.0f;
}

}  // namespace

// Loads nothing: m_pRingSurface stays null until Init runs.
ZoadiacRingRenderObject::ZoadiacRingRenderObject() : GenericAvatarRenderObject(kSlotHand, kRingItem) {}

void ZoadiacRingRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_pRingSurface = LoadItemSheet(kRingSheetFile);
}

std::shared_ptr<ZoadiacRingRenderObject::state> ZoadiacRingRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<state>(m_itemId);
}

// Governs the emitters alone; the ring itself is drawn or left out by RenderHandItem's own tests.
// It reads m_pAvatarRenderData, so UpdateEffects has to set that first.
bool ZoadiacRingRenderObject::IsRingActive() const
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    return d && !IsItemHidden(*d, kRingHideTest) && !(d->m_isSeated && d->m_anchorTileItem == kRingDarkSeat) &&
           !d->m_trappedInTile;
}

CL_Vec2<float> ZoadiacRingRenderObject::GetHandPoint(const AvatarRenderData& d) const
{
    const bool f = d.m_facingLeft != 0;
    const CL_Vec2<float> body = d.m_layerDrawPos[kSlotShirt];
    const CL_Vec2<float> b = ComputeBodyAnchor(body.x, body.y, d.m_scale, f);
    // An arm angle of 0 becomes 90 degrees, which puts the hand 7 pixels below the anchor for both
    // facings. Negating the angle for a left facing mirrors the swing: an arm angle of 90 gives x
    // - 7 facing right and x + 7 facing left.
    const float a = WrapDegrees((f ? -1.0f : 1.0f) * d.m_frontArmAngle + 90.0f) * 3.14159265f / 180.0f;
    return {b.x + kRingHandReach * std::cos(a), b.y + kRingHandReach * std::sin(a)};
}

void ZoadiacRingRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    const CL_Vec2<float> h = GetHandPoint(*d);
    state& s = *GetState(d);
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return;
    const bool on = IsRingActive();
    // Called with a false value as well, so hiding the ring turns both emitters off without an
    // unequip.
    particles->SetEmitterActive(s.m_handHandleA, on, {}, EmitterOwnerFor(*d));
    particles->SetEmitterActive(s.m_handHandleB, on, {}, EmitterOwnerFor(*d));
    if (!on)
        return;
    particles->ApplyEmitterVars(s.m_handHandleA, [h](ParticleEmitterVars& vars) { vars.m_pos = h; });
    particles->ApplyEmitterVars(s.m_handHandleB, [h](ParticleEmitterVars& vars) {
        vars.m_pos = h;
        vars.m_value = 1.0f;
    });
}

void ZoadiacRingRenderObject::RenderHandItem(float x, float y, float, int32_t, uint32_t skin, uint32_t clothes,
                                             bool facingLeft, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    DrawArm(x, y, d->m_frontArmAngle, skin, clothes, facingLeft);
    // This path places the ring from x and y, not from the shirt position stored on the avatar,
    // and leaves the spin angle alone.
    if (m_pAvatarRenderer && m_pAvatarRenderer->IsRenderModeActive(kRingTileFigureMode)) {
        DrawStillRing(x, y);
        return;
    }
    // A particle's copy or a see-through tint gets the arm without a ring. A tint of 0 stands for
    // no tint and does not count as see-through.
    if ((m_pAvatarRenderer && m_pAvatarRenderer->IsRenderModeActive(kRingParticleCopyMode)) ||
        (tint != 0 && !ItemColor::IsOpaque(tint)))
        return;
    DrawSpinningRing(*GetState(d), clothes);
}

void ZoadiacRingRenderObject::DrawStillRing(float x, float y)
{
    const bool f = m_pAvatarRenderData->m_facingLeft != 0;
    DrawItemCell(*this, m_pRingSurface, kRingCell, {x - (f ? -1.0f : 1.0f) * kRingHandReach, y - kRingHandReach},
                 {.size = m_scale * kRingScale, .alignment = 1});
}

// The angle advances inside the draw, so a second call in the same frame turns the ring further. A
// 20 ms frame adds 1 degree, or 4 while punching, so a full turn takes about 7.2 s or 1.8 s.
void ZoadiacRingRenderObject::DrawSpinningRing(state& s, uint32_t color)
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    s.m_ringAngle += RingFrameStep() * (d.m_animState == kAnimPunch ? 4.0f : 1.0f);
    if (s.m_ringAngle > 360.0f)
        s.m_ringAngle = 0.0f;
    else if (s.m_ringAngle < 0.0f)
        s.m_ringAngle = 360.0f;
    DrawItemCell(*this, m_pRingSurface, kRingCell, GetHandPoint(d),
                 {.size = m_scale * kRingScale, .alignment = 1, .color = color, .rotation = s.m_ringAngle});
}

void ZoadiacRingRenderObject::OnUnequip(AvatarRenderData* d)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    state& s = *GetState(d);
    if (ParticleManager* particles = ItemParticles()) {
        particles->SetEmitterActive(s.m_handHandleA, false, {});
        particles->SetEmitterActive(s.m_handHandleB, false, {});
    }
}

void ZoadiacRingRenderObject::OnEquipped(AvatarRenderData* d) { OnUnequip(d); }
