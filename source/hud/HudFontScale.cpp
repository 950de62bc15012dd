// The HUD's font scale; see HudFontScale.h.
#include "source/hud/HudFontScale.h"

#include "engine/gui/FontFitting.h"
#include "engine/util/ScreenUtils.h"

#include <array>
#include <cstdint>

namespace {

struct FixedHudScreen {
    int32_t width;
    int32_t height;
};

// Screens with the fixed HUD scale on every platform, each way up.
constexpr std::array<FixedHudScreen, 3> kFixedHudScreens = {{{1794, 1080}, {1796, 1080}, {1920, 1104}}};
constexpr float kFixedHudScale = 1.25f;

// A screen matches in either orientation, so 1080 x 1794 counts as well as 1794 x 1080; a size one
// pixel off does not match.
bool IsFixedHudScreen(int32_t width, int32_t height)
{
    for (const FixedHudScreen& screen : kFixedHudScreens) {
        if ((width == screen.width && height == screen.height) || (width == screen.height && height == screen.width))
            return true;
    }
    return false;
}

}  // namespace

bool IsFixedHudScaleResolution()
{
    const int32_t width = GetScreenWidth();
    const int32_t height = GetScreenHeight();
    if (IsFixedHudScreen(width, height))
        return true;
    if (width == 1920 && height == 1080 && !IsDesktop())
        return true;
    return GetDevicePPI() > 400;
}

// The checks run from weakest to strongest and each one that holds replaces the scale found so
// far, so their order decides the result. A phone 2400 pixels wide with a density of 450 is first
// set to 1.25 and then to 1.6.
float GetHudFontScale()
{
    float scale = ClampFontScaleToLinesPerScreenHeight(0, 1.0f, 20.0f);
    if (IsTabletSize())
        scale = ClampFontScaleToLinesPerScreenHeight(0, 1.0f, 30.0f);
    if (IsFixedHudScaleResolution())
        scale = kFixedHudScale;
    // Just the width is compared: 2400 x 1080 gets 1.6, while 1080 x 2400 keeps the scale found
    // above.
    if (!IsDesktop() && GetScreenWidth() > 2300)
        scale = 1.6f;
    if (!IsDesktop() && GetScreenWidth() > 3600)
        return 2.0f;
    return scale;
}
