// One texture of the kit: its mip levels kept as RGBA8 rows whatever format it was created in,
// so sampling needs no per-format code. Row 0 of a level is the row at texture coordinate v = 0,
// as the data is uploaded.
#pragma once

#include "platform/render/RenderTypes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::render {

class Texture {
public:
    struct Level {
        uint32_t width = 0;
        uint32_t height = 0;
        std::vector<uint8_t> rgba;  // width * height * 4 bytes, zero until uploaded
    };

    // A texture of width x height (each 1 to maxSize), with the full mip chain down to 1 x 1
    // when hasMips is set. Formats the kit cannot decode and bad sizes are refused with a log line.
    static std::optional<Texture> Create(uint32_t width, uint32_t height, bool hasMips, TextureFormat format,
                                         uint32_t maxSize);

    // Copies a width x height rectangle of pixels in the texture's format into level `mip` at
    // (x, y). `pitch` is the bytes from one source row to the next, 0 for tightly packed rows.
    // A region outside the level or data shorter than the region is refused with a log line.
    bool Update(uint32_t mip, uint32_t x, uint32_t y, uint32_t width, uint32_t height, const void* data, size_t size,
                uint32_t pitch);

    TextureFormat GetFormat() const { return m_format; }
    uint32_t GetWidth() const { return m_levels[0].width; }
    uint32_t GetHeight() const { return m_levels[0].height; }
    size_t GetLevelCount() const { return m_levels.size(); }
    const Level& GetLevel(size_t mip) const { return m_levels[mip]; }

private:
    Texture() = default;

    TextureFormat m_format = TextureFormat::RGBA8;
    std::vector<Level> m_levels;
};

}  // namespace platform::render
