// The legendary owl worn by the lab's avatar as its pet: where the owl flies, which frames it shows
// and which of its emitters run.
#include "itemrender/LegendaryOwlRenderObject.h"
#include "avatar/PetRenderData.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

constexpr uint16_t kLegendaryOwl = 11142;
constexpr uint16_t kLegendaryOwlTwinHat = 7390;
constexpr const char* kLegendaryOwlSheet = "game/ld_lolw.hxtex";

class LegendaryOwlRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    LegendaryOwlRenderObjectTest()
    {
        AddItem(kLegendaryOwl, kSlotFace, 2, 2, "particles8.hxtex").visualEffect = 6;
        AddItem(3000, kSlotHat).visualEffect = 6;
        AddItem(kLegendaryOwlTwinHat, kSlotHat);
    }

    LegendaryOwlRenderObject& Owl()
    {
        auto* owl = RegistryObject<LegendaryOwlRenderObject>(kLegendaryOwl);
        EXPECT_NE(owl, nullptr);
        return *owl;
    }
    LegendaryOwlRenderObject::State& OwlState() { return *Owl().GetState(&Record()); }
    std::vector<testsupport::ItemDrawRow> OwlDraws() const { return DrawsOf(kLegendaryOwlSheet); }
    size_t Running(int32_t type) { return RunningEmitters(type).size(); }
};

// Standing, the owl waits 52 pixels behind and 72 above the avatar, idle (rows 0 and 1, a frame each
// 100 ms); walking right it flies after the avatar on row 2; punching, row 3.
TEST_F(LegendaryOwlRenderObjectTest, OwlFollowsBehindAndPicksItsFramesByMotion)
{
    Wear({0, 0, 0, 0, kLegendaryOwl, 0, 0, 0, 0});
    Walk(0.0f);
    for (int frame = 0; frame < 3; ++frame)
        Frame(100);
    auto drawn = OwlDraws();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].at, (CL_Vec2<float>{48.0f, 88.0f}));
    EXPECT_FALSE(drawn[0].mirror);
    EXPECT_EQ(OwlState().m_petEffectPoint, (CL_Vec2<float>{63.0f, 106.0f}));
    const uint32_t idleIndex = (m_host.nowTick / 100) % 8;
    EXPECT_EQ(drawn[0].cellX, static_cast<int32_t>(idleIndex % 4));
    EXPECT_EQ(drawn[0].cellY, static_cast<int32_t>(idleIndex / 4));

    for (int frame = 0; frame < 30; ++frame) {
        Walk(200.0f);
        Record().m_pos.x += 2.0f;
        Frame(20);

    }
    drawn = OwlDraws();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].cellY, 2);
    // Once its 12 entries are recorded, the owl keeps to the anchor of 11 updates before the newest
    // (22 pixels behind it), at the newest height.
    EXPECT_EQ(drawn[0].at, (CL_Vec2<float>{Record().m_pos.x - 52.0f - 22.0f, 88.0f}));

    HoldPunch(true);
    Frame(20);
    drawn = OwlDraws();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].cellY, 3);
}

// Under the twin hat a second owl flies 32 pixels further along the owl's facing.
TEST_F(LegendaryOwlRenderObjectTest, TwinHatDrawsTwoOwls)
{
    Wear({kLegendaryOwlTwinHat, 0, 0, 0, kLegendaryOwl, 0, 0, 0, 0});
    Walk(0.0f);
    Frame();
    const auto drawn = OwlDraws();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].at, (CL_Vec2<float>{drawn[0].at.x + 32.0f, drawn[0].at.y}));
    EXPECT_EQ(drawn[1].cellX, drawn[0].cellX);
}

// The sparkle runs while the owl is the pet, the punch sparks while punching, the two flight
// emitters while it flies; another pet, disguise or unequipping switch them all off.
TEST_F(LegendaryOwlRenderObjectTest, EmittersRunWhileTheOwlIsThePet)
{
    Wear({0, 0, 0, 0, kLegendaryOwl, 0, 0, 0, 0});
    Walk(0.0f);
    Frame();
    const CL_Vec2<float> owlAt = OwlState().m_follower.m_pos;
    Frame();
    EXPECT_EQ(Running(871), 1u);
    EXPECT_EQ(Running(872), 0u);
    EXPECT_EQ(Running(873) + Running(874), 0u);
    ASSERT_EQ(Running(871), 1u);
    EXPECT_EQ(RunningEmitters(871)[0]->m_vars.m_pos, owlAt);
    EXPECT_EQ(RunningEmitters(871)[0]->m_vars.m_interval, 0.3f);

    HoldPunch(true);
    Frame();
    EXPECT_EQ(Running(872), 1u);
    ASSERT_EQ(Running(871), 1u);
    EXPECT_EQ(RunningEmitters(871)[0]->m_vars.m_interval, 0.12f);
    EXPECT_EQ(RunningEmitters(871)[0]->m_vars.m_cell.x, 1);
    HoldPunch(false);

    for (int frame = 0; frame < 30; ++frame) {
        Walk(200.0f);
        Frame(20);
    }
    EXPECT_EQ(Running(873), 1u);
    EXPECT_EQ(Running(874), 1u);

    Record().m_isDisguised = 1;
    Owl().UpdateEffects(&Record(), false, false, false, false);
    EXPECT_EQ(Running(871) + Running(872) + Running(873) + Running(874), 0u);
    Record().m_isDisguised = 0;
    Frame();
    EXPECT_EQ(Running(871), 1u);

    ChangeClothes({3000, 0, 0, 0, kLegendaryOwl, 0, 0, 0, 0});
    Frame();
    EXPECT_EQ(Owner().m_pet.m_itemId, 3000);
    EXPECT_EQ(Running(871) + Running(873) + Running(874), 0u);
    EXPECT_TRUE(OwlDraws().empty());
}

}  // namespace
