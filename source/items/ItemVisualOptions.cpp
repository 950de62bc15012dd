// The item option text; see ItemVisualOptions.h.
#include "items/ItemVisualOptions.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Log.h"
#include "engine/core/ServerLogLimiter.h"
#include "engine/util/TextUtils.h"

#include <algorithm>
#include <cmath>

namespace {

using Options = ItemVisualOptions;

// What the pose makes of the numbers: an arm angle turns within a circle either way, a shot's place
// moves a few pixels along and across the arm, and shots come seconds apart at the most.
constexpr float kLargestArmAngle = 360.0f;
constexpr float kLargestPatternOffset = 128.0f;
constexpr float kLongestFireRate = 10.0f;

// `value` held to [low, high]; a value that is no finite number is `fallback`. Either is logged
// (an option text is read once per item, but a server sends item databases as often as it likes).
float HeldOption(const std::string& key, const std::string& text, float value, float low, float high, float fallback)
{
    const bool finite = std::isfinite(value);
    const float held = finite ? std::clamp(value, low, high) : fallback;
    if (held != value) {
        static ServerLogLimiter limiter("Item option out of range");
        if (limiter.Allow(key, GetTick(TIMER_SYSTEM)))
            LogMessage("Item option %s: \"%s\" is %s; %g is taken", key.c_str(), text.c_str(),
                       finite ? "beyond what the pose uses" : "no finite number", static_cast<double>(held));
    }
    return held;
}

struct SwitchWord {
    const char* word;
    bool Options::*field;
};

constexpr SwitchWord kSwitchWords[] = {
    {"ONPUNCHSTART", &Options::onPunchStart},
    {"OP_WITH_PE_GUN_FLARE", &Options::withGunFlare},
    {"UPDATEPUNCH", &Options::updatePunch},
    {"UP_SPINARM2", &Options::spinArm2},
    {"RFA_HIDEITEM", &Options::hideItem},
    {"OP_ARM1TARGET", &Options::arm1Target},
    {"OP_ARM2TARGET", &Options::arm2Target},
    {"EXTEND_FROM_EMITTER", &Options::extendFromEmitter},
    {"OP_P2FACING", &Options::p2Facing},
};

struct IntegerKey {
    const char* key;
    int32_t Options::*field;
};

constexpr IntegerKey kIntegerKeys[] = {
    {"op_particle2", &Options::particle2},
    {"op_particle1", &Options::particle1},
    {"op_punch_pattern", &Options::punchPattern},
    {"up_face", &Options::face},
};

// Keys whose value is read as an integer but kept as a float angle, with the flag that says it is set.
struct AngleKey {
    const char* key;
    float Options::*angle;
    bool Options::*isSet;
};

constexpr AngleKey kAngleKeys[] = {
    {"up_arm1", &Options::arm1Angle, &Options::hasArm1Angle},
    {"up_arm2", &Options::arm2Angle, &Options::hasArm2Angle},
};

void ApplySwitch(Options& options, const std::string& word)
{
    for (const SwitchWord& entry : kSwitchWords) {
        if (word == entry.word)
            options.*entry.field = true;
    }
}

void ApplyKey(Options& options, const std::string& key, const std::string& value)
{
    for (const IntegerKey& entry : kIntegerKeys) {
        if (key == entry.key)
            options.*entry.field = StringToInt(value, key);
    }
    for (const AngleKey& entry : kAngleKeys) {
        if (key == entry.key) {
            options.*entry.angle = HeldOption(key, value, static_cast<float>(StringToInt(value, key)), -kLargestArmAngle,
                                              kLargestArmAngle, 0.0f);
            options.*entry.isSet = true;
        }
    }
    if (key == "op_audio") {
        options.audio = value;
    } else if (key == "op_params") {
        // 0 is a parameter's default: the pattern's own place.
        for (const std::string& piece : SplitString(value, ","))
            options.params.push_back(
                HeldOption(key, piece, StringToFloat(piece, key), -kLargestPatternOffset, kLargestPatternOffset, 0.0f));
    } else if (key == "fire_rate") {
        // A rate that is no number is no rate: the punch keeps the pace it has without one.
        const float rate = StringToFloat(value, key);
        options.hasFireRate = std::isfinite(rate);
        options.fireRate = HeldOption(key, value, rate, 0.0f, kLongestFireRate, 0.0f);
    }
}

}  // namespace

void ItemVisualOptions::Parse(const std::string& text)
{
    for (const std::string& entry : SplitString(text, ";")) {
        if (entry.empty())
            continue;
        if (entry.find(':') == std::string::npos) {
            ApplySwitch(*this, entry);
            continue;
        }
        const std::vector<std::string> pieces = SplitString(entry, ":");
        ApplyKey(*this, pieces[0], pieces.size() > 1 ? pieces[1] : std::string());
    }
}
