// A desktop of a set size: the headless form, and the answer while no display is open.
#pragma once

#include "platform/system/IDesktop.h"

namespace platform {

class FixedDesktop final : public IDesktop {
public:
    static constexpr DesktopSize kDefaultSize{1920, 1080};

    DesktopSize Size() const override { return m_size; }
    void SetSize(DesktopSize size) { m_size = size; }

private:
    DesktopSize m_size = kDefaultSize;
};

}  // namespace platform
