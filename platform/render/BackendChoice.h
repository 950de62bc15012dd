// Which backend the renderer kit draws with, and the GL context it draws into. A client with a
// real window whose GL context is current picks OpenGL; headless runs pick the software
// rasteriser; an option can force either.
#pragma once

#include "platform/render/RenderBackend.h"

#include <cstdint>
#include <string_view>

namespace platform::render {

// A GL context that someone else (the window layer) created and made current on the thread
// that drives the kit. The kit draws into a picture of its own and, at each frame's end, copies
// it onto the context's default framebuffer scaled to the drawable; the window then presents it.
struct GlContextHooks {
    // Looks up a GL function by name (SDL_GL_GetProcAddress, eglGetProcAddress).
    void* (*getProcAddress)(const char* name) = nullptr;
    // The drawable's size in pixels now (SDL_GL_GetDrawableSize); `user` is passed back.
    // Without it the picture is drawn but not shown.
    void (*drawableSize)(void* user, int* width, int* height) = nullptr;
    void* user = nullptr;
};

struct BackendChoice {
    BackendKind kind = BackendKind::Software;
    // For OpenGL: the window's context. Without a getProcAddress the kit makes a headless
    // context of its own (EGL without a display server).
    GlContextHooks window;
    // For the software backend: threads that rasterise, 0 for one per processor.
    uint32_t softwareThreads = 0;
};

// The choice for a client: OpenGL over `window` when there is one, software otherwise. `forced`
// ("software" or "opengl", from the command line or settings; empty for none) overrides; any
// other text is ignored with a log line.
BackendChoice ChooseBackend(const GlContextHooks* window, std::string_view forced);

}  // namespace platform::render
