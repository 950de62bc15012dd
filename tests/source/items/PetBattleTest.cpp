// Pet battles driven by the server's commands: the start message and its hostile forms, statuses,
// damage and heals, swaps, the arena, abilities and the end.
#include "tests/source/items/PetBattleTest.h"

#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "tests/support/game/ItemsDatBuilder.h"

#include <algorithm>

namespace {

// Sends battle commands as the server would and checks the battle record and the calls that the
// recording host logged. Start sends the sides held in m_sides, so a test changes those first;
// likewise the host's tick and local player must be set before the command that reads them.
// SideCommand carries a command number, a side and up to four values whose meaning depends on the
// command. Tests about the passing of time call Update or AddStatus on the record directly. Has
// looks for an exact entry where other sounds may be logged too.
bool Has(const std::vector<std::string>& list, const std::string& entry)
{
    return std::find(list.begin(), list.end(), entry) != list.end();
}

TEST_F(PetBattleTest, AStartFillsBothSidesAndMarksTheirPlayers)
{
    m_sides[0].swapCooldown = 1500;
    m_sides[1].statuses = {{7, 2, 3000}};
    Start();
    PetBattle& battle = Battle();
    ASSERT_TRUE(battle.IsActive());
    const PetBattleSide& ann = battle.GetSide(0);
    const PetBattleSide& bob = battle.GetSide(1);
    EXPECT_EQ(ann.name, "Ann");
    EXPECT_EQ(ann.swapCooldown, 1500);
    EXPECT_EQ(ann.selectedAction, -1);
    EXPECT_EQ(ann.pets[0].name, "first");
    EXPECT_EQ(ann.pets[0].health, 100);
    EXPECT_EQ(ann.pets[1].maxHealth, 90);
    EXPECT_EQ(ann.pets[0].abilities, (std::array<int32_t, 3>{870, 876, 878}));
    EXPECT_EQ(ann.pets[0].cooldowns, (std::array<int32_t, 3>{0, 500, 0}));
    EXPECT_EQ(ann.pets[1].element, 2);  // 882, an air pet
    EXPECT_EQ(bob.statuses[0].type, 7);
    EXPECT_EQ(bob.statuses[0].level, 2);
    EXPECT_EQ(bob.statuses[0].param, 3000);
    EXPECT_EQ(m_host.battleOf[5], kBattle);
    EXPECT_EQ(m_host.battleOf[6], kBattle);
    // Ann stands left of Bob: she faces right, he faces left; the pets walk to their points.
    EXPECT_EQ(ann.render.m_facingLeft, 0);
    EXPECT_EQ(bob.render.m_facingLeft, 1);
    EXPECT_EQ(ann.render.m_pos, (CL_Vec2<float>{110.0f, 230.0f}));
    // The front point is 16 pixels ahead of the side's position and the bench point 16 behind: 110
    // + 16 = 126 and 110 - 16 = 94. For Bob, who faces left, ahead means a smaller x.
    EXPECT_EQ(ann.pets[0].render.m_actionEnd, (CL_Vec2<float>{126.0f, 230.0f}));
    EXPECT_EQ(ann.pets[1].render.m_actionEnd, (CL_Vec2<float>{94.0f, 230.0f}));
    EXPECT_EQ(bob.pets[0].render.m_actionEnd, (CL_Vec2<float>{294.0f, 230.0f}));
    // The point numbers double as action numbers, so a pet walking to its front point has that
    // point as its mode.
    EXPECT_EQ(ann.pets[0].render.m_mode, static_cast<uint32_t>(PetBattle::kPointFront));
    // Nobody here is the local player: no arena, music or sound.
    EXPECT_TRUE(m_host.calls.empty());
    EXPECT_TRUE(m_host.sounds.empty());
}

TEST_F(PetBattleTest, AStartWithTheLocalPlayerSetsTheArenaAndMusic)
{
    // Must come before the start, which decides then whether this player is fighting.
    m_host.localNetId = 6;
    Start(45);
    EXPECT_EQ(Battle().GetArenaMode(), 45);
    // The whole list is compared, so the order is checked too: the background is changed between
    // unlock and lock.
    EXPECT_EQ(m_host.calls, (std::vector<std::string>{"unlock", "background 29", "pineapple 3888", "lock", "fade",
                                                      "music audio/mp3/theme4.mp3", "touch off"}));
    EXPECT_TRUE(Has(m_host.sounds, "audio/gong.wav"));

    // Cleared so that the list below holds only what the end of the battle calls.
    m_host.calls.clear();
    Deliver(Command(2));
    EXPECT_FALSE(Battle().IsActive());
    EXPECT_EQ(m_host.battleOf[5], -1);
    EXPECT_EQ(m_host.battleOf[6], -1);
    EXPECT_EQ(m_host.calls, (std::vector<std::string>{"music override off", "stop music", "touch on", "overlay",
                                                      "unlock", "restore", "fade"}));
}

TEST_F(PetBattleTest, ATileSideStandsOnItsTile)
{
    // A net id of -1 makes the side a tile, placed by tileX and tileY, and not an avatar.
    m_sides[1].netId = -1;
    m_sides[1].tileX = 2;
    m_sides[1].tileY = 2;
    Start();
    const PetBattleSide& tile = Battle().GetSide(1);
    // The middle of the tile's bottom edge, with 32-pixel tiles: 2 * 32 + 16 = 80 and (2 + 1) * 32
    // = 96.
    EXPECT_EQ(tile.render.m_pos, (CL_Vec2<float>{80.0f, 96.0f}));
    // count is used because indexing the map would add the entry it looks for.
    EXPECT_EQ(m_host.battleOf.count(-1), 0u);
    // The tile is left of Ann: she faces left now.
    EXPECT_EQ(Battle().GetSide(0).render.m_facingLeft, 1);
}

// A start cut anywhere changes nothing: no record, no player marked as fighting.
TEST_F(PetBattleTest, ACutStartChangesNothing)
{
    const std::vector<uint8_t> whole = PetBattleStartBytes(0, m_sides);
    // Tries each length from one byte to one short of the whole, so the cut falls inside each
    // field in turn. The start must therefore be read to its end before a record is made or a
    // player marked.
    for (size_t length = 1; length < whole.size(); ++length) {
        Deliver(Command(1), std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
        ASSERT_TRUE(GetPetBattles().empty()) << length;
    }
    EXPECT_TRUE(m_host.battleOf.empty());
    // A string length beyond the data is no better.
    std::vector<uint8_t> lying = whole;
    // Both bytes belong to a string length, which now claims more than the message holds. The
    // reader has to compare it with the bytes left before it copies.
    lying[4] = 0xFF;
    lying[5] = 0xFF;
    Deliver(Command(1), lying);
    EXPECT_TRUE(GetPetBattles().empty());
}

// A start naming a player who is not in the world leaves the record inactive and marks nobody.
TEST_F(PetBattleTest, AStartWithAMissingPlayerMarksNobody)
{
    // The host has no avatar with net id 99.
    m_sides[1].netId = 99;
    Start();
    EXPECT_FALSE(Battle().IsActive());
    EXPECT_TRUE(m_host.battleOf.empty());
    // A running battle restarted with a missing player lets its players go.
    m_sides[1].netId = 6;
    Start();
    ASSERT_TRUE(Battle().IsActive());
    m_sides[1].netId = 99;
    Start();
    EXPECT_FALSE(Battle().IsActive());
    // The failed restart names 99 for side 1, yet player 6 is let go as well, so the old players
    // are released by the ids of the earlier start. A player absent from the map would read as 0,
    // so -1 shows that the release was really made.
    EXPECT_EQ(m_host.battleOf[5], -1);
    EXPECT_EQ(m_host.battleOf[6], -1);
}

TEST_F(PetBattleTest, ASecondStartRefillsTheSameRecord)
{
    Start();
    // Gives side 0 status 7 at level 3, which the second start has to wipe.
    SideCommand(5, 0, 1, 3, 900.0f, 7);
    m_sides[0].petNames[0] = "renamed";
    m_sides[0].health[0] = 12;
    Start();
    ASSERT_EQ(GetPetBattles().size(), 1u);
    EXPECT_EQ(Battle().GetSide(0).pets[0].name, "renamed");
    EXPECT_EQ(Battle().GetSide(0).pets[0].health, 12);
    EXPECT_EQ(Battle().GetStatusLevel(0, 7), 0);
    // A start for another battle takes a free record only when there is one.
    Deliver(Command(2));
    // The end above freed the record, so battle 78 takes it over and the list stays at one entry.
    Deliver(Command(1, 78), PetBattleStartBytes(0, m_sides));
    EXPECT_EQ(GetPetBattles().size(), 1u);
    EXPECT_EQ(GetPetBattles()[0].GetBattleId(), 78);
}

// Commands for an unknown battle, an ended battle, another side or an unknown command do nothing.
TEST_F(PetBattleTest, CommandsOutsideARunningBattleDoNothing)
{
    Deliver(Command(6, 12345));
    Start();
    // The first five rows pair a real command with a side that is neither 0 nor 1, which must be
    // refused before it is used as an index. The last two use valid side 0 with commands that do
    // nothing.
    const struct {
        uint8_t command;
        int32_t side;
    } hostile[] = {{6, 2}, {6, -1}, {7, 1000000}, {3, 5}, {5, 9}, {200, 0}, {10, 0}};
    for (const auto& c : hostile)
        SideCommand(c.command, c.side, 999, 1, 2.0f, 3);
    EXPECT_EQ(Battle().GetSide(0).pets[0].health, 100);
    EXPECT_EQ(Battle().GetSide(1).pets[0].health, 100);
    Deliver(Command(2));
    SideCommand(6, 0, 50, 1);
    EXPECT_EQ(Battle().GetSide(0).pets[0].health, 100);
    EXPECT_TRUE(m_host.effects.empty());
}

TEST_F(PetBattleTest, StatusSlots)
{
    Start();
    PetBattle& battle = Battle();
    // For command 5 the values are add or remove, the level, the parameter and the status type.
    SideCommand(5, 0, 1, 2, 700.0f, 7);
    SideCommand(5, 0, 1, 4, 800.0f, 7);  // replaces, takes no second slot
    EXPECT_EQ(battle.GetStatusLevel(0, 7), 4);
    EXPECT_EQ(battle.GetSide(0).statuses[1].type, 0);
    SideCommand(5, 0, 1, 1, 3000.0f, 13);  // raises cooldowns and the swap cooldown
    // Status 13 raises a cooldown to its parameter and does not add to it: the middle one was 500
    // and becomes 3000, not 3500.
    EXPECT_EQ(battle.GetSide(0).pets[0].cooldowns, (std::array<int32_t, 3>{3000, 3000, 3000}));
    EXPECT_EQ(battle.GetSide(0).swapCooldown, 3000);
    SideCommand(5, 1, 1, 1, 2.0f, 54);  // stretches only running cooldowns
    EXPECT_EQ(battle.GetSide(1).pets[0].cooldowns, (std::array<int32_t, 3>{0, 2500, 0}));
    EXPECT_FALSE(battle.IsConfused(1));
    SideCommand(5, 1, 1, 1, 0.0f, 12);
    EXPECT_TRUE(battle.IsConfused(1));
    EXPECT_EQ(battle.GetGlobalCooldown(1), 2000);
    // The level is 0 but the value before it is 1, so this adds the status. Its presence alone
    // halves the global cooldown, from 2000 to 1000.
    SideCommand(5, 1, 1, 0, 0.0f, 40);
    EXPECT_EQ(battle.GetGlobalCooldown(1), 1000);
    // Here the first value is 0, which removes the status whatever its level.
    SideCommand(5, 0, 0, 0, 0.0f, 7);  // removes
    EXPECT_EQ(battle.GetStatusLevel(0, 7), 0);
    // With every slot taken a new status is dropped.
    for (int32_t type = 100; type < 110; ++type)
        SideCommand(5, 0, 1, 1, 0.0f, type);
    // Status 13 still holds a slot, so the ten types from 100 to 109 run out of room before the
    // last one.
    EXPECT_EQ(battle.GetStatusLevel(0, 109), 0);
}

TEST_F(PetBattleTest, DamageAndHeals)
{
    Start();
    // The fourth argument is the new health and is taken as it stands: 899 is not subtracted from
    // anything. Command 6 hits the active pet, command 8 the bench pet.
    SideCommand(6, 1, 899, 20, 2.0f);
    EXPECT_EQ(Battle().GetSide(1).pets[0].health, 20);
    EXPECT_FALSE(Has(m_host.sounds, "audio/loser.wav"));
    EXPECT_EQ(m_host.effects, (std::vector<int32_t>{11, 173}));
    SideCommand(8, 1, 900, 0, 1.0f);
    EXPECT_EQ(Battle().GetSide(1).pets[1].health, 0);
    EXPECT_TRUE(Has(m_host.sounds, "audio/loser.wav"));
    // Set by hand because no Update has run to lay the pet down. The heal must put it back on its
    // feet as well as raise its health.
    Battle().GetSide(1).pets[1].render.m_mode = PetBattle::kPointFainted;
    SideCommand(9, 1, 30, 30);
    EXPECT_EQ(Battle().GetSide(1).pets[1].health, 30);
    EXPECT_EQ(Battle().GetSide(1).pets[1].render.m_mode, static_cast<uint32_t>(PetBattle::kPointFront));
    // NaN and huge floats from the packet read as 0.
    SideCommand(6, 0, 1, 50, std::numeric_limits<float>::quiet_NaN());
    SideCommand(6, 0, 1, 40, 1e30f);
    EXPECT_EQ(Battle().GetSide(0).pets[0].health, 40);
}

TEST_F(PetBattleTest, SwapsOnlyTheNamedBenchPet)
{
    Start();
    SideCommand(3, 0, 870, 1000, 4000.0f);  // 870 is the active pet, not the bench one
    EXPECT_EQ(Battle().GetSide(0).pets[0].name, "first");
    m_host.tick = 5000;
    SideCommand(3, 0, 882, 1000, 4000.0f);
    const PetBattleSide& side = Battle().GetSide(0);
    EXPECT_EQ(side.pets[0].name, "second");
    EXPECT_EQ(side.pets[1].name, "first");
    // The pet coming in gets the 1000 on all three abilities, and the side's next swap waits for
    // the 4000.
    EXPECT_EQ(side.pets[0].cooldowns, (std::array<int32_t, 3>{1000, 1000, 1000}));
    EXPECT_EQ(side.swapCooldown, 4000);
    EXPECT_EQ(side.message, "`3Swap``");
    EXPECT_EQ(side.messageTick, 5000u);
}

// A pet of a flying kind hovers within 4 pixels of its points, and a confused one also up and down;
// it lies on its fainted point exactly. Pets of other kinds stand exactly on their points.
TEST_F(PetBattleTest, FlyingPetsHoverAboutTheirPoints)
{
    constexpr int32_t kFlyingPet = 9100;
    testsupport::ItemsDatBuilder items;
    ItemInfo& flyer = items.Item(kFlyingPet);
    flyer.visualEffect = 6;
    // Together with visualEffect 6 this makes the pet a flying one.
    flyer.animInterval = 1;
    ASSERT_TRUE(items.LoadInto(*GetItemInfoManager()));
    m_sides[0].abilities[0][0] = kFlyingPet;
    Start();
    const CL_Vec2<float> anchor = Battle().GetSide(0).render.m_pos;
    bool moved = false;
    // The hover offset changes from call to call and may happen to be nothing, so 20 calls are
    // made and just one has to differ.
    for (int draw = 0; draw < 20; ++draw) {
        const CL_Vec2<float> front = Battle().GetPetSlotPos(0, 0, PetBattle::kPointFront);
        EXPECT_NEAR(front.x, anchor.x + 16.0f, 4.0f);
        EXPECT_NEAR(front.y, anchor.y, 4.0f);
        moved = moved || front != CL_Vec2<float>{anchor.x + 16.0f, anchor.y};
        // The bench pet is asked for the same front point and gets it exactly, so hovering depends
        // on the pet and not on the point.
        EXPECT_EQ(Battle().GetPetSlotPos(0, 1, PetBattle::kPointFront), (CL_Vec2<float>{anchor.x + 16.0f, anchor.y}));
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(Battle().GetPetSlotPos(0, 0, PetBattle::kPointFainted), (CL_Vec2<float>{anchor.x - 16.0f, anchor.y - 16.0f}));
    Battle().AddStatus(0, 2, 1, 5000);
    for (int draw = 0; draw < 20; ++draw) {
        const CL_Vec2<float> wandering = Battle().GetPetSlotPos(0, 0, PetBattle::kPointFront);
        // The confused pet wanders about the side's position and no longer about its front point.
        // Up and down, the middle is 16 above the anchor: -16 - 36 = -52 and -16 + 36 = 20.
        EXPECT_NEAR(wandering.x, anchor.x, 36.0f);
        EXPECT_GE(wandering.y, anchor.y - 52.0f);
        EXPECT_LE(wandering.y, anchor.y + 20.0f);
    }
    // The item manager is shared with other tests, so the flying pet must not stay in it.
    testsupport::ItemsDatBuilder().LoadInto(*GetItemInfoManager());
}

TEST_F(PetBattleTest, ABenchPetOfItem1782StandsFurtherBack)
{
    m_sides[0].abilities[1][0] = 1782;
    Start();
    // 110 - 48 = 62, which is 32 pixels behind the usual bench point at 94.
    EXPECT_EQ(Battle().GetSide(0).pets[1].render.m_actionEnd, (CL_Vec2<float>{62.0f, 230.0f}));
}

TEST_F(PetBattleTest, TheArenaChangesOnlyForTheLocalPlayer)
{
    Start();
    SideCommand(11, 0, 42, 0);
    EXPECT_EQ(Battle().GetArenaMode(), 0);
    EXPECT_TRUE(m_host.calls.empty());
    m_host.localNetId = 5;
    SideCommand(11, 0, 42, 0);
    EXPECT_EQ(Battle().GetArenaMode(), 42);
    // Changing the arena during a battle leaves the music and touch controls alone, unlike the
    // start.
    EXPECT_EQ(m_host.calls, (std::vector<std::string>{"unlock", "background 25", "lock"}));
}

TEST_F(PetBattleTest, AbilitiesSetTheMessageCooldownsAndAction)
{
    Start();
    m_host.tick = 7000;
    SideCommand(4, 0, 870, 0, 3000.0f, 1);
    const PetBattleSide& side = Battle().GetSide(0);
    EXPECT_EQ(side.message, "Trample");
    EXPECT_EQ(side.messageTick, 7000u);
    // The used ability gets the 3000 from the command. The other two and the swap are held for the
    // global cooldown of 2000, which also lifts the middle one from 500.
    EXPECT_EQ(side.pets[0].cooldowns, (std::array<int32_t, 3>{3000, 2000, 2000}));
    EXPECT_EQ(side.swapCooldown, 2000);
    EXPECT_EQ(side.pets[0].render.m_mode, 4u);  // animation 1
    EXPECT_EQ(LastPetSound(), "audio/moo.wav");
    // The other side's active pet reacts a quarter of a second later; Update counts this down.
    EXPECT_FLOAT_EQ(Battle().GetSide(1).pets[0].hitReaction, 0.25f);
    // A silent ability keeps the message; an unknown ability does nothing.
    SideCommand(4, 0, 3596, 0, 0.0f, 1);
    EXPECT_EQ(Battle().GetSide(0).message, "Trample");
    // A cooldown of 9000 would show below if the unknown ability were let through.
    SideCommand(4, 0, 871, 0, 9000.0f, 1);
    EXPECT_EQ(Battle().GetSide(0).pets[0].cooldowns[0], 3000);
}

TEST_F(PetBattleTest, TheThreeModeAbility)
{
    Start();
    // The outcome holds a mode in its hundreds and a result in the rest: 203 is mode 200 with
    // result 3. Each row sends the same last value of 1, so the differing action types come from
    // the outcome.
    const struct {
        int32_t outcome;
        const char* message;
        int32_t actionType;
        const char* startSound;
    } cases[] = {{0, "Punch!", 10, "audio/swoosh.wav"},
                 {100, "Build!", 7, "audio/tile_created.wav"},
                 {203, "Bram!", 7, "audio/choir.wav"}};
    for (const auto& c : cases) {
        SideCommand(4, 0, 1400, c.outcome, 0.0f, 1);
        EXPECT_EQ(Battle().GetSide(0).message, c.message);
        EXPECT_EQ(Battle().GetSide(0).pets[0].render.m_mode, static_cast<uint32_t>(c.actionType)) << c.outcome;
        EXPECT_EQ(LastPetSound(), c.startSound);
    }
    // Outcome 3 of mode 200 lands with the trampoline.
    EXPECT_EQ(Battle().GetSide(0).pets[0].render.m_endSound, "audio/trampoline.wav");
    // Reads what the last row left behind, so the row for 203 has to stay last.
    EXPECT_EQ(Battle().GetSide(0).pets[0].render.m_endEffect, 134u);
}

TEST_F(PetBattleTest, TheBattlePetOfAnAvatarNeedsNoBattle)
{
    ZezuUpdatePacket record = Command(0, 5555);
    record.netID = 6;
    // The tileY field carries the battle pet's item here, and netID the avatar that gets it.
    record.tileY = 2494;
    Deliver(record);
    EXPECT_EQ(m_host.battlePetOf[6], 2494);
}

}  // namespace

namespace {

// Cooldowns fall with the speed statuses; status params always at normal speed.
TEST_F(PetBattleTest, UpdateCountsCooldownsDownAtTheSpeedOfTheStatuses)
{
    // An update of 0.1 seconds takes 100 off at normal speed. Status 22 doubles that to 200,
    // status 23 halves it to 50, and both together cancel out to 100.
    const struct {
        std::vector<int32_t> statuses;
        int32_t left;
    } cases[] = {{{}, 9900}, {{22}, 9800}, {{22, 23}, 9900}, {{23}, 9950}};
    for (const auto& c : cases) {
        // Starting again empties the status slots, so the rows do not add up.
        Start();
        for (const int32_t type : c.statuses)
            Battle().AddStatus(0, type, 1, 5000);
        // The middle cooldown is already 0 and must not go below it.
        Battle().GetSide(0).pets[0].cooldowns = {10000, 0, 10000};
        Battle().GetSide(0).swapCooldown = 10000;
        Battle().Update(0.1f);
        EXPECT_EQ(Battle().GetSide(0).pets[0].cooldowns, (std::array<int32_t, 3>{c.left, 0, c.left}));
        EXPECT_EQ(Battle().GetSide(0).swapCooldown, c.left);
        EXPECT_EQ(Battle().GetSide(0).statuses[0].param, c.statuses.empty() ? 0 : 4900);
    }
}

TEST_F(PetBattleTest, AFaintedPetLiesDownOnceAndAHitPetWalksBack)
{
    Start();
    SideCommand(6, 1, 100, 0, 0.0f);
    Battle().Update(0.016f);
    PetRenderData& fainted = Battle().GetSide(1).pets[0].render;
    EXPECT_EQ(fainted.m_mode, static_cast<uint32_t>(PetBattle::kPointFainted));
    EXPECT_EQ(fainted.m_actionEnd, Battle().GetPetSlotPos(1, 0, PetBattle::kPointFainted));
    // The second update must carry on with the same action. If it began the action anew, the time
    // left would not keep falling.
    const float started = fainted.m_actionTimeLeft;
    Battle().Update(0.016f);
    EXPECT_LT(Battle().GetSide(1).pets[0].render.m_actionTimeLeft, started);

    // After 0.06 seconds 0.04 is left and the pet has not reacted; the second 0.06 passes zero and
    // starts action 9.
    Battle().GetSide(0).pets[0].hitReaction = 0.1f;
    Battle().Update(0.06f);
    EXPECT_NE(Battle().GetSide(0).pets[0].render.m_mode, 9u);
    Battle().Update(0.06f);
    EXPECT_EQ(Battle().GetSide(0).pets[0].render.m_mode, 9u);
    EXPECT_FLOAT_EQ(Battle().GetSide(0).pets[0].render.m_actionDuration, 0.25f);
}

TEST_F(PetBattleTest, GrowthStatusesMakeTheActivePetBigger)
{
    // Level 2 is not enough to grow; level 3 adds 0.2 and level 6 adds 0.4.
    const std::pair<int32_t, float> cases[] = {{2, 1.0f}, {3, 1.2f}, {6, 1.4f}};
    for (const auto& [level, size] : cases) {
        Start();
        Battle().AddStatus(0, 16, level, 0);
        // 30 steps of 0.05 make 1.5 seconds, time for the size to settle. The status has a
        // parameter of 0 and still lasts throughout.
        for (int frame = 0; frame < 30; ++frame)
            Battle().Update(0.05f);
        EXPECT_NEAR(Battle().GetSide(0).pets[0].render.m_scale, size, 1e-4f) << level;
        EXPECT_FLOAT_EQ(Battle().GetSide(0).pets[1].render.m_scale, 1.0f);
    }
}

// Status particles come twice a second and only around the active pet; the countdown only every
// other time.
TEST_F(PetBattleTest, StatusParticlesShowOnBlinkTicks)
{
    Start();
    Battle().AddStatus(0, 2, 1, 0);
    Battle().AddStatus(0, 19, 1, 2600);
    Battle().AddStatus(0, 32, 3, 0);
    // Drops what the start and the added statuses may have logged, so only Update's effects count.
    m_host.effects.clear();
    Battle().Update(0.3f);
    EXPECT_TRUE(m_host.effects.empty());
    Battle().Update(0.3f);
    // The 0.6 seconds so far have passed the half-second mark once. Status 32 gives one 189 for
    // each of its 3 levels, and 181 belongs to the countdown of status 19.
    EXPECT_EQ(m_host.effects, (std::vector<int32_t>{18, 189, 189, 189, 181}));
    m_host.effects.clear();
    // At 1.1 seconds the next mark, at 1.0, has passed. This is the countdown's turn to stay out,
    // so 181 is absent.
    Battle().Update(0.5f);
    EXPECT_EQ(m_host.effects, (std::vector<int32_t>{18, 189, 189, 189}));
}

}  // namespace
