// The render scissor in rendered pixels: a clipping entity's subtree is cut at its rectangle (12
// pixels wider to the right), what is drawn after the subtree is not, an inner clip replaces the
// outer one only for its own subtree, rectangles reaching off the screen are cut to it, and a
// removed scissor clips nothing.
#include "engine/gui/RenderScissorComponent.h"

#include "engine/core/EngineColor.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"

#include "tests/engine/gui/GuiTest.h"

#include <gtest/gtest.h>

namespace {

using platform::render::Pixel;

constexpr uint32_t kScissorWhite = 0xFFFFFFFF;
constexpr Pixel kScissorWhitePixel{255, 255, 255, 255};
constexpr Pixel kScissorRedPixel{255, 0, 0, 255};

class RenderScissorTest : public GuiTest {
protected:
    // An entity at `pos` of `size` under `parent`, clipping its subtree.
    Entity* Clipper(Entity* parent, CL_Vec2<float> pos, CL_Vec2<float> size)
    {
        Entity* clipper = parent->AddEntity(new Entity("clipper"));
        SetPos2DEntity(clipper, pos);
        SetSize2DEntity(clipper, size);
        clipper->AddComponent(MakeRenderScissorComponent());
        return clipper;
    }
    // A rectangle covering the whole screen whatever its parent's offset.
    Entity* ScreenFill(Entity* parent, uint32_t color)
    {
        CL_Vec2<float> offset;
        AddEntityAndParentPositions(parent, &offset);
        return CreateRectEntity(parent, CL_Vec2<float>(-offset.x, -offset.y), CL_Vec2<float>(200.0f, 120.0f), color);
    }
    // The rectangle of pixels holding `color`: left, top, right, bottom (inclusive); all -1 when none.
    CL_Rect<int> Extent(const Pixel& color)
    {
        CL_Rect<int> box(-1, -1, -1, -1);
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 200; ++x) {
                if (!(At(x, y) == color))
                    continue;
                if (box.left < 0) {
                    box = {x, y, x, y};
                    continue;
                }
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
            }
        }
        return box;
    }
};

TEST_F(RenderScissorTest, SubtreeIsCutAtTheRectangleAndLaterSiblingsAreNot)
{
    Entity* group = Root()->AddEntity(new Entity("group"));
    SetPos2DEntity(group, {100.0f, 50.0f});
    Entity* clipper = Clipper(group, {-90.0f, -30.0f}, {50.0f, 30.0f});
    ScreenFill(clipper, kScissorWhite);
    RunFrame();
    // Offset (100, 50) + pos (-90, -30): x 10, y 20, width 50 + 12, height 30.
    EXPECT_EQ(Extent(kScissorWhitePixel), CL_Rect<int>(10, 20, 71, 49));

    ScreenFill(Root(), MakeColor(255, 0, 0, 255));
    RunFrame();
    EXPECT_EQ(Extent(kScissorRedPixel), CL_Rect<int>(0, 0, 199, 119));

    // Without the component nothing is clipped any more.
    EXPECT_TRUE(clipper->RemoveComponentByName("RenderScissor"));
    EXPECT_EQ(clipper->GetFilterCount(), 0);
    Root()->RemoveEntityByAddress(Root()->GetChildren().back());
    RunFrame();
    EXPECT_EQ(Extent(kScissorWhitePixel), CL_Rect<int>(0, 0, 199, 119));
}

TEST_F(RenderScissorTest, InnerClipReplacesTheOuterOneOnlyForItsSubtree)
{
    Entity* outer = Clipper(Root(), {20.0f, 20.0f}, {40.0f, 40.0f});
    // The inner rectangle reaches outside the outer one: it is not intersected with it.
    Entity* inner = Clipper(outer, {60.0f, 0.0f}, {20.0f, 10.0f});
    ScreenFill(inner, kScissorWhite);
    ScreenFill(outer, MakeColor(255, 0, 0, 255));
    RunFrame();
    EXPECT_EQ(Extent(kScissorRedPixel), CL_Rect<int>(20, 20, 71, 59));
    EXPECT_EQ(At(90, 25), kScissorWhitePixel);
    EXPECT_EQ(At(111, 29), kScissorWhitePixel);
    EXPECT_EQ(At(112, 29), Pixel{});
    EXPECT_EQ(At(90, 30), Pixel{});
}

TEST_F(RenderScissorTest, RectanglesOffTheScreenAreCutToIt)
{
    Entity* clipper = Clipper(Root(), {-20.0f, -10.0f}, {50.0f, 30.0f});
    ScreenFill(clipper, kScissorWhite);
    RunFrame();
    EXPECT_EQ(Extent(kScissorWhitePixel), CL_Rect<int>(0, 0, 41, 19));

    // Wholly above the screen: nothing of the subtree shows.
    SetPos2DEntity(clipper, {10.0f, -100.0f});
    RunFrame();
    EXPECT_EQ(Extent(kScissorWhitePixel), CL_Rect<int>(-1, -1, -1, -1));
}

}  // namespace
