// The back items with effects, worn by the lab's avatar: the hydra spirit's heads and fire while
// punching, its plain-pass drawing; the lucid wings' cells and glow, their emitters by motion, on the
// seat and through the double jump.
#include "itemrender/HydraSpiritCapeRenderObject.h"
#include "itemrender/LucidWingsRenderObject.h"
#include "itemrender/kit/ItemClock.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kHydraCape = 9956;
constexpr uint16_t kLucidWings = 11294;

class HydraSpiritCapeRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    HydraSpiritCapeRenderObjectTest()
    {
        AddItem(kHydraCape, kSlotBack);
        AddItem(kLucidWings, kSlotBack);
    }
    AvatarRenderData& WearBack(uint16_t back)
    {
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, back, 0, 0});
        Frame();
        return d;
    }
    std::vector<ItemSpriteRow> Spirit() { return SpritesOf(LoadItemSheet("game/pv_rwds.hxtex")); }
    std::vector<ItemSpriteRow> Wings() { return SpritesOf(LoadItemSheet("game/wn_week.hxtex")); }
    // Seats the avatar on the tile under it, which shows nothing.
    void Seat()
    {
        Tile* seat = m_world.GetTileMap()->GetTileAtPixel(Owner().GetRect().GetCenter());
        ASSERT_NE(seat, nullptr);
        seat->SetForegroundRaw(0);
        Record().m_isSeated = 1;
    }
};

// Standing, the spirit is cell (0, 2) at half alpha, 36 pixels above the avatar; a tinted pass, a
// seated avatar and a plain-form avatar show none.
TEST_F(HydraSpiritCapeRenderObjectTest, SpiritDrawnOnlyInThePlainPass)
{
    AvatarRenderData& d = WearBack(kHydraCape);
    Draw();
    std::vector<ItemSpriteRow> spirit = Spirit();
    ASSERT_EQ(spirit.size(), 1u);
    EXPECT_EQ(spirit[0].cellX, 0);
    EXPECT_EQ(spirit[0].cellY, 2);
    EXPECT_EQ(spirit[0].alignment, 1u);
    EXPECT_EQ(spirit[0].color & 0xFF, 0x7Fu);
    EXPECT_FLOAT_EQ(spirit[0].at.x, d.m_pos.x);
    EXPECT_NEAR(d.m_pos.y - spirit[0].at.y, 36.0f * d.m_scale.y, 0.01f);

    auto* cape = RegistryObject<HydraSpiritCapeRenderObject>(kHydraCape);
    ASSERT_NE(cape, nullptr);
    EXPECT_EQ(cape->m_itemId, kHydraCape);
    EXPECT_EQ(cape->m_clothingSlot, kSlotBack);
    LogDraws();
    cape->m_pAvatarRenderData = &d;
    cape->RenderBehind(d.m_pos.x, d.m_pos.y, 0x80808080);
    EXPECT_TRUE(Spirit().empty()) << "tinted pass";

    for (const auto& [name, hide, show] :
         std::initializer_list<std::tuple<const char*, void (*)(AvatarRenderData&), void (*)(AvatarRenderData&)>>{
             {"seated", [](AvatarRenderData& r) { r.m_isSeated = 1; }, [](AvatarRenderData& r) { r.m_isSeated = 0; }},
             {"plain form", [](AvatarRenderData& r) { r.m_ownerStateFlags |= 0x10000; },
              [](AvatarRenderData& r) { r.m_ownerStateFlags &= ~0x10000u; }}}) {
        SCOPED_TRACE(name);
        hide(d);
        Draw();
        EXPECT_TRUE(Spirit().empty());
        show(d);
    }
}

// Each head breathes its own pair of effects from 34 pixels ahead and above: the first aimed at the
// punched point, both with the cells of the head and the spirit's blend mode.
TEST_F(HydraSpiritCapeRenderObjectTest, EachHeadBreathesItsPairOfEffects)
{
    struct Case {
        int32_t head;
        int32_t first;
        CL_Vec2<int> firstCell;
        int32_t second;
        CL_Vec2<int> secondCell;
    };
    const Case cases[] = {
        {1, 432, {1, 12}, 431, {0, 12}},
        {2, 434, {15, 7}, 433, {14, 7}},
        {3, 430, {1, 0}, 429, {2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        AvatarRenderData& d = WearBack(kHydraCape);
        m_particles.StopEmittersWhere([](ParticleEmitterVars&) { return true; });
        HoldPunch(true);
        d.m_hydraSpiritCapeValue = c.head;
        d.m_caldronCannonValue = 0.0f;
        d.m_gregTheOctopusValue = 0.35f;
        Update();
        Draw();
        HoldPunch(false);
        const std::vector<ItemSpriteRow> spirit = Spirit();
        ASSERT_EQ(spirit.size(), 1u);
        EXPECT_EQ(spirit[0].cellX, c.head);
        EXPECT_EQ(d.m_gregTheOctopusValue, 0.0f);
        const std::vector<ParticleEmitter*> first = RunningEmitters(c.first);
        const std::vector<ParticleEmitter*> second = RunningEmitters(c.second);
        ASSERT_EQ(first.size(), 1u);
        ASSERT_EQ(second.size(), 1u);
        const CL_Vec2<float> mouth{d.m_pos.x + 34.0f * d.m_scale.x, d.m_pos.y - 34.0f * d.m_scale.y};
        EXPECT_EQ(first[0]->m_vars.m_pos, mouth);
        EXPECT_EQ(first[0]->m_vars.m_cell, c.firstCell);
        EXPECT_EQ(first[0]->m_vars.m_targetPos, d.m_targetPos);
        EXPECT_EQ(first[0]->m_vars.m_blendMode, 2);
        EXPECT_EQ(second[0]->m_vars.m_cell, c.secondCell);
        EXPECT_EQ(second[0]->m_vars.m_blendMode, 2);
    }
}

// Punching for a second at 16 ms frames: the fire timer fills on 22 frames and fires on the 23rd,
// twice; the head is chosen anew at 0.4 s and 0.8 s, always one of the three. The first fire comes
// before any head was chosen and starts nothing.
TEST_F(HydraSpiritCapeRenderObjectTest, PunchingChangesHeadsAndFiresOnTheirTimers)
{
    AvatarRenderData& d = WearBack(kHydraCape);
    m_particles.StopEmittersWhere([](ParticleEmitterVars&) { return true; });
    HoldPunch(true);
    std::vector<int> fires;
    int headChanges = 0;
    for (int frame = 1; frame <= 62; ++frame) {
        const float fireTimer = d.m_gregTheOctopusValue;
        const float headTimer = d.m_caldronCannonValue;
        Update();
        Draw();
        if (d.m_gregTheOctopusValue < fireTimer)
            fires.push_back(frame);
        if (d.m_caldronCannonValue < headTimer) {
            ++headChanges;
            EXPECT_GE(d.m_hydraSpiritCapeValue, 1);
            EXPECT_LE(d.m_hydraSpiritCapeValue, 3);
        }
        if (frame == 23) {
            for (int32_t effect : {429, 430, 431, 432, 433, 434})
                EXPECT_TRUE(RunningEmitters(effect).empty()) << effect;
        }
        m_particles.Update();
    }
    EXPECT_EQ(fires, (std::vector<int>{23, 46}));
    EXPECT_EQ(headChanges, 2);
}

// Four cells 32 pixels each side and above the back point: the wings in the layer colour, the glow
// at the pulse's opacity (full for the first half of a 2 s wave, none at its trough), the right
// pair mirrored.
TEST_F(HydraSpiritCapeRenderObjectTest, WingsAndTheirPulsingGlow)
{
    WearBack(kLucidWings);
    struct Case {
        uint32_t phaseMs;
        uint32_t glowAlpha;
    };
    for (const Case& c : {Case{500, 255}, Case{1500, 0}, Case{0, 127}}) {
        SCOPED_TRACE(c.phaseMs);
        Update((c.phaseMs + 2000 - ItemClock::GameTick() % 2000) % 2000);
        ASSERT_EQ(ItemClock::GameTick() % 2000, c.phaseMs);
        Draw();
        const std::vector<ItemSpriteRow> wings = Wings();
        ASSERT_EQ(wings.size(), 4u);
        const CL_Vec2<float> s = wings[0].size;
        const ItemCell cells[] = {{0, 2}, {1, 2}, {0, 2}, {1, 2}};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ((ItemCell{wings[i].cellX, wings[i].cellY}), cells[i]) << i;
            EXPECT_EQ(wings[i].mirror, i >= 2) << i;
            EXPECT_EQ(wings[i].alignment, 1u);
            EXPECT_EQ(wings[i].at.y, wings[0].at.y);
        }
        EXPECT_FLOAT_EQ(wings[2].at.x - wings[0].at.x, 64.0f * s.x);
        EXPECT_EQ(wings[0].color, 0xFFFFFFFFu);
        EXPECT_EQ(wings[1].color, 0xFFFFFF00u | c.glowAlpha);
        EXPECT_EQ(wings[3].color, wings[1].color);
    }
}

// Standing runs the glow 927 at the avatar (on its seat while it sits) and the sparkles 925 with a
// cell range by the tick's parity; moving runs 928 and 926 instead; punch effect 167 stops all.
TEST_F(HydraSpiritCapeRenderObjectTest, WingsEmittersByMotionAndSeat)
{
    AvatarRenderData& d = WearBack(kLucidWings);
    struct Case {
        const char* name;
        float vx;
        bool seated;
        bool facingLeft;
        int32_t glow;
        int32_t sparkles;
        CL_Vec2<float> glowAt;
    };
    // The seat's point: the rectangle (90, 130)-(110, 160) on the tile grid at (96, 128), half its
    // width right, then 10 ahead (2 when facing left) and 8 down.
    const Case cases[] = {
        {"standing", 0, false, false, 927, 925, {100, 160}},
        {"walking", 40, false, false, 928, 926, {100, 160}},
        {"seated", 0, true, false, 927, 925, {116, 151}},
        {"seated facing left", 0, true, true, 927, 925, {108, 151}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Walk(c.vx);
        if (c.seated)
            Seat();
        d.m_facingLeft = c.facingLeft;
        for (uint32_t step : {16u, 17u}) {
            Update(step);
            const std::vector<ParticleEmitter*> glow = RunningEmitters(c.glow);
            const std::vector<ParticleEmitter*> sparkles = RunningEmitters(c.sparkles);
            ASSERT_EQ(glow.size(), 1u);
            ASSERT_EQ(sparkles.size(), 1u);
            EXPECT_EQ(glow[0]->m_vars.m_pos, c.glowAt);
            const bool odd = ItemClock::Now() % 2 == 1;
            EXPECT_EQ(sparkles[0]->m_vars.m_cell, odd ? CL_Vec2<int>(5, 10) : CL_Vec2<int>(0, 5)) << odd;
            EXPECT_TRUE(RunningEmitters(c.glow == 927 ? 928 : 927).empty());
            EXPECT_TRUE(RunningEmitters(c.sparkles == 925 ? 926 : 925).empty());
            Draw();
            m_particles.Update();
        }
        d.m_isSeated = 0;
    }
    d.m_punchEffectId = 167;
    Update();
    for (int32_t effect : {925, 926, 927, 928, 929})
        EXPECT_TRUE(RunningEmitters(effect).empty()) << effect;
}

// The double jump's burst (929) starts in the air while the owner's double jump is on, keeps running
// until the avatar lands and stays off on the ground.
TEST_F(HydraSpiritCapeRenderObjectTest, WingsJumpBurstFromDoubleJumpToLanding)
{
    AvatarRenderData& d = WearBack(kLucidWings);
    struct Step {
        const char* name;
        bool onGround;
        bool doubleJumped;
        size_t running;
    };
    for (const Step& step : {Step{"single jump", false, false, 0}, Step{"double jump", false, true, 1},
                             Step{"still in the air", false, false, 1}, Step{"landed", true, false, 0}}) {
        SCOPED_TRACE(step.name);
        Owner().m_bItemJump = step.doubleJumped;
        if (step.onGround)
            Walk(0.0f);
        else
            Fly(-40.0f);
        Update();
        d.m_animState = step.onGround ? kAnimStand : kAnimAir;
        d.m_onGround = step.onGround;
        auto* wings = RegistryObject<LucidWingsRenderObject>(kLucidWings);
        ASSERT_NE(wings, nullptr);
        wings->UpdateEffects(&d, false, false, false, false);
        EXPECT_EQ(RunningEmitters(929).size(), step.running);
        Draw();
    }
}

}  // namespace
