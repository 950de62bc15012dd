// Cell selection of tile layers: the base cell of every spread type, the timed and switched rules
// of stateful tiles with the sounds they play when drawn, locks by the local player's access, and
// item periods of 0 from the server, which must not divide.
#include "tests/source/world/WorldRenderTest.h"

#include "particles/ParticleEmitter.h"
#include "particles/ParticleManager.h"
#include "world/TileExtra.h"
#include "world/WorldClock.h"
#include "world/WorldLinks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Checks which cell of its sheet the renderer picks for a tile, and what that picking does
// besides: sounds recorded in m_session, particle bursts, marks and timers taken, the music track.
// The constructor fills the item builder, loads it and makes a 10 by 10 world; a test then puts an
// item into a tile, sets its flags, timer or extra, and calls GetTileCell. Since that call changes
// state, the number and order of calls matter, and the clocks stand still between calls of
// AdvanceMs. Tests that need other item settings edit the loaded record, because the builder has
// been read by then.
class WorldTileCellTest : public WorldRenderTest {
protected:
    // The item for a spread type is 100 + 2 * type, so type 6 is item 112.
    static constexpr int32_t kSpreadBase = 100;  // items 100 to 120, even: spread types 0 to 10 at cell (2, 1)
    // Ids are even: an odd id shares the sheet slot of the even one below it.
    static constexpr int32_t kBlinker = 140;       // type 21, period 500
    static constexpr int32_t kStillBlinker = 142;  // type 21, period 0
    static constexpr int32_t kTwoFrame = 144;      // visual type 4, spread type 3, period 0
    static constexpr int32_t kGate = 146;          // collision type 3, no sound
    static constexpr int32_t kLoudGate = 148;      // collision type 3 with its own sound
    static constexpr int32_t kDryTile = 150;       // type 36
    static constexpr int32_t kLock = 152;          // type 3
    static constexpr int32_t kMusicTile = 154;     // type 98 with a music file
    static constexpr int32_t kNoteBackground = 156;  // background of type 28
    static constexpr int32_t kBurstingSwitch = 10682;  // type 122
    static constexpr int32_t kSpecialModeTile = 4704;
    static constexpr int32_t kSecondModeTile = 4708;
    static constexpr int32_t kFrameListTile = 160;   // spread type 1, period 100, three frames and an empty end
    static constexpr int32_t kOneEntryFrames = 162;  // a frame list of one entry
    static constexpr int32_t kListSwitch = 164;      // type 122 with a frame list for on and one for off
    static constexpr int32_t kTeamGate = 4834;

    // The order matters: the items must be placed before LoadItems reads the builder, and the
    // world is made once they are loaded. The flags3 bits that switch frame lists on are left
    // unset here; the tests set them on the loaded records.
    WorldTileCellTest()
    {
        for (int32_t spread = 0; spread <= 10; ++spread)
            PlaceTileItem(kSpreadBase + 2 * spread, 17, spread, 2, 1);
        PlaceTileItem(kBlinker, 21, 1, 0, 0).animInterval = 500;
        PlaceTileItem(kStillBlinker, 21, 1, 0, 0).animInterval = 0;
        ItemInfo& twoFrame = PlaceTileItem(kTwoFrame, 17, 3, 0, 0);
        twoFrame.visualEffect = 4;
        twoFrame.animInterval = 0;
        PlaceTileItem(kGate, 17, 1, 0, 0).collisionType = 3;
        ItemInfo& loudGate = PlaceTileItem(kLoudGate, 17, 1, 0, 0);
        loudGate.collisionType = 3;
        loudGate.extraFile = "audio/own_gate.wav";
        PlaceTileItem(kDryTile, 36, 1, 0, 0);
        PlaceTileItem(kLock, 3, 1, 0, 0);
        PlaceTileItem(kMusicTile, 98, 1, 0, 0).extraFile = "audio/music.ogg";
        PlaceTileItem(kNoteBackground, 28, 1, 0, 0);
        PlaceTileItem(kBurstingSwitch, 122, 1, 0, 0).animInterval = 200;
        PlaceTileItem(kSpecialModeTile, 17, 1, 0, 0);
        PlaceTileItem(kSecondModeTile, 17, 1, 0, 0);
        ItemInfo& frames = PlaceTileItem(kFrameListTile, 17, 1, 0, 0);
        frames.animInterval = 100;
        // The bar at the end leaves an empty fourth entry, which must not turn up as a frame.
        frames.frameList = "1,0|2,0|3,1|";
        ItemInfo& oneEntry = PlaceTileItem(kOneEntryFrames, 17, 1, 0, 0);
        oneEntry.animInterval = 100;
        oneEntry.frameList = "5,1";
        ItemInfo& listSwitch = PlaceTileItem(kListSwitch, 122, 1, 0, 0);
        listSwitch.animInterval = 100;
        listSwitch.frameList = "6,0|7,0|";
        listSwitch.secondaryFrameList = "4,0|5,0|";
        PlaceTileItem(kTeamGate, 17, 1, 0, 0);
        LoadItems();
        // The fixture's clocks start from the same values in each test, so a next tick time left
        // over from an earlier test could lie ahead of them and silence the first tick here.
        ResetNextDryTickTime();
        MakeWorld(testsupport::WorldBlobBuilder(10, 10));
    }

    Tile* Put(int32_t x, int32_t y, int32_t item)
    {
        Tile* tile = TileAt(x, y);
        tile->SetForeground(item, 0, m_world.get(), false);
        return tile;
    }
    // The cells `tile` shows at `frames` steps of 100 ms from a game tick at which every frame list
    // of these items starts its cycle.
    std::vector<int32_t> CellsOver(Tile* tile, int frames)
    {
        // Moves on by 1 to 3000 ms, to the next multiple of 3000: from 100000 it goes 2000 ahead
        // to 102000. The cycles used here last 100, 200, 300 or 500 ms, which all divide 3000, so
        // each starts on its first frame.
        AdvanceMs(3000 - GetWorldTick() % 3000);
        std::vector<int32_t> cells;
        for (int i = 0; i < frames; ++i) {
            // The cell is read before the clock moves, so the first entry belongs to the start of
            // the cycle.
            cells.push_back(m_renderer->GetTileCell(tile, false));
            AdvanceMs(100);
        }
        return cells;
    }
    // Makes the extra on first use and keeps an existing one, so values set earlier survive. The
    // tile owns it; the reference is good as long as the tile keeps that extra.
    static TileExtra& ExtraOf(Tile* tile)
    {
        if (!tile->m_extra)
            tile->m_extra = std::make_unique<TileExtra>();
        return *tile->m_extra;
    }
};

TEST_F(WorldTileCellTest, TheBaseCellFollowsTheSpreadType)
{
    // Texture cell (2, 1) of an 8-column sheet, neighbour code 11.
    struct SpreadCase {
        int32_t spread;
        int32_t cell;
    };
    // Texture cell (2, 1) is cell 1 * 8 + 2 = 10. The attachment types add 0, 4 or 3 to it, giving
    // 10, 14 and 13; the last two rows both come to 21. Type 6 is missing because its cell varies
    // by tile and has a test of its own.
    const SpreadCase cases[] = {
        {0, 11},                         // the code itself
        {1, 2 + 8},     {4, 2 + 8 + 4},  {9, 2 + 8 + 3},  // attachment: nothing to hold on to
        {2, (11 / 8 + 1) * 8 + 2 + 3},  {5, (11 / 8 + 1) * 8 + 2 + 3},
        {3, 11 + 8 + 2}, {7, 11 + 8 + 2}, {8, 11 + 8 + 2}, {10, 11 + 8 + 2},
    };
    for (const SpreadCase& c : cases) {
        SCOPED_TRACE(c.spread);
        Tile* tile = Put(4, 4, kSpreadBase + 2 * c.spread);
        // Written after Put, so that code 11 replaces whatever frame placing the item gave the
        // tile.
        tile->m_foregroundFrame = 11;
        EXPECT_EQ(m_renderer->GetTileCell(tile, false), c.cell);
    }
}

TEST_F(WorldTileCellTest, SpreadTypeSixKeepsOneVariantPerTileIndex)
{
    Tile* first = Put(1, 1, kSpreadBase + 12);
    Tile* second = Put(2, 1, kSpreadBase + 12);
    // The item's own cell is 10, so what is left is the variant, 0 to 3.
    const int32_t variant = m_renderer->GetTileCell(first, false) - 10;
    EXPECT_GE(variant, 0);
    EXPECT_LE(variant, 3);
    for (int i = 0; i < 3; ++i) {
        AdvanceMs(1000);
        EXPECT_EQ(m_renderer->GetTileCell(first, false), 10 + variant);
    }
    // Two tiles may share a variant or not, so just the lower bound is checked for the second.
    EXPECT_GE(m_renderer->GetTileCell(second, false), 10);
}

TEST_F(WorldTileCellTest, APeriodOfZeroShowsTheFirstFrameInsteadOfDividing)
{
    Tile* still = Put(1, 1, kStillBlinker);
    Tile* twoFrame = Put(2, 1, kTwoFrame);
    Tile* blinker = Put(3, 1, kBlinker);
    // Four steps of 250 ms cover two periods of the real blinker, so a tile that wrongly
    // alternated would be caught in its other frame.
    for (uint32_t step = 0; step < 4; ++step) {
        AdvanceMs(250);
        SCOPED_TRACE(step);
        EXPECT_EQ(m_renderer->GetTileCell(still, false), 0);
        EXPECT_EQ(m_renderer->GetTileCell(twoFrame, false), twoFrame->m_foregroundFrame);
    }
    // A real period alternates.
    const int32_t now = m_renderer->GetTileCell(blinker, false);
    // One whole period later the blinker is in its other half, whatever phase it was read in.
    AdvanceMs(500);
    EXPECT_NE(m_renderer->GetTileCell(blinker, false), now);
}

TEST_F(WorldTileCellTest, AGateShowsOpenWhileItsTimerRunsAndSoundsItsClosingOnce)
{
    Tile* gate = Put(1, 1, kGate);
    Tile* loudGate = Put(3, 1, kLoudGate);
    for (Tile* tile : {gate, loudGate})
        tile->SetTimeFromNow(200);
    // Read while the timer runs. The loud gate is not drawn here, and its first draw comes after
    // its timer has run out.
    EXPECT_EQ(m_renderer->GetTileCell(gate, false), 1);
    AdvanceMs(250);
    // The first draw after the timer ran out finds the gate closing and plays the sound; the
    // second, at the same tick, must stay silent. The sound depends on the gate being drawn, not
    // on the clock alone.
    EXPECT_EQ(m_renderer->GetTileCell(gate, false), 0);
    EXPECT_EQ(m_renderer->GetTileCell(gate, false), 0);
    EXPECT_EQ(m_renderer->GetTileCell(loudGate, false), 0);
    // Only the gate without a sound of its own plays the closing sound, and only once.
    EXPECT_EQ(m_session.sounds, std::vector<std::string>{"audio/gate_close.wav"});
}

TEST_F(WorldTileCellTest, AnAvatarPassingAGateOpensItAndOnlyAClosedGateSoundsTheOpening)
{
    Tile* gate = Put(1, 1, kGate);
    Tile* loudGate = Put(3, 1, kLoudGate);
    for (Tile* tile : {gate, loudGate})
        tile->m_avatarPassed = 1;
    // Drawing takes the mark, starts a 200 ms timer and plays the opening sound: the common one
    // for this gate, its own file for the loud gate.
    EXPECT_EQ(m_renderer->GetTileCell(gate, false), 1);
    EXPECT_EQ(m_renderer->GetTileCell(loudGate, false), 1);
    EXPECT_EQ(gate->m_avatarPassed, 0) << "the mark is taken once";
    // Still walking through: the gate stays open 200 ms past the latest pass, silently.
    AdvanceMs(150);
    // The gate was opened at 0 ms and is passed again at 150, which moves its end from 200 to 350.
    // It is therefore still open at 300 and shut at 400, where the closing sound comes.
    gate->m_avatarPassed = 1;
    EXPECT_EQ(m_renderer->GetTileCell(gate, false), 1);
    AdvanceMs(150);
    EXPECT_EQ(m_renderer->GetTileCell(gate, false), 1);
    AdvanceMs(100);
    EXPECT_EQ(m_renderer->GetTileCell(gate, false), 0);
    EXPECT_EQ(m_session.sounds,
              (std::vector<std::string>{"audio/gate_open.wav", "audio/own_gate.wav", "audio/gate_close.wav"}));
}

TEST_F(WorldTileCellTest, ANoteSheetBackgroundLightsUpInTheColumnsTheSongJustPlayed)
{
    Tile* played = TileAt(2, 3);
    Tile* beside = TileAt(4, 3);
    for (Tile* tile : {played, beside})
        tile->SetBackground(kNoteBackground, 0, m_world.get());
    // The second argument picks the layer: true asks for the background's cell.
    EXPECT_EQ(m_renderer->GetTileCell(played, true), 0) << "no song";
    NoteSequencer& notes = m_renderer->GetNoteSequencer();
    // The sequencer's state is set by hand instead of playing a song. Steps 1 to 3 counted from
    // column 0 take in column 2 but not column 4; whether the end columns themselves light up is
    // not tested.
    notes.m_firstNoteColumn = 0;
    notes.m_previousNoteStep = 1;
    notes.m_noteStepIndex = 3;
    EXPECT_EQ(m_renderer->GetTileCell(played, true), 1);
    EXPECT_EQ(m_renderer->GetTileCell(beside, true), 0);
}

TEST_F(WorldTileCellTest, TheBurstingSwitchBurstsOnceWhenSwitchedOn)
{
    Tile* tile = Put(2, 2, kBurstingSwitch);
    tile->m_flags |= TILEFLAG_ON;
    tile->SetTimeFromNow(1000);
    // Lists the effect types of the running emitters in slot order and stops each one, so that the
    // next call reports just what was started since.
    auto started = [&] {
        std::vector<int32_t> types;
        ParticleManager* particles = m_renderer->GetParticleManager();
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot) {
            ParticleEmitter* emitter = particles->GetEmitter(slot);
            if (emitter->m_bActive) {
                types.push_back(emitter->GetVars()->m_effectType);
                emitter->m_bActive = false;
            }
        }
        return types;
    };
    const int32_t lit = m_renderer->GetTileCell(tile, false);
    EXPECT_TRUE(lit == 1 || lit == 2) << "on, blinking between two cells";
    // The draw used up the timer. With it at 0, the next draw of the same switch, still on, starts
    // nothing.
    EXPECT_EQ(tile->m_timer, 0u);
    EXPECT_EQ(started(), (std::vector<int32_t>{672, 673}));
    m_renderer->GetTileCell(tile, false);
    EXPECT_TRUE(started().empty());
}

TEST_F(WorldTileCellTest, TheSpecialModeTilesFollowTheLocalPlayersModes)
{
    Tile* blinking = Put(1, 1, kSpecialModeTile);
    Tile* second = Put(2, 1, kSecondModeTile);
    EXPECT_EQ(m_renderer->GetTileCell(blinking, false), 0) << "no local player";
    SetLocalPlayerLink(&m_player);
    EXPECT_EQ(m_renderer->GetTileCell(blinking, false), 0);
    EXPECT_EQ(m_renderer->GetTileCell(second, false), 0);
    m_player.gateSwitches = {4706, 4710};
    // Brings the system tick to a multiple of 100, so that the two reads 100 ms apart fall into
    // neighbouring blink steps.
    AdvanceMs(100 - GetWorldSystemTick() % 100);
    const int32_t first = m_renderer->GetTileCell(blinking, false);
    AdvanceMs(100);
    const int32_t next = m_renderer->GetTileCell(blinking, false);
    // Compared as a set, because which of the two cells comes first is left open.
    EXPECT_EQ(std::set<int32_t>({first, next}), (std::set<int32_t>{1, 2})) << "blinks every 100 ms";
    EXPECT_EQ(m_renderer->GetTileCell(second, false), 1);
    SetLocalPlayerLink(nullptr);
}

TEST_F(WorldTileCellTest, ASwitchedOnTileWithAFrameListCyclesThroughItsFrames)
{
    Tile* tile = Put(1, 1, kFrameListTile);
    EXPECT_EQ(CellsOver(tile, 3), (std::vector<int32_t>{0, 0, 0})) << "no frame list without the flag";
    // Bit 0x1 lets a switched-on tile use its frame list. The edit goes to the loaded record, so
    // the next draw sees it.
    LoadedRecord(kFrameListTile).flags3 = 0x1;
    EXPECT_EQ(CellsOver(tile, 3), (std::vector<int32_t>{0, 0, 0})) << "switched off";
    tile->m_flags |= TILEFLAG_ON;
    // The cells of "1,0", "2,0" and "3,1" on the 8-column sheet; the empty last entry is never shown.
    EXPECT_EQ(CellsOver(tile, 7), (std::vector<int32_t>{1, 2, 11, 1, 2, 11, 1}));
    // Bit 0x2 makes the list run back. Its cycle is five steps, 1, 2, 11, 2, 1, so the first cell
    // shows twice in a row where one cycle meets the next.
    LoadedRecord(kFrameListTile).flags3 = 0x1 | 0x2;
    EXPECT_EQ(CellsOver(tile, 7), (std::vector<int32_t>{1, 2, 11, 2, 1, 1, 2})) << "back and forth";
}

TEST_F(WorldTileCellTest, AFrameListOfOneEntryShowsThatEntryInsteadOfDividingByZero)
{
    Tile* tile = Put(1, 1, kOneEntryFrames);
    tile->m_flags |= TILEFLAG_ON;
    // Both directions are tried, as each works out its cycle length from the number of entries,
    // and one entry is the smallest list. The entry "5,1" is cell 1 * 8 + 5 = 13.
    for (const uint32_t flags3 : {0x1u, 0x1u | 0x2u}) {
        SCOPED_TRACE(flags3);
        LoadedRecord(kOneEntryFrames).flags3 = flags3;
        EXPECT_EQ(CellsOver(tile, 3), (std::vector<int32_t>{13, 13, 13}));
    }
    // An entry that is not two numbers, or names a cell before the sheet's first or past any cell
    // number, leaves the item's own cell.
    for (const char* list : {"5|x,1|", "-1,0", "0,-1", "7,2147483647", "2147483647,1", "-2147483648,2147483647"}) {
        SCOPED_TRACE(list);
        // The flags are still 0x1 | 0x2 from the loop above. The entry "0,-1" would give cell -8,
        // and "7,2147483647" would give 2147483647 * 8 + 7, which does not fit in 32 bits; both
        // must fall back to the item's cell 0.
        LoadedRecord(kOneEntryFrames).frameList = list;
        EXPECT_EQ(CellsOver(tile, 2), (std::vector<int32_t>{0, 0}));
    }
}

TEST_F(WorldTileCellTest, ASwitchShowsItsOffFramesWhileOffAndItsOnFramesWithoutTheBlinkStep)
{
    Tile* tile = Put(1, 1, kListSwitch);
    EXPECT_EQ(CellsOver(tile, 2), (std::vector<int32_t>{0, 0})) << "no off frames without the flag";
    // Bit 0x20 turns on the secondary list, shown while the switch is off; bit 0x1 turns on the
    // main list, shown while it is on. Each has two frames of 100 ms, so the third read is back at
    // the first.
    LoadedRecord(kListSwitch).flags3 = 0x1 | 0x20;
    EXPECT_EQ(CellsOver(tile, 3), (std::vector<int32_t>{4, 5, 4}));
    tile->m_flags |= TILEFLAG_ON;
    EXPECT_EQ(CellsOver(tile, 3), (std::vector<int32_t>{6, 7, 6}));
    // Without its on-frame list the switch steps one or two cells on, blinking.
    LoadedRecord(kListSwitch).flags3 = 0x20;
    // The item's own cell is 0, so one or two steps on are cells 1 and 2.
    for (const int32_t cell : CellsOver(tile, 2))
        EXPECT_TRUE(cell == 1 || cell == 2) << cell;
}

TEST_F(WorldTileCellTest, TeamGatesLookShutToALocalPlayerOutsideTheTeamGame)
{
    Tile* gate = Put(1, 1, kTeamGate);
    EXPECT_EQ(m_renderer->GetTileCell(gate, false), 0) << "no local player";
    SetLocalPlayerLink(&m_player);
    // Shut is 16 cells on, two rows further down the 8-column sheet. A running timer adds one
    // more, hence 17 below.
    EXPECT_EQ(m_renderer->GetTileCell(gate, false), 16);
    gate->SetTimeFromNow(200);
    EXPECT_EQ(m_renderer->GetTileCell(gate, false), 17) << "and open while passed";
    m_player.inTeam = true;
    // The clock has not moved, so the timer still runs: joining the team takes off the 16 and
    // leaves the open cell.
    EXPECT_EQ(m_renderer->GetTileCell(gate, false), 1);
    SetLocalPlayerLink(nullptr);
}

TEST_F(WorldTileCellTest, DryTicksOfAllTilesAreAtLeast400MsApart)
{
    Tile* first = Put(1, 1, kDryTile);
    Tile* second = Put(2, 1, kDryTile);
    // Long enough to keep both timers running to the end of the test, so that nothing but the
    // shared gap can silence a tick.
    first->SetTimeFromNow(5000);
    second->SetTimeFromNow(5000);
    m_renderer->GetTileCell(first, false);
    // Drawn at the same tick as the first tile, this one stays silent: the gap is counted across
    // tiles, not for each.
    m_renderer->GetTileCell(second, false);
    EXPECT_EQ(m_session.sounds.size(), 1u);
    AdvanceMs(399);
    m_renderer->GetTileCell(second, false);
    EXPECT_EQ(m_session.sounds.size(), 1u);
    // That makes 401 ms since the first tick, just past the gap.
    AdvanceMs(2);
    m_renderer->GetTileCell(second, false);
    EXPECT_EQ(m_session.sounds, (std::vector<std::string>{"audio/dry_tick.wav", "audio/dry_tick.wav"}));
}

TEST_F(WorldTileCellTest, ALockShowsTheLocalPlayersAccess)
{
    Tile* lock = Put(1, 1, kLock);
    ExtraOf(lock).m_owner = 5;
    EXPECT_EQ(m_renderer->GetTileCell(lock, false), 2);  // no player
    SetLocalPlayerLink(&m_player);
    struct LockCase {
        int32_t user;
        int32_t cell;
    };
    // ExtraOf made the extra above, so it can be used directly. User 7 is now on the lock's list
    // without owning it.
    lock->m_extra->AddListValue(7);
    // The owner gets cell 3, a user on the list cell 1, and a stranger cell 2, the same as with no
    // player at all.
    const LockCase cases[] = {{5, 3}, {7, 1}, {8, 2}};
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.user);
        m_player.userID = c.user;
        EXPECT_EQ(m_renderer->GetTileCell(lock, false), c.cell);
    }
}

TEST_F(WorldTileCellTest, TheNearestSwitchedOnMusicTileChoosesTheTrack)
{
    SetLocalPlayerLink(&m_player);
    // The rect's centre is (10, 15), from which the distances to the tiles are measured.
    m_player.rect = {0.0f, 0.0f, 20.0f, 30.0f};
    Tile* far = Put(8, 8, kMusicTile);
    Tile* near = Put(1, 1, kMusicTile);
    Tile* silent = Put(0, 1, kMusicTile);
    ExtraOf(far).m_value = 1;
    ExtraOf(near).m_value = 1;
    ExtraOf(silent).m_value = 0;
    // Starts far beyond any tile here, so that the first switched-on tile drawn takes the track.
    m_renderer->m_musicDistance = 1.0e9f;
    // From the player's centre the tiles' corners are about 344 (far), 20 (silent) and 28 (near)
    // pixels away. Far takes the track first and near must replace it, while silent, the closest,
    // must not count because its value is 0.
    for (Tile* tile : {far, silent, near})
        m_renderer->GetTileCell(tile, false);
    EXPECT_EQ(m_renderer->GetMusicTrack(), "audio/music.ogg");
    // Both switched-on tiles name the same file, so it is this distance, about 27.8, that shows
    // the near one was chosen.
    EXPECT_NEAR(m_renderer->m_musicDistance, std::hypot(32.0f - 10.0f, 32.0f - 15.0f), 0.01f);
}

}  // namespace
