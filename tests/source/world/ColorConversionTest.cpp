// Hue/saturation/value conversion and paint recipe colours, as tables of inputs and the colour each
// must give.
#include "world/ColorConversion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct HsvCase {
    float hue;
    float saturation;
    float value;
    int32_t red;
    int32_t green;
    int32_t blue;
};

TEST(ColorConversionTest, HsvToRgbGivesTheTruncatedChannelsOfEachSector)
{
    const HsvCase cases[] = {
        {0.0f, 1.0f, 1.0f, 255, 0, 0},
        {120.0f, 1.0f, 1.0f, 0, 255, 0},
        {360.0f, 1.0f, 1.0f, 255, 0, 0},  // 360 counts as 0
        {300.0f, 1.0f, 1.0f, 255, 0, 255},
        {0.0f, 0.0f, 0.5f, 127, 127, 127},
        {59.9f, 1.0f, 1.0f, 255, 254, 0},  // truncated, not rounded
        {240.0f, 0.5f, 1.0f, 127, 127, 255},
    };
    for (const HsvCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hue << "," << c.saturation << "," << c.value);
        int32_t r = -1;
        int32_t g = -1;
        int32_t b = -1;
        HSVToRGB(c.hue, c.saturation, c.value, &r, &g, &b);
        EXPECT_EQ(r, c.red);
        EXPECT_EQ(g, c.green);
        EXPECT_EQ(b, c.blue);
    }
}

struct RecipeCase {
    const char* recipe;
    uint32_t color;
};

TEST(ColorConversionTest, RecipesMixTheirPrimariesByCountAndShadeByWhiteAndBlack)
{
    const RecipeCase cases[] = {
        {"", 0x0000FFFF},   {"1", 0x0000FFFF},   {"2", 0x00FF00FF},   {"3", 0xFF0000FF},
        {"12", 0x00FFFFFF}, {"21", 0x00FFFFFF},  {"13", 0xFF00FFFF},  {"4", 0xFFFFFFFF},
        {"5", 0x191919FF},  {"45", 0x8C8C8CFF},  {"1a", 0x00000080}, {"a", 0x00000080},
        // Hue 330: red and blue give 300, the second red turns it 30 degrees the short way to 0.
        {"113", 0x7F00FFFF},
    };
    for (const RecipeCase& c : cases) {
        SCOPED_TRACE(c.recipe);
        EXPECT_EQ(GetRecipeColor(c.recipe), c.color);
    }
}

}  // namespace
