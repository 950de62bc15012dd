// The pineapple rocket boots and the pet superhero worn by the lab's avatar.
#include "itemrender/PineappleRocketVacuumRenderObject.h"
#include "itemrender/PineappleSuperheroRenderObject.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/ItemClock.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kRocketBoots = 10890;
constexpr uint16_t kSuperhero = 9654;
constexpr uint16_t kSuperheroTwinHat = 7390;
constexpr uint16_t kSuperheroQuietFace = 7748;

class PineappleRocketVacuumRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    PineappleRocketVacuumRenderObjectTest()
    {
        AddItem(kRocketBoots, kSlotFeet, 5, 2, "particles8.hxtex").animInterval = 100;
        AddItem(kSuperhero, kSlotHand, 2, 3, "particles8.hxtex").visualEffect = 6;
        AddItem(kSuperheroTwinHat, kSlotHat, 1, 1);
        AddItem(kSuperheroQuietFace, kSlotFace, 1, 1);
    }
};

// Standing, both boots show the item's own column for 200 ms, then the idle columns 0 to 3 at the
// item's 100 ms period; walking shows the own column and punching the next one. Boot 0 (row 4)
// sits 16 pixels behind, boot 1 (row 5) 16 ahead, 4 pixels low.
TEST_F(PineappleRocketVacuumRenderObjectTest, BootsIdleAfterTwoHundredMilliseconds)
{
    AvatarRenderData& d = Wear({0, 0, 0, kRocketBoots, 0, 0, 0, 0, 0});
    auto* boots = RegistryObject<PineappleRocketVacuumRenderObject>(kRocketBoots);
    ASSERT_NE(boots, nullptr);
    Walk(0.0f);
    Frame();
    const uint32_t stood = boots->GetState(&d)->standSinceTick;
    ASSERT_EQ(stood, ItemClock::Now());
    // By the time stood: 0, 50, ..., 200 ms its own column; then ((t - 200) / 100) mod 4.
    const int32_t columns[] = {5, 5, 5, 5, 5, 0, 1, 1, 2, 2, 3, 3, 0};
    for (size_t step = 1; step < std::size(columns); ++step) {
        SCOPED_TRACE(step);
        Frame(50);
        ASSERT_EQ(ItemClock::Now() - stood, 50u * step);
        const std::vector<ItemDrawRow> rows = DrawsOf(boots->m_pSurface);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].cellX, columns[step]);
        EXPECT_EQ(rows[0].cellY, 4);
        EXPECT_EQ(rows[1].cellX, columns[step]);
        EXPECT_EQ(rows[1].cellY, 5);
        EXPECT_FLOAT_EQ(rows[1].at.x - rows[0].at.x, 32.0f);
        EXPECT_FALSE(rows[0].mirror);
    }
    Walk(60.0f);
    Frame();
    EXPECT_EQ(boots->GetState(&d)->standSinceTick, 0u);
    EXPECT_EQ(DrawsOf(boots->m_pSurface).at(0).cellX, 5);
    Walk(0.0f);
    HoldPunch(true);
    Frame();
    ASSERT_EQ(d.m_animState, kAnimPunch);
    const std::vector<ItemDrawRow> punching = DrawsOf(boots->m_pSurface);
    ASSERT_EQ(punching.size(), 2u);
    EXPECT_EQ(punching[0].cellX, 6);
    EXPECT_EQ(punching[1].cellX, 6);
    HoldPunch(false);
    boots->OnEquipNewItem(&d);
    EXPECT_EQ(boots->GetState(&d)->standSinceTick, 0u);
}

// A record without an animation period keeps the boots' own column however long the avatar stands.
TEST_F(PineappleRocketVacuumRenderObjectTest, BootsWithoutAPeriodKeepTheirOwnColumn)
{
    m_items.Item(kRocketBoots).animInterval = 0;
    Wear({0, 0, 0, kRocketBoots, 0, 0, 0, 0, 0});
    auto* boots = RegistryObject<PineappleRocketVacuumRenderObject>(kRocketBoots);
    ASSERT_NE(boots, nullptr);
    Walk(0.0f);
    for (int step = 0; step < 8; ++step) {
        Frame(100);
        const std::vector<ItemDrawRow> rows = DrawsOf(boots->m_pSurface);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].cellX, 5);
    }
}

// The thruster (758) runs while the avatar moves sideways: direction +1 and offset (-25, -5) facing
// right, -1 and (25, -5.5) facing left at scale 1; standing, sitting or plain form stop it.
TEST_F(PineappleRocketVacuumRenderObjectTest, ThrusterFiresWhileMovingSideways)
{
    AvatarRenderData& d = Wear({0, 0, 0, kRocketBoots, 0, 0, 0, 0, 0});
    auto* boots = RegistryObject<PineappleRocketVacuumRenderObject>(kRocketBoots);
    ASSERT_NE(boots, nullptr);
    Walk(0.0f);
    Frame();
    EXPECT_TRUE(RunningEmitters(758).empty());
    struct Case {
        bool left;
        float direction;
        CL_Vec2<float> offset;
    };
    const Case cases[] = {{false, 1.0f, {-25.0f, -5.0f}}, {true, -1.0f, {25.0f, -5.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        Walk(60.0f);
        Frame();
        d.m_facingLeft = c.left;
        boots->m_scale = {1.0f, 1.0f};
        boots->UpdateEffects(&d, false, false, false, false);
        const std::vector<ParticleEmitter*> running = RunningEmitters(758);
        ASSERT_EQ(running.size(), 1u);
        EXPECT_FLOAT_EQ(running[0]->m_vars.m_value, c.direction);
        EXPECT_FLOAT_EQ(running[0]->m_vars.m_offset.x, d.m_renderOffset.x + c.offset.x);
        EXPECT_FLOAT_EQ(running[0]->m_vars.m_offset.y, d.m_renderOffset.y + c.offset.y);
        EXPECT_EQ(running[0]->m_vars.m_pos, d.m_pos);
        EXPECT_EQ(running[0], m_particles.GetEmitter(boots->GetState(&d)->thrusterSlot));
    }
    d.m_velocity.x = 0.05f;
    boots->UpdateEffects(&d, false, false, false, false);
    EXPECT_TRUE(RunningEmitters(758).empty());
    EXPECT_EQ(boots->GetState(&d)->thrusterSlot.m_slot, -1);
    for (const uint32_t ownerFlags : {0u, 0x10000u}) {
        d.m_velocity.x = 60.0f;
        d.m_ownerStateFlags = 0;
        boots->UpdateEffects(&d, false, false, false, false);
        ASSERT_EQ(RunningEmitters(758).size(), 1u);
        d.m_isSeated = ownerFlags == 0;
        d.m_ownerStateFlags = ownerFlags;
        boots->UpdateEffects(&d, false, false, false, false);
        EXPECT_TRUE(RunningEmitters(758).empty()) << ownerFlags;
        d.m_isSeated = 0;
    }
}

// The pet idles through (0..2, 0) at 200 ms a cell at its own position and facing; punching it
// shows (3, 0) turned to the avatar's facing; hat 7390 adds a copy 32 pixels behind the first.
TEST_F(PineappleRocketVacuumRenderObjectTest, SuperheroPetIdlesPosesAndHasATwin)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kSuperhero, 0, 0, 0});
    auto* hero = RegistryObject<PineappleSuperheroRenderObject>(kSuperhero);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->m_petSurface, nullptr);
    EXPECT_EQ(hero->m_idleFrames.size(), 3u);
    EXPECT_EQ(hero->m_punchFrames.size(), 1u);
    Walk(0.0f);
    Frame();
    PetRenderData& pet = Owner().m_pet;
    for (int step = 0; step < 4; ++step) {
        Frame(100);
        const std::vector<ItemDrawRow> rows = DrawsOf(hero->m_petSurface);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].cellX, static_cast<int32_t>((ItemClock::Now() / 200) % 3));
        EXPECT_EQ(rows[0].cellY, 0);
        EXPECT_EQ(rows[0].at, pet.m_pos);
        EXPECT_EQ(rows[0].mirror, pet.m_facingLeft != 0);
    }
    ChangeClothes({kSuperheroTwinHat, 0, 0, 0, 0, kSuperhero, 0, 0, 0});
    Frame();
    std::vector<ItemDrawRow> rows = DrawsOf(hero->m_petSurface);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FLOAT_EQ(rows[1].at.x, rows[0].at.x - 32.0f);
    EXPECT_EQ(rows[1].cellX, rows[0].cellX);
    d.m_animState = kAnimPunch;
    d.m_facingLeft = 1;
    LogDraws();
    hero->m_pAvatarRenderData = &d;
    hero->RenderPet();
    rows = DrawsOf(hero->m_petSurface);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].cellX, 3);
    EXPECT_TRUE(rows[0].mirror);
    EXPECT_EQ(pet.m_facingLeft, 1);
    EXPECT_FLOAT_EQ(rows[1].at.x, rows[0].at.x + 32.0f);
}

// Punching with effect 12 the pet fires 203 from the hand slot at the punch target, held 3 pixels
// ahead of the pet and 2 below; another punch effect or the face item 7748 fires nothing, and the
// end of the punch stops the shot.
TEST_F(PineappleRocketVacuumRenderObjectTest, SuperheroShootsAtThePunchTarget)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kSuperhero, 0, 0, 0});
    auto* hero = RegistryObject<PineappleSuperheroRenderObject>(kSuperhero);
    ASSERT_NE(hero, nullptr);
    Frame();
    ParticleEmitter& hand = SlotEmitter(kSlotHand);
    const PetRenderData& pet = Owner().m_pet;
    d.m_targetPos = {300.0f, 120.0f};
    struct Case {
        const char* name;
        uint32_t punchEffect;
        uint16_t face;
        bool fires;
    };
    const Case cases[] = {
        {"effect 12", 12, 0, true}, {"effect 11", 11, 0, false}, {"quiet face", 12, kSuperheroQuietFace, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChangeClothes({0, 0, 0, 0, c.face, kSuperhero, 0, 0, 0});
        d.m_animState = kAnimPunch;
        d.m_punchEffectId = c.punchEffect;
        hero->UpdateEffects(&d, false, false, false, false);
        EXPECT_EQ(hand.m_bActive && hand.m_vars.m_effectType == 203, c.fires);
        if (!c.fires)
            continue;
        EXPECT_TRUE(hand.m_vars.m_bFixedPosition);
        const float ahead = pet.m_facingLeft ? -3.0f : 3.0f;
        EXPECT_EQ(hand.m_vars.m_pos, pet.GetAnimatedPos() + CL_Vec2<float>(ahead, 2.0f));
        EXPECT_EQ(hand.m_vars.m_targetPos, d.m_targetPos);
        d.m_animState = kAnimStand;
        hero->UpdateEffects(&d, false, false, false, false);
        EXPECT_FALSE(hand.m_bActive);
    }
}

}  // namespace
