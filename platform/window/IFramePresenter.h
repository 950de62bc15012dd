// The seam through which a finished frame reaches the screen. The software renderer's picture is
// handed over as RGBA rows; a GPU renderer that draws into the window itself puts its own
// presenter here instead.
#pragma once

#include "platform/window/FrameImage.h"

#include <cstdint>

namespace platform::window {

class IFramePresenter {
public:
    virtual ~IFramePresenter() = default;
    // Shows a picture of width x height pixels, rows of width * 4 bytes, red first, top row first.
    virtual void Present(const uint8_t* rgba, uint32_t width, uint32_t height) = 0;
    // While on, each Present also reads the picture back from where it is shown, which costs a
    // round trip to the display; off at first.
    virtual void KeepReadBack(bool on) = 0;
    // What the last Present with read-back on put on the screen; false when there is none.
    virtual bool ReadPresented(FrameImage& out) = 0;
};

}  // namespace platform::window
