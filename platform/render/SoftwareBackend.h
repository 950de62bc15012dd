// The software backend: rasterises every draw into a picture in memory. It is the reference the
// other backend is compared with, and the backend of headless runs and tests.
#pragma once

#include "platform/render/Framebuffer.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/TiledRenderer.h"

#include <memory>

namespace platform::render {

class SoftwareBackend final : public RenderBackend {
public:
    // `threads` rasterise the picture band by band; 0 for one per processor, 1 to draw each draw
    // at once on the calling thread.
    explicit SoftwareBackend(uint32_t threads);
    ~SoftwareBackend() override;

    BackendKind Kind() const override { return BackendKind::Software; }
    uint32_t MaxTextureSize() const override;
    bool KeepsTexels() const override { return true; }

    bool Resize(uint32_t width, uint32_t height) override;
    void Clear(const PixelRect& rect, std::optional<Pixel> color, std::optional<uint8_t> stencil) override;
    void Draw(const DrawSetup& setup, const AssembledDraw& draw) override;

    void BeforeTextureTableGrows() override;
    bool CreateTexture(uint16_t handle, const Texture& texture) override;
    void UpdateTexture(uint16_t handle, Texture& texture, const TextureUpdate& update) override;
    void DestroyTexture(uint16_t handle) override;

    void EndFrame() override;
    const Framebuffer& Picture() override;

private:
    // Rasterises whatever is recorded.
    void Finish();

    Framebuffer m_picture;
    // Null when drawing on the calling thread.
    std::unique_ptr<TiledRenderer> m_tiles;
};

}  // namespace platform::render
