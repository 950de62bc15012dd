// The back companions on the lab's avatar: the golden heart's rings, sparks and core, the particles
// that fly to it; Greg the octopus and its head piece by motion, on a seat and in the plain form, and
// its ink while punching.
#include "itemrender/GoldenHeartAuraRenderObject.h"
#include "itemrender/GregTheOctopusRenderObject.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/SeatAnchor.h"
#include "tests/support/avatar/ItemRenderLab.h"
#include "world/Tile.h"
#include "world/WorldTileMap.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemSpriteRow;
using HeartState = GoldenHeartAuraRenderObject::State;

constexpr uint16_t kHeart = 10644;
constexpr uint16_t kOcto = 9732;

class GoldenHeartAuraRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    GoldenHeartAuraRenderObjectTest()
    {
        AddItem(kHeart, kSlotBack);
        AddItem(kOcto, kSlotBack);
    }
    AvatarRenderData& WearBack(uint16_t back)
    {
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, back, 0, 0});
        d.m_scale = {1.0f, 1.0f};
        Frame();
        return d;
    }
    std::vector<ItemSpriteRow> Sparkles() { return SpritesOf(LoadItemSheet("game/particles_large2.hxtex")); }
};

// Each ring grows from 0.7 to 1.75 over 3 s, fading as it grows (alpha 1 - size / 1.75); at its end
// it starts again at 0.7 (alpha 0.6); one not drawn for 100 ms or more resumes where it stopped.
// All sit 24 pixels above the avatar; the core 4 below it, bottom-centred.
TEST_F(GoldenHeartAuraRenderObjectTest, RingsGrowFadeAndRestart)
{
    AvatarRenderData& d = WearBack(kHeart);
    auto* heart = RegistryObject<GoldenHeartAuraRenderObject>(kHeart);
    ASSERT_NE(heart, nullptr);
    HeartState& state = *heart->GetState(&d);
    const uint32_t now = ItemClock::Now();
    struct Case {
        const char* name;
        uint32_t age;
        uint32_t sinceDrawn;
        float size;
        uint32_t alpha;
    };
    // Sizes: 0.7 + age / 3000 x 1.05.
    const Case cases[] = {
        {"new", 0, 0, 0.7f, 153},
        {"half grown", 1500, 16, 1.225f, 76},
        {"at its end", 3000, 16, 0.7f, 153},
        {"paused for half a second", 1000, 500, 0.875f, 127},
    };
    for (size_t i = 0; i < 4; ++i)
        state.m_rings[i] = {0, now - cases[i].age, now - cases[i].sinceDrawn};
    LogDraws();
    heart->RenderUnderAvatar(0.0f, 0.0f, 0);
    const std::vector<ItemSpriteRow> drawn = Sparkles();
    ASSERT_EQ(drawn.size(), 9u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].name);
        const ItemSpriteRow& ring = drawn[4 + i];
        EXPECT_EQ(ring.cellY, 2);
        EXPECT_TRUE(ring.cellX == 2 || ring.cellX == 3);
        EXPECT_NEAR(ring.size.x, cases[i].size, 1e-4f);
        EXPECT_EQ(ring.color & 0xFF, cases[i].alpha);
        EXPECT_EQ(ring.at, d.m_pos + CL_Vec2<float>(0, -24));
        EXPECT_EQ(ring.alignment, 1u);
    }
    EXPECT_EQ(state.m_rings[2].startMs, now) << "restarted";
    const ItemSpriteRow& core = drawn.back();
    EXPECT_EQ((ItemCell{core.cellX, core.cellY}), (ItemCell{1, 2}));
    EXPECT_EQ(core.at, d.m_pos + CL_Vec2<float>(0, 4));
    EXPECT_EQ(core.alignment, 2u);
    const float q = ItemClock::PulseSystem(3000);
    EXPECT_NEAR(core.size.x, (92.5f - 7.5f * q) / 100.0f, 1e-4f);
    LogDraws();
    heart->RenderUnderAvatar(0.0f, 0.0f, 0x808080FF);
    EXPECT_TRUE(Sparkles().empty()) << "tinted pass";
}

// A spark shows at its ring's last size, bright until near the end (ten times the ring's fade, at
// most 1); when its ring has ended it takes a new angle and cell.
TEST_F(GoldenHeartAuraRenderObjectTest, SparksFollowTheirRings)
{
    AvatarRenderData& d = WearBack(kHeart);
    auto* heart = RegistryObject<GoldenHeartAuraRenderObject>(kHeart);
    ASSERT_NE(heart, nullptr);
    HeartState& state = *heart->GetState(&d);
    const uint32_t now = ItemClock::Now();
    // Ring 0 at size 1.7 (age 2857): fade 1 - 1.7 / 1.75 = 0.0286, times 10 = 0.286.
    state.m_rings[0] = {0, now - 2857, now};
    state.m_rings[1] = {0, now - 3000, now};
    state.m_rings[2] = {0, now, now};
    state.m_sparks[1] = {0, 400.0f};
    state.m_sparks[2] = {1, 45.0f};
    LogDraws();
    heart->RenderUnderAvatar(0.0f, 0.0f, 0);
    const std::vector<ItemSpriteRow> drawn = Sparkles();
    ASSERT_EQ(drawn.size(), 9u);
    EXPECT_EQ(drawn[0].color & 0xFF, 72u);
    EXPECT_NE(state.m_sparks[1].angle, 400.0f) << "a new angle at its ring's end";
    EXPECT_EQ(drawn[1].rotation, state.m_sparks[1].angle);
    EXPECT_EQ(drawn[1].color & 0xFF, 0u);
    EXPECT_EQ((ItemCell{drawn[2].cellX, drawn[2].cellY}), (ItemCell{5, 2}));
    EXPECT_EQ(drawn[2].rotation, 45.0f);
    EXPECT_EQ(drawn[2].color & 0xFF, 255u);
}

// Three spark emitters (635) and one core emitter (634) start at the avatar and fly to the heart,
// each again after its period less up to 300 (150) ms; seated, the heart moves 8 to the left.
TEST_F(GoldenHeartAuraRenderObjectTest, ParticlesFlyToTheHeart)
{
    AvatarRenderData& d = WearBack(kHeart);
    auto* heart = RegistryObject<GoldenHeartAuraRenderObject>(kHeart);
    ASSERT_NE(heart, nullptr);
    m_particles.StopEmittersWhere([](ParticleEmitterVars&) { return true; });
    HeartState& state = *heart->GetState(&d);
    state.m_sparkDeadlines.fill(0);
    state.m_coreDeadline = 0;
    heart->UpdateEffects(&d, false, false, false, false);
    const uint32_t tick = ItemClock::GameTick();
    const std::vector<ParticleEmitter*> sparks = RunningEmitters(635);
    const std::vector<ParticleEmitter*> cores = RunningEmitters(634);
    ASSERT_EQ(sparks.size(), 3u);
    ASSERT_EQ(cores.size(), 1u);
    for (ParticleEmitter* e : {sparks[0], sparks[1], sparks[2], cores[0]}) {
        EXPECT_EQ(e->m_vars.m_targetPos, d.m_pos + CL_Vec2<float>(0, -24));
        EXPECT_EQ(e->m_vars.m_pos, d.m_pos);
    }
    const int32_t periods[] = {500, 700, 900};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_LE(state.m_sparkDeadlines[i], tick + periods[i]) << i;
        EXPECT_GE(state.m_sparkDeadlines[i], tick + periods[i] - 300) << i;
    }
    EXPECT_LE(state.m_coreDeadline, tick + 200);
    EXPECT_GE(state.m_coreDeadline, tick + 50);
    heart->UpdateEffects(&d, false, false, false, false);
    EXPECT_EQ(RunningEmitters(635).size(), 3u) << "none again before the deadlines";

    m_particles.StopEmittersWhere([](ParticleEmitterVars&) { return true; });
    state.m_coreDeadline = 0;
    d.m_isSeated = 1;
    heart->UpdateEffects(&d, false, false, false, false);
    const std::vector<ParticleEmitter*> seated = RunningEmitters(634);
    ASSERT_EQ(seated.size(), 1u);
    EXPECT_EQ(seated[0]->m_vars.m_targetPos, d.GetSeatPosition() + CL_Vec2<float>(-8, -24));
}

// The octopus behind the avatar and its head piece in front by motion: standing cycles the
// octopus's row 0 and the idle cells, punching, rising and falling show their own; 8 pixels up (16
// for the head piece) from the layer point, on the seat's point while seated (26 up and black on
// seat 1604, 32 up on others); green in the plain form.
TEST_F(GoldenHeartAuraRenderObjectTest, OctopusAndHeadPieceByMotionAndSeat)
{
    AvatarRenderData& d = WearBack(kOcto);
    auto* octo = RegistryObject<GregTheOctopusRenderObject>(kOcto);
    ASSERT_NE(octo, nullptr);
    octo->m_pAvatarRenderData = &d;
    octo->m_scale = {1.0f, 1.0f};
    struct Case {
        const char* name;
        uint8_t anim;
        float vy;
        ItemCell octopus;
        ItemCell piece;
    };
    const Case cases[] = {
        {"punching", kAnimPunch, 0, {0, 2}, {24, 20}},
        {"rising", kAnimAir, -40, {3, 1}, {22, 20}},
        {"falling", kAnimAir, 40, {2, 1}, {23, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.m_animState = c.anim;
        d.m_velocity = {0, c.vy};
        LogDraws();
        octo->RenderBehind(100.0f, 150.0f, 0);
        octo->RenderFront(100.0f, 150.0f, 0);
        const std::vector<ItemSpriteRow> body = SpritesOf(octo->m_pOctoSurface);
        const std::vector<ItemSpriteRow> piece = SpritesOf(octo->m_pCosmeticsSurface);
        ASSERT_EQ(body.size(), 1u);
        ASSERT_EQ(piece.size(), 1u);
        EXPECT_EQ((ItemCell{body[0].cellX, body[0].cellY}), c.octopus);
        EXPECT_EQ((ItemCell{piece[0].cellX, piece[0].cellY}), c.piece);
        EXPECT_EQ(body[0].at, (CL_Vec2<float>{100, 142}));
        EXPECT_EQ(piece[0].at, (CL_Vec2<float>{100, 134}));
        EXPECT_EQ(body[0].color, 0xFFFFFFFFu);
    }
    d.m_animState = kAnimStand;
    d.m_velocity = {};
    LogDraws();
    octo->RenderBehind(100.0f, 150.0f, 0);
    octo->RenderFront(100.0f, 150.0f, 0);
    const uint32_t step = ItemClock::GameTick() / 200;
    EXPECT_EQ(SpritesOf(octo->m_pOctoSurface).at(0).cellX, static_cast<int32_t>(step % 4));
    const ItemCell idle[] = {{18, 20}, {19, 20}, {20, 20}, {21, 20}, {18, 20}, {19, 20},
                             {20, 20}, {21, 20}, {18, 20}, {19, 20}, {18, 21}, {21, 20}};
    const ItemSpriteRow front = SpritesOf(octo->m_pCosmeticsSurface).at(0);
    EXPECT_EQ((ItemCell{front.cellX, front.cellY}), idle[step % 12]);

    Tile* seat = m_world.GetTileMap()->GetTileAtPixel(Owner().GetRect().GetCenter());
    ASSERT_NE(seat, nullptr);
    d.m_isSeated = 1;
    struct SeatCase {
        uint16_t item;
        CL_Vec2<float> at;
        uint32_t color;
    };
    // The seat's point of the rectangle (90, 130)-(110, 160) is (116, 151) facing right; seat 1604
    // moves it by its own correction, with which the octopus rises 26 instead of 32.
    const CL_Vec2<float> darkSeat = [&] {
        seat->SetForegroundRaw(1604);
        return SeatAnchor(d, {});
    }();
    for (const SeatCase& c : {SeatCase{1604, darkSeat + CL_Vec2<float>(0, -26), 0x000000FF},
                              SeatCase{0, {116, 119}, 0xFFFFFFFF}}) {
        SCOPED_TRACE(c.item);
        seat->SetForegroundRaw(c.item);
        LogDraws();
        octo->RenderBehind(100.0f, 150.0f, 0);
        const std::vector<ItemSpriteRow> body = SpritesOf(octo->m_pOctoSurface);
        ASSERT_EQ(body.size(), 1u);
        EXPECT_EQ(body[0].color, c.color);
        EXPECT_EQ(body[0].at, c.at);
    }
    d.m_isSeated = 0;
    seat->SetForegroundRaw(0);
    d.m_ownerStateFlags |= 0x10000;
    Frame();
    const std::vector<ItemSpriteRow> plain = SpritesOf(octo->m_pCosmeticsSurface);
    ASSERT_EQ(plain.size(), 1u) << "drawn in front while the specials are off";
    EXPECT_EQ(plain[0].color, 0x00FF00FFu);
}

// Punching shoots ink (399) every 0.25 s: the timer passes 0.25 on the 17th 16 ms frame; the ink
// starts 4 pixels behind and 16 above the avatar's whole-pixel position, aimed at the punched point.
TEST_F(GoldenHeartAuraRenderObjectTest, OctopusInkWhilePunching)
{
    AvatarRenderData& d = WearBack(kOcto);
    d.m_pos = {100.4f, 160.7f};
    m_particles.StopEmittersWhere([](ParticleEmitterVars&) { return true; });
    d.m_gregTheOctopusValue = 0.0f;
    HoldPunch(true);
    std::vector<int> shots;
    for (int frame = 1; frame <= 36; ++frame) {
        const float before = d.m_gregTheOctopusValue;
        Update(16);
        Draw();
        if (d.m_gregTheOctopusValue < before) {
            shots.push_back(frame);
            std::vector<ParticleEmitter*> ink = RunningEmitters(399);
            ASSERT_FALSE(ink.empty());
            EXPECT_EQ(ink.back()->m_vars.m_cell, CL_Vec2<int>(3, 7));
            EXPECT_EQ(ink.back()->m_vars.m_targetPos, d.m_targetPos);
            EXPECT_EQ(ink.back()->m_vars.m_pos, (CL_Vec2<float>{96, 144}));
        }
        m_particles.Update();
    }
    HoldPunch(false);
    EXPECT_EQ(shots, (std::vector<int>{17, 34}));
}

}  // namespace
