// The daylight dragon worn by the lab's avatar: its three looks as the server's "OnDaylightDragon"
// chooses them, the cross-fade between two looks, the punch animation and the chest emitter.
#include "itemrender/DaylightDragonRenderObject.h"
#include "engine/core/VariantList.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <set>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kDragonChest = 10246;
constexpr const char* kDragonSheetFile = "game/wn_quaa.hxtex";
using DragonCells = std::set<std::pair<int32_t, int32_t>>;
using AlphaByCell = std::map<std::pair<int32_t, int32_t>, uint32_t>;

// The alpha cell (x, y) was drawn with, -1 when it was not.
double Alpha(const AlphaByCell& alphas, int32_t x, int32_t y)
{
    const auto found = alphas.find({x, y});
    return found == alphas.end() ? -1.0 : static_cast<double>(found->second);
}

class DaylightDragonRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    DaylightDragonRenderObjectTest() { AddItem(kDragonChest, kSlotChest).extraFile = kDragonSheetFile; }

    AvatarRenderData& WearDragon() { return Wear({0, 0, 0, 0, 0, 0, 0, 0, kDragonChest}); }
    // The server's call "OnDaylightDragon" with `args` on the lab's avatar.
    void ServerChoosesDragon(std::initializer_list<uint32_t> args)
    {
        VariantList list;
        int index = 0;
        for (const uint32_t arg : args)
            list.Get(index++).SetUint32(arg);
        Owner().OnDaylightDragon(&list);
    }
    std::vector<ItemDrawRow> DragonDraws() const
    {
        return DrawsOf(LoadItemExtraSheet(FindAvatarItem(kDragonChest), 64, 64));
    }
    // The alpha each cell of the dragon sheet was drawn with in the last frame (the last draw wins).
    AlphaByCell DragonAlphas() const
    {
        AlphaByCell alphas;
        for (const ItemDrawRow& row : DragonDraws())
            alphas[{row.cellX, row.cellY}] = row.color & 0xFF;
        return alphas;
    }
    DragonCells CellsSeen(int frames, uint32_t ms)
    {
        DragonCells cells;
        for (int frame = 0; frame < frames; ++frame) {
            Frame(ms);
            for (const ItemDrawRow& row : DragonDraws())
                cells.insert({row.cellX, row.cellY});
        }
        return cells;
    }
};

// Each look the server names at once shows its body and cloud (the night dragon has none) and its
// six flight cells at 100 ms, opaque white at alpha 225; punching with effect 175 flies the two
// punch cells instead.
TEST_F(DaylightDragonRenderObjectTest, EachLookShowsItsCellsAndFlightOrPunchAnimation)
{
    struct Case {
        const char* name;
        uint32_t look;
        bool punching;
        DragonCells cells;
    };
    const Case cases[] = {
        {"sunny", 0, false, {{0, 5}, {2, 5}, {0, 7}, {4, 5}, {5, 5}, {6, 5}}},
        {"sunset", 1, false, {{0, 6}, {3, 5}, {2, 7}, {4, 6}, {5, 6}, {6, 6}}},
        {"night", 2, false, {{2, 6}, {5, 0}, {4, 3}, {5, 3}, {6, 3}}},
        {"sunny breathing fire", 0, true, {{0, 5}, {2, 5}, {0, 7}, {1, 7}}},
        {"night breathing fire", 2, true, {{2, 6}, {5, 0}, {6, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = WearDragon();
        Walk(0.0f);
        ServerChoosesDragon({c.look, 1});
        EXPECT_EQ(d.m_dragonMode, static_cast<int32_t>(c.look));
        HoldPunch(c.punching);
        Frame(100);
        d.m_punchEffectId = c.punching ? 175 : 0;
        EXPECT_EQ(CellsSeen(12, 50), c.cells);
        for (const ItemDrawRow& row : DragonDraws())
            EXPECT_EQ(row.color, 0xFFFFFFE1u);
        HoldPunch(false);
    }
}

// A fade of 2 (elapsed starting at 0 and rising 0.05 a 100 ms frame) from the sunny to the night
// look: after 20 frames t = 0.5 and both bodies show at alpha 112; once the elapsed value passes the
// duration (frame 41) the night look is the current one at 225 and the sunny one is gone.
TEST_F(DaylightDragonRenderObjectTest, ServerCrossFadeHandsOverFromOneLookToTheNext)
{
    AvatarRenderData& d = WearDragon();
    Walk(0.0f);
    ServerChoosesDragon({2, 0, 1, 2, 0, 0});
    EXPECT_EQ(d.m_dragonMode, 0);
    EXPECT_EQ(d.m_dragonNextMode, 2);
    for (int frame = 0; frame < 10; ++frame)
        Frame(100);
    AlphaByCell alphas = DragonAlphas();
    EXPECT_NEAR(Alpha(alphas, 0, 5), 168.0, 1.0) << "sunny body at t = 0.25";
    EXPECT_NEAR(Alpha(alphas, 2, 6), 56.0, 1.0) << "night body at t = 0.25";
    for (int frame = 0; frame < 10; ++frame)
        Frame(100);
    alphas = DragonAlphas();
    EXPECT_NEAR(Alpha(alphas, 0, 5), 112.0, 1.0);
    EXPECT_NEAR(Alpha(alphas, 2, 6), 112.0, 1.0);
    for (int frame = 0; frame < 25; ++frame)
        Frame(100);
    EXPECT_EQ(d.m_dragonMode, 2);
    EXPECT_EQ(d.m_dragonNextMode, -1);
    alphas = DragonAlphas();
    EXPECT_EQ(alphas.count(std::pair<int32_t, int32_t>{0, 5}), 0u);
    EXPECT_EQ(Alpha(alphas, 2, 6), 225.0);
}

// Moving runs effect 531 on the chest slot with the current look's effect parameters and the
// facing; standing still stops it; the avatar's punch and tile-hit effects read the parameters.
TEST_F(DaylightDragonRenderObjectTest, MovingRunsTheLooksEffectOnTheChestSlot)
{
    struct Case {
        const char* name;
        uint32_t look;
        float vx;
        CL_Vec2<int32_t> effectParams;
        CL_Vec2<int32_t> punchParams;
        float facing;
    };
    const Case cases[] = {
        {"sunny right", 0, 40.0f, {3, 2}, {0, 2}, 0.0f},
        {"sunset left", 1, -40.0f, {5, 2}, {1, 2}, 1.0f},
        {"night right", 2, 40.0f, {7, 2}, {2, 2}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = WearDragon();
        ServerChoosesDragon({c.look, 1});
        d.m_facingLeft = c.facing != 0.0f;
        Walk(c.vx);
        Frame();
        ParticleEmitter& chest = SlotEmitter(kSlotChest);
        EXPECT_TRUE(chest.m_bActive);
        EXPECT_EQ(chest.m_vars.m_effectType, 531);
        EXPECT_EQ(chest.m_vars.m_cell, c.effectParams);
        EXPECT_EQ(chest.m_vars.m_value, c.facing);
        auto* dragon = RegistryObject<DaylightDragonRenderObject>(kDragonChest);
        ASSERT_NE(dragon, nullptr);
        EXPECT_EQ(dragon->GetEffectParams(), c.effectParams);
        EXPECT_EQ(dragon->GetPunchEffectParams(), c.punchParams);
        Walk(0.0f);
        Frame();
        EXPECT_FALSE(chest.m_bActive);
    }
}

}  // namespace
