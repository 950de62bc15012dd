// Writing the game folder; see GameDataWriter.h.
#include "tools/gamedata/GameDataWriter.h"

#include "platform/render/BuiltinProgram.h"
#include "tools/gamedata/FontWriter.h"
#include "tools/gamedata/GameDataManifest.h"
#include "tools/gamedata/GameDataTables.h"
#include "tools/gamedata/GlyphRasterizer.h"
#include "tools/gamedata/PictureStyles.h"
#include "tools/gamedata/MusicWriter.h"
#include "tools/gamedata/NameHash.h"
#include "tools/gamedata/NoteSynthesizer.h"
#include "tools/gamedata/SoundWriter.h"
#include "tools/gamedata/StoreArt.h"
#include "tools/gamedata/TextureFileWriter.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

// The size of the labels on sheet cells and shapes, pixels per em.
constexpr int32_t kLabelPixelSize = 8;
// Letters of the title logo: the game's name fills most of its banner's width.
constexpr int32_t kTitlePixelSize = 84;
// The names on the chat tabs, which the HUD scales to about a third of their cell.
constexpr int32_t kCaptionPixelSize = 30;

// Creating a folder that already exists is no error here, so this can run before each file without
// a check of its own.
bool MakeParentFolder(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        std::fprintf(stderr, "cannot make the folder %s\n", path.parent_path().string().c_str());
        return false;
    }
    return true;
}

// Empty bytes count as failure before anything touches the disk, so a builder that returned
// nothing leaves no empty file behind.
bool WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    if (bytes.empty() || !MakeParentFolder(path))
        return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test flushes the buffer, so a full disk shows in the stream state. A
    // failed open is caught by the same test, as the write and close then leave the stream failed.
    file.close();
    if (!file) {
        std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

bool WriteFonts(const std::filesystem::path& folder, const GameDataFonts& fonts)
{
    for (const FontRow& row : FontRows()) {
        const std::string& face = row.face == FontFace::Bold ? fonts.bold : fonts.regular;
        if (!WriteBytes(folder / row.name, BuildFontFile(face, row.lineHeight)))
            return false;
    }
    return true;
}

// A rasteriser holds one face at one size, so the three sizes need three of them. They must
// outlive the loop, because pictureFonts points at these locals.
bool WritePictures(const std::filesystem::path& folder, const GameDataFonts& fonts, bool labelled)
{
    GlyphRasterizer label;
    GlyphRasterizer lettering;
    GlyphRasterizer caption;
    if (!label.Open(fonts.regular, kLabelPixelSize) || !lettering.Open(fonts.bold, kTitlePixelSize) ||
        !caption.Open(fonts.bold, kCaptionPixelSize))
        return false;
    const PictureFonts pictureFonts{label, &lettering, &caption};
    const PackLook look = labelled ? PackLook::Labelled : PackLook::Shipped;
    for (const PictureRow& row : PictureRows()) {
        if (!WriteBytes(folder / row.name, EncodeTextureFile(DrawPicture(row, pictureFonts, look))))
            return false;
    }
    return true;
}

// Goes through two tables: single sounds first, then each instrument's notes. The writers here
// take a path rather than bytes, so the parent folder is made separately before each call.
bool WriteSounds(const std::filesystem::path& folder)
{
    for (const SoundRow& row : SoundRows()) {
        const std::filesystem::path path = folder / row.name;
        if (!MakeParentFolder(path))
            return false;
        // Only the Music style becomes Ogg Vorbis; the other styles are written as WAV. The number
        // passed with the music comes from the file's name, not from a clock or random source,
        // which keeps the output repeatable.
        const bool written = row.style == SoundStyle::Music
                                 ? WriteOggVorbisFile(path.string(), ComposeMusic(row), HashName(row.name))
                                 : WriteWavFile(path.string(), SynthesizeSound(row));
        if (!written)
            return false;
    }
    for (const NoteInstrumentRow& row : NoteInstrumentRows()) {
        // Notes count from 0, so a noteCount of 3 writes the files numbered 0, 1 and 2.
        for (int32_t note = 0; note < row.noteCount; ++note) {
            const std::filesystem::path path = folder / NoteFileName(row, note);
            if (!MakeParentFolder(path) || !WriteWavFile(path.string(), SynthesizeNote(row.timbre, note)))
                return false;
        }
    }
    return true;
}

// Both ways to fail, making the folder and writing into it, end in the one message below.
bool WriteShaders(const std::filesystem::path& folder)
{
    const std::filesystem::path shaders = folder / kShaderFolder;
    std::error_code error;
    std::filesystem::create_directories(shaders, error);
    if (!error && platform::render::WriteBuiltinShaderFiles(shaders.string()))
        return true;
    std::fprintf(stderr, "cannot write the shader files into %s\n", shaders.string().c_str());
    return false;
}

}  // namespace

// The && chain runs the steps in order and stops at the first failure. Files written before that
// stay in the folder, so a false result can leave it partly filled.
bool WriteGameData(const std::filesystem::path& folder, const GameDataFonts& fonts, bool labelled)
{
    return WriteFonts(folder, fonts) && WritePictures(folder, fonts, labelled) && WriteSounds(folder) &&
           WriteShaders(folder) && WriteStoreArt(folder, fonts.bold);
}
