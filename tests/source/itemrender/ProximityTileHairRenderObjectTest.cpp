// The reactive hair worn by the lab's avatar: the proximity hair's flicker near its trigger blocks,
// and the punch hair's idle show, head emitter and punch pose.
#include "itemrender/PunchHairRenderObject.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "session/ServerProtocolVersion.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kProximityHair = 5266;
constexpr uint16_t kProximityTrigger1 = 5204;
constexpr uint16_t kProximityTrigger2 = 410;
constexpr uint16_t kPunchHair = 9462;
constexpr uint16_t kPunchHair2 = 9464;

class ProximityTileHairRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    ProximityTileHairRenderObjectTest()
    {
        AddItem(kProximityHair, kSlotHair, 2, 3, "particles8.hxtex");
        AddItem(kPunchHair, kSlotHair, 0, 0, "particles_large3.hxtex").animInterval = 250;
        AddItem(kPunchHair2, kSlotHair, 0, 0, "particles_large3.hxtex").animInterval = 250;
        AddItem(9410, kSlotHand);
        // The hair layer's own objects draw only for servers that know them.
        SetServerProtocolVersion(150);
    }
    ~ProximityTileHairRenderObjectTest() override { SetServerProtocolVersion(0); }
    AvatarRenderData& WearHair(uint16_t hair, uint16_t hand = 0)
    {
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, hand, 0, hair, 0});
        Walk(0.0f);
        Frame();
        return d;
    }
    // The tile `dx`, `dy` from the one under the avatar.
    Tile* Near(int32_t dx, int32_t dy)
    {
        const Tile* under = GetTileUnderAvatar(Owner());
        return under ? m_world.GetTileMap()->GetTile(under->m_x + dx, under->m_y + dy) : nullptr;
    }
    std::vector<ItemDrawRow> HairDraws(uint16_t hair) { return DrawsOf(ItemSheet(hair)); }
};

// A trigger block anywhere in the 7 x 7 square around the avatar's tile (a corner included) makes
// the hair flicker through the three cells right of its own; one tile further it is plain hair.
// Punching with the doom staff flickers it anywhere.
TEST_F(ProximityTileHairRenderObjectTest, ProximityHairFlickersNearItsTriggerBlocks)
{
    WearHair(kProximityHair);
    struct Case {
        const char* name;
        int32_t dx;
        int32_t dy;
        uint16_t block;
        bool flickers;
    };
    for (const Case& c : {Case{"none", 0, 0, 0, false}, Case{"corner", 3, 3, kProximityTrigger1, true},
                          Case{"other block left", -3, 0, kProximityTrigger2, true},
                          Case{"four tiles away", 4, 0, kProximityTrigger1, false},
                          Case{"another block", 1, 0, 2, false}}) {
        SCOPED_TRACE(c.name);
        Tile* tile = Near(c.dx, c.dy);
        ASSERT_NE(tile, nullptr);
        tile->SetForegroundRaw(c.block);
        Frame();
        const std::vector<ItemDrawRow> hair = HairDraws(kProximityHair);
        ASSERT_EQ(hair.size(), 1u);
        const int32_t f = static_cast<int32_t>(ItemClock::Now() % 3);
        EXPECT_EQ(hair[0].cellX, c.flickers ? 3 + f : 2);
        EXPECT_EQ(hair[0].cellY, 3);
        tile->SetForegroundRaw(0);
    }

    AvatarRenderData& d = WearHair(kProximityHair, 9410);
    d.m_animState = kAnimPunch;
    Draw();
    ASSERT_EQ(HairDraws(kProximityHair).size(), 1u);
    EXPECT_EQ(HairDraws(kProximityHair)[0].cellX, 3 + static_cast<int32_t>(ItemClock::Now() % 3));
}

// Standing still for 4.9 s after moving shows the rest cell; at 5 s the start effect (337) spawns
// once and one of the three idle shows plays; moving brings the rest cell back and a later
// standstill starts again.
TEST_F(ProximityTileHairRenderObjectTest, PunchHairPlaysAnIdleShowAfterFiveSecondsStill)
{
    AvatarRenderData& d = WearHair(kPunchHair);
    Walk(30.0f);
    Frame();
    Walk(0.0f);
    Frame();
    const int64_t since = d.m_hairIdleSince;
    ASSERT_GE(since, 0);
    const auto cell = [this] {
        const std::vector<ItemDrawRow> hair = HairDraws(kPunchHair);
        return hair.empty() ? std::pair{-1, -1} : std::pair{hair[0].cellX, hair[0].cellY};
    };
    // Frames up to 4.9 s after the standstill began.
    while (ItemClock::SystemTick() - static_cast<uint32_t>(since) + 100 < 4900)
        Frame(100);
    Frame(4900 - (ItemClock::SystemTick() - static_cast<uint32_t>(since)));
    EXPECT_EQ(cell(), (std::pair{0, 0}));
    EXPECT_TRUE(RunningEmitters(PunchHairRenderObject::kIdleStartEffect).empty());
    // The start effect is looked at before the particles run it.
    Update(100);
    Draw();
    EXPECT_EQ(RunningEmitters(PunchHairRenderObject::kIdleStartEffect).size(), 1u);
    const int32_t show = static_cast<int32_t>(d.m_hairIdleAnimation);
    ASSERT_GE(show, 0);
    ASSERT_LE(show, 2);
    const int32_t phase = d.m_animPhaseSeed;
    const int32_t expected = 2 + 2 * show + static_cast<int32_t>((ItemClock::SystemTick() / 250 + phase) % 2);
    EXPECT_EQ(cell(), (std::pair{expected, 0}));
    m_particles.StopEmittersWhere([](ParticleEmitterVars& v) { return v.m_effectType == 337; });
    Frame(100);
    EXPECT_TRUE(RunningEmitters(PunchHairRenderObject::kIdleStartEffect).empty());

    Walk(30.0f);
    Frame();
    EXPECT_EQ(cell(), (std::pair{0, 0}));
    EXPECT_LT(d.m_hairIdleSince, 0);
    Walk(0.0f);
    Frame();
    EXPECT_GE(d.m_hairIdleSince, 0);
    EXPECT_EQ(cell(), (std::pair{0, 0}));
}

// The head emitter (342) runs above the avatar's position; plain form stops it, and unequipping
// stops it and forgets the standstill.
TEST_F(ProximityTileHairRenderObjectTest, PunchHairKeepsAHeadEmitter)
{
    AvatarRenderData& d = WearHair(kPunchHair2);
    Frame();
    ParticleEmitter* head = TrackedEmitter(d.m_hairEmitterSlot, PunchHairRenderObject::kHeadEffect);
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->m_bActive);
    auto* hair = RegistryObject<PunchHairRenderObject>(kPunchHair2);
    ASSERT_NE(hair, nullptr);
    d.m_ownerStateFlags |= 0x10000;
    hair->UpdateEffects(&d, false, false, false, false);
    EXPECT_TRUE(RunningEmitters(PunchHairRenderObject::kHeadEffect).empty());
    EXPECT_EQ(d.m_hairEmitterSlot.m_slot, -1);

    d.m_ownerStateFlags &= ~0x10000u;
    hair->UpdateEffects(&d, false, false, false, false);
    EXPECT_EQ(RunningEmitters(PunchHairRenderObject::kHeadEffect).size(), 1u);
    // Unequipping stops only the hair's own effect: a slot another effect took over is left alone.
    ParticleEmitter* taken = m_particles.GetEmitter(d.m_hairEmitterSlot);
    ASSERT_NE(taken, nullptr);
    taken->Setup(40, d.m_pos, 0.0f, false);
    hair->OnUnequip(&d);
    EXPECT_TRUE(IsRunningEffect(*taken, 40));
    EXPECT_LT(d.m_hairIdleSince, 0);
}

// While the beam punch (151) runs the hair shows its punch cell and the head shakes sideways by up
// to a pixel; other punches keep the rest cell.
TEST_F(ProximityTileHairRenderObjectTest, PunchHairTakesThePunchPoseOfTheBeamPunch)
{
    AvatarRenderData& d = WearHair(kPunchHair2);
    auto* hair = RegistryObject<PunchHairRenderObject>(kPunchHair2);
    ASSERT_NE(hair, nullptr);
    hair->m_pAvatarRenderData = &d;
    d.m_animState = kAnimPunch;
    d.m_punchEffectId = 20;
    d.m_hairEmitterAimed = 1;
    hair->Update();
    EXPECT_EQ(hair->m_cell, (CL_Vec2<int32_t>{2, 1}));
    d.m_punchEffectId = 151;
    for (int i = 0; i < 5; ++i) {
        hair->Update();
        EXPECT_EQ(hair->m_cell, (CL_Vec2<int32_t>{3, 1}));
        EXPECT_LE(std::abs(d.m_headBob.x), 1.0f);
        EXPECT_EQ(d.m_headBob.y, 0.0f);
        m_host.Advance(50);
    }
    EXPECT_GT(hair->GetState(&d)->m_punchEffectTimer, 0.0f);
}

}  // namespace
