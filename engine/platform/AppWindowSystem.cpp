// The installed window system.
#include "engine/platform/AppWindowSystem.h"

namespace {
platform::window::WindowSystem* g_windowSystem = nullptr;
}

platform::window::WindowSystem* GetAppWindowSystem() { return g_windowSystem; }

void SetAppWindowSystem(platform::window::WindowSystem* windowSystem) { g_windowSystem = windowSystem; }
