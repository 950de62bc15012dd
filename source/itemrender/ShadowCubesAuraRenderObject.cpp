/*
 * Draws an animated ring behind the avatar and adds two particle effects when it punches. Init
 * swaps the item's sheet for the ring's, and Update sets the frame period before the base class
 * advances the animation. UpdateEffects detects the start of a punch through the state remembered
 * in State, and steers both emitters. RenderBehind then draws the ring and, over it, the particles
 * of those emitters.
 */
#include "itemrender/ShadowCubesAuraRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/SeatAnchor.h"
#include "items/ItemInfo.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include <algorithm>

namespace {

constexpr int32_t kShadowCubes = 11386;
constexpr uint32_t kCubesPunchPeriodMs = 100;
constexpr uint16_t kAuraLowSeat = 1604;
constexpr float kCubesSeatShift = 4.0f;
constexpr float kCubesBurstLift = 24.0f;
constexpr float kCubesPunchLift = 4.0f;

// Shared by RenderBehind and UpdateEffects, so the ring stops being drawn under the same
// conditions that stop the emitters.
bool HiddenOrDying(const AvatarRenderData& d) { return IsPlainForm(d) || d.m_animState == kAnimDying; }

bool WearsDeviceShirt(const AvatarRenderData& d) { return d.GetClothes(false)[kSlotShirt] == kDeviceShirt; }

}  // namespace

ShadowCubesAuraRenderObject::ShadowCubesAuraRenderObject() : GenericAvatarRenderObject(kSlotBack, kShadowCubes)
{
    // A virtual call made in a constructor does not reach a derived override, so a subclass with
    // its own Init must call it itself.
    ShadowCubesAuraRenderObject::Init();
}

void ShadowCubesAuraRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    SurfaceAnim* ring = LoadItemExtraSheet(m_pItemInfo, 64, 64);
    // Without the ring sheet, the surface and animation set up by the base Init stay in place.
    if (!ring)
        return;
    m_pSurface = ring;
    InitFromItemData(*this, {.frames = true, .flags = true, .period = true});
}

void ShadowCubesAuraRenderObject::Update()
{
    if (m_pAvatarRenderData && m_pItemInfo) {
        // The period is chosen before the base Update so that a punch takes effect in the same
        // call. The clamp keeps a negative interval from wrapping: -1 would become a period of
        // 4294967295 ms.
        m_framePeriod = m_pAvatarRenderData->m_animState == kAnimPunch
                            ? kCubesPunchPeriodMs
                            : static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
    }
    GenericAvatarRenderObject::Update();
}

// Left empty on purpose of the pass order: the ring is drawn in RenderBehind instead, and the
// inherited drawing must not add a second one.
void ShadowCubesAuraRenderObject::RenderBackBehind(float, float, int32_t, uint32_t, bool)
{
}

void ShadowCubesAuraRenderObject::RenderBehind(float x, float y, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->IsInvisible() || d->IsSleepingOnListedItem() || d->HasOverrideStateFlag() || HiddenOrDying(*d) ||
        WearsDeviceShirt(*d))
        return;
    const CL_Vec2<float> r = GetRenderOffset(*d);
    const bool left = d->m_facingLeft != 0;
    // On a seat other than 1604 the ring moves 4 units against the facing, so x 100 becomes 104
    // facing left and 96 facing right.
    if (const Tile* seat = SeatTile(*d); seat && seat->GetVisibleForeground() != kAuraLowSeat)
        x += left ? kCubesSeatShift : -kCubesSeatShift;
    // Adds just the part by which GetRenderOffset differs from the stored offset. With r.y -6, a
    // stored -2 and scale 2, the ring moves by -8; with equal offsets it stays at x, y.
    const CL_Vec2<float> at{x + (r.x - d->m_renderOffset.x) * d->m_scale.x,
                            y + (r.y - d->m_renderOffset.y) * d->m_scale.y};
    if (const ItemCell* cell = CurrentCell()) {
        DrawItemCell(*this, m_pSurface, *cell, at,
                     {.size = m_scale, .alignment = 1, .color = ItemColor::OrWhite(tint), .mirror = left});
    }
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return;
    const State& s = *GetState(d);
    // Drawn even when there is no current ring cell, since the emitters do not depend on the
    // animation.
    DrawTrackedParticles(s.m_punchEmitter);
    DrawTrackedParticles(s.m_burstEmitter);
}

void ShadowCubesAuraRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                                bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    ParticleManager* particles = ItemParticles();
    if (!d || !particles)
        return;
    if (HiddenOrDying(*d)) {
        OnUnequip(d);
        return;
    }
    State& s = *GetState(d);
    const bool punching = d->m_animState == kAnimPunch;
    // True on the first update that sees the punch state. The next line stores that state, so
    // later updates of the same punch do not restart the burst; swapping the two lines would leave
    // this false for good.
    const bool punchStart = punching && d->m_animState != s.m_lastAnimState;
    s.m_lastAnimState = d->m_animState;
    const CL_Vec2<float> r = GetRenderOffset(*d);
    if (punchStart)
        particles->StartEmitterForHandle(s.m_burstEmitter, EmitterOwnerFor(*d));
    // The position is refreshed outside the punch as well, so a burst already started is still
    // given the avatar's current place.
    particles->ApplyEmitterVars(s.m_burstEmitter, MakeAvatarEmitterBindingIfUnclaimed(*d, {r.x, r.y - kCubesBurstLift}));
    particles->SetEmitterActive(s.m_punchEmitter, punching, {}, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(s.m_punchEmitter, MakeAvatarEmitterBindingIfUnclaimed(*d, {r.x, r.y - kCubesPunchLift}));
}

// Also serves UpdateEffects and OnEquipped as the common way to switch both emitters off.
// m_lastAnimState is left as it was.
void ShadowCubesAuraRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    if (!d || !particles)
        return;
    State& s = *GetState(d);
    particles->SetEmitterActive(s.m_burstEmitter, false, {});
    particles->SetEmitterActive(s.m_punchEmitter, false, {});
}

void ShadowCubesAuraRenderObject::OnEquipped(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    OnUnequip(d);
}
