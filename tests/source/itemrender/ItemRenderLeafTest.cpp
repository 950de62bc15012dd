// The item render classes and their kit are a leaf of the game: every header they include of the
// project is of the avatar render kit, the particles, the world (camera and drawing), the item
// records, the engine or the item render folder itself; nothing of the application, the session,
// the HUD, the menus, the dialogs or the store.
#include "tests/support/SourceFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kAllowedPrefixes[] = {"avatar/", "engine/", "itemrender/", "items/", "source/particles/",
                                            "world/", "platform/"};

bool IsAllowedInclude(const std::string& path)
{
    for (const char* prefix : kAllowedPrefixes) {
        if (path.rfind(prefix, 0) == 0)
            return true;
    }
    return false;
}

// The quoted includes of a source file.
std::vector<std::string> QuotedIncludes(const std::filesystem::path& file)
{
    std::vector<std::string> found;
    std::ifstream in(file);
    std::string line;
    const std::string directive = "#include \"";
    while (std::getline(in, line)) {
        if (line.rfind(directive, 0) != 0)
            continue;
        const size_t end = line.find('"', directive.size());
        if (end != std::string::npos)
            found.push_back(line.substr(directive.size(), end - directive.size()));
    }
    return found;
}

TEST(ItemRenderLeafTest, RuleAcceptsTheKitsNeighboursOnly)
{
    struct Case {
        const char* path;
        bool allowed;
    };
    const Case cases[] = {
        {"avatar/AvatarRenderData.h", true},  {"source/particles/ParticleManager.h", true},
        {"engine/util/MathUtils.h", true},    {"itemrender/kit/ItemDraw.h", true},
        {"App.h", false},                     {"session/GameSession.h", false},
        {"hud/HudLayer.h", false},            {"menus/MainMenu.h", false},
        {"dialogs/Dialog.h", false},          {"store/StoreScreen.h", false},
        {"source/session/Login.h", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsAllowedInclude(c.path), c.allowed) << c.path;
}

TEST(ItemRenderLeafTest, ItemRenderSourcesIncludeOnlyTheirNeighbours)
{
    const std::filesystem::path folder = testsupport::SourceFolder() / "source" / "itemrender";
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".h" && extension != ".cpp")
            continue;
        ++files;
        for (const std::string& include : QuotedIncludes(entry.path()))
            EXPECT_TRUE(IsAllowedInclude(include)) << entry.path().filename().string() << " includes " << include;
    }
    EXPECT_GT(files, 40u);
}

}  // namespace
