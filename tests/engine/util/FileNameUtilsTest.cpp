// Extensions and folder parts of file names.
#include "engine/util/FileNameUtils.h"

#include "engine/audio/AudioManager.h"
#include "engine/util/ScreenState.h"

#include <gtest/gtest.h>

namespace {

// Checks the name helpers with tables of inputs and expected results. The first two tests need
// nothing but strings, while the AdjustFileNameTest ones depend on process-wide state: the screen
// size, density and platform in ScreenState, and the registered AudioManager. Those tests set the
// state before each call, and it must be put back afterwards so that later tests do not see it.
TEST(FileNameUtils, ExtensionsAndFolders)
{
    struct Case {
        const char* name;
        const char* extension;
        const char* folder;
    };
    // The extension is whatever follows the last dot, even when that dot sits in a folder name, as
    // in a.b/c. The folder part keeps its closing separator, and a name without a usable separator
    // comes back whole, not empty.
    const Case cases[] = {
        {"dir/sub/file.txt", "txt", "dir/sub/"},
        {"file", "", "file"},
        {"a.b/c", "b/c", "a.b/"},
        {"/name", "", "/name"},  // the first byte is never the separator
        {"", "", ""},
        {"win\\path\\x.png", "png", "win\\path\\"},
        {"trailing.", "", "trailing."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetFileExtension(c.name), c.extension) << c.name;
        EXPECT_EQ(GetFolderPart(c.name), c.folder) << c.name;
    }

    EXPECT_EQ(ChangeFileExtension("pic.png", "hxtex"), "pic.hxtex");
    EXPECT_EQ(ChangeFileExtension("pic", "hxtex"), "pic");
    EXPECT_EQ(ChangeFileExtension("a.b.c", "d"), "a.b.d");
}

TEST(FileNameUtils, OnlyRelativeNamesInsideTheirFolderAreSafe)
{
    // Two dots inside a longer part, as in a..b, are fine; only a part that is exactly . or .. is
    // refused.
    const char* safe[] = {"game/tiles_page1.hxtex", "audio/music/theme.ogg", "file", "a..b/c.d"};
    for (const char* name : safe)
        EXPECT_TRUE(IsSafeRelativePath(name)) << name;

    // These are std::string because the last one holds a zero byte. Without the explicit length 8
    // it would end there and become game/x, an acceptable name.
    const std::string unsafe[] = {
        "", "/etc/passwd", "game/../../save.dat", "..", "game/./x", "game//x", "game/",
        "C:\\x.hxtex", "c:x", "game\\..\\x", "game/x\nname", std::string("game/x\0y", 8),
    };
    for (const std::string& name : unsafe)
        EXPECT_FALSE(IsSafeRelativePath(name)) << name;
}

// The screen state is process-wide; each test puts back what it found.
class AdjustFileNameTest : public ::testing::Test {
protected:
    void TearDown() override { GetScreenState() = m_saved; }

    void SetScreen(int32_t width, int32_t height, int32_t ppi)
    {
        ScreenState& state = GetScreenState();
        state.width = width;
        state.height = height;
        state.devicePPI = ppi;
    }

    // Copied while the fixture is constructed, before a test body can change the state.
    ScreenState m_saved = GetScreenState();
};

TEST_F(AdjustFileNameTest, PicksTheArtForTheScreen)
{
    struct Case {
        int32_t width;
        int32_t height;
        int32_t ppi;
        const char* want;
    };
    // A tablet needs both enough pixels and a low enough density: 2048 x 1536 fails at 300 ppi,
    // and 800 x 600 fails at 100 ppi on size. Both the folder and the file name prefix change.
    const Case cases[] = {
        {640, 960, 326, "interface/iphone4/iphone4_menu.hxtex"},
        {960, 640, 326, "interface/iphone4/iphone4_menu.hxtex"},
        {1024, 768, 132, "interface/ipad/ipad_menu.hxtex"},  // tablet-sized
        {2048, 1536, 300, "interface/iphone/iphone_menu.hxtex"},  // large but dense: not a tablet
        {800, 600, 100, "interface/iphone/iphone_menu.hxtex"},
    };
    for (const Case& c : cases) {
        SetScreen(c.width, c.height, c.ppi);
        EXPECT_EQ(AdjustFileNameForDevice("interface/iphone/iphone_menu.hxtex"), c.want)
            << c.width << "x" << c.height;
    }
}

TEST_F(AdjustFileNameTest, AudioNamesFollowThePlatformAndThePreferredFormat)
{
    AudioManager manager;
    SetAudioManager(&manager);
    struct Case {
        int32_t platform;
        bool preferOgg;
        const char* want;
    };
    const Case cases[] = {
        {-1, false, "audio/mp3/theme.mp3"},
        {0, false, "audio/mp3/theme.mp3"},
        {4, false, "audio/ogg/theme.ogg"},
        {9, false, "audio/ogg/theme.ogg"},
        {-1, true, "audio/ogg/theme.ogg"},
    };
    for (const Case& c : cases) {
        GetScreenState().emulatedPlatformID = c.platform;
        manager.preferOgg = c.preferOgg;
        EXPECT_EQ(AdjustAudioFileName("audio/mp3/theme.mp3"), c.want) << c.platform << "/" << c.preferOgg;
    }
    // The manager is a local of this test, so the global pointer must be cleared before it goes
    // out of scope. The loop uses only EXPECT checks, which do not leave the test early, so this
    // line is reached even after a mismatch.
    SetAudioManager(nullptr);
}

}  // namespace
