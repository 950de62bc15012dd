// One texture of the kit: its size, format and mip levels, and, for a backend that samples
// textures from memory, the levels' texels as RGBA8 rows whatever format it was created in, so
// sampling needs no per-format code. Row 0 of a level is the row at texture coordinate v = 0, as
// the data is uploaded.
#pragma once

#include "platform/render/RenderTypes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::render {

// A checked upload into one mip level: width x height pixels in the texture's format at (x, y),
// rows `pitch` bytes apart.
struct TextureUpdate {
    uint32_t mip = 0;
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    const uint8_t* data = nullptr;
    size_t pitch = 0;
};

class Texture {
public:
    struct Level {
        uint32_t width = 0;
        uint32_t height = 0;
        // width * height * 4 bytes, zero until uploaded; empty when the texels are not kept.
        std::vector<uint8_t> rgba;
    };

    // A texture of width x height (each 1 to maxSize), with the full mip chain down to 1 x 1
    // when hasMips is set, keeping its texels in memory when keepTexels is set. Formats the kit
    // cannot decode and bad sizes are refused with a log line.
    static std::optional<Texture> Create(uint32_t width, uint32_t height, bool hasMips, TextureFormat format,
                                         uint32_t maxSize, bool keepTexels);

    // Checks an upload of a width x height rectangle of pixels in the texture's format into level
    // `mip` at (x, y); `pitch` is the bytes from one source row to the next, 0 for tightly packed
    // rows. A region outside the level or data shorter than the region is refused with a log
    // line; an empty region is accepted and gives an update of no pixels.
    bool CheckUpdate(uint32_t mip, uint32_t x, uint32_t y, uint32_t width, uint32_t height, const void* data,
                     size_t size, uint32_t pitch, TextureUpdate& update) const;
    // Converts a checked update into the kept texels.
    void Store(const TextureUpdate& update);

    TextureFormat GetFormat() const { return m_format; }
    uint32_t GetWidth() const { return m_levels[0].width; }
    uint32_t GetHeight() const { return m_levels[0].height; }
    size_t GetLevelCount() const { return m_levels.size(); }
    bool KeepsTexels() const { return m_keepTexels; }
    const Level& GetLevel(size_t mip) const { return m_levels[mip]; }
    // A number no other texture, nor this one before its last update, had: what a draw of it
    // shows is known from the draw and this.
    uint64_t GetVersion() const { return m_version; }

private:
    Texture() = default;
    static uint64_t NextVersion();

    uint64_t m_version = 0;
    TextureFormat m_format = TextureFormat::RGBA8;
    bool m_keepTexels = true;
    std::vector<Level> m_levels;
};

}  // namespace platform::render
