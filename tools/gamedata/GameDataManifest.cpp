// The manifest of the game folder; see GameDataManifest.h.
#include "tools/gamedata/GameDataManifest.h"

#include "platform/render/BuiltinProgram.h"
#include "tools/gamedata/GameDataTables.h"
#include "tools/gamedata/StoreArtTables.h"

#include <algorithm>

// Flattens the separate tables into one list of file names, kinds and loaders, which FindGameFile
// then searches. Most rows give one file, but an instrument gives one per note and a built-in
// shader program gives two, one per stage. The list is built anew on each call, so a caller with
// several lookups should keep it.
std::vector<GameFile> ListGameFiles()
{
    std::vector<GameFile> files;
    for (const FontRow& row : FontRows())
        files.push_back({row.name, GameFileKind::Font, row.loader});
    for (const PictureRow& row : PictureRows())
        files.push_back({row.name, GameFileKind::Texture, row.loader});
    for (const SoundRow& row : SoundRows())
        files.push_back({row.name, GameFileKind::Sound, row.loader});
    for (const NoteInstrumentRow& row : NoteInstrumentRows()) {
        for (int32_t note = 0; note < row.noteCount; ++note)
            files.push_back({NoteFileName(row, note), GameFileKind::Sound, row.loader});
    }
    using platform::render::BuiltinProgram;
    using platform::render::ShaderStage;
    for (int i = 0; i < platform::render::kBuiltinProgramCount; ++i) {
        for (const ShaderStage stage : {ShaderStage::Vertex, ShaderStage::Fragment}) {
            const std::string image = platform::render::BuiltinShaderImage(static_cast<BuiltinProgram>(i), stage);
            files.push_back({kShaderFolder + image + ".bin", GameFileKind::Shader, "LoadShader (InitBgfxRenderer)"});
        }
    }
    for (const StoreArtRow& row : StoreArtRows())
        files.push_back({row.name, GameFileKind::Texture, row.loader});
    for (const StoreDataRow& row : StoreDataRows())
        files.push_back({row.name, GameFileKind::Data, row.loader});
    return files;
}

const GameFile* FindGameFile(const std::vector<GameFile>& files, const std::string& name)
{
    const auto found = std::find_if(files.begin(), files.end(), [&name](const GameFile& file) { return file.name == name; });
    // The pointer refers to an element of the caller's vector and is valid only while that vector
    // lives and is not reallocated. The search is linear and exact, and the first of two equal
    // names wins.
    return found == files.end() ? nullptr : &*found;
}
