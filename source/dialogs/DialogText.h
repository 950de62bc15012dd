// Text sizing shared by the dialog element builders: a size given in lines per screen height turned
// into a font, scale and line height, a text measured word-wrapped at a width, and the mark-up's
// "<CR>" line breaks. Game thread only.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <string>

struct DialogFont {
    uint32_t id = 0;
    float scale = 1.0f;
    float lineHeight = 0.0f;
};

DialogFont DialogFontForLines(float lines);
// Width and height of the text wrapped at `width`; (0, 0) without an application.
CL_Vec2<float> MeasureDialogText(const DialogFont& font, const std::string& text, float width);
// The text with every "<CR>" turned into a newline.
std::string DialogLineBreaks(std::string text);
