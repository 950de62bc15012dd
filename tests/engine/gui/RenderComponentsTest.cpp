// The rectangle, text label, underline and blink components: what each draws, in which colours,
// and what keeps it from drawing.
#include "engine/gui/BlinkComponent.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/RectRenderComponent.h"
#include "engine/gui/TextRenderComponent.h"
#include "engine/gui/UnderlineRenderComponent.h"
#include "engine/renderer/SurfaceAnim.h"

#include "tests/engine/gui/GuiTest.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using platform::render::Pixel;

constexpr Pixel kBluePixel{0, 0, 255, 255};
constexpr Pixel kBlackPixel{0, 0, 0, 255};
constexpr Pixel kWhitePixel{255, 255, 255, 255};

// Red, green and blue within 1 of each other (blending rounds either way).
bool Near(const Pixel& a, const Pixel& b)
{
    // Alpha is left out of the comparison.
    return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1;
}

// The tests check output in two ways: exact pixels after RunFrame(), or counts of draws and quads.
// A background rectangle is itself a draw, so tests that count either leave it out or remove it
// first.
class RenderComponentsTest : public GuiTest {
protected:
    // A full-screen blue rectangle first, so what the tests draw lands on a known background.
    void AddBackground() { CreateRectEntity(Root(), CL_Vec2<float>(0.0f, 0.0f), CL_Vec2<float>(200.0f, 120.0f), MakeColor(0, 0, 255, 255)); }
    static EntityComponent* Rect(Entity* entity) { return entity->GetComponentByName("RectRender"); }

    // Whether any pixel in rows y0..y1 of column x has the colour.
    bool ColumnHas(int32_t x, int32_t y0, int32_t y1, const Pixel& color)
    {
        // Both end rows are included and the match is exact. A range is searched where an edge may
        // land on a neighbouring row.
        for (int32_t y = y0; y <= y1; ++y) {
            if (At(x, y) == color)
                return true;
        }
        return false;
    }
};

TEST_F(RenderComponentsTest, RectangleFillsAndOutlinesAsItsStyleSays)
{
    AddBackground();
    // The box covers x 10 to 49 and y 10 to 29, so x 50 is the first column of background.
    Entity* box = CreateRectEntity(Root(), CL_Vec2<float>(10.0f, 10.0f), CL_Vec2<float>(40.0f, 20.0f), kColorWhite);
    RunFrame();
    EXPECT_EQ(At(10, 10), kWhitePixel);
    EXPECT_EQ(At(30, 20), kWhitePixel);
    EXPECT_EQ(At(50, 20), kBluePixel);

    // A black outline keeps its full opacity while the fill is half transparent.
    Rect(box)->GetVar("borderColor")->SetUint32(0x000000FFu);
    // Half of white over blue gives 127 in red and green and leaves blue at 255. The outline
    // ignores this alpha, so both corner pixels stay pure black.
    SetAlphaEntity(box, 0.5f);
    RunFrame();
    EXPECT_EQ(At(10, 10), kBlackPixel);
    EXPECT_EQ(At(49, 29), kBlackPixel);
    EXPECT_TRUE(Near(At(30, 20), Pixel{127, 127, 255, 255})) << int(At(30, 20).r);

    // Outline-only style with an invisible outline draws nothing.
    Rect(box)->GetVar("borderColor")->SetUint32(0xFFFFFF00u);
    Rect(box)->GetVar("visualStyle")->SetUint32(2);
    // The background was added first, so it is the front child. It has to go, or its own fill
    // would be counted.
    Root()->RemoveEntityByAddress(Root()->GetChildren().front());
    EXPECT_EQ(DrawnCount(), 0u);
}

TEST_F(RenderComponentsTest, BevelDarkensBottomAndRightAndLightensTopAndLeft)
{
    AddBackground();
    // Mid grey leaves room both ways: 0x80 is 128, the dark edge is 76 and the light edge 178.
    Entity* box = CreateRectEntity(Root(), CL_Vec2<float>(10.0f, 10.0f), CL_Vec2<float>(40.0f, 20.0f), 0x808080FFu);
    Rect(box)->GetVar("visualStyle")->SetUint32(1);
    RunFrame();
    const Pixel dark{0x4C, 0x4C, 0x4C, 255};
    const Pixel light{0xB2, 0xB2, 0xB2, 255};
    // The box's last row is 29 and its first is 10; the row ranges allow for an edge drawn
    // slightly outside or inside. Looking for dark at the top as well rules out swapped edges.
    EXPECT_TRUE(ColumnHas(30, 28, 31, dark));
    EXPECT_TRUE(ColumnHas(30, 9, 11, light));
    EXPECT_FALSE(ColumnHas(30, 9, 11, dark));
    EXPECT_EQ(At(30, 20), (Pixel{0x80, 0x80, 0x80, 255}));
}

TEST_F(RenderComponentsTest, RectangleSkipsFaintFillsButIgnoresVisible)
{
    struct Case {
        float alpha;
        uint32_t color;
        uint32_t visible;
        size_t draws;
    };
    // A faint alpha or a transparent fill colour suppresses the outline too, even though the
    // outline colour is opaque: the count is 0, not 4. Setting "visible" to 0 changes nothing for
    // this component.
    const Case cases[] = {
        {1.0f, kColorWhite, 1, 5}, {0.01f, kColorWhite, 1, 0}, {1.0f, 0xFFFFFF00u, 1, 0}, {1.0f, kColorWhite, 0, 5},
    };
    Entity* box = CreateRectEntity(Root(), CL_Vec2<float>(10.0f, 10.0f), CL_Vec2<float>(40.0f, 20.0f), kColorWhite);
    Rect(box)->GetVar("borderColor")->SetUint32(0x000000FFu);
    for (const Case& c : cases) {
        SetAlphaEntity(box, c.alpha);
        box->GetVar("color")->SetUint32(c.color);
        box->GetVar("visible")->SetUint32(c.visible);
        // A drawn rectangle is its fill and the four strips of its outline.
        EXPECT_EQ(DrawnCount(), c.draws) << c.alpha << " " << c.color << " " << c.visible;
    }
}

TEST_F(RenderComponentsTest, BorderImageFramesTheFillAndTakesTheOutlineColourAtFullOpacity)
{
    AddBackground();
    WriteImage("game/frame.hxtex", 30, 30, Solid({255, 255, 255, 255}));
    Entity* box = CreateRectEntity(Root(), CL_Vec2<float>(10.0f, 10.0f), CL_Vec2<float>(60.0f, 40.0f), MakeColor(255, 0, 0, 255));
    // Colour words hold blue in the top byte, then green, red and alpha. This one is green with
    // alpha 0, yet the frame image is drawn in it fully opaque.
    Rect(box)->GetVar("borderColor")->SetUint32(0x00FF0000u);
    Rect(box)->GetVar("bmpBorderFileName")->SetString("game/frame.hxtex");
    // Naming the border file also splits it into a grid: 30 pixels over 3 columns gives pieces 10
    // wide.
    EXPECT_EQ(GetResourceManager()->GetSurfaceAnim("game/frame.hxtex")->GetFramesX(), 3);
    RunFrame();
    EXPECT_EQ(At(11, 11), (Pixel{0, 255, 0, 255}));
    // The picture is solid, its middle piece included, so red here means that piece does not cover
    // the fill.
    EXPECT_EQ(At(40, 30), (Pixel{255, 0, 0, 255}));

    // Style 3 keeps the frame and drops the fill, so the background shows through the middle.
    Rect(box)->GetVar("visualStyle")->SetUint32(3);
    RunFrame();
    EXPECT_EQ(At(11, 11), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(At(40, 30), kBluePixel);

    // Without the image the outline colour's alpha of 0 counts again, so the corner shows the
    // plain fill.
    Rect(box)->GetVar("bmpBorderFileName")->SetString("");
    Rect(box)->GetVar("visualStyle")->SetUint32(0);
    RunFrame();
    EXPECT_EQ(At(11, 11), (Pixel{255, 0, 0, 255}));
}

TEST_F(RenderComponentsTest, LabelSizeFollowsTextFontAndHorizontalScale)
{
    Entity* label = CreateTextLabelEntity(Root(), "label", 10.0f, 10.0f, "AB");
    EXPECT_EQ(GetSize2DEntity(label), CL_Vec2<float>(2 * M::kGlyphWidth, M::kGlyphTop + M::kGlyphHeight));
    // The horizontal scale applies to both directions and the 0.5 is ignored: two glyphs become
    // four widths, and the height doubles. The new text below is measured with the same scale, 3 x
    // 2 = 6 widths.
    SetScale2DEntity(label, {2.0f, 0.5f});
    EXPECT_EQ(GetSize2DEntity(label), CL_Vec2<float>(4 * M::kGlyphWidth, 2 * (M::kGlyphTop + M::kGlyphHeight)));
    SetTextEntity(label, "ABC");
    EXPECT_EQ(GetSize2DEntity(label).x, 6 * M::kGlyphWidth);
}

TEST_F(RenderComponentsTest, LabelDrawsItsShadowUnderneathAndDimsWhenDisabled)
{
    AddBackground();
    Entity* label = CreateTextLabelEntity(Root(), "label", 10.0f, 10.0f, "A");
    SetTextShadowColorEntity(label, 0x000000FFu);
    RunFrame();
    // The glyph covers x 10..17, y 12..21; the shadow 2 pixels right and down.
    EXPECT_EQ(At(11, 13), kWhitePixel);
    // The shadow covers x 12 to 19 and y 14 to 23, so this is its last pixel, clear of the glyph.
    // The next sample, at x 11, lies left of the shadow and below the glyph.
    EXPECT_EQ(At(19, 23), kBlackPixel);
    EXPECT_EQ(At(11, 23), kBluePixel);

    SetTextShadowColorEntity(label, 0);
    label->GetComponentByName("TextRender")->GetVar("disabled")->SetUint32(1);
    const struct {
        float alpha;
        Pixel drawn;
    } cases[] = {{1.0f, {127, 127, 255, 255}}, {0.3f, {76, 76, 255, 255}}};
    // Disabling caps the opacity at one half instead of multiplying it. Alpha 1 is cut to 0.5,
    // giving 127, but 0.3 is already lower and stays, giving 76; halving it would give about 38.
    for (const auto& c : cases) {
        SetAlphaEntity(label, c.alpha);
        RunFrame();
        EXPECT_TRUE(Near(At(11, 13), c.drawn)) << c.alpha << ": " << int(At(11, 13).r);
    }
}

TEST_F(RenderComponentsTest, LabelIsCulledAboveAndBelowTheViewWhateverItsRotation)
{
    Entity* label = CreateTextLabelEntity(Root(), "label", 10.0f, 10.0f, "A");
    struct Case {
        float y;
        float rotation;
        float alpha;
        uint32_t style;
        size_t glyphs;
    };
    // The label is 12 pixels high, so at y -12 it ends at 0 and is drawn, and at -13 it is culled.
    // Rotation does not lift the cull as it does for images. An alpha of 0.01 still draws, unlike
    // for images and rectangles, and style 2 draws no text.
    const Case cases[] = {
        {10.0f, 0.0f, 1.0f, 0, 1},  {-13.0f, 0.0f, 1.0f, 0, 0}, {-13.0f, 45.0f, 1.0f, 0, 0}, {121.0f, 0.0f, 1.0f, 0, 0},
        {-12.0f, 0.0f, 1.0f, 0, 1}, {10.0f, 0.0f, 0.0f, 0, 0},  {10.0f, 0.0f, 0.01f, 0, 1}, {10.0f, 0.0f, 1.0f, 2, 0},
    };
    for (const Case& c : cases) {
        SetPos2DEntity(label, {10.0f, c.y});
        label->GetVar("rotation")->SetFloat(c.rotation);
        SetAlphaEntity(label, c.alpha);
        label->GetComponentByName("TextRender")->GetVar("style")->SetUint32(c.style);
        // Called for the frame it renders; QuadCount() then reads that frame's glyphs.
        DrawnCount();
        // The default shadow colour is invisible, so only the text's glyph is drawn.
        EXPECT_EQ(QuadCount(), c.glyphs) << c.y << " " << c.rotation << " " << c.alpha << " " << c.style;
    }
}

TEST_F(RenderComponentsTest, WaveSkipsLettersLeftOfTheScreenAndStopsPastItsRightEdge)
{
    Entity* label = CreateTextLabelEntity(Root(), "label", -20.0f, 10.0f, "ABCDE");
    label->GetComponentByName("TextRender")->GetVar("style")->SetUint32(1);
    // Zero power keeps the letters on their plain positions, so the counts depend on x alone.
    label->GetComponentByName("TextRender")->GetVar("effectPower")->SetFloat(0.0f);
    DrawnCount();
    // Letters are 8 wide and start at -20, -12, -4, 4 and 12. The first two end at or before 0 and
    // are skipped; the third is partly visible and kept.
    EXPECT_EQ(QuadCount(), 3u);

    SetPos2DEntity(label, {190.0f, 10.0f});
    DrawnCount();
    // Letters start at 190 and 198, and the next would start at 206, past the 200-pixel screen.
    EXPECT_EQ(QuadCount(), 2u);
}

TEST_F(RenderComponentsTest, UnderlineRunsOnePixelBelowTheRectangle)
{
    Entity* button = CreateTextButtonEntity(Root(), "button", 10.0f, 20.0f, "A", true);
    // Resizing after creation shows that the line follows the entity's size, not the text: x runs
    // from 10 to 110 and y is 20 + 16 + 1 = 37.
    SetSize2DEntity(button, {100.0f, 16.0f});
    DrawnCount();
    const platform::render::DrawRecord* line = nullptr;
    for (const auto& record : Draws()) {
        if (record.program == "ColorFill")
            line = &record;
    }
    ASSERT_NE(line, nullptr);
    // Two vertices: the underline is a line, not a filled quad.
    ASSERT_EQ(line->vertices.size(), 2u);
    EXPECT_EQ(line->vertices[0].position[0], 10.0f);
    EXPECT_EQ(line->vertices[0].position[1], 37.0f);
    EXPECT_EQ(line->vertices[1].position[0], 110.0f);
    EXPECT_EQ(line->vertices[1].position[1], 37.0f);

    // The button's alpha hides the underline along with its text.
    SetAlphaEntity(button, 0.0f);
    EXPECT_EQ(DrawnCount(), 0u);
}

TEST_F(RenderComponentsTest, BlinkFlipsVisibilityEveryPeriod)
{
    Entity* icon = Root()->AddEntity(new Entity("icon"));
    // Any nonzero value counts as visible, so the first flip turns 5 into 0 and the next gives 1,
    // not 5 again.
    icon->GetVar("visible")->SetUint32(5);
    icon->AddComponent(CreateBlinkComponent());
    const struct {
        uint32_t waitMs;
        uint32_t visible;
    } steps[] = {{0, 0}, {300, 0}, {1, 1}, {200, 1}, {101, 0}};
    // The first update flips at once. After that a flip needs more than 300 ms: exactly 300
    // changes nothing and 301 does. The count restarts at each flip, so 200 is too early and 200 +
    // 101 = 301 flips again.
    for (const auto& step : steps) {
        Wait(step.waitMs);
        EXPECT_EQ(icon->GetVar("visible")->GetUint32(), step.visible) << "after " << step.waitMs;
    }
}

}  // namespace
