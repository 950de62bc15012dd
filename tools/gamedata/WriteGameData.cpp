// Writes the files a game folder needs before the client can start: the renderer kit's shader files
// and the two interface fonts in both sizes. The game's own font pictures are not part of this
// repository yet, so the fonts written here have the glyph tables of printable ASCII over a blank
// glyph texture: text measures and lays out, and draws nothing. Run by the build after the client
// is linked, with the program's folder as the argument.
#include "platform/render/BuiltinProgram.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int16_t kFirstCode = 33;
constexpr int16_t kEndCode = 127;
constexpr int32_t kTextureSide = 16;

struct FontSize {
    const char* fileName;
    int16_t lineHeight;
    int16_t glyphWidth;
    int16_t spaceWidth;
};

constexpr FontSize kFonts[] = {
    {"font_century_gothic.hxfont", 16, 8, 5},
    {"font_century_gothic_big.hxfont", 24, 12, 7},
    {"font_century_gothicx2.hxfont", 32, 16, 10},
    {"font_century_gothic_bigx2.hxfont", 48, 24, 14},
};

void Put16(std::vector<uint8_t>& out, size_t at, int16_t value)
{
    out[at] = static_cast<uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

void Append32(std::vector<uint8_t>& out, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF));
}

// A one-level RGBA texture file, every pixel transparent.
std::vector<uint8_t> BlankTexture()
{
    std::vector<uint8_t> out = {'H', 'X', 'T', 'X', 'T', 'R', 0, 0};
    Append32(out, kTextureSide);  // texture height
    Append32(out, kTextureSide);  // texture width
    Append32(out, 0x1401);        // raw bytes
    Append32(out, kTextureSide);  // image height
    Append32(out, kTextureSide);  // image width
    out.insert(out.end(), {1, 0, 0, 0});
    Append32(out, 1);  // one level
    out.insert(out.end(), 64, 0);
    const int32_t dataSize = kTextureSide * kTextureSide * 4;
    Append32(out, kTextureSide);
    Append32(out, kTextureSide);
    Append32(out, dataSize);
    out.insert(out.end(), 12, 0);
    out.insert(out.end(), static_cast<size_t>(dataSize), 0);
    return out;
}

std::vector<uint8_t> FontFile(const FontSize& size)
{
    std::vector<uint8_t> out(152, 0);
    const char magic[] = "HXFONT";
    for (int i = 0; i < 6; ++i)
        out[i] = static_cast<uint8_t>(magic[i]);
    Put16(out, 10, size.lineHeight);
    Put16(out, 18, kFirstCode);
    Put16(out, 20, kEndCode);
    Put16(out, 22, size.spaceWidth);
    Put16(out, 24, 0);  // no colour states: the font's default one
    Put16(out, 26, 0);  // no kerning
    for (int16_t code = kFirstCode; code < kEndCode; ++code) {
        std::vector<uint8_t> glyph(32, 0);
        Put16(glyph, 4, size.glyphWidth);
        Put16(glyph, 6, size.lineHeight);
        Put16(glyph, 28, size.glyphWidth);
        out.insert(out.end(), glyph.begin(), glyph.end());
    }
    const std::vector<uint8_t> texture = BlankTexture();
    out.insert(out.end(), texture.begin(), texture.end());
    return out;
}

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <game folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    const std::filesystem::path shaders = folder / "shaders/windows/dx9";
    const std::filesystem::path interface = folder / "interface";
    std::filesystem::create_directories(shaders, error);
    std::filesystem::create_directories(interface, error);
    if (!platform::render::WriteBuiltinShaderFiles(shaders.string()))
        return 1;
    for (const FontSize& size : kFonts) {
        if (!WriteFile(interface / size.fileName, FontFile(size))) {
            std::fprintf(stderr, "cannot write %s\n", (interface / size.fileName).string().c_str());
            return 1;
        }
    }
    return 0;
}
