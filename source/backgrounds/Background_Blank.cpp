#include "source/backgrounds/Background_Blank.h"

#include "engine/core/EngineColor.h"

void Background_Blank::Render(const CL_Vec2<float>&, float)
{
    Fill(MakeColor(0, 20, 20, 255));
    // The fade lasts one second, as the other backgrounds' fades do.
    DrawFadeOverlay();
}

void Background_Blank::Reset(bool refreshWorld)
{
    if (refreshWorld)
        SetWorldRectFromMap();
}
