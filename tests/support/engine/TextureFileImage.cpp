// Texture file images for tests; see TextureFileImage.h.
#include "tests/support/engine/TextureFileImage.h"

#include "engine/util/LittleEndian.h"

namespace testsupport {

namespace {

void PutInt32(std::vector<uint8_t>& out, int32_t value) { AppendU32LE(out, static_cast<uint32_t>(value)); }

}  // namespace

std::vector<uint8_t> MakeTextureFile(const TextureFileContents& contents)
{
    std::vector<uint8_t> out = {'H', 'X', 'T', 'X', 'T', 'R', 0, 0};
    PutInt32(out, contents.textureHeight);
    PutInt32(out, contents.textureWidth);
    PutInt32(out, contents.formatCode);
    PutInt32(out, contents.imageHeight);
    PutInt32(out, contents.imageWidth);
    out.push_back(contents.usesAlpha ? 1 : 0);
    out.insert(out.end(), 3, 0);
    PutInt32(out, contents.levelCountOverride.value_or(static_cast<int32_t>(contents.levels.size())));
    out.insert(out.end(), 64, 0);
    for (const TextureLevelImage& level : contents.levels) {
        PutInt32(out, level.height);
        PutInt32(out, level.width);
        PutInt32(out, level.sizeOverride.value_or(static_cast<int32_t>(level.data.size())));
        out.insert(out.end(), 12, 0);
        out.insert(out.end(), level.data.begin(), level.data.end());
    }
    return out;
}

TextureLevelImage MakePictureLevel(int32_t width, int32_t height, int32_t imageWidth, int32_t imageHeight,
                                   int32_t bytesPerPixel, const PictureFunction& picture)
{
    TextureLevelImage level{width, height, std::vector<uint8_t>(size_t(width) * height * bytesPerPixel, 0), {}};
    for (int32_t y = 0; y < imageHeight; ++y) {
        // The picture's top row is the level's last row.
        const size_t row = size_t(height - 1 - y);
        for (int32_t x = 0; x < imageWidth; ++x) {
            const PictureColor color = picture(x, y);
            uint8_t* pixel = level.data.data() + (row * width + x) * bytesPerPixel;
            for (int32_t c = 0; c < bytesPerPixel; ++c)
                pixel[c] = color[c];
        }
    }
    return level;
}

std::vector<uint8_t> MakePictureTextureFile(int32_t textureWidth, int32_t textureHeight, int32_t imageWidth,
                                            int32_t imageHeight, bool usesAlpha, const PictureFunction& picture)
{
    TextureFileContents contents;
    contents.textureWidth = textureWidth;
    contents.textureHeight = textureHeight;
    contents.imageWidth = imageWidth;
    contents.imageHeight = imageHeight;
    contents.usesAlpha = usesAlpha;
    contents.levels.push_back(
        MakePictureLevel(textureWidth, textureHeight, imageWidth, imageHeight, usesAlpha ? 4 : 3, picture));
    return MakeTextureFile(contents);
}

}  // namespace testsupport
