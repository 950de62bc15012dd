// The manifest of the game folder: every file the generator writes, with the code that loads it.
// The rows come from GameDataTables and StoreArtTables plus the renderer kit's shader files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class GameFileKind : uint8_t { Font, Texture, Sound, Shader, Data };

struct GameFile {
    std::string name;  // relative to the game folder
    GameFileKind kind;
    std::string loader;
};

// The folder of the shader files the renderer glue reads for the kit's renderer type.
inline constexpr const char* kShaderFolder = "shaders/windows/dx9/";

// Every generated file: fonts, pictures, sounds, shader files, then the store's pictures and text files.
std::vector<GameFile> ListGameFiles();

// The manifest's row for `name`, or null.
const GameFile* FindGameFile(const std::vector<GameFile>& files, const std::string& name);
