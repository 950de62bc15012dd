#include "engine/util/ScreenUtils.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// Every test starts from the state of a fresh process and leaves it so.
class ScreenUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { GetScreenState() = ScreenState{}; }
    void TearDown() override { GetScreenState() = ScreenState{}; }
};

TEST_F(ScreenUtilsTest, StartsEmptyInPortraitOnTheOwnPlatform)
{
    EXPECT_EQ(GetScreenWidth(), 0);
    EXPECT_EQ(GetScreenHeight(), 0);
    EXPECT_EQ(GetOrientation(), 1);
    EXPECT_EQ(GetEmulatedPlatformID(), 0);
    EXPECT_TRUE(IsDesktop());
    EXPECT_FALSE(IsSoftKeyboardActive());
    EXPECT_EQ(GetEntityWithNativeUIFocus(), nullptr);
    EXPECT_EQ(GetFixedScreenWidth(), 0);
    EXPECT_EQ(GetFixedScreenHeight(), 0);
    EXPECT_TRUE(IsSizingAspectLocked());
}

TEST_F(ScreenUtilsTest, SetupStoresSizesAndTellsTheApplication)
{
    static int changes;
    changes = 0;
    GetScreenState().hooks.currentVideoModeSize = [] { return CL_Vec2<int>(1280, 720); };
    GetScreenState().hooks.screenSizeChanged = [] {
        // The new values are in place when the application hears of them.
        EXPECT_EQ(GetScreenWidth(), 1000);
        ++changes;
    };

    SetupScreenInfo(1000, 700, 3);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(GetScreenWidth(), 1000);
    EXPECT_EQ(GetScreenHeight(), 700);
    EXPECT_EQ(GetScreenWidthF(), 1000.0f);
    EXPECT_EQ(GetScreenHeightF(), 700.0f);
    EXPECT_EQ(GetScreenSize(), CL_Vec2<float>(1000, 700));
    EXPECT_EQ(GetScreenRect(), CL_Rect<float>(0, 0, 1000, 700));
    EXPECT_EQ(GetDeviceScreenWidth(), 1280);
    EXPECT_EQ(GetDeviceScreenHeight(), 720);
    EXPECT_EQ(GetOrientation(), 3);
    EXPECT_TRUE(IsLandscape());
}

TEST_F(ScreenUtilsTest, ForcedOrientationWinsUntilRemoved)
{
    SetForcedOrientation(2);
    SetupScreenInfo(480, 320, 4);
    EXPECT_EQ(GetOrientation(), 2);
    EXPECT_FALSE(IsLandscape());
    SetForcedOrientation(0);
    SetupScreenInfo(480, 320, 4);
    EXPECT_EQ(GetOrientation(), 4);
    EXPECT_TRUE(IsLandscape());
}

TEST_F(ScreenUtilsTest, LayoutMapping)
{
    SetupScreenInfo(1000, 700, 1);
    EXPECT_FLOAT_EQ(MapXFrom480(1), 1000.0f / 480.0f);
    EXPECT_FLOAT_EQ(MapYFrom320(1), 700.0f / 320.0f);
    // The vector forms divide before truncating.
    EXPECT_EQ(MapFrom480x320(1, 1), CL_Vec2<float>(2, 2));
    EXPECT_EQ(MapVec2From480x320(CL_Vec2<float>(100, 100)), CL_Vec2<float>(208, 218));
    // The 1024 x 768 forms truncate the product, then divide.
    EXPECT_EQ(MapXFrom1024(0.5f), 500.0f / 1024.0f);
    EXPECT_EQ(MapYFrom768(0.5f), 350.0f / 768.0f);
    EXPECT_EQ(MapXFrom1024(1.0015f), 1001.0f / 1024.0f);
    EXPECT_EQ(MapFrom1024x768(1024, 768), CL_Vec2<float>(1000, 700));
    EXPECT_EQ(MapVec2From1024x768(CL_Vec2<float>(512, 384)), CL_Vec2<float>(500, 350));
}

TEST_F(ScreenUtilsTest, ScreenClassesAndLargeScreenScale)
{
    struct Case {
        int w, h;
        bool large;
        float scaled10;
    };
    const Case cases[] = {
        {1024, 768, true, 20.28125f},
        {480, 320, false, 10.0f},
        {480, 481, true, 20.28125f},
        {320, 480, false, 10.0f},
    };
    for (const Case& c : cases) {
        SetupScreenInfo(c.w, c.h, 1);
        EXPECT_EQ(IsLargeScreen(), c.large) << c.w << "x" << c.h;
        EXPECT_EQ(ScaleForLargeScreen(10), c.scaled10) << c.w << "x" << c.h;
    }
}

struct PpiCase {
    int w, h;
    int32_t emulatedPlatform;
    int32_t want;
};

// Names each case in test listings and CTest ("1920x1080 on platform 1") instead of a dump of its bytes.
void PrintTo(const PpiCase& c, std::ostream* out)
{
    *out << c.w << "x" << c.h << " on platform " << c.emulatedPlatform;
}

class DevicePPITest : public ScreenUtilsTest, public ::testing::WithParamInterface<PpiCase> {};

TEST_P(DevicePPITest, FollowsTheRuleTable)
{
    const PpiCase& c = GetParam();
    SetEmulatedPlatformID(c.emulatedPlatform);
    SetupScreenInfo(c.w, c.h, 1);
    EXPECT_EQ(GetDevicePPI(), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, DevicePPITest,
    ::testing::Values(
        // A later matching rule overwrites an earlier one...
        PpiCase{320, 480, -1, 235}, PpiCase{800, 1280, -1, 216}, PpiCase{854, 480, -1, 235},
        PpiCase{480, 320, -1, 163}, PpiCase{640, 960, -1, 326}, PpiCase{1024, 768, -1, 132},
        PpiCase{1024, 600, -1, 169}, PpiCase{1920, 1200, -1, 273}, PpiCase{1080, 1794, -1, 445},
        PpiCase{2560, 1440, -1, 550}, PpiCase{2392, 1440, -1, 600}, PpiCase{2200, 1100, -1, 273},
        // ...unless it is final.
        PpiCase{2048, 1536, -1, 264}, PpiCase{1280, 720, -1, 326}, PpiCase{1280, 800, -1, 132},
        // 1920 x 1080 is a phone only off the desktop; unknown sizes fall back by platform.
        PpiCase{1920, 1080, -1, 163}, PpiCase{1920, 1080, 1, 445}, PpiCase{1920, 1080, 3, 163},
        PpiCase{1000, 700, -1, 163}, PpiCase{1920, 900, 1, 445}, PpiCase{1919, 900, 1, 163}));

// The density is kept while the size stays, and guessed again for a new size, so a screen laid out
// after a resize looks as it would had the program started at that size.
TEST_F(ScreenUtilsTest, DevicePPIFollowsTheScreenSize)
{
    SetupScreenInfo(2048, 1536, 1);
    EXPECT_EQ(GetDevicePPI(), 264);
    EXPECT_TRUE(IsTabletSize());
    GetScreenState().devicePPI = 200;
    SetupScreenInfo(2048, 1536, 3);
    EXPECT_EQ(GetDevicePPI(), 200) << "the same size keeps its density";
    SetupScreenInfo(320, 480, 1);
    EXPECT_EQ(GetDevicePPI(), 235);
    SetupScreenInfo(1280, 720, 1);
    EXPECT_EQ(GetDevicePPI(), 326);
    EXPECT_FALSE(IsTabletSize());
    SetupScreenInfo(1024, 768, 1);
    EXPECT_EQ(GetDevicePPI(), 132);
    EXPECT_TRUE(IsTabletSize());
}

TEST_F(ScreenUtilsTest, TabletSizeNeedsALargeScreenOfOrdinaryDensity)
{
    SetEmulatedPlatformID(1);
    SetupScreenInfo(2560, 1440, 1);
    EXPECT_FALSE(IsTabletSize());  // 550 ppi: a phone

    GetScreenState() = ScreenState{};
    SetupScreenInfo(1023, 1023, 1);
    EXPECT_FALSE(IsTabletSize());
    // Too small to be a tablet: the density is not even worked out.
    EXPECT_EQ(GetScreenState().devicePPI, 0);
}

TEST_F(ScreenUtilsTest, EmulatedPlatformAndDesktop)
{
    const struct {
        int32_t id;
        int32_t reported;
        bool desktop;
    } cases[] = {{-1, 0, true}, {0, 0, true}, {1, 1, false}, {2, 2, true}, {3, 3, true}, {4, 4, false}, {6, 6, false}};
    for (const auto& c : cases) {
        SetEmulatedPlatformID(c.id);
        EXPECT_EQ(GetEmulatedPlatformID(), c.reported) << c.id;
        EXPECT_EQ(IsDesktop(), c.desktop) << c.id;
    }
}

TEST_F(ScreenUtilsTest, SoftKeyboardSignalsOnlyChanges)
{
    static std::vector<bool> fired;
    fired.clear();
    GetScreenState().hooks.softKeyboardChanged = [](bool active) { fired.push_back(active); };

    SetSoftKeyboardActive(false);
    SetSoftKeyboardActive(true);
    SetSoftKeyboardActive(true);
    EXPECT_TRUE(IsSoftKeyboardActive());
    SetSoftKeyboardActive(false);
    EXPECT_FALSE(IsSoftKeyboardActive());
    EXPECT_EQ(fired, (std::vector<bool>{true, false}));
}

TEST_F(ScreenUtilsTest, NativeFocusNotifiesTheEntityThatLosesIt)
{
    static std::vector<Entity*> told;
    told.clear();
    GetScreenState().hooks.nativeFocusLost = [](Entity* e) { told.push_back(e); };
    // Only the addresses matter here; the entities are never used.
    alignas(8) char first[8];
    alignas(8) char second[8];
    auto* a = reinterpret_cast<Entity*>(first);
    auto* b = reinterpret_cast<Entity*>(second);

    SetEntityWithNativeUIFocus(a, true);  // nobody had it: nobody to tell
    SetEntityWithNativeUIFocus(a, true);  // unchanged
    SetEntityWithNativeUIFocus(b, true);
    SetEntityWithNativeUIFocus(a, false);
    EXPECT_EQ(GetEntityWithNativeUIFocus(), a);
    SetEntityWithNativeUIFocus(nullptr, true);  // clearing never notifies
    EXPECT_EQ(GetEntityWithNativeUIFocus(), nullptr);
    EXPECT_EQ(told, (std::vector<Entity*>{a}));
}

TEST_F(ScreenUtilsTest, OrientationSwitchIsStored)
{
    SetOrientationSwitch(true);
    EXPECT_TRUE(GetOrientationSwitch());
    SetOrientationSwitch(false);
    EXPECT_FALSE(GetOrientationSwitch());
}

TEST_F(ScreenUtilsTest, CoordinateConversionKeepsPoints)
{
    SetupScreenInfo(800, 600, 3);
    float x = 12.75f;
    float y = -3.5f;
    ConvertScreenCoordinates(&x, &y);
    EXPECT_EQ(x, 12.75f);
    EXPECT_EQ(y, -3.5f);

    // Through a float and back: large values lose their low bits but never overflow.
    int32_t ix = 16777217;
    int32_t iy = 2147483647;
    ConvertScreenCoordinatesInt(&ix, &iy);
    EXPECT_EQ(ix, 16777216);
    EXPECT_EQ(iy, 2147483647);

    EXPECT_EQ(ConvertScreenRect(CL_Rect<float>(1, 2, 3, 4)), CL_Rect<float>(1, 2, 3, 4));
}

}  // namespace
