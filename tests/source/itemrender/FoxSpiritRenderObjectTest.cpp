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


constexpr uint32_t kFoxFormBit = 0x800;

class FoxSpiritFormTest : public FoxSpiritRenderObjectTest {
protected:
    AvatarRenderData& TakeFoxForm()
    {
        AvatarRenderData& d = Wear({});
        d.m_stateFlags2 |= kFoxFormBit;
        return d;
    }
    // The spirit's cells: row 8 of the flame sheet.
    static std::vector<ItemDrawRow> SpiritRows(const std::vector<ItemDrawRow>& rows)
    {
        std::vector<ItemDrawRow> spirit;
        for (const ItemDrawRow& row : rows) {
            if (row.cellY == 8)
                spirit.push_back(row);
        }
        return spirit;
    }
};

// The form's body is the spirit sprite in row 8 of the flame sheet: it blinks through (0..2, 8)
// standing, runs through (3..6, 8) walking, and shows (7, 8) rising, (8, 8) falling, (9, 8) punching;
// the fox beside it shows its own cells of the motion.
TEST_F(FoxSpiritFormTest, SpiritShowsTheCellsOfEachMotion)
{
    struct Case {
        const char* name;
        bool onGround;
        CL_Vec2<float> velocity;
        bool punching;
        FoxCells spirit;
        FoxCells fox;
    };
    const Case cases[] = {
        {"idle", true, {0, 0}, false, {{0, 8}, {1, 8}, {2, 8}}, {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}}},
        {"walking", true, {40, 0}, false, {{3, 8}, {4, 8}, {5, 8}, {6, 8}}, {{0, 6}, {1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}, {7, 6}}},
        {"rising", false, {0, -40}, false, {{7, 8}}, {{0, 7}}},
        {"falling", false, {0, 40}, false, {{8, 8}}, {{2, 7}}},
        {"punching", true, {0, 0}, true, {{9, 8}}, {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = TakeFoxForm();
        Frame();
        HoldPunch(c.punching);
        MoveAs = [&d, &c] {
            d.m_onGround = c.onGround;
            d.m_velocity = c.velocity;
        };
        FoxCells spirit;
        for (int frame = 0; frame < 40; ++frame) {
            Update(50);
            MoveAs();
            Draw();
            m_particles.Update();
            for (const ItemDrawRow& row : SpiritRows(DrawsOf(kFlameSheetFile)))
                spirit.insert({row.cellX, row.cellY});
        }
        EXPECT_EQ(spirit, c.spirit);
        EXPECT_EQ(FoxCellsSeen(20), c.fox);
        HoldPunch(false);
        MoveAs = [] {};
    }
}

// The fox floats behind the spirit, 20 pixels further back on either side: its height above the spirit
// is 16 pixels less its lift, 12 standing, 32 rising and 4 falling. Both turn with the avatar.
TEST_F(FoxSpiritFormTest, FoxFloatsBehindTheSpiritByItsLift)
{
    struct Case {
        const char* name;
        bool facingLeft;
        bool onGround;
        float vy;
        float foxBehind;
        float foxBelow;
    };
    const Case cases[] = {
        {"standing facing right", false, true, 0.0f, -20.0f, -4.0f},
        {"standing facing left", true, true, 0.0f, 20.0f, -4.0f},
        {"rising", false, false, -40.0f, -20.0f, 16.0f},
        {"falling", true, false, 40.0f, 20.0f, -12.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = TakeFoxForm();
        for (int frame = 0; frame < 2; ++frame) {
            Update(16);
            d.m_facingLeft = c.facingLeft;
            d.m_onGround = c.onGround;
            d.m_velocity = {0.0f, c.vy};
            Draw();
        }
        const std::vector<ItemDrawRow> spirit = SpiritRows(DrawsOf(kFlameSheetFile));
        const std::vector<ItemDrawRow> fox = DrawsOf(kFoxSheetFile);
        ASSERT_EQ(spirit.size(), 1u);
        ASSERT_EQ(fox.size(), 1u);
        EXPECT_NEAR(fox[0].at.x - spirit[0].at.x, c.foxBehind, 0.01f);
        EXPECT_NEAR(fox[0].at.y - spirit[0].at.y, c.foxBelow, 0.01f);
        EXPECT_EQ(spirit[0].mirror, c.facingLeft);
        EXPECT_EQ(fox[0].mirror, c.facingLeft);
    }
}

// In the form the flames hover only while punching, and the form starts the fox's emitters: the trail
// walking, the idle sparks standing.
TEST_F(FoxSpiritFormTest, FlamesWhilePunchingAndTheFoxsEmitters)
{
    const auto flames = [this] {
        size_t count = 0;
        for (const ItemDrawRow& row : DrawsOf(kFlameSheetFile))
            count += row.cellX == 0 && row.cellY == 7 ? 1 : 0;
        return count;
    };
    TakeFoxForm();
    Walk(0.0f);
    Frame();
    Frame();
    EXPECT_EQ(flames(), 0u);
    HoldPunch(true);
    Frame();
    Frame();
    EXPECT_EQ(flames(), 3u);
    HoldPunch(false);

    const auto started = [this](float vx) {
        std::set<int32_t> seen;
        for (int frame = 0; frame < 10; ++frame) {
            Walk(vx);
            Update(50);
            for (const int32_t effect : {583, 584, 585, 590}) {
                if (!RunningEmitters(effect).empty())
                    seen.insert(effect);
            }
            Draw();
            m_particles.Update();
        }
        return seen;
    };
    TakeFoxForm();
    EXPECT_EQ(started(40.0f), (std::set<int32_t>{583, 584, 585}));
    TakeFoxForm();
    EXPECT_EQ(started(0.0f), (std::set<int32_t>{590}));
}

}  // namespace
