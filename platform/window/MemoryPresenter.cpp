// The headless presenter.
#include "platform/window/MemoryPresenter.h"

namespace platform::window {

// Present replaces the one stored frame, and ReadPresented copies it out, taking a width of zero
// for no picture.
void MemoryPresenter::Present(const uint8_t* rgba, uint32_t width, uint32_t height)
{
    m_last.Assign(rgba, width, height);
}

bool MemoryPresenter::ReadPresented(FrameImage& out)
{
    if (m_last.width == 0)
        return false;
    out = m_last;
    return true;
}

}  // namespace platform::window
