// The table of texture formats.
#include "platform/render/TextureFormatInfo.h"

namespace platform::render {

namespace {

// A size of 0 is what makes Decodable() false, so a format given a size here also needs a case in
// ConvertRow.
constexpr TextureFormatInfo kFormats[] = {
    {TextureFormat::RGBA8, "RGBA8", 4},
    {TextureFormat::RGB8, "RGB8", 3},
    {TextureFormat::RGB8U, "RGB8U", 3},
    {TextureFormat::BGRA8, "BGRA8", 4},
    {TextureFormat::PTC14, "PTC14", 0},
    {TextureFormat::PTC12, "PTC12", 0},
    {TextureFormat::PTC14A, "PTC14A", 0},
    {TextureFormat::PTC12A, "PTC12A", 0},
};

}  // namespace

// Searches by value, so the order of the rows need not follow the enumeration.
const TextureFormatInfo* TextureFormatInfo::Find(TextureFormat format)
{
    for (const TextureFormatInfo& info : kFormats) {
        if (info.format == format)
            return &info;
    }
    return nullptr;
}

}  // namespace platform::render
