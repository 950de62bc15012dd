// The crystal of Hoa, the Christmas tree sword and the cute mutant pets worn by the lab's avatar.
#include "itemrender/CrystalOfHoaRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kCrystalOfHoa = 11244;
constexpr uint16_t kTreeSword = 10402;
constexpr int32_t kHoaStepEffect = 896;
constexpr int32_t kSwordStarEffect = 563;

class CrystalOfHoaRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    CrystalOfHoaRenderObjectTest()
    {
        AddItem(kCrystalOfHoa, kSlotHat);
        AddItem(kTreeSword, kSlotHand);
        // Visual kind 6 makes the hand item the avatar's pet.
        for (const uint16_t pet : {11078, 11080, 11082})
            AddItem(pet, kSlotHand).visualEffect = 6;
    }
    // Puts the avatar's feet at x (its box 20 wide, 30 high, standing on row 5's top at y 160).
    void StandAt(float x)
    {
        AvatarRenderData& d = Record();
        d.m_pos = {x, 160.0f};
        d.m_rect = {x - 10.0f, 130.0f, x + 10.0f, 160.0f};
    }
    void SetCollision(int32_t column, uint8_t collidable)
    {
        m_world.GetTileMap()->GetTile(column, 5)->m_collidable = collidable;
    }
    std::optional<CL_Vec2<float>> StepEffectAt()
    {
        const std::vector<ParticleEmitter*> running = RunningEmitters(kHoaStepEffect);
        if (running.empty())
            return std::nullopt;
        return running[0]->m_vars.m_pos;
    }
};

// Walking onto a new solid tile moves the step effect to the middle of its top; the same tile again,
// a tile without collision or standing still leave it where it is.
TEST_F(CrystalOfHoaRenderObjectTest, StepEffectMarksEachNewSolidTileWalkedOnto)
{
    for (const int32_t column : {3, 4})
        SetCollision(column, 1);
    Wear({kCrystalOfHoa, 0, 0, 0, 0, 0, 0, 0, 0});
    struct Step {
        const char* name;
        float x;
        float vx;
        std::optional<CL_Vec2<float>> at;
    };
    const Step steps[] = {
        {"standing on tile 3", 100.0f, 0.0f, std::nullopt},
        {"walking on tile 3", 104.0f, 40.0f, CL_Vec2<float>{112.0f, 160.0f}},
        {"walking on within tile 3", 120.0f, 40.0f, CL_Vec2<float>{112.0f, 160.0f}},
        {"walking onto tile 4", 136.0f, 40.0f, CL_Vec2<float>{144.0f, 160.0f}},
        {"walking onto tile 5 without collision", 170.0f, 40.0f, CL_Vec2<float>{144.0f, 160.0f}},
        {"back on tile 4", 150.0f, -40.0f, CL_Vec2<float>{144.0f, 160.0f}},
        {"back on tile 3", 110.0f, -40.0f, CL_Vec2<float>{112.0f, 160.0f}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        StandAt(step.x);
        Walk(step.vx);
        Update();
        EXPECT_EQ(StepEffectAt(), step.at);
        Draw();
    }
    ChangeClothes({});
    Update();
    EXPECT_EQ(StepEffectAt(), std::nullopt) << "taken off";
}

// While punching the sword's glow (cell (7, 12) of its sheet) rises from alpha 100 by 125 over 2 s
// (100 ms frames: 6.25 a frame); at the full 225 the star burst (563) fires once and the glow is gone
// for the next 2 s of punching; letting go ends it.
TEST_F(CrystalOfHoaRenderObjectTest, SwordGlowChargesUpBurstsOnceAndRecharges)
{
    Wear({0, 0, 0, 0, 0, kTreeSword, 0, 0, 0});
    Walk(0.0f);
    Frame(100);
    const auto glowAlpha = [this]() -> int {
        for (const ItemDrawRow& row : DrawsOf(ItemSheet(kTreeSword))) {
            if (row.cellX == 7 && row.cellY == 12)
                return static_cast<int>(row.color & 0xFF);
        }
        return -1;
    };
    HoldPunch(true);
    std::vector<int> alphas;
    int bursts = 0;
    for (int frame = 0; frame < 42; ++frame) {
        Update(100);
        const size_t before = RunningEmitters(kSwordStarEffect).size();
        Draw();
        bursts += static_cast<int>(RunningEmitters(kSwordStarEffect).size() - before);
        m_particles.Update();
        alphas.push_back(glowAlpha());
    }
    HoldPunch(false);
    EXPECT_EQ(bursts, 1);
    EXPECT_NEAR(alphas[0], 106, 1);
    EXPECT_NEAR(alphas[7], 150, 1);
    EXPECT_NEAR(alphas[15], 200, 1);
    const auto full = std::find(alphas.begin(), alphas.end(), 225);
    ASSERT_NE(full, alphas.end());
    const auto index = static_cast<size_t>(full - alphas.begin());
    EXPECT_GE(index, 18u);
    EXPECT_LE(index, 20u);
    EXPECT_EQ(alphas[index + 1], -1);
    EXPECT_EQ(alphas[index + 18], -1);
    EXPECT_NEAR(alphas[41], 100 + 6.25 * static_cast<double>(41 - index - 20), 7.0) << "glowing again";
}

// Each pet draws from its own sheet; at rest it shows cells (0, 0), (1, 0) and (2, 0) over its 5.1 s
// idle loop.
TEST_F(CrystalOfHoaRenderObjectTest, CuteMutantsDrawTheirOwnSheetsIdleLoop)
{
    struct Case {
        uint16_t pet;
        const char* sheet;
    };
    const Case cases[] = {
        {11078, "game/pets/p_gobulb.hxtex"},
        {11080, "game/pets/p_goplurp.hxtex"},
        {11082, "game/pets/p_goelow.hxtex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pet);
        Wear({0, 0, 0, 0, 0, c.pet, 0, 0, 0});
        Walk(0.0f);
        std::set<std::pair<int32_t, int32_t>> cells;
        for (int frame = 0; frame < 52; ++frame) {
            Frame(100);
            for (const ItemDrawRow& row : DrawsOf(c.sheet))
                cells.insert({row.cellX, row.cellY});
        }
        EXPECT_EQ(cells, (std::set<std::pair<int32_t, int32_t>>{{0, 0}, {1, 0}, {2, 0}}));
    }
}

}  // namespace
