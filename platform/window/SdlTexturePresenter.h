// Presents the software renderer's picture in an SDL window: the picture is copied into a
// streaming texture, drawn over the whole window and shown at the next vertical blank where the
// display offers one.
#pragma once

#include "platform/window/IFramePresenter.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace platform::window {

class SdlTexturePresenter final : public IFramePresenter {
public:
    // The window must outlive the presenter.
    explicit SdlTexturePresenter(SDL_Window* window);
    ~SdlTexturePresenter() override;
    SdlTexturePresenter(const SdlTexturePresenter&) = delete;
    SdlTexturePresenter& operator=(const SdlTexturePresenter&) = delete;

    bool IsReady() const { return m_renderer != nullptr; }
    void Present(const uint8_t* rgba, uint32_t width, uint32_t height) override;
    void KeepReadBack(bool on) override { m_readBack = on; }
    bool ReadPresented(FrameImage& out) override;

private:
    bool FitTexture(uint32_t width, uint32_t height);

    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    uint32_t m_textureWidth = 0;
    uint32_t m_textureHeight = 0;
    bool m_readBack = false;
    FrameImage m_shown;
};

}  // namespace platform::window
