// The window system the program runs on, for the engine code that asks the desktop about the
// window (video modes, the frame loop). Null until the program's entry installs one; code that
// reads it then acts as if there were no task bar and no window frame. Also the frame loop's
// Alt+Enter full-screen shortcut, which the game switches off before the window exists.
#pragma once

namespace platform::window {
class WindowSystem;
}

platform::window::WindowSystem* GetAppWindowSystem();
// Not owned; null removes it.
void SetAppWindowSystem(platform::window::WindowSystem* windowSystem);

// On at start.
void SetAltEnterFullscreenShortcut(bool on);
bool IsAltEnterFullscreenShortcutOn();
