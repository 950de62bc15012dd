// What the kit knows of each texture format: its name for log lines, the bytes of one pixel in
// uploaded data, and whether the kit can decode it at all.
#pragma once

#include "platform/render/RenderTypes.h"

#include <cstdint>

namespace platform::render {

struct TextureFormatInfo {
    TextureFormat format;
    const char* name;
    // Bytes per pixel of uploaded data; 0 for the formats the kit cannot decode.
    uint8_t bytesPerPixel;

    bool Decodable() const { return bytesPerPixel != 0; }

    // The row of the table for `format`; null for a value outside the enumeration.
    static const TextureFormatInfo* Find(TextureFormat format);
};

}  // namespace platform::render
