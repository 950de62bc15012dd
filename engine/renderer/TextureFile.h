// Reader of the engine's texture files (magic "HXTXTR", extension ".hxtex"): a 100-byte
// little-endian header, then one record per mip level (height, width, data size, 12 unread bytes,
// the data). Level 0 is the full texture; rows are stored bottom row first and the picture sits in
// the last rows, at the left. Texture files come from downloads too, so every size and count is
// checked against the bytes there are before anything is read or allocated.
#pragma once

#include "platform/render/RenderTypes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// Format codes of the header; all but the first and the PVRTC ones mean raw 8-bit channels.
inline constexpr int32_t kTextureCodeEmbeddedImage = 20000000;
inline constexpr int32_t kTextureCodePvrtc4Rgb = 0x8C00;
inline constexpr int32_t kTextureCodePvrtc2Rgb = 0x8C01;
inline constexpr int32_t kTextureCodePvrtc4Rgba = 0x8C02;
inline constexpr int32_t kTextureCodePvrtc2Rgba = 0x8C03;
inline constexpr int32_t kTextureCodeUnsignedByte = 0x1401;
inline constexpr int32_t kTextureCodeUnsignedShort4444 = 0x8033;

// How a file's level data is to be taken.
enum class TextureDataKind : uint8_t {
    EmbeddedImage,  // each level is a whole image file
    Pvrtc,          // compressed; nothing is uploaded
    Raw,            // pixels
};

struct TextureFileLevel {
    int32_t width = 0;
    int32_t height = 0;
    const uint8_t* data = nullptr;
    size_t size = 0;
};

class TextureFile {
public:
    static constexpr size_t kHeaderSize = 100;
    static constexpr size_t kLevelHeaderSize = 24;
    // Larger textures are refused: no renderer of ours takes them, and the size bounds what a
    // picture made from the file may allocate.
    static constexpr int32_t kMaxSide = 8192;

    // Whether the bytes start with "HXTXTR" / with a JPEG file's FF D8.
    static bool HasMagic(const uint8_t* data, size_t size);
    static bool IsJpeg(const uint8_t* data, size_t size);

    // Reads the header and finds every level inside `data`, which must outlive this object. A
    // malformed file is refused with a log line: too short, sizes that are not positive or larger
    // than kMaxSide, a picture larger than its texture, no levels, a level that runs past the end,
    // raw pixels fewer than the level's width x height needs (level 0 must have the texture's
    // size), or a PVRTC level 0 shorter than the compressed blocks of the texture's size.
    [[nodiscard]] bool Parse(const uint8_t* data, size_t size);

    int32_t GetTextureWidth() const { return m_textureWidth; }
    int32_t GetTextureHeight() const { return m_textureHeight; }
    int32_t GetFormatCode() const { return m_formatCode; }
    int32_t GetImageWidth() const { return m_imageWidth; }
    int32_t GetImageHeight() const { return m_imageHeight; }
    bool UsesAlpha() const { return m_usesAlpha; }
    const std::vector<TextureFileLevel>& GetLevels() const { return m_levels; }

    TextureDataKind GetDataKind() const { return DataKindOf(m_formatCode); }
    static TextureDataKind DataKindOf(int32_t formatCode);
    // The kit format of a raw or PVRTC file; raw 4-4-4-4 pixels are widened to RGBA8 on upload.
    platform::render::TextureFormat GetKitFormat() const;
    // Bytes per pixel of this file's raw level data.
    int32_t GetRawBytesPerPixel() const;
    // A raw level as the bytes to upload in GetKitFormat(): the level's own bytes, or widened from
    // 4-4-4-4 pixels. Premultiplies first when asked (see PremultiplyLevel).
    std::vector<uint8_t> GetRawLevelPixels(size_t level, bool premultiply) const;
    // Whether a raw level uploads as the file stores it (neither premultiplied nor widened): then its
    // first width x height x GetRawBytesPerPixel() bytes are what GetRawLevelPixels would copy.
    bool RawLevelUploadsAsStored(bool premultiply) const
    {
        return !premultiply && GetDataKind() == TextureDataKind::Raw && m_formatCode != kTextureCodeUnsignedShort4444;
    }

    // Scales the colour channels of a level's pixels by their alpha, in the layout of `formatCode`:
    // 0x1401 four bytes per pixel, 0x8033 16-bit pixels of red, green, blue and alpha nibbles (red
    // highest). Other codes are logged and left alone. At most `size` bytes are touched.
    static void PremultiplyLevel(int32_t formatCode, uint8_t* data, size_t size, int32_t width, int32_t height);

private:
    bool Refuse(const char* reason) const;

    int32_t m_textureWidth = 0;
    int32_t m_textureHeight = 0;
    int32_t m_formatCode = 0;
    int32_t m_imageWidth = 0;
    int32_t m_imageHeight = 0;
    bool m_usesAlpha = false;
    std::vector<TextureFileLevel> m_levels;
};
