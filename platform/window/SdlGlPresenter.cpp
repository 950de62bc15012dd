// The SDL presenter over an OpenGL context.
#include "platform/window/SdlGlPresenter.h"

#include "platform/render/GlDrawableCopy.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace platform::window {

namespace {

// Shows frames on a window's OpenGL drawable by two paths that meet in PresentDrawn: Present
// uploads a memory picture into a texture and copies it across, while a frame drawn through the
// hooks is already there. PresentDrawn reads the back buffer if asked to, then swaps.
// RequestContext has to run before the window is made, and Create after it. The texture and its
// framebuffer are kept between frames and remade only for a new size.
void DrawableSize(void* window, int* width, int* height)
{
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window), width, height);
}

}  // namespace

void SdlGlPresenter::RequestContext()
{
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

std::unique_ptr<SdlGlPresenter> SdlGlPresenter::Create(SDL_Window* window)
{
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context)
        return nullptr;
    // The presenter owns the context from here on, so the early returns below delete it through
    // the destructor.
    std::unique_ptr<SdlGlPresenter> presenter(new SdlGlPresenter(window, context));
    if (SDL_GL_MakeCurrent(window, context) != 0)
        return nullptr;
    if (!presenter->m_gl.Load(&SDL_GL_GetProcAddress)) {
        SDL_SetError("the context lacks OpenGL 3.3 functions");
        return nullptr;
    }
    // Frames wait for the display's vertical blank where it has one, as with SDL's renderer.
    SDL_GL_SetSwapInterval(1);
    return presenter;
}

SdlGlPresenter::SdlGlPresenter(SDL_Window* window, void* context) : m_window(window), m_context(context)
{
    m_hooks.getProcAddress = &SDL_GL_GetProcAddress;
    m_hooks.drawableSize = &DrawableSize;
    m_hooks.user = window;
}

SdlGlPresenter::~SdlGlPresenter()
{
    // GL objects can only be deleted with their context current. m_texture stays 0 until
    // FitTexture first runs, so a presenter whose functions failed to load calls none of them
    // here.
    if (m_texture != 0 && SDL_GL_MakeCurrent(m_window, m_context) == 0) {
        m_gl.DeleteFramebuffers(1, &m_framebuffer);
        m_gl.DeleteTextures(1, &m_texture);
    }
    SDL_GL_DeleteContext(m_context);
}

bool SdlGlPresenter::FitTexture(uint32_t width, uint32_t height)
{
    // The size is remembered even when the texture fails, so a size GL refuses is tried and
    // reported once and not again for each frame of that size.
    if (width == m_textureWidth && height == m_textureHeight)
        return m_textureReady;
    m_textureWidth = width;
    m_textureHeight = height;
    if (m_texture == 0) {
        m_gl.GenTextures(1, &m_texture);
        m_gl.GenFramebuffers(1, &m_framebuffer);
    }
    // An error left over from earlier calls would otherwise be taken for a failure of this
    // texture.
    m_gl.DropErrors();
    m_gl.BindTexture(GL_TEXTURE_2D, m_texture);
    m_gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, GL_RGBA,
                    GL_UNSIGNED_BYTE, nullptr);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    m_gl.BindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    m_gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
    m_textureReady = m_gl.GetError() == GL_NO_ERROR &&
                     m_gl.CheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!m_textureReady)
        std::fprintf(stderr, "OpenGL: no texture of %u x %u to present the picture with\n", width, height);
    return m_textureReady;
}

void SdlGlPresenter::Present(const uint8_t* rgba, uint32_t width, uint32_t height)
{
    if (width == 0 || height == 0 || !FitTexture(width, height))
        return;
    m_gl.BindTexture(GL_TEXTURE_2D, m_texture);
    // The renderer shares this context and may have set other unpack values; the rows here follow
    // each other without padding.
    m_gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    m_gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    m_gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGBA,
                       GL_UNSIGNED_BYTE, rgba);
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(m_window, &drawableWidth, &drawableHeight);
    if (drawableWidth > 0 && drawableHeight > 0)
        render::CopyPictureToDrawable(m_gl, m_framebuffer, width, height, drawableWidth, drawableHeight);
    PresentDrawn();
}

void SdlGlPresenter::PresentDrawn()
{
    // The read comes before the swap, after which the back buffer's contents are undefined.
    if (m_readBack)
        ReadBack();
    SDL_GL_SwapWindow(m_window);
}

void SdlGlPresenter::ReadBack()
{
    // Cleared first, so that a failed read leaves no older picture for ReadPresented to hand out.
    m_shown = {};
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    if (width <= 0 || height <= 0)
        return;
    m_gl.DropErrors();
    m_gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    m_gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    m_gl.PixelStorei(GL_PACK_ROW_LENGTH, 0);
    const size_t rowBytes = size_t(width) * 4;
    std::vector<uint8_t> rows(rowBytes * size_t(height));
    m_gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    if (m_gl.GetError() != GL_NO_ERROR)
        return;
    // GL's row 0 is the bottom of the window.
    m_shown.width = static_cast<uint32_t>(width);
    m_shown.height = static_cast<uint32_t>(height);
    m_shown.rgba.resize(rows.size());
    // With a height of 3, row 0 of the result comes from GL's row 2, and row 2 from its row 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(&m_shown.rgba[size_t(y) * rowBytes], &rows[size_t(height - 1 - y) * rowBytes], rowBytes);
}

bool SdlGlPresenter::ReadPresented(FrameImage& out)
{
    if (m_shown.width == 0)
        return false;
    out = m_shown;
    return true;
}

}  // namespace platform::window
