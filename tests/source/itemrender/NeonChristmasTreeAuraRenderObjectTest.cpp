// The neon Christmas-tree aura worn by the lab's avatar.
#include "itemrender/NeonChristmasTreeAuraRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kNeonTree = 10502;

class NeonChristmasTreeAuraRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    NeonChristmasTreeAuraRenderObjectTest() { AddItem(kNeonTree, kSlotBack, 0, 0, "particles_large2.hxtex"); }

    // Whether p lies in the tree's triangle (0, -52), (-28, -4), (28, -4) at scale 1.
    static bool InTree(CL_Vec2<float> p)
    {
        const float e = 0.001f;
        if (p.y > -4.0f + e || p.y < -52.0f - e)
            return false;
        const float halfWidth = 28.0f * (p.y + 52.0f) / 48.0f;
        return std::fabs(p.x) <= halfWidth + e;
    }
};

// Sparkles: for a second of frame time the three sparkles (half size) are drawn at their points;
// the frame that passes the second moves them to new points of the tree's triangle and draws none.
// The top spark and the lights chase are drawn in every ordinary pass; a translucent pass (alpha
// 224 or less) draws nothing at all.
TEST_F(NeonChristmasTreeAuraRenderObjectTest, SparklesJumpInsideTheTreeOnceASecond)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kNeonTree, 0, 0});
    auto* tree = RegistryObject<NeonChristmasTreeAuraRenderObject>(kNeonTree);
    ASSERT_NE(tree, nullptr);
    SurfaceAnim* sparks = tree->m_pSparkSurface;
    ASSERT_NE(sparks, nullptr);
    d.m_gregTheOctopusValue = 5.0f;
    Frame();
    // The move frame: the top spark alone.
    EXPECT_EQ(DrawsOf(sparks).size(), 1u);
    EXPECT_FLOAT_EQ(d.m_gregTheOctopusValue, 0.0f);
    for (const CL_Vec2<float>& point : tree->GetState(&d)->m_sparkPoints)
        EXPECT_TRUE(InTree(point)) << point.x << ", " << point.y;
    for (int frame = 0; frame < 5; ++frame) {
        Frame(150);
        EXPECT_EQ(DrawsOf(sparks).size(), 4u) << frame;
    }
    Frame(300);
    EXPECT_EQ(DrawsOf(sparks).size(), 1u);
    for (const CL_Vec2<float>& point : tree->GetState(&d)->m_sparkPoints)
        EXPECT_TRUE(InTree(point)) << point.x << ", " << point.y;
    LogDraws();
    tree->RenderBackBehind(kAvatarPos.x, kAvatarPos.y, kNeonTree, 0xFFFFFFE0, false);
    EXPECT_TRUE(DrawsOf(sparks).empty());
    EXPECT_TRUE(DrawsOf(tree->m_pSurface).empty());
    // The lights chase along row 5 of the tree's sheet.
    Frame();
    bool lights = false;
    for (const ItemDrawRow& row : DrawsOf(tree->m_pSurface))
        lights = lights || row.cellY == 5;
    EXPECT_TRUE(lights);
}

}  // namespace
