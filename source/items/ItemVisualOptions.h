// How an item looks while an avatar punches or shoots with it, parsed from the item's option text:
// entries separated by ";", each a switch word or a key, a ":" and a value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ItemVisualOptions {
    // Applies the entries of `text` in order; unknown keys and words are ignored. A number that is no
    // finite one takes its option's default (a parameter 0, no fire rate), and one beyond what the
    // pose uses is held to it (arm angles to a turn either way, parameters to 128 pixels, the fire
    // rate to 0 to 10 seconds); either with a log line at a limited rate.
    void Parse(const std::string& text);

    bool onPunchStart = false;
    int32_t particle2 = 0;
    int32_t particle1 = 0;
    int32_t punchPattern = 0;
    std::string audio;
    bool withGunFlare = false;
    std::vector<float> params;
    bool updatePunch = false;
    int32_t face = 0;
    bool spinArm2 = false;
    bool hasArm1Angle = false;
    float arm1Angle = 0.0f;
    bool hasArm2Angle = false;
    float arm2Angle = 0.0f;
    bool arm1Target = false;
    bool arm2Target = false;
    bool hideItem = false;
    bool extendFromEmitter = false;
    float fireRate = 0.0f;
    bool hasFireRate = false;
    bool p2Facing = false;
};
