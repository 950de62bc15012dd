// Punches as seen: the punch state, the effect that applies after the worn items and state words
// have had their say, the shots some items add, the built-in effect rows, the worn objects' own
// punches and the punch particle a worn item shows. Effects are counted in the world's real
// particle pools; sounds in the lab host.
#include "avatar/AvatarRenderData.h"

#include "avatar/AvatarGeometry.h"
#include "itemrender/DaylightDragonRenderObject.h"
#include "avatar/NetAvatar.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "session/ServerProtocolVersion.h"
#include "source/particles/Particle.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "tests/support/avatar/AvatarLabHost.h"
#include "tests/support/avatar/LabCounts.h"
#include "tests/support/avatar/RecordingRenderObject.h"
#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "world/Tile.h"

#include "platform/system/RuntimeRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Fixture for one avatar, its owner and one punched tile. A test sets the worn items and flags,
// calls Punch, then reads the record, the particle pools and the sounds the host heard. Members
// are built anew for each test, but the item database and the protocol version live outside the
// fixture, so tests that change those have to think of later tests.
class AvatarPunchTest : public testsupport::HeadlessTest {
protected:
    AvatarPunchTest()
    {
        // A fixed seed makes the random parts of an effect, such as the jittered target of effect
        // 10, come out the same on each run.
        platform::SeedRuntimeRandom(7);
        // The owner's box (90, 170) with size (20, 30) covers the same pixels as the record's
        // rectangle below, so a position taken from either agrees.
        m_owner.m_pos = {90, 170};
        m_owner.m_size = {20, 30};
        m_record.m_pNetAvatar = &m_owner;
        // The position is the middle of the rectangle's bottom edge, while the rectangle's centre
        // is (100, 185). Expected values below tell the two apart: shots are offset from (100,
        // 200), the instrument is heard at (100, 185).
        m_record.m_pos = {100, 200};
        m_record.m_rect = {90, 170, 110, 200};
        // The punched tile lies right of the avatar: centre (208, 176).
        m_tile.m_x = 6;
        // A tile's centre is its cell times 32 plus 16: 6 * 32 + 16 = 208 and 5 * 32 + 16 = 176.
        // Tests that need a target on the left use column 1, whose centre is 48, left of the
        // avatar's 100.
        m_tile.m_y = 5;
    }
    // The protocol version is global, so a test that raised it to 100 must not leave it to the
    // next one.
    ~AvatarPunchTest() override { SetServerProtocolVersion(0); }

    // Wears `item` in `slot`, in the record's copy and the owner's displayed set alike.
    void Wear(ClothingSlot slot, uint16_t item)
    {
        // Both sets have to agree, because the punch code is handed the record but also reaches
        // the owner through it. A test that filled just one could pass or fail by which set a rule
        // happens to read.
        m_record.m_clothes[slot] = item;
        m_owner.m_clothes[slot] = item;
    }

    // Wears only `item` in `slot` and forgets the sounds heard so far.
    void WearOnly(ClothingSlot slot, uint16_t item)
    {
        // Both sets are emptied before the one item goes on; otherwise an item from the previous
        // table row could change the effect or the sound of this one.
        m_record.m_clothes = {};
        m_owner.m_clothes = {};
        Wear(slot, item);
        m_host.sounds.clear();
    }

    // Sends one punch at m_tile as if the server had named the effect. The result is the effect
    // that applied after the rules for worn items and states, which may differ from the argument:
    // 12 comes back as 53 with face item 4288.
    uint32_t Punch(uint32_t serverEffect)
    {
        m_record.m_punchEffectId = serverEffect;
        m_record.HandlePunch(&m_tile);
        return m_record.m_lastPunchEffect;
    }

    // The manager is a parameter because tables of cases often create their own for each row, and
    // the legacy particles of that row must be looked for there and not in m_particles.
    static int LegacyCount(ParticleManager& particles, int32_t type)
    {
        return testsupport::CountLegacyParticles(particles, type);
    }

    // Looks at the fixture's own manager, so it suits tests that create no newer one.
    int LiveLegacyCount() { return testsupport::CountLiveLegacyParticles(m_particles); }

    // The emitters of the world's manager (the newest alive) running `type`.
    static std::vector<ParticleEmitter*> ActiveEmitters(int32_t type)
    {
        // The result follows slot order, not the order in which the emitters started. The pointers
        // lead into the manager's slots, so they must not be used after that manager is gone, but
        // they do show later changes such as a moved position.
        std::vector<ParticleEmitter*> found;
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot) {
            ParticleEmitter* emitter = GetWorldParticleManager()->GetEmitter(slot);
            // Slots are reused, so an effect type alone is not enough: a stopped emitter may still
            // carry the type of its last run.
            if (emitter->m_bActive && emitter->m_vars.m_effectType == type)
                found.push_back(emitter);
        }
        return found;
    }

    // Counts every running emitter whatever its type, for tests that expect no emitter at all. It
    // reads m_particles, not the newest manager.
    int ActiveEmitterCount()
    {
        int count = 0;
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot)
            count += m_particles.GetEmitter(slot)->m_bActive ? 1 : 0;
        return count;
    }

    // Files in the order they were heard since the host's list was last cleared, so an equality
    // check also proves that no further sound was played.
    std::vector<std::string> Sounds() const { return testsupport::HeardSoundFiles(m_host); }

    // Makes m_items the game's item database.
    void LoadItems() { ASSERT_TRUE(m_items.LoadInto(*GetItemInfoManager())); }

    // Tests describe items here first and then call LoadItems; a change made to the builder after
    // that call needs another load to reach the game's database.
    testsupport::ItemsDatBuilder m_items;
    testsupport::AvatarLabHost m_host;
    ParticleManager m_particles;
    NetAvatar m_owner;
    // Declared after m_owner, to which it points, so it is destroyed first and the pointer stays
    // good for its whole life.
    AvatarRenderData m_record;
    Tile m_tile;
};

// The punch state, the reset animation time and the count come before the checks for tile and
// owner, so a punch that can go no further still shows as a punch.
TEST_F(AvatarPunchTest, APunchStartsThePunchStateEvenWithoutATileOrOwner)
{
    // Values that differ from the expected ones, so that the checks below prove a change: dance to
    // punch, 0.7 to 0 and 4 to 5.
    m_record.m_animState = kAnimDance;
    m_record.m_animTime = 0.7f;
    m_record.m_punchCount = 4;
    // The log limit is measured on the system tick. The first line is logged at 7000000, the punch
    // at 7000999 is held back, and the one at 7001000 is a full 1000 ms later and logs again.
    m_host.systemTick = 7000000;
    m_record.HandlePunch(nullptr);
    EXPECT_EQ(m_record.m_animState, kAnimPunch);
    EXPECT_EQ(m_record.m_animTime, 0.0f);
    EXPECT_EQ(m_record.m_punchCount, 5);
    EXPECT_TRUE(Logged("a punch was sent with no tile!"));
    // A stream of such punches logs one line a second.
    const size_t lines = LogLineCount();
    m_record.HandlePunch(nullptr);
    m_host.systemTick += 999;
    m_record.HandlePunch(nullptr);
    EXPECT_EQ(LogLineCount(), lines);
    m_host.systemTick += 1;
    m_record.HandlePunch(nullptr);
    EXPECT_EQ(LogLineCount(), lines + 1);
    EXPECT_TRUE(m_host.sounds.empty());
    EXPECT_EQ(LiveLegacyCount(), 0);

    // With a tile but no owner the punch still counts, but the target position keeps its zero
    // value and no sound is heard.
    AvatarRenderData ownerless;
    ownerless.HandlePunch(&m_tile);
    EXPECT_EQ(ownerless.m_animState, kAnimPunch);
    EXPECT_EQ(ownerless.m_punchCount, 1);
    EXPECT_EQ(ownerless.m_targetPos, CL_Vec2<float>());
    EXPECT_TRUE(m_host.sounds.empty());
}

TEST_F(AvatarPunchTest, APunchFacesTheTileAndAimsAtItsCentre)
{
    // Starts facing away from the tile at x 208, so that the turn to the right can be seen.
    m_record.m_facingLeft = 1;
    Punch(0);
    EXPECT_EQ(m_record.m_targetPos, CL_Vec2<float>(208, 176));
    EXPECT_FALSE(m_record.m_facingLeft);

    m_tile.m_x = 1;
    // The tile now lies on the left at x 48. An avatar on its feet would turn to it; the seated
    // one stays facing right.
    m_record.m_isSeated = 1;
    Punch(0);
    EXPECT_FALSE(m_record.m_facingLeft) << "a seated avatar keeps its facing";
}

TEST_F(AvatarPunchTest, TheEffectThatAppliesFollowsTheWornItemsAndStateWords)
{
    // One row is a starting state and the effect expected from it. Item 0 means that the slot is
    // empty, in which case the slot named in the row has no bearing.
    struct Case {
        const char* what;
        uint32_t server;
        ClothingSlot slot;
        uint16_t item;
        uint32_t stateFlags2;
        uint8_t seated;
        uint8_t transformC;
        uint32_t ownerFlags;
        uint32_t expected;
    };
    // Several rows fix the order of the rules, not just the rules. With 0x80 and hand item 7406
    // the result is 97, so the hand item is applied after 0x80 has cleared the effect; with hand
    // item 8434 and specials off it is 0, so that flag still removes what the hand item gave.
    // Swapping such steps breaks these rows.
    const Case cases[] = {
        {"plain", 12, kSlotHat, 0, 0, 0, 0, 0, 12},
        {"seated clears 190", 190, kSlotHat, 0, 0, 1, 0, 0, 0},
        {"seated keeps 191", 191, kSlotHat, 0, 0, 1, 0, 0, 191},
        {"face 4288", 12, kSlotFace, 4288, 0, 0, 0, 0, 53},
        {"face 4288 leaves 18", 18, kSlotFace, 4288, 0, 0, 0, 0, 18},
        {"hand 4840", 12, kSlotHand, 4840, 0, 0, 0, 0, 78},
        {"hand 10454 on a plain punch", 0, kSlotHand, 10454, 0, 0, 0, 0, 7},
        {"hand 10454 leaves a server effect", 12, kSlotHand, 10454, 0, 0, 0, 0, 12},
        {"transformation C", 12, kSlotHat, 0, 0, 0, 1, 0, 181},
        {"specials off", 12, kSlotHat, 0, 0, 0, 0, 0x10000, 0},
        {"specials off leave 72", 72, kSlotHat, 0, 0, 0, 0, 0x10000, 72},
        {"hand 6028 with 151", 151, kSlotHand, 6028, 0, 0, 0, 0, 0},
        {"seated 139", 139, kSlotHat, 0, 0, 1, 0, 0, 0},
        {"0x80 beats transformation C", 12, kSlotHat, 0, 0x80, 0, 1, 0, 0},
        {"0x80 then hand 7406", 12, kSlotHand, 7406, 0x80, 0, 0, 0, 97},
        {"hand 8434", 44, kSlotHand, 8434, 0, 0, 0, 0, 123},
        {"hand 8434 with specials off", 44, kSlotHand, 8434, 0, 0, 0, 0x10000, 0},
        {"0x40000 with hand 10956", 12, kSlotHand, 10956, 0x40000, 0, 0, 0, 213},
        {"hand 10956 without 0x40000", 12, kSlotHand, 10956, 0, 0, 0, 0, 12},
        {"hat 10232 over body feet", 12, kSlotHat, 10232, 0, 0, 0, 0, 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new record for each row keeps flags, counts and the stored effect from leaking into
        // the next. The owner is shared, which is why its clothes are emptied by hand.
        AvatarRenderData record;
        m_owner.m_clothes = {};
        record.m_pNetAvatar = &m_owner;
        record.m_rect = m_record.m_rect;
        record.m_clothes[c.slot] = c.item;
        m_owner.m_clothes[c.slot] = c.item;
        // This hat's rule needs a second worn item, and a row has room for one, so the feet item
        // 9138 is added here.
        if (c.item == 10232) {
            record.m_clothes[kSlotFeet] = 9138;
            m_owner.m_clothes[kSlotFeet] = 9138;
        }
        record.m_stateFlags2 = c.stateFlags2;
        record.m_isSeated = c.seated;
        record.m_transformCActive = c.transformC;
        record.m_ownerStateFlags = c.ownerFlags;
        record.m_punchEffectId = c.server;
        record.HandlePunch(&m_tile);
        EXPECT_EQ(record.m_lastPunchEffect, c.expected);
        // For 190 the id stored in the record is cleared as well, not just the effect that
        // applied, so the next use of the record does not find 190 again.
        if (c.seated && c.server == 190) {
            EXPECT_EQ(record.m_punchEffectId, 0u);
        }
    }
}

// When no built-in row handles the effect, the worn objects are asked in list order, and the
// general punch sound follows unless one of them claims the punch.
TEST_F(AvatarPunchTest, PunchesWithoutABuiltInEffectGoToTheWornObjects)
{
    testsupport::RenderObjectJournal journal;
    testsupport::RecordingRenderObject quiet(48, journal);
    testsupport::RecordingRenderObject claiming(2950, journal);
    // The null entry stands for a worn item without an object and must be passed over without a
    // call.
    m_record.m_renderObjects = {&quiet, nullptr};

    Punch(0);
    EXPECT_EQ(journal.calls, std::vector<std::string>{"OnPunch 48 0"});
    EXPECT_EQ(Sounds(), std::vector<std::string>{"audio/punch_miss.wav"});

    // The owner's first weapon sound takes the place of the general punch sound when it is set.
    m_owner.m_weaponSounds[0] = "audio/honk.wav";
    Punch(240);
    EXPECT_EQ(Sounds().back(), "audio/honk.wav");

    // The quiet object comes first and does not claim, so both are called; the second one's claim
    // is what silences the punch, even though the weapon sound is still set.
    claiming.claimsPunch = true;
    m_record.m_renderObjects = {&quiet, &claiming};
    m_host.sounds.clear();
    journal.calls.clear();
    Punch(212);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"OnPunch 48 212", "OnPunch 2950 212"}));
    EXPECT_TRUE(m_host.sounds.empty());
}

TEST_F(AvatarPunchTest, FanShotsTurnThroughTheirOffsetsOnePunchAtATime)
{
    // The fan shots need protocol 100; the next test shows that 99 is too low.
    SetServerProtocolVersion(100);
    struct Offset {
        float x, y;
    };
    // The fourth entry repeats the first, to prove that the turn starts over after three shots.
    // Offsets are subtracted from the avatar's position: (10, 60) gives a start at (90, 140).
    const Offset threeWay[] = {{10, 60}, {30, 42}, {40, 12}, {10, 60}};
    for (const Offset& offset : threeWay) {
        SCOPED_TRACE(offset.x);
        Punch(183);
        const std::vector<ParticleEmitter*> shots = ActiveEmitters(586);
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0]->m_vars.m_pos, CL_Vec2<float>(100 - offset.x, 200 - offset.y));
        EXPECT_EQ(shots[0]->m_vars.m_targetPos, CL_Vec2<float>(208, 176));
        // Each shot is stopped before the next punch; otherwise the search would find two and the
        // check for exactly one would fail.
        shots[0]->Stop();
    }

    Wear(kSlotFeet, 10044);
    m_record.m_stateFlags = 0x80;
    // Five places and then the first again. A negative x puts the start on the right: (-30, 12)
    // gives (130, 188). The turn begins at its first place although four punches of the three-way
    // fan went before.
    const Offset fiveWay[] = {{-30, 12}, {-30, 36}, {0, 56}, {30, 36}, {30, 12}, {-30, 12}};
    for (const Offset& offset : fiveWay) {
        SCOPED_TRACE(offset.y);
        Punch(166);
        const std::vector<ParticleEmitter*> shots = ActiveEmitters(463);
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0]->m_vars.m_pos, CL_Vec2<float>(100 - offset.x, 200 - offset.y));
        EXPECT_EQ(shots[0]->m_vars.m_cell, CL_Vec2<int>(13, 11));
        shots[0]->Stop();
    }
}

TEST_F(AvatarPunchTest, FanShotsNeedTheirProtocolAndStillEndInThePlainPunchSound)
{
    // One below the needed version. Neither fan fires, yet both punches fall through to the
    // general punch sound, so the player still hears them.
    SetServerProtocolVersion(99);
    Wear(kSlotFeet, 10044);
    Punch(166);
    Punch(183);
    EXPECT_EQ(ActiveEmitterCount(), 0);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"audio/punch_miss.wav", "audio/punch_miss.wav"}));

    Punch(199);
    EXPECT_EQ(ActiveEmitters(750).size(), 1u) << "the twin beam fires whatever the protocol";
    EXPECT_EQ(ActiveEmitters(751).size(), 1u);
    // The count stands at 1 after three punches, so the two that fired nothing did not move it on.
    EXPECT_EQ(m_record.m_burstShotCount, 1);
    EXPECT_EQ(Sounds().back(), "audio/punch_miss.wav");
}

TEST_F(AvatarPunchTest, EffectRowsStartTheirEffectsAndSounds)
{
    // A row names particle types that must be present and types that must not, so that an item's
    // variant of an effect is told apart from the plain one: effect 8 gives 10 and 11 without an
    // item, but 248 and 249 and no 10 with chest item 6368.
    struct Case {
        const char* what;
        uint32_t effect;
        ClothingSlot slot;
        uint16_t item;
        std::vector<int32_t> legacy;  // effect types expected among the live particles
        std::vector<int32_t> absent;  // and not
        const char* sound;
    };
    const Case cases[] = {
        {"gun 117 with an unknown back item fires only the trail", 117, kSlotBack, 48, {16}, {277, 278, 279, 368},
         "audio/gunshot.wav"},
        {"gun 117 with back item 1960", 117, kSlotBack, 1960, {278, 16}, {277}, "audio/gunshot.wav"},
        {"laser bolt", 8, kSlotHat, 0, {10, 11}, {248}, "audio/laser.wav"},
        {"chest bolt of 6368", 8, kSlotChest, 6368, {248, 249}, {10}, "audio/laser.wav"},
        {"missile launcher 20 fires twice", 20, kSlotHat, 0, {84, 85}, {}, "audio/mlaunch.wav"},
        {"slash of 3108", 163, kSlotHand, 3108, {}, {}, "audio/ch_slash.wav"},
        {"thrown 53 by hand 4126", 53, kSlotHand, 4126, {200}, {147}, "audio/arrow_thwip.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lives for one row, so particles left from earlier rows cannot satisfy the checks of this
        // one.
        ParticleManager particles;  // the newest manager is the world's
        WearOnly(c.slot, c.item);
        Punch(c.effect);
        for (const int32_t type : c.legacy) {
            EXPECT_GT(LegacyCount(particles, type), 0) << type;
        }
        for (const int32_t type : c.absent) {
            EXPECT_EQ(LegacyCount(particles, type), 0) << type;
        }
        // The whole list is compared: each of these effects plays exactly one sound, also the
        // launcher that fires twice.
        EXPECT_EQ(Sounds(), std::vector<std::string>{c.sound});
    }
}

TEST_F(AvatarPunchTest, AnInstrumentPunchIsHeardFromTheAvatarsCentreWithTheHeldItem)
{
    Wear(kSlotHand, 5480);
    m_record.m_animTime = 0.7f;
    Punch(64);
    EXPECT_EQ(m_record.m_animTime, 0.0f);
    ASSERT_EQ(m_host.musicSources.size(), 1u);
    // The sound comes from the centre of the rectangle, (90 + 110) / 2 = 100 and (170 + 200) / 2 =
    // 185, not from the position at its bottom edge.
    EXPECT_EQ(m_host.musicSources[0].at, CL_Vec2<float>(100, 185));
    EXPECT_EQ(m_host.musicSources[0].item, 5480);
}

// The hat has a valid punch particle, so an emitter would run if either of these effects went on
// to the step that shows it.
TEST_F(AvatarPunchTest, RowsThatEndThePunchSkipTheItemParticle)
{
    m_items.Item(1438).hasPunchParticle = true;
    m_items.Item(1438).punchParticle = {505, 255, 0, 0, 0, 0, 0, 0};
    LoadItems();
    Wear(kSlotHat, 1438);

    Punch(158);
    EXPECT_TRUE(m_host.sounds.empty());
    EXPECT_EQ(ActiveEmitterCount(), 0);

    m_host.nowTick = 5000;
    Punch(18);
    EXPECT_EQ(m_record.m_animState, kAnimDance);
    // The dance ends 1500 ms after the punch: 5000 + 1500 = 6500.
    EXPECT_EQ(m_record.m_danceEndTick, 6500);
    EXPECT_EQ(LegacyCount(m_particles, 77), 1);
    EXPECT_EQ(ActiveEmitterCount(), 0);
}

TEST_F(AvatarPunchTest, AWornItemsPunchParticleFollowsTheSlashAndPoseEffects)
{
    // The two differ in type, colour and placement. Both carry the offset (6, -2), which counts
    // for the one shown at the avatar and is ignored for the one at the tile.
    ItemPunchParticle atTile{505, 255, 128, 0, 0, 6, -2, 0};
    ItemPunchParticle atAvatar{506, 0, 0, 255, 1, 6, -2, 1};
    m_items.Item(1438).hasPunchParticle = true;
    m_items.Item(1438).punchParticle = atTile;
    m_items.Item(1440).hasPunchParticle = true;
    m_items.Item(1440).punchParticle = atAvatar;
    // A punch particle without its flag is no punch particle.
    m_items.Item(1442).punchParticle = atTile;
    LoadItems();

    Wear(kSlotHand, 1438);
    Punch(164);
    std::vector<ParticleEmitter*> shown = ActiveEmitters(505);
    ASSERT_EQ(shown.size(), 1u);
    // Exactly the tile's centre; with the offset added it would be (214, 174).
    EXPECT_EQ(shown[0]->m_vars.m_pos, CL_Vec2<float>(208, 176));
    // Item colours run from 0 to 255 and emitter colours from 0 to 1, hence the division.
    EXPECT_EQ(shown[0]->m_vars.m_color.g, 128.0f / 255.0f);
    shown[0]->Stop();

    Wear(kSlotHat, 1440);  // the first worn item in slot order wins
    // The avatar and its target both face left here, which turns the sign of the x offset: 100 - 6
    // = 94, while y stays 200 - 16 - 2 = 182.
    m_record.m_facingLeft = 1;
    m_tile.m_x = 1;
    Punch(163);
    shown = ActiveEmitters(506);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->m_vars.m_pos, CL_Vec2<float>(100 - 6, 200 - 16 - 2));
    EXPECT_EQ(shown[0]->m_vars.m_targetPos, CL_Vec2<float>(48, 176));
    shown[0]->Stop();

    struct Quiet {
        const char* what;
        uint32_t effect;
        uint32_t ownerFlags;
    };
    // Both items with particles are still worn in these rows, so the silence comes from the effect
    // or the flag. Effect 163 did show a particle above; with specials off it no longer does.
    const Quiet quiet[] = {{"another effect", 5, 0}, {"plain punch", 0, 0}, {"specials off", 163, 0x10000}};
    for (const Quiet& q : quiet) {
        SCOPED_TRACE(q.what);
        m_record.m_ownerStateFlags = q.ownerFlags;
        Punch(q.effect);
        EXPECT_TRUE(ActiveEmitters(505).empty());
        EXPECT_TRUE(ActiveEmitters(506).empty());
    }

    // The flag must go back to zero first, or it would hide the particle by itself and the check
    // of item 1442 would prove nothing.
    m_record.m_ownerStateFlags = 0;
    WearOnly(kSlotHat, 1442);
    Punch(163);
    EXPECT_TRUE(ActiveEmitters(505).empty());
}

TEST_F(AvatarPunchTest, ADisguisedAvatarHearsAndAimsItsShotButFiresNothing)
{
    m_record.m_disguiseActive = 1;
    Punch(5);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"audio/shotgun.wav"});
    // The aim is worked out even when no shot is shown: the arm has left its zero angle.
    EXPECT_NE(m_record.m_frontArmAngle, 0.0f);
    EXPECT_EQ(LiveLegacyCount(), 0);

    m_record.m_disguiseActive = 0;
    Punch(5);
    // The same punch without the disguise gives five pellets and one trail, which shows that the
    // disguise alone held them back above.
    EXPECT_EQ(LegacyCount(m_particles, 30), 5);
    EXPECT_EQ(LegacyCount(m_particles, 16), 1);
}

TEST_F(AvatarPunchTest, APetFiresTheSideShotsAndTurnsTowardTheTarget)
{
    // Effect 61 throws legacy 159 from where the shot leaves.
    auto originOf159 = [this] {
        // Takes the first particle of the type in slot order; (-1, -1) means that none was found
        // and lies well away from the places expected below.
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i) {
            const Particle* particle = m_particles.GetParticle(i);
            if (particle->m_type == 159)
                return CL_Vec2<float>(particle->m_x, particle->m_y);
        }
        return CL_Vec2<float>(-1, -1);
    };
    Punch(61);
    const CL_Vec2<float> withoutPet = originOf159();

    // The first shot's particles would still be found by the search, so they are cleared before
    // the pet fires.
    testsupport::ClearLegacyParticles(m_particles);
    PetRenderData& pet = m_owner.m_pet;
    pet.m_itemId = 400;
    pet.m_pos = {300, 150};
    Punch(61);
    // The shot leaves from the pet's drawn point (still facing right: 8 across, 16 up) 8 pixels
    // lower; then the pet, right of the punched tile, turns left toward it.
    const CL_Vec2<float> fromPet = originOf159();
    EXPECT_NE(fromPet, withoutPet);
    // From the pet at (300, 150): 300 + 8 = 308 across, and 150 - 16 + 8 = 142 down.
    EXPECT_NEAR(fromPet.x, 308.0f, 1.0f);
    EXPECT_NEAR(fromPet.y, 142.0f, 1.0f);
    EXPECT_EQ(pet.m_facingLeft, 1);
    EXPECT_FLOAT_EQ(pet.m_turnTimer, 0.1f);

    // The companion call turns it too: left of the tile it faces right.
    pet.m_pos = {120, 150};
    Punch(41);
    EXPECT_EQ(pet.m_facingLeft, 0);
}

TEST_F(AvatarPunchTest, TheJitteredLaserKeepsItsMovedTarget)
{
    // Every punch aims at the tile's centre again before it jitters, so the shift stays within 6
    // pixels of the centre after ten punches and does not add up.
    for (int i = 0; i < 10; ++i) {
        Punch(10);
        const CL_Vec2<float> moved = m_record.m_targetPos - CL_Vec2<float>(208, 176);
        EXPECT_LE(std::fabs(moved.x), 6.0f);
        EXPECT_LE(std::fabs(moved.y), 6.0f);
    }
    // The moved target is kept in the record, where later steps of the punch can read it, and is
    // not put back to the centre.
    EXPECT_NE(m_record.m_targetPos, CL_Vec2<float>(208, 176));
}

TEST_F(AvatarPunchTest, AlternatingArmShotsSwapTheirSpriteColumnEachPunch)
{
    Wear(kSlotHand, 10722);
    // The first shot is left running, so that both can be compared at once.
    Punch(6);
    Punch(6);
    const std::vector<ParticleEmitter*> shots = ActiveEmitters(711);
    ASSERT_EQ(shots.size(), 2u);
    // Only the difference is checked, since either column may come first; the loop below limits
    // the two columns to 12 and 13.
    EXPECT_NE(shots[0]->m_vars.m_cell.x, shots[1]->m_vars.m_cell.x);
    for (const ParticleEmitter* shot : shots) {
        EXPECT_TRUE(shot->m_vars.m_cell == CL_Vec2<int>(12, 5) || shot->m_vars.m_cell == CL_Vec2<int>(13, 5));
    }
}

TEST_F(AvatarPunchTest, GunsPlayTheirSoundAndTrailByIdAndHandItem)
{
    struct Case {
        const char* what;
        uint32_t effect;
        uint16_t hand;
        std::vector<std::string> sounds;
        int trails;  // legacy 16 after the shot
    };
    // Trail counts are exact: the plain gun leaves one, while the silent slot shots, the arrow and
    // hand item 6358 leave none, even where the gunshot is still heard.
    const Case cases[] = {
        {"plain gun", 3, 0, {"audio/gunshot.wav"}, 1},
        {"slot shot 86 is silent", 86, 0, {}, 0},
        {"slot shot 94 is silent", 94, 0, {}, 0},
        {"89 takes the hand item's sound", 89, 2950, {"audio/zap.wav"}, 0},
        {"78 is an arrow", 78, 0, {"audio/arrow_thwip.wav"}, 0},
        {"6358 fires its own bolt", 3, 6358, {"audio/gunshot.wav"}, 0},
    };
    // Row 89 takes its sound from the record of the held item, so the database has to be loaded
    // before the first punch.
    m_items.Item(2950).soundName = "audio/zap.wav";
    LoadItems();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleManager particles;
        Wear(kSlotHand, c.hand);
        m_host.sounds.clear();
        Punch(c.effect);
        EXPECT_EQ(Sounds(), c.sounds);
        EXPECT_EQ(LegacyCount(particles, 16), c.trails);
    }
    // The table leaves 6358 in the hand, so it is emptied before row 78 is tried by itself.
    Wear(kSlotHand, 0);
    m_record.m_punchEffectId = 78;
    m_record.HandlePunch(&m_tile);
    EXPECT_EQ(m_record.m_punchEffectId, 78u) << "row 78 writes itself back";
}

TEST_F(AvatarPunchTest, FlamethrowersFlameAlongTheFacingAndEndTheOtherWay)
{
    for (const uint8_t left : {0, 1}) {
        SCOPED_TRACE(int(left));
        ParticleManager particles;
        Wear(kSlotHand, 8436);
        m_record.m_facingLeft = left;
        // The tile is placed on the side the avatar faces; a target on the other side would make
        // the punch turn it and spoil the expected angle.
        m_tile.m_x = left ? 1 : 6;
        Punch(44);  // the hand item turns any effect into its flamethrower
        // The flame's value is its angle, 0 to the right and 180 to the left. The closing emitter
        // 231 has the opposite one: 180 - 0 = 180 and 180 - 180 = 0.
        const float along = left ? 180.0f : 0.0f;
        for (const int32_t type : {240, 241}) {
            const std::vector<ParticleEmitter*> flames = ActiveEmitters(type);
            ASSERT_EQ(flames.size(), 1u) << type;
            EXPECT_EQ(flames[0]->m_vars.m_value, along);
        }
        const std::vector<ParticleEmitter*> after = ActiveEmitters(231);
        ASSERT_EQ(after.size(), 1u);
        EXPECT_EQ(after[0]->m_vars.m_value, 180 - along);
        EXPECT_EQ(ActiveEmitters(235).size(), 1u);
    }
}

TEST_F(AvatarPunchTest, ContinuousFireEffectsKeepTheirCadence)
{
    // Row 173: the bang on every tenth punch.
    std::vector<std::string> sounds;
    // One punch beyond the second bang. Looking at the last sound would count a bang twice if the
    // next punch were silent, so the expected 10 and 20 also show that punches 11 and 21 play
    // something else.
    for (int punch = 1; punch <= 21; ++punch) {
        Punch(173);
        if (Sounds().back() == "audio/cracker_bang.wav")
            sounds.push_back(std::to_string(m_record.m_punchCount));
    }
    EXPECT_EQ(sounds, (std::vector<std::string>{"10", "20"}));

    // Row 189: at most one shot per 600 ms.
    int shots = 0;
    // The 40 frames of 50 ms make 2000 ms, which holds three full spans of 600 ms (1800) but not a
    // fourth (2400).
    for (int frame = 0; frame < 40; ++frame) {
        m_host.nowTick += 50;
        Punch(189);
        for (ParticleEmitter* shot : ActiveEmitters(448)) {
            ++shots;
            // A shot still running in the next frame would be counted again.
            shot->Stop();
        }
    }
    EXPECT_EQ(shots, 3);

    // Row 174: the beam grows by a tenth each two seconds of punching, up to 1.9.
    struct Growth {
        uint32_t punchMs;
        float scale;
    };
    // Just whole steps of 2000 ms count: 1999 gives none, and 9000 gives four, so 1.4. At 60000
    // there would be thirty steps, and the limit of 1.9 holds.
    const Growth growth[] = {{0, 1.0f}, {1999, 1.0f}, {2000, 1.1f}, {9000, 1.4f}, {60000, 1.9f}};
    for (const Growth& g : growth) {
        SCOPED_TRACE(g.punchMs);
        ParticleManager particles;
        m_record.m_punchTime = g.punchMs;
        Punch(174);
        const std::vector<ParticleEmitter*> beams = ActiveEmitters(537);
        ASSERT_EQ(beams.size(), 1u);
        EXPECT_FLOAT_EQ(beams[0]->m_vars.m_scale.x, g.scale);
        EXPECT_FLOAT_EQ(beams[0]->m_vars.m_scale.y, g.scale);
    }
}

TEST_F(AvatarPunchTest, SparkSprayStartsUpToFiveAimedSparksAndOneLast)
{
    // The number of aimed sparks is random, so many seeds are tried. The upper limit holds for
    // each of them, and so does the single closing spark of type 266.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        platform::SeedRuntimeRandom(seed);
        ParticleManager particles;
        Punch(129);
        EXPECT_LE(ActiveEmitters(265).size(), 5u);
        EXPECT_EQ(ActiveEmitters(266).size(), 1u);
    }
}

TEST_F(AvatarPunchTest, TheCannonAlternatesItsShotsAndKeepsItsFlash)
{
    m_record.m_cannonOrigin = {120, 190};
    std::vector<bool> alternates;
    for (int punch = 0; punch < 2; ++punch) {
        Punch(225);
        const std::vector<ParticleEmitter*> shots = ActiveEmitters(886);
        ASSERT_EQ(shots.size(), 1u);
        alternates.push_back(shots[0]->m_vars.m_bAlternate);
        EXPECT_EQ(shots[0]->m_vars.m_targetPos, CL_Vec2<float>(208, 176));
        // The record remembers the flash by its slot, which is how later frames can find it; the
        // slot must lead to the flash of type 885 and not to the shot.
        ParticleEmitter* flash = m_particles.GetEmitter(m_record.m_punchEmitterSlot);
        ASSERT_NE(flash, nullptr);
        EXPECT_EQ(flash->m_vars.m_effectType, 885);
        // Both are stopped so that the second punch is again alone in the search.
        shots[0]->Stop();
        flash->Stop();
    }
    // Just the change is fixed, not which kind comes first.
    EXPECT_NE(alternates[0], alternates[1]);
}

TEST_F(AvatarPunchTest, TheFrontArmIsClampedToTheHorizontal)
{
    struct Case {
        uint8_t seated;
        uint8_t facingLeft;
        float arm;
        float expected;
    };
    // Angles from zero up end within 10 degrees of 90 or 270. Upright facing right, 45 is raised
    // to 80 and 300 lowered to 280. Seated the side changes too: facing left, 270 becomes 360 -
    // 270 = 90; facing right, 95 becomes 95 + 180 = 275. The last row shows that a negative angle
    // is left alone.
    const Case cases[] = {
        {0, 0, 45, 80},   {0, 0, 90, 90},   {0, 0, 300, 280}, {0, 1, 200, 260}, {1, 1, 200, 100},
        {1, 1, 300, 80},  {1, 1, 270, 90},  {1, 0, 45, 260},  {1, 0, 150, 280}, {1, 0, 95, 275},
        {1, 0, 300, 280}, {0, 0, -10, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.seated) << int(c.facingLeft) << " " << c.arm);
        m_record.m_isSeated = c.seated;
        m_record.m_facingLeft = c.facingLeft;
        m_record.m_frontArmAngle = c.arm;
        m_record.ClampFrontArmHorizontal();
        EXPECT_EQ(m_record.m_frontArmAngle, c.expected);
    }
}

TEST_F(AvatarPunchTest, ThePetFiresItsOwnShotsAndAnswers)
{
    struct Case {
        uint32_t effect;
        ClothingSlot slot;
        uint16_t item;
        std::vector<int32_t> legacy;
        std::vector<int32_t> emitters;
        std::vector<std::string> sounds;
    };
    // Some rows need a worn item beside the pet: effect 6, for one, gives emitter 202 with hand
    // item 7754, whereas item 10722 turned the same effect into 711 above.
    const Case cases[] = {
        {67, kSlotHat, 0, {170}, {}, {"audio/pop.wav"}},
        {59, kSlotHand, 3166, {155}, {}, {"audio/squish_undo.wav"}},
        {26, kSlotFeet, 9192, {}, {143}, {"audio/flame_go.wav"}},
        {168, kSlotHat, 0, {}, {469}, {"audio/pop.wav"}},
        {138, kSlotHat, 0, {339, 62}, {}, {"audio/obelisk.wav"}},
        {170, kSlotHat, 0, {}, {471}, {"audio/mlaunch.wav"}},
        {171, kSlotHat, 0, {}, {486}, {}},
        {185, kSlotHat, 0, {}, {607}, {"audio/goose_honk_2.wav"}},
        {187, kSlotHat, 0, {}, {624, 623, 625}, {"audio/bigboom.wav"}},
        {206, kSlotHat, 0, {}, {768}, {"audio/fireball.wav"}},
        {208, kSlotHat, 0, {}, {776}, {}},
        {6, kSlotHand, 7754, {}, {202}, {"audio/flame_go.wav"}},
    };
    m_owner.m_pet.m_itemId = 7750;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        ParticleManager particles;
        WearOnly(c.slot, c.item);
        // A punch can turn the pet, so its place and facing are set back for every row.
        m_owner.m_pet.m_pos = {300, 190};
        m_owner.m_pet.m_facingLeft = 0;
        Punch(c.effect);
        for (const int32_t type : c.legacy) {
            EXPECT_GT(LegacyCount(particles, type), 0) << type;
        }
        for (const int32_t type : c.emitters) {
            EXPECT_FALSE(ActiveEmitters(type).empty()) << type;
        }
        EXPECT_EQ(Sounds(), c.sounds);
    }

    // The stream leaves from the pet, which turned toward the target on its left.
    ParticleManager particles;
    Punch(171);
    const std::vector<ParticleEmitter*> streams = ActiveEmitters(486);
    ASSERT_EQ(streams.size(), 1u);
    // The expected point is read from the pet after the punch, so it already includes the facing
    // the pet ended with.
    EXPECT_EQ(streams[0]->m_vars.m_pos, m_owner.m_pet.GetAnimatedPos());
    Punch(67);
    // The pet stands at x 300 and the target at 208, so it has to face left.
    EXPECT_EQ(m_owner.m_pet.m_facingLeft, 1);
    Punch(206);
    const std::vector<ParticleEmitter*> fireballs = ActiveEmitters(768);
    ASSERT_EQ(fireballs.size(), 1u);
    EXPECT_EQ(fireballs[0]->m_vars.m_itemID, 10998);
    EXPECT_EQ(fireballs[0]->m_vars.m_cell, CL_Vec2<int>(1, 0));

    // Disguised, the pet's pop is heard but not seen.
    m_record.m_disguiseActive = 1;
    m_host.sounds.clear();
    // The earlier pop may still be alive in this manager, so the count is compared with the one
    // before and not with zero.
    const int pops = LegacyCount(particles, 170);
    Punch(67);
    EXPECT_EQ(LegacyCount(particles, 170), pops);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"audio/pop.wav"});
}

// The later emitter and handle rows: each starts its emitters (or managed emitters) and plays the
// sound of its row, the worn item's where the row takes it.
TEST_F(AvatarPunchTest, LaterRowsStartTheirEmittersAndSounds)
{
    struct Case {
        uint32_t effect;
        ClothingSlot slot;
        uint16_t item;
        std::vector<int32_t> emitters;
        std::vector<std::string> sounds;
    };
    // Rows with an empty emitter list check just the sound. Effect 197 makes its slap sound here;
    // whether the slap is shown depends on the tile and has its own test.
    const Case cases[] = {
        {87, kSlotShirt, 6892, {}, {"audio/tunic.wav"}},
        {221, kSlotHand, 11084, {864, 860, 865}, {"audio/blade.wav"}},
        {227, kSlotHand, 11272, {903, 901, 902}, {"audio/beam.wav"}},
        {229, kSlotHand, 11272, {912, 914}, {"audio/beam.wav"}},
        {231, kSlotHand, 11292, {921}, {"audio/umbrella.wav"}},
        {235, kSlotChest, 11330, {973}, {"audio/chest.wav"}},
        {197, kSlotHat, 0, {}, {"audio/slap.wav"}},
    };
    const std::pair<int32_t, const char*> sounds[] = {{6892, "audio/tunic.wav"},
                                                       {11084, "audio/blade.wav"},
                                                       {11272, "audio/beam.wav"},
                                                       {11292, "audio/umbrella.wav"},
                                                       {11330, "audio/chest.wav"}};
    for (const auto& [item, sound] : sounds)
        m_items.Item(item).soundName = sound;
    LoadItems();
    // Emitter 914 of effect 229 starts beside the pet, so one is present for the whole table.
    m_owner.m_pet.m_itemId = 7750;
    m_owner.m_pet.m_pos = {300, 190};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        ParticleManager particles;
        WearOnly(c.slot, c.item);
        Punch(c.effect);
        for (const int32_t type : c.emitters) {
            EXPECT_EQ(ActiveEmitters(type).size(), 1u) << type;
        }
        EXPECT_EQ(Sounds(), c.sounds);
    }

    // The shirt's burst leaves nothing running. Disguised, the blade still shows (its row does not
    // ask) and the beam does not.
    ParticleManager particles;
    WearOnly(kSlotShirt, 6892);
    Punch(87);
    EXPECT_TRUE(ActiveEmitters(101).empty());
    // The shirt is the sole item worn from here on, so both checks rest on the effect number and
    // the disguise, not on a held blade or beam item.
    m_record.m_disguiseActive = 1;
    Punch(221);
    EXPECT_EQ(ActiveEmitters(864).size(), 1u);
    Punch(227);
    EXPECT_TRUE(ActiveEmitters(903).empty());
}

TEST_F(AvatarPunchTest, TheBladeTakesTheZodiacCellOfTodaysDate)
{
    struct Case {
        int month;
        int day;
        int cell;
    };
    // The cells count the signs from Aries: 21 March gives 0, 30 July falls in Leo, the fifth
    // sign, so 4, and 1 January in Capricorn, the tenth, so 9.
    const Case cases[] = {{1, 1, 9}, {7, 30, 4}, {3, 21, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << "-" << c.day);
        ParticleManager particles;
        // The date comes from the system's local time, which the test sets; without that the
        // result would change with the day of the run.
        m_system.LocalTime().Set({2020, c.month, c.day, 12, 0, 0});
        Punch(221);
        const std::vector<ParticleEmitter*> signs = ActiveEmitters(860);
        ASSERT_EQ(signs.size(), 1u);
        EXPECT_EQ(signs[0]->m_vars.m_cell, CL_Vec2<int>(c.cell, 6));
        EXPECT_EQ(signs[0]->m_vars.m_targetPos, CL_Vec2<float>(208, 176));
    }
}

// The slap hits only a tile that takes six more hits before its item breaks (the break value counts
// six a hit); a tile whose item the database lacks is never slapped.
TEST_F(AvatarPunchTest, TheSlapSparesATileAboutToBreak)
{
    testsupport::ItemsDatBuilder items;
    items.Place(0, 0);
    // A break value of 18 puts the limit between the rows with 11 and 12 hits: 18 - 11 = 7 is
    // still enough for a slap, 18 - 12 = 6 is not.
    items.Place(2, 17).breakHits = 18;
    ASSERT_TRUE(items.LoadInto(*GetItemInfoManager()));
    struct Case {
        uint16_t foreground;
        uint8_t hits;
        bool slapped;
    };
    // The last two rows carry no hits and are refused for their item: 0 is in the database but
    // means an empty foreground here, and 4 was never placed in it.
    const Case cases[] = {{2, 0, true}, {2, 11, true}, {2, 12, false}, {2, 17, false}, {0, 0, false}, {4, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.foreground << " hit " << int(c.hits));
        ParticleManager particles;
        m_tile.m_foreground = c.foreground;
        m_tile.m_hits = c.hits;
        // Set back for each row, so that every punch is number 5 and the slap's cell is checked
        // under the same count.
        m_record.m_punchCount = 4;
        Punch(197);
        const std::vector<ParticleEmitter*> slaps = ActiveEmitters(719);
        ASSERT_EQ(slaps.size(), c.slapped ? 1u : 0u);
        if (c.slapped) {
            EXPECT_EQ(slaps[0]->m_vars.m_cell, CL_Vec2<int>(5, 0));
        }
    }
    // The database is global; the two items made here must not be found by later tests.
    testsupport::ClearItemDatabase();
}

// The beam points tilt with the target: up 320 degrees, down 0, otherwise -20; untilted, the first
// point is 13.15 pixels ahead of the hand and 5 below it. The beam's glow follows the second point
// while the punch lasts.
TEST_F(AvatarPunchTest, TheBeamTiltsWithTheTargetAndItsGlowFollowsTheHand)
{
    m_record.m_armPivot = {100, 186};
    // The tilt is judged from a point 8 pixels ahead of the hand and 5 below it, so the offsets in
    // the table are added to that point.
    const CL_Vec2<float> hand = m_record.GetHandPosition(true, 0);
    struct Case {
        CL_Vec2<float> offset;
        float tilt;
    };
    // The last row lies slightly lower and far to the side, and still gives -20: a small drop does
    // not count as down.
    const Case cases[] = {{{0, -100}, 320}, {{0, 100}, 0}, {{100, 0}, -20}, {{-100, 10}, -20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tilt);
        EXPECT_EQ(m_record.ComputeBeamPoints(hand + CL_Vec2<float>(8, 5) + c.offset).angle, c.tilt);
    }
    // The target lies 195 pixels straight below the reference point, which gives tilt 0 and so
    // leaves the two beam points unturned.
    const AvatarRenderData::BeamPoints down = m_record.ComputeBeamPoints(hand + CL_Vec2<float>(8, 200));
    EXPECT_NEAR(down.first.x, hand.x + 13.15f, 1e-3f);
    EXPECT_NEAR(down.first.y, hand.y + 5, 1e-3f);
    EXPECT_NEAR(down.second.x, hand.x + 8, 1e-3f);

    Punch(227);
    EXPECT_EQ(m_record.m_frontArmAngle, -20.0f) << "the tile lies level ahead";
    std::vector<ParticleEmitter*> glows = ActiveEmitters(902);
    ASSERT_EQ(glows.size(), 1u);
    // Moving the arm's pivot shifts the hand by 20 pixels while the target stays, so the glow has
    // to be placed anew; the pointer taken before shows the new place.
    m_record.m_armPivot += CL_Vec2<float>(20, 0);
    m_record.UpdatePunch(false);
    EXPECT_EQ(glows[0]->m_vars.m_pos, m_record.ComputeBeamPoints(m_record.m_targetPos).second);
}

// The umbrella's tip: 42 pixels along the front arm from the shoulder, ahead on the ground (arm -90)
// and above in the air (arm 180); the strike starts there and stays there while the punch lasts.
TEST_F(AvatarPunchTest, TheUmbrellaStrikesFromItsTip)
{
    struct Case {
        uint8_t onGround;
        uint8_t facingLeft;
        CL_Vec2<float> tip;
    };
    // The ground rows mirror each other about the avatar's x: 100 + 35 = 135 facing right and 100
    // - 35 = 65 facing left.
    const Case cases[] = {{1, 0, {135, 184}}, {1, 1, {65, 184}}, {0, 0, {90, 145}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.onGround) << int(c.facingLeft));
        m_record.m_onGround = c.onGround;
        m_record.m_facingLeft = c.facingLeft;
        m_record.m_frontArmAngle = c.onGround ? -90.0f : 180.0f;
        const CL_Vec2<float> tip = GetLightningUmbrellaTip(&m_record);
        EXPECT_NEAR(tip.x, c.tip.x, 1e-3f);
        EXPECT_NEAR(tip.y, c.tip.y, 1e-3f);
    }
    // Without an avatar the tip is the zero vector.
    EXPECT_EQ(GetLightningUmbrellaTip(nullptr), CL_Vec2<float>());

    // The last row left the avatar in the air with its arm at 180. It is put back on the ground,
    // and the punch itself must then bring the arm to -90.
    m_record.m_onGround = 1;
    Punch(231);
    EXPECT_EQ(m_record.m_frontArmAngle, -90.0f);
    std::vector<ParticleEmitter*> strikes = ActiveEmitters(921);
    ASSERT_EQ(strikes.size(), 1u);
    EXPECT_EQ(strikes[0]->m_vars.m_targetPos, CL_Vec2<float>(208, 176));
    EXPECT_NEAR(strikes[0]->m_vars.m_pos.x, 135, 1e-3f);
    // The avatar rises by 30 pixels during the punch. The running strike has to move with the tip,
    // not stay where it began.
    m_record.m_pos += CL_Vec2<float>(0, -30);
    m_record.UpdatePunch(false);
    EXPECT_EQ(strikes[0]->m_vars.m_pos, GetLightningUmbrellaTip(&m_record));
}

// The pet's side shot leaves beside the pet on the target's side.
TEST_F(AvatarPunchTest, ThePetsSideShotLeavesOnTheTargetsSide)
{
    m_owner.m_pet.m_itemId = 7750;
    struct Case {
        float petX;
        float side;
    };
    // The side is the sign of the way from the pet to the target at 208: from 150 it is 1 and the
    // shot leaves at 157, from 300 it is -1 and it leaves at 293. The height is 176 - 12 = 164 in
    // both.
    const Case cases[] = {{150, 1}, {300, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.petX);
        ParticleManager particles;
        m_owner.m_pet.m_pos = {c.petX, 176};
        Punch(229);
        const std::vector<ParticleEmitter*> sides = ActiveEmitters(914);
        ASSERT_EQ(sides.size(), 1u);
        EXPECT_EQ(sides[0]->m_vars.m_pos, CL_Vec2<float>(c.petX + 7 * c.side, 164));
        EXPECT_EQ(sides[0]->m_vars.m_value, c.side);
        const std::vector<ParticleEmitter*> shots = ActiveEmitters(912);
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0]->m_vars.m_targetPos, CL_Vec2<float>(208, 176));
    }
}

// The dragon's breath (effect 175 with the dragon's neck item) takes the values of the dragon look
// the avatar shows and alternates its side; without the dragon's object there is no breath.
TEST_F(AvatarPunchTest, TheDragonsBreathTakesTheValuesOfTheDragonShown)
{
    Wear(kSlotChest, 10246);
    // The neck item is worn, but the host knows no object for it yet, so the punch has nothing to
    // take the values from.
    Punch(175);
    EXPECT_TRUE(ActiveEmitters(533).empty());

    // The dragon's looks come with its item record.
    m_items.Item(10246).bodyPart = kSlotChest;
    LoadItems();
    DaylightDragonRenderObject dragon;
    m_host.renderObjects[10246] = &dragon;
    struct Case {
        int32_t look;
        CL_Vec2<int32_t> values;
    };
    // Looks 0 to 2 give their own number and 2. The values -1 and 5 lie outside the looks and fall
    // back to (0, 0), yet the breath is still shown.
    const Case cases[] = {{0, {0, 2}}, {1, {1, 2}}, {2, {2, 2}}, {-1, {0, 0}}, {5, {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        const uint8_t side = m_record.m_alternateShot;
        m_record.m_dragonMode = c.look;
        Punch(175);
        const std::vector<ParticleEmitter*> breath = ActiveEmitters(533);
        ASSERT_EQ(breath.size(), 1u);
        EXPECT_EQ(breath[0]->m_vars.m_cell, c.values);
        EXPECT_EQ(breath[0]->m_vars.m_targetPos, CL_Vec2<float>(208, 176));
        EXPECT_NE(m_record.m_alternateShot, side);
        breath[0]->Stop();
    }
    // The host holds a pointer to the local dragon and outlives it, so the entry must go before
    // the test ends.
    m_host.renderObjects.clear();
    // Loading an empty set replaces the dragon's record in the global database.
    testsupport::ItemsDatBuilder empty;
    ASSERT_TRUE(empty.LoadInto(*GetItemInfoManager()));
}

// The pet's own punch (effect 7) slows the pet's following while it strikes.
TEST_F(AvatarPunchTest, ThePetsPunchSlowsItsFollowing)
{
    EXPECT_FLOAT_EQ(m_owner.m_pet.m_followSpeed, 7.6f);
    // No pet item is set, yet the speed drops and the general punch sound is heard.
    Punch(7);
    EXPECT_FLOAT_EQ(m_owner.m_pet.m_followSpeed, kPetPunchFollowSpeed);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"audio/punch_miss.wav"});
}

// The chest item's shot is bound to the avatar and leaves 24 pixels toward the raised target.
TEST_F(AvatarPunchTest, TheChestShotIsBoundToTheAvatar)
{
    m_record.m_ownerNetId = 7;
    Punch(235);
    const std::vector<ParticleEmitter*> shots = ActiveEmitters(973);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->m_vars.m_ownerNetID, 7);
    // The target is raised by 8 pixels: 176 - 8 = 168.
    EXPECT_EQ(shots[0]->m_vars.m_targetPos, CL_Vec2<float>(208, 168));
    const CL_Vec2<float> from(100, 180);
    // The distance is measured from (100, 180), 20 pixels above the avatar's position, so the
    // check does not depend on the exact angle.
    EXPECT_NEAR(shots[0]->m_vars.m_pos.Distance(from), 24, 1e-3f);
    EXPECT_EQ(m_record.m_faceFrame, 4);
}

// The ionic pulse runs in the feet emitter from the arm toward the target; not while seated, not
// while the last one still runs, and its sound at most once per cool-down.
TEST_F(AvatarPunchTest, TheIonicPulseWaitsForTheLastOne)
{
    // This emitter belongs to the record and not to the world's pool, so it is read directly;
    // ActiveEmitters does not see it.
    ParticleEmitter& feet = m_record.m_clothingParticles[kSlotFeet];
    m_record.m_isSeated = 1;
    Punch(113);
    EXPECT_FALSE(feet.m_bActive);
    EXPECT_TRUE(m_host.sounds.empty());

    m_record.m_isSeated = 0;
    m_host.nowTick = 1000;
    Punch(113);
    ASSERT_TRUE(feet.m_bActive);
    EXPECT_EQ(feet.m_vars.m_effectType, 212);
    EXPECT_EQ(feet.m_vars.m_targetPos, CL_Vec2<float>(208, 176));
    EXPECT_GT(feet.m_vars.m_pos.x, 110.0f) << "ahead of the arm";
    EXPECT_EQ(Sounds(), std::vector<std::string>{"audio/ionic_pulse.wav"});

    const CL_Vec2<float> first = feet.m_vars.m_pos;
    // A pulse started again would begin 10 pixels further on, so the unchanged position proves
    // that the running one was kept.
    m_record.m_pos.x += 10;
    Punch(113);
    EXPECT_EQ(feet.m_vars.m_pos, first) << "the running pulse is left alone";
    feet.Stop();
    m_host.nowTick += 100;
    // Now the pulse may start again because the last one has stopped, but the sound has a limit of
    // its own: 100 ms after the first it stays silent.
    Punch(113);
    EXPECT_TRUE(feet.m_bActive);
    EXPECT_EQ(Sounds().size(), 1u) << "within the cool-down";
}

// Punch 228 plays the jade hat's sound through the avatar's effect sound: at most once per 150 ms,
// and the avatar's custom punch sound in its place when it has one.
TEST_F(AvatarPunchTest, TheJadeHatsShotSoundsAtMostOncePerCoolDown)
{
    // The sound is taken from the hat's item record; the hat itself is not worn in this test.
    m_items.Item(11250).soundName = "audio/jade.wav";
    LoadItems();
    m_host.nowTick = 1000;
    Punch(228);
    m_host.nowTick += 100;
    Punch(228);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"audio/jade.wav"}) << "the second within the cool-down";
    // The clock stands at 1200, 200 ms after the sound that was heard but just 100 ms after the
    // refused one. That this punch is heard shows that a refused sound does not start the
    // cool-down again.
    m_host.nowTick += 100;
    m_owner.m_weaponSounds[0] = "audio/own.wav";
    Punch(228);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"audio/jade.wav", "audio/own.wav"}));
    testsupport::ClearItemDatabase();
}

// The trumpet's note: the target's row gives the pitch, raised by the columns the target lies to the
// right, lowered by those to the left and one more facing left. The dance follows with any hand.
TEST_F(AvatarPunchTest, TheTrumpetPlaysTheNoteOfTheTargetsPlace)
{
    m_host.nowTick = 1000;
    Wear(kSlotHand, 9620);
    Punch(18);
    // The row stays the same, so the step from note 18 to note 13 comes from the column and the
    // facing alone.
    m_tile.m_x = 1;
    Punch(18);
    EXPECT_EQ(m_host.notes, (std::vector<std::string>{"audio/notes/mexican_trumpet_18.wav",
                                                      "audio/notes/mexican_trumpet_13.wav"}));
    EXPECT_EQ(ActiveEmitters(741).size(), 2u);
    EXPECT_EQ(m_record.m_animState, kAnimDance);

    WearOnly(kSlotHand, 0);
    m_host.notes.clear();
    Punch(18);
    // No trumpet in the hand means no note, while the dance of effect 18 still follows.
    EXPECT_TRUE(m_host.notes.empty());
    EXPECT_EQ(m_record.m_animState, kAnimDance);
}

// The hair shot takes the clothes colour being drawn, in the emitter's channel order (bits 8-15 first),
// and its hair-slot emitter keeps running with the slot offset of the pose.
TEST_F(AvatarPunchTest, TheHairShotTakesTheClothesColourAndThePosesOffsets)
{
    Wear(kSlotHair, 9462);
    // Read from bit 8 upward the colour gives 0x99 as red, 0x66 as green and 0x33 as blue; the
    // lowest byte, 0xFF, is not part of these three.
    m_host.clothesColor = 0x336699FF;
    struct Case {
        uint8_t seated;
        uint8_t facingLeft;
        CL_Vec2<float> shotOffset;
        CL_Vec2<float> slotOffset;
    };
    // Both rows that differ from the plain pose are seated, since an upright avatar facing left
    // would turn to the tile on its right. Seated, the shot starts 3 pixels above the slot
    // emitter, and facing right also 6 further across.
    const Case cases[] = {
        {0, 0, {6, -39}, {6, -39}}, {1, 1, {-10, -43}, {-10, -40}}, {1, 0, {18, -43}, {12, -40}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.seated) << int(c.facingLeft));
        ParticleManager particles;
        m_record.m_isSeated = c.seated;
        m_record.m_facingLeft = c.facingLeft;
        // The record and its hair emitter outlast the manager made for the row, so the mark is
        // cleared for each pose; the last check then shows that this punch set it.
        m_record.m_hairEmitterAimed = 0;
        Punch(151);
        const std::vector<ParticleEmitter*> shots = ActiveEmitters(339);
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0]->m_vars.m_offset, c.shotOffset);
        EXPECT_FLOAT_EQ(shots[0]->m_vars.m_color.r, 0x99 / 255.0f);
        EXPECT_FLOAT_EQ(shots[0]->m_vars.m_color.g, 0x66 / 255.0f);
        EXPECT_FLOAT_EQ(shots[0]->m_vars.m_color.b, 0x33 / 255.0f);
        const ParticleEmitter& hair = m_record.m_clothingParticles[kSlotHair];
        EXPECT_TRUE(hair.m_bActive);
        EXPECT_EQ(hair.m_vars.m_effectType, 338);
        EXPECT_EQ(hair.m_vars.m_offset, c.slotOffset);
        EXPECT_EQ(hair.m_vars.m_color, shots[0]->m_vars.m_color);
        EXPECT_EQ(m_record.m_hairEmitterAimed, 1);
    }
}

}  // namespace
