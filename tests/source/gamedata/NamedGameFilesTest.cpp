// Every game file the client's code names whole ("audio/jump.wav", "game/tiles_page1.hxtex") has a
// row in the generator's tables, so a new name that lacks one fails here rather than leaving a
// silent sound or a blank picture for the player. Names built at run time from a stem and a number
// are covered by their rows (the music-note instruments) and do not appear whole in the code.
#include "tests/support/SourceFolder.h"
#include "tools/gamedata/GameDataManifest.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::array<std::string_view, 3> kNamedFileFolders{"\"audio/", "\"game/", "\"interface/"};
constexpr std::array<std::string_view, 5> kNamedFileExtensions{".wav", ".ogg", ".mp3", ".hxtex", ".hxfont"};
constexpr std::array<const char*, 3> kClientCodeTrees{"platform", "engine", "source"};

bool IsWholeGameFileName(std::string_view text)
{
    for (const char c : text) {
        const bool nameCharacter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                   c == '_' || c == '-' || c == '.' || c == '/';
        if (!nameCharacter)
            return false;
    }
    for (const std::string_view extension : kNamedFileExtensions) {
        if (text.ends_with(extension))
            return true;
    }
    return false;
}

// The quoted game-file names of one source file, each with the file that names it first.
void CollectNamedGameFiles(const std::filesystem::path& file, const std::string& shownPath,
                           std::map<std::string, std::string>* names)
{
    std::ifstream stream(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    for (const std::string_view folder : kNamedFileFolders) {
        for (size_t start = text.find(folder); start != std::string::npos; start = text.find(folder, start + 1)) {
            const size_t end = text.find('"', start + 1);
            if (end == std::string::npos)
                break;
            const std::string name = text.substr(start + 1, end - start - 1);
            if (IsWholeGameFileName(name))
                names->emplace(name, shownPath);
        }
    }
}

// The name the game opens: music asked for as "audio/mp3/x.mp3" is played from "audio/ogg/x.ogg".
std::string NameAsOpened(std::string name)
{
    for (size_t at = name.find("mp3"); at != std::string::npos; at = name.find("mp3", at + 3))
        name.replace(at, 3, "ogg");
    return name;
}

}  // namespace

TEST(NamedGameFilesTest, EveryFileNameTheClientsCodeSpellsOutHasARowInTheGenerator)
{
    const std::filesystem::path& root = testsupport::SourceFolder();
    std::map<std::string, std::string> names;
    for (const char* tree : kClientCodeTrees) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / tree)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h"))
                CollectNamedGameFiles(entry.path(), std::filesystem::relative(entry.path(), root).string(), &names);
        }
    }
    // The scan reached the client's code: its fonts and start sounds are among the names.
    ASSERT_TRUE(names.contains("interface/font_century_gothic.hxfont"));
    ASSERT_TRUE(names.contains("audio/click.wav"));

    const std::vector<GameFile> files = ListGameFiles();
    for (const auto& [name, where] : names) {
        EXPECT_NE(FindGameFile(files, NameAsOpened(name)), nullptr)
            << name << " (named in " << where << ") has no row in tools/gamedata/GameDataTables.cpp";
    }
}
