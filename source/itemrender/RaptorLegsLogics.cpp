/*
 * Draws replacement legs with an idle animation and plays a beam, sparks and a flash when the
 * avatar dies. RenderLegs draws with the surfaces, scale and cell handed over by Setup, which
 * therefore has to come first. UpdateEffects takes the place and time of death from
 * RecordDeathPosition, so that call must precede the first update in the dying state. Reset rearms
 * the death effects.
 */
#include "itemrender/RaptorLegsLogics.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderObject.h"
#include "avatar/AvatarRenderer.h"
#include "items/ItemPredicates.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr uint32_t kRaptorIdleWaitMs = 5000;
constexpr uint32_t kRaptorIdleFlipMs = 300;
constexpr uint32_t kRaptorBurstDelayMs = 350;
constexpr int32_t kRaptorBeamEffect = 69;
constexpr int32_t kRaptorSparkEffect = 43;
constexpr int32_t kRaptorFlashEffect = 1;
constexpr int32_t kRaptorStepEffect = 20;
constexpr int32_t kRaptorSparkCount = 16;
constexpr float kRaptorBeamReach = 200.0f;
constexpr float kRaptorPi = 3.14159265f;
constexpr uint16_t kRaptorBareLegsExceptFeet = 7144;
// Feet items that carry the body themselves, so the legs give no lift.
constexpr uint16_t kRaptorUnliftedFeet[] = {3230, 6996, 7432, 7908, 9442};

}  // namespace

RaptorLegsLogics::RaptorLegsLogics(AvatarRenderData* owner, int32_t itemId) : AvatarRenderObjectLogics(owner, itemId)
{
    Reset();
}

// The two marks for the beam and the burst are cleared only here, so without a Reset a second
// death would show neither.
void RaptorLegsLogics::Reset()
{
    const uint32_t now = ItemClock::Now();
    m_idleSince = now;
    m_deathTime = now;
    m_idlePhase = 0;
    m_idleToggles = 0;
    m_lastAnimState = 0;
    m_deathPos = {};
    m_burstShown = 0;
    m_beamStarted = 0;
}

void RaptorLegsLogics::Setup(const LegsLogicsSetup& setup)
{
    m_pBodySurface = setup.bodySurface;
    m_pLegsSurface = setup.legsSurface;
    // Kept as a pointer and read at each draw, so later scale changes show at once and the value
    // has to outlive its use here.
    m_pScale = setup.scale;
    m_cell[0] = setup.cellX;
    m_cell[1] = setup.cellY;
    m_bodyOffset = {setup.bodyOffsetX, setup.bodyOffsetY};
    m_pRenderObject = setup.renderObject;
}

void RaptorLegsLogics::RecordDeathPosition()
{
    if (!m_pAvatarRenderData)
        return;
    m_deathPos = m_pAvatarRenderData->m_pos + m_pAvatarRenderData->m_renderOffset;
    m_deathTime = ItemClock::Now();
}

// Returns the lift the legs give the body; without an avatar that is the full configured offset.
CL_Vec2<float> RaptorLegsLogics::GetBodyOffset(const AvatarRenderData* avatar) const
{
    if (!avatar)
        return m_bodyOffset;
    const uint16_t feet = avatar->GetClothes(true)[kSlotFeet];
    const bool unliftedFeet = std::find(std::begin(kRaptorUnliftedFeet), std::end(kRaptorUnliftedFeet), feet) !=
                              std::end(kRaptorUnliftedFeet);
    // Any one of these cancels the lift. Riding a feet item counts only when the avatar is not
    // seated on it.
    if (avatar->m_isSeated || avatar->IsSleepingOnListedItem() || IsPlainForm(*avatar) ||
        (avatar->IsRidingFeetItem() && !avatar->IsSeatedOnFeetItem()) || unliftedFeet)
        return {};
    return m_bodyOffset;
}

// The feet layer is replaced only for a known avatar that is not riding a feet item; other slots
// are always replaced.
bool RaptorLegsLogics::ReplacesDefaultLayer(int32_t clothingSlot) const
{
    if (clothingSlot != kSlotFeet)
        return true;
    return m_pAvatarRenderData && !m_pAvatarRenderData->IsRidingFeetItem();
}

// After more than 5,000 ms of standing, flips between phase 0 and 1 until enough flips have
// passed, then waits again. It compares with the state of the previous call, so RenderLegs must
// store the new state only afterwards.
void RaptorLegsLogics::AdvanceIdle(int32_t animState, bool onFeetSeat)
{
    if (animState != kAnimStand || onFeetSeat) {
        m_idlePhase = 0;
        return;
    }
    const uint32_t now = ItemClock::Now();
    // The first standing frame starts the wait.
    if (m_lastAnimState != kAnimStand) {
        m_idleSince = now;
        return;
    }
    if (now - m_idleSince <= kRaptorIdleWaitMs)
        return;
    // The phase comes from the shared clock: tick 600 gives 2 % 2 = 0, tick 900 gives 3 % 2 = 1.
    const int32_t phase = static_cast<int32_t>((now / kRaptorIdleFlipMs) % 2);
    if (phase != m_idlePhase) {
        ++m_idleToggles;
        m_idlePhase = phase;
    }
    // A run may end only in phase 0, so the legs wait in their normal cell.
    if (m_idlePhase != 0)
        return;
    // Drawn again on each call that gets here, so runs differ in length.
    const int32_t limit = RandomRangeInt(RandomInt(4), 10);
    if (m_idleToggles > limit) {
        m_idleSince = now;
        m_idleToggles = 0;
    }
}

void RaptorLegsLogics::RenderLegs(float x, float y, uint32_t color, bool flipX, int32_t legFrame)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const uint16_t feet = d->m_clothes[kSlotFeet];
    const int32_t animState = d->m_animState;
    const bool onFeetSeat = d->IsSeatedOnFeetItem();
    AdvanceIdle(animState, onFeetSeat);
    m_lastAnimState = animState;
    if (!m_pRenderObject)
        return;
    if (!IsFootwearOffsetGroupC(feet) && !IsFootwearOffsetGroupD(feet)) {
        const CL_Vec2<float> s = m_pScale ? *m_pScale : CL_Vec2<float>{};
        const CellDraw how{.size = s, .alignment = 2, .color = color, .mirror = flipX};
        if (m_pBodySurface)
            DrawItemCell(*m_pRenderObject, m_pBodySurface, {m_cell[0] + m_idlePhase, m_cell[1]}, {x, y}, how);
        if (m_pLegsSurface) {
            // Undoes the body lift so the feet stay on the ground: an offset of -6 at scale 1 puts
            // the legs 6 pixels below y. Seated on a feet item, the leg offsets are ignored.
            const float base = y - GetBodyOffset(d).y * d->m_scale.y;
            const float first = onFeetSeat ? base : base + s.y * d->m_backLegOffset;
            const float second = onFeetSeat ? base : base + s.y * d->m_frontLegOffset;
            // The back leg is drawn first, so the front leg covers it.
            DrawItemCell(*m_pRenderObject, m_pLegsSurface, {4 + m_idlePhase, 4}, {x, first}, how);
            DrawItemCell(*m_pRenderObject, m_pLegsSurface, {4 + m_idlePhase, 5}, {x, second}, how);
        }
        return;
    }
    // Reached for footwear of the two groups above, which gets just an overlay in the skin color.
    // It needs a lowest color byte of at least 225, and feet item 7144 gets none.
    if ((color & 0xFF) >= 225 && feet != kRaptorBareLegsExceptFeet && m_pRenderObject->m_pAvatarRenderer)
        m_pRenderObject->m_pAvatarRenderer->DrawLegOverlay(x, y, d->m_skinColor, flipX, legFrame);
}

void RaptorLegsLogics::UpdateEffects()
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    ParticleManager* particles = ItemParticles();
    if (!d || !particles)
        return;
    if (d->m_animState == kAnimDying) {
        if (!m_beamStarted) {
            // The beam starts 200 pixels away on the upper diagonal and aims at the death
            // position: about (+141, -141) from it facing left, (-141, -141) facing right.
            const float a = d->m_facingLeft ? kRaptorPi / 4.0f : 3.0f * kRaptorPi / 4.0f;
            const CL_Vec2<float> from{m_deathPos.x + kRaptorBeamReach * std::cos(a),
                                      m_deathPos.y + kRaptorBeamReach * std::sin(-kRaptorPi / 4.0f)};
            if (ParticleEmitter* beam = StartBurst(d->m_itemEmitters.OwnerFor(m_itemId), kRaptorBeamEffect, from, 0.0f)) {
                beam->m_vars.m_targetPos = m_deathPos;
                beam->m_vars.m_value = d->m_facingLeft ? 45.0f : -45.0f;
            }
            // Set even when no emitter was to be had, so the beam is tried once per death.
            m_beamStarted = 1;
        }
        // Sparks and flash follow 350 ms after the recorded death. The sparks scatter over the 32
        // by 32 pixels up and left of that point.
        if (ItemClock::Now() - m_deathTime > kRaptorBurstDelayMs && !m_burstShown) {
            for (int32_t i = 0; i < kRaptorSparkCount; ++i)
                particles->SpawnEffect(kRaptorSparkEffect, m_deathPos.x + RandomRangeFloat(-32.0f, 0.0f),
                                       m_deathPos.y + RandomRangeFloat(-32.0f, 0.0f), RandomRangeFloat(0.0f, 359.0f),
                                       20.0f, 0.0f, 0);
            particles->SpawnEffect(kRaptorFlashEffect, m_deathPos.x, m_deathPos.y, 0.0f, 1.0f, 0.0f, 0);
            m_burstShown = 1;
        }
    }
    // Spawns on each update while walking, so the density of the steps follows how often this
    // method is called.
    if (d->m_animState == kAnimWalk && d->m_onGround) {
        const CL_Vec2<float> at = d->m_pos + d->m_renderOffset;
        particles->SpawnEffect(kRaptorStepEffect, at.x, at.y, d->m_facingLeft ? 0.0f : 180.0f, 0.0f, 0.0f, 0);
    }
}
