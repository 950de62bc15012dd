// The items whose emitters follow the avatar, on the lab's avatar: which emitters run for what the
// avatar does and wears, the abductor's beam, and the held arm of Sakura's revenge.
#include "itemrender/OrdanneAbductorRenderObject.h"
#include "itemrender/PureBeingRenderObject.h"
#include "itemrender/RadicalRiderRenderObject.h"
#include "itemrender/SakurasRevengeRenderObject.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemSheets.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kFollowPureBeing = 10914;
constexpr uint16_t kFollowSakura = 11298;
constexpr uint16_t kFollowAbductor = 11134;
constexpr uint16_t kFollowRider = 10878;

class PureBeingRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    PureBeingRenderObjectTest()
    {
        AddItem(kFollowPureBeing, kSlotPants);
        AddItem(kFollowSakura, kSlotHand);
        AddItem(kFollowAbductor, kSlotBack);
        AddItem(kFollowRider, kSlotFeet);
        AddItem(10810, kSlotShirt);
        AddItem(5020, kSlotBack);
    }
    // The effects among `types` that run now.
    std::set<int32_t> Running(std::initializer_list<int32_t> types)
    {
        std::set<int32_t> found;
        for (const int32_t type : types) {
            if (!RunningEmitters(type).empty())
                found.insert(type);
        }
        return found;
    }
    void Effects(AvatarRenderObject& object, AvatarRenderData& d)
    {
        object.UpdateEffects(&d, false, false, false, false);
    }
};

// The walk emitters (761, 762) run while walking on the ground; the aura (760) runs unless the
// plasma heart shirt or back 5020 is worn, bigger and quicker while punching; disguise stops all.
TEST_F(PureBeingRenderObjectTest, PureBeingWalksAndAura)
{
    AvatarRenderData& d = Wear({0, 0, kFollowPureBeing, 0, 0, 0, 0, 0, 0});
    auto* pants = RegistryObject<PureBeingRenderObject>(kFollowPureBeing);
    ASSERT_NE(pants, nullptr);
    Owner().m_serverValues.pureBeingMode = 2;
    Effects(*pants, d);
    EXPECT_EQ(Running({760, 761, 762}), (std::set<int32_t>{760}));
    ParticleEmitter* aura = RunningEmitters(760).at(0);
    EXPECT_EQ(aura->m_vars.m_cell, (CL_Vec2<int32_t>{2, 0}));
    EXPECT_FLOAT_EQ(aura->m_vars.m_interval, 0.5f);
    EXPECT_EQ(aura->m_vars.m_offset, (CL_Vec2<float>{0.0f, -16.0f}));

    d.m_animState = 4;
    Effects(*pants, d);
    EXPECT_EQ(aura->m_vars.m_cell, (CL_Vec2<int32_t>{2, 1}));
    EXPECT_FLOAT_EQ(aura->m_vars.m_interval, 0.3f);
    EXPECT_FLOAT_EQ(aura->m_vars.m_scale.x, 1.3f * d.m_scale.x);

    d.m_animState = 1;
    d.m_velocity = {40.0f, 0.0f};
    d.m_onGround = 0;
    Effects(*pants, d);
    EXPECT_EQ(Running({760, 761, 762}), (std::set<int32_t>{760})) << "no walk emitters in the air";
    d.m_onGround = 1;
    Effects(*pants, d);
    EXPECT_EQ(Running({760, 761, 762}), (std::set<int32_t>{760, 761, 762}));
    EXPECT_EQ(RunningEmitters(761).at(0)->m_vars.m_cell.x, 2);

    for (const uint16_t blocker : {uint16_t{10810}, uint16_t{5020}}) {
        SCOPED_TRACE(blocker);
        std::array<uint16_t, 9> clothes{0, 0, kFollowPureBeing, 0, 0, 0, 0, 0, 0};
        clothes[blocker == 10810 ? kSlotShirt : kSlotBack] = blocker;
        ChangeClothes(clothes);
        Effects(*pants, d);
        EXPECT_TRUE(Running({760}).empty());
    }
    d.m_isDisguised = 1;
    Effects(*pants, d);
    EXPECT_TRUE(Running({760, 761, 762}).empty());
}

// Standing still runs 933 alone, moving 934 alone, punching adds 935 (not with the override state),
// hidden runs none; the front arm is held at -90 degrees except while punching.
TEST_F(PureBeingRenderObjectTest, SakurasRevengeByWhatTheAvatarDoes)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kFollowSakura, 0, 0, 0});
    auto* sakura = RegistryObject<SakurasRevengeRenderObject>(kFollowSakura);
    ASSERT_NE(sakura, nullptr);
    struct Case {
        const char* what;
        uint8_t state;
        float vx;
        bool hidden;
        std::set<int32_t> running;
        bool armHeld;
    };
    const Case cases[] = {
        {"standing", 0, 0.0f, false, {933}, true},
        {"walking", 1, 30.0f, false, {934}, true},
        {"punching still", 4, 0.0f, false, {935}, false},
        {"punching on the move", 4, 30.0f, false, {934, 935}, false},
        {"hidden", 4, 30.0f, true, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d.m_animState = c.state;
        d.m_velocity = {c.vx, 0.0f};
        d.m_ownerStateFlags = c.hidden ? 0x10000 : 0;
        d.m_frontArmAngle = 10.0f;
        Effects(*sakura, d);
        sakura->Update();
        EXPECT_EQ(Running({933, 934, 935}), c.running);
        EXPECT_EQ(d.m_frontArmAngle == -90.0f, c.armHeld);
    }
}

// The beam under the abductor cycles its six cells at 200 ms on the ground, 16 pixels up, and is not
// drawn seated, asleep or in the air; the glow (843) runs whenever it is worn, the move emitter (844)
// while it moves sideways; its own back sprite is not drawn.
TEST_F(PureBeingRenderObjectTest, AbductorBeamAndGlow)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kFollowAbductor, 0, 0});
    auto* abductor = RegistryObject<OrdanneAbductorRenderObject>(kFollowAbductor);
    ASSERT_NE(abductor, nullptr);
    Frame();
    abductor->m_pAvatarRenderData = &d;
    SurfaceAnim* beam = LoadItemSheet("game/particles8.hxtex");
    m_host.Advance(1200 - ItemClock::Now() % 1200 + 600);
    LogDraws();
    abductor->RenderFront(0.0f, 0.0f, 0);
    abductor->RenderBackBehind(0.0f, 0.0f, kFollowAbductor, 0, false);
    EXPECT_EQ(DrawsOf(beam), (std::vector<ItemDrawRow>{{3, 4, {d.m_pos.x, d.m_pos.y - 16.0f}, 0xFFFFFFFF, false}}));
    for (const auto& hide : {+[](AvatarRenderData& r) { r.m_isSeated = 1; },
                             +[](AvatarRenderData& r) { r.m_animState = 9; },
                             +[](AvatarRenderData& r) { r.m_onGround = 0; }}) {
        d.m_isSeated = 0;
        d.m_animState = 0;
        d.m_onGround = 1;
        hide(d);
        LogDraws();
        abductor->RenderFront(0.0f, 0.0f, 0);
        EXPECT_TRUE(DrawsOf(beam).empty());
    }
    d.m_velocity = {0.05f, 0.0f};
    Effects(*abductor, d);
    EXPECT_EQ(Running({843, 844}), (std::set<int32_t>{843}));
    d.m_velocity = {5.0f, 0.0f};
    Effects(*abductor, d);
    EXPECT_EQ(Running({843, 844}), (std::set<int32_t>{843, 844}));
    abductor->OnUnequip(&d);
    EXPECT_TRUE(Running({843, 844}).empty());
}

// The rider's two emitters (742, and 743 16 pixels behind) run while it moves faster than 0.1
// sideways on the ground, not slower or in the air, nor while disguised; it keeps the built-in layers.
TEST_F(PureBeingRenderObjectTest, RadicalRiderWhileRiding)
{
    AvatarRenderData& d = Wear({0, 0, 0, kFollowRider, 0, 0, 0, 0, 0});
    auto* rider = RegistryObject<RadicalRiderRenderObject>(kFollowRider);
    ASSERT_NE(rider, nullptr);
    EXPECT_FALSE(rider->ReplacesDefaultLayer(kSlotFeet));
    struct Case {
        float vx;
        uint8_t onGround;
        uint8_t disguised;
        std::set<int32_t> running;
    };
    const Case cases[] = {
        {30.0f, 1, 0, {742, 743}}, {0.05f, 1, 0, {}}, {30.0f, 0, 0, {}}, {30.0f, 1, 1, {}}, {-30.0f, 1, 0, {742, 743}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vx);
        d.m_velocity = {c.vx, 0.0f};
        d.m_onGround = c.onGround;
        d.m_isDisguised = c.disguised;
        Effects(*rider, d);
        EXPECT_EQ(Running({742, 743}), c.running);
    }
    EXPECT_EQ(RunningEmitters(743).at(0)->m_vars.m_offset, (CL_Vec2<float>{-16.0f, 0.0f}));
}

}  // namespace
