// Choosing and making the window backend.
#include "platform/window/WindowBackendChoice.h"

#include "platform/window/HeadlessWindowSystem.h"
#include "platform/window/SdlWindowSystem.h"

#include <cstdlib>

namespace platform::window {

WindowBackend ParseWindowBackend(const std::string& value)
{
    if (value == "headless")
        return WindowBackend::Headless;
    if (value == "sdl" || value == "sdl2")
        return WindowBackend::Sdl;
    return WindowBackend::Automatic;
}

WindowBackend ChooseWindowBackend(const std::string& optionValue, const char* variableValue)
{
    const WindowBackend option = ParseWindowBackend(optionValue);
    if (option != WindowBackend::Automatic)
        return option;
    return ParseWindowBackend(variableValue ? variableValue : "");
}

namespace {

bool DisplayVariableIsSet(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value;
}

}  // namespace

std::unique_ptr<WindowSystem> CreateWindowSystem(WindowBackend backend)
{
    if (backend == WindowBackend::Headless)
        return std::make_unique<HeadlessWindowSystem>();
    // Without a display to name, SDL's attempts only print their failures (Wayland's client library
    // complains about XDG_RUNTIME_DIR on a server without a desktop).
    const bool displayNamed = DisplayVariableIsSet("DISPLAY") || DisplayVariableIsSet("WAYLAND_DISPLAY");
    if (backend == WindowBackend::Automatic && !displayNamed)
        return std::make_unique<HeadlessWindowSystem>();
    std::unique_ptr<WindowSystem> sdl = SdlWindowSystem::Open();
    if (sdl || backend == WindowBackend::Sdl)
        return sdl;
    return std::make_unique<HeadlessWindowSystem>();
}

}  // namespace platform::window
