// Colour helpers of the world drawing: hue/saturation/value to red, green and blue, and the colour
// of a paint recipe (a text of the digits 1 red, 2 green, 3 blue, 4 white and 5 black).
#pragma once

#include <cstdint>
#include <string>

// Hue in degrees (360 and above count as 0; a negative hue falls into the last sector),
// saturation and value from 0 to 1; each output is truncated to a whole number, normally 0..255.
void HSVToRGB(float hue, float saturation, float value, int32_t* red, int32_t* green, int32_t* blue);

// HSVToRGB as an opaque colour word.
uint32_t HSVToColor(float hue, float saturation, float value);

// The colour word of a paint recipe: the hues of its 1, 2 and 3 mixed by halves, lightened by 4
// and darkened by 5. Any other character gives 0x00000080 (transparent black); an empty recipe
// gives red.
uint32_t GetRecipeColor(const std::string& recipe);
