// The zombie horse and the feet idle effect worn by the lab's avatar.
#include "itemrender/ZambramniRenderObject.h"
#include "itemrender/ZombieHorseRenderObject.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kZombieHorse = 10236;
constexpr uint16_t kIdleFeet = 10504;

class ZombieHorseRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    ZombieHorseRenderObjectTest()
    {
        AddItem(kZombieHorse, kSlotFeet, 1, 1, "particles8.hxtex");
        AddItem(kIdleFeet, kSlotFeet);
    }
    size_t Running(int32_t effect) { return RunningEmitters(effect).size(); }
    // The two halves' columns and rows when the horse is drawn at (100, 150) with no lift.
    std::vector<ItemSpriteRow> Halves(ZombieHorseRenderObject& horse)
    {
        LogDraws();
        horse.RenderFeet(100.0f, 150.0f, kZombieHorse, 0.0f, 0xFFFFFFFF, 0xFFFFFFFF, false, false);
        return SpritesOf(horse.m_pHorseSurface);
    }
};

// Standing, both halves show the record's column 1 (rows 2 and 3 for record row 1) up to 2,000 ms;
// from then on the idle cells, 100 ms each over 14 cells (columns 2, 3, 4, 5, then 0 ten times).
// Walking shows column 1, or 2 while the back leg is lifted; stopping restarts the idle clock.
TEST_F(ZombieHorseRenderObjectTest, HorseIdleAnimationAfterTwoSeconds)
{
    AvatarRenderData& d = Wear({0, 0, 0, kZombieHorse, 0, 0, 0, 0, 0});
    auto& horse = *RegistryObject<ZombieHorseRenderObject>(kZombieHorse);
    Walk(0.0f);
    d.m_frontLegOffset = 0.0f;
    d.m_backLegOffset = 0.0f;
    std::vector<int32_t> columns;
    for (int frame = 1; frame <= 36; ++frame) {
        Frame(100);
        d.m_frontLegOffset = 0.0f;
        d.m_backLegOffset = 0.0f;
        const std::vector<ItemSpriteRow> halves = Halves(horse);
        ASSERT_EQ(halves.size(), 2u);
        EXPECT_EQ(halves[0].cellY, 2);
        EXPECT_EQ(halves[1].cellY, 3);
        EXPECT_EQ(halves[0].cellX, halves[1].cellX);
        if (frame >= 19)
            columns.push_back(halves[0].cellX);
    }
    // The clock counted 100 ms in each of the 36 frames: 1,900 .. 3,600 ms.
    EXPECT_EQ(columns, (std::vector<int32_t>{1, 1, 3, 4, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 4}));
    const std::vector<ItemSpriteRow> standing = Halves(horse);
    const CL_Vec2<float> o = d.SumRenderObjectOffsets();
    const float s = horse.m_scale.x;
    EXPECT_NEAR(standing[0].at.x, 100.0f - o.x * d.m_scale.x - 16.0f * s, 0.01f);
    EXPECT_NEAR(standing[1].at.x, 100.0f - o.x * d.m_scale.x + 16.0f * s, 0.01f);

    Walk(60.0f);
    Frame(100);
    d.m_backLegOffset = -1.0f;
    EXPECT_EQ(Halves(horse)[0].cellX, 2);
    d.m_backLegOffset = 0.0f;
    EXPECT_EQ(Halves(horse)[0].cellX, 1);
    Walk(0.0f);
    Frame(100);
    EXPECT_EQ(horse.GetRiderState(&d)->m_idleMs, 0);
}

// The mist (500) runs on the feet slot 9 right and 13 down, the hooves (526) on an emitter of their
// own; asleep, both stop.
TEST_F(ZombieHorseRenderObjectTest, HorseMistAndHooves)
{
    AvatarRenderData& d = Wear({0, 0, 0, kZombieHorse, 0, 0, 0, 0, 0});
    Walk(0.0f);
    Frame(16);
    Frame(16);
    const ParticleEmitter& mist = SlotEmitter(kSlotFeet);
    ASSERT_TRUE(IsRunningEffect(mist, 500));
    EXPECT_EQ(mist.m_vars.m_offset, (CL_Vec2<float>{9.0f, 13.0f}));
    ASSERT_EQ(Running(526), 1u);
    EXPECT_EQ(RunningEmitters(526)[0]->m_vars.m_pos, (CL_Vec2<float>{d.m_pos.x, d.m_pos.y + 14.0f}));
    d.m_animState = kAnimSleep;
    Update(16);
    EXPECT_FALSE(mist.m_bActive);
    EXPECT_EQ(Running(526), 0u);
}

// Standing still for 3,000 ms after the last move starts 536 on the feet slot, value -1 facing
// right; while the emitter has ended it starts again in each frame up to 300 ms into the window, then
// the wait starts over. Seated, the wait starts over and nothing starts. (Called directly: the
// record's own update runs the feet slot's burst to its end in the same frame.)
TEST_F(ZombieHorseRenderObjectTest, FeetIdleEffectAfterThreeSecondsStill)
{
    AvatarRenderData& d = Wear({0, 0, 0, kIdleFeet, 0, 0, 0, 0, 0});
    Frame(16);
    auto& idle = *RegistryObject<ZambramniRenderObject>(kIdleFeet);
    ParticleEmitter& feet = SlotEmitter(kSlotFeet);
    d.m_velocity = {60.0f, 0.0f};
    idle.UpdateEffects(&d, false, false, false, false);
    const uint32_t moved = ItemClock::Now();
    StopEmitter(feet);
    d.m_velocity = {};
    std::vector<uint32_t> starts;
    for (int frame = 0; frame < 70; ++frame) {
        m_host.Advance(100);
        idle.UpdateEffects(&d, false, false, false, false);
        if (IsRunningEffect(feet, 536)) {
            starts.push_back(ItemClock::Now() - moved);
            EXPECT_FLOAT_EQ(feet.m_vars.m_value, -1.0f);
            StopEmitter(feet);
        }
    }
    EXPECT_EQ(starts, (std::vector<uint32_t>{3000, 3100, 3200, 3300, 6400, 6500, 6600, 6700}));

    d.m_isSeated = 1;
    for (int frame = 0; frame < 40; ++frame) {
        m_host.Advance(100);
        idle.UpdateEffects(&d, false, false, false, false);
        EXPECT_FALSE(feet.m_bActive);
    }
    EXPECT_FLOAT_EQ(d.m_ridableRvTick1, static_cast<float>(ItemClock::Now()) + 3000.0f);
}

}  // namespace
