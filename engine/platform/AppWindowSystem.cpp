// The installed window system.
#include "engine/platform/AppWindowSystem.h"

namespace {
// Whoever installs the window system must keep it alive until it is replaced or removed, as the
// getter hands out this same pointer.
platform::window::WindowSystem* g_windowSystem = nullptr;
bool g_altEnterShortcut = true;
}

platform::window::WindowSystem* GetAppWindowSystem() { return g_windowSystem; }

void SetAppWindowSystem(platform::window::WindowSystem* windowSystem) { g_windowSystem = windowSystem; }

void SetAltEnterFullscreenShortcut(bool on) { g_altEnterShortcut = on; }

bool IsAltEnterFullscreenShortcutOn() { return g_altEnterShortcut; }
