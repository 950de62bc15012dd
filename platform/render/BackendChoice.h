// Which backend the renderer kit draws with, and the GL context it draws into. A client with a
// real window whose GL context is current picks OpenGL; headless runs pick the software
// rasteriser; an option can force either.
#pragma once

#include "platform/render/GlContextHooks.h"
#include "platform/render/RenderBackend.h"

#include <cstdint>
#include <string_view>

namespace platform::render {

struct BackendChoice {
    BackendKind kind = BackendKind::Software;
    // For OpenGL: the window's context. Without a getProcAddress the kit makes a headless
    // context of its own (EGL without a display server).
    GlContextHooks window;
    // For the software backend: threads that rasterise, 0 for one per processor.
    uint32_t softwareThreads = 0;
};

// The environment variable that forces the client's renderer as its --renderer= option does.
inline constexpr const char* kRendererVariable = "BRAMBLIA_RENDERER";

// The renderer a client is forced to: the option's value when it has one, else the environment
// variable's (null when unset); empty for none.
std::string_view ForcedRenderer(std::string_view optionValue, const char* variableValue);

// The choice for a client: OpenGL over `window` when there is one, software otherwise. `forced`
// ("software" or "opengl", from the command line or settings; empty for none) overrides; any
// other text is ignored with a log line.
BackendChoice ChooseBackend(const GlContextHooks* window, std::string_view forced);

}  // namespace platform::render
