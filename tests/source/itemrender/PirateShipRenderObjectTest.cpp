// The pirate ship on the lab's avatar: feet and parrot on land, the hull and wakes in ship mode, the
// splash once per ride and the following wake, and the pet the hand item 2278 takes over.
#include "itemrender/PirateShipRenderObject.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemSheets.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kShip = 10618;

class PirateShipRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    PirateShipRenderObjectTest()
    {
        ItemInfo& ship = AddItem(kShip, kSlotFeet);
        ship.visualEffect = 6;
        ship.animInterval = 3;
        AddItem(2278, kSlotHand);
    }
    AvatarRenderData& WearShip(uint16_t face = 0, uint16_t hand = 0)
    {
        AvatarRenderData& d = Wear({0, 0, 0, kShip, face, hand, 0, 0, 0});
        Frame();
        ship = RegistryObject<PirateShipRenderObject>(kShip);
        EXPECT_NE(ship, nullptr);
        ship->m_pAvatarRenderData = &d;
        ship->m_scale = {1.0f, 1.0f};
        return d;
    }
    // The tick `phase` ms into the 600 ms wake cycle.
    void AtWakePhase(uint32_t phase) { m_host.Advance((phase + 600 - ItemClock::Now() % 600) % 600); }
    void DrawLayers(float x, float y, uint32_t tint = 0)
    {
        LogDraws();
        ship->RenderBehind(x, y, tint);
        ship->RenderFeet(x, y, kShip, 0.0f, 0, 0xFFFFFFFF, false, false);
        ship->RenderFront(x, y, tint);
    }
    std::vector<ItemDrawRow> Ship() const { return DrawsOf("game/player_feet14.hxtex"); }
    std::vector<ItemDrawRow> Wakes() const { return DrawsOf("game/particles6.hxtex"); }
    PirateShipRenderObject* ship = nullptr;
};

// On land the two feet of cell (4, 3) stand at rows 7 and 6, each lowered by its leg; in ship mode
// the feet go and the avatar sails: behind, the back wake 16 right and the hull (5, 6) 16 left, 24
// lower; in front, the hull's front (5, 7) 16 right and the front wake 16 left. With face 4260 the
// ride is off: only the front half is drawn.
TEST_F(PirateShipRenderObjectTest, FeetOnLandHullInShipMode)
{
    AvatarRenderData& d = WearShip();
    d.m_backLegOffset = 2.0f;
    d.m_frontLegOffset = 1.0f;
    const CL_Vec2<float> offsets = d.SumRenderObjectOffsets();
    DrawLayers(50.0f, 60.0f);
    const float fx = 50.0f - offsets.x;
    const float fy = 60.0f - offsets.y;
    EXPECT_EQ(Ship(), (std::vector<ItemDrawRow>{{4, 7, {fx, fy + 2.0f}, 0xFFFFFFFF, false},
                                                 {4, 6, {fx, fy + 1.0f}, 0xFFFFFFFF, false}}));
    EXPECT_TRUE(Wakes().empty());

    d.m_stateFlags2 |= 0x1000;
    AtWakePhase(300);
    DrawLayers(50.0f, 60.0f);
    EXPECT_EQ(Ship(), (std::vector<ItemDrawRow>{{5, 6, {34.0f, 86.0f}, 0xFFFFFFFF, false},
                                                 {5, 7, {66.0f, 62.0f}, 0xFFFFFFFF, false}}));
    EXPECT_EQ(Wakes(), (std::vector<ItemDrawRow>{{15, 13, {66.0f, 72.0f}, 0xFFFFFFFF, false},
                                                  {15, 12, {34.0f, 62.0f}, 0xFFFFFFFF, false}}));
    d.m_facingLeft = 1;
    AtWakePhase(500);
    DrawLayers(50.0f, 60.0f, 0x808080FF);
    EXPECT_EQ(Wakes(), (std::vector<ItemDrawRow>{{13, 13, {34.0f, 72.0f}, 0x808080FF, true},
                                                  {13, 12, {66.0f, 62.0f}, 0x808080FF, true}}));

    d.m_facingLeft = 0;
    ChangeClothes({0, 0, 0, kShip, 4260, 0, 0, 0, 0});
    ship->m_pAvatarRenderData = &d;
    DrawLayers(50.0f, 60.0f);
    EXPECT_EQ(Ship().size(), 1u);
    EXPECT_EQ(Wakes().size(), 1u);

    d.m_isSeated = 1;
    DrawLayers(50.0f, 60.0f);
    EXPECT_TRUE(Wakes().empty()) << "a seated avatar shows no hull";
}

// Entering ship mode starts one splash (589) and keeps the wake (626) at the avatar, thin and grey
// while standing, dense and white while moving; leaving and entering again splashes again, and
// taking the ship off stops the wake.
TEST_F(PirateShipRenderObjectTest, SplashOncePerRideAndWakeFollows)
{
    AvatarRenderData& d = WearShip();
    auto effects = [&] { ship->UpdateEffects(&d, false, false, false, false); };
    effects();
    EXPECT_TRUE(RunningEmitters(589).empty());
    d.m_stateFlags2 |= 0x1000;
    effects();
    effects();
    ASSERT_EQ(RunningEmitters(589).size(), 1u);
    EXPECT_EQ(RunningEmitters(589)[0]->m_vars.m_targetPos, (CL_Vec2<float>{d.m_pos.x, d.m_pos.y - 16.0f}));
    ParticleEmitter* wake = m_particles.GetEmitter(d.m_pirateShipId);
    ASSERT_NE(wake, nullptr);
    EXPECT_TRUE(wake->m_bActive);
    EXPECT_EQ(wake->m_vars.m_effectType, 626);
    EXPECT_FLOAT_EQ(wake->m_vars.m_interval, 0.2f);
    EXPECT_EQ(wake->m_vars.m_color, (ParticleColor{0.5f, 0.5f, 0.5f}));
    d.m_velocity = {30.0f, 0.0f};
    effects();
    EXPECT_FLOAT_EQ(wake->m_vars.m_interval, 0.05f);
    EXPECT_EQ(wake->m_vars.m_color, (ParticleColor{1.0f, 1.0f, 1.0f}));

    d.m_stateFlags2 &= ~0x1000u;
    effects();
    EXPECT_TRUE(wake->m_bActive) << "leaving the ride leaves the wake alone";
    d.m_stateFlags2 |= 0x1000;
    effects();
    EXPECT_EQ(RunningEmitters(589).size(), 2u);

    ship->OnUnequip(&d);
    EXPECT_FALSE(wake->m_bActive);
    EXPECT_EQ(d.m_pirateShipId.m_slot, -1);
}

// The parrot flies 8 pixels ahead of the pet at 200 ms a cell, turned the pet's way; in ship mode
// with hand item 2278 the hand item's pet (kind 14) takes over and the ship has none.
TEST_F(PirateShipRenderObjectTest, ParrotAndTheHandItemsPet)
{
    AvatarRenderData& d = WearShip();
    PetRenderData& pet = Owner().m_pet;
    EXPECT_EQ(pet.m_petType, 3) << "the record's pet kind";
    EXPECT_TRUE(ship->HasPet());
    pet.m_pos = {80.0f, 150.0f};
    pet.m_velocity = {5.0f, 0.0f};
    pet.m_facingLeft = 1;
    pet.m_turnTimer = 1.0f;
    m_host.Advance((400 + 600 - ItemClock::Now() % 600) % 600);
    LogDraws();
    ship->RenderPet();
    EXPECT_EQ(DrawsOf("game/pets/p_pishp.hxtex"),
              (std::vector<ItemDrawRow>{{2, 0, {88.0f, 150.0f}, 0xFFFFFFFF, true}}));

    d.m_stateFlags2 |= 0x1000;
    ChangeClothes({0, 0, 0, kShip, 0, 2278, 0, 0, 0});
    ship->m_pAvatarRenderData = &d;
    ship->Update();
    EXPECT_FALSE(ship->HasPet());
    EXPECT_EQ(pet.m_petType, 14);
    LogDraws();
    ship->RenderPet();
    EXPECT_TRUE(DrawsOf("game/pets/p_pishp.hxtex").empty());
}

}  // namespace
