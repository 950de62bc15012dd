// The software backend's drawing.
#include "platform/render/SoftwareBackend.h"

#include "platform/render/Rasterizer.h"

namespace platform::render {

namespace {

// The sampler reads texels with 32-bit offsets.
constexpr uint32_t kMaxTextureSize = 16384;

}  // namespace

SoftwareBackend::SoftwareBackend(uint32_t) {}

uint32_t SoftwareBackend::MaxTextureSize() const { return kMaxTextureSize; }

bool SoftwareBackend::Resize(uint32_t width, uint32_t height)
{
    m_picture.Resize(width, height);
    return true;
}

void SoftwareBackend::Clear(const PixelRect& rect, std::optional<Pixel> color, std::optional<uint8_t> stencil)
{
    if (color)
        m_picture.ClearColor(rect, *color);
    if (stencil)
        m_picture.ClearStencil(rect, *stencil);
}

void SoftwareBackend::Draw(const DrawSetup& setup, const AssembledDraw& draw)
{
    Rasterizer rasterizer(m_picture, setup);
    const ScreenVertex* v = draw.vertices;
    const uint32_t* index = draw.indices;
    if (draw.lines) {
        for (uint32_t n = 0; n + 2 <= draw.indexCount; n += 2)
            rasterizer.DrawLine(v[index[n]], v[index[n + 1]]);
        return;
    }
    for (uint32_t n = 0; n + 3 <= draw.indexCount; n += 3)
        rasterizer.DrawTriangle(v[index[n]], v[index[n + 1]], v[index[n + 2]]);
}

bool SoftwareBackend::CreateTexture(uint16_t, const Texture&) { return true; }

void SoftwareBackend::UpdateTexture(uint16_t, Texture& texture, const TextureUpdate& update) { texture.Store(update); }

void SoftwareBackend::DestroyTexture(uint16_t) {}

void SoftwareBackend::EndFrame() {}

const Framebuffer& SoftwareBackend::Picture() { return m_picture; }

}  // namespace platform::render
