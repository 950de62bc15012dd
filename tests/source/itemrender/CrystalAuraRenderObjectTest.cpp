// The crystal aura, the crystal sword and the death angel wings worn by the lab's avatar.
#include "itemrender/DeathAngelWingsRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kCrystalAura = 9712;
constexpr uint16_t kCrystalSword = 9716;
constexpr uint16_t kDeathAngelWings = 9952;
constexpr const char* kRingSheetFile = "game/st_caura.hxtex";
constexpr const char* kWingSheetFile = "game/wn_quaa.hxtex";
constexpr int32_t kSwordSparkle = 382;

class CrystalAuraRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    CrystalAuraRenderObjectTest()
    {
        AddItem(kCrystalAura, kSlotBack);
        AddItem(kCrystalSword, kSlotHand);
        AddItem(kDeathAngelWings, kSlotBack).extraFile = kWingSheetFile;
    }
    // The alphas of the rings drawn in the last frame, smallest first.
    std::vector<int> RingAlphas() const
    {
        std::vector<int> alphas;
        for (const ItemDrawRow& row : DrawsOf(kRingSheetFile))
            alphas.push_back(static_cast<int>(row.color & 0xFF));
        std::sort(alphas.begin(), alphas.end());
        return alphas;
    }
};

// The three rings are a third of a 3 s life apart (ages 2000, 1000 and 0 ms when the record is made)
// and keep those ages when first drawn however late; a ring's alpha is 255 times one less its share
// of its life: 85, 170 and 255, then 42, 127 and 212 half a second on, and a ring at the end of its
// life is born again at 255.
TEST_F(CrystalAuraRenderObjectTest, RingsKeepTheirAgesAndFadeOverTheirLife)
{
    Wear({0, 0, 0, 0, 0, 0, kCrystalAura, 0, 0});
    Walk(0.0f);
    m_host.Advance(4000);
    Frame(0);
    const std::vector<int> first = RingAlphas();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_NEAR(first[0], 85, 1);
    EXPECT_NEAR(first[1], 170, 1);
    EXPECT_NEAR(first[2], 255, 1);
    // Frames 100 ms or more apart count as pauses that keep the ages: these are 50 ms apart.
    for (int frame = 0; frame < 10; ++frame)
        Frame(50);
    const std::vector<int> later = RingAlphas();
    ASSERT_EQ(later.size(), 3u);
    EXPECT_NEAR(later[0], 42, 1);
    EXPECT_NEAR(later[1], 127, 1);
    EXPECT_NEAR(later[2], 212, 1);
    for (int frame = 0; frame < 10; ++frame)
        Frame(50);
    const std::vector<int> reborn = RingAlphas();
    ASSERT_EQ(reborn.size(), 3u);
    // Ages 3000 (born again at 0), 2000 and 1000.
    EXPECT_NEAR(reborn[0], 85, 1);
    EXPECT_NEAR(reborn[1], 170, 1);
    EXPECT_NEAR(reborn[2], 255, 1);
}

// The sword sparkles (legacy effect 382) every 200 ms at rest and every 50 ms while the avatar acts.
TEST_F(CrystalAuraRenderObjectTest, SwordSparklesMoreOftenWhileTheAvatarActs)
{
    struct Case {
        const char* name;
        float vx;
        int sparkles;
    };
    const Case cases[] = {{"at rest", 0.0f, 5}, {"walking", 40.0f, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wear({0, 0, 0, 0, 0, kCrystalSword, 0, 0, 0});
        Walk(c.vx);
        Frame(25);
        int sparkles = 0;
        for (int frame = 0; frame < 40; ++frame) {
            testsupport::ClearLegacyParticles(m_particles);
            Walk(c.vx);
            Frame(25);
            sparkles += testsupport::CountLegacyParticles(m_particles, kSwordSparkle);
        }
        EXPECT_NEAR(sparkles, c.sparkles, 1);
    }
}

// The wings draw one cell 40 pixels to each side, the right one mirrored; in the air (state 2) the
// cell follows the wing phase: 0.5 gives the first flap cell (3, 0), 3.9 the fourth (0, 0).
TEST_F(CrystalAuraRenderObjectTest, DeathAngelWingsFlapWithTheWingPhase)
{
    struct Case {
        float phase;
        std::pair<int32_t, int32_t> cell;
    };
    const Case cases[] = {{0.5f, {3, 0}}, {1.5f, {2, 0}}, {2.2f, {1, 0}}, {3.9f, {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kDeathAngelWings, 0, 0});
        Fly(40.0f);
        Frame();
        Update();
        d.m_animState = 2;
        d.m_wingFrame = c.phase;
        Draw();
        const std::vector<ItemDrawRow> wings = DrawsOf(kWingSheetFile);
        ASSERT_EQ(wings.size(), 2u);
        EXPECT_EQ((std::pair<int32_t, int32_t>{wings[0].cellX, wings[0].cellY}), c.cell);
        EXPECT_EQ((std::pair<int32_t, int32_t>{wings[1].cellX, wings[1].cellY}), c.cell);
        EXPECT_FALSE(wings[0].mirror);
        EXPECT_TRUE(wings[1].mirror);
        EXPECT_NEAR(wings[1].at.x - wings[0].at.x, 80.0f, 0.01f);
    }
}

// Moving, the wings trail effect 436 on the back slot's emitter; standing still stops it.
TEST_F(CrystalAuraRenderObjectTest, DeathAngelWingsTrailOnlyWhileMoving)
{
    Wear({0, 0, 0, 0, 0, 0, kDeathAngelWings, 0, 0});
    Walk(40.0f);
    Frame();
    EXPECT_TRUE(SlotEmitter(kSlotBack).m_bActive);
    EXPECT_EQ(SlotEmitter(kSlotBack).m_vars.m_effectType, 436);
    Walk(0.0f);
    Frame();
    EXPECT_FALSE(SlotEmitter(kSlotBack).m_bActive);
}

// Each wearer's air emitter (435) is its own: after one wearer lands, the slot its emitter had goes
// to the other's; the first, flying again, starts one of its own instead of moving the other's, and
// landing stops only its own.
TEST_F(CrystalAuraRenderObjectTest, DeathAngelWingsKeepTheirOwnAirEmitters)
{
    AvatarRenderData& b = Wear({0, 0, 0, 0, 0, 0, kDeathAngelWings, 0, 0});
    AvatarRenderData& a = AddSecondWearer({0, 0, 0, 0, 0, 0, kDeathAngelWings, 0, 0}).m_renderData;
    auto* wings = RegistryObject<DeathAngelWingsRenderObject>(kDeathAngelWings);
    ASSERT_NE(wings, nullptr);
    const auto fly = [wings](AvatarRenderData& d, bool inAir) {
        d.m_animState = inAir ? kAnimAir : kAnimStand;
        d.m_onGround = inAir ? 0 : 1;
        d.m_velocity = {0.0f, inAir ? -40.0f : 0.0f};
        wings->UpdateEffects(&d, false, false, false, false);
    };
    fly(a, true);
    ASSERT_EQ(RunningEmitters(435).size(), 1u);
    const ParticleEmitter* first = RunningEmitters(435)[0];
    fly(a, false);
    EXPECT_TRUE(RunningEmitters(435).empty());
    fly(b, true);
    ASSERT_EQ(RunningEmitters(435).size(), 1u);
    ParticleEmitter* theirs = RunningEmitters(435)[0];
    ASSERT_EQ(theirs, first) << "the slot the first wearer's emitter had";
    fly(a, true);
    EXPECT_EQ(RunningEmitters(435).size(), 2u);
    EXPECT_EQ(theirs->m_vars.m_pos, b.m_pos);
    fly(a, false);
    EXPECT_TRUE(theirs->m_bActive);
    EXPECT_EQ(RunningEmitters(435).size(), 1u);
}

}  // namespace
