// The fox spirit worn by the lab's avatar: the fox behind the avatar in each motion, the three
// flames while punching, and its emitters.
#include "itemrender/FoxSpiritRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kFoxSpirit = 10426;
constexpr const char* kFoxSheetFile = "game/particles_large1.hxtex";
constexpr const char* kFlameSheetFile = "game/particles6.hxtex";
using FoxCells = std::set<std::pair<int32_t, int32_t>>;

class FoxSpiritRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    FoxSpiritRenderObjectTest() { AddItem(kFoxSpirit, kSlotBack); }

    AvatarRenderData& WearFox() { return Wear({0, 0, 0, 0, 0, 0, kFoxSpirit, 0, 0}); }
    FoxCells FoxCellsSeen(int frames)
    {
        FoxCells cells;
        for (int frame = 0; frame < frames; ++frame) {
            Update(50);
            MoveAs();
            Draw();
            m_particles.Update();
            for (const ItemDrawRow& row : DrawsOf(kFoxSheetFile))
                cells.insert({row.cellX, row.cellY});
        }
        return cells;
    }
    std::function<void()> MoveAs = [] {};
};

// Each motion shows its fox cells at 100 ms: idle row 5, walking row 6, rising (0, 7), falling (2, 7),
// punching row 4.
TEST_F(FoxSpiritRenderObjectTest, FoxShowsTheCellsOfEachMotion)
{
    const auto row = [](int32_t y) {
        FoxCells cells;
        for (int32_t x = 0; x < 8; ++x)
            cells.insert({x, y});
        return cells;
    };
    struct Case {
        const char* name;
        bool onGround;
        CL_Vec2<float> velocity;
        bool punching;
        FoxCells cells;
    };
    const Case cases[] = {
        {"idle", true, {0, 0}, false, row(5)},
        {"walking", true, {40, 0}, false, row(6)},
        {"rising", false, {0, -40}, false, {{0, 7}}},
        {"falling", false, {0, 40}, false, {{2, 7}}},
        {"punching", true, {0, 0}, true, row(4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = WearFox();
        Frame();
        HoldPunch(c.punching);
        MoveAs = [&d, &c] {
            d.m_onGround = c.onGround;
            d.m_velocity = c.velocity;
        };
        EXPECT_EQ(FoxCellsSeen(20), c.cells);
        HoldPunch(false);
    }
}

// The fox keeps 16 pixels behind the avatar: left of it facing right, right of it facing left, so
// the two sides are 32 pixels apart around the same layer position.
TEST_F(FoxSpiritRenderObjectTest, FoxStaysBehindTheAvatarOnEitherSide)
{
    std::vector<float> xs;
    for (const bool facingLeft : {false, true}) {
        AvatarRenderData& d = WearFox();
        Walk(0.0f);
        d.m_facingLeft = facingLeft;
        Frame();
        d.m_facingLeft = facingLeft;
        Frame();
        const std::vector<ItemDrawRow> fox = DrawsOf(kFoxSheetFile);
        ASSERT_EQ(fox.size(), 1u);
        EXPECT_EQ(fox[0].mirror, facingLeft);
        xs.push_back(fox[0].at.x);
    }
    EXPECT_NEAR(xs[1] - xs[0], 32.0f, 0.01f);
}

// While punching three flames hover in the flame sheet's cell (0, 7), opaque; otherwise none.
TEST_F(FoxSpiritRenderObjectTest, ThreeFlamesHoverWhilePunching)
{
    const auto flames = [this] {
        size_t count = 0;
        for (const ItemDrawRow& row : DrawsOf(kFlameSheetFile)) {
            if (row.cellX == 0 && row.cellY == 7) {
                ++count;
                EXPECT_EQ(row.color & 0xFF, 0xFFu);
            }
        }
        return count;
    };
    WearFox();
    Walk(0.0f);
    Frame();
    EXPECT_EQ(flames(), 0u);
    HoldPunch(true);
    Frame();
    Frame();
    EXPECT_EQ(flames(), 3u);
    HoldPunch(false);
}

// Walking starts the trail (583, 584, 585) and no idle sparks; standing the idle sparks (590) and no
// trail; punching adds the punch sparks (588), one per flame; disguised the fox starts nothing.
TEST_F(FoxSpiritRenderObjectTest, EmittersFollowTheAvatarsMotion)
{
    struct Case {
        const char* name;
        float vx;
        bool punching;
        bool disguised;
        bool trail;
        bool idleSparks;
        bool punchSparks;
    };
    const Case cases[] = {
        {"walking", 40.0f, false, false, true, false, false},
        {"standing", 0.0f, false, false, false, true, false},
        {"punching", 0.0f, true, false, false, false, true},
        {"disguised walking", 40.0f, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = WearFox();
        Walk(c.vx);
        d.m_isDisguised = c.disguised;
        Frame();
        HoldPunch(c.punching);
        std::set<int32_t> started;
        for (int frame = 0; frame < 10; ++frame) {
            Walk(c.vx);
            d.m_isDisguised = c.disguised;
            Update(50);
            auto* fox = RegistryObject<FoxSpiritRenderObject>(kFoxSpirit);
            ASSERT_NE(fox, nullptr);
            fox->UpdateEffects(&d, false, false, false, false);
            for (const int32_t effect : {583, 584, 585, 590, 588}) {
                if (!RunningEmitters(effect).empty())
                    started.insert(effect);
            }
            Draw();
            m_particles.Update();
        }
        EXPECT_EQ(started.count(583) + started.count(584) + started.count(585), c.trail ? 3u : 0u);
        EXPECT_EQ(started.count(590), c.idleSparks ? 1u : 0u);
        EXPECT_EQ(started.count(588), c.punchSparks ? 1u : 0u);
        HoldPunch(false);
        d.m_isDisguised = 0;
    }
}

}  // namespace
