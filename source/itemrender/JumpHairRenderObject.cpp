/*
 * Picks the hair's frames by jump phase and runs a coloured particle trail during some falls. Init
 * fills four frame lists, and Update copies the matching one into m_frames before the base Update
 * works with it. UpdateEffects starts the trail once per fall and ends it through OnUnequip.
 */
#include "itemrender/JumpHairRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "source/particles/ParticleEmitter.h"

#include "engine/util/MathUtils.h"

namespace {

constexpr ItemCell kJumpGround[] = {{1, 3}};
constexpr ItemCell kJumpFlap[] = {{3, 3}, {4, 3}};
constexpr ItemCell kJumpRise[] = {{2, 3}};
constexpr ItemCell kJumpFall[] = {{5, 3}};
constexpr uint32_t kJumpPeriodMs = 100;
constexpr int32_t kJumpTrail = 56;
constexpr CL_Vec2<float> kJumpTrailOffset{-2.0f, -38.0f};

}  // namespace

JumpHairRenderObject::JumpHairRenderObject() : GenericAvatarRenderObject(kSlotHair, 5482) { Init(); }

void JumpHairRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_flags |= kGenericAnimateFrames;
    m_groundFrames.assign(std::begin(kJumpGround), std::end(kJumpGround));
    m_flapFrames.assign(std::begin(kJumpFlap), std::end(kJumpFlap));
    m_riseFrames.assign(std::begin(kJumpRise), std::end(kJumpRise));
    m_fallFrames.assign(std::begin(kJumpFall), std::end(kJumpFall));
    // Only the flap list has more than one cell, so the period shows only there: two cells, 200 ms
    // a round.
    m_framePeriod = kJumpPeriodMs;
}

void JumpHairRenderObject::Update()
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (d) {
        // Negative y velocity is upwards, and exactly 0 in the air counts as rising, so the top of
        // a jump keeps the rise cell. The frame count is refreshed with the list because the lists
        // differ in length.
        if (d->m_onGround)
            m_frames = m_groundFrames;
        else if (d->m_velocity.y <= 0.0f)
            m_frames = m_riseFrames;
        else
            m_frames = d->m_pNetAvatar && d->m_itemGlideUsed ? m_flapFrames : m_fallFrames;
        m_frameCount = static_cast<uint32_t>(m_frames.size());
    }
    GenericAvatarRenderObject::Update();
}

void JumpHairRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                         bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d || d->IsBodyHiddenByFeetItem(true))
        return;
    ParticleEmitter& trail = GetParticles();
    const bool falling = !d->m_onGround && d->m_velocity.y > 0.0f;
    if (falling && (d->m_itemGlideUsed || d->m_jumpEffectTimer > 0.0f)) {
        // A running trail is left as it is, so offset and colour are fixed when it starts; a new
        // hair colour shows from the next start.
        if (IsRunningEffect(trail, kJumpTrail))
            return;
        trail.Setup(kJumpTrail, d->m_pos + d->m_renderOffset, 0.0f, false);
        trail.m_vars.m_offset = kJumpTrailOffset;
        // The low byte of the colour is not used, and 0 means no colour was set and gives white.
        // For 0xFF8000FF the three components become 0, about 0.5 and 1.
        const uint32_t c = d->m_hairColor != 0 ? d->m_hairColor : ItemColor::kWhite;
        trail.m_vars.m_color = {static_cast<float>((c >> 8) & 0xFF) / 255.0f,
                                static_cast<float>((c >> 16) & 0xFF) / 255.0f, static_cast<float>(c >> 24) / 255.0f};
    } else if (IsRunningEffect(trail, kJumpTrail)) {
        OnUnequip(d);
    }
}

void JumpHairRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}
