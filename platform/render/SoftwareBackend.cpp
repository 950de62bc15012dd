// The software backend's drawing: at once on the calling thread, or recorded and rasterised by
// bands on several threads.
#include "platform/render/SoftwareBackend.h"

#include "platform/render/Rasterizer.h"

#include <thread>

#include <sched.h>

namespace platform::render {

namespace {

// The sampler reads texels with 32-bit offsets.
constexpr uint32_t kMaxTextureSize = 16384;

// One thread per processor this process may run on (a process held to a few cores by its
// affinity gains nothing from more threads than those cores, only waits for the ones not running).
uint32_t ThreadCount(uint32_t asked)
{
    if (asked != 0)
        return asked;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return static_cast<uint32_t>(CPU_COUNT(&allowed));
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

SoftwareBackend::SoftwareBackend(uint32_t threads)
{
    const uint32_t count = ThreadCount(threads);
    if (count > 1)
        m_tiles = std::make_unique<TiledRenderer>(count);
}

SoftwareBackend::~SoftwareBackend() = default;

uint32_t SoftwareBackend::MaxTextureSize() const { return kMaxTextureSize; }

void SoftwareBackend::Finish()
{
    if (m_tiles)
        m_tiles->Run(m_picture);
}

bool SoftwareBackend::Resize(uint32_t width, uint32_t height)
{
    // First, as it finishes a drawing still under way into the picture.
    if (m_tiles)
        m_tiles->Resize(width, height);
    m_picture.Resize(width, height);
    return true;
}

void SoftwareBackend::Clear(const PixelRect& rect, std::optional<Pixel> color, std::optional<uint8_t> stencil)
{
    if (m_tiles) {
        m_tiles->AddClear(rect, color, stencil);
        return;
    }
    if (color)
        m_picture.ClearColor(rect, *color);
    if (stencil)
        m_picture.ClearStencil(rect, *stencil);
}

void SoftwareBackend::Draw(const DrawSetup& setup, const AssembledDraw& draw)
{
    if (m_tiles) {
        m_tiles->AddDraw(setup, draw);
        if (m_tiles->Full())
            Finish();
        return;
    }
    Rasterizer rasterizer(m_picture, setup);
    if (draw.lines) {
        for (uint32_t n = 0; n + 2 <= draw.indexCount; n += 2)
            rasterizer.DrawLine(draw.vertices[draw.indices[n]], draw.vertices[draw.indices[n + 1]]);
        return;
    }
    const uint32_t triangles = draw.indexCount / 3;
    for (uint32_t t = 0; t < triangles;) {
        const uint32_t shape = Rasterizer::TrianglesInShape(draw, t);
        rasterizer.DrawShape(draw, t, shape);
        t += shape;
    }
}

// Recorded draws point at textures by address and read their texels when rasterised, so they are
// made before any texture changes (or moves, as the kit's table grows).
void SoftwareBackend::BeforeTextureTableGrows() { Finish(); }

bool SoftwareBackend::CreateTexture(uint16_t, const Texture&)
{
    Finish();
    return true;
}

void SoftwareBackend::UpdateTexture(uint16_t, Texture& texture, const TextureUpdate& update)
{
    Finish();
    texture.Store(update);
}

void SoftwareBackend::DestroyTexture(uint16_t) { Finish(); }

// The frame is drawn on the worker threads while the caller records the next one; whatever reads
// the picture or changes a texture finishes it first.
void SoftwareBackend::EndFrame()
{
    if (m_tiles)
        m_tiles->Start(m_picture);
}

const Framebuffer& SoftwareBackend::Picture()
{
    Finish();
    return m_picture;
}

}  // namespace platform::render
