// Particle::Setup: the part common to every legacy id, the set-up sounds, the ids that turn into
// another at set-up and the ids that read a net id from the scale argument.
#include "engine/core/FloatToInt.h"
#include "engine/util/RandomUtils.h"
#include "source/session/ServerProtocolVersion.h"
#include "source/particles/Particle.h"
#include "source/particles/ParticleClock.h"
#include "source/particles/ParticleManager.h"

#include <algorithm>
#include <bit>
#include <iterator>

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

// Ids whose set-up turns them into the first id of their group, the variant kept in m_frame.
struct LegacyVariantGroup {
    int32_t base;
    int32_t last;
};

constexpr LegacyVariantGroup kLegacyVariantGroups[] = {{37, 40}, {348, 351}, {354, 357}};

constexpr int32_t kNetIdInScaleProtocol = 28;

// Ids recycled first when the pool is full.
constexpr int32_t kLowPriorityLegacyIds[] = {42, 45, 117, 118, 195, 225, 288};
// Ids whose life starts running 100 ms after the set-up.
constexpr int32_t kDelayedLegacyIds[] = {380, 381};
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
                     float /*value*/, int32_t param)
{
    // Every member starts from zero: an id without a set-up row of its own must not keep the life
    // or opacity of the particle that held the slot before.
    *this = Particle{};
    m_type = type;
    m_x = x;
    m_y = y;
    m_angle = angle;
    m_scale = scale;
    m_param = param;
    m_startTick = manager.GetClock().GetActiveTick();

    for (const LegacySetupSound& sound : kLegacySetupSounds) {
        if (type >= sound.first && type <= sound.last && SetupSoundApplies(sound.condition, angle, scale))
            manager.PlayEffectSound(x, y, sound.file);
    }
    if (type == 83 || type == 132 || type == 148) {
        // Callers pass an avatar's net id through the float: as its bits from protocol 28 on.
        m_param = GetServerProtocolVersion() >= kNetIdInScaleProtocol ? std::bit_cast<int32_t>(scale)
                                                                      : TruncateToInt(scale);
    }
    if (std::ranges::find(kLowPriorityLegacyIds, type) != std::end(kLowPriorityLegacyIds))
        m_priority = 0;
    if (std::ranges::find(kDelayedLegacyIds, type) != std::end(kDelayedLegacyIds))
        m_startDelayMs = kLegacyStartDelayMs;
    if (type == 22 && RandomInt(2) == 1)
        m_type = 23;
    for (const LegacyVariantGroup& group : kLegacyVariantGroups) {
        if (type > group.base && type <= group.last) {
            m_type = group.base;
            m_frame = type - group.base;
        }
    }
}
