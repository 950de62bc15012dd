// The colours and shapes of each world background's scenery, found by a part of the picture's file
// name ("desert", "snow", "mtn_vul"...), so every background keeps a palette of its own: its sky, its
// ground and the rim along the ground's top, and the outline its hills take.
#pragma once

#include "tools/gamedata/Picture.h"

#include <cstdint>
#include <string_view>

enum class HillShape : uint8_t {
    Rolling,   // smooth rounded hills
    Peaks,     // mountains with snow or glowing tops
    Dunes,     // long low waves with ripples
    Skyline,   // buildings with lit windows
    Forest,    // a row of rounded tree tops
};

struct SceneryPalette {
    const char* fragment;
    Rgba skyTop;
    Rgba skyBottom;
    Rgba ground;
    Rgba rim;
    HillShape shape;
};

// The palette of the first row whose fragment the name holds; a palette made from the name's hash
// when none does.
SceneryPalette FindSceneryPalette(std::string_view name);

// How far back a layer of scenery stands, 0 (nearest) to 3, from its name: the digit of "hills2",
// or words like "back", "mid" and "front".
int32_t SceneryDepth(std::string_view name);
