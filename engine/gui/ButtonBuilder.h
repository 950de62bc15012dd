// Builds a text button and styles it: the button style, or the look of a menu button (a font
// fitted to a number of lines a screen, a framed tan box behind it, a shadow and its handler).
#pragma once

#include "engine/core/CL_Vec2.h"
#include "engine/gui/EntityBuilder.h"

#include <cstdint>
#include <string>

class ButtonBuilder : public EntityBuilder {
public:
    // The last five arguments are not used.
    void CreateTextButton(Entity* parent, const std::string& name, const std::string& text, const CL_Vec2<float>& pos,
                          bool underline = false, uint32_t buttonId = 0, const std::string& unused1 = {},
                          int32_t unused2 = 0, const std::string& unused3 = {}, int32_t unused4 = 0,
                          bool unused5 = false);
    void SetButtonStyle(uint32_t style);
    void StyleMenuButton(ButtonHandler handler, float lines);
    // 13 lines a screen.
    void StyleMenuButtonLarge(ButtonHandler handler);
    // 20 lines a screen.
    void StyleMenuButtonSmall(ButtonHandler handler);
};
