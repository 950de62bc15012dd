// The animated nose and ears and the cycling shirt, whose looks come from their item records: the
// nose's frames by movement, the glide's flapping sound, the ears below the face cell in the chest
// layer, the two-colour overlay and the tilted second cell; the shirt's cycle while walking.
#include "itemrender/AnimatedNoseEarsRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include "engine/util/ColorUtils.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kNose = 7836;
constexpr uint16_t kCyclingShirt = 9652;
constexpr uint32_t kNoseOverlay = 0x2080C0FF;

class AnimatedNoseEarsRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    AnimatedNoseEarsRenderObjectTest()
    {
        ItemInfo& nose = AddItem(kNose, kSlotFace);
        nose.frameList = "0,0|1,0|2,0|3,0|4,0|5,0|6,0|7,0|8,0|9,0";
        nose.secondaryFrameList = "0,4|1,4|2,4";
        nose.renderFlags = kGenericAnimateFrames;
        nose.animInterval = 100;
        nose.extraFile = "game/particles_large2.hxtex";
        nose.visualEffect = 20;
        m_items.Item(kNose + 1).overlayColor = kNoseOverlay;
        ItemInfo& shirt = AddItem(kCyclingShirt, kSlotShirt, 7, 7, "particles8.hxtex");
        shirt.frameList = "0,3|1,3|2,3";
    }

    SurfaceAnim* NoseSheet() { return LoadItemSheet("game/particles_large2.hxtex"); }
    // The face cell's column (row 0) of the last drawing.
    int32_t NoseColumn()
    {
        for (const ItemDrawRow& row : DrawsOf(NoseSheet()))
            if (row.cellY == 0)
                return row.cellX;
        return -1;
    }
};

TEST_F(AnimatedNoseEarsRenderObjectTest, NoseFramesFollowTheAvatarsMovement)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, kNose, 0, 0, 0, 0});
    d.m_animPhaseSeed = 0;
    Walk(0.0f);
    for (int frame = 0; frame < 3; ++frame) {
        Frame(100);
        EXPECT_EQ(NoseColumn(), 0);
    }
    // A slow fall after a jump runs the frames from the jump on and stops at the last.
    d.m_lastJumpGameTick = m_host.gameTick;
    Fly(20.0f);
    std::vector<int32_t> jump;
    for (const uint32_t ms : {0u, 100u, 100u, 100u, 2000u}) {
        Frame(ms);
        jump.push_back(NoseColumn());
    }
    EXPECT_EQ(jump, (std::vector<int32_t>{1, 2, 3, 4, 9}));
    Fly(60.0f);
    Frame(100);
    const int32_t fast = NoseColumn();
    EXPECT_TRUE(fast == 8 || fast == 9) << fast;
    d.m_itemGlideUsed = 1;
    Frame(100);
    const int32_t glide = NoseColumn();
    EXPECT_TRUE(glide == 6 || glide == 7) << glide;
}

// A glide flaps the ears' sound when the fall speed's whole part ends above 50 in its hundreds, at
// most once per effect cool-down.
TEST_F(AnimatedNoseEarsRenderObjectTest, GlidingFlapsWithTheEarsSound)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, kNose, 0, 0, 0, 0});
    d.m_itemGlideUsed = 1;
    const auto flaps = [this] {
        const std::vector<std::string> heard = testsupport::HeardSoundFiles(m_host);
        return std::count(heard.begin(), heard.end(), "audio/morty_ears.wav");
    };
    Fly(140.9f);
    Frame(200);
    EXPECT_EQ(flaps(), 0);
    Fly(175.5f);
    Frame(200);
    EXPECT_EQ(flaps(), 1);
    Frame(50);
    EXPECT_EQ(flaps(), 1);
    Frame(200);
    EXPECT_EQ(flaps(), 2);
}

// The ears (the main cell's row + 1) go in the chest layer's first pass, the face cell and the tilted
// second cell in the face layer, each with the seed record's overlay; in the green body forms the
// overlay is green.
TEST_F(AnimatedNoseEarsRenderObjectTest, EarsFaceAndOverlayAreDrawnInTheirLayers)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, kNose, 0, 0, 0, 0});
    Walk(0.0f);
    Frame();
    std::vector<std::pair<int32_t, int32_t>> cells;
    std::vector<uint32_t> colors;
    for (const ItemDrawRow& row : DrawsOf(NoseSheet())) {
        cells.emplace_back(row.cellX, row.cellY);
        colors.push_back(row.color);
    }
    const std::vector<std::pair<int32_t, int32_t>> expected{{0, 1}, {0, 1}, {0, 0}, {0, 0}, {0, 4}, {0, 4}};
    EXPECT_EQ(cells, expected);
    ASSERT_EQ(colors.size(), 6u);
    EXPECT_EQ(colors[1], CombineColors(kNoseOverlay, colors[0], 1.0f));
    d.m_ownerStateFlags |= 1u << 21;
    Frame();
    const std::vector<ItemDrawRow> green = DrawsOf(NoseSheet());
    ASSERT_GE(green.size(), 2u);
    EXPECT_EQ(green[1].color, 0x00FF00FFu);
    d.m_ownerStateFlags = 0;
    // Punching, the second cell turns toward the target.
    HoldPunch(true);
    Frame();
    const std::vector<ItemDrawRow> punching = DrawsOf(NoseSheet());
    const auto tip = std::find_if(punching.begin(), punching.end(), [](const ItemDrawRow& r) { return r.cellY == 4; });
    ASSERT_NE(tip, punching.end());
    const float aim = std::atan2(d.m_targetPos.y - tip->at.y, d.m_targetPos.x - tip->at.x) * 180.0f / 3.14159265f;
    const testsupport::RecordedFrame& drawnTip =
        *std::find_if(m_log.m_frames.begin(), m_log.m_frames.end(), [&](const testsupport::RecordedFrame& f) {
            return f.frame.sheet == NoseSheet() && f.frame.cellY == 4;
        });
    EXPECT_NEAR(drawnTip.frame.rotation, aim, 0.05f);
}

// The shirt shows its first frame at rest and, from entering a walk, runs its frames from the second
// one on at 200 ms a frame.
TEST_F(AnimatedNoseEarsRenderObjectTest, ShirtCyclesWhileWalking)
{
    Wear({0, kCyclingShirt, 0, 0, 0, 0, 0, 0, 0});
    const auto shirtCell = [this] {
        const std::vector<ItemDrawRow> drawn = DrawsOf(ItemSheet(kCyclingShirt));
        return drawn.empty() ? std::make_pair(-1, -1) : std::make_pair(drawn[0].cellX, drawn[0].cellY);
    };
    Walk(0.0f);
    Frame();
    EXPECT_EQ(shirtCell(), std::make_pair(7, 7));
    Walk(80.0f);
    std::vector<std::pair<int32_t, int32_t>> cells;
    for (int frame = 0; frame < 4; ++frame) {
        Frame(frame == 0 ? 16 : 200);
        cells.push_back(shirtCell());
    }
    const std::vector<std::pair<int32_t, int32_t>> expected{{0, 3}, {1, 3}, {2, 3}, {7, 7}};
    EXPECT_EQ(cells, expected);
}

}  // namespace
