/*
 * Builds a layered scene sized to the screen: a sky colour, a top layer, two sets of parallax rows
 * and a fitted front layer, all added before the base class's Reset runs.
 */
#include "source/backgrounds/Background_Ascended.h"

#include "source/backgrounds/ParallaxRows.h"

namespace {

// Scale and gap in units of b = W / 1024 or e = (W / H + b) / 2 as Reset passes them.
constexpr ParallaxRow kAscendedSkyRows[] = {
    {1000, 1, "game/st_asec_backsky.hxtex", 1.0f, 2.5f, 0.0f, 0.0f, 0.8f, true, false, false, 0.0f, 0.5f, false},
    {900, 2, "game/st_asec_back.hxtex", 1.0f, 3.75f, 0.0f, 0.0f, 1.0f, false, false, false, 0.0f, 0.5f, false},
};
constexpr ParallaxRow kAscendedStoneRows[] = {
    {800, 3, "game/st_asec_mid2.hxtex", 0.75f, 12.5f, 0.0f, 666.0f * 0.75f, 1.02f, true, false, true, 750.0f, 0.0f,
     false},
    {700, 4, "game/st_asec_mid1.hxtex", 0.75f, 12.5f, 0.0f, 0.0f, 1.02f, true, false, true, 750.0f, 0.0f, false},
};

}  // namespace

void Background_Ascended::Reset(bool refreshWorld)
{
    const CL_Vec2<float> screen = Host().GetScreenSize();
    const float b = screen.x / 1024.0f;
    // The mean of the aspect ratio and the width scale, so the stone rows grow more slowly than
    // the sky rows. 1024 x 768 gives b = 1 and e = 1.17; 2048 x 1536 gives b = 2 but e = 1.67.
    const float e = (screen.x / screen.y + b) * 0.5f;
    SetSkyColor(0xF28224FF);
    AddTopLayer(0, "game/st_asec_bg.hxtex", b, 1.0f);
    AddParallaxRows(*this, kAscendedSkyRows, b);
    AddParallaxRows(*this, kAscendedStoneRows, e);
    AddFittedFrontLayer(*this, 32, "game/st_asec_front.hxtex", 4.0f);
    Background_Customizable::Reset(refreshWorld);
}
