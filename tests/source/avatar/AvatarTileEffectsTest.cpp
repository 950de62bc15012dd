// What an avatar shows at a tile it hit or broke: the worn objects' claim, the item emitters by the
// shown clothes and the last punch effect, the late-protocol items, the tail's debris and the plain
// hit and break, and the cases that show nothing at all.
#include "avatar/AvatarRenderData.h"

#include "avatar/AvatarRenderObject.h"
#include "itemrender/DaylightDragonRenderObject.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "session/ServerProtocolVersion.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "tests/support/avatar/AvatarLabHost.h"
#include "tests/support/avatar/LabCounts.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "world/Tile.h"

#include "platform/system/RuntimeRandom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A worn object that asks for both tile events and takes them whole when `consumes` is set.
class TileClaimingObject : public AvatarRenderObject {
public:
    TileClaimingObject() : AvatarRenderObject(0, 4444) {}
    // Both Wants answers stay true whatever `consumes` says, so the counters show that the object
    // was told of a strike even when it lets the built-in effects through.
    bool WantsTileHit() override { return true; }
    void OnTileHit(Tile*, AvatarRenderData*) override { ++hits; }
    bool ConsumesTileHit() override { return consumes; }
    bool WantsTileBreak() override { return true; }
    void OnTileBreak(Tile*, AvatarRenderData*) override { ++breaks; }
    bool ConsumesTileBreak() override { return consumes; }

    // One switch answers for hits and breaks alike; a test can flip it between two strikes on the
    // same object.
    bool consumes = true;
    int hits = 0;
    int breaks = 0;
};

// Picks which of the two entry points, ShowTileHit or ShowTileBreak, a table row or Show() drives.
enum class Strike { Hit, Break };

// One avatar record, one tile and one particle pool under a lab host. The host is declared first,
// so it is built before the pool and the record and outlives both. Tests that loop over a table
// build their own pool and record for each row and share only the host and the tile.
class AvatarTileEffectsTest : public ::testing::Test {
protected:
    AvatarTileEffectsTest()
    {
        // Some effects draw random values; a fixed seed gives each test the same sequence on every
        // run.
        platform::SeedRuntimeRandom(5);
        m_record.m_pos = {100, 200};
        m_record.m_rect = {90, 170, 110, 200};
        m_tile.m_x = 6;
        m_tile.m_y = 5;
        // The tile must hold a block by default, since the break of a tile with foreground 0 shows
        // nothing. Tests may overwrite it freely, as each test gets a new fixture.
        m_tile.m_foreground = 2;
    }
    // The protocol version is global to the process. Resetting it here, and not at the end of a
    // test body, also covers a test that an ASSERT ends early.
    ~AvatarTileEffectsTest() override { SetServerProtocolVersion(0); }

    void Show(Strike strike)
    {
        if (strike == Strike::Hit)
            m_record.ShowTileHit(&m_tile);
        else
            m_record.ShowTileBreak(&m_tile);
    }

    // The emitters of the pool that run `type`, with the particles per burst of the first.
    int Emitters(int32_t type, int* perBurst = nullptr)
    {
        int count = 0;
        // Walks the whole pool and counts a slot only while it is active. `perBurst` is written at
        // the first match and left alone when there is none, so the caller has to give it a
        // starting value.
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot) {
            ParticleEmitter* emitter = m_particles.GetEmitter(slot);
            if (!emitter->m_bActive || emitter->m_vars.m_effectType != type)
                continue;
            // The increment has to stay on the left of the &&: it must run for each match, also
            // when `perBurst` is null. With the operands swapped, a call without `perBurst` would
            // return 0.
            if (count++ == 0 && perBurst)
                *perBurst = emitter->m_vars.m_particlesPerBurst;
        }
        return count;
    }

    // Counts running emitters of whatever type in the fixture's pool. It is the check for "nothing
    // at all", where Emitters() would have to know which type to look for.
    int ActiveEmitterCount()
    {
        int count = 0;
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot)
            count += m_particles.GetEmitter(slot)->m_bActive ? 1 : 0;
        return count;
    }

    // Legacy particles are counted apart from the emitters, so a test that expects silence has to
    // check both this and ActiveEmitterCount().
    int LiveParticles() { return testsupport::CountLiveLegacyParticles(m_particles); }

    int Legacy(int32_t type) { return testsupport::CountLegacyParticles(m_particles, type); }

    testsupport::AvatarLabHost m_host;
    ParticleManager m_particles;
    AvatarRenderData m_record;
    Tile m_tile;
};

// Each row gives one reason for silence. The last two rows are a pair with opposite switches:
// block 6398 is silent with no flags set, block 10682 with TILEFLAG_ON.
TEST_F(AvatarTileEffectsTest, SomeStrikesShowNothingAtAll)
{
    struct Case {
        const char* what;
        Strike strike;
        bool disguised;
        uint16_t hand;
        uint16_t foreground;
        uint16_t tileFlags;
    };
    const Case cases[] = {
        {"a disguised avatar's hit", Strike::Hit, true, 0, 2, 0},
        {"a disguised avatar's break", Strike::Break, true, 0, 2, 0},
        {"the break of an empty tile", Strike::Break, false, 0, 0, 0},
        {"a hit with hand 9058", Strike::Hit, false, 9058, 2, 0},
        {"a hit with hand 11006 (its emitter aside)", Strike::Hit, false, 11006, 2, 0},
        {"a hit on 6398 switched off", Strike::Hit, false, 0, 6398, 0},
        {"a hit on 10682 switched on", Strike::Hit, false, 0, 10682, TILEFLAG_ON},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleManager particles;  // the newest manager is the world's
        AvatarRenderData record;
        record.m_disguiseActive = c.disguised ? 1 : 0;
        record.m_clothes[kSlotHand] = c.hand;
        m_tile.m_foreground = c.foreground;
        m_tile.m_flags = c.tileFlags;
        if (c.strike == Strike::Hit)
            record.ShowTileHit(&m_tile);
        else
            record.ShowTileBreak(&m_tile);
        EXPECT_EQ(testsupport::CountLegacyParticles(particles, 1), 0);
        // Hand 11006 is held only to the missing plain hit above; whatever else it puts into the
        // pool is not counted here.
        if (c.hand != 11006) {
            EXPECT_EQ(testsupport::CountLiveLegacyParticles(particles), 0);
        }
    }
    // A null tile has to be turned away by both calls. This record wears nothing and has no
    // disguise, so neither of those can be what ends the call early; reaching the end of the test
    // is the check.
    m_record.ShowTileHit(nullptr);
    m_record.ShowTileBreak(nullptr);
}

TEST_F(AvatarTileEffectsTest, AWornObjectThatTakesTheStrikeSilencesTheBuiltInEffects)
{
    TileClaimingObject object;
    // The leading null entry is deliberate: the walk over the worn objects has to step over it and
    // still reach the object behind it.
    m_record.m_renderObjects = {nullptr, &object};
    // Hand 6110 has an emitter of its own for a hit, type 64, so an empty pool after the strikes
    // shows that the object's claim held it back.
    m_record.m_clothes[kSlotHand] = 6110;
    Show(Strike::Hit);
    Show(Strike::Break);
    EXPECT_EQ(object.hits, 1);
    EXPECT_EQ(object.breaks, 1);
    EXPECT_EQ(LiveParticles(), 0);
    EXPECT_EQ(ActiveEmitterCount(), 0);

    // The same object now only looks on: it is still told, so `hits` goes from 1 to 2, but the
    // strike passes on to hand 6110.
    object.consumes = false;
    Show(Strike::Hit);
    EXPECT_EQ(object.hits, 2);
    EXPECT_EQ(Emitters(64), 1) << "an object that only looks leaves the item's own hit";
}

// Each row puts one item into one slot, sets the last punch, and names the full outcome. Hand 7044
// breaking, for example, must leave exactly three active emitters, 107, 105 and 106, and no
// particle of type 1. Item 0 in the hat slot means nothing is worn. The row for hand 9544 relies
// on the protocol version being 0, which the fixture's destructor restores after each test.
TEST_F(AvatarTileEffectsTest, ItemsAndTheLastPunchChooseTheEffects)
{
    struct Case {
        const char* what;
        Strike strike;
        ClothingSlot slot;
        uint16_t item;
        uint32_t lastPunch;
        // The complete list for the row, in no particular order; an emitter that is not named here
        // fails the count below.
        std::vector<int32_t> emitters;
        int plain;  // legacy 1 particles
    };
    const Case cases[] = {
        {"plain hit", Strike::Hit, kSlotHat, 0, 0, {}, 1},
        {"hand 6110 hits with its own emitter", Strike::Hit, kSlotHand, 6110, 0, {64}, 0},
        {"hand 9716 adds its emitter to the plain hit", Strike::Hit, kSlotHand, 9716, 0, {371}, 1},
        {"the last punch 216 adds its emitter to the plain hit", Strike::Hit, kSlotHat, 0, 216, {826}, 1},
        {"the last punch 220 replaces the plain hit", Strike::Hit, kSlotHat, 0, 220, {849}, 0},
        {"hair 9462 streams", Strike::Hit, kSlotHair, 9462, 0, {340}, 0},
        {"hand 9544 needs the late protocol", Strike::Hit, kSlotHand, 9544, 0, {}, 1},
        {"plain break", Strike::Break, kSlotHat, 0, 0, {}, 1},
        {"hand 7044 breaks in three", Strike::Break, kSlotHand, 7044, 0, {107, 105, 106}, 0},
        {"feet 9192 break small", Strike::Break, kSlotFeet, 9192, 0, {144, 145, 146}, 0},
        {"hand 11076 with the last punch 216 adds to the plain break", Strike::Break, kSlotHand, 11076, 216, {826}, 1},
        {"the last punch 170 holds the plain break back", Strike::Break, kSlotHat, 0, 170, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleManager particles;
        AvatarRenderData record;
        record.m_clothes[c.slot] = c.item;
        record.m_lastPunchEffect = c.lastPunch;
        if (c.strike == Strike::Hit)
            record.ShowTileHit(&m_tile);
        else
            record.ShowTileBreak(&m_tile);
        // Counted by hand because ActiveEmitterCount() and Emitters() read the fixture's pool,
        // while this row's effects go to the local one.
        int active = 0;
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot)
            active += particles.GetEmitter(slot)->m_bActive ? 1 : 0;
        // The types within a row are all different, so an equal count together with each type
        // being found means exactly one emitter of each and no other.
        EXPECT_EQ(active, static_cast<int>(c.emitters.size()));
        for (const int32_t type : c.emitters) {
            bool found = false;
            for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot) {
                const ParticleEmitter* emitter = particles.GetEmitter(slot);
                found = found || (emitter->m_bActive && emitter->m_vars.m_effectType == type);
            }
            EXPECT_TRUE(found) << type;
        }
        EXPECT_EQ(testsupport::CountLegacyParticles(particles, 1), c.plain);
    }
}

// The battle lance's bolt hits with effect 618 at the tile's centre, and only while it shoots: punch
// effect 111, its specials on and no transformation replacing the clothing.
TEST_F(AvatarTileEffectsTest, TheBattleLancesBoltMarksTheTileItHits)
{
    // The first row meets all the conditions, and each later row breaks just one of them, so a
    // failing row points at its condition.
    struct Case {
        const char* what;
        uint32_t punch;
        uint32_t ownerFlags;
        uint32_t stateFlags2;
        bool marks;
    };
    const Case cases[] = {
        {"shooting", 111, 0, 0, true},
        {"another punch", 110, 0, 0, false},
        {"specials off", 111, 0x10000, 0, false},
        {"transformed", 111, 0, 0x40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleManager particles;
        AvatarRenderData record;
        record.m_clothes[kSlotHand] = 10578;
        record.m_punchEffectId = c.punch;
        record.m_ownerStateFlags = c.ownerFlags;
        record.m_stateFlags2 = c.stateFlags2;
        record.ShowTileHit(&m_tile);
        const ParticleEmitter* mark = nullptr;
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot) {
            const ParticleEmitter* emitter = particles.GetEmitter(slot);
            if (emitter->m_bActive && emitter->m_vars.m_effectType == 618)
                mark = emitter;
        }
        // Checks both directions: the mark must be there for the first row and missing for the
        // others, which is why the position check below needs its own guard.
        ASSERT_EQ(mark != nullptr, c.marks);
        if (mark) {
            EXPECT_EQ(mark->m_vars.m_pos, m_tile.GetCenterPos());
        }
    }
}

// The daylight dragon's neck item marks the tile it hits with the values of the dragon look the
// avatar shows, the first one or one more at random; without a known look both values start at 0.
TEST_F(AvatarTileEffectsTest, TheDragonsHitTakesTheValuesOfTheDragonShown)
{
    // The dragon's looks come with its item record.
    testsupport::ItemsDatBuilder items;
    items.Item(10246).bodyPart = kSlotChest;
    ASSERT_TRUE(items.LoadInto(*GetItemInfoManager()));
    DaylightDragonRenderObject dragon;
    // The hit finds the dragon through the host's table of render objects, under the item's id,
    // and not through the record's own list, which stays empty here.
    m_host.renderObjects[10246] = &dragon;
    struct Case {
        int32_t look;
        CL_Vec2<int32_t> values;
    };
    // The values are the lower ends of what is accepted. Look 1 gives {5, 2}: x may come out as 5
    // or 6, and y must be 2. Looks -1 and 3 are outside the known 0 to 2 and start from {0, 0}.
    const Case cases[] = {{-1, {0, 0}}, {0, {3, 2}}, {1, {5, 2}}, {2, {7, 2}}, {3, {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        ParticleManager particles;
        AvatarRenderData record;
        record.m_clothes[kSlotChest] = 10246;
        record.m_punchEffectId = 175;
        record.m_dragonMode = c.look;
        record.ShowTileHit(&m_tile);
        const ParticleEmitter* hit = nullptr;
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot) {
            if (particles.GetEmitter(slot)->m_vars.m_effectType == 532)
                hit = particles.GetEmitter(slot);
        }
        ASSERT_NE(hit, nullptr);
        // The random step adds 0 or 1 to x alone, so x is checked as a range and does not depend
        // on the seed.
        EXPECT_GE(hit->m_vars.m_cell.x, c.values.x);
        EXPECT_LE(hit->m_vars.m_cell.x, c.values.x + 1);
        EXPECT_EQ(hit->m_vars.m_cell.y, c.values.y);
    }
    // Takes the dragon out of the host's table; the record below has the same chest item and punch
    // effect, so the missing object is the one thing that can stop the hit. The loop asks each
    // slot for its type without looking at m_bActive, so idle slots may not carry 532 either.
    m_host.renderObjects.clear();
    ParticleManager particles;
    AvatarRenderData record;
    record.m_clothes[kSlotChest] = 10246;
    record.m_punchEffectId = 175;
    record.ShowTileHit(&m_tile);
    for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot)
        EXPECT_NE(particles.GetEmitter(slot)->m_vars.m_effectType, 532) << "no dragon object, no hit";
    // The item database is global, so it is emptied again before the next test can see item 10246.
    testsupport::ItemsDatBuilder empty;
    ASSERT_TRUE(empty.LoadInto(*GetItemInfoManager()));
}

// The zodiac ring breaks a tile with the cell of the sign of the server's date: four signs a row
// from column 3, rows from 7 (no date yet counts as the first sign).
TEST_F(AvatarTileEffectsTest, TheZodiacRingsBreakShowsTheSignOfTheServersDate)
{
    struct Case {
        int32_t month;
        int32_t day;
        CL_Vec2<int32_t> cell;
    };
    // Signs lie four columns apart. March 20 belongs to sign 11 counted from 0: 11 / 4 = 2 gives
    // row 7 + 2 = 9, and 11 % 4 = 3 gives column 3 + 3 * 4 = 15. January 25 is sign 10, hence {11,
    // 9}.
    const Case cases[] = {{3, 21, {3, 7}}, {3, 20, {15, 9}}, {1, 25, {11, 9}}, {6, 22, {15, 7}}, {0, 0, {3, 7}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << "/" << c.day);
        ParticleManager particles;
        AvatarRenderData record;
        record.m_clothes[kSlotHand] = 11158;
        // The date is read while the break is shown, so it has to be set before the call.
        m_host.serverDate = {c.month, c.day};
        record.ShowTileBreak(&m_tile);
        const ParticleEmitter* ring = nullptr;
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot) {
            if (particles.GetEmitter(slot)->m_vars.m_effectType == 867)
                ring = particles.GetEmitter(slot);
        }
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->m_vars.m_cell, c.cell);
        EXPECT_EQ(ring->m_vars.m_targetPos, m_tile.GetCenterPos());
        EXPECT_FLOAT_EQ(ring->m_vars.m_value, 0.3f);
    }
}

TEST_F(AvatarTileEffectsTest, TheLateProtocolItemsShowOnlyAgainstALateServer)
{
    // The table test shows this same hand giving just a plain hit at version 0; here the version
    // is the one thing that differs.
    m_record.m_clothes[kSlotHand] = 9544;
    SetServerProtocolVersion(999999);
    Show(Strike::Hit);
    // Starts at 0 so that the 4 below can only have come from a matching emitter.
    int perBurst = 0;
    EXPECT_EQ(Emitters(373, &perBurst), 1);
    EXPECT_EQ(perBurst, 4);
    EXPECT_EQ(Legacy(1), 0);
    Show(Strike::Break);
    // The pool is not cleared between the strikes: the hit's emitter is still running, and the
    // break adds the second.
    EXPECT_EQ(Emitters(373), 2);
    EXPECT_EQ(Legacy(1), 0);

    // Against a late server the last punch 170 no longer holds the plain break back.
    m_record.m_clothes[kSlotHand] = 0;
    // The hand was emptied first, since item 9544 would put its own emitter in place of the plain
    // break. Legacy(1) was 0 until now, so the 1 below comes from this break.
    m_record.m_lastPunchEffect = 170;
    Show(Strike::Break);
    EXPECT_EQ(Legacy(1), 1);
}

TEST_F(AvatarTileEffectsTest, OrderedEntriesAndSounds)
{
    // Hat 11250 adds its emitter and lets the next entries of the break have their say.
    m_record.m_clothes[kSlotHat] = 11250;
    m_record.m_clothes[kSlotHand] = 7650;
    Show(Strike::Break);
    // Hat and hand together give these four emitters once each, and a single sound between them.
    for (const int32_t type : {911, 180, 178, 179})
        EXPECT_EQ(Emitters(type), 1) << type;
    ASSERT_EQ(m_host.sounds.size(), 1u);
    EXPECT_EQ(m_host.sounds[0].file, "audio/thunderclap.wav");

    // The winter staff draws nothing for the seatless punch 167, whatever else the avatar wears.
    AvatarRenderData staff;
    staff.m_clothes[kSlotHand] = 10406;
    // Hair 9462 would start emitter 340 by itself, as the table test shows. That nothing starts
    // here means the staff's entry ends the walk before the hair is reached.
    staff.m_clothes[kSlotHair] = 9462;
    staff.m_punchEffectId = 167;
    // The four emitters of the break above are still running in this pool, so the test compares
    // with a count taken just before and not with 0.
    const int before = ActiveEmitterCount();
    staff.ShowTileHit(&m_tile);
    EXPECT_EQ(ActiveEmitterCount(), before);
    EXPECT_EQ(Legacy(1), 0);

    // Face 8816 throws ten sparks at a hit and fifteen at a break.
    AvatarRenderData sparks;
    sparks.m_clothes[kSlotFace] = 8816;
    sparks.ShowTileHit(&m_tile);
    sparks.ShowTileBreak(&m_tile);
    // Hit and break throw different types, 322 and 318, so both can be counted after the two
    // strikes without mixing.
    EXPECT_EQ(Legacy(322), 10);
    EXPECT_EQ(Legacy(318), 15);
}

TEST_F(AvatarTileEffectsTest, DebrisFollowsTheStruckBlocksItemType)
{
    testsupport::ItemsDatBuilder items;
    // Block 300 is given item type 35, and the debris depends on that type: 4 particles of type 24
    // for a hit and 32 for a break.
    items.Place(300, 35);
    ASSERT_TRUE(items.LoadInto(*GetItemInfoManager()));
    m_tile.m_foreground = 300;
    Show(Strike::Hit);
    EXPECT_EQ(Legacy(24), 4);
    EXPECT_EQ(Legacy(1), 0) << "debris in place of the plain hit";
    Show(Strike::Break);
    EXPECT_EQ(Legacy(24), 4 + 32);
    EXPECT_EQ(Legacy(1), 1) << "the plain break comes with the debris";

    // The extra item takes the place of the debris as well as the plain hit, so type 24 stays at
    // the 36 reached above.
    m_record.m_extraItemId = 9236;
    Show(Strike::Hit);
    EXPECT_EQ(Emitters(311), 1) << "the extra item's emitter replaces the hit's tail";
    EXPECT_EQ(Legacy(24), 36);
    testsupport::ItemsDatBuilder empty;
    ASSERT_TRUE(empty.LoadInto(*GetItemInfoManager()));
}

}  // namespace
