// Showing a picture drawn or uploaded into a GL framebuffer object on a window's drawable.
#pragma once

#include "platform/render/GlFunctions.h"

#include <cstdint>

namespace platform::render {

// Copies the width x height picture of `framebuffer` onto the default framebuffer, scaled to the
// drawable. Picture row 0 is the top of the screen and GL's row 0 its bottom, so the copy turns
// it over. Leaves the default framebuffer bound for drawing and the scissor test off.
void CopyPictureToDrawable(const GlFunctions& gl, GLuint framebuffer, uint32_t width, uint32_t height,
                           int drawableWidth, int drawableHeight);

}  // namespace platform::render
