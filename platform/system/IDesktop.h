// The desktop the game's window sits on. The window layer gives the real one; until a display is
// open the fixed form answers.
#pragma once

namespace platform {

struct DesktopSize {
    int width = 0;
    int height = 0;
};

class IDesktop {
public:
    virtual ~IDesktop() = default;
    virtual DesktopSize Size() const = 0;
};

}  // namespace platform
