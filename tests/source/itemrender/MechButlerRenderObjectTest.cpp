// The mech butler and the mouse, pets their items draw themselves, worn by the lab's avatar.
#include "itemrender/MechButlerRenderObject.h"
#include "itemrender/MouserRenderObject.h"
#include "avatar/PetRenderData.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using testsupport::ItemDrawRow;
using PetCells = std::set<std::pair<int32_t, int32_t>>;

constexpr uint16_t kButler = 10128;
constexpr uint16_t kMouser = 10994;
constexpr uint16_t kPetTwinHat = 7390;

class MechButlerRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    MechButlerRenderObjectTest()
    {
        // Worn as pets: the pet record follows the owner and the items draw it.
        AddItem(kButler, kSlotFace, 7, 23, "particles8.hxtex").visualEffect = 6;
        AddItem(kMouser, kSlotHand, 13, 1, "particles8.hxtex").visualEffect = 6;
        AddItem(kPetTwinHat, kSlotHat);
    }

    // Replaces the pet's whole recorded path by one moment of the owner's.
    void ReplayOwnerMove(CL_Vec2<float> velocity, bool onGround)
    {
        PetRenderData& pet = Owner().m_pet;
        pet.m_trailCount = PetRenderData::kTrailLength;
        for (PetTrailPoint& point : pet.m_trail) {
            point.velocityX = velocity.x;
            point.velocityY = velocity.y;
            point.onGround = onGround ? 1 : 0;
        }
        pet.m_turnTimer = 0.0f;
    }

    PetCells CellsOf(SurfaceAnim* sheet) const
    {
        PetCells cells;
        for (const ItemDrawRow& row : DrawsOf(sheet))
            cells.insert({row.cellX, row.cellY});
        return cells;
    }
};

// The replayed move picks the list: walking (0..2, 1), rising (3, 1), falling (4, 1); standing shows
// (0, 0) for the first second, then the bored list at 100 ms a cell (columns 1..7 of row 0 and 6, 7
// of row 1 among them). The twin hat adds a second butler.
TEST_F(MechButlerRenderObjectTest, ButlerListsByReplayedMoveAndBoredom)
{
    Wear({0, 0, 0, 0, kButler, 0, 0, 0, 0});
    auto* butler = RegistryObject<MechButlerRenderObject>(kButler);
    ASSERT_NE(butler, nullptr);
    Frame();
    ASSERT_EQ(Owner().m_pet.m_itemId, kButler);
    struct Case {
        const char* name;
        CL_Vec2<float> velocity;
        bool onGround;
        PetCells cells;
    };
    const Case cases[] = {
        {"walking", {60.0f, 0.0f}, true, {{0, 1}, {1, 1}, {2, 1}}},
        {"rising", {0.0f, -40.0f}, false, {{3, 1}}},
        {"falling", {0.0f, 40.0f}, false, {{4, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PetCells seen;
        for (int step = 0; step < 6; ++step) {
            m_host.Advance(200);
            ReplayOwnerMove(c.velocity, c.onGround);
            Draw();
            const PetCells cells = CellsOf(butler->m_pPetSurface);
            seen.insert(cells.begin(), cells.end());
        }
        EXPECT_EQ(seen, c.cells);
    }
    PetCells still;
    for (int step = 0; step < 4; ++step) {
        m_host.Advance(200);
        ReplayOwnerMove({}, true);
        Draw();
        const PetCells cells = CellsOf(butler->m_pPetSurface);
        still.insert(cells.begin(), cells.end());
    }
    EXPECT_EQ(still, (PetCells{{0, 0}}));
    // The bored list runs 4.2 s; its first 1.2 s move.
    PetCells bored;
    for (int step = 0; step < 45; ++step) {
        m_host.Advance(100);
        ReplayOwnerMove({}, true);
        Draw();
        const PetCells cells = CellsOf(butler->m_pPetSurface);
        bored.insert(cells.begin(), cells.end());
    }
    EXPECT_GT(bored.size(), 4u);
    ChangeClothes({kPetTwinHat, 0, 0, 0, kButler, 0, 0, 0, 0});
    ReplayOwnerMove({}, true);
    Draw();
    EXPECT_EQ(DrawsOf(butler->m_pPetSurface).size(), 2u);
}

// While punching the mouse's cheese (14, 1) is drawn again in white whose alpha fades along
// 0, 1, 1, 1, 0 in 500 ms steps: 0 at the start, 128 a quarter second in, 255 at half a second;
// letting go ends the fade.
TEST_F(MechButlerRenderObjectTest, MouserPunchFadeSteps)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kMouser, 0, 0, 0});
    auto* mouser = RegistryObject<MouserRenderObject>(kMouser);
    ASSERT_NE(mouser, nullptr);
    Frame();
    const auto glowAlpha = [this, mouser]() -> int {
        const std::vector<ItemDrawRow> rows = DrawsOf(mouser->m_pSurface);
        for (const ItemDrawRow& row : rows)
            if (row.cellX == 14 && row.cellY == 1)
                return static_cast<int>(row.color & 0xFF);
        return -1;
    };
    HoldPunch(true);
    Frame(50);
    ASSERT_EQ(d.m_animState, kAnimPunch);
    EXPECT_EQ(glowAlpha(), 0);
    struct Step {
        int frames;
        int alpha;
    };
    const Step steps[] = {{5, 128}, {5, 255}, {5, 255}};
    for (const Step& step : steps) {
        for (int frame = 0; frame < step.frames; ++frame)
            Frame(50);
        ASSERT_EQ(d.m_animState, kAnimPunch);
        EXPECT_EQ(glowAlpha(), step.alpha);
    }
    HoldPunch(false);
    for (int frame = 0; frame < 100 && d.m_animState == kAnimPunch; ++frame)
        Frame();
    Frame();
    EXPECT_EQ(mouser->GetState(&d)->m_fadeStartMS, -1);
    EXPECT_EQ(glowAlpha(), -1);
}

}  // namespace
