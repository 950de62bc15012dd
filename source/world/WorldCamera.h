// The world renderer's camera, as far as the game session asks it: where it draws on the screen,
// the part of the world it shows and its position. The world rendering builds the rest.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"

class WorldCamera {
public:
    CL_Rect<float> GetScreenRect() const { return m_screenRect; }
    CL_Rect<float> GetViewRect() const { return m_viewRect; }
    CL_Vec2<float> GetPos() const { return m_pos; }

    CL_Rect<float> m_screenRect{0.0f, 0.0f, 0.0f, 0.0f};
    CL_Rect<float> m_viewRect{0.0f, 0.0f, 0.0f, 0.0f};
    CL_Vec2<float> m_pos{0.0f, 0.0f};
};
