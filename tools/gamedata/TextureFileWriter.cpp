// The texture file encoder; see TextureFileWriter.h.
#include "tools/gamedata/TextureFileWriter.h"

namespace {

// Packs a picture into a single byte vector: a fixed header, one level header, then the pixel
// rows. EncodeTextureFile rounds both sides up with TextureSideFor, sizes the zero-filled vector
// once, and writes the fields at fixed offsets through PutInt32, so the pixel data starts at byte
// 124.
constexpr int32_t kRawBytesCode = 0x1401;
constexpr size_t kHeaderSize = 100;
constexpr size_t kLevelHeaderSize = 24;

// Stores the lowest byte first whatever the host's byte order; the vector must already reach `at`
// + 4, since nothing here grows it.
void PutInt32(std::vector<uint8_t>& out, size_t at, int32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// The smallest power of two that is not below `value` (at least 1).
int32_t TextureSideFor(int32_t value)
{
    // Starting from 1 gives an empty picture a side of 1; 32 stays 32, while 33 becomes 64.
    int32_t side = 1;
    while (side < value)
        side *= 2;
    return side;
}

}  // namespace

std::vector<uint8_t> EncodeTextureFile(const Picture& picture, bool usesAlpha)
{
    const int32_t width = TextureSideFor(picture.Width());
    const int32_t height = TextureSideFor(picture.Height());
    const size_t bytesPerPixel = usesAlpha ? 4 : 3;
    const size_t dataSize = static_cast<size_t>(width) * static_cast<size_t>(height) * bytesPerPixel;

    // The zero fill also supplies the header bytes not written below and the padding pixels beyond
    // the picture.
    std::vector<uint8_t> out(kHeaderSize + kLevelHeaderSize + dataSize, 0);
    const char magic[] = "HXTXTR";
    for (size_t i = 0; i < 6; ++i)
        out[i] = static_cast<uint8_t>(magic[i]);
    PutInt32(out, 8, height);
    PutInt32(out, 12, width);
    PutInt32(out, 16, kRawBytesCode);
    // The picture's own size is kept beside the padded one, so the padding can be told apart.
    PutInt32(out, 20, picture.Height());
    PutInt32(out, 24, picture.Width());
    out[28] = usesAlpha ? 1 : 0;
    PutInt32(out, 32, 1);
    PutInt32(out, kHeaderSize, height);
    PutInt32(out, kHeaderSize + 4, width);
    PutInt32(out, kHeaderSize + 8, static_cast<int32_t>(dataSize));

    uint8_t* data = out.data() + kHeaderSize + kLevelHeaderSize;
    // With a 20-row picture in a 32-row texture, y = 0 lands in row 31 and y = 19 in row 12,
    // leaving rows 0 to 11 zero.
    for (int32_t y = 0; y < picture.Height(); ++y) {
        // The picture's top row is the texture's last row.
        uint8_t* row = data + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * bytesPerPixel;
        for (int32_t x = 0; x < picture.Width(); ++x) {
            const Rgba pixel = picture.At(x, y);
            uint8_t* p = row + static_cast<size_t>(x) * bytesPerPixel;
            p[0] = pixel.r;
            p[1] = pixel.g;
            p[2] = pixel.b;
            if (usesAlpha)
                p[3] = pixel.a;
        }
    }
    return out;
}
