// Screen size, layout mapping, pixel density and the screen's small pieces of input state.
#include "engine/util/ScreenUtils.h"

#include "engine/core/FloatToInt.h"
#include "engine/platform/PlatformInfo.h"

#include <cmath>

namespace {

ScreenState& State()
{
    return GetScreenState();
}

// How a pixel-density rule looks at the screen size (W, H).
enum class PpiTest {
    AtLeast,           // W >= sizes[0].x and H >= sizes[0].y
    ExactSize,         // (W, H) is one of the sizes
    WidthOrHeight,     // W == sizes[0].x or H == sizes[0].y
    ExactOffDesktop,   // one of the sizes, on a platform that is not a desktop
};

struct PpiRule {
    PpiTest test;
    CL_Vec2<int> sizes[4];
    int sizeCount;
    int32_t value;
    // A final rule's value is the answer; otherwise later matching rules overwrite it.
    bool final;
};

// Known devices by screen size, in order; a later match overwrites an earlier one.
constexpr PpiRule kPpiRules[] = {
    {PpiTest::AtLeast, {{2000, 1080}}, 1, 273, false},
    {PpiTest::ExactSize, {{640, 960}, {640, 1136}, {960, 640}, {1136, 640}}, 4, 326, false},
    {PpiTest::ExactSize, {{1024, 768}, {768, 1024}}, 2, 132, false},
    {PpiTest::ExactSize, {{2048, 1536}}, 1, 264, true},
    {PpiTest::ExactSize, {{320, 480}, {480, 320}}, 2, 163, false},
    {PpiTest::ExactSize, {{1280, 800}, {800, 1280}}, 2, 149, false},
    {PpiTest::WidthOrHeight, {{854, 480}}, 1, 265, false},
    {PpiTest::WidthOrHeight, {{800, 480}}, 1, 235, false},
    {PpiTest::ExactSize, {{1024, 600}, {600, 1024}}, 2, 169, false},
    {PpiTest::ExactSize, {{1920, 1200}, {1920, 1104}, {1200, 1920}, {1104, 1920}}, 4, 273, false},
    {PpiTest::ExactSize, {{1280, 720}}, 1, 326, true},
    {PpiTest::ExactSize, {{1280, 800}, {800, 1280}}, 2, 216, false},
    {PpiTest::ExactSize, {{1794, 1080}, {1796, 1080}, {1080, 1794}, {1080, 1796}}, 4, 445, false},
    {PpiTest::ExactSize, {{2560, 1440}, {1440, 2560}}, 2, 550, false},
    {PpiTest::ExactSize, {{2392, 1440}, {1440, 2392}}, 2, 600, false},
    {PpiTest::ExactOffDesktop, {{1920, 1080}}, 1, 445, false},
    {PpiTest::ExactSize, {{1280, 800}}, 1, 132, true},
};

bool IsOneOf(const PpiRule& rule, CL_Vec2<int> size)
{
    for (int i = 0; i < rule.sizeCount; ++i) {
        if (rule.sizes[i] == size)
            return true;
    }
    return false;
}

bool Matches(const PpiRule& rule, CL_Vec2<int> size)
{
    switch (rule.test) {
    case PpiTest::AtLeast:
        return size.x >= rule.sizes[0].x && size.y >= rule.sizes[0].y;
    case PpiTest::ExactSize:
        return IsOneOf(rule, size);
    case PpiTest::WidthOrHeight:
        return size.x == rule.sizes[0].x || size.y == rule.sizes[0].y;
    case PpiTest::ExactOffDesktop:
        return IsOneOf(rule, size) && !IsDesktop();
    }
    return false;
}

int32_t GuessDevicePPI(CL_Vec2<int> size)
{
    int32_t value = 0;
    for (const PpiRule& rule : kPpiRules) {
        if (!Matches(rule, size))
            continue;
        value = rule.value;
        if (rule.final)
            return value;
    }
    if (value != 0)
        return value;
    if (IsDesktop())
        return 163;
    return size.x >= 1920 ? 445 : 163;
}

}  // namespace

int32_t GetScreenWidth()
{
    return State().width;
}

int32_t GetScreenHeight()
{
    return State().height;
}

float GetScreenWidthF()
{
    return static_cast<float>(State().width);
}

float GetScreenHeightF()
{
    return static_cast<float>(State().height);
}

CL_Vec2<float> GetScreenSize()
{
    return {GetScreenWidthF(), GetScreenHeightF()};
}

CL_Rect<float> GetScreenRect()
{
    return {0.0f, 0.0f, GetScreenWidthF(), GetScreenHeightF()};
}

int32_t GetDeviceScreenWidth()
{
    return State().deviceWidth;
}

int32_t GetDeviceScreenHeight()
{
    return State().deviceHeight;
}

int32_t GetFixedScreenWidth()
{
    return 0;
}

int32_t GetFixedScreenHeight()
{
    return 0;
}

int32_t GetOrientation()
{
    return State().orientation;
}

bool IsLandscape()
{
    return State().orientation == kOrientationLandscapeLeft ||
           State().orientation == kOrientationLandscapeRight;
}

bool IsLargeScreen()
{
    return State().width > 480 || State().height > 480;
}

bool IsTabletSize()
{
    return (State().width > 1023 || State().height > 1023) && GetDevicePPI() < 274;
}

int32_t GetDevicePPI()
{
    ScreenState& state = State();
    if (state.devicePPI == 0)
        state.devicePPI = GuessDevicePPI({state.width, state.height});
    return state.devicePPI;
}

float MapXFrom1024(float x)
{
    return std::trunc(GetScreenWidthF() * x) / 1024.0f;
}

float MapYFrom768(float y)
{
    return std::trunc(GetScreenHeightF() * y) / 768.0f;
}

CL_Vec2<float> MapFrom1024x768(float x, float y)
{
    return {MapXFrom1024(x), MapYFrom768(y)};
}

CL_Vec2<float> MapVec2From1024x768(CL_Vec2<float> v)
{
    return MapFrom1024x768(v.x, v.y);
}

float MapXFrom480(float x)
{
    return std::trunc(GetScreenWidthF() * x) / 480.0f;
}

float MapYFrom320(float y)
{
    return std::trunc(GetScreenHeightF() * y) / 320.0f;
}

CL_Vec2<float> MapFrom480x320(float x, float y)
{
    return {std::trunc(GetScreenWidthF() * x / 480.0f), std::trunc(GetScreenHeightF() * y / 320.0f)};
}

CL_Vec2<float> MapVec2From480x320(CL_Vec2<float> v)
{
    return MapFrom480x320(v.x, v.y);
}

float ScaleForLargeScreen(float x)
{
    if (!IsLargeScreen())
        return x;
    return std::trunc(x * 649.0f) / 320.0f;
}

void SetupScreenInfo(int32_t width, int32_t height, int32_t orientation)
{
    ScreenState& state = State();
    state.orientation = state.forcedOrientation != 0 ? state.forcedOrientation : orientation;
    state.deviceWidth = GetScreenSizeX();
    state.deviceHeight = GetScreenSizeY();
    // The density is guessed from the screen's size, so a new size (a resized window) is guessed
    // again; a density kept from another size would lay the screen out for a device it is not.
    if (state.width != width || state.height != height)
        state.devicePPI = 0;
    state.width = width;
    state.height = height;
    if (state.hooks.screenSizeChanged)
        state.hooks.screenSizeChanged();
}

void SetForcedOrientation(int32_t orientation)
{
    State().forcedOrientation = orientation;
}

void SetOrientationSwitch(bool on)
{
    State().orientationSwitch = on;
}

bool GetOrientationSwitch()
{
    return State().orientationSwitch;
}

int32_t GetEmulatedPlatformID()
{
    const int32_t id = State().emulatedPlatformID;
    return id == kNoEmulatedPlatform ? 0 : id;
}

void SetEmulatedPlatformID(int32_t id)
{
    State().emulatedPlatformID = id;
}

bool IsDesktop()
{
    const int32_t id = GetEmulatedPlatformID();
    return id == 0 || id == 2 || id == 3;
}

bool IsSizingAspectLocked()
{
    return true;
}

void SetSoftKeyboardActive(bool active)
{
    ScreenState& state = State();
    if (state.softKeyboardActive == active)
        return;
    state.softKeyboardActive = active;
    if (state.hooks.softKeyboardChanged)
        state.hooks.softKeyboardChanged(active);
}

bool IsSoftKeyboardActive()
{
    return State().softKeyboardActive;
}

Entity* GetEntityWithNativeUIFocus()
{
    return State().nativeFocusEntity;
}

void SetEntityWithNativeUIFocus(Entity* entity, bool notify)
{
    ScreenState& state = State();
    if (state.nativeFocusEntity == entity)
        return;
    if (notify && entity && state.nativeFocusEntity && state.hooks.nativeFocusLost)
        state.hooks.nativeFocusLost(state.nativeFocusEntity);
    state.nativeFocusEntity = entity;
}

void ConvertScreenCoordinates(float* x, float* y)
{
    constexpr float kPixelScale = 1.0f;
    *x *= kPixelScale;
    *y *= kPixelScale;
}

void ConvertScreenCoordinatesInt(int32_t* x, int32_t* y)
{
    float fx = static_cast<float>(*x);
    float fy = static_cast<float>(*y);
    ConvertScreenCoordinates(&fx, &fy);
    *x = TruncateToInt(fx);
    *y = TruncateToInt(fy);
}

CL_Rect<float> ConvertScreenRect(const CL_Rect<float>& rect)
{
    return rect;
}
