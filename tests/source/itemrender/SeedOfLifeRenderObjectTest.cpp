// The Seed of Life set worn by the lab's avatar: the protocol that serves it, the flame's orbit
// behind and in front of the body, its seat and shadow rules, and the whip's back piece.
#include "itemrender/SeedOfLifeRenderObject.h"
#include "tests/support/avatar/OrbitSetLab.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr uint16_t kSeedWhip = 4778;
constexpr uint16_t kSeedFlameExtra = 5170;
constexpr uint16_t kSeedPlainExtra = 5164;
constexpr const char* kSeedFlameSheet = "game/particles.hxtex";
constexpr const char* kSeedWhipSheet = "game/player_handitem4.hxtex";
constexpr const char* kSeedBackSheet = "game/player_back2.hxtex";

using testsupport::ItemSpriteRow;

// The flame's cells flicker on the system clock, so a frame at a game tick starts it from 0.
class SeedOfLifeRenderObjectTest : public testsupport::OrbitSetLab {
protected:
    SeedOfLifeRenderObjectTest()
        : OrbitSetLab({.item = kSeedWhip,
                       .slot = kSlotHand,
                       .cellX = 2,
                       .cellY = 3,
                       .textureFile = "particles8.hxtex",
                       .pairedSheet = kSeedWhipSheet,
                       .orbitSheet = kSeedFlameSheet,
                       .systemTickAtGameTick = 0})
    {
    }

    // The flame was drawn before the avatar's head, that is, in the behind pass.
    bool FlameDrawnBehind() const
    {
        const SurfaceAnim* flame = LoadItemSheet(kSeedFlameSheet);
        const auto& frames = m_log.m_frames;
        const auto first = std::find_if(frames.begin(), frames.end(),
                                        [&](const auto& f) { return f.frame.sheet == flame; });
        const auto head = std::find_if(frames.begin(), frames.end(),
                                       [&](const auto& f) { return f.frame.sheet == m_renderer->m_pPlayerHead; });
        return first < head;
    }
};

// Up to protocol 32 the pieces stay empty: no sheet, no item id, and nothing drawn or advanced; from
// 33 on the whip reports the hand item and the flame draws.
TEST_F(SeedOfLifeRenderObjectTest, ServedFromProtocol33)
{
    ExpectServedFromProtocol33<SeedOfLifeWhipOfTruth_2, SeedOfLifeOrbitFlame>(
        kSeedFlameExtra,
        {.pairedEntry = 5166, .pairedItem = 4778, .pairedSlot = 5, .orbitEntry = kSeedFlameExtra, .orbitItem = 5168},
        [&] { FrameAtGameTick(100500); },
        [&](bool served, SeedOfLifeOrbitFlame& flame) {
            EXPECT_EQ(flame.m_orbit, served ? 1.0f : 0.0f);
            EXPECT_EQ(DrawsOf(kSeedFlameSheet).size(), served ? 1u : 0u);
            EXPECT_EQ(DrawsOf(kSeedWhipSheet).empty(), !served);
            EXPECT_EQ(DrawsOf(kSeedBackSheet).empty(), !served);
        });
}

// The orbit: one turn per 2 s of game time, 24 pixels to either side of the point 16 above the
// avatar's (100, 160). At the middle the flame is (1 - 0.25) x 0.75 = 0.5625 behind on the way
// down and (1 + 0.25) x 0.75 = 0.9375 in front on the way up; at the turning points 0.75.
TEST_F(SeedOfLifeRenderObjectTest, FlameCirclesBehindAndInFront)
{
    WearSet(kSeedFlameExtra);
    ExpectOrbitAtGameTicks({10, 13}, 144.0f, 0xFFFFFFFF, [&] { return FlameDrawnBehind(); },
                           {
                               {101000, true, 100.0f, 0.5625f},
                               {101500, true, 76.0f, 0.75f},
                               {102000, false, 100.0f, 0.9375f},
                               {102500, false, 124.0f, 0.75f},
                           });
    // The two cells flicker every 200 ms of the system clock, which runs while the game is paused;
    // the orbit holds then, and an unchanged value stays where it was.
    m_host.systemTick = 200;
    Frame(0);
    const std::vector<ItemSpriteRow> held = OrbitSprites();
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].cellX, 11);
    EXPECT_NEAR(held[0].at.x, 124.0f, 0.01f);
}

// A fresh flame has no change yet (0 and 0) and is drawn in front; a translucent pass draws none;
// a seated avatar's flame is centred on the seat tile and raised 4 more on seat 1604, 8 on others.
TEST_F(SeedOfLifeRenderObjectTest, FlameFirstFrameShadowAndSeat)
{
    AvatarRenderData& d = WearSet(kSeedFlameExtra);
    m_host.gameTick = 100000;
    Frame(0);
    auto* flame = RegistryObject<SeedOfLifeOrbitFlame>(kSeedFlameExtra);
    EXPECT_EQ(flame->m_prevOrbit, 0.0f);
    ASSERT_EQ(OrbitSprites().size(), 1u);
    EXPECT_FALSE(FlameDrawnBehind());
    EXPECT_NEAR(OrbitSprites()[0].size.x, 0.9375f, 0.001f);

    LogDraws();
    flame->RenderFront(0.0f, 0.0f, 0xFFFFFF80);
    EXPECT_TRUE(OrbitSprites().empty());

    Tile* seat = m_world.GetTileMap()->GetTileAtPixel(Owner().GetRect().GetCenter());
    ASSERT_NE(seat, nullptr);
    d.m_isSeated = 1;
    for (const auto& [item, y] : {std::pair<uint16_t, float>{1604, 140.0f}, {0, 136.0f}}) {
        SCOPED_TRACE(item);
        seat->SetForegroundRaw(item);
        LogDraws();
        flame->RenderFront(0.0f, 0.0f, 0);
        const std::vector<ItemSpriteRow> drawn = OrbitSprites();
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_NEAR(drawn[0].at.x, seat->GetCenterPos().x, 0.01f);
        EXPECT_NEAR(drawn[0].at.y, y, 0.01f);
    }
}

// The back piece: cell (0 or 1, 4) at the avatar's point, bottom centre, mirrored with the facing;
// in the shadow pass it takes the pass colour and the shadow's (-4, +4). Without the whip in the
// hand (the set worn through the extra item alone) it is not drawn.
TEST_F(SeedOfLifeRenderObjectTest, BackPieceFollowsTheWhip)
{
    AvatarRenderData& d = WearSet(kSeedFlameExtra);
    d.m_facingLeft = 1;
    Frame(0);
    auto* whip = RegistryObject<SeedOfLifeWhipOfTruth_2>(5166);
    ASSERT_NE(whip, nullptr);
    m_host.systemTick = 200;
    LogDraws();
    whip->RenderBehind(0.0f, 0.0f, 0);
    whip->RenderBehind(0.0f, 0.0f, 0x00000060);
    testsupport::ExpectSprites(SpritesOf(whip->m_pBackSurface),
                               {{1, 4, {100.0f, 160.0f}, {1.0f, 1.0f}, 2, 0xFFFFFFFF, 0.0f, {}, true},
                                {1, 4, {96.0f, 164.0f}, {1.0f, 1.0f}, 2, 0x00000060, 0.0f, {}, true}});

    d.m_clothes[kSlotHand] = 0;
    LogDraws();
    whip->RenderBehind(0.0f, 0.0f, 0);
    EXPECT_TRUE(SpritesOf(whip->m_pBackSurface).empty());
}

// The whip: row 7 of the set's sheet at the front arm's point (x - 7, y - 14 facing right), turned
// with the front arm, cell 1 while punching; the extra item 5164 gives the first whip piece.
TEST_F(SeedOfLifeRenderObjectTest, WhipCellsFollowThePunch)
{
    AvatarRenderData& d = WearSet(kSeedPlainExtra);
    Frame(0);
    auto* whip = RegistryObject<SeedOfLifeWhipOfTruth_1>(5162);
    ASSERT_NE(whip, nullptr);
    EXPECT_NE(std::find(d.m_renderObjects.begin(), d.m_renderObjects.end(), whip), d.m_renderObjects.end());
    d.m_frontArmAngle = 30.0f;
    for (const uint8_t state : {uint8_t{kAnimStand}, uint8_t{kAnimPunch}}) {
        SCOPED_TRACE(static_cast<int>(state));
        d.m_animState = state;
        LogDraws();
        whip->RenderHandItem(50.0f, 80.0f, 0.0f, kSeedWhip, 0xFFFFFFFF, 0xFFFFFFFF, false, 0);
        testsupport::ExpectSprites(
            SpritesOf(whip->m_pSurface),
            {{state == kAnimPunch ? 1 : 0, 7, {43.0f, 66.0f}, {1.0f, 1.0f}, 5, 0xFFFFFFFF, 30.0f, {0.0f, 1.0f}, false}});
    }
}

}  // namespace
