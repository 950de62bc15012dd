// The per-frame step of an avatar's render state, frame by frame under the lab's clocks: effect
// ticks, scale easing, the respawn hiding, wings, seats, the timed emitter and the punch time.
#include "avatar/AvatarRenderData.h"

#include "avatar/NetAvatar.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "source/particles/Particle.h"
#include "source/particles/ParticleManager.h"
#include "tests/support/avatar/AvatarLabHost.h"
#include "tests/support/avatar/LabCounts.h"
#include "tests/support/avatar/RecordingRenderObject.h"
#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/WorldBlobBuilder.h"
#include "world/Tile.h"
#include "world/World.h"
#include "world/WorldTileMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

class AvatarFrameUpdateTest : public testsupport::HeadlessTest {
protected:
    // The clocks start well past the 600 ms after tick 0 in which a record counts as just respawned.
    AvatarFrameUpdateTest() { m_host.Advance(10000); }

    ~AvatarFrameUpdateTest() override { m_host.tileMap = nullptr; }

    void Frame(uint32_t ms)
    {
        m_host.Advance(ms);
        m_record.Update();
    }

    // An empty loaded world of 4 × 4 tiles whose tile map the record sees.
    WorldTileMap& UseWorld()
    {
        m_world = std::make_unique<World>();
        const std::vector<uint8_t> bytes = testsupport::WorldBlobBuilder(4, 4).Build();
        EXPECT_TRUE(m_world->LoadFromMem(bytes.data(), bytes.size(), kFormClient));
        m_host.tileMap = m_world->GetTileMap();
        return *m_host.tileMap;
    }

    testsupport::AvatarLabHost m_host;
    ParticleManager m_particles;
    AvatarRenderData m_record;
    std::unique_ptr<World> m_world;
};


TEST_F(AvatarFrameUpdateTest, LongFrameRaisesEachEffectTickOnceAndKeepsTheAccumulatorsCapped)
{
    Frame(700);
    EXPECT_TRUE(m_record.m_effectTicks.tick300);
    EXPECT_TRUE(m_record.m_effectTicks.tick100);
    EXPECT_TRUE(m_record.m_effectTicks.tick50);
    EXPECT_FALSE(m_record.m_effectTicks.tick2000);
    for (int frame = 0; frame < 5; ++frame) {
        Frame(700);
        EXPECT_LE(m_record.m_tickAccum300, 0.6f + 0.7f - 0.3f);
        EXPECT_LE(m_record.m_tickAccum100, 0.3f + 0.7f - 0.1f);
        EXPECT_LE(m_record.m_tickAccum50, 0.15f + 0.7f - 0.05f);
        EXPECT_LE(m_record.m_tickAccum2000, 2.5f + 0.7f);
    }
    // 16 ms frames: the 0.1 s tick comes every sixth or seventh frame.
    m_record.m_tickAccum100 = 0;
    int ticks = 0;
    for (int frame = 0; frame < 100; ++frame) {
        Frame(16);
        ticks += m_record.m_effectTicks.tick100 ? 1 : 0;
    }
    EXPECT_NEAR(ticks, 16, 1);
}

TEST_F(AvatarFrameUpdateTest, ScaleEasesTowardTheBodyScaleAndHidesJustAfterARespawn)
{
    m_record.m_bodyScale = {1.5f, 0.5f};
    Frame(100);
    EXPECT_FLOAT_EQ(m_record.m_scale.x, 1.2f);
    EXPECT_FLOAT_EQ(m_record.m_scale.y, 0.8f);
    Frame(1000);
    EXPECT_EQ(m_record.m_scale, CL_Vec2<float>(1.5f, 0.5f));
    m_record.m_bodyScale = {9, -3};
    Frame(16);
    EXPECT_EQ(m_record.m_bodyScale, CL_Vec2<float>(2, 0.01f));

    m_record.m_hideUntilBase = m_host.nowTick;
    Frame(500);
    EXPECT_EQ(m_record.m_scale, CL_Vec2<float>(0, 0));
    Frame(200);
    EXPECT_NE(m_record.m_scale, CL_Vec2<float>(0, 0));
}

TEST_F(AvatarFrameUpdateTest, WingsOfBackItem9422FlapOnTheGroundForEver)
{
    m_record.m_clothes[kSlotBack] = 9422;
    m_record.m_wingFrame = 0;
    Frame(100);
    EXPECT_EQ(m_record.m_wingState, 6);
    EXPECT_FLOAT_EQ(m_record.m_wingFrame, 1.2f);
    for (int frame = 0; frame < 2; ++frame)
        Frame(100);
    EXPECT_EQ(m_record.m_wingState, 7);  // reached 3, now falls at 12 a second
    Frame(100);
    EXPECT_FLOAT_EQ(m_record.m_wingFrame, 3.6f - 1.2f);
    for (int frame = 0; frame < 3; ++frame)
        Frame(100);
    EXPECT_EQ(m_record.m_wingState, 6);

    m_record.m_clothes[kSlotBack] = 0;
    m_record.m_onGround = 0;
    m_record.m_wingState = 0;
    Frame(16);
    EXPECT_EQ(m_record.m_wingState, 1);
}

TEST_F(AvatarFrameUpdateTest, StandingStillOnASeatSitsAfterTwoSecondsAndMovingStandsUp)
{
    UseWorld().GetTile(1, 1)->m_foreground = 218;
    m_record.m_rect = {34, 34, 62, 64};
    m_record.m_pos = {48, 64};

    for (int frame = 0; frame < 15; ++frame)
        Frame(125);
    EXPECT_FALSE(m_record.m_isSeated);
    Frame(125);
    EXPECT_TRUE(m_record.m_isSeated);

    m_record.m_velocity = {10, 0};
    Frame(16);
    EXPECT_FALSE(m_record.m_isSeated);
    EXPECT_EQ(m_record.m_seatTimer, 0);
}

// Each frame the record takes its owner's facing, punch effect, speeds (extreme ones cut to 8000),
// ground, water and jump flags, team and face; a turn of the record goes back to the owner, so the
// next frame keeps it.
TEST_F(AvatarFrameUpdateTest, EachFrameTakesTheOwnersStateAndATurnGoesBackToIt)
{
    NetAvatar owner;
    owner.m_pos = {90, 170};
    owner.m_size = {20, 30};
    owner.m_bFacingLeft = true;
    owner.m_punchEffect = 111;
    owner.m_speedX = 1.0e9f;
    owner.m_speedY = -30;
    owner.m_bOnGround = false;
    owner.m_bInWater = true;
    owner.m_bItemJump = true;
    owner.m_bGlideJump = true;
    owner.m_battleTeam = 2;
    owner.m_faceExpression = 5;
    m_record.SyncFromOwner(owner);
    EXPECT_EQ(m_record.m_facingLeft, 1);
    EXPECT_EQ(m_record.m_armPivot, CL_Vec2<float>(107, 188)) << "the pivot of the left-facing arm";
    EXPECT_EQ(m_record.m_punchEffectId, 111u);
    EXPECT_EQ(m_record.m_velocity, CL_Vec2<float>(8000, -30));
    EXPECT_EQ(m_record.m_onGround, 0);
    EXPECT_EQ(m_record.m_inWater, 1);
    EXPECT_EQ(m_record.m_itemJumpUsed, 1);
    EXPECT_EQ(m_record.m_itemGlideUsed, 1);
    EXPECT_EQ(m_record.m_battleTeam, 2);
    EXPECT_EQ(m_record.m_faceExpression, 5);

    EXPECT_EQ(m_record.m_ownerStateFlags, 0u);
    owner.m_stateFlags = 0x10004;
    owner.m_stateFlags2 = 0x80400;
    m_record.SyncFromOwner(owner);
    EXPECT_EQ(m_record.m_ownerStateFlags, 0x10004u) << "the first word: specials off, invisible";
    EXPECT_EQ(m_record.m_stateFlags, 0x80400u);
    EXPECT_EQ(m_record.m_roleSkin.m_role, kNoRole);
    owner.m_avatarData.SetRoleSkin(2);
    m_record.SyncFromOwner(owner);
    EXPECT_EQ(m_record.m_roleSkin.m_role, 2u) << "the owner's role skin";

    m_record.TurnTowardTarget(false, false);
    EXPECT_FALSE(owner.m_bFacingLeft);
    m_record.SyncFromOwner(owner);
    EXPECT_EQ(m_record.m_facingLeft, 0);
}

// The owner's hair and eye colours, third state word and hurt and movement flags come over every
// frame; an eye colour of 0 stands for the default white eyes with black lenses.
TEST_F(AvatarFrameUpdateTest, EachFrameTakesTheOwnersColoursThirdWordAndHurtAndMoveFlags)
{
    NetAvatar owner;
    m_record.m_hairColor = 0x12345678;
    m_record.m_eyeColor = 0x11111111;
    m_record.m_eyeLensColor = 0x22222222;
    m_record.m_stateFlags2 = 0x40;
    m_record.m_hurtFlag = 1;
    m_record.m_ownerMoveFlag = 1;
    m_record.SyncFromOwner(owner);
    EXPECT_EQ(m_record.m_hairColor, 0u);
    EXPECT_EQ(m_record.m_eyeColor, 0xFFFFFFFFu);
    EXPECT_EQ(m_record.m_eyeLensColor, 0x000000FFu);
    EXPECT_EQ(m_record.m_stateFlags2, 0u);
    EXPECT_EQ(m_record.m_hurtFlag, 0);
    EXPECT_EQ(m_record.m_ownerMoveFlag, 0);

    owner.m_hairColor = 0xAA5500FF;
    owner.m_eyeColor = 0x00FF00FF;
    owner.m_eyeLensColor = 0xFF0000FF;
    owner.m_stateFlags3 = 0x1040;
    owner.m_bHurtFlag = true;
    owner.m_bMoveFlag = true;
    m_record.SyncFromOwner(owner);
    EXPECT_EQ(m_record.m_hairColor, 0xAA5500FFu);
    EXPECT_EQ(m_record.m_eyeColor, 0x00FF00FFu);
    EXPECT_EQ(m_record.m_eyeLensColor, 0xFF0000FFu);
    EXPECT_EQ(m_record.m_stateFlags2, 0x1040u);
    EXPECT_EQ(m_record.m_hurtFlag, 1);
    EXPECT_EQ(m_record.m_ownerMoveFlag, 1);
}

// A seated avatar faces the way its seat's tile is drawn, except on seat 10254 in tile state 2,
// which faces it the other way; seat 8966 keeps the avatar's own facing.
TEST_F(AvatarFrameUpdateTest, ASeatedAvatarFacesItsSeatAndSeat10254InStateTwoTheOtherWay)
{
    Tile& seat = *UseWorld().GetTile(1, 1);
    struct Case {
        uint16_t item;
        bool flipped;
        uint16_t state;
        uint8_t facingLeft;
    };
    const Case cases[] = {
        {10254, false, 0, 0}, {10254, false, 2, 1}, {10254, true, 2, 0}, {10254, true, 1, 1}, {218, false, 2, 0},
        {8966, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << " flipped " << c.flipped << " state " << c.state);
        seat.m_foreground = c.item;
        seat.m_flags = c.flipped ? TILEFLAG_FLIPPED : 0;
        seat.m_tileStateValue = c.state;
        NetAvatar owner;
        owner.m_pos = {34, 34};
        owner.m_size = {28, 30};
        owner.m_bFacingLeft = true;
        AvatarRenderData record;
        record.m_isSeated = 1;
        record.SyncFromOwner(owner);
        EXPECT_EQ(record.m_facingLeft, c.facingLeft);
        EXPECT_EQ(owner.m_bFacingLeft, c.facingLeft != 0) << "the owner keeps the seat's facing";
    }
}

// The body scale comes from the first rule that applies: a scale tile by its column and the owner's
// user id, a stretching background by its column, the state the owner had a frame before, hand 8498.
TEST_F(AvatarFrameUpdateTest, TheBodyScaleFollowsTheTileUnderTheAvatarAndTheOwnersState)
{
    WorldTileMap& map = UseWorld();
    struct Case {
        float x;
        uint16_t foreground;
        uint16_t background;
        int32_t userId;
        uint32_t secondWord;
        uint16_t hand;
        uint8_t state;
        CL_Vec2<float> scale;
    };
    const Case cases[] = {
        {38, 6296, 0, 0, 0x400, 0, kAnimStand, {0.55f, 0.55f}},  // odd column: (1 + 0) mod 4
        {70, 6296, 0, 3, 0, 0, kAnimStand, {1.5f, 1.5f}},        // even column: (2 + 3) mod 6
        {38, 0, 1872, 0, 0x400, 0, kAnimStand, {0.75f, 1.5f}},
        {70, 0, 1872, 0, 0, 0, kAnimStand, {1.5f, 0.75f}},
        {38, 0, 0, 0, 0x20000400, 0, kAnimStand, {1.5f, 0.75f}},
        {38, 0, 0, 0, 0x2400, 0, kAnimStand, {0.5f, 0.5f}},
        {38, 0, 0, 0, 0x2000, 8498, kAnimStand, {1.25f, 1.25f}},
        {38, 0, 0, 0, 0, 8498, kAnimStand, {1.25f, 1.0f}},
        {38, 0, 0, 0, 0, 0, kAnimStand, {1, 1}},
        {38, 6296, 0, 0, 0x400, 0, kAnimDying, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " fg " << c.foreground << " bg " << c.background
                                        << " word " << c.secondWord << " hand " << c.hand);
        NetAvatar owner;
        owner.m_pos = {c.x, 34};
        owner.m_size = {20, 30};
        owner.m_userID = c.userId;
        owner.m_stateFlags2 = c.secondWord;
        owner.m_clothes[kSlotHand] = c.hand;
        Tile* under = map.GetTile(c.x < 64 ? 1 : 2, 1);
        under->m_foreground = c.foreground;
        under->m_background = c.background;
        AvatarRenderData record;
        record.m_animState = c.state;
        record.m_bodyScale = {2, 2};
        record.SyncFromOwner(owner);  // the rectangle and the state words of this frame
        record.SyncFromOwner(owner);
        EXPECT_EQ(record.m_bodyScale, c.scale);
        under->m_foreground = 0;
        under->m_background = 0;
    }
}

// An avatar on the ground stands on a bobbing floor when the block under its feet is an even item of
// visual kind 9 or 10 that is solid or a platform.
TEST_F(AvatarFrameUpdateTest, BobbingFloorsAreEvenItemsOfTheirVisualKinds)
{
    testsupport::ItemsDatBuilder items;
    items.Place(0, 0).collisionType = 0;
    items.Place(2, 17).visualEffect = 9;
    items.Place(3, 17).visualEffect = 9;
    items.Place(4, 17).visualEffect = 10;
    items.Place(6, 17).visualEffect = 8;
    ItemInfo& loose = items.Place(8, 17);
    loose.visualEffect = 10;
    loose.collisionType = 0;
    ASSERT_TRUE(items.LoadInto(*GetItemInfoManager()));
    WorldTileMap& map = UseWorld();
    NetAvatar owner;
    owner.m_pos = {38, 34};
    owner.m_size = {20, 30};
    m_record.m_pNetAvatar = &owner;

    struct Case {
        uint16_t floor;
        uint8_t onGround;
        uint8_t bobbing;
    };
    m_host.worldBobOffset = {3, 4};
    const Case cases[] = {{2, 1, 1}, {4, 1, 1}, {2, 0, 0}, {3, 1, 0}, {6, 1, 0}, {8, 1, 0}, {0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.floor << " on ground " << int(c.onGround));
        map.GetTile(1, 2)->m_foreground = c.floor;
        m_record.m_onGround = c.onGround;
        Frame(16);
        EXPECT_EQ(m_record.m_onBobbingTile, c.bobbing);
        // The world's bob (screen pixels at zoom 1) moves the avatar with the floor, 2 pixels lower.
        EXPECT_EQ(m_record.m_renderOffset, c.bobbing ? CL_Vec2<float>(3, 6) : CL_Vec2<float>(0, 0));
    }
    testsupport::ClearItemDatabase();
}

// The frame moves the owner's pet, unless the owner fights a pet or card battle; taking up a companion
// hand item restarts the pet's idle time.
TEST_F(AvatarFrameUpdateTest, ThePetMovesWithTheFrameOutsideBattlesAndACompanionWakesIt)
{
    NetAvatar owner;
    m_record.m_pNetAvatar = &owner;
    struct Case {
        int32_t petBattle;
        int32_t cardBattle;
        bool grows;
    };
    const Case cases[] = {{-1, -1, true}, {0, -1, false}, {-1, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pet battle " << c.petBattle << " card battle " << c.cardBattle);
        owner.m_petBattleID = c.petBattle;
        owner.m_cardBattleID = c.cardBattle;
        owner.m_pet.m_scale = 0.5f;
        Frame(100);
        EXPECT_EQ(owner.m_pet.m_scale > 0.5f, c.grows);
    }

    owner.m_petBattleID = 0;
    owner.m_pet.m_idleTime = 5;
    owner.m_clothes[kSlotHand] = 10288;
    Frame(16);
    EXPECT_EQ(owner.m_pet.m_idleTime, 0.0f);
    EXPECT_EQ(m_record.m_companionActive, 1);
    owner.m_pet.m_idleTime = 5;
    Frame(16);
    EXPECT_EQ(owner.m_pet.m_idleTime, 5.0f) << "only the first frame with the companion";
}

TEST_F(AvatarFrameUpdateTest, TimedEmitterFollowsTheAvatarUntilItsTimeIsUp)
{
    const EmitterHandle timed = m_particles.StartOwnedEmitter(732, {0, 0}, 0, false, m_record.GetOwnEmitterOwner());
    const int32_t slot = timed.m_slot;
    ASSERT_NE(slot, -1);
    m_record.m_timedEmitterSlot = timed;
    m_record.m_timedEmitterStartTick = m_host.nowTick;
    m_record.m_timedEmitterDuration = 500;
    m_record.m_timedEmitterType = 732;
    m_record.m_pos = {100, 200};
    m_record.m_scale = {2, 2};
    m_record.m_bodyScale = {2, 2};
    // The pose of the frame picks its own face later on; the worn objects see the effect's face.
    testsupport::RenderObjectJournal journal;
    testsupport::RecordingRenderObject worn(48, journal);
    worn.frameHook = true;
    m_record.m_renderObjects = {&worn};

    Frame(100);
    EXPECT_EQ(m_particles.GetEmitter(slot)->m_vars.m_pos, CL_Vec2<float>(100, 168));
    EXPECT_EQ(worn.faceFrameAtHook, 17);
    Frame(400);
    EXPECT_EQ(m_record.m_timedEmitterSlot.m_slot, -1);
    EXPECT_EQ(m_record.m_timedEmitterStartTick, 0u);
    EXPECT_FALSE(m_particles.GetEmitter(slot)->m_bActive);
}

TEST_F(AvatarFrameUpdateTest, PunchTimeRunsOnlyWhilePunchingAndOtherStatesDropThePunchEmitter)
{
    m_record.m_animState = kAnimPunch;
    Frame(30);
    Frame(30);
    EXPECT_EQ(m_record.m_punchTime, 60u);
    m_record.m_punchEmitterSlot = m_particles.StartOwnedEmitter(5, {0, 0}, 0, false, m_record.GetOwnEmitterOwner());
    const int32_t slot = m_record.m_punchEmitterSlot.m_slot;
    m_record.m_armScale = {2, 3};
    m_record.m_animState = kAnimStand;
    Frame(30);
    EXPECT_EQ(m_record.m_punchTime, 0u);
    EXPECT_EQ(m_record.m_punchEmitterSlot.m_slot, -1);
    EXPECT_EQ(m_record.m_armScale, CL_Vec2<float>(1, 1));
    EXPECT_FALSE(m_particles.GetEmitter(slot)->m_bActive);
}

TEST_F(AvatarFrameUpdateTest, DyingAvatarsShedTheirItemsParticlesTenAFrameAtMost)
{
    auto countOf = [this](int32_t type) { return testsupport::CountLegacyParticles(m_particles, type); };
    m_record.m_rect = {90, 170, 110, 200};
    m_record.m_pos = {100, 200};
    m_record.m_deathDrawPos = m_record.m_pos;
    m_record.m_clothes[kSlotBack] = 1934;
    m_record.m_animState = kAnimDying;
    m_record.m_particleAccum = 0;
    Frame(160);
    EXPECT_EQ(countOf(99), 3);

    m_record.m_disguiseActive = 1;
    Frame(160);
    EXPECT_EQ(countOf(99), 3);
    EXPECT_LT(m_record.m_particleAccum, 0.05f) << "drained while disguised, nothing shown";

    m_record.m_disguiseActive = 0;
    Frame(500);  // a long frame drains the capped half second only (ten steps, less a float's rounding)
    EXPECT_GE(countOf(99) - 3, 9);
    EXPECT_LE(countOf(99) - 3, 10);
    Frame(300);  // past the first second of the death: no more
    EXPECT_LE(countOf(99) - 3, 10);
}

TEST_F(AvatarFrameUpdateTest, TheRespawnBurstOfHat4820ComesOnce)
{
    m_record.m_rect = {90, 170, 110, 200};
    m_record.m_clothes[kSlotHat] = 4820;
    m_record.m_respawnBurstPending = 1;
    Frame(16);
    EXPECT_EQ(testsupport::CountLegacyParticles(m_particles, 43), 16);
    EXPECT_EQ(m_record.m_respawnBurstPending, 0);
}

// After the death animation the trail of hat 4820 runs from where the avatar died to the centre of
// its checkpoint, a spark every 0.05 s at the point reached so far.
TEST_F(AvatarFrameUpdateTest, TheDeathTrailOfHat4820RunsToTheCheckpoint)
{
    UseWorld().GetTile(2, 1)->m_foreground = 410;
    NetAvatar owner;
    owner.m_respawnTileIndex = 1 * 4 + 2;
    owner.m_clothes[kSlotHat] = 4820;
    m_record.m_pNetAvatar = &owner;
    m_record.m_animState = kAnimDying;
    m_record.m_deathTrailStart = {100, 100};

    struct Case {
        float animTime;
        int sparks;
    };
    // Spun 0.05 s further, the first finds the trail 55% of the way to (80, 48).
    const Case cases[] = {{0.9f, 0}, {1.5f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animTime);
        ParticleManager particles;
        m_record.m_animTime = c.animTime;
        m_record.m_particleAccum = 0;
        Frame(50);
        std::vector<const Particle*> sparks;
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i) {
            if (particles.GetParticle(i)->m_type == 2)
                sparks.push_back(particles.GetParticle(i));
        }
        ASSERT_EQ(static_cast<int>(sparks.size()), c.sparks);
        if (c.sparks == 1) {
            EXPECT_NEAR(sparks[0]->m_x, 89.0f, 0.01f);
            EXPECT_NEAR(sparks[0]->m_y, 71.4f, 0.01f);
        }
    }
}

// Where the death trail passes a glowing tile, the tile's glow drops to (0.4, 0.65) and its eight
// neighbours keep a share of theirs, the side ones less than the diagonal ones; a tile without glow
// leaves its neighbours as they are.
TEST_F(AvatarFrameUpdateTest, TheDeathTrailDimsAGlowingTileAndItsNeighbours)
{
    WorldTileMap& map = UseWorld();
    map.GetTile(2, 1)->m_foreground = 410;
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 1; x < 4; ++x) {
            map.GetTile(x, y)->m_glowValue = 1;
            map.GetTile(x, y)->m_glowValue2 = 1;
        }
    }
    NetAvatar owner;
    owner.m_respawnTileIndex = 1 * 4 + 2;
    owner.m_clothes[kSlotHat] = 4820;
    m_record.m_pNetAvatar = &owner;
    m_record.m_animState = kAnimDying;
    m_record.m_animTime = 1.5f;
    // Starting at the checkpoint's centre, the trail stays on its tile.
    m_record.m_deathTrailStart = {80, 48};
    m_record.m_particleAccum = 0;
    Frame(50);
    const Tile& centre = *map.GetTile(2, 1);
    EXPECT_FLOAT_EQ(centre.m_glowValue, 0.4f);
    EXPECT_FLOAT_EQ(centre.m_glowValue2, 0.65f);
    for (const auto& [x, y] : {std::pair{1, 0}, std::pair{3, 0}, std::pair{1, 2}, std::pair{3, 2}}) {
        EXPECT_FLOAT_EQ(map.GetTile(x, y)->m_glowValue, 0.8f);
        EXPECT_FLOAT_EQ(map.GetTile(x, y)->m_glowValue2, 0.9f);
    }
    for (const auto& [x, y] : {std::pair{2, 0}, std::pair{1, 1}, std::pair{3, 1}, std::pair{2, 2}}) {
        EXPECT_FLOAT_EQ(map.GetTile(x, y)->m_glowValue, 0.65f);
        EXPECT_FLOAT_EQ(map.GetTile(x, y)->m_glowValue2, 0.8f);
    }

    map.GetTile(2, 1)->m_glowValue = 0;
    m_record.m_particleAccum = 0;
    Frame(50);
    EXPECT_FLOAT_EQ(map.GetTile(1, 1)->m_glowValue, 0.65f);
}

TEST_F(AvatarFrameUpdateTest, EachKindOfDeathRunsItsCourse)
{
    struct Case {
        const char* what;
        int32_t weather;
        uint16_t hand;
        uint16_t feet;
        uint8_t pulled;
        int32_t kind;
        bool vanishes;  // the body scale is set to nothing after the first second
    };
    const Case cases[] = {
        {"spin", 0, 0, 0, 0, 0, true},
        {"weather 9 drifts, whatever the hand", 9, 6875, 0, 0, 1, false},
        {"gauntlet shake", 0, 6875, 0, 0, 3, true},
        {"pull (shrinks by steps instead)", 0, 0, 0, 1, 2, false},
        {"feet 7762", 0, 0, 7762, 0, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_host.weather = c.weather;
        AvatarRenderData record;
        record.m_rect = {90, 170, 110, 200};
        record.m_pos = record.m_deathDrawPos = {100, 200};
        record.m_clothes[kSlotHand] = c.hand;
        record.m_clothes[kSlotFeet] = c.feet;
        record.m_pullActive = c.pulled;
        record.m_animState = kAnimDying;
        EXPECT_EQ(record.GetDeathKind(), c.kind);
        int frames = 0;
        while (record.m_animState == kAnimDying && frames < 400) {
            m_host.Advance(16);
            record.Update();
            ++frames;
            if (c.kind == 4) {
                EXPECT_EQ(record.m_scale, CL_Vec2<float>(0, 0)) << "never drawn";
            }
        }
        EXPECT_NEAR(frames * 0.016f, 2.5f, 0.02f);
        EXPECT_EQ(record.m_bodyScale == CL_Vec2<float>(0, 0), c.vanishes);
    }
}

}  // namespace
