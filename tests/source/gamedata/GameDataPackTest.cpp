// The generated game folder: two runs write the same bytes, every file of the manifest loads
// through the engine's own reader at the size its loader cuts it by, the cells of every sheet
// differ from each other, the instruments' notes rise a semitone each, and text drawn with the
// generated fonts through the renderer kit matches a reviewed picture (readable glyphs, colour
// codes, Latin-1 letters).
#include "engine/renderer/HXFont.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/renderer/TextureFile.h"
#include "engine/platform/BaseAppPath.h"
#include "engine/util/FileInstance.h"
#include "platform/audio/ISoundDecoder.h"
#include "platform/render/BuiltinProgram.h"
#include "tests/source/gamedata/GeneratedPack.h"
#include "tests/support/TempDir.h"
#include "tests/support/engine/RenderTest.h"
#include "tests/support/engine/Screenshot.h"
#include "tools/gamedata/GameDataManifest.h"
#include "tools/gamedata/GameDataTables.h"
#include "tools/gamedata/GameDataWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kFontReference = "tests/source/gamedata/reference/generated-fonts.png";
constexpr int kChannelTolerance = 8;
constexpr double kDifferingShare = 0.01;

std::vector<char> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes(static_cast<size_t>(std::filesystem::file_size(path)));
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// The names of the files below `folder`, relative to it.
std::set<std::string> ListTree(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            names.insert(std::filesystem::relative(entry.path(), folder).generic_string());
    }
    return names;
}

// The build's generator program wrote the first pack; the writer writes the second here.
TEST(GameDataGeneratorTest, TwoRunsWriteTheSameBytesForEveryManifestFileAndNoOther)
{
    testsupport::TempDir second;
    ASSERT_TRUE(WriteGameData(second.Path(), gamedatatest::kDejaVuFonts));
    const std::filesystem::path& first = gamedatatest::GeneratedPack();
    const std::set<std::string> names = ListTree(first);
    ASSERT_EQ(ListTree(second.Path()), names);
    // One file at a time: the pack is large, and a difference names its file.
    for (const std::string& name : names)
        EXPECT_TRUE(ReadBytes(first / name) == ReadBytes(second.Path() / name)) << name << " differs between runs";

    std::set<std::string> manifest;
    for (const GameFile& file : ListGameFiles())
        manifest.insert(file.name);
    EXPECT_EQ(names, manifest);
}

class GameDataPackTest : public testsupport::RenderTest {
protected:
    GameDataPackTest() : RenderTest(320, 112) { gamedatatest::CopyGeneratedPack(m_program.Path()); }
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
            // The chat's icon mode tags lines with the server's and the broadcasts' icons.
            EXPECT_GT(font.MeasureText("\xC4\xB9").x, 0.0f) << "the server's icon";
            EXPECT_GT(font.MeasureText("\xC4\xBA").x, 0.0f) << "the broadcasts' icon";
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
        case GameFileKind::Data: {
            const FileInstance data(file.name);
            ASSERT_TRUE(data.IsLoaded());
            EXPECT_GT(data.GetSize(), 0);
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

// The whole of a sound file of the pack as the game decodes it.
struct DecodedSound {
    platform::audio::SoundFormat format;
    std::vector<int16_t> samples;
};

DecodedSound DecodeSound(const std::string& name)
{
    DecodedSound sound;
    std::unique_ptr<platform::audio::ISoundDecoder> decoder;
    if (platform::audio::OpenSoundDecoder(GetBaseAppPath() + name, nullptr, &decoder) != platform::audio::kSoundOk) {
        ADD_FAILURE() << "cannot decode " << name;
        return sound;
    }
    sound.format = decoder->Format();
    sound.samples.resize(static_cast<size_t>(sound.format.lengthFrames * sound.format.channels));
    sound.samples.resize(decoder->Read(sound.samples.data(), static_cast<size_t>(sound.format.lengthFrames)) *
                         static_cast<size_t>(sound.format.channels));
    return sound;
}

// The strongest frequency of a tone between 30 and 2,500 Hz, to an eighth of a semitone: the power
// of each candidate (Goertzel) over a Hann-windowed stretch just after the attack.
double StrongestFrequency(const DecodedSound& sound)
{
    const double rate = sound.format.sampleRate;
    const size_t start = static_cast<size_t>(0.01 * rate);
    const size_t length = std::min<size_t>(4096, sound.samples.size() - std::min(start, sound.samples.size()));
    std::vector<double> window(length);
    for (size_t i = 0; i < length; ++i) {
        const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) /
                                                 static_cast<double>(length - 1));
        window[i] = hann * sound.samples[start + i];
    }
    double strongest = 0.0;
    double power = 0.0;
    for (double frequency = 30.0; frequency < 2500.0; frequency *= std::pow(2.0, 1.0 / 96.0)) {
        const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * frequency / rate);
        double previous = 0.0;
        double beforePrevious = 0.0;
        // A plain pointer: iterators are calls of their own in the sanitised build, and this loop is hot.
        const double* values = window.data();
        for (size_t i = 0; i < length; ++i) {
            const double next = values[i] + coefficient * previous - beforePrevious;
            beforePrevious = previous;
            previous = next;
        }
        const double candidate = previous * previous + beforePrevious * beforePrevious -
                                 coefficient * previous * beforePrevious;
        if (candidate > power) {
            power = candidate;
            strongest = frequency;
        }
    }
    return strongest;
}

// Each instrument's notes are short mono tones a semitone apart (note 13 an octave above note 1),
// and the drum kit's hits are short and all different.
TEST_F(GameDataPackTest, InstrumentNotesRiseASemitoneEachAndDrumHitsDiffer)
{
    for (const NoteInstrumentRow& row : NoteInstrumentRows()) {
        SCOPED_TRACE(row.stem);
        std::set<std::vector<int16_t>> hits;
        for (int32_t note = 0; note < row.noteCount; ++note) {
            const DecodedSound sound = DecodeSound(NoteFileName(row, note));
            ASSERT_FALSE(sound.samples.empty()) << "note " << note;
            EXPECT_EQ(sound.format.channels, 1);
            EXPECT_LT(sound.format.lengthFrames, sound.format.sampleRate);
            EXPECT_GT(*std::max_element(sound.samples.begin(), sound.samples.end()), 8000);
            hits.insert(sound.samples);
        }
        EXPECT_EQ(hits.size(), static_cast<size_t>(row.noteCount));
        if (row.timbre == NoteTimbre::Drum)
            continue;
        const double base = StrongestFrequency(DecodeSound(NoteFileName(row, 1)));
        EXPECT_GT(base, 40.0);
        for (const int32_t note : {0, 2, 13, 25}) {
            const double frequency = StrongestFrequency(DecodeSound(NoteFileName(row, note)));
            const double semitones = 12.0 * std::log2(frequency / base);
            EXPECT_NEAR(semitones, note - 1, 0.25) << "note " << note;
        }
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

// Sheets whose cells all stand for different things. The eye whites and pupils repeat across the
// expressions, which the face features' sheet tells apart.
bool CellsMustDiffer(PictureStyle style)
{
    switch (style) {
    case PictureStyle::CellSheet:
    case PictureStyle::TileSheet:
    case PictureStyle::Liquid:
    case PictureStyle::Crack:
    case PictureStyle::Stars:
    case PictureStyle::ChatTabs:
    case PictureStyle::InventoryTabs:
    case PictureStyle::TileOverlays:
    case PictureStyle::Creature:
    case PictureStyle::Seeds:
    case PictureStyle::FrameSheet:
    case PictureStyle::ParticleSheet:
    case PictureStyle::Checkbox:
    case PictureStyle::BodyTorso:
    case PictureStyle::FaceFeatures:
    case PictureStyle::Arm:
    case PictureStyle::PunchArm:
    case PictureStyle::Leg:
    case PictureStyle::Sleeve:
    case PictureStyle::SeveredHead:
    case PictureStyle::Clothing:
    case PictureStyle::ClothingIcons: return true;
    default: return false;
    }
}

TEST_F(GameDataPackTest, EveryCellOfASheetLooksDifferentFromTheOthers)
{
    for (const PictureRow& row : PictureRows()) {
        // A style of sheets draws single pictures too (a creature across the picture).
        if (!CellsMustDiffer(row.style) || row.cellWidth == 0)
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

    testsupport::ExpectMatchesReference(Kit().GetFramebuffer(), kFontReference, kChannelTolerance, kDifferingShare);
}

}  // namespace
