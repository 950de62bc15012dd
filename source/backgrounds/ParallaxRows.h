// Rows of a layer table: the arguments of one AddParallaxLayer call, with its numbers in units that
// the background's Reset turns into pixels, so each table row is one row of data.
#pragma once

#include <cstddef>
#include <cstdint>

class Background_Customizable;

// scale and speed multiply `scaleUnit`; x and y are fractions of the screen width and height.
struct ParallaxRow {
    int32_t depth;
    int32_t textureIndex;
    const char* path;
    float scale;  // times scaleUnit
    float speed;
    float x;  // times the screen width, plus xUnits times scaleUnit
    float xUnits;
    float y;  // times the screen height
    bool useScale;
    bool fitHeight;
    bool gapped;
    float gap;  // times the width scale a = W / 1024
    float overlap;
    bool lowerForWide;
};

void AddParallaxRows(Background_Customizable& background, const ParallaxRow* rows, size_t count, float scaleUnit);

template <size_t N>
void AddParallaxRows(Background_Customizable& background, const ParallaxRow (&rows)[N], float scaleUnit)
{
    AddParallaxRows(background, rows, N, scaleUnit);
}

// A front layer of `path` at texture slot `index`, fitted to the screen width with its bottom-left
// corner at (0, H + lift): the foreground pictures of the layered scenes.
void AddFittedFrontLayer(Background_Customizable& background, int32_t index, const char* path, float lift);
