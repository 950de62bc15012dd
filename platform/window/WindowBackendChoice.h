// Which window backend the program runs on: SDL2 where a display can be opened, headless otherwise.
// The environment variable BRAMBLIA_WINDOW or the command-line option --window= ("sdl2", "sdl" or
// "headless") forces either; the option wins over the variable.
#pragma once

#include "platform/window/WindowSystem.h"

#include <memory>
#include <string>

namespace platform::window {

enum class WindowBackend {
    Automatic,
    Headless,
    Sdl,
};

inline constexpr const char* kWindowBackendVariable = "BRAMBLIA_WINDOW";

// The backend a value names; Automatic for an empty or unknown value.
WindowBackend ParseWindowBackend(const std::string& value);
// The option's choice when it makes one, else the variable's.
WindowBackend ChooseWindowBackend(const std::string& optionValue, const char* variableValue);

// The window system for the choice. A forced SDL2 backend that cannot open a display gives null;
// the automatic choice tries SDL2 only where DISPLAY or WAYLAND_DISPLAY names a display, and falls
// back to the headless one.
std::unique_ptr<WindowSystem> CreateWindowSystem(WindowBackend backend);

}  // namespace platform::window
