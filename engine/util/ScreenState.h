// The process-wide description of the screen that layout reads: the size layout uses, the window's
// device size, orientation, emulated platform, pixel-density cache, soft-keyboard and native-text
// focus. ScreenUtils.h holds the functions over it; this is only the data and the hooks through
// which it reaches the application.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class Entity;

// What the screen functions need of objects built above them. The application installs them at
// start-up; an empty hook does nothing (a missing size source gives 0 x 0).
struct ScreenHooks {
    // The video-mode manager's current width and height.
    CL_Vec2<int> (*currentVideoModeSize)() = nullptr;
    // Called by SetupScreenInfo while the application is alive: its OnScreenSizeChange.
    void (*screenSizeChanged)() = nullptr;
    // Fires the application's soft-keyboard signal with the new state.
    void (*softKeyboardChanged)(bool active) = nullptr;
    // Asks the entity to call its function "OnLosingNativeGUIFocus", when it has one.
    void (*nativeFocusLost)(Entity* entity) = nullptr;
};

// Orientations: 1 and 2 portrait, 3 and 4 landscape.
inline constexpr int32_t kOrientationPortrait = 1;
inline constexpr int32_t kOrientationPortraitUpsideDown = 2;
inline constexpr int32_t kOrientationLandscapeLeft = 3;
inline constexpr int32_t kOrientationLandscapeRight = 4;

// The emulated platform id's "none"; this build's own platform id is 0.
inline constexpr int32_t kNoEmulatedPlatform = -1;

struct ScreenState {
    int32_t width = 0;
    int32_t height = 0;
    int32_t deviceWidth = 0;
    int32_t deviceHeight = 0;
    int32_t orientation = kOrientationPortrait;
    // 0 = none; otherwise SetupScreenInfo stores it in place of the orientation it is given.
    int32_t forcedOrientation = 0;
    // 0 until GetDevicePPI has run; then its answer until the screen's size changes.
    int32_t devicePPI = 0;
    bool softKeyboardActive = false;
    bool orientationSwitch = false;
    Entity* nativeFocusEntity = nullptr;
    int32_t emulatedPlatformID = kNoEmulatedPlatform;
    ScreenHooks hooks;
};

// The one screen state of the process (game thread only).
ScreenState& GetScreenState();
