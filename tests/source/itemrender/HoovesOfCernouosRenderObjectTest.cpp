// The feet items the avatar stands on or rides, worn by the lab's avatar: the hooves' two-row feet,
// glow, dust and hoofprints; the jet ski's parts, its spray kept on the water and its emitter; the
// Legendary Destroyer's frames by motion, feet, punch origin and eight emitters.
#include "itemrender/HoovesOfCernouosRenderObject.h"
#include "itemrender/JetSkiChariotRenderObject.h"
#include "itemrender/LegendaryDestroyerRenderObject.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/ItemEmitters.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using testsupport::ItemDrawRow;
using testsupport::ItemSpriteRow;

constexpr uint16_t kHooves = 10678;
constexpr uint16_t kJetSki = 10390;
constexpr uint16_t kMount = 11140;
constexpr uint16_t kHorsePantsItem = 6294;

class HoovesOfCernouosRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    HoovesOfCernouosRenderObjectTest()
    {
        AddItem(kHooves, kSlotFeet, 4, 1, "particles8.hxtex");
        AddItem(kMount, kSlotFeet, 2, 1, "particles8.hxtex").renderFlags = kGenericAnimateFrames;
        m_items.Item(kMount).animInterval = 150;
        AddItem(kHorsePantsItem, kSlotPants);
    }
    AvatarRenderData& WearFeet(uint16_t feet, uint16_t pants = 0)
    {
        AvatarRenderData& d = Wear({0, 0, pants, feet, 0, 0, 0, 0, 0});
        Frame();
        return d;
    }
    // Makes the tile the avatar stands on (the one below its centre) solid.
    Tile* SolidGroundUnder(const AvatarRenderData& d)
    {
        Tile* ground = d.GetTileBelowCenter();
        if (ground)
            ground->m_collisionType = 1;
        return ground;
    }
    std::vector<ItemSpriteRow> Feet(uint16_t item) { return SpritesOf(ItemSheet(item)); }
};

// Each hoof is a cell of the item's column, its two rows lowered by their legs' lifts; an opaque
// layer adds a glow pass one column right whose alpha follows a 2 s pulse. Pants 6294 and an
// invisible avatar show no hooves.
TEST_F(HoovesOfCernouosRenderObjectTest, HoovesDrawTwoRowsWithTheirLiftsAndAGlow)
{
    AvatarRenderData& d = WearFeet(kHooves);
    d.m_backLegOffset = 3.0f;
    d.m_frontLegOffset = -2.0f;
    Draw();
    const std::vector<ItemSpriteRow> feet = Feet(kHooves);
    ASSERT_EQ(feet.size(), 4u);
    const uint32_t glowAlpha = feet[0].color & 0xFF;
    const ItemCell cells[] = {{5, 2}, {5, 3}, {4, 2}, {4, 3}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ((ItemCell{feet[i].cellX, feet[i].cellY}), cells[i]) << i;
        EXPECT_EQ(feet[i].alignment, 2u);
        EXPECT_FLOAT_EQ(feet[i].at.x, feet[0].at.x);
    }
    // The back foot (row 2) is lifted 3, the front foot (row 3) -2.
    EXPECT_FLOAT_EQ(feet[0].at.y - feet[1].at.y, 5.0f);
    EXPECT_FLOAT_EQ(feet[2].at.y - feet[3].at.y, 5.0f);
    EXPECT_EQ(feet[2].color, 0xFFFFFFFFu);
    EXPECT_EQ(feet[0].color & 0xFFFFFF00, 0xFFFFFF00u);
    // Half a second later the pulse has moved.
    Update(500);
    Draw();
    EXPECT_NE(Feet(kHooves)[0].color & 0xFF, glowAlpha);

    for (const auto& [name, setUp] :
         std::initializer_list<std::pair<const char*, void (*)(AvatarRenderData&)>>{
             {"horse pants", [](AvatarRenderData&) {}},
             {"invisible", [](AvatarRenderData& r) { r.m_ownerStateFlags |= 0x4; }}}) {
        SCOPED_TRACE(name);
        AvatarRenderData& r = WearFeet(kHooves, std::string(name) == "horse pants" ? kHorsePantsItem : 0);
        setUp(r);
        Draw();
        EXPECT_TRUE(Feet(kHooves).empty());
    }
}

// Walking on the ground runs the dust (660) on the feet emitter; standing or jumping stops it. One
// hoofprint (661) marks each solid tile stepped on, none while staying on it; a clothes change lets
// the same tile print again.
TEST_F(HoovesOfCernouosRenderObjectTest, DustWhileWalkingAndOnePrintPerTile)
{
    AvatarRenderData& d = WearFeet(kHooves);
    Tile* ground = SolidGroundUnder(d);
    ASSERT_NE(ground, nullptr);
    ParticleEmitter& feet = SlotEmitter(kSlotFeet);
    struct Step {
        const char* name;
        float vx;
        bool onGround;
        bool dust;
    };
    for (const Step& step : {Step{"walking", 40, true, true}, Step{"standing", 0, true, false},
                             Step{"jumping", 40, false, false}, Step{"walking again", -40, true, true}}) {
        SCOPED_TRACE(step.name);
        d.m_onGround = step.onGround;
        d.m_velocity = {step.vx, 0.0f};
        Update();
        EXPECT_EQ(IsRunningEffect(feet, HoovesOfCernouosRenderObject::kWalkEffect), step.dust);
        Draw();
    }
    // A print starts with the frame's drawing (the object's update), at the tile's centre.
    const auto printsAfterFrame = [this] {
        m_particles.StopEmittersWhere([](ParticleEmitterVars&) { return true; });
        Update();
        Draw();
        return RunningEmitters(HoovesOfCernouosRenderObject::kHoofprintEffect);
    };
    ground->m_collisionType = 0;
    SolidGroundUnder(WearFeet(kHooves));
    Walk(40.0f);
    const std::vector<ParticleEmitter*> prints = printsAfterFrame();
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0]->m_vars.m_pos, ground->GetCenterPos());
    EXPECT_TRUE(printsAfterFrame().empty());
    ChangeClothes({0, 0, 0, kHooves, 0, 0, 0, 0, 0});
    EXPECT_EQ(printsAfterFrame().size(), 1u);
    Walk(0.0f);
    ground->m_collisionType = 0;
    ChangeClothes({0, 0, 0, kHooves, 0, 0, 0, 0, 0});
    EXPECT_TRUE(printsAfterFrame().empty()) << "no print on a tile that is not solid";
}

// The jet ski's legs and hull at the feet point raised 12 pixels; its spray 48 pixels ahead at the
// bow and its wake stretched behind; pants 6294 hide the legs and move the hull.
TEST_F(HoovesOfCernouosRenderObjectTest, JetSkiDrawsLegsHullSprayAndWake)
{
    WearFeet(kJetSki);
    Draw();
    const std::vector<ItemSpriteRow> legs = SpritesOf(LoadItemSheet("game/player_feet.hxtex"));
    const std::vector<ItemSpriteRow> hull = SpritesOf(LoadItemSheet("game/player_feet14.hxtex"));
    const std::vector<ItemSpriteRow> spray = SpritesOf(LoadItemSheet("game/particles6.hxtex"));
    const std::vector<ItemSpriteRow> wake = SpritesOf(LoadItemSheet("game/particles4.hxtex"));
    ASSERT_EQ(legs.size(), 2u);
    ASSERT_EQ(hull.size(), 2u);
    ASSERT_EQ(spray.size(), 1u);
    ASSERT_EQ(wake.size(), 1u);
    // Offsets scale with the pass scale, which the legs are drawn at.
    const CL_Vec2<float> o = legs[0].at;
    const CL_Vec2<float> s = legs[0].size;
    testsupport::ExpectSprites(legs, {{0, 0, o, s, 1, Record().m_skinColor, 0, {0, 0}, false},
                                      {0, 1, o, s, 1, Record().m_skinColor, 0, {0, 0}, false}});
    testsupport::ExpectSprites(hull, {{7, 0, {o.x + s.x, o.y}, s, 1, 0xFFFFFFFF, 0, {0, 0}, false},
                                      {7, 1, {o.x + s.x, o.y}, s, 1, 0xFFFFFFFF, 0, {0, 0}, false}});
    testsupport::ExpectSprites(spray, {{12, 5, {o.x + 48 * s.x, o.y}, s, 1, 0xFFFFFFFF, 0, {0, 0}, false}});
    testsupport::ExpectSprites(wake, {{11, 2, {o.x + 12 * s.x, o.y + 2 * s.y}, {1.4f * s.x, 0.125f * s.y}, 6,
                                       0xFFFFFFFF, 3, {0, 0}, false}});

    WearFeet(kJetSki, kHorsePantsItem);
    Draw();
    EXPECT_TRUE(SpritesOf(LoadItemSheet("game/player_feet.hxtex")).empty());
    const std::vector<ItemSpriteRow> raised = SpritesOf(LoadItemSheet("game/player_feet14.hxtex"));
    ASSERT_EQ(raised.size(), 2u);
    const std::vector<ItemSpriteRow> bow = SpritesOf(LoadItemSheet("game/particles6.hxtex"));
    ASSERT_EQ(bow.size(), 1u);
    EXPECT_FLOAT_EQ(bow[0].at.x - raised[0].at.x, 50.0f * s.x);
    EXPECT_FLOAT_EQ(raised[0].at.y - bow[0].at.y, 3.0f * s.y);
}

// A spray point over a solid tile while falling moves onto the water: 17 + 17 pixels above the
// tile's centre; while not falling the same tile is met three times and the point stays.
TEST_F(HoovesOfCernouosRenderObjectTest, JetSkiSprayFindsTheWaterBelow)
{
    AvatarRenderData& d = WearFeet(kJetSki);
    auto* ski = RegistryObject<JetSkiChariotRenderObject>(kJetSki);
    ASSERT_NE(ski, nullptr);
    ski->m_pAvatarRenderData = &d;
    ski->m_scale = {1.0f, 1.0f};
    Tile* solid = m_world.GetTileMap()->GetTileAtPixel({200.0f, 208.0f});
    ASSERT_NE(solid, nullptr);
    solid->m_collisionType = 1;
    const CL_Vec2<float> above{200.0f, solid->GetCenterPos().y - 17.0f};
    struct Case {
        const char* name;
        float vy;
        CL_Vec2<float> expected;
    };
    for (const Case& c : {Case{"falling", 50.0f, {200.0f, solid->GetCenterPos().y - 34.0f}},
                          Case{"standing", 0.0f, above}}) {
        SCOPED_TRACE(c.name);
        d.m_velocity = {0.0f, c.vy};
        CL_Vec2<float> point = above;
        ski->SnapToWater(point);
        EXPECT_EQ(point, c.expected);
    }
}

// The jet ski's spray emitter (560) runs while the avatar rides along the ground, turned 10 degrees
// toward its back; standing stops it.
TEST_F(HoovesOfCernouosRenderObjectTest, JetSkiSprayEmitterWhileRiding)
{
    AvatarRenderData& d = WearFeet(kJetSki);
    ParticleEmitter& feet = SlotEmitter(kSlotFeet);
    struct Case {
        float vx;
        bool facingLeft;
        bool runs;
        float direction;
    };
    for (const Case& c : {Case{40, false, true, 80}, Case{-40, true, true, 100}, Case{0, false, false, 0}}) {
        SCOPED_TRACE(c.vx);
        Walk(c.vx);
        d.m_facingLeft = c.facingLeft;
        Update();
        EXPECT_EQ(IsRunningEffect(feet, JetSkiChariotRenderObject::kSprayEffect), c.runs);
        if (c.runs) {
            EXPECT_FLOAT_EQ(feet.m_vars.m_value, c.direction);
        }
        Draw();
    }
}

// The mount shows its cells by motion (standing and walking rows cycle at the item's period,
// punching at 100 ms), centred 19 pixels below the behind layer's point; its feet are the item's
// two rows at the feet point, level.
TEST_F(HoovesOfCernouosRenderObjectTest, MountFramesByMotionAndLevelFeet)
{
    struct Case {
        const char* name;
        bool onGround;
        CL_Vec2<float> velocity;
        bool punching;
        uint32_t ms;
        std::set<std::pair<int32_t, int32_t>> cells;
    };
    const Case cases[] = {
        {"standing", true, {0, 0}, false, 150, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"walking", true, {40, 0}, false, 150, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
        {"rising", false, {0, -40}, false, 150, {{2, 2}}},
        {"falling", false, {0, 40}, false, 150, {{3, 2}}},
        {"punching", true, {0, 0}, true, 100, {{0, 3}, {0, 2}, {1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = WearFeet(kMount);
        HoldPunch(c.punching);
        std::set<std::pair<int32_t, int32_t>> seen;
        for (int frame = 0; frame < 8; ++frame) {
            d.m_onGround = c.onGround;
            d.m_velocity = c.velocity;
            Frame(c.ms);
            for (const ItemDrawRow& row : DrawsOf("game/ld_culv.hxtex"))
                seen.insert({row.cellX, row.cellY});
        }
        HoldPunch(false);
        EXPECT_EQ(seen, c.cells);
    }
    AvatarRenderData& d = WearFeet(kMount);
    d.m_backLegOffset = 4.0f;
    Draw();
    const std::vector<ItemSpriteRow> mount = SpritesOf(LoadItemSheet("game/ld_culv.hxtex"));
    ASSERT_EQ(mount.size(), 1u);
    EXPECT_EQ(mount[0].alignment, 1u);
    const std::vector<ItemSpriteRow> feet = Feet(kMount);
    ASSERT_EQ(feet.size(), 2u);
    EXPECT_EQ((ItemCell{feet[0].cellX, feet[0].cellY}), (ItemCell{2, 2}));
    EXPECT_EQ((ItemCell{feet[1].cellX, feet[1].cellY}), (ItemCell{2, 3}));
    EXPECT_EQ(feet[0].at, feet[1].at);
    EXPECT_FLOAT_EQ(mount[0].at.x, feet[0].at.x);
}

// The punch origin sits 30 pixels ahead and 22 up, or 5 behind and 20 up on the alternate shot; in
// the air the feet do not lift.
TEST_F(HoovesOfCernouosRenderObjectTest, MountPunchOriginAndLevelFeetInTheAir)
{
    AvatarRenderData& d = WearFeet(kMount);
    struct Case {
        bool facingLeft;
        uint8_t alternate;
        CL_Vec2<float> offset;
    };
    for (const Case& c : {Case{false, 0, {30, -22}}, Case{true, 0, {-30, -22}}, Case{false, 1, {-5, -20}}}) {
        d.m_facingLeft = c.facingLeft;
        d.m_punchAlternate = c.alternate;
        Draw();
        EXPECT_EQ(d.m_cannonOrigin, d.m_pos + c.offset) << c.facingLeft << int(c.alternate);
    }
    auto* mount = RegistryObject<LegendaryDestroyerRenderObject>(kMount);
    ASSERT_NE(mount, nullptr);
    d.m_backLegTarget = d.m_frontLegTarget = 5.0f;
    float back = 0.0f, step = 0.0f, front = 0.0f;
    mount->AdjustAirborneArms(&d, back, step, front);
    EXPECT_EQ(d.m_backLegTarget, 0.0f);
    EXPECT_EQ(d.m_frontLegTarget, 0.0f);
}

// The mount's emitters by motion: walking runs 879, 881 and 883 and starts 884 once; standing runs
// the two 882; rising the two 880; sitting switches them all off.
TEST_F(HoovesOfCernouosRenderObjectTest, MountEmittersByMotion)
{
    AvatarRenderData& d = WearFeet(kMount);
    struct Case {
        const char* name;
        bool onGround;
        CL_Vec2<float> velocity;
        std::vector<std::pair<int32_t, size_t>> running;
    };
    const Case cases[] = {
        {"walking", true, {40, 0}, {{879, 1}, {881, 1}, {883, 1}, {882, 0}, {880, 0}}},
        {"standing", true, {0, 0}, {{879, 0}, {881, 0}, {883, 0}, {882, 2}, {880, 0}}},
        {"rising", false, {0, -40}, {{879, 0}, {882, 0}, {880, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.m_onGround = c.onGround;
        d.m_velocity = c.velocity;
        Update();
        for (const auto& [effect, count] : c.running)
            EXPECT_EQ(RunningEmitters(effect).size(), count) << effect;
        Draw();
        m_particles.Update();
    }
    // The step emitter starts on the frame the mount starts to move and not again while it walks
    // (the walking state, 1, is what the next frames remember).
    auto* mount = RegistryObject<LegendaryDestroyerRenderObject>(kMount);
    ASSERT_NE(mount, nullptr);
    Walk(0.0f);
    Update();
    m_particles.StopEmittersWhere([](ParticleEmitterVars&) { return true; });
    Walk(40.0f);
    Update();
    EXPECT_EQ(RunningEmitters(884).size(), 1u);
    const EmitterHandle step = mount->GetState(&d)->m_stepEmitter;
    d.m_animState = kAnimWalk;
    Update();
    EXPECT_EQ(mount->GetState(&d)->m_stepEmitter.m_slot, step.m_slot);
    EXPECT_EQ(RunningEmitters(884).size(), 1u);
    d.m_isSeated = 1;
    mount->UpdateEffects(&d, false, false, false, false);
    for (int32_t effect : {879, 881, 883, 882, 880, 884})
        EXPECT_TRUE(RunningEmitters(effect).empty()) << effect;
}

}  // namespace
