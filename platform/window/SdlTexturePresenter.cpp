// The SDL presenter of the software renderer's picture.
#include "platform/window/SdlTexturePresenter.h"

#include <SDL.h>

#include <cstdio>

namespace platform::window {

// Uploads each picture into one streaming texture, stretches it over the renderer's output and
// presents it. The constructor tries an accelerated renderer with vertical sync, then a software
// one; if both fail, IsReady answers false and Present returns at once. FitTexture runs before
// each upload and remakes the texture only when the picture's size changes.
SdlTexturePresenter::SdlTexturePresenter(SDL_Window* window)
{
    m_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!m_renderer)
        m_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_renderer)
        std::fprintf(stderr, "SDL renderer could not be made: %s\n", SDL_GetError());
}

SdlTexturePresenter::~SdlTexturePresenter()
{
    // Destroying a renderer also frees its textures, so the texture has to go first.
    if (m_texture)
        SDL_DestroyTexture(m_texture);
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
}

bool SdlTexturePresenter::FitTexture(uint32_t width, uint32_t height)
{
    if (m_texture && width == m_textureWidth && height == m_textureHeight)
        return true;
    if (m_texture)
        SDL_DestroyTexture(m_texture);
    m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                  static_cast<int>(width), static_cast<int>(height));
    // After a failure the texture is null and the size 0, so the next Present tries again.
    m_textureWidth = m_texture ? width : 0;
    m_textureHeight = m_texture ? height : 0;
    return m_texture != nullptr;
}

void SdlTexturePresenter::Present(const uint8_t* rgba, uint32_t width, uint32_t height)
{
    if (!m_renderer || width == 0 || height == 0 || !FitTexture(width, height))
        return;
    SDL_UpdateTexture(m_texture, nullptr, rgba, static_cast<int>(width * 4));
    // The window shows no transparency: the picture replaces what was there.
    SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
    SDL_RenderClear(m_renderer);
    SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
    // Read before SDL_RenderPresent, since the back buffer can't be relied on afterwards. A failed
    // read empties m_shown, which ReadPresented reports as no picture.
    if (m_readBack) {
        int outputWidth = 0;
        int outputHeight = 0;
        SDL_GetRendererOutputSize(m_renderer, &outputWidth, &outputHeight);
        m_shown.width = static_cast<uint32_t>(outputWidth);
        m_shown.height = static_cast<uint32_t>(outputHeight);
        m_shown.rgba.resize(size_t(outputWidth) * outputHeight * 4);
        if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, m_shown.rgba.data(), outputWidth * 4) != 0)
            m_shown = {};
    }
    SDL_RenderPresent(m_renderer);
}

bool SdlTexturePresenter::ReadPresented(FrameImage& out)
{
    if (m_shown.width == 0)
        return false;
    out = m_shown;
    return true;
}

}  // namespace platform::window
