/*
 * Registers the sky, the ruin rows and the front layer with the customizable background, then
 * hands Reset on to it once they have all been added.
 */
#include "source/backgrounds/Background_Destroyed.h"

#include "source/backgrounds/ParallaxRows.h"

namespace {

// Scale in units of a = W / 1024 (first two rows) or e = (W / H + a) / 2 (the ruins).
constexpr ParallaxRow kDestroyedBackRows[] = {
    {1000, 1, "game/st_dsec_backsky.hxtex", 1.0f, 2.5f, 0.0f, 0.0f, 1.0f, false, true, false, 0.0f, 0.5f, false},
    {900, 2, "game/st_dsec_back.hxtex", 1.0f, 3.75f, 0.0f, 0.0f, 1.1f, false, false, false, 0.0f, 0.5f, false},
};
constexpr ParallaxRow kDestroyedRuinRows[] = {
    {800, 3, "game/st_dsec_mid2.hxtex", 0.75f, 12.5f, 0.0f, 666.0f * 0.75f, 1.02f, true, false, true, 750.0f, 0.0f,
     false},
    {700, 4, "game/st_dsec_mid1.hxtex", 0.75f, 12.5f, 0.0f, 0.0f, 1.02f, true, false, true, 750.0f, 0.0f, false},
};

}  // namespace

void Background_Destroyed::Reset(bool refresh)
{
    const CL_Vec2<float> screen = Host().GetScreenSize();
    const float a = screen.x / 1024.0f;
    // Averages the aspect ratio with the width scale, so the ruins' size depends on the screen's
    // height too: 1920 x 1080 gives a = 1.875 and e = (1.778 + 1.875) / 2, about 1.826.
    const float e = (screen.x / screen.y + a) / 2.0f;
    SetSkyColor(0xF28224FF);
    AddTopLayer(0, "game/mtn_skybg.hxtex", a, 1.0f);
    AddParallaxRows(*this, kDestroyedBackRows, a);
    AddParallaxRows(*this, kDestroyedRuinRows, e);
    AddFittedFrontLayer(*this, 32, "game/st_dsec_front.hxtex", 4.0f);
    Background_Customizable::Reset(refresh);
}
