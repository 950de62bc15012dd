/*
 * Draws the glasses on the face and a companion pet, and adds sparkles and sounds once that pet
 * has rested for two seconds. Update advances the pet's frame and times the sounds, RenderPet
 * draws the pet and, with the twin hat, a second one, and UpdateEffects keeps three emitters
 * running at the resting pet. The sound timer and the two tracked emitter handles sit in a State
 * kept per wearer, which Update and UpdateEffects both write. Movement resets the timer and stops
 * the emitters.
 */
#include "itemrender/MenInBlackGlassesRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/PetRenderData.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSounds.h"
#include "itemrender/kit/PetCompanion.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include <algorithm>

namespace {

constexpr int32_t kGlassesSlotEffect = 677;
// Index i here goes with slot i of m_teleportEmitterSlots, so both arrays need the same length and
// order.
constexpr std::array<int32_t, 2> kGlassesPoolEffects{679, 678};
constexpr float kGlassesIdleSeconds = 2.0f;
constexpr uint32_t kGlassesSoundWaitMs = 1000;
constexpr int32_t kGlassesSoundsInARow = 4;
constexpr uint32_t kGlassesPetStepMs = 100;
constexpr int32_t kGlassesPetColumns = 4;

// Compares with exactly zero, so even a tiny drift counts as moving and restarts the wait.
bool PetStill(const PetRenderData& pet) { return pet.m_velocity.x == 0.0f && pet.m_velocity.y == 0.0f; }

}  // namespace

MenInBlackGlassesRenderObject::MenInBlackGlassesRenderObject(int32_t itemId)
    : DefaultFaceRenderObject(kSlotFace, itemId)
{
}

void MenInBlackGlassesRenderObject::Init()
{
    DefaultFaceRenderObject::Init();
    m_petFrame = 0;
}

std::shared_ptr<MenInBlackGlassesRenderObject::State> MenInBlackGlassesRenderObject::GetState(
    AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void MenInBlackGlassesRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    m_transform = BuildSpriteTransform(d->m_pos + d->m_renderOffset * d->m_scale, {1.0f, 1.0f}, 0.0f);
    const uint32_t now = ItemClock::Now();
    // Four columns at 100 ms each give a loop of 400 ms, with m_petFrame between 0 and 3.
    m_petFrame = static_cast<int32_t>(CycleIndex(now, kGlassesPetStepMs, kGlassesPetColumns));
    const PetRenderData* pet = GetCompanionPet(*d);
    if (!pet)
        return;
    State& state = *GetState(d);
    // The full reset: only here is the count of sounds refilled, so a pet that has used up its
    // four stays silent until it moves.
    if (!PetStill(*pet) || pet->m_idleTime < kGlassesIdleSeconds) {
        state.m_teleportSinceMS = 0;
        state.m_teleportSoundsLeft = kGlassesSoundsInARow;
        return;
    }
    if (state.m_teleportSinceMS == 0)
        state.m_teleportSinceMS = now;
    // For a pet at rest from 5000, the first sound comes at about 6000. Clearing the start time
    // makes the next update begin another wait, so the rest follow roughly a second apart until
    // the count reaches 0.
    if (now - state.m_teleportSinceMS >= kGlassesSoundWaitMs && state.m_teleportSoundsLeft > 0) {
        PlaySoundAt(pet->m_pos, "audio/teleport.wav");
        state.m_teleportSinceMS = 0;
        --state.m_teleportSoundsLeft;
    }
}

void MenInBlackGlassesRenderObject::DrawPet(const AvatarRenderData& d, CL_Vec2<float> at) const
{
    const PetRenderData* pet = GetCompanionPet(d);
    if (!pet || pet->m_itemId == 0 || pet->m_trailCount <= 0)
        return;
    SurfaceAnim* sheet = pet->GetSurface();
    if (!sheet)
        return;
    // The clamp keeps the column within the sheet's four cells even if the public m_petFrame is
    // set from elsewhere.
    DrawItemCell(*this, sheet, {std::clamp(m_petFrame, 0, kGlassesPetColumns - 1), 0}, {at.x, at.y + pet->m_yOffset},
                 {.color = pet->m_color, .rotation = pet->m_rotation, .mirror = pet->m_facingLeft != 0});
}

void MenInBlackGlassesRenderObject::RenderPet()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    const PetRenderData* pet = d ? GetCompanionPet(*d) : nullptr;
    if (!pet || IsPlainForm(*d))
        return;
    DrawPet(*d, pet->m_pos);
    if (!WearsCompanionTwinHat(*d))
        return;
    // The second pet is drawn at a smoothed point offset from the first, and that point is stored
    // on the wearer before drawing.
    const CL_Vec2<float> follow = d->SmoothFollowPoint(d->OffsetAlongFacing(pet->m_pos));
    d->SetPetDrawPosition(follow);
    DrawPet(*d, follow);
}

void MenInBlackGlassesRenderObject::RenderFace(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // Retries loading when the sheet is absent. Init also sets m_petFrame back to 0, which Update
    // recomputes from the clock.
    if (!m_pSurface)
        Init();
    if (!m_pItemInfo || !m_pSurface)
        return;
    DrawItemCell(*this, m_pSurface, {m_pItemInfo->textureX, m_pItemInfo->textureY},
                 {x + (d->m_facingLeft ? 1.0f : -1.0f), y - 16.0f * m_scale.y},
                 {.size = m_scale, .color = ItemColor::Override(*d, clothes), .mirror = facingLeft});
}

void MenInBlackGlassesRenderObject::StopAll(AvatarRenderData& d)
{
    // GetParticles takes no wearer as an argument, so this object has to point at d before the
    // emitter is asked for.
    m_pAvatarRenderData = &d;
    StopEmitter(GetParticles());
    State& state = *GetState(&d);
    for (size_t i = 0; i < kGlassesPoolEffects.size(); ++i)
        StopTrackedEmitter(state.m_teleportEmitterSlots[i]);
}

void MenInBlackGlassesRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                                  bool tick50)
{
    DefaultFaceRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    if (IsPlainForm(*d) || d->HasOverrideStateFlag()) {
        StopAll(*d);
        return;
    }
    const PetRenderData* pet = GetCompanionPet(*d);
    if (!ItemParticles() || !pet)
        return;
    State& state = *GetState(d);
    if (pet->m_idleTime < kGlassesIdleSeconds || !PetStill(*pet)) {
        StopAll(*d);
        // Clears only the wait; refilling the sound count is left to Update.
        state.m_teleportSinceMS = 0;
        return;
    }
    const CL_Vec2<float> at{pet->m_pos.x, pet->m_pos.y + pet->m_yOffset};
    ParticleEmitter& sparkle = GetParticles();
    if (!sparkle.m_bActive)
        sparkle.Setup(kGlassesSlotEffect, at, 0.0f, false);
    // Written after Setup on each update, so both a new and a running emitter follow the item's
    // current scale.
    sparkle.m_vars.m_scale = m_scale;
    for (size_t i = 0; i < kGlassesPoolEffects.size(); ++i) {
        EmitterHandle& handle = state.m_teleportEmitterSlots[i];
        ParticleEmitter* emitter = TrackedEmitter(handle, kGlassesPoolEffects[i]);
        // A tracked emitter that has ended is set up again in place, and a lost one is replaced.
        // An active one only gets its scale and position refreshed. The replacement can still be
        // null, hence the test below.
        if (emitter && !emitter->m_bActive)
            emitter->Setup(kGlassesPoolEffects[i], at, 0.0f, false);
        else if (!emitter)
            emitter = KeepTrackedEmitter(handle, kGlassesPoolEffects[i], EmitterOwnerFor(*d), sparkle.m_vars.m_pos, 0.0f);
        if (emitter) {
            emitter->m_vars.m_scale = m_scale;
            emitter->m_vars.m_pos = at;
        }
    }
}

void MenInBlackGlassesRenderObject::OnUnequip(AvatarRenderData* d)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    const uint16_t* worn = d->m_pNetAvatar ? d->m_pNetAvatar->m_wornClothes.data() : d->GetClothes(false);
    // The call may arrive while the glasses are still in their slot; the effects then keep
    // running. A networked avatar's own clothes list takes precedence over GetClothes.
    if (worn[m_clothingSlot] == m_itemId)
        return;
    StopAll(*d);
}
