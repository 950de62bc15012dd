// The headless presenter: keeps a copy of the last presented frame, which is what "the screen"
// shows without a display.
#pragma once

#include "platform/window/IFramePresenter.h"

namespace platform::window {

class MemoryPresenter final : public IFramePresenter {
public:
    void Present(const uint8_t* rgba, uint32_t width, uint32_t height) override;
    void KeepReadBack(bool) override {}
    bool ReadPresented(FrameImage& out) override;

private:
    FrameImage m_last;
};

}  // namespace platform::window
