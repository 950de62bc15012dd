// Parsing and checking texture files, and the pixel work on their raw levels.
#include "engine/renderer/TextureFile.h"

#include "engine/core/Log.h"
#include "engine/core/EngineColor.h"
#include "engine/util/ByteReader.h"
#include "engine/util/LittleEndian.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Reads a texture file held in memory, a fixed header followed by level records that each carry
// their data, and prepares raw levels for upload. Parse checks the file and stores levels that
// point into the caller's bytes, so those bytes must outlive the use of the levels. The format
// code and the alpha flag it reads decide how the other methods treat the data. GetRawLevelPixels
// relies on the checks Parse made and works on a copy, which it can premultiply and widen.
constexpr char kTextureMagic[6] = {'H', 'X', 'T', 'X', 'T', 'R'};

// Header offsets.
constexpr size_t kTextureHeightAt = 8;
// Height comes before width, here and in the level records, while the functions below take width
// first.
constexpr size_t kTextureWidthAt = 12;
constexpr size_t kFormatCodeAt = 16;
constexpr size_t kImageHeightAt = 20;
constexpr size_t kImageWidthAt = 24;
constexpr size_t kUsesAlphaAt = 28;
constexpr size_t kLevelCountAt = 32;

// Level record offsets.
constexpr size_t kLevelHeightAt = 0;
constexpr size_t kLevelWidthAt = 4;
constexpr size_t kLevelSizeAt = 8;

// A stored value above 0x7FFFFFFF comes out negative, which Parse's range checks on the header's
// sizes, the level count and the level's byte size refuse.
int32_t ReadInt32(const uint8_t* at) { return static_cast<int32_t>(ReadU32LE(at)); }

bool IsSide(int32_t value) { return value > 0 && value <= TextureFile::kMaxSide; }

// The bytes a PVRTC picture of this size takes: 4 or 2 bits a pixel, in blocks of 4x4 or 8x4 pixels, and
// never fewer than 2x2 blocks.
size_t PvrtcBytes(int32_t formatCode, int32_t width, int32_t height)
{
    const bool twoBits = formatCode == kTextureCodePvrtc2Rgb || formatCode == kTextureCodePvrtc2Rgba;
    const size_t blockWidth = twoBits ? 8 : 4;
    // Partial blocks count as whole ones: 10x10 at 4 bits gives 3 x 3 = 9 blocks, 72 bytes, and
    // 1x1 still gives 2 x 2, 32 bytes. Both sides must be positive, since a negative one would
    // turn into a huge size_t.
    const size_t blocks = std::max<size_t>(2, (size_t(width) + blockWidth - 1) / blockWidth) *
                          std::max<size_t>(2, (size_t(height) + 3) / 4);
    // Both block shapes hold 64 bits: 16 pixels of 4 bits or 32 pixels of 2.
    return blocks * 8;
}

}  // namespace

bool TextureFile::HasMagic(const uint8_t* data, size_t size)
{
    return data && size >= sizeof(kTextureMagic) && std::memcmp(data, kTextureMagic, sizeof(kTextureMagic)) == 0;
}

bool TextureFile::IsJpeg(const uint8_t* data, size_t size)
{
    // FF D8 is the start-of-image marker that opens a JPEG stream.
    return data && size >= 2 && data[0] == 0xFF && data[1] == 0xD8;
}

TextureDataKind TextureFile::DataKindOf(int32_t formatCode)
{
    switch (formatCode) {
    case kTextureCodeEmbeddedImage: return TextureDataKind::EmbeddedImage;
    case kTextureCodePvrtc4Rgb:
    case kTextureCodePvrtc2Rgb:
    case kTextureCodePvrtc4Rgba:
    case kTextureCodePvrtc2Rgba: return TextureDataKind::Pvrtc;
    // An unknown code counts as raw, so Parse holds its levels to the size checks.
    default: return TextureDataKind::Raw;
    }
}

// Returns false so that Parse can log and fail in one statement.
bool TextureFile::Refuse(const char* reason) const
{
    LogMessage("Texture file refused: %s", reason);
    return false;
}

// Callers must go by the result: a refusal partway leaves the header fields and the levels read so
// far in place.
bool TextureFile::Parse(const uint8_t* data, size_t size)
{
    m_levels.clear();
    if (!HasMagic(data, size))
        return Refuse("no HXTXTR mark");
    // The mark proves just six bytes; the reads at fixed offsets below need the whole header.
    if (size < kHeaderSize)
        return Refuse("the header is cut short");

    m_textureHeight = ReadInt32(data + kTextureHeightAt);
    m_textureWidth = ReadInt32(data + kTextureWidthAt);
    m_formatCode = ReadInt32(data + kFormatCodeAt);
    m_imageHeight = ReadInt32(data + kImageHeightAt);
    m_imageWidth = ReadInt32(data + kImageWidthAt);
    m_usesAlpha = data[kUsesAlphaAt] != 0;
    const int32_t levelCount = ReadInt32(data + kLevelCountAt);

    if (!IsSide(m_textureWidth) || !IsSide(m_textureHeight))
        return Refuse("texture size out of range");
    // The picture may be smaller than its texture, such as 100x60 in 128x64, and a side of 0
    // passes.
    if (m_imageWidth < 0 || m_imageHeight < 0 || m_imageWidth > m_textureWidth || m_imageHeight > m_textureHeight)
        return Refuse("picture size outside the texture");
    if (levelCount < 1)
        return Refuse("no levels");

    // Both values depend on the format code and the alpha flag, so they are taken after the header
    // is read.
    const TextureDataKind kind = GetDataKind();
    const size_t bytesPerPixel = static_cast<size_t>(GetRawBytesPerPixel());
    ByteReader reader(data, size);
    reader.Take(kHeaderSize);
    // Nothing is reserved for levelCount, so an exaggerated count ends at the first record that
    // does not fit.
    for (int32_t i = 0; i < levelCount; ++i) {
        const uint8_t* record = reader.Take(kLevelHeaderSize);
        if (!record)
            return Refuse("a level record runs past the end");
        TextureFileLevel level;
        level.height = ReadInt32(record + kLevelHeightAt);
        level.width = ReadInt32(record + kLevelWidthAt);
        const int32_t levelSize = ReadInt32(record + kLevelSizeAt);
        // The sign is tested before the cast, which would turn -1 into the largest size_t.
        level.data = levelSize >= 0 ? reader.Take(static_cast<size_t>(levelSize)) : nullptr;
        if (!level.data)
            return Refuse("level data runs past the end");
        level.size = static_cast<size_t>(levelSize);

        // The texture of a PVRTC file is made at the header's size though none of its data is read: a file
        // must carry the blocks of that size, so a few bytes cannot ask for the largest texture there is.
        if (kind == TextureDataKind::Pvrtc && i == 0 &&
            level.size < PvrtcBytes(m_formatCode, m_textureWidth, m_textureHeight))
            return Refuse("PVRTC level data shorter than the texture's blocks");
        // These levels are kept with their own width and height unchecked, because their bytes are
        // not plain rows of pixels.
        if (kind != TextureDataKind::Raw) {
            m_levels.push_back(level);
            continue;
        }
        if (!IsSide(level.width) || !IsSide(level.height))
            return Refuse("level size out of range");
        if (i == 0 && (level.width != m_textureWidth || level.height != m_textureHeight))
            return Refuse("level 0 is not the size of the texture");
        // GetRawLevelPixels copies this many bytes without checking again. A 64x32 level of 3
        // bytes a pixel needs 6144; extra bytes are accepted.
        if (level.size < size_t(level.width) * size_t(level.height) * bytesPerPixel)
            return Refuse("level data shorter than its pixels");
        m_levels.push_back(level);
    }
    return true;
}

platform::render::TextureFormat TextureFile::GetKitFormat() const
{
    using platform::render::TextureFormat;
    switch (m_formatCode) {
    case kTextureCodePvrtc4Rgb: return TextureFormat::PTC14;
    case kTextureCodePvrtc2Rgb: return TextureFormat::PTC12;
    case kTextureCodePvrtc4Rgba: return TextureFormat::PTC14A;
    case kTextureCodePvrtc2Rgba: return TextureFormat::PTC12A;
    // Stored in 2 bytes a pixel, but GetRawLevelPixels widens it to 4.
    case kTextureCodeUnsignedShort4444: return TextureFormat::RGBA8;
    default: return m_usesAlpha ? TextureFormat::RGBA8 : TextureFormat::RGB8;
    }
}

// Counts bytes as stored in the file, before any widening.
int32_t TextureFile::GetRawBytesPerPixel() const
{
    if (m_formatCode == kTextureCodeUnsignedShort4444)
        return 2;
    return m_usesAlpha ? 4 : 3;
}

// The index must be below the number of levels and the file of the raw kind; neither is checked
// here.
std::vector<uint8_t> TextureFile::GetRawLevelPixels(size_t index, bool premultiply) const
{
    const TextureFileLevel& level = m_levels[index];
    const size_t pixels = size_t(level.width) * size_t(level.height);
    std::vector<uint8_t> bytes(level.data, level.data + pixels * static_cast<size_t>(GetRawBytesPerPixel()));
    // Must come before the widening, since PremultiplyLevel expects the layout that the format
    // code names.
    if (premultiply)
        PremultiplyLevel(m_formatCode, bytes.data(), bytes.size(), level.width, level.height);
    if (m_formatCode != kTextureCodeUnsignedShort4444)
        return bytes;

    // Each nibble n becomes the byte n x 17, so 0xF is 0xFF.
    std::vector<uint8_t> wide(pixels * 4);
    for (size_t i = 0; i < pixels; ++i) {
        // Red is in the top nibble and alpha in the lowest: 0xF08C becomes 255, 0, 136, 204.
        const uint32_t pixel = ReadU16LE(&bytes[2 * i]);
        wide[4 * i + 0] = static_cast<uint8_t>(((pixel >> 12) & 0xF) * 17);
        wide[4 * i + 1] = static_cast<uint8_t>(((pixel >> 8) & 0xF) * 17);
        wide[4 * i + 2] = static_cast<uint8_t>(((pixel >> 4) & 0xF) * 17);
        wide[4 * i + 3] = static_cast<uint8_t>((pixel & 0xF) * 17);
    }
    return wide;
}

// Works in place. The pixel count is limited by both the dimensions and the bytes given, so a
// short buffer is never overrun, and a side of 0 or less changes nothing.
void TextureFile::PremultiplyLevel(int32_t formatCode, uint8_t* data, size_t size, int32_t width, int32_t height)
{
    if (!data) {
        LogMessage("Can't premult, it's null");
        return;
    }
    const size_t pixels = width > 0 && height > 0 ? size_t(width) * size_t(height) : 0;
    switch (formatCode) {
    case kTextureCodeUnsignedShort4444: {
        const size_t count = std::min(pixels, size / 2);
        for (size_t i = 0; i < count; ++i) {
            uint8_t* p = data + 2 * i;
            const uint32_t pixel = ReadU16LE(p);
            // Full alpha is 15, so an opaque pixel keeps its colour.
            const uint32_t alpha = pixel & 0xF;
            // The division rounds down: 0xF808 has alpha 8, so red 15 becomes 8, green 8 becomes
            // 4, and the result is 0x8408.
            const uint32_t red = ((pixel >> 12) & 0xF) * alpha / 15;
            const uint32_t green = ((pixel >> 8) & 0xF) * alpha / 15;
            const uint32_t blue = ((pixel >> 4) & 0xF) * alpha / 15;
            const uint32_t result = red << 12 | green << 8 | blue << 4 | alpha;
            // Low byte first, the order ReadU16LE reads.
            p[0] = static_cast<uint8_t>(result);
            p[1] = static_cast<uint8_t>(result >> 8);
        }
        return;
    }
    case kTextureCodeUnsignedByte: {
        const size_t count = std::min(pixels, size / 4);
        static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");
        // A pixel is read and written as one word in memory order (red in its low byte on the little-endian
        // machines the game runs on), not byte by byte: every sprite sheet a drawn avatar loads passes through here,
        // and the sanitized build checks each access.
        for (size_t i = 0; i < count; ++i) {
            uint8_t* p = data + 4 * i;
            uint32_t pixel;
            // memcpy lets the word be read from any address, as the byte pointer promises no
            // alignment.
            std::memcpy(&pixel, p, sizeof pixel);
            const uint32_t alpha = pixel >> 24;
            // Each channel is scaled on its own and shifted back to its place; alpha returns
            // unchanged because it is the factor, not a colour.
            pixel = PremultiplyChannel(pixel & 0xFF, alpha) | PremultiplyChannel((pixel >> 8) & 0xFF, alpha) << 8 |
                    PremultiplyChannel((pixel >> 16) & 0xFF, alpha) << 16 | alpha << 24;
            std::memcpy(p, &pixel, sizeof pixel);
        }
        return;
    }
    // Any other format code leaves the pixels as they were.
    default: LogError("Don't know how to premultiply this alpha"); return;
    }
}
