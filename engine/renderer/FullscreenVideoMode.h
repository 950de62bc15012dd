// The one full-screen mode: the desktop's resolution, the largest window client that fits beside
// the task bar, and the task bar's rectangle. It is read again from the desktop on every request,
// so nothing caches a desktop that has changed.
#pragma once

#include "engine/renderer/VideoMode.h"

#include <cstdint>

// Window styles: framed (popup, caption, system menu) and bare (full screen or borderless).
inline constexpr uint32_t kVideoWindowStyleFramed = 0x80C80008;
inline constexpr uint32_t kVideoWindowStyleMask = 0xFF30FFFF;

struct TaskbarRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

struct FullscreenVideoMode final : VideoMode {
    FullscreenVideoMode() : VideoMode("FullscreenMode", 0, 0, 0.0f, 0, 0) {}

    // (usable width, usable height).
    VideoSize GetSize() const override { return {usableWidth, usableHeight}; }

    uint32_t usableWidth = 0;
    uint32_t usableHeight = 0;
    TaskbarRect taskbar;
};

// The task bar's side.
enum eTaskbarEdge : int32_t {
    TASKBAR_BOTTOM = 0,
    TASKBAR_TOP = 1,
    TASKBAR_LEFT = 2,
    TASKBAR_RIGHT = 3,
};

// Refreshes the process-wide full-screen mode from the desktop and returns it.
const FullscreenVideoMode& GetFullscreenVideoMode();
int32_t GetTaskbarEdge(const FullscreenVideoMode& mode);
// The window style for the current full-screen and borderless settings.
uint32_t GetVideoWindowStyle();

// A window rectangle (right and bottom exclusive).
struct VideoRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};
// The rectangle enlarged by the window frame of `style` (unchanged without a window system).
VideoRect AdjustWindowRectForStyle(VideoRect rect, uint32_t style);
