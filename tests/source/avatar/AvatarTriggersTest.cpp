// What starts an avatar's animations: the emote commands, hurt, the tile-target pose, the small
// triggers of the owner and the protocol layer, the cycled item and the star-sign cell.
#include "avatar/AvatarRenderData.h"

#include "avatar/NetAvatar.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "session/ServerProtocolVersion.h"
#include "source/particles/Particle.h"
#include "source/particles/ParticleManager.h"
#include "tests/support/avatar/AvatarLabHost.h"
#include "tests/support/avatar/LabCounts.h"
#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "world/Tile.h"
#include "world/TileExtra.h"
#include "world/TileExtraRecords.h"
#include "world/World.h"
#include "world/WorldTileMap.h"

#include "platform/system/RuntimeRandom.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

class AvatarTriggersTest : public testsupport::HeadlessTest {
protected:
    // The protocol version is global; without this reset a test that sets 106 or 107 would change
    // which commands the next test's avatar knows.
    ~AvatarTriggersTest() override { SetServerProtocolVersion(0); }

    // Declared before the record, so the host is there while the record is built and until it is
    // gone.
    testsupport::AvatarLabHost m_host;
    AvatarRenderData m_record;
};


// What placing an item on a tile shows: a seed flies to the tile, a splash item splashes on it, a
// planter only reaches a machine slot holding something, anything else takes the placing pose.
TEST_F(AvatarTriggersTest, PlacingAnItemFliesSplashesOrPosesByItsType)
{
    // The type given to each item decides the outcome, not its id: 20 and 22 have different types
    // and both fly, while 822 and 824 share type 8 and still splash differently. Item 9999 is left
    // out of the database on purpose and must fall through to the placing pose.
    testsupport::ItemsDatBuilder items;
    items.Place(0, 0);
    items.Place(20, 19);  // a seed
    items.Place(22, 56);
    items.Place(822, 8);
    items.Place(824, 8);
    items.Place(826, 112);  // a planter
    items.Place(828, 2);
    ASSERT_TRUE(items.LoadInto(*GetItemInfoManager()));
    ParticleManager particles;
    // Placing needs an owner; the ownerless record near the end shows that nothing starts without
    // one.
    NetAvatar owner;
    Tile tile;
    tile.m_x = 3;
    tile.m_y = 2;

    struct Case {
        int32_t item;
        bool slotExtra;
        bool flies;
        int32_t splash;  // the particles at the tile's centre (the splash 36 bursts into 35s), 0 none
        const char* sound;
        bool poses;
    };
    const Case cases[] = {
        {20, false, true, 0, "", false},  {22, false, true, 0, "", false},
        {822, false, false, 35, "audio/splash.wav", false}, {824, false, false, 1, "", false},
        {826, false, false, 0, "", false}, {826, true, false, 0, "", true},
        {828, false, false, 0, "", true}, {9999, false, false, 0, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << " slot extra " << c.slotExtra);
        // A new record for each row starts out standing, so kAnimPlace can only come from this
        // row's call.
        AvatarRenderData record;
        record.m_pNetAvatar = &owner;
        record.m_rect = {90, 170, 110, 200};
        // The tile is shared by the rows, so the slot extra of the second planter row has to be
        // removed before the next row.
        tile.m_extra.reset();
        if (c.slotExtra) {
            tile.m_extra = std::make_unique<TileExtra>();
            tile.m_extra->m_type = kExtraSlot;
            tile.m_extra->m_slot = std::make_unique<SlotRecord>();
            // An amount above 0 is what makes the slot count as holding something; the planter
            // then takes the pose that it refuses in the row before.
            tile.m_extra->m_slot->m_amount = 1;
        }
        // Host and pool outlive the row too, so their logs are emptied before the call and the
        // counts below belong to it alone.
        m_host.flyingItems.clear();
        m_host.sounds.clear();
        testsupport::ClearLegacyParticles(particles);
        record.StartPlaceOnTile(&tile, c.item);

        ASSERT_EQ(m_host.flyingItems.size(), c.flies ? 1u : 0u);
        if (c.flies) {
            EXPECT_EQ(m_host.flyingItems[0].item, c.item);
            // The flight starts at x = 90 - 10 = 80, left of the avatar's rect, level with its top
            // at 170. It ends at (112, 92.8): the middle of tile column 3, and 28.8 of 32 pixels
            // down in row 2, lower than the centre at y 80 that the pose aims for.
            EXPECT_EQ(m_host.flyingItems[0].from, CL_Vec2<float>(90 - (20 - 10), 170));
            EXPECT_EQ(m_host.flyingItems[0].to, CL_Vec2<float>(3 * 32 + 16, 2 * 32 + 28.8f));
        }
        const int live = testsupport::CountLiveLegacyParticles(particles);
        // Two checks make one rule: particles live only if the row names a splash, and then each
        // live one is of the named type.
        EXPECT_EQ(live > 0, c.splash != 0);
        if (c.splash != 0) {
            EXPECT_EQ(testsupport::CountLegacyParticles(particles, c.splash), live);
        }
        EXPECT_EQ(std::string(m_host.sounds.empty() ? "" : m_host.sounds[0].file), c.sound);
        EXPECT_EQ(record.m_animState, c.poses ? kAnimPlace : kAnimStand);
        if (c.poses) {
            EXPECT_EQ(record.m_targetPos, CL_Vec2<float>(3 * 32 + 16, 2 * 32 + 16));
        }
    }

    // The costume shirt 1780 sings as it places, unless its specials are off; no owner, no placing.
    AvatarRenderData singer;
    singer.m_pNetAvatar = &owner;
    // The shirt is put on the owner and not on the record: the song goes by what the owner wears.
    owner.m_clothes[kSlotShirt] = 1780;
    m_host.sounds.clear();
    singer.StartPlaceOnTile(&tile, 828);
    ASSERT_EQ(m_host.sounds.size(), 1u);
    EXPECT_EQ(m_host.sounds[0].file, "audio/lb_sfx2.wav");
    // The sound list is not cleared here, so a size that stays at 1 means the second placing was
    // silent.
    singer.m_ownerStateFlags = 0x10000;
    singer.StartPlaceOnTile(&tile, 828);
    EXPECT_EQ(m_host.sounds.size(), 1u);
    AvatarRenderData ownerless;
    ownerless.StartPlaceOnTile(&tile, 828);
    EXPECT_EQ(ownerless.m_animState, kAnimStand);
    // The earlier calls left the singer in the placing pose; it is set back to standing so that a
    // pose started for the null tile would show.
    singer.m_animState = kAnimStand;
    singer.StartPlaceOnTile(nullptr, 828);
    EXPECT_TRUE(Logged("Error, no tile"));
    EXPECT_EQ(singer.m_animState, kAnimStand);
    // Empties the global item database, so that the types given here do not reach the next test.
    testsupport::ClearItemDatabase();
}

// A push sounds at its owner with the owner's own push sound or the plain punch, except in a world whose
// pushes are silent; a record without an owner has nothing to sound.
TEST_F(AvatarTriggersTest, APushSoundsTheOwnersPushSoundUnlessTheWorldSilencesPushes)
{
    World world;
    // The world's flags are found through the host's tile map, so the map must belong to the world
    // whose flags the rows change.
    m_host.tileMap = world.GetTileMap();
    NetAvatar owner;
    owner.m_pos = {40, 50};
    struct Case {
        uint32_t worldFlags;
        const char* ownSound;
        const char* heard;
    };
    // Bit 0x40 is the one that silences: 0x80 lets the owner's sound through, and 0x41 stays
    // silent although another bit is set and the owner has a sound. An empty own sound falls back
    // to the plain punch.
    const Case cases[] = {{0, "", "audio/punch.wav"}, {0x80, "audio/boing.wav", "audio/boing.wav"}, {0x40, "", ""},
                          {0x41, "audio/boing.wav", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "world flags " << c.worldFlags << " own " << c.ownSound);
        world.m_flags = c.worldFlags;
        owner.m_weaponSounds[1] = c.ownSound;
        m_host.sounds.clear();
        // Called on the record inside the owner, which knows its owner; m_record, used at the end,
        // has none.
        owner.m_renderData.PlayPunchSound();
        EXPECT_EQ(std::string(m_host.sounds.empty() ? "" : m_host.sounds[0].file), c.heard);
        if (!m_host.sounds.empty()) {
            EXPECT_EQ(m_host.sounds[0].position, owner.m_pos);
        }
    }
    // The world is local to this test while the host outlives it, so the host's pointer is cleared
    // before the world goes.
    m_host.tileMap = nullptr;
    m_host.sounds.clear();
    m_record.PlayPunchSound();
    EXPECT_TRUE(m_host.sounds.empty());
}

TEST_F(AvatarTriggersTest, EmoteCommandsStartTheirStatesLegsAndTimers)
{
    // 107 is the lowest version tested that knows /smh, the last row; another test shows 106
    // refusing it.
    SetServerProtocolVersion(107);
    struct Case {
        const char* text;
        uint8_t state;
        uint8_t subStep;
        float backLeg, frontLeg;
    };
    const Case cases[] = {
        {"/dab", kAnimDab, 0, 1, 1},          {"/dance2", kAnimDance2, 1, 1, 1},   {"/shower", kAnimShower, 0, 1, 1},
        {"/rolleyes", kAnimRollEyes, 0, 0, 0}, {"/furious", kAnimFurious, 0, 0, -1}, {"/sleep", kAnimSleep, 0, -1, -1},
        {"/omg", kAnimOmg, 0, 0, 0},          {"/yes", kAnimYes, 0, 0, 0},         {"/idk", kAnimIdk, 0, 0, 0},
        {"/fold", kAnimFold, 0, 0, 0},        {"/no", kAnimNo, 0, 0, 0},           {"/sassy", kAnimSassy, 0, 0, 0},
        {"/fp", kAnimFacepalm, 0, 0, 0},      {"/cheer", kAnimCheer, 0, 1, 1},     {"/smh", kAnimSmh, 0, 0, 0},
    };
    // One record runs through all the rows, so each command has to overwrite the legs and state
    // left by the one before: /rolleyes must bring both legs back to 0 after /shower set them to
    // 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Values no command starts with, so that a field the command forgets to set is noticed.
        m_record.m_animStep = 7;
        m_record.m_animSubStep = 7;
        m_record.m_animTime = 5;
        ASSERT_TRUE(m_record.RunEmoteCommand(c.text));
        EXPECT_EQ(m_record.m_animState, c.state);
        EXPECT_EQ(m_record.m_animStep, 0);
        EXPECT_EQ(m_record.m_animSubStep, c.subStep);
        EXPECT_EQ(m_record.m_backLegTarget, c.backLeg);
        EXPECT_EQ(m_record.m_frontLegTarget, c.frontLeg);
        // Sleep is the exception: it starts at a varying time from 0 to 1, where the others start
        // at exactly 0.
        if (c.state == kAnimSleep) {
            EXPECT_GE(m_record.m_animTime, 0);
            EXPECT_LE(m_record.m_animTime, 1);
        } else {
            EXPECT_EQ(m_record.m_animTime, 0);
        }
    }
    // The whistle needs an owner to play through.
    EXPECT_TRUE(m_host.sounds.empty());
}

TEST_F(AvatarTriggersTest, DanceVariantIsOneOfFourWhateverTheSeed)
{
    // Collects the step that each of 64 seeds picks. The final comparison needs all four variants
    // to turn up and no fifth one.
    std::set<int> steps;
    for (uint32_t seed = 0; seed < 64; ++seed) {
        platform::SeedRuntimeRandom(seed);
        m_record.StartDanceEmote();
        EXPECT_EQ(m_record.m_animState, kAnimDance);
        steps.insert(m_record.m_animStep);
    }
    EXPECT_EQ(steps, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(AvatarTriggersTest, UnknownAndNotYetSpokenCommandsAreLoggedAndChangeNothing)
{
    SetServerProtocolVersion(106);
    // Walking, not standing, so that a refused command which reset the avatar to its stand would
    // be caught.
    m_record.m_animState = kAnimWalk;
    EXPECT_FALSE(m_record.RunEmoteCommand("/smh"));
    EXPECT_TRUE(Logged("Unknown action: /smh"));
    // The text must reach the log letter for letter. If it were used as a format string, its
    // percent signs would be taken as instructions.
    EXPECT_FALSE(m_record.RunEmoteCommand("%s%n%s"));
    EXPECT_TRUE(Logged("Unknown action: %s%n%s"));
    EXPECT_EQ(m_record.m_animState, kAnimWalk);
}

TEST_F(AvatarTriggersTest, HurtFlashesUnlessDying)
{
    m_host.nowTick = 1000;
    m_record.StartHurt(true);
    EXPECT_EQ(m_record.m_animState, kAnimHurt);
    EXPECT_EQ(m_record.m_animParam, 1);
    EXPECT_EQ(m_record.m_flashColor, 0x8080FFFFu);
    // The flash lasts 400 ticks from the current one: 1000 + 400.
    EXPECT_EQ(m_record.m_flashEndTick, 1400u);

    // A dying avatar keeps its state, and its flash is not renewed either: the end tick stays at
    // 1400 although the clock now reads 5000.
    m_record.m_animState = kAnimDying;
    m_host.nowTick = 5000;
    m_record.StartHurt(false);
    EXPECT_EQ(m_record.m_animState, kAnimDying);
    EXPECT_EQ(m_record.m_flashEndTick, 1400u);
}

TEST_F(AvatarTriggersTest, TileTargetPoseStartsEndsAndLogsAtMostOnceASecond)
{
    // Three calls follow at the same system tick and may add one line between them; the count is
    // taken first because the log may already have lines.
    const size_t linesBefore = LogLineCount();
    m_record.m_animState = kAnimWalk;
    // Ending a pose that is not being held changes nothing, so the avatar walks on. Ending a held
    // one, further down, leads to standing and not back to the earlier walk.
    m_record.SetTileTargetPose(false, 3, 4);
    EXPECT_EQ(m_record.m_animState, kAnimWalk);
    m_record.SetTileTargetPose(true, 3, 4);
    EXPECT_EQ(m_record.m_animState, kAnimAimTile);
    EXPECT_EQ(m_record.m_frontArmAngle, 135);
    EXPECT_EQ(m_record.m_targetTile, CL_Vec2<float>(3, 4));
    EXPECT_EQ(m_record.m_backLegTarget, 1);
    EXPECT_FALSE(m_record.m_facingLeft);  // no tile under the avatar: it faces right
    m_record.SetTileTargetPose(false, 3, 4);
    EXPECT_EQ(m_record.m_animState, kAnimStand);
    EXPECT_EQ(LogLineCount() - linesBefore, 1u);

    // A full 1000 ticks after the logged call the next one may write again, and it reports its own
    // tile.
    m_host.systemTick += 1000;
    m_record.SetTileTargetPose(false, 5, 6);
    EXPECT_TRUE(Logged("tileX == 5, tileY == 6"));
}

TEST_F(AvatarTriggersTest, SmallTriggersSetTheirFields)
{
    // The two clocks are set apart, so a trigger that read the other one would give a different
    // end tick.
    m_host.nowTick = 100;
    m_host.systemTick = 50;
    m_record.StartStomp();
    EXPECT_EQ(m_record.m_animState, kAnimStomp);
    EXPECT_EQ(m_record.m_stompUntilTick, 200u);
    EXPECT_FLOAT_EQ(m_record.m_impactCooldown, 0.1f);

    m_record.StartBelch(3);
    EXPECT_EQ(m_record.m_animState, kAnimBelch);
    EXPECT_EQ(m_record.m_animStep, 3);
    EXPECT_EQ(m_record.m_animTime, 0.25f);
    ASSERT_EQ(m_host.sounds.size(), 1u);
    EXPECT_EQ(m_host.sounds[0].file, "audio/belch1.wav");

    // Timer B takes tenths, 25 becoming 2.5, while timer A keeps the number as given.
    m_record.SetEffectTimerB(25);
    EXPECT_FLOAT_EQ(m_record.m_effectTimerB, 2.5f);
    m_record.SetEffectTimerA(7);
    EXPECT_EQ(m_record.m_effectTimerA, 7);
    m_record.StartFaceFlash();
    EXPECT_EQ(m_record.m_faceFlashUntilTick, 950u);
    m_record.SetTileEffectCooldown(100, 400);
    EXPECT_EQ(m_record.m_tileEffectNextTick, 500u);

    m_record.m_facingLeft = 1;
    m_record.StartAimedPunch({10, 0}, {0, 0});
    EXPECT_EQ(m_record.m_animState, kAnimPunch);
    EXPECT_FLOAT_EQ(m_record.m_frontArmAngle, 90);
}

TEST_F(AvatarTriggersTest, DragonModeQueuesOrTakesOver)
{
    // With the second argument false the new mode 3 only waits as the next one, and the last
    // argument, 1, becomes the mode shown.
    m_record.SetDragonMode(3, false, true, 10, 20, 1);
    EXPECT_EQ(m_record.m_dragonMode, 1);
    EXPECT_EQ(m_record.m_dragonNextMode, 3);
    EXPECT_EQ(m_record.m_dragonTarget, CL_Vec2<float>(10, 20));
    m_record.SetDragonMode(4, false, false, 0, 0, 0);
    EXPECT_EQ(m_record.m_dragonMode, 1);
    // With the second argument true the mode takes over at once: the waiting mode is dropped to -1
    // and the target goes back to zero.
    m_record.SetDragonMode(4, true, false, 0, 0, 0);
    EXPECT_EQ(m_record.m_dragonMode, 4);
    EXPECT_EQ(m_record.m_dragonNextMode, -1);
    EXPECT_EQ(m_record.m_dragonTarget, CL_Vec2<float>());
}

TEST_F(AvatarTriggersTest, StarSignCellsByDate)
{
    struct Case {
        int32_t month, day, cell;
    };
    // The dates sit on the borders between signs: December 21 still gives 8 and December 22 gives
    // 9. Cells count from March 21 as 0, so March 20 is the last, 11.
    const Case cases[] = {{3, 21, 0}, {3, 20, 11}, {1, 19, 9},  {1, 20, 10}, {2, 19, 11}, {4, 20, 1},
                          {6, 21, 3}, {7, 23, 4},  {11, 22, 8}, {12, 22, 9}, {12, 21, 8}};
    for (const Case& c : cases) {
        int32_t cell = -1;
        ZodiacCellForDate(c.month, c.day, cell);
        EXPECT_EQ(cell, c.cell) << c.month << "/" << c.day;
    }
    // An impossible month leaves the output as it was, so a caller has to set its own default
    // before the call.
    int32_t untouched = 42;
    ZodiacCellForDate(13, 1, untouched);
    EXPECT_EQ(untouched, 42);
}

TEST_F(AvatarTriggersTest, CycledItemFollowsTheCurrentDatabase)
{
    testsupport::ItemsDatBuilder empty;
    ASSERT_TRUE(empty.LoadInto(*GetItemInfoManager()));
    // With no item to choose from, the pick falls back to 2 whatever the argument.
    EXPECT_EQ(AvatarRenderData::PickCycledItem(5), 2);

    testsupport::ItemsDatBuilder items;
    items.SetCount(12);
    // All items start with type 0, so only those set to 17 below can be picked; of these, flags
    // rule out 10 and the odd id rules out 9, leaving 4 and 8.
    for (int32_t id = 0; id < 12; ++id)
        items.Item(id).type = 0;
    items.Item(4).type = 17;
    items.Item(8).type = 17;
    items.Item(10).type = 17;
    items.Item(10).flags = 0x200;  // a flagged item never shows
    items.Item(9).type = 17;       // odd ids never show
    ASSERT_TRUE(items.LoadInto(*GetItemInfoManager()));
    EXPECT_EQ(AvatarRenderData::PickCycledItem(0), 4);
    EXPECT_EQ(AvatarRenderData::PickCycledItem(1), 8);  // 13 mod 2 = 1
    // An argument with the top bit set must still land inside the list of two.
    EXPECT_EQ(AvatarRenderData::PickCycledItem(0x80000000u), 4);

    // Going back to the empty database must bring back the 2: the picks of the earlier load may
    // not be remembered. It also leaves the global database empty for the next test.
    ASSERT_TRUE(empty.LoadInto(*GetItemInfoManager()));
    EXPECT_EQ(AvatarRenderData::PickCycledItem(1), 2);
}

}  // namespace
