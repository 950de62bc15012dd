// A plain dark fill (background id 10).
#pragma once

#include "source/backgrounds/Background.h"

class Background_Blank : public Background {
public:
    Background_Blank() { m_fadeAlpha = 1.0f; }

    void Render(const CL_Vec2<float>& cameraPos, float graphicDetail) override;
    void Reset(bool refreshWorld) override;
};
