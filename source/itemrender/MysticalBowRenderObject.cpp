/*
 * Draws a bow held in the hand slot, turns the arm toward the target while the avatar shoots, and
 * runs the bow's particle emitters. Glow strength, shot timer and emitter handles live in a State
 * kept in the avatar's record, since one render object serves whichever avatar m_pAvatarRenderData
 * points at. Update steps the aim and the glow and restarts the shot emitter, while UpdateEffects
 * drives the other emitters from the table kBowRows. RenderHandItem reads the glow that Update
 * left in the State, and RenderBehind draws two of the emitters. OnUnequip stops both groups.
 */
#include "itemrender/MysticalBowRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/AimAndFire.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/IntervalTimer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "source/particles/ParticleEmitterVars.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/util/MathUtils.h"

#include <algorithm>

namespace {

using BowState = MysticalBowRenderObject::State;

constexpr int32_t kMysticalBow = 11440;
constexpr int32_t kMysticalBowExtra = 11442;
constexpr uint32_t kBowShotPunch = 111;
constexpr float kBowAimEvery = 0.2f;
constexpr float kBowShotEvery = 0.25f;
constexpr float kBowArrowReach = 16.0f;
constexpr CL_Vec2<float> kBowShoulder{-7.0f, -12.0f};
constexpr float kBowWalkSpeed = 0.1f;

struct BowGlowCell {
    int32_t itemId;
    CL_Vec2<int32_t> cell;
};
constexpr BowGlowCell kBowGlowCells[] = {{kMysticalBow, {4, 0}}, {kMysticalBowExtra, {6, 0}}};

// An item without a row in the table gets cell {0, 0}; 11442 gets {6, 0}.
CL_Vec2<int32_t> GlowCellOf(int32_t itemId)
{
    for (const BowGlowCell& row : kBowGlowCells)
        if (row.itemId == itemId)
            return row.cell;
    return {0, 0};
}

// The punch animation alone is not enough: the punch effect id has to match as well, or another
// punch would set off the bow.
bool IsShooting(const AvatarRenderData& d)
{
    return d.m_animState == kAnimPunch && d.m_punchEffectId == kBowShotPunch && !IsPlainForm(d) &&
           !d.HasOverrideStateFlag();
}

// Speed to either side counts, and there is no ground test, so a moving jump is walking too.
bool IsWalking(const AvatarRenderData& d) { return std::fabs(d.m_velocity.x) >= kBowWalkSpeed; }

// The avatar's point, or the seat anchor while it sits on `seat`.
CL_Vec2<float> BowBase(const AvatarRenderData& d, const Tile* seat)
{
    if (!d.m_isSeated || !seat)
        return d.m_pos;
    return ComputeTileAnchoredPosition(d.m_rect, d.m_scale, d.m_facingLeft != 0, true, seat->GetVisibleForeground(),
                                       10.0f, 8.0f, 2.0f, 10.0f);
}

// The x offset flips with the facing while y does not. At scale 1 with the base at (100, 50), the
// shoulder is (93, 38) facing right and (107, 38) facing left.
CL_Vec2<float> BowShoulder(const AvatarRenderData& d, const Tile* seat)
{
    const float sign = d.m_facingLeft ? -1.0f : 1.0f;
    const CL_Vec2<float> base = BowBase(d, seat);
    return {base.x + kBowShoulder.x * sign * d.m_scale.x, base.y + kBowShoulder.y * d.m_scale.y};
}

// The reach is not multiplied by the avatar's scale, unlike the shoulder offset. From a shoulder
// at (93, 38), an aim direction of (1, 0) gives (109, 38).
CL_Vec2<float> ArrowPoint(const AvatarRenderData& d, const Tile* seat)
{
    const CL_Vec2<float> shoulder = BowShoulder(d, seat);
    return shoulder + AimDirection(d, shoulder) * kBowArrowReach;
}

// A record with no net avatar yields null, which BowBase treats as not seated and answers with the
// avatar's own position.
const Tile* SeatUnderOwner(const AvatarRenderData& d)
{
    return d.m_pNetAvatar ? GetTileUnderAvatar(*d.m_pNetAvatar) : nullptr;
}

// The shot emitter has no row here because Update restarts it on its own timer. An emitter kept
// outside this table has to be stopped separately in OnUnequip.
constexpr EmitterRow<BowState> kBowRows[] = {
    // Only item 11442 runs the extra emitter; the avatar wears the bow it is served for.
    {[](BowState& s) -> EmitterHandle& { return s.m_extraEmitter; },
     [](const AvatarRenderData& d, const BowState&) { return d.GetClothes(true)[kSlotHand] == kMysticalBowExtra; },
     [](const AvatarRenderData&, const BowState&) { return CL_Vec2<float>{0.0f, -8.0f}; },
     [](ParticleEmitterVars& vars, const AvatarRenderData& d, const BowState&) {
         vars.m_pos = BowBase(d, SeatUnderOwner(d));
     }},
    {[](BowState& s) -> EmitterHandle& { return s.m_chargeEmitter; },
     [](const AvatarRenderData& d, const BowState&) { return IsShooting(d); },
     [](const AvatarRenderData&, const BowState&) { return CL_Vec2<float>{0.0f, -8.0f}; },
     [](ParticleEmitterVars& vars, const AvatarRenderData& d, const BowState&) {
         vars.m_pos = BowBase(d, SeatUnderOwner(d));
     }},
    {[](BowState& s) -> EmitterHandle& { return s.m_arrowEmitter; },
     [](const AvatarRenderData& d, const BowState&) { return IsShooting(d); }, nullptr,
     [](ParticleEmitterVars& vars, const AvatarRenderData& d, const BowState&) {
         // The position slot of this row is null, so the arrow's place is set here, at the end of
         // the aim and not at the body.
         vars.m_pos = ArrowPoint(d, SeatUnderOwner(d));
         vars.m_scale = d.m_scale;
     }},
    {[](BowState& s) -> EmitterHandle& { return s.m_walkEmitterA; },
     [](const AvatarRenderData& d, const BowState&) { return IsWalking(d); }},
    {[](BowState& s) -> EmitterHandle& { return s.m_walkEmitterB; },
     [](const AvatarRenderData& d, const BowState&) { return IsWalking(d); }},
};

}  // namespace

MysticalBowRenderObject::MysticalBowRenderObject(int32_t itemId)
    : GenericAvatarRenderObject(kSlotHand, itemId), m_glowCell(GlowCellOf(itemId))
{
}

AvatarRenderObject* MysticalBowRenderObject::Clone(int32_t itemId) { return new MysticalBowRenderObject(itemId); }

void MysticalBowRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    // The lookup is repeated with the m_itemId in force after the base Init, so the glow cell
    // cannot lag behind the id.
    m_glowCell = GlowCellOf(m_itemId);
}

// The state is keyed by item id inside the avatar's record, so two avatars drawn by the same
// object keep separate glows and timers.
std::shared_ptr<MysticalBowRenderObject::State> MysticalBowRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void MysticalBowRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // The returned shared_ptr is a temporary, so this reference is valid only while the avatar's
    // record holds the state as well.
    State& state = *GetState(d);
    const bool shooting = IsShooting(*d);
    const Tile* seat = d->GetTileAtCenter();
    if (shooting) {
        // StepArmAim has to stay first in the condition, or && would skip the arm once the glow
        // has reached 1. A successful step closes a tenth of the gap to full strength: 0.5 becomes
        // 0.55, then 0.595.
        if (StepArmAim(*d, d->m_blackRainbowBowValue, kBowAimEvery, BowShoulder(*d, seat), false) && state.m_glow < 1.0f)
            state.m_glow = Lerp(state.m_glow, 1.0f, 0.1f);
    } else {
        d->m_blackRainbowBowValue = kBowAimEvery;
        // A pulse of 0.7 would give 1.2 and is cut to 1; one of -0.5 would give 0 and is raised to
        // 0.2, so the idle glow never vanishes.
        state.m_glow = std::clamp(ItemClock::PulseGame(2000) + 0.5f, 0.2f, 1.0f);
    }
    ParticleManager* particles = ItemParticles();
    if (!shooting) {
        if (particles)
            particles->SetEmitterActive(state.m_shotEmitter, false, {});
        // The timer counts seconds since the last restart, so holding it at the full 0.25 makes
        // the first shot of the next burst due at once.
        state.m_weaponTimer = kBowShotEvery;
        return;
    }
    // StepInterval comes first so that the timer keeps running even when there is no particle
    // manager.
    if (!StepInterval(state.m_weaponTimer, kBowShotEvery, ItemClock::DeltaSeconds()) || !particles)
        return;
    const CL_Vec2<float> target = d->m_targetPos;
    const CL_Vec2<float> arrow = ArrowPoint(*d, seat);
    // Copied to a local so that [=] captures the number; naming m_itemId inside the lambda would
    // capture the object's pointer instead.
    const int32_t itemId = m_itemId;
    const float direction = d->m_facingLeft ? -1.0f : 1.0f;
    particles->SetEmitterActive(state.m_shotEmitter, true, arrow, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(state.m_shotEmitter, [=](ParticleEmitterVars& vars) {
        vars.m_targetPos = target;
        vars.m_pos = arrow;
        vars.m_itemID = itemId;
        vars.m_value = direction;
    });
}

void MysticalBowRenderObject::RenderHandItem(float x, float y, float angle, int32_t, uint32_t skin,
                                             uint32_t clothes, bool facingLeft, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const CL_Vec2<int32_t>* bow = CurrentCell();
    const float sign = facingLeft ? -1.0f : 1.0f;
    // The shoulder (-7, -12), one pixel toward the facing side.
    const CL_Vec2<float> at{x + (kBowShoulder.x + 1.0f) * sign * d->m_scale.x, y + kBowShoulder.y * d->m_scale.y};
    CellDraw how{.size = m_scale, .alignment = 1, .color = clothes, .rotation = sign * angle, .mirror = facingLeft};
    // A missing cell drops only the bow; the glow and the arm can still be drawn.
    if (bow)
        DrawItemCell(*this, m_pSurface, *bow, at, how);
    // A tinted pass ends with the bow cell alone, without glow or arm.
    if (tint != 0)
        return;
    // Only the colour changes, so the glow keeps the bow's place, size, rotation and mirroring and
    // lies exactly over it. The arm follows last, on top of both.
    how.color = ItemColor::WithAlphaShare(clothes, GetState(d)->m_glow);
    DrawItemCell(*this, m_pSurface, m_glowCell, at, how);
    DrawArm(x, y, angle, skin, clothes, facingLeft);
}

void MysticalBowRenderObject::RenderBehind(float, float, uint32_t)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    ParticleManager* particles = ItemParticles();
    if (!d || !particles || !m_pAvatarRenderer || m_pAvatarRenderer->IsAnyRenderModeActive() || d->m_drawnAsPet ||
        !d->m_pNetAvatar)
        return;
    const State& state = *GetState(d);
    DrawTrackedParticles(state.m_chargeEmitter);
    DrawTrackedParticles(state.m_extraEmitter);
}

void MysticalBowRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    // A disguise has to end the call here, or the rows below could start the emitters again.
    if (d->m_isDisguised) {
        OnUnequip(d);
        return;
    }
    State& state = *GetState(d);
    RunEmitterRows(kBowRows, *d, state, EmitterOwnerFor(*d), m_itemId);
}

void MysticalBowRenderObject::OnUnequip(AvatarRenderData* d)
{
    // Stored even when d is null, so that Update and the render methods, which test this pointer,
    // then do nothing.
    m_pAvatarRenderData = d;
    if (!d)
        return;
    State& state = *GetState(d);
    // OnEquipped also comes through here, so putting the bow on begins with its emitters stopped.
    if (ParticleManager* particles = ItemParticles())
        particles->SetEmitterActive(state.m_shotEmitter, false, {});
    StopEmitterRows(kBowRows, state);
}
