// The animated cape and hood worn by the lab's avatar: the cape's ground cycle and air cells, the set
// fall onto item 7096 tracked by its logics, the logics' life with the clothes, and the hood's
// lower place and rising frames.
#include "itemrender/AnimatedCapeRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kCape = 7084;
constexpr uint16_t kHood = 7080;
constexpr std::array<uint16_t, 9> kCapeSet{7080, 7082, 7086, 7094, 7090, 7088, 7084, 7092, 0};
constexpr int32_t kCapeBaseColumn = 2;

class AnimatedCapeRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    AnimatedCapeRenderObjectTest()
    {
        AddItem(kCape, kSlotBack, kCapeBaseColumn, 3, "particles8.hxtex");
        AddItem(kHood, kSlotHat, 4, 1, "particles4.hxtex").animInterval = 300;
        for (size_t slot = 0; slot < kCapeSet.size(); ++slot) {
            if (kCapeSet[slot] != kCape && kCapeSet[slot] != kHood && kCapeSet[slot] != 0)
                AddItem(kCapeSet[slot], static_cast<int32_t>(slot));
        }
    }

    int32_t CapeColumn()
    {
        const std::vector<ItemDrawRow> drawn = DrawsOf(ItemSheet(kCape));
        return drawn.empty() ? -1 : drawn.back().cellX - kCapeBaseColumn;
    }
};

// On the ground the three cells go forth and back (0, 1, 2, 0, 2, 1) at the frame period; rising
// shows cells 4 and 5, falling 2 and 3.
TEST_F(AnimatedCapeRenderObjectTest, CapeCyclesForthAndBackAndFluttersInTheAir)
{
    Wear({0, 0, 0, 0, 0, 0, kCape, 0, 0});
    Walk(0.0f);
    std::vector<int32_t> ground;
    for (int frame = 0; frame < 12; ++frame) {
        Frame(200);
        ground.push_back(CapeColumn());
    }
    // Wherever the clock starts, six frames in a row are a turn of the cycle.
    const std::vector<int32_t> twice{0, 1, 2, 0, 2, 1, 0, 1, 2, 0, 2, 1};
    EXPECT_NE(std::search(twice.begin(), twice.end(), ground.begin(), ground.begin() + 6), twice.end());
    EXPECT_TRUE(std::equal(ground.begin(), ground.begin() + 6, ground.begin() + 6));
    std::set<int32_t> rising;
    std::set<int32_t> falling;
    Fly(-50.0f);
    for (int frame = 0; frame < 4; ++frame) {
        Frame(200);
        rising.insert(CapeColumn());
    }
    Fly(50.0f);
    for (int frame = 0; frame < 4; ++frame) {
        Frame(200);
        falling.insert(CapeColumn());
    }
    EXPECT_EQ(rising, (std::set<int32_t>{4, 5}));
    EXPECT_EQ(falling, (std::set<int32_t>{2, 3}));
}

// With the whole set worn, a fall of nine tiles or more onto the spot above item 7096 sets the
// avatar's state flags 0x2000800 once; eight tiles, or the set incomplete, set nothing, and a punch
// ends the tracking.
TEST_F(AnimatedCapeRenderObjectTest, SetFallOntoTheLandingSpotSetsTheStateFlags)
{
    struct Case {
        const char* name;
        int32_t tiles;
        bool fullSet;
        bool punchMidFall;
        bool flagged;
    };
    const Case cases[] = {
        {"nine tiles", 9, true, false, true},
        {"eight tiles", 8, true, false, false},
        {"without the set", 9, false, false, false},
        {"punched mid-fall", 9, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<uint16_t, 9> clothes = kCapeSet;
        if (!c.fullSet)
            clothes[kSlotHat] = 0;
        AvatarRenderData& d = Wear(clothes);
        const int32_t startRow = 2;
        const int32_t landingRow = startRow + c.tiles;
        Tile* spot = m_world.GetTileMap()->GetTile(3, landingRow + 1);
        ASSERT_NE(spot, nullptr);
        spot->SetForegroundRaw(7096);
        d.m_pos = {112.0f, startRow * 32.0f + 16.0f};
        for (int32_t row = startRow; row <= landingRow; ++row) {
            Fly(200.0f);
            d.m_pos.y = row * 32.0f + 16.0f;
            Frame();
            if (c.punchMidFall && row == startRow + 4) {
                auto* cape = RegistryObject<AnimatedCapeRenderObject>(kCape);
                cape->OnDyingFrame(&d);
            }
        }
        EXPECT_EQ((Owner().m_pendingStateFlags & 0x2000800) == 0x2000800, c.flagged);
        spot->SetForegroundRaw(0);
    }
}

// The logics object goes with the cape at the clothes change that takes it off, and a cape worn
// again gets a fresh one.
TEST_F(AnimatedCapeRenderObjectTest, CapeLogicsFollowTheClothes)
{
    AvatarRenderData& d = Wear(kCapeSet);
    auto* first = dynamic_cast<AnimatedCapeLogics*>(d.FindLogics(kCape));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_fullSet, 1);
    first->m_fallStartRow = 4;
    std::array<uint16_t, 9> partial = kCapeSet;
    partial[kSlotFeet] = 0;
    ChangeClothes(partial);
    ASSERT_EQ(d.FindLogics(kCape), first);
    EXPECT_EQ(first->m_fullSet, 0);
    ChangeClothes({});
    EXPECT_EQ(d.FindLogics(kCape), nullptr);
    ChangeClothes(kCapeSet);
    auto* again = dynamic_cast<AnimatedCapeLogics*>(d.FindLogics(kCape));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->m_fallStartRow, -1);
}

// The hood is drawn four pixels below a plain hat; it stays down while the avatar rested less than
// 2 s, then rises to frame 1 and, after the item's period, frame 2; 2 s of rest bring it down.
TEST_F(AnimatedCapeRenderObjectTest, HoodSitsLowerAndRisesAfterARest)
{
    AddItem(testsupport::LabClothes::kHat, kSlotHat, 4, 1, "particles4.hxtex");
    AvatarRenderData& d = Wear({testsupport::LabClothes::kHat, 0, 0, 0, 0, 0, 0, 0, 0});
    Walk(0.0f);
    Frame();
    const float plainY = DrawsOf(ItemSheet(kHood)).at(0).at.y;
    ChangeClothes({kHood, 0, 0, 0, 0, 0, 0, 0, 0});
    const auto hoodColumn = [this] {
        const std::vector<ItemDrawRow> drawn = DrawsOf(ItemSheet(kHood));
        return drawn.empty() ? -1 : drawn.back().cellX - 4;
    };
    Frame();
    EXPECT_FLOAT_EQ(DrawsOf(ItemSheet(kHood)).at(0).at.y, plainY + 4.0f);
    EXPECT_EQ(hoodColumn(), 0);
    // Resting less than 2 s before jumping: the hood stays down.
    Fly(-60.0f);
    Frame(1000);
    EXPECT_EQ(hoodColumn(), 0);
    Walk(0.0f);
    Frame();
    Frame(2100);
    EXPECT_EQ(hoodColumn(), 0);
    Fly(-60.0f);
    Frame();
    EXPECT_EQ(hoodColumn(), 1);
    Frame(400);
    EXPECT_EQ(hoodColumn(), 2);
    Walk(0.0f);
    Frame();
    Frame(1900);
    EXPECT_EQ(hoodColumn(), 2);
    Frame(200);
    EXPECT_EQ(hoodColumn(), 0);
    EXPECT_EQ(d.m_animState, kAnimStand);
}

}  // namespace
