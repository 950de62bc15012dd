// Particle::Setup: the part common to every legacy id and the set-up sounds; the per-id rows are
// the set-up table's.
#include "source/particles/LegacyRules.h"
#include "source/particles/Particle.h"
#include "source/particles/ParticleClock.h"
#include "source/particles/ParticleManager.h"


namespace {

enum class SetupSoundCondition : uint8_t { kAlways, kAngleIsOne, kScaleIsZero, kScaleAtLeastThree };

struct LegacySetupSound {
    int32_t first;
    int32_t last;
    const char* file;
    SetupSoundCondition condition;
};

// One row per id range of the set-up sound table.
constexpr LegacySetupSound kLegacySetupSounds[] = {
    {37, 40, "audio/launch.wav", SetupSoundCondition::kAlways},
    {73, 73, "audio/launch.wav", SetupSoundCondition::kAlways},
    {92, 92, "audio/launch.wav", SetupSoundCondition::kAlways},
    {227, 227, "audio/launch.wav", SetupSoundCondition::kAlways},
    {348, 351, "audio/launch.wav", SetupSoundCondition::kAlways},
    {354, 357, "audio/launch.wav", SetupSoundCondition::kAlways},
    {42, 42, "audio/splat.wav", SetupSoundCondition::kAlways},
    {45, 45, "audio/splat.wav", SetupSoundCondition::kAlways},
    {195, 195, "audio/splat.wav", SetupSoundCondition::kAlways},
    {225, 225, "audio/splat.wav", SetupSoundCondition::kAlways},
    {288, 288, "audio/splat.wav", SetupSoundCondition::kAlways},
    {69, 69, "audio/metal_destroy.wav", SetupSoundCondition::kAngleIsOne},
    {106, 106, "audio/skel.wav", SetupSoundCondition::kScaleIsZero},
    {114, 114, "audio/magic.wav", SetupSoundCondition::kScaleAtLeastThree},
    {191, 191, "audio/mlaunch.wav", SetupSoundCondition::kAlways},
    {208, 208, "audio/mlaunch.wav", SetupSoundCondition::kAlways},
    {247, 247, "audio/mlaunch.wav", SetupSoundCondition::kAlways},
    {198, 198, "audio/choir.wav", SetupSoundCondition::kAlways},
};

// Ids 380 and 381 start ageing this long after their set-up.
constexpr uint32_t kLegacyStartDelayMs = 100;

bool SetupSoundApplies(SetupSoundCondition condition, float angle, float scale)
{
    switch (condition) {
    case SetupSoundCondition::kAngleIsOne: return angle == 1.0f;
    case SetupSoundCondition::kScaleIsZero: return scale == 0.0f;
    case SetupSoundCondition::kScaleAtLeastThree: return scale >= 3.0f;
    default: return true;
    }
}

}  // namespace

void Particle::Setup(ParticleManager& manager, int32_t type, float x, float y, float angle, float scale,
                     float value, int32_t param)
{
    // The common part. Opacity, variant, life and origin are left to the row, so an id that turns
    // into another in place keeps them where its new row is silent.
    m_priority = 100;
    m_type = type;
    m_x = x;
    m_y = y;
    m_angle = angle;
    m_scale = scale;
    m_frame = 0;
    m_param = param;
    m_vx = 0.0f;
    m_vy = 0.0f;
    m_startDelayMs = 0;
    m_startTick = manager.GetClock().GetActiveTick();
    m_bHasOwner = false;
    m_ownerNetID = 0;
    m_ownerStartX = 0.0f;
    m_ownerStartY = 0.0f;
    m_pivotX = 0.0f;
    m_pivotY = 0.0f;

    for (const LegacySetupSound& sound : kLegacySetupSounds) {
        if (type >= sound.first && type <= sound.last && SetupSoundApplies(sound.condition, angle, scale))
            manager.PlayEffectSound(x, y, sound.file);
    }
    ApplyLegacySetupRow(manager, *this, {type, x, y, angle, scale, value, param});
    if (type == 380 || type == 381)
        m_startDelayMs = kLegacyStartDelayMs;
}
