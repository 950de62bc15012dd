// The kit's picture: clearing, reading back and saving.
#include "platform/render/Framebuffer.h"

#include "platform/render/RenderLog.h"

#include <algorithm>
#include <cstring>
#include <png.h>

namespace platform::render {

// Keeps colour and stencil in two arrays of rows without padding and cuts clears to the picture.
// Intersect may return an inverted rectangle when the inputs do not meet; Empty recognises it, and
// the clears test that before they form a pointer or a length.
PixelRect PixelRect::Intersect(const PixelRect& other) const
{
    return {std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1), std::min(y1, other.y1)};
}

void Framebuffer::Resize(uint32_t width, uint32_t height)
{
    m_width = width;
    m_height = height;
    // Widening first keeps the product out of 32 bits, where 65536 x 65536 would wrap to 0. assign
    // overwrites old contents even when the size stays the same.
    m_rgba.assign(size_t(width) * height * 4, 0);
    m_stencil.assign(size_t(width) * height, 0);
}

Pixel Framebuffer::GetPixel(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || uint32_t(x) >= m_width || uint32_t(y) >= m_height)
        return {};
    // With a width of 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = m_rgba.data() + (size_t(y) * m_width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

uint8_t Framebuffer::GetStencil(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || uint32_t(x) >= m_width || uint32_t(y) >= m_height)
        return 0;
    return m_stencil[size_t(y) * m_width + x];
}

void Framebuffer::ClearColor(const PixelRect& rect, Pixel color)
{
    const PixelRect area = rect.Intersect(Bounds());
    if (area.Empty())
        return;
    const uint8_t bytes[4] = {color.r, color.g, color.b, color.a};
    uint8_t* first = PixelAt(area.x0, area.y0);
    // Only the top row is built pixel by pixel; the rows below are copied from it.
    for (int32_t x = area.x0; x < area.x1; ++x)
        std::memcpy(first + 4 * (x - area.x0), bytes, 4);
    const size_t rowBytes = size_t(area.x1 - area.x0) * 4;
    for (int32_t y = area.y0 + 1; y < area.y1; ++y)
        std::memcpy(PixelAt(area.x0, y), first, rowBytes);
}

void Framebuffer::ClearStencil(const PixelRect& rect, uint8_t value)
{
    const PixelRect area = rect.Intersect(Bounds());
    if (area.Empty())
        return;
    for (int32_t y = area.y0; y < area.y1; ++y)
        std::memset(StencilAt(area.x0, y), value, size_t(area.x1 - area.x0));
}

bool Framebuffer::SavePng(const std::string& path) const
{
    if (m_width == 0 || m_height == 0) {
        RenderLog("SavePng: no picture to save to %s", path.c_str());
        return false;
    }
    png_image image;
    // libpng expects the structure zeroed apart from the fields set below.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = m_width;
    image.height = m_height;
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, m_rgba.data(), static_cast<png_int_32>(m_width * 4),
                                 nullptr)) {
        // The message lies inside image, so it is logged before the structure is freed.
        RenderLog("SavePng: cannot write %s: %s", path.c_str(), image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace platform::render
