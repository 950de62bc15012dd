// The hat, hair, shirt and back-front layers' item specials as a draw log: the pom-pom and spark
// hats, the cells some hats and shirts switch to, the plain form's shirt, the swaying back item and
// the rising copies of hair 4208, and the layer positions the hat, shirt and chest leave for other code.
#include "avatar/NetAvatar.h"
#include "tests/support/avatar/AvatarDrawingLab.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testsupport::LoggedCell;

constexpr CL_Vec2<float> kAt{100.0f, 100.0f};
constexpr uint32_t kWhite = 0xFFFFFFFF;

class AvatarClothingLayersTest : public testsupport::AvatarDrawingLab {
protected:
    AvatarClothingLayersTest() : AvatarDrawingLab(64, 64)
    {
        for (const int32_t hat : {1568, 2044, 2418, 7126, 9454, 7388})
            testsupport::AddLabWearable(m_items, hat, 0, 2, 0, kWhite);
        for (const int32_t shirt : {694, 7386, 136})
            testsupport::AddLabWearable(m_items, shirt, 1, 2, 0, kWhite);
        m_items.Item(694).textureY = 3;
        testsupport::AddLabWearable(m_items, 4208, 7, 6, 0, kWhite);
        testsupport::AddLabWearable(m_items, 1958, 6, 7, 0, kWhite);
        m_items.Item(1958).flags = 0x2000;
        EXPECT_TRUE(m_items.LoadInto(*GetItemInfoManager()));
        m_avatar = testsupport::MakeDrawnNetAvatar(1, kAt, {}, false);
    }

    // The avatar wearing `clothes`, without render objects, ready for one layer call into the log.
    AvatarRenderData& Prepare(const std::array<uint16_t, 9>& clothes)
    {
        AvatarRenderData& d = m_avatar->m_renderData;
        std::copy(clothes.begin(), clothes.end(), m_avatar->m_clothes.begin());
        Dress(d, kAt, clothes);
        d.m_renderObjects.clear();
        m_renderer->SetRenderData(&d);
        m_renderer->m_scale = {1.0f, 1.0f};
        m_renderer->ComputeLayerColors(0);
        LogDraws();
        return d;
    }

    std::vector<testsupport::RecordedFrame>& DrawHat(uint16_t hat, bool facingLeft, uint32_t color = kWhite)
    {
        Prepare({hat, 0, 0, 0, 0, 0, 0, 0, 0});
        m_renderer->DrawHatLayer(kAt.x, kAt.y, hat, color, facingLeft);
        return m_log.m_frames;
    }

    std::unique_ptr<NetAvatar> m_avatar;
};

// Hats 1568 and 2594 hang six pom-poms along the brim, 5 pixels apart from 12 behind, unmirrored
// and all swinging by the hat ornaments' angle; facing left the row is turned round.
TEST_F(AvatarClothingLayersTest, PomPomHatsHangSixSwingingPomPomsAlongTheBrim)
{
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left);
        Prepare({1568, 0, 0, 0, 0, 0, 0, 0, 0}).m_hatSwingAngle = 35.0f;
        m_renderer->DrawHatLayer(kAt.x, kAt.y, 1568, kWhite, left);
        const auto& frames = m_log.m_frames;
        ASSERT_EQ(frames.size(), 7u);
        EXPECT_EQ(frames[0].frame.worldPos, (CL_Vec2<float>{100, 84}));
        for (int32_t i = 0; i < 6; ++i) {
            const SurfaceFrame& pom = frames[static_cast<size_t>(i) + 1].frame;
            EXPECT_EQ(pom.sheet, m_renderer->m_pPom);
            EXPECT_EQ(std::pair(pom.cellX, pom.cellY), std::pair(i % 5, 0));
            const float along = 5.0f * static_cast<float>(i) - 12.0f;
            EXPECT_EQ(pom.worldPos, (CL_Vec2<float>{left ? 101 - along : 100 + along, 70}));
            EXPECT_EQ(pom.alignment, 5u);
            EXPECT_FALSE(pom.flipX);
            EXPECT_FLOAT_EQ(pom.rotation, 35.0f);
        }
    }
}

// Hat 9454 shows a spinning spark 23 pixels ahead of it and sits 8 pixels toward it.
TEST_F(AvatarClothingLayersTest, SparkHatDrawsItsSparkAheadAndSitsTowardIt)
{
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left);
        const auto& frames = DrawHat(9454, left);
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(std::pair(frames[0].frame.cellX, frames[0].frame.cellY), std::pair(10, 14));
        EXPECT_EQ(frames[0].frame.worldPos, (CL_Vec2<float>{left ? 77.0f : 123.0f, 60}));
        EXPECT_EQ(frames[0].frame.alignment, 5u);
        EXPECT_EQ(frames[1].frame.worldPos, (CL_Vec2<float>{left ? 92.0f : 108.0f, 84}));
    }
}

// Some hats change cell with the avatar: 7126 shows its odd cell facing right, 2418 its next one at
// an effect level while the face is plain; 2044 adds a swinging cell hung 24 pixels above its pivot.
TEST_F(AvatarClothingLayersTest, SomeHatsChooseTheirCellAndOneSwingsASecondCell)
{
    struct Case {
        uint16_t hat;
        bool left;
        int32_t effectLevel;
        std::vector<LoggedCell> cells;
    };
    const Case cases[] = {
        {7126, false, 0, {{"clothes", 3, 0}}},
        {7126, true, 0, {{"clothes", 2, 0}}},
        {2418, false, 0, {{"clothes", 2, 0}}},
        {2418, false, 1, {{"clothes", 3, 0}}},
        {2044, false, 0, {{"clothes", 2, 0}, {"clothes", 3, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hat << (c.left ? " left" : " right") << " level " << c.effectLevel);
        AvatarRenderData& d = Prepare({c.hat, 0, 0, 0, 0, 0, 0, 0, 0});
        d.m_effectLevel = c.effectLevel;
        m_renderer->DrawHatLayer(kAt.x, kAt.y, c.hat, kWhite, c.left);
        EXPECT_EQ(LoggedCells(), c.cells);
    }
    const SurfaceFrame& swinging = m_log.m_frames[1].frame;
    EXPECT_EQ(swinging.pivot, (CL_Vec2<float>{0, -24}));
    EXPECT_EQ(m_avatar->m_renderData.m_layerDrawPos[0], kAt);
}

// The plain form wears shirt 694 whatever shirt is on; shirt 7386 under hat 7388 runs through six
// cells; the shirt layer leaves its position for other code either way.
TEST_F(AvatarClothingLayersTest, ShirtLayerDrawsThePlainShirtAndTheSixCellShirt)
{
    AvatarRenderData& d = Prepare({0, 136, 0, 0, 0, 0, 0, 0, 0});
    d.m_ownerStateFlags |= 0x10000;
    m_renderer->DrawShirtLayer(kAt.x, kAt.y, 136, 0xB4C8F0FF, kWhite, false);
    EXPECT_EQ(LoggedCells(), (std::vector<LoggedCell>{{"clothes", 2, 3}}));
    EXPECT_EQ(d.m_layerDrawPos[1], kAt);
    // The chest layer leaves its position the same way, even with nothing worn there.
    m_renderer->RenderChestLayer(kAt.x + 3, kAt.y, 0, kWhite, false, false);
    EXPECT_EQ(d.m_layerDrawPos[8], kAt + CL_Vec2<float>(3, 0));

    for (const uint32_t tick : {0u, 200u, 1000u, 1200u}) {
        m_host.systemTick = tick;
        Prepare({7388, 7386, 0, 0, 0, 0, 0, 0, 0});
        m_renderer->DrawShirtLayer(kAt.x, kAt.y, 7386, 0xB4C8F0FF, kWhite, false);
        ASSERT_EQ(m_log.m_frames.size(), 1u);
        EXPECT_EQ(m_log.m_frames[0].frame.cellX, 2 + static_cast<int32_t>(tick / 200 % 6)) << tick;
    }
    m_host.systemTick = 0;
}

// Back item 1958 sways above the back with a larger pale copy, and only in an opaque colour.
TEST_F(AvatarClothingLayersTest, SwayingBackItemDrawsTwoCellsOnlyWhenOpaque)
{
    m_host.systemTick = 1000;
    Prepare({0, 0, 0, 0, 0, 0, 1958, 0, 0});
    m_renderer->DrawBackFrontLayer(kAt.x, kAt.y, 1958, kWhite, false);
    const auto& frames = m_log.m_frames;
    ASSERT_EQ(frames.size(), 2u);
    for (const testsupport::RecordedFrame& frame : frames) {
        EXPECT_EQ(std::pair(frame.frame.cellX, frame.frame.cellY), std::pair(8, 0));
        EXPECT_EQ(frame.frame.worldPos, (CL_Vec2<float>{100, 84}));
        EXPECT_EQ(frame.frame.alignment, 1u);
    }
    // A quarter of the sway's 4 s period: the full swing of 10 degrees past its 5-degree rest.
    EXPECT_FLOAT_EQ(frames[0].frame.rotation, 15.0f);
    EXPECT_EQ(frames[1].frame.color, 0xFFFFFF80u);
    EXPECT_EQ(frames[1].frame.scale, (CL_Vec2<float>{1.3f, 1.3f}));

    Prepare({0, 0, 0, 0, 0, 0, 1958, 0, 0});
    m_renderer->DrawBackFrontLayer(kAt.x, kAt.y, 1958, 0xFFFFFFC0, false);
    EXPECT_TRUE(m_log.m_frames.empty());
    m_host.systemTick = 0;
}

// Hair 4208 gives off faint additive copies of its next cells that rise and fade on two beats; a
// copy whose beat is below zero is left out.
TEST_F(AvatarClothingLayersTest, GlowingHairRisesInTwoAdditiveCopies)
{
    // At 200 ms the 800 ms beat is at its top (0.45) and the 1100 ms one past it (about 0.44).
    m_host.nowTick = 200;
    Prepare({0, 0, 0, 0, 0, 0, 0, 4208, 0});
    m_renderer->DrawHairLayer(kAt.x, kAt.y, 4208, kWhite, false);
    const auto& frames = m_log.m_frames;
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1].frame.cellX, 7);
    EXPECT_EQ(frames[2].frame.cellX, 8);
    EXPECT_EQ(frames[1].blendMode, 1);
    EXPECT_FLOAT_EQ(frames[1].frame.worldPos.y, 100 - (3 * 0.45f + 16));
    EXPECT_EQ(frames[1].frame.color, 0xFFFFFF00u | static_cast<uint32_t>(0.45f * 255));

    // At 600 ms the 800 ms beat is at its bottom (-0.05): only the other copy shows.
    m_host.nowTick = 600;
    Prepare({0, 0, 0, 0, 0, 0, 0, 4208, 0});
    m_renderer->DrawHairLayer(kAt.x, kAt.y, 4208, kWhite, false);
    ASSERT_EQ(m_log.m_frames.size(), 2u);
    EXPECT_EQ(m_log.m_frames[1].frame.cellX, 8);
    // The copies leave the sheet premultiplied again for the hair itself.
    EXPECT_EQ(m_log.m_frames[0].blendMode, 2);
    m_host.nowTick = 0;
}

}  // namespace
