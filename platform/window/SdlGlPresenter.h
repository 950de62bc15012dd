// Presents frames in an SDL window through an OpenGL 3.3 core context made for the window. The
// renderer kit draws with the context and copies each finished frame onto the window's drawable,
// which PresentDrawn shows; a picture handed over in memory (the kit drawing in software) is
// uploaded into a texture and copied there first. The context is current on the game thread from
// creation until the presenter goes, which the kit's OpenGL backend relies on.
#pragma once

#include "platform/render/GlContextHooks.h"
#include "platform/render/GlFunctions.h"
#include "platform/window/IFramePresenter.h"

#include <memory>

struct SDL_Window;

namespace platform::window {

class SdlGlPresenter final : public IFramePresenter {
public:
    // Asks SDL for what the next window made with SDL_WINDOW_OPENGL and its context get: a
    // double-buffered drawable without alpha, depth or stencil (the kit draws into a picture of
    // its own) and OpenGL 3.3 core.
    static void RequestContext();
    // A context for `window` (made with SDL_WINDOW_OPENGL after RequestContext), current on the
    // calling thread; null when the window cannot have one (SDL_GetError tells why). The window
    // must outlive the presenter.
    static std::unique_ptr<SdlGlPresenter> Create(SDL_Window* window);
    ~SdlGlPresenter() override;
    SdlGlPresenter(const SdlGlPresenter&) = delete;
    SdlGlPresenter& operator=(const SdlGlPresenter&) = delete;

    void Present(const uint8_t* rgba, uint32_t width, uint32_t height) override;
    const render::GlContextHooks* GlContext() const override { return &m_hooks; }
    void PresentDrawn() override;
    void KeepReadBack(bool on) override { m_readBack = on; }
    bool ReadPresented(FrameImage& out) override;

private:
    SdlGlPresenter(SDL_Window* window, void* context);
    // A texture of width x height in a framebuffer the copy reads from; false when GL has none.
    bool FitTexture(uint32_t width, uint32_t height);
    // What the drawable shows once swapped, from its back buffer.
    void ReadBack();

    SDL_Window* m_window;
    void* m_context;
    render::GlContextHooks m_hooks;
    render::GlFunctions m_gl;
    GLuint m_texture = 0;
    GLuint m_framebuffer = 0;
    uint32_t m_textureWidth = 0;
    uint32_t m_textureHeight = 0;
    bool m_textureReady = false;
    bool m_readBack = false;
    FrameImage m_shown;
};

}  // namespace platform::window
