// Texture storage and uploads.
#include "platform/render/Texture.h"

#include "platform/render/RenderLog.h"
#include "platform/render/TextureFormatInfo.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace platform::render {

namespace {

// One row of `count` pixels of `format` as RGBA8.
void ConvertRow(TextureFormat format, const uint8_t* source, uint8_t* target, uint32_t count)
{
    // Every format that Create accepts has a case here; the others return with the target
    // untouched.
    switch (format) {
    case TextureFormat::RGBA8: std::memcpy(target, source, size_t(count) * 4); return;
    case TextureFormat::BGRA8:
        // Red and blue trade places: the bytes 10 20 30 40 are stored as 30 20 10 40.
        for (uint32_t i = 0; i < count; ++i, source += 4, target += 4) {
            target[0] = source[2];
            target[1] = source[1];
            target[2] = source[0];
            target[3] = source[3];
        }
        return;
    case TextureFormat::RGB8:
    case TextureFormat::RGB8U:
        for (uint32_t i = 0; i < count; ++i, source += 3, target += 4) {
            target[0] = source[0];
            target[1] = source[1];
            target[2] = source[2];
            // The source has no alpha, so the texel is made opaque.
            target[3] = 0xFF;
        }
        return;
    default: return;
    }
}

}  // namespace

std::optional<Texture> Texture::Create(uint32_t width, uint32_t height, bool hasMips, TextureFormat format,
                                       uint32_t maxSize, bool keepTexels)
{
    const TextureFormatInfo* info = TextureFormatInfo::Find(format);
    if (!info) {
        RenderLog("Texture: unknown format %d refused", static_cast<int>(format));
        return std::nullopt;
    }
    if (!info->Decodable()) {
        RenderLog("Texture: format %s cannot be decoded by this renderer; texture refused", info->name);
        return std::nullopt;
    }
    if (width == 0 || height == 0 || width > maxSize || height > maxSize) {
        RenderLog("Texture: size %u x %u refused (1 to %u each)", width, height, maxSize);
        return std::nullopt;
    }
    Texture texture;
    texture.m_version = NextVersion();
    texture.m_format = format;
    texture.m_keepTexels = keepTexels;
    uint32_t w = width;
    uint32_t h = height;
    for (;;) {
        // Level 0 goes in before the test, so there is at least one level and GetWidth and
        // GetHeight can read it. With mips, 5 x 3 gives 5 x 3, 2 x 1 and 1 x 1. Sizes are recorded
        // even when no texels are kept, since CheckUpdate needs them.
        texture.m_levels.push_back({w, h, std::vector<uint8_t>(keepTexels ? size_t(w) * h * 4 : 0, 0)});
        if (!hasMips || (w == 1 && h == 1))
            break;
        w = std::max(1u, w / 2);
        h = std::max(1u, h / 2);
    }
    return texture;
}

bool Texture::CheckUpdate(uint32_t mip, uint32_t x, uint32_t y, uint32_t width, uint32_t height, const void* data,
                          size_t size, uint32_t pitch, TextureUpdate& update) const
{
    // Cleared first, so that a refused or empty upload leaves an update of no pixels.
    update = {};
    if (mip >= m_levels.size()) {
        RenderLog("Texture: update of mip level %u refused, the texture has %zu", mip, m_levels.size());
        return false;
    }
    const Level& level = m_levels[mip];
    // Compared by subtraction because x + width could wrap round in 32 bits; x is known to be at
    // most level.width by the time it is subtracted.
    if (x > level.width || width > level.width - x || y > level.height || height > level.height - y) {
        RenderLog("Texture: update of %u x %u at (%u, %u) refused, level %u is %u x %u", width, height, x, y, mip,
                  level.width, level.height);
        return false;
    }
    // Comes before the data check, so an empty region may have null data, and height - 1 below
    // cannot wrap.
    if (width == 0 || height == 0)
        return true;
    // Find cannot give null here, as Create refuses formats without a row in the table.
    const size_t rowBytes = size_t(width) * TextureFormatInfo::Find(m_format)->bytesPerPixel;
    const size_t stride = pitch == 0 ? rowBytes : pitch;
    // The last row needs no padding after it: 2 x 3 pixels of RGB8 at a pitch of 8 need 8 * 2 + 6
    // = 22 bytes.
    if (!data || stride < rowBytes || size < stride * (height - 1) + rowBytes) {
        RenderLog("Texture: update of %u x %u refused, %zu bytes given", width, height, data ? size : 0);
        return false;
    }
    // The update points into the caller's data, which must stay alive until Store has read it.
    update = {mip, x, y, width, height, static_cast<const uint8_t*>(data), stride};
    return true;
}

uint64_t Texture::NextVersion()
{
    static std::atomic<uint64_t> last{0};
    // Relaxed order is enough, since only the uniqueness of the number matters. The first is 1,
    // which leaves 0 free to mean no texture in a draw's hash.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Texture::Store(const TextureUpdate& update)
{
    // Taken even when no texels are kept, so that draws of the texture before and after an upload
    // can be told apart.
    m_version = NextVersion();
    if (!m_keepTexels)
        return;
    Level& level = m_levels[update.mip];
    for (uint32_t row = 0; row < update.height; ++row) {
        uint8_t* target = level.rgba.data() + ((size_t(update.y) + row) * level.width + update.x) * 4;
        ConvertRow(m_format, update.data + row * update.pitch, target, update.width);
    }
}

}  // namespace platform::render
