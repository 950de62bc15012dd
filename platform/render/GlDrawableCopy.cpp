// The copy of a picture onto a window's drawable.
#include "platform/render/GlDrawableCopy.h"

namespace platform::render {

// Blits the picture's colour from its framebuffer object to framebuffer 0, filtering linearly only
// when the two sizes differ.
void CopyPictureToDrawable(const GlFunctions& gl, GLuint framebuffer, uint32_t width, uint32_t height,
                           int drawableWidth, int drawableHeight)
{
    // The scissor test clips blits too, so a rectangle left over from a draw would cut the copied
    // picture.
    gl.Disable(GL_SCISSOR_TEST);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const bool sameSize = uint32_t(drawableWidth) == width && uint32_t(drawableHeight) == height;
    gl.BlitFramebuffer(0, 0, static_cast<GLint>(width), static_cast<GLint>(height), 0, drawableHeight, drawableWidth,
                       0, GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
}

}  // namespace platform::render
