// Steam pulses through a small world of pipes: their pace, life and catch-up, the turns at
// junctions, valves that hold a pulse, stop marks, note tiles and splitters.
#include "tests/source/world/WorldTest.h"

#include "session/ServerProtocolVersion.h"
#include "world/SteamManager.h"
#include "world/Tile.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kPipe = 3300;  // a plain steam pipe (item type 69)
constexpr int32_t kValve = 3280;
constexpr int32_t kNoteTile = 3282;
constexpr int32_t kSplitter = 3412;
constexpr int32_t kSink = 3286;

class SteamManagerTest : public WorldTest {
protected:
    SteamManagerTest()
    {
        for (const int32_t id : {kPipe, kValve, kNoteTile, kSplitter})
            m_items.Place(id, 69).collisionType = 0;
        m_items.Place(kSink, 0).collisionType = 0;
        LoadItems();
        SetServerProtocolVersion(31);
    }

    void MakePipes(int32_t width, int32_t height)
    {
        m_world = MakeWorld(width, height);
        m_steam = std::make_unique<SteamManager>(&m_view);
    }
    void Pipe(int32_t x, int32_t y, int32_t item = kPipe) { Put(x, y, item); }
    void PipeRow(int32_t y, int32_t from, int32_t to)
    {
        for (int32_t x = from; x <= to; ++x)
            Pipe(x, y);
    }
    // One step's worth of time, then the update.
    void Step(int32_t steps = 1)
    {
        for (int32_t i = 0; i < steps; ++i) {
            AdvanceMs(101);
            m_steam->Update(m_world.get());
        }
    }
    const SteamPulse& Pulse(int32_t slot) const { return m_steam->GetPulses()[static_cast<size_t>(slot)]; }
    CL_Vec2<int32_t> At(int32_t slot) const { return {Pulse(slot).x, Pulse(slot).y}; }

    std::unique_ptr<SteamManager> m_steam;
};

TEST_F(SteamManagerTest, APulseMovesOneTilePerStepPuffingOnEveryTileFromItsStart)
{
    MakePipes(6, 1);
    PipeRow(0, 0, 5);
    m_steam->AddPulse(0, 0, 0);
    AdvanceMs(100);  // a step is due only after more than 100 ms
    m_steam->Update(m_world.get());
    EXPECT_TRUE(m_view.effects.empty());
    AdvanceMs(1);
    m_steam->Update(m_world.get());
    Step(2);
    EXPECT_EQ(At(0), (CL_Vec2<int32_t>{3, 0}));
    ASSERT_EQ(m_view.effects.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(m_view.effects[i].id, 20);
        EXPECT_EQ(m_view.effects[i].position.x, static_cast<float>(i) * 32.0f + 16.0f);
    }
    // At the pipe's end every way on is closed: the pulse dies there.
    Step(3);
    EXPECT_EQ(Pulse(0).life, 0);
}

TEST_F(SteamManagerTest, LifeDependsOnTheProtocolAndALongPauseCatchesUpAtMostASecond)
{
    struct Case {
        int32_t protocol;
        uint8_t life;
    };
    for (const Case c : {Case{31, 100}, Case{30, 50}}) {
        SCOPED_TRACE(c.protocol);
        SetServerProtocolVersion(c.protocol);
        MakePipes(120, 1);
        PipeRow(0, 0, 119);
        m_steam->AddPulse(0, 0, 0);
        EXPECT_EQ(Pulse(0).life, c.life);
        AdvanceMs(5000);
        m_steam->Update(m_world.get());
        // Only the last second is made up, in whole steps of more than 100 ms.
        EXPECT_EQ(Pulse(0).x, 9);
        Step(c.life);
        EXPECT_EQ(Pulse(0).life, 0);
        EXPECT_EQ(Pulse(0).x, c.life);
    }
}

TEST_F(SteamManagerTest, AtAJunctionWithTheWayAheadClosedThePulseTurnsRightBeforeLeft)
{
    // Coming in heading right at (1, 1): down (2, 1)... is closed ahead; up and down both open.
    MakePipes(3, 3);
    Pipe(0, 1);
    Pipe(1, 1);
    Pipe(1, 0);
    Pipe(1, 2);
    m_steam->AddPulse(1, 1, 0);
    Step();
    EXPECT_EQ(At(0), (CL_Vec2<int32_t>{1, 2}));
    EXPECT_EQ(Pulse(0).direction, 1);
    // Without a way down it goes up, never back the way it came.
    MakePipes(3, 3);
    Pipe(0, 1);
    Pipe(1, 1);
    Pipe(1, 0);
    m_steam->AddPulse(1, 1, 0);
    Step();
    EXPECT_EQ(At(0), (CL_Vec2<int32_t>{1, 0}));
    EXPECT_EQ(Pulse(0).direction, 3);
}

TEST_F(SteamManagerTest, AValveHoldsThePulseUntilItIsOpenedOrItsWaitRunsOut)
{
    for (const bool openInTime : {false, true}) {
        SCOPED_TRACE(openInTime);
        MakePipes(4, 1);
        Pipe(0, 0);
        Tile* valve = Put(1, 0, kValve);
        Pipe(2, 0);
        Pipe(3, 0);
        m_steam->AddPulse(1, 0, 0);
        Step();
        EXPECT_EQ(Pulse(0).wait, 30);
        Step(10);
        EXPECT_EQ(At(0), (CL_Vec2<int32_t>{1, 0}));
        if (openInTime) {
            valve->SetFlags(TILEFLAG_ON);
            Step();
            EXPECT_EQ(At(0), (CL_Vec2<int32_t>{2, 0}));
            EXPECT_TRUE(valve->m_flags & TILEFLAG_FLIPPED) << "the valve turns over once passed";
            EXPECT_FALSE(valve->m_flags & TILEFLAG_ON);
        } else {
            Step(19);
            EXPECT_EQ(Pulse(0).life, 100);
            Step();
            EXPECT_EQ(Pulse(0).life, 0);
        }
    }
}

TEST_F(SteamManagerTest, AStopMarkEndsAWaitingPulseAtItsNextStepAndIsCleared)
{
    MakePipes(3, 1);
    Pipe(0, 0);
    Tile* valve = Put(1, 0, kValve);
    Pipe(2, 0);
    m_steam->AddPulse(1, 0, 0);
    Step();
    ASSERT_GT(Pulse(0).wait, 0);
    m_steam->MarkStop(valve);
    m_steam->MarkStop(nullptr);
    Step();
    EXPECT_EQ(Pulse(0).life, 0);
    EXPECT_FALSE(valve->m_flags & TILEFLAG_BIT4);
}

TEST_F(SteamManagerTest, ANoteTilePlaysItsInstrumentsNoteOncePerTimerPeriod)
{
    MakePipes(4, 1);
    Tile* note = Put(0, 0, kNoteTile);
    note->m_extra = std::make_unique<TileExtra>();
    note->m_extra->m_byteValue = 3;
    note->m_extra->m_value = 33;
    PipeRow(0, 1, 3);
    m_steam->AddPulse(0, 0, 0);
    m_steam->AddPulse(0, 0, 0);
    Step();
    // 33 mod 26 is 7, and the drum has seven notes.
    ASSERT_EQ(m_session.notes.size(), 1u);
    EXPECT_EQ(m_session.notes[0].first, "audio/notes/drum_0.wav");
    EXPECT_EQ(m_session.notes[0].second, 1.0f);
}

TEST_F(SteamManagerTest, NoteFilesFollowTheInstrumentTable)
{
    struct Case {
        int32_t instrument;
        int32_t value;
        const char* file;
    };
    const Case cases[] = {
        {1, 5, "audio/notes/piano_5.wav"},           {2, 27, "audio/notes/bass_1.wav"},
        {3, 33, "audio/notes/drum_0.wav"},           {4, -3, "audio/notes/sax_0.wav"},
        {10, 25, "audio/notes/mexican_trumpet_25.wav"}, {0, 5, ""},
        {11, 5, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetSteamNoteFile(c.instrument, c.value), c.file) << c.instrument << " " << c.value;
}

TEST_F(SteamManagerTest, ASplitterHoldsPulsesUntilEnoughWaitThenSendsOneThroughEachExit)
{
    // A splitter at (1, 1) with pipes on all four sides; flags 0x20 and 0x200 clear block exit 0
    // (right), so the pulses leave down, left and up, in slot order.
    auto makeCross = [this] {
        MakePipes(3, 3);
        Tile* splitter = Put(1, 1, kSplitter);
        Pipe(0, 1);
        Pipe(2, 1);
        Pipe(1, 0);
        Pipe(1, 2);
        return splitter;
    };
    Tile* splitter = makeCross();
    splitter->SetFlags(TILEFLAG_ON);
    m_steam->AddPulse(1, 1, 0);
    m_steam->AddPulse(1, 1, 0);
    Step();
    // Four open exits need three waiting pulses.
    EXPECT_EQ(At(0), (CL_Vec2<int32_t>{1, 1}));
    EXPECT_EQ(At(1), (CL_Vec2<int32_t>{1, 1}));
    EXPECT_EQ(Pulse(1).wait, 200);
    m_steam->AddPulse(1, 1, 0);
    Step();
    EXPECT_EQ(At(0), (CL_Vec2<int32_t>{1, 2}));
    EXPECT_EQ(At(1), (CL_Vec2<int32_t>{0, 1}));
    EXPECT_EQ(At(2), (CL_Vec2<int32_t>{1, 0}));
    EXPECT_FALSE(splitter->m_flags & TILEFLAG_ON);

    // Switched off, it gathers four; switched on, the one without an exit waits on, but not long.
    splitter = makeCross();
    for (int32_t i = 0; i < 4; ++i)
        m_steam->AddPulse(1, 1, 0);
    Step(2);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(At(i), (CL_Vec2<int32_t>{1, 1}));
    splitter->SetFlags(TILEFLAG_ON);
    Step();
    EXPECT_EQ(At(0), (CL_Vec2<int32_t>{1, 2}));
    EXPECT_EQ(At(3), (CL_Vec2<int32_t>{1, 1}));
    EXPECT_EQ(Pulse(3).wait, 29) << "cut to 30, then one step of waiting in its own turn";
}

TEST_F(SteamManagerTest, WithEverySlotBusyANewPulseReplacesTheWeakest)
{
    MakePipes(2, 1);
    for (int32_t i = 0; i < SteamManager::kPulseCount; ++i)
        m_steam->AddPulse(0, 0, 0);
    m_steam->AddPulse(1, 0, 2);
    EXPECT_EQ(At(0), (CL_Vec2<int32_t>{1, 0}));
    EXPECT_EQ(Pulse(0).direction, 2);
    EXPECT_EQ(At(1), (CL_Vec2<int32_t>{0, 0}));
}

TEST_F(SteamManagerTest, APulseOutsideTheMapPuffsAndEndsWithoutAWayOn)
{
    MakePipes(2, 1);
    m_steam->AddPulse(-5, 40, 0);
    Step();
    EXPECT_EQ(m_view.effects.size(), 1u);
    EXPECT_EQ(Pulse(0).life, 0);
}

}  // namespace
