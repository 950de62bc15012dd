// The seam through which a finished frame reaches the screen. A picture drawn in memory is handed
// over as RGBA rows; a window made with an OpenGL context offers that context to the renderer,
// which then copies each finished frame onto the window's drawable itself, and the presenter only
// shows it.
#pragma once

#include "platform/window/FrameImage.h"

#include <cstdint>

namespace platform::render {
struct GlContextHooks;
}

namespace platform::window {

class IFramePresenter {
public:
    virtual ~IFramePresenter() = default;
    // Shows a picture of width x height pixels, rows of width * 4 bytes, red first, top row first.
    virtual void Present(const uint8_t* rgba, uint32_t width, uint32_t height) = 0;
    // The window's OpenGL context, current on the game thread while the presenter lives; null
    // when the window has none.
    virtual const render::GlContextHooks* GlContext() const { return nullptr; }
    // Shows what a renderer drawing with GlContext() copied onto the window's drawable. Does
    // nothing for a presenter without a context.
    virtual void PresentDrawn() {}
    // While on, each Present and PresentDrawn also reads the picture back from where it is shown,
    // which costs a round trip to the display; off at first.
    virtual void KeepReadBack(bool on) = 0;
    // What the last Present with read-back on put on the screen; false when there is none.
    virtual bool ReadPresented(FrameImage& out) = 0;
};

}  // namespace platform::window
