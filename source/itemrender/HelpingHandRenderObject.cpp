/*
 * Animates a hand that trails the avatar, driven by a state machine kept per avatar in
 * HelpingHandData. Once per tick Update sets named flags from the avatar's motion, moves the
 * follower and steps the machine, which asks its current state for a successor. The states get
 * their looks from kHandStates and their successors from kHandTransitions, so most behaviour is
 * changed in those two tables. RenderBackBehind reads the current state's frame, alpha, scale and
 * position without advancing it.
 */
#include "itemrender/HelpingHandRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

using Experimental::AnimState;

constexpr const char* kHandSheet = "game/particles7.hxtex";
constexpr const char* kPetWalking = "pet_walking";
constexpr const char* kFalling = "falling";
constexpr const char* kJumping = "jumping";
constexpr const char* kGrounded = "grounded";
constexpr const char* kDoubleJumped = "double_jumped";
constexpr float kMotionThreshold = 0.1f;
// Without a networked avatar the hand stands this far behind the avatar and a little lower.
constexpr float kLoneHandSpacing = 32.0f;
constexpr float kLoneHandDrop = 3.0f;
constexpr uint32_t kHandMinAlpha = 225;
constexpr int32_t kFadePeriodMs = 500;

constexpr ItemCell kIdleCells[] = {{0, 6}, {0, 7}, {1, 7}, {2, 7}};
constexpr ItemCell kWalkCells[] = {{3, 6}, {4, 6}, {5, 6}, {6, 6}, {7, 6}};
constexpr ItemCell kFallEdgeCells[] = {{15, 6}};
constexpr ItemCell kFallCells[] = {{1, 6}};

// One state's look: its cells (none: it draws nothing), period, looping, its offset from and to
// (the same for a still offset), its alpha from and to (none below 0), its scale (none: 1) and
// whether it sits at the avatar rather than at the follower.
struct HandStateSpec {
    // An empty list also leaves the surface null, and RenderBackBehind then draws nothing.
    std::span<const ItemCell> cells;
    // Time for one cell, not for the whole cycle: the four idle cells at 200 ms make a cycle of
    // 800 ms.
    int32_t periodMs;
    bool loop;
    // Positive x points behind the avatar, whichever way it faces, and negative y points up.
    CL_Vec2<float> offsetFrom;
    CL_Vec2<float> offsetTo;
    // This value alone decides whether the state has its own alpha; when it is negative, alphaTo
    // is ignored.
    float alphaFrom;
    float alphaTo;
    float scale;
    bool anchored;
};

// Rows are picked by the numeric value of HelpingHandStep, so their order must match the enum.
// Fade has no row because it is built from the state it replaces.
constexpr HandStateSpec kHandStates[] = {
    /* Idle */ {kIdleCells, 200, true, {32, 0}, {32, 0}, -1, -1, 0, false},
    /* Walk */ {kWalkCells, 200, true, {32, 0}, {32, 0}, -1, -1, 0, false},
    /* Jump */ {{}, 100, true, {}, {}, -1, -1, 0, false},
    /* FallEnter */ {kFallEdgeCells, 200, false, {0, -44}, {0, -32}, 0, 255, 1.3f, true},
    /* Fall */ {kFallCells, 200, false, {0, -32}, {0, -32}, -1, -1, 1.3f, true},
    /* FallExit */ {kFallEdgeCells, 500, false, {0, -32}, {0, -44}, 255, 0, 1.3f, true},
};

// The transitions, tested in table order for the state's step; the first that holds wins.
using HandStep = HelpingHandStep;
using HandCondition = bool (*)(const AnimState& state, const AvatarRenderData& d, AnimStateMachine& machine);

// A condition gets the state for its timing, the avatar for live data and the machine for the
// flags set in the current update.
struct HandTransition {
    HandStep from;
    HandCondition when;
    HandStep to;
};

bool OwnerDoubleJumped(const AvatarRenderData& d) { return d.m_pNetAvatar && d.m_pNetAvatar->m_bItemJump; }

// Row order matters within a step. An idle hand tests the jump before the walk, so a jump during a
// walk fades it, and a jump step tests the ground before the fall. FallEnter does not test the
// ground: a landing during its 200 ms still passes through Fall before FallExit.
constexpr HandTransition kHandTransitions[] = {
    {HandStep::Idle, [](const AnimState&, const AvatarRenderData&, AnimStateMachine& m) { return m.GetFlag(kJumping); },
     HandStep::Fade},
    {HandStep::Idle, [](const AnimState&, const AvatarRenderData&, AnimStateMachine& m) { return m.GetFlag(kPetWalking); },
     HandStep::Walk},
    {HandStep::Walk, [](const AnimState&, const AvatarRenderData&, AnimStateMachine& m) { return m.GetFlag(kJumping); },
     HandStep::Jump},
    {HandStep::Walk, [](const AnimState&, const AvatarRenderData&, AnimStateMachine& m) { return !m.GetFlag(kPetWalking); },
     HandStep::Idle},
    {HandStep::Jump, [](const AnimState&, const AvatarRenderData&, AnimStateMachine& m) { return m.GetFlag(kGrounded); },
     HandStep::Idle},
    {HandStep::Jump, [](const AnimState&, const AvatarRenderData&, AnimStateMachine& m) { return m.GetFlag(kFalling); },
     HandStep::FallEnter},
    {HandStep::FallEnter,
     [](const AnimState&, const AvatarRenderData&, AnimStateMachine& m) { return m.GetFlag(kDoubleJumped); },
     HandStep::FallExit},
    {HandStep::FallEnter, [](const AnimState& s, const AvatarRenderData&, AnimStateMachine&) { return s.IsFinished(); },
     HandStep::Fall},
    {HandStep::Fall,
     [](const AnimState&, const AvatarRenderData& d, AnimStateMachine& m) {
         // The double jump is read from the avatar here; FallEnter uses the flag that Update sets
         // from the same helper.
         return m.GetFlag(kGrounded) || OwnerDoubleJumped(d);
     },
     HandStep::FallExit},
    {HandStep::FallExit,
     [](const AnimState& s, const AvatarRenderData&, AnimStateMachine& m) { return s.IsFinished() && m.GetFlag(kGrounded); },
     HandStep::Idle},
    {HandStep::FallExit,
     [](const AnimState& s, const AvatarRenderData&, AnimStateMachine& m) { return s.IsFinished() && !m.GetFlag(kGrounded); },
     HandStep::Jump},
    {HandStep::Fade, [](const AnimState&, const AvatarRenderData&, AnimStateMachine& m) { return m.GetFlag(kFalling); },
     HandStep::Jump},
    {HandStep::Fade, [](const AnimState& s, const AvatarRenderData&, AnimStateMachine&) { return s.IsFinished(); },
     HandStep::Idle},
};

SpriteFrames MakeSprite(std::span<const ItemCell> cells, int32_t periodMs)
{
    SpriteFrames sprite;
    sprite.m_frames = KeyframeTrack<ItemCell>::FromValues(cells, false);
    sprite.m_frames.m_hold = true;
    sprite.m_surface = cells.empty() ? nullptr : LoadItemSheet(kHandSheet);
    sprite.m_framePeriodMS = periodMs;
    return sprite;
}

KeyframeTrack<CL_Vec2<float>> Line(CL_Vec2<float> from, CL_Vec2<float> to)
{
    return KeyframeTrack<CL_Vec2<float>>::FromKeys({{0.0f, from}, {1.0f, to}});
}

// Builds a new state object for each transition. Only Fade uses the state being left and the
// avatar, and it copies what it needs while being constructed.
std::shared_ptr<AnimState> MakeHandState(HandStep step, const AnimState& from, const AvatarRenderData& d)
{
    switch (step) {
    case HandStep::Idle: return std::make_shared<HelpingHandIdle>();
    case HandStep::Walk: return std::make_shared<HelpingHandWalk>();
    case HandStep::Jump: return std::make_shared<HelpingHandJump>();
    case HandStep::FallEnter: return std::make_shared<HelpingHandFallEnter>();
    case HandStep::Fall: return std::make_shared<HelpingHandFall>();
    case HandStep::FallExit: return std::make_shared<HelpingHandFallExit>();
    case HandStep::Fade: return std::make_shared<HelpingHandFade>(from, &d);
    }
    // A step outside the enum gives null, which the machine takes as no change.
    return {};
}

// Scans the table for rows that start at this step and builds the target of the first one that
// holds. Null means stay, which is also the answer without avatar data.
std::shared_ptr<AnimState> NextHandState(HandStep step, const AnimState& state, AvatarRenderData* d,
                                         AnimStateMachine& machine)
{
    if (!d)
        return {};
    for (const HandTransition& row : kHandTransitions) {
        if (row.from == step && row.when(state, *d, machine))
            return MakeHandState(row.to, state, *d);
    }
    return {};
}

}  // namespace

namespace Experimental {

// The alpha, position and scale tracks stay empty here, and their getters then return a fallback.
// Derived constructors fill only the tracks they need.
AnimState::AnimState(const SpriteFrames& sprite, CL_Vec2<float> offset, bool loop)
    : m_frames(sprite.m_frames),
      m_surface(sprite.m_surface),
      m_framePeriodMS(sprite.m_framePeriodMS),
      m_offset(KeyframeTrack<CL_Vec2<float>>::FromValue(offset)),
      m_loop(loop)
{
}

void AnimState::OnEnter(AvatarRenderData*) { m_elapsedMS = 0.0f; }

void AnimState::OnExit(AvatarRenderData*, const std::shared_ptr<AnimState>&) { m_elapsedMS = 0.0f; }

// A one-shot state stops at the end of its cycle, so it holds its last values until a transition
// takes over. A looping state's time runs on, so its normalised time can pass 1.
void AnimState::Update(AvatarRenderData*, float dtMS)
{
    m_elapsedMS += dtMS;
    if (!m_loop)
        m_elapsedMS = std::clamp(m_elapsedMS, 0.0f, GetCycleMS());
}

std::shared_ptr<AnimState> AnimState::GetNextState(AvatarRenderData*, AnimStateMachine&) { return {}; }

// The period and the cell count are each raised to at least 1, so the result can be used as a
// divisor even for a state without cells, such as Jump with its 100 ms.
float AnimState::GetCycleMS() const
{
    const int32_t period = std::max(m_framePeriodMS, 1);
    const int32_t cells = static_cast<int32_t>(std::max<size_t>(m_frames.m_keys.size(), 1));
    return static_cast<float>(period * cells);
}

float AnimState::GetNormalizedTime() const { return m_elapsedMS / GetCycleMS(); }

ItemCell AnimState::GetFrame() const { return m_frames.Evaluate(GetNormalizedTime(), true); }

float AnimState::GetAlpha(float fallback) const
{
    return m_alpha.IsEmpty() ? fallback : m_alpha.Evaluate(GetNormalizedTime(), true);
}

// An empty track leaves the choice to the caller; a filled one, as in Fade, overrides both the
// follower's and the avatar's position.
CL_Vec2<float> AnimState::GetPosition(CL_Vec2<float> fallback) const
{
    return m_position.IsEmpty() ? fallback : m_position.Evaluate(GetNormalizedTime(), true);
}

CL_Vec2<float> AnimState::GetScale() const
{
    return m_scale.IsEmpty() ? CL_Vec2<float>{1.0f, 1.0f} : m_scale.Evaluate(GetNormalizedTime(), true);
}

CL_Vec2<float> AnimState::GetOffset() const
{
    return m_offset.IsEmpty() ? CL_Vec2<float>{} : m_offset.Evaluate(GetNormalizedTime(), true);
}

CL_Vec2<float> AnimState::GetDrawPosition(const AvatarRenderData& d, CL_Vec2<float> followerPos, CL_Vec2<float> drawPos,
                                          float facingSign) const
{
    const CL_Vec2<float> p = GetPosition(m_anchorToAvatar ? drawPos : followerPos);
    const CL_Vec2<float> o = GetOffset();
    return {p.x - facingSign * d.m_scale.x * o.x, p.y + d.m_scale.y * o.y};
}

}  // namespace Experimental

// A name without a variable is ignored here and reads as false in GetFlag, so a flag has to exist
// in m_params to have an effect.
void AnimStateMachine::SetFlag(const std::string& name, bool value)
{
    if (Variant* flag = m_params.GetVar(name))
        flag->SetUint32(value ? 1 : 0);
}

bool AnimStateMachine::GetFlag(const std::string& name)
{
    Variant* flag = m_params.GetVar(name);
    return flag && flag->GetUint32() != 0;
}

// The old state's OnExit must run before the move, while next still holds the new state. A null
// next is accepted and leaves the machine idle, since Update returns without a state.
void AnimStateMachine::SetState(AvatarRenderData* d, std::shared_ptr<Experimental::AnimState> next)
{
    if (m_state)
        m_state->OnExit(d, next);
    m_state = std::move(next);
    if (m_state)
        m_state->OnEnter(d);
}

// Makes at most one transition per call, and the new state gets no time until the next one. A
// chain such as Fade, Jump, FallEnter therefore takes several updates.
void AnimStateMachine::Update(AvatarRenderData* d, float dtMS)
{
    if (!m_state)
        return;
    m_state->Update(d, dtMS);
    if (std::shared_ptr<Experimental::AnimState> next = m_state->GetNextState(d, *this))
        SetState(d, std::move(next));
}

// Fills the state from its table row. The base constructor receives offsetFrom as a still offset,
// which is replaced by a moving one only when the two ends differ.
template <HelpingHandStep S>
HelpingHandState<S>::HelpingHandState()
    : AnimState(MakeSprite(kHandStates[static_cast<size_t>(S)].cells, kHandStates[static_cast<size_t>(S)].periodMs),
                kHandStates[static_cast<size_t>(S)].offsetFrom, kHandStates[static_cast<size_t>(S)].loop)
{
    const HandStateSpec& spec = kHandStates[static_cast<size_t>(S)];
    if (spec.offsetTo != spec.offsetFrom)
        m_offset = Line(spec.offsetFrom, spec.offsetTo);
    if (spec.alphaFrom >= 0.0f)
        m_alpha = KeyframeTrack<float>::FromKeys({{0.0f, spec.alphaFrom}, {1.0f, spec.alphaTo}});
    // A scale of 0 leaves the track empty, which GetScale reads as 1.
    if (spec.scale > 0.0f)
        m_scale = KeyframeTrack<CL_Vec2<float>>::FromValue({spec.scale, spec.scale});
    m_anchorToAvatar = spec.anchored;
}

template <HelpingHandStep S>
std::shared_ptr<Experimental::AnimState> HelpingHandState<S>::GetNextState(AvatarRenderData* d, AnimStateMachine& machine)
{
    return NextHandState(S, *this, d, machine);
}

// The template's members are defined in this source file, so each table-driven step is
// instantiated here for use elsewhere. A new step needs its own line; Fade is a separate class.
template class HelpingHandState<HelpingHandStep::Idle>;
template class HelpingHandState<HelpingHandStep::Walk>;
template class HelpingHandState<HelpingHandStep::Jump>;
template class HelpingHandState<HelpingHandStep::FallEnter>;
template class HelpingHandState<HelpingHandStep::Fall>;
template class HelpingHandState<HelpingHandStep::FallExit>;

// Freezes the frame, sheet and offset that the old state shows and fades them from 255 to 0. With
// a single cell the 500 ms period is the whole cycle. The values must be taken before the old
// state's OnExit resets its time, which holds because the machine builds the successor first.
HelpingHandFade::HelpingHandFade(const Experimental::AnimState& from, const AvatarRenderData* d)
    : AnimState({KeyframeTrack<ItemCell>({{0.0f, from.GetFrame()}}, true), from.m_surface, kFadePeriodMs},
                from.GetOffset(), false)
{
    m_alpha = KeyframeTrack<float>::FromKeys({{0.0f, 255.0f}, {1.0f, 0.0f}});
    if (d && d->m_pNetAvatar) {
        const PetTrailPoint& first = d->m_pNetAvatar->m_pet.m_trail.front();
        // A fixed position keeps the fading hand where the pet trail's front point was, instead of
        // letting it move on with the follower.
        m_position = KeyframeTrack<CL_Vec2<float>>::FromValue({first.x, first.y});
    }
}

std::shared_ptr<Experimental::AnimState> HelpingHandFade::GetNextState(AvatarRenderData* d, AnimStateMachine& machine)
{
    return NextHandState(HandStep::Fade, *this, d, machine);
}

// A machine without a state would do nothing, so each avatar's data starts with an idle hand.
HelpingHandData::HelpingHandData() { m_machine.m_state = std::make_shared<HelpingHandIdle>(); }

HelpingHandRenderObject::HelpingHandRenderObject() : GenericAvatarRenderObject(kSlotBack, 10754) { Init(); }

std::shared_ptr<HelpingHandData> HelpingHandRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<HelpingHandData>(m_itemId);
}

void HelpingHandRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    // The animation stands still while the renderer has render modes set, so those draws do not
    // advance it.
    if (!d || !m_pAvatarRenderer || !m_pAvatarRenderer->m_renderModes.empty())
        return;
    HelpingHandData& data = *GetState(d);
    const uint32_t now = ItemClock::Now();
    // Further calls in the same tick must not add the time step again.
    if (data.m_lastUpdateTick == now)
        return;
    AnimStateMachine& machine = data.m_machine;
    const std::vector<PetTrailPoint>& history = data.m_follower.m_history;
    // The history is read before the follower moves below, so the walking flag reflects the
    // follower's previous update.
    machine.SetFlag(kPetWalking, !history.empty() && std::abs(history.front().velocityX) > kMotionThreshold);
    machine.SetFlag(kFalling, d->m_velocity.y >= kMotionThreshold);
    // Rising and falling both count as jumping, while the falling flag needs downward speed: -3
    // sets only this flag, 3 sets both.
    machine.SetFlag(kJumping, std::abs(d->m_velocity.y) > kMotionThreshold);
    machine.SetFlag(kGrounded, d->m_onGround != 0);
    machine.SetFlag(kDoubleJumped, OwnerDoubleJumped(*d));
    if (d->m_pNetAvatar)
        data.m_follower.Update(d, d->m_pNetAvatar->m_pet.GetFollowPoint(d, true), 0);
    // The machine runs last because its transitions read the flags set above.
    machine.Update(d, static_cast<float>(ItemClock::DeltaMs()));
    data.m_lastUpdateTick = now;
}

void HelpingHandRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const HelpingHandData& data = *GetState(d);
    const AnimState* state = data.m_machine.m_state.get();
    // The low byte of clothes is the alpha, and a hand drawn at less than 225 is left out
    // altogether.
    if (!state || !state->m_surface || (clothes & 0xFF) < kHandMinAlpha)
        return;
    // A state's own alpha replaces the caller's rather than being multiplied with it. The clamp
    // keeps the value within the low byte, where it is merged into the colour below.
    const float alpha = std::clamp(state->GetAlpha(static_cast<float>(clothes & 0xFF)), 0.0f, 255.0f);
    ItemCell cell = state->GetFrame();
    CL_Vec2<float> at = state->GetDrawPosition(*d, data.m_follower.m_pos, {x, y}, d->m_facingLeft ? -1.0f : 1.0f);
    // The follower is not updated for such an avatar, so the place comes from the avatar and the
    // cell from the global clock. At x = 100 the hand stands at 68 facing right and at 132 facing
    // left.
    if (!d->m_pNetAvatar) {
        at = {d->m_pos.x + (d->m_facingLeft ? kLoneHandSpacing : -kLoneHandSpacing), d->m_pos.y + kLoneHandDrop};
        cell = state->m_frames.Evaluate(static_cast<float>(ItemClock::Now()) / state->GetCycleMS(), true);
    }
    const uint32_t color = (clothes & 0xFFFFFF00) | static_cast<uint32_t>(alpha);
    DrawItemCell(*this, state->m_surface, cell, at,
                 {.size = state->GetScale() * d->m_scale, .alignment = 2, .color = color, .mirror = facingLeft});
}

void HelpingHandRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    // Starts a burst on each call while the double jump is reported, 24 pixels below the avatar's
    // position.
    if (d && OwnerDoubleJumped(*d))
        StartBurst(EmitterOwnerFor(*d), kDoubleJumpEffect, {d->m_pos.x, d->m_pos.y + 24.0f}, d->m_facingLeft ? -1.0f : 1.0f);
}
