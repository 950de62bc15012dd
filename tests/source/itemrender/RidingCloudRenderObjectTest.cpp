// The mounts whose objects add the ride's effects, worn by the lab's avatar: the riding cloud's two
// halves and its puffs, the recreational vehicle's exhaust timing and the riding gorilla's punch
// flash.
#include "itemrender/RidableRvRenderObject.h"
#include "itemrender/RidingCloudRenderObject.h"
#include "itemrender/RidingGorillaRenderObject.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kCloudMount = 11168;
constexpr uint16_t kRvMount = 10248;
constexpr uint16_t kLongRvMount = 10720;
constexpr uint16_t kGorillaMount = 10066;
constexpr int32_t kCloudPuffs = 870;

class RidingCloudRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    RidingCloudRenderObjectTest()
    {
        ItemInfo& cloud = AddItem(kCloudMount, kSlotFeet, 3, 2, "particles8.hxtex");
        cloud.frameList = "6,0|7,0";
        cloud.renderFlags = kGenericAnimateFrames;
        cloud.animInterval = 100;
        AddItem(kRvMount, kSlotFeet);
        AddItem(kLongRvMount, kSlotFeet);
        AddItem(kGorillaMount, kSlotFeet);
    }
    AvatarRenderData& WearMount(uint16_t feet)
    {
        AvatarRenderData& d = Wear({0, 0, 0, feet, 0, 0, 0, 0, 0});
        Walk(0.0f);
        Frame();
        return d;
    }
};

// The cloud's cell of its frame list shows in both rows of its item row pair at one point, 4 pixels
// below the feet and level however the walk lifts them, mirrored with the facing.
TEST_F(RidingCloudRenderObjectTest, CloudDrawsBothHalvesAtOnePoint)
{
    AvatarRenderData& d = WearMount(kCloudMount);
    auto* cloud = RegistryObject<RidingCloudRenderObject>(kCloudMount);
    ASSERT_NE(cloud, nullptr);
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left);
        d.m_facingLeft = left;
        Update();
        d.m_scale = {1.0f, 2.0f};
        cloud->m_pAvatarRenderData = &d;
        cloud->m_pAvatarRenderer = m_renderer;
        cloud->m_scale = {1.0f, 1.0f};
        LogDraws();
        cloud->RenderFeet(200.0f, 300.0f, kCloudMount, 6.0f, 0, 0xFFFFFFFF, left, false);
        const int32_t column = (ItemClock::Now() / 100) % 2 == 0 ? 6 : 7;
        // The worn objects' summed lift is taken out: 300 - 2 * o.y + 4 * 2.
        const float y = 300.0f - 2.0f * d.SumRenderObjectOffsets().y + 8.0f;
        const std::vector<ItemDrawRow> drawn = DrawsOf(ItemSheet(kCloudMount));
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(drawn[0], (ItemDrawRow{column, 4, {200.0f, y}, 0xFFFFFFFF, left}));
        EXPECT_EQ(drawn[1], (ItemDrawRow{column, 5, {200.0f, y}, 0xFFFFFFFF, left}));
    }
    d.m_ownerStateFlags |= 0x4;
    LogDraws();
    cloud->RenderFeet(200.0f, 300.0f, kCloudMount, 0.0f, 0, 0xFFFFFFFF, false, false);
    EXPECT_TRUE(DrawsOf(ItemSheet(kCloudMount)).empty());
}

// The puffs run while the cloud drifts faster than 0.1 (not while disguised), 10 pixels behind the
// avatar's front and 4 up, and stop on unequipping.
TEST_F(RidingCloudRenderObjectTest, CloudPuffsWhileItDrifts)
{
    AvatarRenderData& d = WearMount(kCloudMount);
    struct Step {
        const char* name;
        float vx;
        bool disguised;
        bool puffs;
    };
    for (const Step& step : {Step{"drifting", 0.5f, false, true}, Step{"at 0.1", 0.1f, false, false},
                             Step{"drifting left", -0.5f, false, true}, Step{"disguised", 0.5f, true, false}}) {
        SCOPED_TRACE(step.name);
        d.m_velocity = {step.vx, 0.0f};
        d.m_isDisguised = step.disguised;
        // A disguised avatar's frame skips the objects' effects; the cloud's own test is asked directly.
        RegistryObject<RidingCloudRenderObject>(kCloudMount)->UpdateEffects(&d, false, false, false, false);
        EXPECT_EQ(RunningEmitters(kCloudPuffs).size(), step.puffs ? 1u : 0u);
    }
    d.m_isDisguised = 0;
    d.m_facingLeft = 1;
    d.m_velocity = {-0.5f, 0.0f};
    Frame();
    const std::vector<ParticleEmitter*> puffs = RunningEmitters(kCloudPuffs);
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_EQ(puffs[0]->m_vars.m_offset, (CL_Vec2<float>{-10.0f, -4.0f}));
    RegistryObject<RidingCloudRenderObject>(kCloudMount)->OnUnequip(&d);
    EXPECT_TRUE(RunningEmitters(kCloudPuffs).empty());
}

// Driving restarts the exhaust whenever it ends; standing, it puffs once in the 300 ms after each
// 3 s wait, and a frame that comes after the window waits another 3 s. The long vehicle's exhaust
// sits 4 pixels further out.
TEST_F(RidingCloudRenderObjectTest, VehicleExhaustRunsWhileDrivingAndPuffsWhileStanding)
{
    AvatarRenderData& d = WearMount(kLongRvMount);
    auto* rv = RegistryObject<RidableRvRenderObject>(kLongRvMount);
    ASSERT_NE(rv, nullptr);
    EXPECT_EQ(rv->m_clothingSlot, kSlotFeet);
    ParticleEmitter& exhaust = SlotEmitter(kSlotFeet);
    const auto effects = [&] { rv->UpdateEffects(&d, false, false, false, false); };

    d.m_velocity = {30.0f, 0.0f};
    d.m_facingLeft = 1;
    effects();
    EXPECT_TRUE(IsRunningEffect(exhaust, RidableRvRenderObject::kExhaustEffect));
    EXPECT_FLOAT_EQ(exhaust.m_vars.m_value, 1.0f);
    EXPECT_EQ(exhaust.m_vars.m_offset, (CL_Vec2<float>{4.0f, 0.0f}));

    // Standing: nothing for 3 s after the last move, then one puff inside the window.
    d.m_velocity = {};
    StopEmitter(exhaust);
    m_host.Advance(2990);
    effects();
    EXPECT_FALSE(exhaust.m_bActive);
    m_host.Advance(100);
    effects();
    EXPECT_TRUE(IsRunningEffect(exhaust, RidableRvRenderObject::kExhaustEffect));

    // A frame late past the window starts nothing and waits a full period again.
    StopEmitter(exhaust);
    m_host.Advance(400);
    effects();
    EXPECT_FALSE(exhaust.m_bActive);
    m_host.Advance(2990);
    effects();
    EXPECT_FALSE(exhaust.m_bActive);
    m_host.Advance(100);
    effects();
    EXPECT_TRUE(exhaust.m_bActive);
    rv->OnUnequip(&d);
    EXPECT_FALSE(exhaust.m_bActive);
}

// While punching with effect 126 the gorilla's flash (467, from its fist to the punched point) and
// its hit (468, at the point) start every 0.4 s; other punches leave the timer alone.
TEST_F(RidingCloudRenderObjectTest, GorillaFlashesOnItsOwnPunch)
{
    AvatarRenderData& d = WearMount(kGorillaMount);
    auto* gorilla = RegistryObject<RidingGorillaRenderObject>(kGorillaMount);
    ASSERT_NE(gorilla, nullptr);
    gorilla->m_pAvatarRenderData = &d;
    d.m_animState = kAnimPunch;
    d.m_targetPos = {180.0f, 150.0f};
    d.m_punchEffectId = 12;
    d.m_neptunesChariotValue = 0.2f;
    gorilla->Update();
    EXPECT_FLOAT_EQ(d.m_neptunesChariotValue, 0.2f);

    d.m_punchEffectId = 126;
    d.m_neptunesChariotValue = 0.4f;
    gorilla->Update();
    EXPECT_FLOAT_EQ(d.m_neptunesChariotValue, 0.0f);
    const std::vector<ParticleEmitter*> flashes = RunningEmitters(RidingGorillaRenderObject::kFlashEffect);
    const std::vector<ParticleEmitter*> hits = RunningEmitters(RidingGorillaRenderObject::kFlashHitEffect);
    ASSERT_EQ(flashes.size(), 1u);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(flashes[0]->m_vars.m_cell, (CL_Vec2<int>{20, 27}));
    EXPECT_EQ(flashes[0]->m_vars.m_targetPos, d.m_targetPos);
    EXPECT_EQ(hits[0]->m_vars.m_pos, d.m_targetPos);
    EXPECT_EQ(hits[0]->m_vars.m_cell, (CL_Vec2<int>{11, 4}));
    gorilla->Update();
    EXPECT_GT(d.m_neptunesChariotValue, 0.0f);
}

}  // namespace
