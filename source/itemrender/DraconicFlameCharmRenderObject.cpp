/*
 * Draws a small flame at the chest from a state machine and runs four emitters, with everything
 * kept in a per-avatar entry. Update steps the flame, RenderChest records where the chest was
 * drawn and draws the current cell, and UpdateEffects switches the emitters by punching, walking
 * and sitting. The flame goes from base to start, idle, exit and back to base, each state naming
 * its successor through GetNextState.
 */
#include "itemrender/DraconicFlameCharmRenderObject.h"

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

#include <utility>

namespace {

constexpr std::string_view kCharmFlameSheet = "game/particles6.hxtex";
constexpr uint32_t kCharmFlamePeriodMs = 100;
// The flame burns on while a punch came within this many ms.
constexpr uint32_t kCharmFlameAfterPunchMs = 400;
// These index both kCharmEffects and the entry's emitter slots, which must keep the same order: 2
// is effect 622 and 3 is effect 645.
constexpr size_t kCharmWalkEmitter = 2;
constexpr size_t kCharmPunchEmitter = 3;

}  // namespace

// An empty sheet name leaves the surface null. The base state relies on this, and since it has no
// cells either, RenderChest never tries to draw it.
AnimationState::AnimationState(std::string_view sheet, std::vector<ItemCell> frames, uint32_t framePeriodMs, bool loop)
    : m_surface(sheet.empty() ? nullptr : LoadItemSheet(sheet)), m_frames(std::move(frames)),
      m_framePeriodMS(framePeriodMs), m_loop(loop)
{
}

std::unique_ptr<AnimationState> AnimationState::Update(const AvatarRenderData& d)
{
    const uint32_t now = ItemClock::Now();
    if (m_lastTick == 0)
        m_lastTick = now;
    if (now != m_lastTick) {
        // The difference is unsigned, so it stays right when the tick counter wraps.
        m_elapsedMS += now - m_lastTick;
        const size_t count = m_frames.size();
        // The cell follows from the total time spent in the state, so a long gap skips cells
        // instead of slowing the flame. With three cells of 100 ms, 250 ms gives index 2. At 300
        // ms the index is 3: a looping state wraps to 0, while any other holds cell 2 and is
        // marked finished.
        size_t index = m_elapsedMS / NonZeroPeriod(m_framePeriodMS);
        if (m_loop) {
            index = count == 0 ? 0 : index % count;
        } else if (index >= count) {
            m_finished = true;
            index = count == 0 ? 0 : count - 1;
        }
        m_frameIndex = static_cast<int32_t>(index);
        m_lastTick = now;
    }
    // The successor is asked for even when no time has passed, so a punch can light the flame on
    // the base state's first step.
    return GetNextState(d);
}

PunchBaseAnimation::PunchBaseAnimation() : AnimationState({}, {}, kCharmFlamePeriodMs, false) {}

std::unique_ptr<AnimationState> PunchBaseAnimation::GetNextState(const AvatarRenderData& d) const
{
    return d.m_animState == kAnimPunch ? std::make_unique<PunchStartAnimation>() : nullptr;
}

PunchStartAnimation::PunchStartAnimation()
    : AnimationState(kCharmFlameSheet, {{0, 13}, {1, 13}, {2, 13}}, kCharmFlamePeriodMs, false)
{
}

std::unique_ptr<AnimationState> PunchStartAnimation::GetNextState(const AvatarRenderData&) const
{
    return m_finished ? std::make_unique<PunchIdleAnimation>() : nullptr;
}

PunchIdleAnimation::PunchIdleAnimation()
    : AnimationState(kCharmFlameSheet, {{3, 13}, {4, 13}, {5, 13}}, kCharmFlamePeriodMs, true)
{
}

// The flame goes out only when both signs of punching are gone: the avatar has left the punch
// animation and more than 400 ms have passed since the last punch. At exactly 400 ms it still
// burns.
std::unique_ptr<AnimationState> PunchIdleAnimation::GetNextState(const AvatarRenderData& d) const
{
    const bool punchedLately = ItemClock::Now() - d.m_lastPunchTime <= kCharmFlameAfterPunchMs;
    return !punchedLately && d.m_animState != kAnimPunch ? std::make_unique<PunchExitAnimation>() : nullptr;
}

PunchExitAnimation::PunchExitAnimation()
    : AnimationState(kCharmFlameSheet, {{2, 13}, {1, 13}, {0, 13}}, kCharmFlamePeriodMs, false)
{
}

// Once begun, the exit plays to its end. A punch during it has to wait for the base state, which
// then lights the flame again from the first cell.
std::unique_ptr<AnimationState> PunchExitAnimation::GetNextState(const AvatarRenderData&) const
{
    return m_finished ? std::make_unique<PunchBaseAnimation>() : nullptr;
}

DraconicFlameCharmRenderObject::DraconicFlameCharmRenderObject() : GenericAvatarRenderObject(kSlotChest, 10576)
{
    GenericAvatarRenderObject::Init();
}

void DraconicFlameCharmRenderObject::StartOver(State& entry, uint32_t netID)
{
    // The fresh entry forgets the emitters, so they stop first.
    for (EmitterHandle& emitter : entry.m_emitterSlots)
        StopTrackedEmitter(emitter);
    entry = State();
    // The assignment above also cleared the net id. Without this line GetAvatarEntry would see a
    // mismatch and start over on each lookup.
    entry.m_netID = netID;
}

std::shared_ptr<DraconicFlameCharmRenderObject::State> DraconicFlameCharmRenderObject::GetAvatarEntry(
    AvatarRenderData& d) const
{
    std::shared_ptr<State> entry = d.GetOrCreateState<State>(m_itemId);
    const uint32_t netID = static_cast<uint32_t>(d.m_ownerNetId);
    // The state is stored by item id alone, so this comparison is what notices that a record has
    // passed to another owner. A newly created entry has net id 0 and normally passes through here
    // once too.
    if (entry && entry->m_netID != netID)
        StartOver(*entry, netID);
    return entry;
}

void DraconicFlameCharmRenderObject::EraseAvatarEntry(AvatarRenderData& d)
{
    if (std::shared_ptr<State> entry = d.GetOrCreateState<State>(m_itemId))
        StartOver(*entry, entry->m_netID);
}

void DraconicFlameCharmRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    GenericAvatarRenderObject::Update();
    const std::shared_ptr<State> entry = GetAvatarEntry(*d);
    const uint32_t now = ItemClock::Now();
    // Several calls within one tick must step the flame only once.
    if (!entry || now == entry->m_lastTick)
        return;
    // The first call only creates the base state. A state returned by Update replaces the old one
    // after that call has returned, and it begins with no noted tick, so its own time starts at
    // zero on its next step.
    if (!entry->m_animation)
        entry->m_animation = std::make_unique<PunchBaseAnimation>();
    else if (std::unique_ptr<AnimationState> next = entry->m_animation->Update(*d))
        entry->m_animation = std::move(next);
    entry->m_lastTick = now;
}

void DraconicFlameCharmRenderObject::RenderChest(float x, float y, int32_t item, uint32_t clothes, bool facingLeft,
                                                 bool pose, bool firstPass)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    GenericAvatarRenderObject::RenderChest(x, y, item, clothes, facingLeft, pose, firstPass);
    const std::shared_ptr<State> entry = GetAvatarEntry(*d);
    if (!entry)
        return;
    // Kept for UpdateEffects, which places the emitters of a seated avatar by it.
    entry->m_chestPos = {x, y};
    if (const ItemCell* cell = entry->m_animation ? entry->m_animation->CurrentCell() : nullptr)
        DrawCharmFrame(*entry, *cell, clothes);
}

void DraconicFlameCharmRenderObject::DrawCharmFrame(const State& entry, ItemCell cell, uint32_t color)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer)
        return;
    // With a facing sign of 1 and a scale of 1, a chest at (100, 200) puts the flame at (108,
    // 168).
    const CL_Vec2<float> at{entry.m_chestPos.x + d->GetFacingSign() * 8.0f * m_scale.x,
                            entry.m_chestPos.y - 32.0f * m_scale.y};
    DrawItemCell(*this, entry.m_animation->m_surface, cell, at,
                 {.size = m_pAvatarRenderer->m_scale, .color = ItemColor::OrWhite(color),
                  .mirror = d->m_facingLeft != 0});
}

void DraconicFlameCharmRenderObject::RenderFront(float, float, uint32_t)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    ParticleManager* particles = ItemParticles();
    if (!d || !particles || d->m_animState != kAnimPunch)
        return;
    if (const std::shared_ptr<State> entry = GetAvatarEntry(*d))
        DrawTrackedParticles(entry->m_emitterSlots[kCharmPunchEmitter], kCharmEffects[kCharmPunchEmitter]);
}

void DraconicFlameCharmRenderObject::UpdateEmitter(int32_t effectType, EmitterHandle& handle, bool on,
                                                   CL_Vec2<float> offset)
{
    if (const AvatarRenderData* d = m_pAvatarRenderData)
        UpdateAvatarEmitter(*d, EmitterOwnerFor(*d), effectType, handle, on, d->m_renderOffset + offset);
}

void DraconicFlameCharmRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    const std::shared_ptr<State> entry = GetAvatarEntry(*d);
    if (!entry)
        return;
    // Hiding stops the emitters but keeps the entry, so the flame's state is still there when the
    // avatar shows again.
    if (IsItemHidden(*d, kHideDisguised | kHidePlainForm | kHideSleeping)) {
        OnUnequip(d);
        return;
    }
    // A seated avatar's chest is drawn away from its usual place, so the emitters shift by that
    // distance. With the avatar at (100, 200) and the chest last drawn at (100, 190), b is (0,
    // -10) and the first two emitters get the offset (0, -2).
    const CL_Vec2<float> b = d->m_isSeated ? entry->m_chestPos - d->m_pos : CL_Vec2<float>();
    const bool walking = d->m_onGround && std::abs(d->m_velocity.x) > 0.1f;
    const bool punching = d->m_animState == kAnimPunch;
    std::array<EmitterHandle, 4>& slots = entry->m_emitterSlots;
    UpdateEmitter(kCharmEffects[0], slots[0], true, {b.x, b.y + 8.0f});
    UpdateEmitter(kCharmEffects[1], slots[1], true, {b.x, b.y + 8.0f});
    // The walking emitter sits 16 units behind the avatar, so its side flips with the facing.
    UpdateEmitter(kCharmEffects[kCharmWalkEmitter], slots[kCharmWalkEmitter], walking, {d->m_facingLeft ? 16.0f : -16.0f, 9.5f});
    UpdateEmitter(kCharmEffects[kCharmPunchEmitter], slots[kCharmPunchEmitter], punching, {b.x, b.y + 16.0f});
    // Effect 620 burns harder while the avatar punches.
    if (ParticleEmitter* boosted = TrackedEmitter(slots[0], kCharmEffects[0]))
        boosted->m_vars.m_cell = {0, punching ? 1 : 0};
}

void DraconicFlameCharmRenderObject::OnUnequip(AvatarRenderData* d)
{
    // Stored before the null test, so after a null record Update and the render methods return
    // early.
    m_pAvatarRenderData = d;
    if (!d)
        return;
    if (const std::shared_ptr<State> entry = GetAvatarEntry(*d)) {
        for (size_t i = 0; i < kCharmEffects.size(); ++i)
            StopTrackedEmitter(entry->m_emitterSlots[i]);
    }
}

void DraconicFlameCharmRenderObject::OnEquipped(AvatarRenderData* d)
{
    if (!d)
        return;
    // The emitters stop first, then the entry is reset, so the charm starts without a flame each
    // time it is put on.
    OnUnequip(d);
    EraseAvatarEntry(*d);
}
