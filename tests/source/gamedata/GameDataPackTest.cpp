// The generated game folder: two runs write the same bytes, every file of the manifest loads
// through the engine's own reader at the size its loader cuts it by, the cells of every sheet
// differ from each other, and text drawn with the generated fonts through the renderer kit matches
// a reviewed picture (readable glyphs, colour codes, Latin-1 letters).
#include "engine/renderer/HXFont.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/renderer/TextureFile.h"
#include "engine/platform/BaseAppPath.h"
#include "engine/util/FileInstance.h"
#include "platform/audio/ISoundDecoder.h"
#include "platform/render/BuiltinProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/engine/RenderTest.h"
#include "tests/support/engine/Screenshot.h"
#include "tools/gamedata/GameDataManifest.h"
#include "tools/gamedata/GameDataTables.h"
#include "tools/gamedata/GameDataWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

const GameDataFonts kDejaVuFonts{BRAMBLIA_DEJAVU_SANS, BRAMBLIA_DEJAVU_SANS_BOLD};
constexpr const char* kFontReference = "tests/source/gamedata/reference/generated-fonts.png";
constexpr int kChannelTolerance = 8;
constexpr double kDifferingShare = 0.01;

std::vector<char> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Every file below `folder` by its name relative to it, with its bytes.
std::map<std::string, std::vector<char>> ReadTree(const std::filesystem::path& folder)
{
    std::map<std::string, std::vector<char>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), folder).generic_string()] = ReadBytes(entry.path());
    }
    return files;
}

TEST(GameDataGeneratorTest, TwoRunsWriteTheSameBytesForEveryManifestFileAndNoOther)
{
    testsupport::TempDir first;
    testsupport::TempDir second;
    ASSERT_TRUE(WriteGameData(first.Path(), kDejaVuFonts));
    ASSERT_TRUE(WriteGameData(second.Path(), kDejaVuFonts));
    const std::map<std::string, std::vector<char>> written = ReadTree(first.Path());
    EXPECT_TRUE(written == ReadTree(second.Path()));

    std::set<std::string> manifest;
    for (const GameFile& file : ListGameFiles())
        manifest.insert(file.name);
    std::set<std::string> names;
    for (const auto& [name, bytes] : written)
        names.insert(name);
    EXPECT_EQ(names, manifest);
}

class GameDataPackTest : public testsupport::RenderTest {
protected:
    GameDataPackTest() : RenderTest(320, 112) { EXPECT_TRUE(WriteGameData(m_program.Path(), kDejaVuFonts)); }
};

TEST_F(GameDataPackTest, EveryManifestFileLoadsThroughTheEnginesOwnReader)
{
    for (const GameFile& file : ListGameFiles()) {
        SCOPED_TRACE(file.name + " (" + file.loader + ")");
        switch (file.kind) {
        case GameFileKind::Font: {
            HXFont font;
            ASSERT_TRUE(font.Load(file.name));
            // Letters have pictures and advances; the line fits the ascenders and descenders.
            const CL_Vec2<float> size = font.MeasureText("Hg");
            EXPECT_GT(size.x, 0.0f);
            EXPECT_LE(size.y, font.GetLineHeight(1.0f));
            break;
        }
        case GameFileKind::Texture: {
            SurfaceAnim surface;
            EXPECT_TRUE(surface.LoadFile(file.name));
            break;
        }
        case GameFileKind::Sound: {
            std::unique_ptr<platform::audio::ISoundDecoder> decoder;
            ASSERT_EQ(platform::audio::OpenSoundDecoder(GetBaseAppPath() + file.name, nullptr, &decoder),
                      platform::audio::kSoundOk);
            std::vector<int16_t> samples(64 * decoder->Format().channels);
            EXPECT_GT(decoder->Read(samples.data(), 64), 0u);
            break;
        }
        case GameFileKind::Shader: {
            const FileInstance shader(file.name);
            ASSERT_TRUE(shader.IsLoaded());
            EXPECT_TRUE(platform::render::ParseShaderImage(shader.GetData(), static_cast<size_t>(shader.GetSize())));
            break;
        }
        }
    }
}

// Music is real Ogg Vorbis (the game streams it as such), long enough to loop without sounding like
// a jingle, and audible.
TEST_F(GameDataPackTest, MusicIsAnAudibleOggVorbisLoopOfSeveralSeconds)
{
    for (const SoundRow& row : SoundRows()) {
        if (row.style != SoundStyle::Music)
            continue;
        SCOPED_TRACE(row.name);
        const std::vector<char> bytes = ReadBytes(m_program.Path() / row.name);
        ASSERT_GE(bytes.size(), 4u);
        EXPECT_EQ(std::string_view(bytes.data(), 4), "OggS");
        std::unique_ptr<platform::audio::ISoundDecoder> decoder;
        ASSERT_EQ(platform::audio::OpenSoundDecoder(GetBaseAppPath() + row.name, nullptr, &decoder),
                  platform::audio::kSoundOk);
        const platform::audio::SoundFormat format = decoder->Format();
        EXPECT_GE(format.lengthFrames, int64_t{10} * format.sampleRate);
        std::vector<int16_t> samples(static_cast<size_t>(format.sampleRate * format.channels));
        int16_t loudest = 0;
        while (const size_t frames = decoder->Read(samples.data(), static_cast<size_t>(format.sampleRate))) {
            for (size_t i = 0; i < frames * static_cast<size_t>(format.channels); ++i)
                loudest = std::max<int16_t>(loudest, static_cast<int16_t>(std::abs(samples[i])));
        }
        EXPECT_GT(loudest, 8000);
    }
}

TEST_F(GameDataPackTest, PicturesHaveTheSizeTheirLoadersCutThemBy)
{
    for (const PictureRow& row : PictureRows()) {
        SCOPED_TRACE(row.name);
        SurfaceAnim surface;
        ASSERT_TRUE(surface.LoadFile(row.name));
        EXPECT_EQ(surface.GetWidth(), row.width);
        EXPECT_EQ(surface.GetHeight(), row.height);
        if (row.cellWidth == 0)
            continue;
        EXPECT_EQ(row.width % row.cellWidth, 0);
        EXPECT_EQ(row.height % row.cellHeight, 0);
    }
}

// A cell's pixels, rows from the picture's top, from a texture file's level (stored bottom row first).
std::vector<uint8_t> CellPixels(const TextureFile& texture, const std::vector<uint8_t>& level, const PictureRow& row,
                                int32_t cellX, int32_t cellY)
{
    std::vector<uint8_t> cell;
    const int32_t stride = texture.GetTextureWidth() * 4;
    for (int32_t y = 0; y < row.cellHeight; ++y) {
        const int32_t textureRow = texture.GetTextureHeight() - 1 - (cellY * row.cellHeight + y);
        const auto start = level.begin() + textureRow * stride + cellX * row.cellWidth * 4;
        cell.insert(cell.end(), start, start + row.cellWidth * 4);
    }
    return cell;
}

TEST_F(GameDataPackTest, EveryCellOfASheetLooksDifferentFromTheOthers)
{
    for (const PictureRow& row : PictureRows()) {
        if (row.style != PictureStyle::CellSheet && row.style != PictureStyle::Checkbox)
            continue;
        SCOPED_TRACE(row.name);
        const FileInstance file(row.name);
        TextureFile texture;
        ASSERT_TRUE(texture.Parse(file.GetData(), static_cast<size_t>(file.GetSize())));
        ASSERT_TRUE(texture.UsesAlpha());
        const std::vector<uint8_t> level = texture.GetRawLevelPixels(0, false);
        // Cells are told apart by a hash of their pixels (a set of the pixel vectors themselves trips a
        // false bounds warning of g++ 12).
        std::set<size_t> cells;
        const int32_t columns = row.width / row.cellWidth;
        const int32_t rows = row.height / row.cellHeight;
        for (int32_t y = 0; y < rows; ++y) {
            for (int32_t x = 0; x < columns; ++x) {
                const std::vector<uint8_t> cell = CellPixels(texture, level, row, x, y);
                cells.insert(std::hash<std::string_view>()(
                    std::string_view(reinterpret_cast<const char*>(cell.data()), cell.size())));
            }
        }
        EXPECT_EQ(cells.size(), static_cast<size_t>(columns * rows));
    }
}

TEST_F(GameDataPackTest, TextDrawnWithTheGeneratedFontsMatchesTheReviewedPicture)
{
    HXFont small;
    HXFont big;
    ASSERT_TRUE(small.Load("interface/font_century_gothic.hxfont"));
    ASSERT_TRUE(big.Load("interface/font_century_gothic_big.hxfont"));
    // The game draws its fonts premultiplied (texture type 1 loads them so).
    FillBackground(MakeColor(24, 40, 72, 255));
    big.DrawScaledUnicode(8.0f, 4.0f, "Bramblia: Welcome!", 1.0f, kColorWhite);
    small.DrawScaledUnicode(8.0f, 34.0f, "The quick brown fox jumps over the lazy dog.", 1.0f, kColorWhite);
    small.DrawScaledUnicode(8.0f, 52.0f, "`4Red`` `2green`` `6yellow`` `1blue`` `bblack`` and white", 1.0f, kColorWhite);
    small.DrawScaledUnicode(8.0f, 70.0f, "\xC3\x80\xC3\xA9\xC3\xAE\xC3\xB5\xC3\xBC \xC3\x9F \xC2\xBD \xC2\xA9 0123456789 AVATAR",
                            1.0f, kColorWhite);
    small.DrawScaledUnicode(8.0f, 88.0f, "Half-transparent text", 1.0f, MakeColor(255, 255, 255, 128));
    g_globalBatcher.Flush();
    Kit().Frame();

    const testsupport::ScreenshotComparison result =
        testsupport::CompareWithReference(Kit().GetFramebuffer(), kFontReference, kChannelTolerance);
    ASSERT_TRUE(result.referenceRead) << "no reference at " << kFontReference << "; the picture is at "
                                      << result.writtenTo;
    ASSERT_TRUE(result.sameSize);
    EXPECT_LE(result.differingPixels, static_cast<size_t>(kDifferingShare * m_width * m_height))
        << "largest channel difference " << result.largestChannelDifference << "; the picture is at "
        << result.writtenTo;
}

}  // namespace
