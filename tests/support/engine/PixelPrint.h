// Pixels of the renderer kit's picture print as (r, g, b, a) in test failure messages, for the
// kit's own tests and the engine's renderer tests alike.
#pragma once

#include "platform/render/Framebuffer.h"

#include <ostream>

namespace platform::render {

inline void PrintTo(const Pixel& pixel, std::ostream* out)
{
    *out << "(" << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b) << ", " << int(pixel.a) << ")";
}

}  // namespace platform::render
