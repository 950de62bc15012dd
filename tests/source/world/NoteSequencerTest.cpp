// The world's song of note blocks: where the sheet's columns lie, the lock's tempo, the step clock,
// the playhead's walk through bands and repeats, the notes and written chords it plays.
#include "tests/source/world/WorldTest.h"

#include "world/NoteSequencer.h"
#include "world/Tile.h"

#include <gtest/gtest.h>

namespace {

// Lays out small sheets of note blocks under a world lock, drives a NoteSequencer over them and
// compares its playhead and the sounds it made with worked results. Tests either scan the sheet by
// hand or let Update do it; PlayNoteStep then sounds the current column and moves the playhead on.
// A step index holds band and column in one number, band * 14 * width + x, and is -1 when there is
// no song. The session records each sound as a file and a volume, in the order played.
constexpr int32_t kPiano = 420;
constexpr int32_t kPianoSharp = 422;
constexpr int32_t kPianoFlat = 424;
constexpr int32_t kDrum = 426;
constexpr int32_t kRepeatStart = 4640;
constexpr int32_t kRepeatEnd = 4642;
constexpr int32_t kChordItem = 4650;  // an item of type 99

class NoteSequencerTest : public WorldTest {
protected:
    NoteSequencerTest()
    {
        for (const int32_t id : {kPiano, kPianoSharp, kPianoFlat, kDrum, kRepeatStart, kRepeatEnd, 4639, 4641})
            m_items.Place(id, 18).collisionType = 0;
        m_items.Place(kChordItem, 99).collisionType = 0;
        LoadItems();
    }

    // A world with a world lock at (0, 0) whose extra holds `list`.
    void MakeSheet(int32_t width, int32_t height, std::vector<int32_t> list = {}, uint8_t lockFlags = 0)
    {
        m_world = MakeWorld(width, height);
        Tile* lock = Put(0, 0, kWorldLock);
        lock->m_extra = std::make_unique<TileExtra>();
        lock->m_extra->m_type = kExtraLock;
        lock->m_extra->m_flags = lockFlags;
        lock->m_extra->m_list = std::move(list);
        // The sequencer reaches the tempo list and the music flag through this pointer, and Update
        // stops the song when it is null.
        m_world->m_worldLockTile = lock;
    }
    // Writes the background straight into the tile, so (x, y) must lie in the map. y / 14 picks
    // the band and y % 14 the row in it.
    void Note(int32_t x, int32_t y, int32_t block) { m_world->GetTileMap()->GetTile(x, y)->m_background = static_cast<uint16_t>(block); }
    std::vector<std::string> Played() const
    {
        std::vector<std::string> files;
        for (const auto& note : m_session.notes)
            files.push_back(note.first);
        return files;
    }

    NoteSequencer m_notes;
};

TEST_F(NoteSequencerTest, ColumnsAreOrderedBandByBandAndTheLastBandMayBeShort)
{
    // (5, 20) lies in band 1, which starts at 14 * 100, hence 1405. Height 30 leaves band 2 just
    // rows 28 and 29, which still have to be searched.
    MakeSheet(100, 30);
    EXPECT_EQ(NoteSequencer::FindNoteColumn(*m_world->GetTileMap(), false), -1);
    Note(5, 20, kPiano);
    EXPECT_EQ(NoteSequencer::FindNoteColumn(*m_world->GetTileMap(), false), 1405);
    Note(90, 3, kPiano);
    Note(2, 29, kPiano);
    EXPECT_EQ(NoteSequencer::FindNoteColumn(*m_world->GetTileMap(), false), 90);
    EXPECT_EQ(NoteSequencer::FindNoteColumn(*m_world->GetTileMap(), true), 28 * 100 + 2);
}

TEST_F(NoteSequencerTest, NoteItemsAreTheBlocksMarkersAndChordsWithAVolume)
{
    MakeSheet(4, 1);
    Tile* tile = m_world->GetTileMap()->GetTile(1, 0);
    struct Case {
        int32_t background;
        bool note;
    };
    for (const Case c : {Case{4634, true}, Case{4638, true}, Case{4639, false}, Case{4640, true}, Case{4641, false},
                         Case{4642, true}, Case{413, true}, Case{427, false}, Case{10832, true}, Case{0, false}}) {
        tile->m_background = static_cast<uint16_t>(c.background);
        EXPECT_EQ(IsNoteTile(*tile), c.note) << c.background;
    }
    // With the background cleared, the answer rests on the chord item and its volume in m_value.
    tile->m_background = 0;
    Put(1, 0, kChordItem);
    tile->m_extra = std::make_unique<TileExtra>();
    EXPECT_FALSE(IsNoteTile(*tile)) << "a chord without volume";
    tile->m_extra->m_value = 50;
    EXPECT_TRUE(IsNoteTile(*tile));
}

TEST_F(NoteSequencerTest, TheLocksFirstNegativeEntrySetsTheTempo)
{
    struct Case {
        std::vector<int32_t> list;
        float interval;
    };
    // An entry -b gives 60 / (4 * b) seconds a step: -120 gives 60 / 480 = 0.125. Positive entries
    // are skipped, and a list without a negative one falls back to 0.15, the same as -100.
    // INT32_MIN has no positive counterpart in int32_t, so it must be negated in a wider type.
    const Case cases[] = {
        {{17, -120, 5}, 0.125f},
        {{}, 0.15f},
        {{3, 4}, 0.15f},
        {{-60, -120}, 0.25f},
        // Far below any tempo a player sets: no overflow, a tiny interval.
        {{INT32_MIN}, static_cast<float>(60.0 / (4.0 * 2147483648.0))},
    };
    for (const Case& c : cases) {
        MakeSheet(4, 1, c.list);
        EXPECT_FLOAT_EQ(GetLockNoteStepInterval(*m_world->m_worldLockTile), c.interval);
    }
}

TEST_F(NoteSequencerTest, TheClockPlaysOneStepPerIntervalAndNoBurstAfterALongFrame)
{
    MakeSheet(10, 14);
    Note(2, 3, kPiano);
    Note(6, 3, kPiano);
    // 0.1 s is less than the default interval of 0.15 s; the next 0.06 s brings the sum to 0.16
    // and makes a step due.
    m_notes.Update(m_world.get(), 0.1f, "");
    EXPECT_EQ(m_notes.m_noteStepIndex, -1) << "no scan before the first due step";
    m_notes.Update(m_world.get(), 0.06f, "");
    // The first step found nothing to play, then the scan started the song at its first column.
    EXPECT_EQ(m_notes.m_firstNoteColumn, 2);
    EXPECT_EQ(m_notes.m_lastNoteColumn, 6);
    EXPECT_EQ(m_notes.m_noteStepIndex, 2);
    EXPECT_NEAR(m_notes.m_noteRescanCountdown, 2.85f, 1e-5f);
    // A frame of a whole second plays one step and keeps one interval for the next frame.
    m_notes.Update(m_world.get(), 1.0f, "");
    EXPECT_EQ(m_notes.m_noteStepIndex, 3);
    EXPECT_NEAR(m_notes.m_noteStepTime, 0.15f, 1e-5f);
    EXPECT_EQ(Played(), std::vector<std::string>{"audio/notes/piano_18.wav"});
    EXPECT_EQ(m_notes.m_previousNoteStep, 2);
}

TEST_F(NoteSequencerTest, ALockWithMusicOffOrNoLockStopsTheSong)
{
    MakeSheet(10, 14, {}, 0x10);
    Note(2, 3, kPiano);
    // Start as if a song were running, so that the -1 values below come from the reset and not
    // from a fresh sequencer.
    m_notes.m_noteStepIndex = m_notes.m_firstNoteColumn = 2;
    m_notes.Update(m_world.get(), 1.0f, "");
    EXPECT_EQ(m_notes.m_noteStepIndex, -1);
    EXPECT_EQ(m_notes.m_firstNoteColumn, -1);
    m_world->m_worldLockTile = nullptr;
    m_notes.m_noteStepIndex = 2;
    m_notes.Update(m_world.get(), 1.0f, "");
    EXPECT_EQ(m_notes.m_noteStepIndex, -1);
    EXPECT_TRUE(Played().empty());
}

TEST_F(NoteSequencerTest, ThePlayheadWalksEveryColumnOfABandThenTheNextAndStartsAgainAfterTheEnd)
{
    MakeSheet(5, 30);
    Note(1, 2, kPiano);
    Note(0, 16, kPiano);
    m_notes.ScanNoteSheet(*m_world);
    ASSERT_EQ(m_notes.m_noteStepIndex, 1);
    std::vector<int32_t> walk;
    // The last note column is 14 * 5 + 0 = 70. After it the playhead returns to the first note
    // column, 1, and not to column 0.
    for (int32_t i = 0; i < 7; ++i) {
        m_notes.PlayNoteStep(*m_world);
        walk.push_back(m_notes.m_noteStepIndex);
    }
    // Columns 2 to 4 of band 0 (empty as they are), then band 1 from column 0 at 14 x 5, then back.
    EXPECT_EQ(walk, (std::vector<int32_t>{2, 3, 4, 70, 1, 2, 3}));
}

TEST_F(NoteSequencerTest, PitchesFollowTheRowTableWithSharpsFlatsAndDrums)
{
    MakeSheet(3, 14);
    Note(1, 0, kPianoSharp);
    Note(1, 13, kPianoFlat);
    Note(1, 6, kPiano);
    Note(2, 9, kDrum);
    Note(2, 2, kDrum);
    m_notes.ScanNoteSheet(*m_world);
    m_notes.PlayNoteStep(*m_world);
    m_notes.PlayNoteStep(*m_world);
    // A column sounds from its top row down: row 0 sharp gives 25, row 6 gives 13, row 13 flat
    // gives 0. Drum rows 2 and 9, seven apart, share one file.
    EXPECT_EQ(Played(), (std::vector<std::string>{"audio/notes/piano_25.wav", "audio/notes/piano_13.wav",
                                                  "audio/notes/piano_0.wav", "audio/notes/drum_2.wav",
                                                  "audio/notes/drum_2.wav"}));
}

TEST_F(NoteSequencerTest, NotesAreSilentWhileAmbientOrRequestedMusicPlays)
{
    MakeSheet(4, 14);
    Note(1, 6, kPiano);
    Note(2, 7, kPiano);
    m_notes.ScanNoteSheet(*m_world);
    // 0.2 s already exceeds one interval, so an Update that adds no time still plays a step. The
    // file name silences the first call, the session's override the second.
    m_notes.m_noteStepTime = 0.2f;
    m_notes.Update(m_world.get(), 0.0f, "audio/music/tile.ogg");
    m_session.musicOverride = true;
    m_notes.m_noteStepIndex = 1;
    m_notes.m_noteStepTime = 0.2f;
    m_notes.Update(m_world.get(), 0.0f, "");
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(m_notes.m_noteStepIndex, 2) << "the playhead moves on in silence";
}

TEST_F(NoteSequencerTest, ARepeatEndSendsThePlayheadBackOncePerPass)
{
    MakeSheet(8, 14);
    Note(1, 4, kPiano);
    Note(2, 5, kRepeatStart);
    Note(4, 5, kRepeatEnd);
    Note(6, 4, kPiano);
    m_notes.ScanNoteSheet(*m_world);
    std::vector<int32_t> walk{m_notes.m_noteStepIndex};
    for (int32_t i = 0; i < 9; ++i) {
        m_notes.PlayNoteStep(*m_world);
        walk.push_back(m_notes.m_noteStepIndex);
    }
    // Column 4 jumps back to the start marker at 2 on the first pass and leads on to 5 on the
    // second. Without a memory of the jump the song would never leave the loop.
    EXPECT_EQ(walk, (std::vector<int32_t>{1, 2, 3, 4, 2, 3, 4, 5, 6, 1}));
}

TEST_F(NoteSequencerTest, ARepeatEndWithoutItsStartGoesBackToTheFirstColumn)
{
    MakeSheet(8, 14);
    Note(2, 4, kPiano);
    Note(4, 5, kRepeatEnd);
    m_notes.ScanNoteSheet(*m_world);
    std::vector<int32_t> walk;
    for (int32_t i = 0; i < 4; ++i) {
        m_notes.PlayNoteStep(*m_world);
        walk.push_back(m_notes.m_noteStepIndex);
    }
    // With no start marker, the jump from 4 goes to the first note column, 2, and not to column 0.
    EXPECT_EQ(walk, (std::vector<int32_t>{3, 4, 2, 3}));
}

TEST_F(NoteSequencerTest, WrittenChordsPlayEveryTokenTogetherAtTheItemsVolume)
{
    struct Case {
        const char* text;
        std::vector<std::string> files;
    };
    // A token is three characters: instrument, note and accidental. So c# gives 2, cb gives 0 and
    // d- gives 3. Spaces are skipped, and a token that does not fit ends the reading but keeps the
    // notes before it.
    const Case cases[] = {
        {"Pc# Sd-", {"audio/notes/piano_2.wav", "audio/notes/sax_3.wav"}},
        {"  DB-", {"audio/notes/drum_0.wav"}},
        {"Vcb", {"audio/notes/violin_0.wav"}},
        {"Pc#Xd-", {"audio/notes/piano_2.wav"}},  // X is no instrument: reading stops
        {"Ph#", {}},                              // h is no note
        {"Pc# Sd", {"audio/notes/piano_2.wav"}},  // the text ends inside a token
    };
    MakeSheet(2, 1);
    for (const Case& c : cases) {
        m_session.notes.clear();
        // The volume is a percentage: 40 reaches the session as 0.4.
        m_notes.PlayNoteText(40, c.text);
        EXPECT_EQ(Played(), c.files) << c.text;
        for (const auto& note : m_session.notes)
            EXPECT_FLOAT_EQ(note.second, 0.4f);
    }
}

TEST_F(NoteSequencerTest, ThePlayedColumnCoversTheColumnsOfTheLastStep)
{
    MakeSheet(10, 30);
    EXPECT_FALSE(m_notes.IsInPlayedColumn(10, 0, 0)) << "no song";
    // The last step went from column 3 to 5, so columns 3, 4 and 5 count, over rows 0 to 13. (4,
    // 14) fails because it lies in band 1.
    m_notes.m_firstNoteColumn = 1;
    m_notes.m_previousNoteStep = 3;
    m_notes.m_noteStepIndex = 5;
    struct Case {
        int32_t x;
        int32_t y;
        bool played;
    };
    for (const Case c : {Case{3, 0, true}, Case{5, 13, true}, Case{4, 7, true}, Case{2, 0, false},
                         Case{6, 0, false}, Case{4, 14, false}}) {
        EXPECT_EQ(m_notes.IsInPlayedColumn(10, c.x, c.y), c.played) << c.x << "," << c.y;
    }
}

}  // namespace
