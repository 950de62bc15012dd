// The textured progress bar of dialogs: a background frame of a texture sheet, the frame under it
// stretched to the value's share as the fill, and a centred text. Game thread only.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <string>

class Entity;

struct DialogTexturedBar {
    // The width the parser worked out from the sizing mode; the height is the frame's.
    float width = 0.0f;
    std::string file;
    int32_t column = 0;
    int32_t row = 0;
    std::string text;
    int32_t value = 0;
    int32_t maximum = 0;
    float xOffset = 0.0f;
    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    std::string backgroundName;
    float fillXOffset = 0.0f;
};

// Placed at the cursor, which moves down by the bar's height once every part is made. A texture that
// cannot be loaded (or frames of no size) is reported in the console and builds nothing.
void AddDialogTexturedProgressBar(Entity* parent, CL_Vec2<float>* cursor, const DialogTexturedBar& bar);
