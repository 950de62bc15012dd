// The "/dance" emote: the plain dance's beats, swinging arms and bouncing legs, and the timed end that
// punch effects set for instrument play.
#include "avatar/AvatarRenderData.h"

#include "avatar/AvatarHost.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

// Hand items played as instruments while dancing.
bool IsInstrumentInHand(uint16_t hand)
{
    constexpr std::array<uint16_t, 12> kInstruments{1570, 1710, 1712, 6044, 10526, 1714,
                                                    4644, 9618, 10816, 9620, 7246, 7996};
    return std::find(kInstruments.begin(), kInstruments.end(), hand) != kInstruments.end();
}

// How far apart two angles are along the shorter arc, 0..180.
float DanceArcDistance(float a, float b)
{
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180 ? 360 - d : d;
}

}  // namespace

void AvatarRenderData::SetDanceEndTick(uint32_t ms)
{
    m_danceEndTick = static_cast<int32_t>(GetAvatarHost().GetNowTick() + ms);
}

void AvatarRenderData::CheckDanceEnd()
{
    if (m_danceEndTick == 0)
        return;
    const int32_t now = static_cast<int32_t>(GetAvatarHost().GetNowTick());
    if (m_danceEndTick - now < 0) {
        m_animState = kAnimStand;
        m_danceEndTick = 0;
    }
}

void AvatarRenderData::UpdateDanceEmote()
{
    if (std::fabs(m_velocity.x) > 10 || std::fabs(m_velocity.y) > 10) {
        StartWalk();
        return;
    }
    const uint16_t* clothes = GetClothes(true);
    if (IsInstrumentInHand(clothes[kSlotHand]))
        CheckDanceEnd();
    else
        RunPlainDance(clothes);
    if (clothes[kSlotFeet] == 10390)
        m_backLegOffset = m_frontLegOffset = 0;
}

void AvatarRenderData::RunPlainDance(const uint16_t* clothes)
{
    const uint16_t hand = clothes[kSlotHand];
    const uint16_t back = clothes[kSlotBack];
    m_animTime += m_frameDelta;
    m_faceFrame = 8;
    if (hand == 3300 || back == 7670)
        m_faceFrame = 17;
    TurnTowardTarget(m_animStep >= 2, false);

    const bool oddBeat = m_animStep == 1 || m_animStep == 3;
    const float target = oddBeat ? (m_animSubStep ? 315.0f : 45.0f) : (m_animSubStep ? 225.0f : 135.0f);
    const float away = DanceArcDistance(m_backArmAngle, target);
    const float rate = away > 90 && away < 180 ? 1000.0f : 560.0f;
    TurnAngleTowards(&m_backArmAngle, target, rate * m_frameDelta);
    TurnAngleTowards(&m_frontArmAngle, 360 - target, rate * m_frameDelta);
    MoveLegsTowardTargets(10 * m_frameDelta);

    if (DanceArcDistance(m_backArmAngle, target) <= 1) {
        m_animSubStep = m_animSubStep ? 0 : 1;
        ParticleManager* particles = GetWorldParticleManager();
        if (particles && (hand == 3300 || back == 7670)) {
            const CL_Vec2<float> at = hand == 3300 ? CL_Vec2<float>(m_pos.x + 12, m_pos.y - 6)
                                                   : CL_Vec2<float>(m_pos.x, m_pos.y - 32 + 4 * SinPulseSystem(1000));
            const float angle = RandomRangeFloat(0, 360);
            particles->SpawnEffect(163, at.x, at.y, angle, RandomRangeFloat(10, 100), 0, 0);
        }
    }
    if (m_backLegOffset == m_backLegTarget) {
        const bool down = m_backLegTarget != -2;
        m_backLegTarget = down ? -2.0f : 1.0f;
        if (hand == 3594) {
            const bool clatter = down == oddBeat;
            const std::string sound = clatter ? std::string("audio/clatter2.wav") : GetAvatarHost().GetItemSound(3594);
            if (!sound.empty())
                GetAvatarHost().PlayPositionedSound(m_pos, sound);
        }
    }
    m_frontLegOffset = m_backLegOffset;
    m_frontLegTarget = m_backLegTarget;
    while (m_animTime >= 1) {
        m_animTime -= 1;
        m_animStep = static_cast<uint8_t>((m_animStep + 1) % 4);
    }
}
