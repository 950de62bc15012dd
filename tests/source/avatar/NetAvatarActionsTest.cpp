// The local player's actions and what tiles, pushes and the server do to an avatar: punches ahead,
// doors, the charged punch, deadly and bouncing tiles, pads, knockback and pushes, death, respawn,
// freezing and server-set positions, chat faces and bombs.
#include "tests/source/avatar/NetAvatarTest.h"

#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "session/ServerProtocolVersion.h"
#include "world/ILocalPlayer.h"
#include "world/Tile.h"
#include "world/WorldLinks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

namespace F = AvatarStateFlags;

// The avatar stands at column 3 of row 4 on the floor of row 5.
const std::vector<std::string> kActionRows = {"..........", "..........", "..........", "..........",
                                              "...d..#...", "##########"};

class NetAvatarActionsTest : public NetAvatarTest {
protected:
    NetAvatarActionsTest() { UseWorld(kActionRows); }
    ~NetAvatarActionsTest() override { SetServerProtocolVersion(kDefaultServerProtocolVersion); }

    Tile* TileAt(int32_t x, int32_t y) { return m_world->GetTileMap()->GetTile(x, y); }

    // The respawn requests sent (every render state also asks for its animations once).
    std::vector<std::string> RespawnRequests() const
    {
        std::vector<std::string> requests;
        for (const std::string& text : m_host.sentActions) {
            if (text.rfind("action|respawn_spike", 0) == 0)
                requests.push_back(text);
        }
        return requests;
    }
};

TEST_F(NetAvatarActionsTest, ActionPunchesTheFirstTileAheadOrMarksThePacketForThinAir)
{
    struct Case {
        const char* what;
        CL_Vec2<float> pos;
        bool facingLeft;
        int32_t tileX;
        bool request;
    };
    const Case cases[] = {
        {"block 32 px ahead", {166, 130}, false, 6, true},
        {"nothing within 64 px", {230, 130}, false, 9, false},
        {"block ahead to the left", {230, 130}, true, 6, true},
    };
    for (const Case& c : cases) {
        m_objects.Clear();
        m_host.tileRequests.clear();
        NetAvatar* avatar = AddLocal(c.pos);
        avatar->m_bFacingLeft = c.facingLeft;
        avatar->DoAction();
        EXPECT_EQ(avatar->m_pendingStateFlags & (F::kAction | F::kPunched), F::kAction | F::kPunched) << c.what;
        EXPECT_EQ(avatar->m_pendingTileX, c.tileX) << c.what;
        EXPECT_EQ(avatar->m_pendingTileY, 4) << c.what;
        // From the avatar's centre (x + 10, 145) to the punched tile's (its column x 32 + 16, 144).
        EXPECT_EQ(avatar->m_aimOffset, CL_Vec2<float>(static_cast<float>(c.tileX * 32 + 16) - c.pos.x - 10.0f, -1.0f))
            << c.what;
        ASSERT_EQ(m_host.tileRequests.size(), c.request ? 1u : 0u) << c.what;
        if (c.request) {
            EXPECT_EQ(m_host.tileRequests[0].x, c.tileX);
            EXPECT_EQ(m_host.tileRequests[0].item, Items::kFist);
        }
    }

    // Without the fist in the inventory, or frozen, nothing happens.
    m_objects.Clear();
    NetAvatar* avatar = AddLocal({166, 130});
    avatar->m_freezeState = 1;
    avatar->DoAction();
    avatar->m_freezeState = 0;
    m_host.inventory.clear();
    avatar->DoAction();
    EXPECT_EQ(avatar->m_pendingStateFlags, 0u);
}

TEST_F(NetAvatarActionsTest, ActionOnADoorEntersItAndFreezesTheAvatar)
{
    NetAvatar* avatar = AddLocal({102, 130});
    avatar->DoAction();
    EXPECT_EQ(avatar->m_freezeState, 1);
    EXPECT_TRUE(avatar->m_bEnteringDoor);
    ASSERT_EQ(m_host.tileRequests.size(), 1u);
    EXPECT_EQ(m_host.tileRequests[0].x, 3);
    EXPECT_EQ(m_host.tileRequests[0].item, -1) << "an activation, not a punch";
    EXPECT_EQ(avatar->m_pendingStateFlags & F::kPunched, 0u);

    // The camera zooms in, a server dialog closes and, for a door that is not the main door, the
    // loading message shows until the server releases the avatar.
    ASSERT_EQ(m_host.zoomRuns.size(), 1u);
    EXPECT_EQ(m_host.zoomRuns[0], (std::pair<float, uint32_t>{10.5f, 1000}));
    EXPECT_EQ(m_host.screenCalls, (std::vector<std::string>{"close dialog", "loading Entering world"}));

    avatar->OnSetFreezeState(0);
    EXPECT_FALSE(avatar->m_bEnteringDoor);
    EXPECT_EQ(avatar->m_pendingStateFlags & F::kRespawned, 0u) << "freeze 1 then 0 is no respawn";
    EXPECT_EQ(m_host.screenCalls.back(), "kill loading");

    // With the pause menu open only a forced entry goes through.
    m_host.pauseMenuOpen = true;
    Tile* door = TileAt(3, 4);
    avatar->EnterDoor(door, false);
    EXPECT_EQ(avatar->m_freezeState, 0);
    EXPECT_EQ(m_host.tileRequests.size(), 1u);
    avatar->EnterDoor(door, true);
    EXPECT_EQ(avatar->m_freezeState, 1);
    EXPECT_EQ(m_host.tileRequests.size(), 2u);
}

TEST_F(NetAvatarActionsTest, ChargedPunchArmsRisesThreeLevelsAndDisarmsOnTheNextPress)
{
    NetAvatar* avatar = AddLocal({230, 130});
    avatar->m_wornClothes[kSlotHand] = 5480;
    avatar->DoAction();
    EXPECT_EQ(avatar->m_bChargeArmed, 1.0f);
    EXPECT_TRUE(avatar->IsAiming());
    EXPECT_EQ(avatar->m_punchEffect, 80);
    EXPECT_NE(avatar->m_pendingStateFlags & F::kChargeBegan, 0u);

    struct Step {
        uint32_t ms;
        float level;
    };
    for (const Step step : {Step{500, 0}, Step{1, 1}, Step{499, 1}, Step{1, 2}, Step{500, 3}, Step{5000, 3}}) {
        avatar->m_pendingStateFlags = 0;
        const float before = avatar->m_chargeLevel;
        avatar->UpdateChargedPunch(step.ms);
        EXPECT_EQ(avatar->m_chargeLevel, step.level) << avatar->m_chargeTime;
        EXPECT_EQ(avatar->m_pendingStateFlags, before != step.level ? F::kChargeLevelRose | F::kAction : 0u);
    }

    avatar->m_bAiming = 0.0f;
    avatar->m_pendingStateFlags = 0;
    avatar->DoAction();
    EXPECT_EQ(avatar->m_bChargeArmed, 0.0f) << "pressed again: disarmed";
    EXPECT_EQ(avatar->m_pendingStateFlags, 0u) << "without a punch";
}

TEST_F(NetAvatarActionsTest, DeadlyTileKillsOnceAndTheServerRespawnsTheAvatar)
{
    NetAvatar* avatar = AddLocal({100, 130});
    avatar->DieOnSpikes(TileAt(3, 4));
    avatar->DieOnSpikes(TileAt(5, 4));
    ASSERT_EQ(RespawnRequests().size(), 1u);
    EXPECT_EQ(RespawnRequests()[0], "action|respawn_spike\ntileX|3\ntileY|4\n");
    EXPECT_EQ(m_host.respawnWaitNotes, 1) << "the game notes when the wait began";
    EXPECT_EQ(avatar->m_freezeState, 2);
    EXPECT_EQ(avatar->m_pendingStateFlags, F::kAction | F::kDied | F::kPositionJump);
    EXPECT_TRUE(avatar->GetPacketSender()->m_bSendReliably);

    avatar->m_pendingStateFlags = 0;
    avatar->OnSetFreezeState(0);
    EXPECT_EQ(avatar->m_pendingStateFlags, F::kAction | F::kRespawned);
    EXPECT_TRUE(avatar->GetPacketSender()->m_bPositionJump);

    avatar->m_freezeState = 0;
    avatar->DieOnSpikes(nullptr);
    EXPECT_EQ(RespawnRequests().back(), "action|respawn_spike\n");
    EXPECT_EQ(avatar->m_renderData.m_pullActive, 0);
}

// Some hand items punch only with a pack on the back, whose kind picks the punch effect; without
// it the punch is refused and reports nothing.
TEST_F(NetAvatarActionsTest, PackWeaponsPunchOnlyWithTheirPackWhichPicksTheEffect)
{
    struct PackCase {
        uint16_t hand;
        uint16_t back;
        bool punches;
        int32_t effect;
    };
    constexpr int32_t kBefore = 5;
    const PackCase cases[] = {
        {1748, 8518, true, 125}, {1748, 1960, true, 28}, {1748, 0, false, kBefore}, {3274, 1960, true, 63},
        {3274, 8518, true, kBefore}, {3716, 3714, true, kBefore}, {6086, 1746, false, kBefore},
        {8056, 2758, true, 117}, {8056, 3714, false, kBefore}, {0, 0, true, kBefore},
    };
    NetAvatar* avatar = AddLocal({100, 130});
    for (const PackCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hand << " with " << c.back);
        avatar->m_wornClothes[kSlotHand] = c.hand;
        avatar->m_wornClothes[kSlotBack] = c.back;
        avatar->m_punchEffect = kBefore;
        avatar->m_pendingStateFlags = 0;
        EXPECT_EQ(avatar->Punch(TileAt(4, 4)), c.punches);
        EXPECT_EQ(avatar->m_punchEffect, c.effect);
        EXPECT_EQ((avatar->m_pendingStateFlags & F::kPunched) != 0, c.punches);
        if (c.punches && c.hand != 0) {
            EXPECT_EQ(avatar->m_renderData.m_punchEffectId, static_cast<uint32_t>(c.effect));
        }
    }
}

// Tile 6398 draws the avatar it kills toward its top-left corner.
TEST_F(NetAvatarActionsTest, KillingTileSixThreeNineEightPullsTheDyingAvatarToIt)
{
    NetAvatar* avatar = AddLocal({100, 130});
    Tile* tile = TileAt(3, 4);
    tile->SetForegroundRaw(6398);
    avatar->DieOnSpikes(tile);
    EXPECT_EQ(avatar->m_renderData.m_pullActive, 1);
    EXPECT_EQ(avatar->m_renderData.m_pullTarget, tile->GetPixelPos());
}

TEST_F(NetAvatarActionsTest, WalkingIntoSpikesKillsUnlessGhostOrProtected)
{
    UseWorld({"..........", "..........", "..........", "..........", ".....^....", "##########"});
    struct Case {
        uint32_t stateFlags;
        bool dies;
    };
    for (const Case c : {Case{0, true}, Case{0x1, false}, Case{0x400, false}}) {
        m_objects.Clear();
        m_host.sentActions.clear();
        NetAvatar* avatar = AddLocal({130, 130});
        avatar->m_stateFlags = c.stateFlags;
        ControllerOf(avatar).OnInput(kVirtualKeyRight, true);
        for (int frame = 0; frame < 40; ++frame)
            Frame();
        EXPECT_EQ(avatar->m_freezeState == 2, c.dies) << c.stateFlags;
        EXPECT_EQ(RespawnRequests().size(), c.dies ? 1u : 0u) << c.stateFlags;
    }
}

TEST_F(NetAvatarActionsTest, BounceTilesThrowBackAtLeastThreeHundredAndPadsLaunch)
{
    UseWorld({"..........", "..........", "..........", "..........", "..bps.....", "##########"});
    NetAvatar* avatar = AddLocal({100, 100});
    struct Horizontal {
        float speed;
        bool bouncing;
        float after;
    };
    for (const Horizontal c : {Horizontal{100, false, -300}, Horizontal{-100, false, 300}, Horizontal{500, false, -500},
                               Horizontal{100, true, -100}}) {
        float speedX = c.speed;
        float speedY = 0;
        avatar->m_bBouncing = c.bouncing;
        EXPECT_FALSE(avatar->CollideHorizontal(TileAt(2, 4), &speedX, &speedY));
        EXPECT_EQ(speedX, c.after) << c.speed;
    }

    // Pads below the avatar's feet: plain gives -800, the speed-scaled one depends on the render speed.
    avatar->m_bBouncing = false;
    avatar->m_pos = {100, 98};
    struct Pad {
        int32_t column;
        float renderSpeed;
        float launch;
    };
    for (const Pad c : {Pad{3, 0, -800}, Pad{4, 400, -1200}, Pad{4, 100, -531.25f}}) {
        avatar->m_renderData.m_velocity = {0, c.renderSpeed};
        float speedX = 0;
        float speedY = 50;
        EXPECT_FALSE(avatar->CollideVertical(TileAt(c.column, 4), &speedX, &speedY));
        EXPECT_EQ(speedY, c.launch) << c.column << " " << c.renderSpeed;
    }
    EXPECT_EQ(avatar->m_pendingStateFlags & F::kPadTouched, F::kPadTouched);
    EXPECT_EQ(avatar->m_pendingPacketValue, Items::kSpeedPad);
    EXPECT_EQ(avatar->m_serverValues.jumpPhase, 2);

    avatar->m_stateFlags = 0x1;
    float speedX = 100;
    float speedY = 0;
    EXPECT_TRUE(avatar->CollideHorizontal(TileAt(2, 4), &speedX, &speedY)) << "a ghost passes";
    EXPECT_EQ(speedX, 100.0f);
}

TEST_F(NetAvatarActionsTest, KnockbackOncePerFrameAndPushesAlwaysHaveADirection)
{
    NetAvatar* avatar = AddLocal({100, 130});
    avatar->Knockback({90, 145});
    avatar->Knockback({130, 145});
    EXPECT_NEAR(avatar->m_speedX, 500.0f, 1e-3f) << "the second strike in the frame is ignored";
    EXPECT_TRUE(avatar->m_bNoFriction);
    EXPECT_EQ(avatar->m_renderData.m_animState, kAnimHurt);

    struct Push {
        CL_Vec2<float> direction;
        float strength;
        CL_Vec2<float> speed;
    };
    for (const Push c : {Push{{3, 4}, 100, {60, 80}}, Push{{0, 0}, 200, {0, -200}}, Push{{1, 0}, 1e9f, {12000, 0}}}) {
        m_host.pveHitReports.clear();
        avatar->PushByVector({c.direction, c.strength, 77});
        EXPECT_NEAR(avatar->m_speedX, c.speed.x, 1e-2f);
        EXPECT_NEAR(avatar->m_speedY, c.speed.y, 1e-2f);
        EXPECT_EQ(m_host.pveHitReports, (std::vector<std::pair<int32_t, int32_t>>{{77, 0}}));
    }

    NetAvatar* attacker = AddRemote(5, {100, 130});
    avatar->PushFromPunch(avatar->m_pos, *attacker);
    EXPECT_EQ(avatar->m_speedX, 0.0f);
    EXPECT_EQ(avatar->m_speedY, -400.0f) << "a punch from where the avatar stands pushes it up";
}

// Every push sounds at the pushed avatar: its second weapon sound, or the plain punch without one.
TEST_F(NetAvatarActionsTest, PushesSoundTheSecondWeaponSoundOrThePunch)
{
    NetAvatar* avatar = AddLocal({100, 130});
    NetAvatar* attacker = AddRemote(5, {60, 130});
    for (const std::string weaponSound : {"", "audio/custom_push.wav"}) {
        avatar->m_weaponSounds[1] = weaponSound;
        const std::string expected = weaponSound.empty() ? "audio/punch.wav" : weaponSound;
        m_host.sounds.clear();
        avatar->PushByVector({{1, 0}, 100, 7});
        avatar->PushFromPunch(attacker->m_pos, *attacker);
        ASSERT_EQ(m_host.sounds.size(), 2u);
        for (const auto& sound : m_host.sounds) {
            EXPECT_EQ(sound.file, expected);
            EXPECT_EQ(sound.position, avatar->m_pos);
        }
    }
}

TEST_F(NetAvatarActionsTest, ServerSetPositionStopsTheAvatarAndJumpsTheNextPacket)
{
    NetAvatar* avatar = AddLocal({100, 130});
    avatar->m_speedX = 200;
    avatar->GetPacketSender()->m_bPositionJump = false;
    avatar->GetFunction("OnSetPos")->sig_function(nullptr);
    EXPECT_EQ(avatar->m_pos, CL_Vec2<float>(0, 0)) << "an unset argument reads as the origin";
    VariantList position;
    position.Get(0).SetVector2({64, 96});
    avatar->GetFunction("OnSetPos")->sig_function(&position);
    EXPECT_EQ(avatar->m_pos, CL_Vec2<float>(64, 96));
    EXPECT_EQ(avatar->m_speedX, 0.0f);
    EXPECT_EQ(avatar->m_lastActivatedTile, 2 + 3 * 10);
    EXPECT_TRUE(avatar->GetPacketSender()->m_bPositionJump);

    VariantList countdown;
    countdown.Get(0).SetUint32(30);
    avatar->GetFunction("OnCountdownStart")->sig_function(&countdown);
    EXPECT_EQ(avatar->m_countdownMs, 30000u);
    for (int frame = 0; frame < 40; ++frame)
        Frame(1000);
    EXPECT_EQ(avatar->m_countdownMs, 0u);
}

// A registry cleared with the world still there deletes a disguised avatar without a removal call:
// the tile it stood disguised on gets its background back all the same.
TEST_F(NetAvatarActionsTest, DeletedDisguisedAvatarGivesTheTileItsBackgroundBack)
{
    NetAvatar* avatar = AddLocal({102, 130});
    Tile* tile = TileAt(3, 4);
    avatar->m_pDisguiseTile = tile;
    avatar->m_disguiseSavedBg = 0;
    avatar->m_disguise = Items::kBlock;
    tile->m_background = Items::kBlock;
    m_objects.Clear();
    EXPECT_EQ(tile->m_background, 0);
}

TEST_F(NetAvatarActionsTest, ReactionFaceLastsHalfASecond)
{
    NetAvatar* avatar = AddLocal({102, 130});
    avatar->ReactFrown();
    for (int frame = 0; frame < 31; ++frame)
        Frame();
    EXPECT_EQ(avatar->GetFaceExpression(), 3u) << "496 ms";
    Frame();
    EXPECT_EQ(avatar->GetFaceExpression(), 0u) << "512 ms";
    EXPECT_EQ(avatar->m_faceExpressionTime, 0.0f);
}

TEST_F(NetAvatarActionsTest, ChatSmileysChooseTheFace)
{
    struct Case {
        const char* text;
        int32_t protocol;
        uint32_t face;
        float seconds;
    };
    const Case cases[] = {
        {"hi :)", 15, 1, 3.0f},      {"wink ;)", 15, 13, 1.0f}, {"nose :-)", 15, 1, 3.0f},
        {"wow :O.O", 15, 21, 3.0f}, {"0-0", 15, 6, 3.0f},      {"0-0", 140, 25, 3.0f},
        {"plain words", 15, 6, 3.0f},
    };
    for (const Case& c : cases) {
        SetServerProtocolVersion(c.protocol);
        NetAvatar avatar;
        avatar.SetFaceFromChat(c.text);
        EXPECT_EQ(avatar.GetFaceExpression(), c.face) << c.text;
        EXPECT_EQ(avatar.m_faceExpressionTime, c.seconds) << c.text;
    }
    NetAvatar showing;
    showing.SetFaceFromChat(":P");
    showing.SetFaceFromChat("no smiley here");
    EXPECT_EQ(showing.GetFaceExpression(), 3u) << "a showing face stays";
}

TEST_F(NetAvatarActionsTest, BombKillsWithinOneTileAndAlwaysSoundsAtTheBomb)
{
    NetAvatar* avatar = AddLocal({100, 130});
    struct Case {
        int32_t x;
        int32_t y;
        bool dies;
    };
    for (const Case c : {Case{5, 4, false}, Case{4, 5, true}}) {
        m_host.sounds.clear();
        avatar->OnBombDetonated(c.x, c.y);
        EXPECT_EQ(avatar->m_freezeState == 2, c.dies) << c.x;
        ASSERT_FALSE(m_host.sounds.empty());
        EXPECT_EQ(m_host.sounds.back().file, "audio/explode.wav");
    }
}

}  // namespace

namespace {

TEST_F(NetAvatarActionsTest, RaceTilesAskForActivationOnlyWhenTheRaceStateFitsThem)
{
    NetAvatar* avatar = AddLocal({100, 130});
    struct Case {
        uint16_t item;
        uint32_t raceStart;
        bool asks;
    };
    const Case cases[] = {{428, 0, true}, {428, 5000, false}, {430, 0, false}, {430, 5000, true}, {2, 0, true}};
    for (const Case& c : cases) {
        m_host.tileRequests.clear();
        TileAt(7, 1)->SetForegroundRaw(c.item);
        avatar->m_raceStartTick = c.raceStart;
        avatar->ActivateRaceTile(TileAt(7, 1));
        EXPECT_EQ(m_host.tileRequests.size(), c.asks ? 1u : 0u) << c.item << " " << c.raceStart;
    }
}

TEST(NetAvatarTransmuteTest, LinkedWornItemsAreShownAsTheirLinkedItems)
{
    const uint16_t worn[kClothingSlotCount] = {10, 0, 48, 0, 0, 5480, 0, 0, 0};
    const std::map<int32_t, int32_t> links = {{10, 20}, {0, 99}, {5480, 5482}};
    uint16_t displayed[kClothingSlotCount] = {};
    ApplyTransmuteLinks(worn, links, displayed);
    const uint16_t expected[kClothingSlotCount] = {20, 0, 48, 0, 0, 5482, 0, 0, 0};
    EXPECT_TRUE(std::equal(displayed, displayed + kClothingSlotCount, expected));
}

}  // namespace

namespace {

TEST_F(NetAvatarActionsTest, TheLocalAvatarIsTheWorldsLocalPlayerWhileItLives)
{
    NetAvatar* remote = AddRemote(5, {0, 0});
    EXPECT_EQ(GetLocalPlayerLink(), nullptr) << "another player's avatar is not the local player";
    NetAvatar* avatar = AddLocal({100, 130});
    avatar->m_clothes[kSlotHand] = 48;
    ILocalPlayer* link = GetLocalPlayerLink();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetRect(), avatar->GetRect());
    EXPECT_EQ(link->GetClothing(kSlotHand), 48);
    EXPECT_EQ(link->GetClothing(9), 0);
    link->KnockBackFrom({90, 145});
    EXPECT_GT(avatar->m_speedX, 0.0f);
    link->RequestSpikeRespawn();
    EXPECT_EQ(avatar->m_freezeState, 2);

    remote->MarkForRemoval();
    avatar->MarkForRemoval();
    m_objects.UpdatePass();
    EXPECT_EQ(GetLocalPlayerLink(), nullptr);
}

}  // namespace

namespace {

TEST_F(NetAvatarActionsTest, HeldPunchButtonPunchesOncePerCooldownAndLetsGoAfterElevenSeconds)
{
    NetAvatar* avatar = AddLocal({166, 130});
    Frame();
    ControllerOf(avatar).OnInput(kVirtualKeyPunch, true);
    for (int frame = 0; frame < 20; ++frame)
        Frame();
    EXPECT_EQ(m_host.tileRequests.size(), 2u) << "320 ms hold: a punch, then one more after 0.2 s";

    m_host.Advance(11000);
    Frame();
    EXPECT_FALSE(ControllerOf(avatar).m_bActionHeld);
    const size_t punches = m_host.tileRequests.size();
    for (int frame = 0; frame < 20; ++frame)
        Frame();
    EXPECT_EQ(m_host.tileRequests.size(), punches);
}

}  // namespace

namespace {

TEST_F(NetAvatarActionsTest, AnotherPlayerKilledDiesWhereItsNewestPacketPutsIt)
{
    NetAvatar* remote = AddRemote(5, {100, 130});
    remote->OnKilled();
    EXPECT_EQ(remote->m_pos, CL_Vec2<float>(100, 130)) << "without a packet it stays where it is";
    remote->ApplyStatePacket(StatePacket(140, 130));
    remote->OnKilled();
    EXPECT_EQ(remote->m_pos, CL_Vec2<float>(140, 130));
    EXPECT_EQ(remote->m_renderData.m_animState, kAnimDying);
    EXPECT_TRUE(RespawnRequests().empty()) << "only the local player asks for a respawn";
}

}  // namespace
