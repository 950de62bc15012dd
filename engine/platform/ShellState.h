// The platform shell's process-wide state: what the frame loop and the window procedure share.
// Game thread only.
#pragma once

#include "engine/platform/WindowSize.h"

#include <array>
#include <cstdint>

struct ShellState {
    static constexpr int kFingerCount = 11;

    bool quit = false;
    // Set by InitVideo; cleared while the render device is re-created. Gates updating, key-down,
    // mouse-move and mouse-button handling.
    bool ready = true;
    bool minimised = false;
    bool mouseInside = true;
    bool leftButton = false;
    bool rightButton = false;
    // Frames per second; 0 is no cap.
    int32_t fpsCap = 0;
    // Performance-clock milliseconds before which the next frame may not start.
    float nextFrameTime = 0.0f;
    uint32_t deviceCreationCount = 0;
    // Whether the screen is laid out for the size the window shows.
    WindowSize windowSize;
    uint32_t sizeMoveTimerId = 0;
    // Tick count at the start of a window move; 0 when none is timed.
    uint32_t windowMoveStart = 0;
    // The touch id each finger slot holds; -1 is free.
    std::array<int32_t, kFingerCount> fingers = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};
