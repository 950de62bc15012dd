// Video modes: the effective size of an ordinary mode.
#include "engine/renderer/VideoMode.h"

#include "engine/renderer/FullscreenVideoMode.h"

#include <algorithm>

VideoSize VideoMode::GetSize() const
{
    const FullscreenVideoMode& fullscreen = GetFullscreenVideoMode();
    return {std::min(width, fullscreen.usableWidth), std::min(height, fullscreen.usableHeight)};
}
