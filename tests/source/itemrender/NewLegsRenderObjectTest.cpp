// The raptor legs object on the lab's avatar: it sets up each wearer's logics from its record and
// passes its slots on to the logics of the avatar it serves: the pants layer, the body lift, the
// layers it replaces, and dying and respawning.
#include "itemrender/NewLegsRenderObject.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kNewLegs = 6294;
// Feet that hide the body; feet that are ridden without being sat on.
constexpr uint16_t kNewLegsHidingFeet = 9136;
constexpr uint16_t kNewLegsRiddenFeet = 760;

class NewLegsRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    NewLegsRenderObjectTest()
    {
        AddItem(kNewLegs, kSlotPants, 2, 3, "particles8.hxtex");
        AddItem(kNewLegsHidingFeet, kSlotFeet);
        AddItem(kNewLegsRiddenFeet, kSlotFeet);
    }
    AvatarRenderData& WearLegs()
    {
        AvatarRenderData& d = Wear({0, 0, kNewLegs, 0, 0, 0, 0, 0, 0});
        Walk(0.0f);
        Frame();
        return d;
    }
    NewLegsRenderObject& Legs() { return *RegistryObject<NewLegsRenderObject>(kNewLegs); }
    static RaptorLegsLogics* LogicsOf(const AvatarRenderData& d)
    {
        return dynamic_cast<RaptorLegsLogics*>(d.FindLogics(kNewLegs));
    }
    std::vector<ItemDrawRow> LegsDraws() const { return DrawsOf(ItemSheet(kNewLegs)); }
};

// The wearer's logics borrow the item's sheet for body and legs, the object's scale and the object
// itself to draw through, and take the record's cell and a lift of 3 pixels.
TEST_F(NewLegsRenderObjectTest, SetsUpTheWearersLogicsFromItsRecord)
{
    AvatarRenderData& d = WearLegs();
    ASSERT_NE(RegistryObject<NewLegsRenderObject>(kNewLegs), nullptr);
    EXPECT_EQ(Legs().m_clothingSlot, kSlotPants);
    const RaptorLegsLogics* logics = LogicsOf(d);
    ASSERT_NE(logics, nullptr);
    ASSERT_NE(ItemSheet(kNewLegs), nullptr);
    EXPECT_EQ(logics->m_pBodySurface, ItemSheet(kNewLegs));
    EXPECT_EQ(logics->m_pLegsSurface, ItemSheet(kNewLegs));
    EXPECT_EQ(logics->m_pScale, &Legs().m_scale);
    EXPECT_EQ(logics->m_cell[0], 2);
    EXPECT_EQ(logics->m_cell[1], 3);
    EXPECT_EQ(logics->m_bodyOffset, (CL_Vec2<float>{0.0f, -3.0f}));
    EXPECT_EQ(logics->m_pRenderObject, &Legs());
}

// A real frame draws the body cell (2, 3) and the legs (4, 4) and (4, 5) on the pants layer, the
// legs 3 pixels (times the avatar's height scale) below the lifted body; without the lift the body
// is drawn 3 pixels lower. The layer's colour and facing reach the drawing, its tint does not.
TEST_F(NewLegsRenderObjectTest, PantsLayerDrawsTheWearersLegs)
{
    AvatarRenderData& d = WearLegs();
    RaptorLegsLogics* logics = LogicsOf(d);
    ASSERT_NE(logics, nullptr);
    Frame();
    const std::vector<ItemDrawRow> lifted = LegsDraws();
    ASSERT_EQ(lifted.size(), 3u);
    EXPECT_EQ((std::vector<int32_t>{lifted[0].cellX, lifted[0].cellY, lifted[1].cellX, lifted[1].cellY,
                                    lifted[2].cellX, lifted[2].cellY}),
              (std::vector<int32_t>{2, 3, 4, 4, 4, 5}));
    const float scaleY = d.m_scale.y;
    const float passScaleY = Legs().m_scale.y;
    EXPECT_NEAR(lifted[1].at.y, lifted[0].at.y + 3.0f * scaleY + passScaleY * d.m_backLegOffset, 1e-3f);
    EXPECT_NEAR(lifted[2].at.y, lifted[0].at.y + 3.0f * scaleY + passScaleY * d.m_frontLegOffset, 1e-3f);
    logics->m_bodyOffset = {};
    Frame();
    const std::vector<ItemDrawRow> level = LegsDraws();
    ASSERT_EQ(level.size(), 3u);
    EXPECT_NEAR(level[0].at.y, lifted[0].at.y + 3.0f * scaleY, 1e-3f);
    logics->m_bodyOffset = {0.0f, -3.0f};

    NewLegsRenderObject& legs = Legs();
    legs.m_pAvatarRenderData = &d;
    legs.m_pAvatarRenderer = m_renderer;
    legs.m_scale = {1.0f, 1.0f};
    d.m_scale = {1.0f, 1.0f};
    d.m_backLegOffset = 2.0f;
    d.m_frontLegOffset = 1.0f;
    LogDraws();
    legs.RenderPants(50.0f, 60.0f, kNewLegs, 0x00FF00FF, 0x12345678, true, 0);
    EXPECT_EQ(LegsDraws(), (std::vector<ItemDrawRow>{{2, 3, {50.0f, 60.0f}, 0x00FF00FF, true},
                                                     {4, 4, {50.0f, 65.0f}, 0x00FF00FF, true},
                                                     {4, 5, {50.0f, 64.0f}, 0x00FF00FF, true}}));
}

// The body lift and the feet layer by the wearer's state: transformed or with body-hiding feet no
// lift from the object, seated or riding none from the logics; ridden feet keep their own drawing.
TEST_F(NewLegsRenderObjectTest, BodyLiftAndReplacedLayers)
{
    struct Row {
        const char* name;
        uint16_t feet;
        uint32_t stateFlags2;
        uint8_t seated;
        CL_Vec2<float> offset;
        bool replacesFeet;
    };
    const Row rows[] = {
        {"ordinary", 0, 0, 0, {0.0f, -3.0f}, true},
        {"transformed", 0, 0x40000, 0, {}, true},
        {"body hidden by feet", kNewLegsHidingFeet, 0, 0, {}, true},
        {"seated", 0, 0, 1, {}, true},
        {"riding", kNewLegsRiddenFeet, 0, 0, {}, false},
    };
    AvatarRenderData& d = WearLegs();
    NewLegsRenderObject& legs = Legs();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ChangeClothes({0, 0, kNewLegs, row.feet, 0, 0, 0, 0, 0});
        ASSERT_NE(LogicsOf(d), nullptr);
        d.m_stateFlags2 = row.stateFlags2;
        d.m_isSeated = row.seated;
        legs.m_pAvatarRenderData = &d;
        EXPECT_EQ(legs.GetOffset(&d), row.offset);
        EXPECT_EQ(legs.ReplacesDefaultLayer(kSlotFeet), row.replacesFeet);
        EXPECT_TRUE(legs.ReplacesDefaultLayer(kSlotPants));
    }
    EXPECT_EQ(legs.GetOffset(nullptr), (CL_Vec2<float>{}));
}

// A wearer whose logics are not built yet gets the plain lift, every layer replaced and nothing
// drawn; the lift asked for one avatar comes from that avatar's logics, whichever the object served
// last.
TEST_F(NewLegsRenderObjectTest, WearerWithoutLogics)
{
    AvatarRenderData& d = WearLegs();
    ChangeClothes({0, 0, kNewLegs, kNewLegsRiddenFeet, 0, 0, 0, 0, 0});
    AvatarRenderData fresh;
    NewLegsRenderObject& legs = Legs();
    legs.m_pAvatarRenderData = &fresh;
    legs.m_pAvatarRenderer = m_renderer;
    EXPECT_EQ(legs.GetOffset(&fresh), (CL_Vec2<float>{0.0f, -3.0f}));
    EXPECT_TRUE(legs.ReplacesDefaultLayer(kSlotFeet));
    LogDraws();
    legs.RenderPants(50.0f, 60.0f, kNewLegs, 0xFFFFFFFF, 0, false, 0);
    EXPECT_TRUE(m_log.m_frames.empty());
    EXPECT_EQ(legs.GetOffset(&d), (CL_Vec2<float>{}));
}

// Dying frames record where the avatar dies and the effects update of the same frame starts the
// beam (69) aimed there, once; a second death without a respawn shows no new beam, one after a
// respawn does. (The beam is a one-step emitter: the particles' own step ends it.)
TEST_F(NewLegsRenderObjectTest, DyingAndRespawningReachTheLogics)
{
    AvatarRenderData& d = WearLegs();
    RaptorLegsLogics* logics = LogicsOf(d);
    ASSERT_NE(logics, nullptr);
    d.OnKilled();
    Update(20);
    EXPECT_EQ(logics->m_deathTime, ItemClock::Now());
    EXPECT_NE(logics->m_deathPos, (CL_Vec2<float>{}));
    const std::vector<ParticleEmitter*> beams = RunningEmitters(69);
    ASSERT_EQ(beams.size(), 1u);
    EXPECT_EQ(beams[0]->m_vars.m_targetPos, logics->m_deathPos);
    Draw();
    m_particles.Update();
    d.m_animState = kAnimStand;
    d.OnKilled();
    Update(20);
    EXPECT_TRUE(RunningEmitters(69).empty());
    m_particles.Update();

    m_host.Advance(1000);
    d.OnRespawned();
    EXPECT_FALSE(logics->m_beamStarted);
    EXPECT_EQ(logics->m_deathPos, (CL_Vec2<float>{}));
    EXPECT_EQ(logics->m_deathTime, ItemClock::Now());
    d.OnKilled();
    Update(20);
    EXPECT_EQ(RunningEmitters(69).size(), 1u);
}

}  // namespace
