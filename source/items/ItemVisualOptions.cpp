// The item option text; see ItemVisualOptions.h.
#include "items/ItemVisualOptions.h"

#include "engine/util/TextUtils.h"

namespace {

using Options = ItemVisualOptions;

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
            options.*entry.field = StringToInt(value);
    }
    for (const AngleKey& entry : kAngleKeys) {
        if (key == entry.key) {
            options.*entry.angle = static_cast<float>(StringToInt(value));
            options.*entry.isSet = true;
        }
    }
    if (key == "op_audio") {
        options.audio = value;
    } else if (key == "op_params") {
        for (const std::string& piece : SplitString(value, ","))
            options.params.push_back(StringToFloat(piece));
    } else if (key == "fire_rate") {
        options.fireRate = StringToFloat(value);
        options.hasFireRate = true;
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
