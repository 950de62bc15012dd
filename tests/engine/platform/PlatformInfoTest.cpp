// The machine and platform identification texts.
#include "engine/platform/PlatformInfo.h"

#include <gtest/gtest.h>

#include "engine/util/ScreenState.h"
#include "engine/util/ScreenUtils.h"
#include "tests/support/engine/HeadlessTest.h"

namespace {

using PlatformInfoTest = testsupport::HeadlessTest;

// Scripts the machine, locale, desktop and screen state, then checks the texts and sizes derived
// from them. The machine facts belong to the fixture's headless system, whereas the screen state
// is reached through a global accessor. Tests that change the screen state therefore save it first
// and put it back at the end.
TEST_F(PlatformInfoTest, VolumeSerialIsTheMachineSerialInDecimalOrEmpty)
{
    struct Case {
        std::optional<uint32_t> serial;
        const char* text;
    };
    // Zero is a real serial and gives "0"; only a missing one gives empty text. The largest value
    // shows that the number is written as unsigned.
    const Case cases[] = {{0x12345678u, "305419896"}, {0u, "0"}, {0xFFFFFFFFu, "4294967295"}, {std::nullopt, ""}};
    for (const Case& c : cases) {
        m_system.Machine().SetMachineSerial(c.serial);
        EXPECT_EQ(GetVolumeSerialString(), c.text);
    }
}

TEST_F(PlatformInfoTest, RegionIsLowerCaseLanguageAndCountryOrEnUs)
{
    struct Case {
        const char* language;
        const char* country;
        const char* region;
    };
    // Both parts are lower-cased, so "PT" and "br" give "pt_br". A language that is not two
    // letters or an empty country replaces the whole region with "en_us": "de" alone does not keep
    // its language.
    const Case cases[] = {
        {"en", "GB", "en_gb"}, {"fr", "FR", "fr_fr"}, {"PT", "br", "pt_br"}, {"en", "US", "en_us"},
        {"ast", "ES", "en_us"}, {"de", "", "en_us"},  {"C", "", "en_us"},    {"", "", "en_us"},
        {"abcdefghijklmnopqrstuvwxyz", "US", "en_us"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + "_" + c.country);
        m_system.Machine().SetSystemLocale({c.language, c.country});
        EXPECT_EQ(GetRegionString(), c.region);
    }
}

TEST_F(PlatformInfoTest, FixedTextsIdentifyTheDesktopPlatform)
{
    EXPECT_EQ(GetDeviceTypeText(), "PC");
    EXPECT_EQ(GetPlatformText(), "Windows");
    EXPECT_EQ(GetNoneText(), "none");
    EXPECT_EQ(GetDeviceExtraId(), "");
}

TEST_F(PlatformInfoTest, PlatformVersionNumberIsSetOnlyWhileEmulatingPlatformSix)
{
    const int32_t previous = GetScreenState().emulatedPlatformID;
    // Values on both sides of 6 show that the match is exact and not a minimum.
    for (const int32_t id : {0, 1, 2, 5, 7}) {
        SetEmulatedPlatformID(id);
        EXPECT_EQ(GetPlatformVersionNumber(), 0.0f) << id;
    }
    SetEmulatedPlatformID(6);
    EXPECT_EQ(GetPlatformVersionNumber(), 3.05f);
    GetScreenState().emulatedPlatformID = previous;
}

TEST_F(PlatformInfoTest, SizesComeFromTheDesktopAndTheVideoModeManager)
{
    m_system.Desktop().SetSize({1366, 768});
    int width = 0;
    int height = 0;
    GetDesktopSize(width, height);
    EXPECT_EQ(width, 1366);
    EXPECT_EQ(height, 768);

    ScreenHooks& hooks = GetScreenState().hooks;
    // A copy, because hooks is a reference to the live state and is changed below.
    const ScreenHooks previous = hooks;
    // Without a hook to ask, both sizes are 0.
    hooks.currentVideoModeSize = nullptr;
    EXPECT_EQ(GetScreenSizeX(), 0);
    EXPECT_EQ(GetScreenSizeY(), 0);
    hooks.currentVideoModeSize = [] { return CL_Vec2<int>(1024, 768); };
    EXPECT_EQ(GetScreenSizeX(), 1024);
    EXPECT_EQ(GetScreenSizeY(), 768);
    hooks = previous;
}

}  // namespace
