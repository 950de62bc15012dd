// The GL context a window made for the renderer kit: how the kit finds the context's functions
// and the size of the drawable it copies each finished frame onto. Small on purpose, so that the
// window layer can hand it over without the kit's headers.
#pragma once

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

}  // namespace platform::render
