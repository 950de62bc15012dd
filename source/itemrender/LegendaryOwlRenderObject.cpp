/*
 * Draws a face sprite and a separate owl whose position comes from a follower trail kept in each
 * avatar's State. Update moves the trail; RenderPet and UpdateEffects read the same position and
 * sideways speed to pick cells and place emitters, which keeps sprite and particles together.
 * UpdateEffects switches the emitters by animation and movement, and falls back to OnUnequip when
 * the owl is not the pet on show. Moving and drawing the owl are skipped inside nested draws.
 */
#include "itemrender/LegendaryOwlRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/PetCompanion.h"
#include "source/particles/ParticleEmitterVars.h"
#include "source/particles/ParticleManager.h"

#include <array>
#include <cmath>

namespace {

constexpr int32_t kOwlItem = 11142;
constexpr const char* kOwlSheet = "game/ld_lolw.hxtex";
constexpr uint8_t kOwlAnimPunch = 4;
constexpr uint32_t kOwlFrameMs = 100;
constexpr float kOwlFlyingSpeed = 0.1f;
constexpr float kOwlTwinSpacing = 32.0f;
constexpr float kOwlFaceRaisedBy = 16.0f;
constexpr CL_Vec2<float> kOwlEffectPoint{15.0f, 18.0f};

// The follower: 350 px/s along x and 40 along y after the anchor 12 updates back in x and the newest
// in y, the anchor 52 pixels behind the avatar and 72 above it, snapping from 250 pixels away.
constexpr int32_t kOwlTrailLength = 12;
constexpr CL_Vec2<float> kOwlFollowSpeed{350.0f, 40.0f};
constexpr int32_t kOwlSnapDistance = 250;
constexpr CL_Vec2<float> kOwlAnchorOffset{-36.0f, -72.0f};
constexpr CL_Vec2<float> kOwlFollowBlend{1.0f, 0.0f};

// At 100 ms a cell the eight idle cells loop in 800 ms, and the four flying or punching cells in
// 400 ms.
constexpr std::array<CL_Vec2<int32_t>, 8> kOwlIdleFrames{
    {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}}};
constexpr std::array<CL_Vec2<int32_t>, 4> kOwlFlyingFrames{{{0, 2}, {1, 2}, {2, 2}, {3, 2}}};
constexpr std::array<CL_Vec2<int32_t>, 4> kOwlPunchFrames{{{0, 3}, {1, 3}, {2, 3}, {3, 3}}};

constexpr float kOwlBurstWhilePunching = 0.12f;
constexpr float kOwlBurstOtherwise = 0.3f;
constexpr float kOwlPunchSparkLift = 6.0f;

bool OwlPunching(const AvatarRenderData& d) { return d.m_animState == kOwlAnimPunch; }

bool OwlFlying(const LegendaryOwlRenderObject::State& state)
{
    // The sign is dropped, so movement to either side counts: -0.5 is flying, 0.05 is not.
    // Vertical movement alone leaves the owl idle.
    return std::fabs(state.m_follower.m_history.front().velocityX) > kOwlFlyingSpeed;
}

bool OwlFacesLeft(const LegendaryOwlRenderObject::State& state)
{
    return state.m_follower.m_history.front().facing != 0;
}

}  // namespace

LegendaryOwlRenderObject::State::State()
{
    m_follower.Init(kOwlTrailLength);
    m_follower.m_speed = kOwlFollowSpeed;
    m_follower.m_snapDistance = kOwlSnapDistance;
    m_follower.m_offset = kOwlAnchorOffset;
    m_follower.m_blend = kOwlFollowBlend;
}

LegendaryOwlRenderObject::LegendaryOwlRenderObject() : GenericAvatarRenderObject(kSlotFace, kOwlItem)
{
    GenericAvatarRenderObject::Init();
    m_pOwlSurface = LoadItemSheet(kOwlSheet);
}

std::shared_ptr<LegendaryOwlRenderObject::State> LegendaryOwlRenderObject::GetState(AvatarRenderData* d) const
{
    // The state is keyed by item id and made on first use, so callers must have ruled out a null
    // avatar but need not check the result for a first visit.
    return d->GetOrCreateState<State>(m_itemId);
}

std::span<const CL_Vec2<int32_t>> LegendaryOwlRenderObject::SelectOwlFrames(const AvatarRenderData& d,
                                                                            const State& state) const
{
    // Punching is tested first, so an owl that moves sideways during a punch still shows the punch
    // cells.
    if (OwlPunching(d))
        return kOwlPunchFrames;
    if (OwlFlying(state))
        return kOwlFlyingFrames;
    return kOwlIdleFrames;
}

bool LegendaryOwlRenderObject::InNestedDraw() const
{
    // A non-empty render mode stack marks a nested draw; without a renderer the draw counts as not
    // nested.
    return m_pAvatarRenderer && !m_pAvatarRenderer->m_renderModes.empty();
}

void LegendaryOwlRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    // Returning before the base update keeps a nested draw from stepping the trail an extra time.
    if (InNestedDraw() || !d)
        return;
    GenericAvatarRenderObject::Update();
    State& state = *GetState(d);
    FollowerTrail& follower = state.m_follower;
    follower.Update(d, follower.GetAnchor(d, true), 0);
    // The effect point mirrors with the owl's own facing, not the avatar's. With the owl at (100,
    // 50) it is (115, 68) facing right and (85, 68) facing left.
    const float s = OwlFacesLeft(state) ? -1.0f : 1.0f;
    state.m_petEffectPoint = {follower.m_pos.x + kOwlEffectPoint.x * s, follower.m_pos.y + kOwlEffectPoint.y};
}

void LegendaryOwlRenderObject::RenderPet()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (InNestedDraw() || !d)
        return;
    const State& state = *GetState(d);
    const CL_Vec2<int32_t>* frame = CycledCell(SelectOwlFrames(*d, state), ItemClock::Now(), kOwlFrameMs);
    if (!frame)
        return;
    const bool left = OwlFacesLeft(state);
    const CL_Vec2<float> at = state.m_follower.m_pos;
    DrawItemCell(*this, m_pOwlSurface, *frame, at, {.alignment = 1, .mirror = left});
    // The twin shares cell and facing and stands 32 pixels to the side the owl faces: for an owl
    // at x 200, at 168 facing left and 232 facing right.
    if (WearsCompanionTwinHat(*d))
        DrawItemCell(*this, m_pOwlSurface, *frame, {at.x + (left ? -kOwlTwinSpacing : kOwlTwinSpacing), at.y},
                     {.alignment = 1, .mirror = left});
}

void LegendaryOwlRenderObject::RenderFace(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    // Screen y grows downward, so subtracting raises the sprite, by 16 pixels at scale 1 and 32 at
    // scale 2.
    GenericAvatarRenderObject::RenderFace(x, y - m_scale.y * kOwlFaceRaisedBy, item, clothes, facingLeft);
}

void LegendaryOwlRenderObject::RenderUnderAvatar(float, float, uint32_t)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    ParticleManager* particles = ItemParticles();
    if (InNestedDraw() || !d || !particles || IsPlainForm(*d))
        return;
    DrawTrackedParticles(GetState(d)->m_punchEmitter);
}

void LegendaryOwlRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    // Stored before the null test, so a null avatar also clears the pointer and the later draws
    // return early.
    m_pAvatarRenderData = d;
    if (!d)
        return;
    const PetRenderData* pet = GetCompanionPet(*d);
    // The face item can be worn while another pet is on show, so the pet's item id must match too.
    // Any failed condition stops all four emitters instead of leaving them running without an owl.
    if (IsItemHidden(*d, kHideDisguised) || !pet || pet->m_itemId != m_itemId) {
        OnUnequip(d);
        return;
    }
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return;
    State& state = *GetState(d);
    const bool punching = OwlPunching(*d);
    const bool flying = OwlFlying(state);
    const CL_Vec2<float> at = state.m_follower.m_pos;
    // Particles take their direction from the avatar, while the owl sprite takes its facing from
    // the trail, so the two can differ for a while after a turn.
    const float direction = d->m_facingLeft ? -1.0f : 1.0f;
    const auto placeAtOwl = [at, direction](ParticleEmitterVars& vars) {
        vars.m_pos = at;
        vars.m_value = direction;
    };
    // Each emitter is switched before its vars are applied, so position and direction reach it on
    // the same call that starts it.
    particles->SetEmitterActive(state.m_constantEmitter, true, at, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(state.m_constantEmitter, placeAtOwl);
    // A punch shortens the interval from 0.3 to 0.12, two and a half times as many bursts, and
    // moves the particles to the second cell column.
    particles->ApplyEmitterVars(state.m_constantEmitter, [punching](ParticleEmitterVars& vars) {
        vars.m_interval = punching ? kOwlBurstWhilePunching : kOwlBurstOtherwise;
        vars.m_cell.x = punching ? 1 : 0;
    });
    particles->SetEmitterActive(state.m_punchEmitter, punching, at, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(state.m_punchEmitter, placeAtOwl);
    const float lift = kOwlPunchSparkLift * d->m_scale.y;
    particles->ApplyEmitterVars(state.m_punchEmitter,
                                [lift](ParticleEmitterVars& vars) { vars.m_offset = {0.0f, lift}; });
    for (EmitterHandle* flight : {&state.m_flightEmitter1, &state.m_flightEmitter2}) {
        particles->SetEmitterActive(*flight, flying, at, EmitterOwnerFor(*d));
        particles->ApplyEmitterVars(*flight, placeAtOwl);
    }
}

void LegendaryOwlRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    if (!d || !particles)
        return;
    // The header sends OnEquipped here as well, so equipping begins with all emitters off, and
    // GetState makes the state if this avatar has none yet.
    State& state = *GetState(d);
    for (EmitterHandle* handle :
         {&state.m_constantEmitter, &state.m_punchEmitter, &state.m_flightEmitter2, &state.m_flightEmitter1})
        particles->SetEmitterActive(*handle, false, {});
}
