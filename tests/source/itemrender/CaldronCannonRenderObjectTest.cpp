// The caldron cannon, candy cane scythe, capuchin leash and cardboard Nessie worn by the lab's
// avatar.
#include "itemrender/CaldronCannonRenderObject.h"
#include "avatar/PetRenderData.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kCaldron = 11314;
constexpr uint16_t kScythe = 10498;
constexpr uint16_t kCapuchin = 10064;
constexpr uint16_t kNessie = 10688;
constexpr uint16_t kTwinHat = 7390;

class CaldronCannonRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    CaldronCannonRenderObjectTest()
    {
        AddItem(kCaldron, kSlotBack, 0, 6, "particles8.hxtex");
        AddItem(kScythe, kSlotHand, 3, 4, "particles8.hxtex");
        // Worn as a pet: the pet record follows the owner, the leash draws it.
        AddItem(kCapuchin, kSlotHand, 1, 1).visualEffect = 6;
        AddItem(kNessie, kSlotFeet);
        AddItem(kTwinHat, kSlotHat);
    }
};

// After 5 s standing still the idle effect (960) starts at the barrel, 8 pixels behind the centre and
// 38 above the box's bottom; punching shows cell 4 for the first 200 ms of the punch, then 0; a
// walk sets the idle clock back to 0.
TEST_F(CaldronCannonRenderObjectTest, CaldronIdlesIntoItsEffectAndBouncesWhilePunching)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kCaldron, 0, 0});
    Walk(0.0f);
    Frame();
    Frame(4800);
    EXPECT_TRUE(RunningEmitters(960).empty());
    // The drawing that passes 5 s counts it; the next frame's effects start the emitter.
    Frame(200);
    Update();
    ASSERT_EQ(RunningEmitters(960).size(), 1u);
    const ParticleEmitterVars& idle = RunningEmitters(960)[0]->m_vars;
    EXPECT_FLOAT_EQ(idle.m_pos.x, (d.m_rect.left + d.m_rect.right) / 2.0f - 8.0f + d.m_bodyDrawOffset.x);
    EXPECT_FLOAT_EQ(idle.m_interval, 0.25f);
    Draw();
    HoldPunch(true);
    Frame();
    EXPECT_EQ(DrawsOf(ItemSheet(kCaldron)).at(0).cellX, 4);
    Frame(100);
    Frame(150);
    EXPECT_EQ(DrawsOf(ItemSheet(kCaldron)).at(0).cellX, 0);
    EXPECT_GT(d.m_caldronCannonValue, 5.0f);
    HoldPunch(false);
    Walk(60.0f);
    for (int frame = 0; frame < 100 && d.m_animState == kAnimPunch; ++frame)
        Frame();
    Frame();
    EXPECT_FLOAT_EQ(d.m_caldronCannonValue, 0.0f);
}

// The hand-slot emitter (601) bursts every 0.3-0.5 s standing and 0.05-0.2 s moving, stops for the
// pause after a transformation, and the scythe's own punch shows the arm without it.
TEST_F(CaldronCannonRenderObjectTest, ScytheKeepsItsEmitterAndHidesDuringItsPunch)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kScythe, 0, 0, 0});
    ParticleEmitter& hand = SlotEmitter(kSlotHand);
    Walk(0.0f);
    Frame();
    EXPECT_TRUE(IsRunningEffect(hand, 601));
    EXPECT_FLOAT_EQ(hand.m_vars.m_intervalMin, 0.3f);
    Walk(50.0f);
    Frame();
    EXPECT_FLOAT_EQ(hand.m_vars.m_intervalMax, 0.2f);
    d.m_faceFlashUntilTick = m_host.systemTick + 900;
    Frame(500);
    EXPECT_FALSE(hand.m_bActive);
    Frame(600);
    EXPECT_TRUE(IsRunningEffect(hand, 601));
    EXPECT_FALSE(DrawsOf(ItemSheet(kScythe)).empty());
    d.m_punchEffectId = 111;
    HoldPunch(true);
    Frame();
    EXPECT_TRUE(DrawsOf(ItemSheet(kScythe)).empty());
}

// The monkey waits after 5 s of the owner's rest and waits longer after 7 s; a punch shows the punch
// cells and turns it to the owner; with the twin hat a second monkey stands at the owner's height,
// 16 pixels toward the way the owner faces.
TEST_F(CaldronCannonRenderObjectTest, CapuchinFollowsItsOwnersStateAndTwinsWithTheHat)
{
    Wear({0, 0, 0, 0, 0, kCapuchin, 0, 0, 0});
    PetRenderData& pet = Owner().m_pet;
    const auto monkeys = [this] { return DrawsOf("game/pets/p_mynke.hxtex"); };
    struct Case {
        const char* name;
        float idle;
        std::set<std::pair<int32_t, int32_t>> cells;
    };
    const Case cases[] = {
        {"standing", 1.0f, {{0, 0}}},
        {"waiting", 6.0f, {{0, 0}, {1, 0}, {2, 0}}},
        {"long wait", 8.0f, {{1, 1}, {2, 1}}},
    };
    Walk(0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<std::pair<int32_t, int32_t>> cells;
        for (int frame = 0; frame < 6; ++frame) {
            pet.m_idleTime = c.idle;
            Frame(200);
            const std::vector<ItemDrawRow> drawn = monkeys();
            ASSERT_EQ(drawn.size(), 1u);
            EXPECT_EQ(drawn[0].at, pet.m_pos);
            cells.insert({drawn[0].cellX, drawn[0].cellY});
        }
        EXPECT_EQ(cells, c.cells);
    }
    ChangeClothes({kTwinHat, 0, 0, 0, 0, kCapuchin, 0, 0, 0});
    pet.m_idleTime = 0.0f;
    Frame();
    const std::vector<ItemDrawRow> twins = monkeys();
    ASSERT_EQ(twins.size(), 2u);
    EXPECT_FLOAT_EQ(twins[1].at.x, twins[0].at.x + 16.0f);
    EXPECT_FLOAT_EQ(twins[1].at.y, Record().m_pos.y);
}

// Landing fires one pair of splashes (681) aimed 16 pixels to each side; the wake (682) runs while
// moving on the ground; the ripple shows only on the ground.
TEST_F(CaldronCannonRenderObjectTest, NessieSplashesOnLandingAndWakesWhileMoving)
{
    AvatarRenderData& d = Wear({0, 0, 0, kNessie, 0, 0, 0, 0, 0});
    SurfaceAnim* ripple = LoadItemSheet("game/io_gosb.hxtex");
    Fly(60.0f);
    Frame();
    EXPECT_EQ(d.m_cardboardNessieFlag, 0);
    EXPECT_TRUE(DrawsOf(ripple).empty());
    EXPECT_EQ(DrawsOf("game/player_feet_monthly1.hxtex").size(), 2u);
    Walk(0.0f);
    Update();
    const std::vector<ParticleEmitter*> splashes = RunningEmitters(681);
    ASSERT_EQ(splashes.size(), 2u);
    std::set<float> targets{splashes[0]->m_vars.m_targetPos.x - d.m_pos.x, splashes[1]->m_vars.m_targetPos.x - d.m_pos.x};
    EXPECT_EQ(targets, (std::set<float>{-16.0f, 16.0f}));
    Draw();
    EXPECT_EQ(DrawsOf(ripple).size(), 1u);
    Update();
    EXPECT_EQ(RunningEmitters(681).size(), 2u);
    Walk(70.0f);
    Frame();
    ASSERT_EQ(RunningEmitters(682).size(), 1u);
    EXPECT_FLOAT_EQ(RunningEmitters(682)[0]->m_vars.m_offset.x, -20.0f);
    Walk(0.0f);
    Frame();
    EXPECT_TRUE(RunningEmitters(682).empty());
    EXPECT_EQ(d.m_cardboardNessieId.m_slot, -1);
}

}  // namespace
