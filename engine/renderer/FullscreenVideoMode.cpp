// The full-screen mode, the task bar and the window style.
#include "engine/renderer/FullscreenVideoMode.h"

#include "engine/core/BaseApp.h"
#include "engine/platform/AppWindowSystem.h"
#include "engine/platform/PlatformInfo.h"
#include "platform/window/WindowSystem.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Reads the desktop size and work area on request and works out from them the task bar's
// rectangle, the largest window client beside the bar, and the window style.
// GetFullscreenVideoMode joins these steps: it takes the bar and then the frame off the desktop
// size and stores the result in one shared object. The application's full-screen and borderless
// flags steer both the size and the style. With no application object both flags count as off, and
// with no window system there is no bar and rectangles come back unchanged.
bool AppIsFullscreen()
{
    const BaseApp* app = GetBaseApp();
    return app && app->IsFullscreen();
}

bool AppIsBorderless()
{
    const BaseApp* app = GetBaseApp();
    return app && app->IsBorderlessWindowMode();
}

// The task bar as the complement of the desktop's work area: a band along one edge, or nothing.
TaskbarRect TaskbarFromWorkArea(int32_t width, int32_t height)
{
    const platform::window::WindowSystem* window = GetAppWindowSystem();
    if (!window)
        return {};
    const platform::window::WindowRect work = window->WorkArea();
    // The edges are tested in the order top, bottom, left, right and the first gap wins, so only
    // one band is returned. On a 1920x1080 desktop whose work area ends at 1040, the bar is {0,
    // 1040, 1920, 1080}.
    if (work.top > 0)
        return {0, 0, width, work.top};
    if (work.bottom < height)
        return {0, work.bottom, width, height};
    if (work.left > 0)
        return {0, 0, work.left, height};
    if (work.right < width)
        return {work.right, 0, width, height};
    return {};
}

}  // namespace

const FullscreenVideoMode& GetFullscreenVideoMode()
{
    // Callers get a reference to this one object, so a later call changes the values they still
    // hold. Copy what must stay fixed.
    static FullscreenVideoMode mode;
    int desktopWidth = 0;
    int desktopHeight = 0;
    GetDesktopSize(desktopWidth, desktopHeight);
    const bool fullscreen = AppIsFullscreen();
    const TaskbarRect taskbar = fullscreen ? TaskbarRect{} : TaskbarFromWorkArea(desktopWidth, desktopHeight);
    const int32_t taskbarWidth = std::abs(taskbar.right - taskbar.left);
    const int32_t taskbarHeight = std::abs(taskbar.bottom - taskbar.top);
    // A bar as tall as the desktop costs width, one as wide costs height: a bar of 1920x40 on
    // 1920x1080 leaves 1920x1040.
    int32_t usableWidth = taskbarHeight == desktopHeight ? desktopWidth - taskbarWidth : desktopWidth;
    int32_t usableHeight = taskbarWidth == desktopWidth ? desktopHeight - taskbarHeight : desktopHeight;
    if (!fullscreen) {
        const uint32_t style = AppIsBorderless() ? (kVideoWindowStyleFramed & kVideoWindowStyleMask) : kVideoWindowStyleFramed;
        // The frame is measured by enlarging the usable area, and that growth is then taken off.
        // If 1920 grows to 1936, the client keeps 1904.
        const VideoRect framed = AdjustWindowRectForStyle({0, 0, usableWidth, usableHeight}, style);
        usableWidth -= (framed.right - framed.left) - usableWidth;
        usableHeight -= (framed.bottom - framed.top) - usableHeight;
    }
    mode.width = static_cast<uint32_t>(desktopWidth);
    mode.height = static_cast<uint32_t>(desktopHeight);
    // Held at zero before the cast, because a negative int32_t would turn into a huge unsigned
    // size.
    mode.usableWidth = static_cast<uint32_t>(std::max(usableWidth, 0));
    mode.usableHeight = static_cast<uint32_t>(std::max(usableHeight, 0));
    mode.taskbar = taskbar;
    return mode;
}

int32_t GetTaskbarEdge(const FullscreenVideoMode& mode)
{
    const TaskbarRect& bar = mode.taskbar;
    if (static_cast<uint32_t>(std::abs(bar.right - bar.left)) == mode.usableWidth)
        return bar.top == 0 ? TASKBAR_TOP : TASKBAR_BOTTOM;
    if (static_cast<uint32_t>(std::abs(bar.bottom - bar.top)) == mode.usableHeight)
        return bar.left != 0 ? TASKBAR_RIGHT : TASKBAR_LEFT;
    return TASKBAR_BOTTOM;
}

uint32_t GetVideoWindowStyle()
{
    // The mask clears the bits 0x00C80000 of the framed style, which leaves 0x80000008.
    if (AppIsFullscreen() || AppIsBorderless())
        return kVideoWindowStyleFramed & kVideoWindowStyleMask;
    return kVideoWindowStyleFramed;
}

VideoRect AdjustWindowRectForStyle(VideoRect rect, uint32_t style)
{
    const platform::window::WindowSystem* window = GetAppWindowSystem();
    if (!window)
        return rect;
    const platform::window::WindowRect adjusted =
        window->AdjustForFrame({rect.left, rect.top, rect.right, rect.bottom}, style);
    return {adjusted.left, adjusted.top, adjusted.right, adjusted.bottom};
}
