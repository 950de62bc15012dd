// Choosing a font and a scale from the application's fonts so that text fits a number of lines
// per screen height, a pixel height or a width. Font 1 takes over whenever font 0 would have to be
// scaled above 1. Without an application nothing but the font id (0) is set.
#pragma once

#include <cstdint>
#include <string>

void FitFontToLinesPerScreenHeight(uint32_t* fontIdOut, float* scaleOut, float lines);
void FitFontToPixelHeight(uint32_t* fontIdOut, float* scaleOut, float pixels);
void FitFontToTextWidth(uint32_t* fontIdOut, float* scaleOut, const std::string& text, float width);
// `scale` when `lines` lines of font `fontId` at that scale fit the screen height; otherwise the
// number of lines that fit divided by `lines`. 1 without an application.
float ClampFontScaleToLinesPerScreenHeight(uint32_t fontId, float scale, float lines);
// 0 without an application.
float GetFontScaleForLinesPerScreenHeight(uint32_t fontId, float lines);
