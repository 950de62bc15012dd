// The game timer's frame maths over a clock the test drives frame by frame.
#include "engine/core/GameTimer.h"

#include <gtest/gtest.h>

#include "tests/support/engine/HeadlessTest.h"

namespace {

class GameTimerTest : public testsupport::HeadlessTest {
protected:
    GameTimerTest() { m_timer.Reset(); }

    void Frame(uint32_t milliseconds)
    {
        m_system.Clock().AdvanceMs(milliseconds);
        m_timer.Update();
    }
    void Frames(int count, uint32_t milliseconds)
    {
        for (int i = 0; i < count; ++i)
            Frame(milliseconds);
    }
    // The raw time the next frame measures, read from the recent frame times.
    float RawTimeOfFrame(uint32_t milliseconds)
    {
        const float before = m_timer.GetRecentFrameTimeSum();
        const float dropped = m_timer.GetRecentFrameTimeCount() == GameTimer::kRecentFrameCount ? m_oldest : 0.0f;
        Frame(milliseconds);
        return m_timer.GetRecentFrameTimeSum() - before + dropped;
    }

    GameTimer m_timer;
    float m_oldest = 0.0f;
};

TEST(GameTimerNew, StartsAtZeroWithFactorOne)
{
    const GameTimer timer;
    EXPECT_EQ(timer.GetSystemTick(), 0u);
    EXPECT_EQ(timer.GetGameTick(), 0u);
    EXPECT_EQ(timer.GetFrameTime(), 0);
    EXPECT_EQ(timer.GetFPS(), 0);
    EXPECT_FALSE(timer.IsPaused());
    EXPECT_EQ(timer.GetFrameFactor(), 1.0f);
    EXPECT_EQ(timer.GetRecentFrameTimeCount(), 0u);
}

TEST_F(GameTimerTest, AFiveSecondStallCostsAtMost100Milliseconds)
{
    Frames(8, 20);
    const uint32_t systemTick = m_timer.GetSystemTick();
    const uint32_t gameTick = m_timer.GetGameTick();

    Frame(5000);
    EXPECT_EQ(m_timer.GetSystemTick(), systemTick + 100);
    EXPECT_EQ(m_timer.GetRecentFrameTimeSum(), 7 * 20.0f + 100.0f);
    EXPECT_LE(m_timer.GetGameTick() - gameTick, 100u);
    EXPECT_EQ(m_timer.GetFrameTime(), 30);  // (7 x 20 + 100) / 8
}

TEST_F(GameTimerTest, SteadySixteenMillisecondFramesGiveFactorPointEightAndSixtyTwoOrThreeFrames)
{
    Frames(200, 16);
    EXPECT_EQ(m_timer.GetFrameTime(), 16);
    EXPECT_FLOAT_EQ(m_timer.GetFrameFactor(), 0.8f);
    EXPECT_GE(m_timer.GetFPS(), 62);
    EXPECT_LE(m_timer.GetFPS(), 63);
    EXPECT_EQ(m_timer.GetGameTick(), 200u * 16);
    EXPECT_EQ(m_timer.GetRecentFrameTimeCount(), GameTimer::kRecentFrameCount);
}

TEST_F(GameTimerTest, TheSmoothedTimeIsTheTruncatedMeanOfTheLastEightFrames)
{
    Frames(7, 10);
    Frame(30);
    EXPECT_EQ(m_timer.GetFrameTime(), 12);  // 100 / 8 = 12.5
    EXPECT_FLOAT_EQ(m_timer.GetFrameFactor(), 0.6f);
    // The excess of 18 is above 4, so nothing is carried: the next frame measures its own 10 ms.
    m_oldest = 10.0f;
    EXPECT_EQ(RawTimeOfFrame(10), 10.0f);
}

TEST_F(GameTimerTest, AnExcessOfOneToFourMillisecondsIsCarriedIntoTheNextFrame)
{
    struct Case {
        uint32_t slowFrame;
        float nextRaw;
    };
    // After 10 ms frames the mean stays 10 for these, so the excess is slowFrame - 10.
    const Case cases[] = {{10, 10.0f}, {11, 11.0f}, {13, 13.0f}, {14, 14.0f}, {15, 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slowFrame);
        m_timer = GameTimer();
        m_timer.Reset();
        Frames(8, 10);
        Frame(c.slowFrame);
        ASSERT_EQ(m_timer.GetFrameTime(), 10);
        m_oldest = 10.0f;
        EXPECT_EQ(RawTimeOfFrame(10), c.nextRaw);
    }
}

TEST_F(GameTimerTest, WhilePausedOnlyTheGameTickStandsStill)
{
    Frames(10, 20);
    m_timer.SetPaused(true);
    const uint32_t gameTick = m_timer.GetGameTick();
    const uint32_t systemTick = m_timer.GetSystemTick();
    ASSERT_EQ(m_timer.GetFPS(), 0);
    Frames(100, 20);

    EXPECT_EQ(m_timer.GetGameTick(), gameTick);
    EXPECT_EQ(m_timer.GetSystemTick(), systemTick + 2000);
    // A "second" ends at the first frame after it, so at 20 ms a frame it holds 51 frames.
    EXPECT_EQ(m_timer.GetFPS(), 51);
    EXPECT_EQ(m_timer.GetFrameTime(), 20);
}

TEST_F(GameTimerTest, ResetRestartsMeasuringButKeepsGameTickAndFrameTimes)
{
    Frames(10, 25);
    m_timer.SetPaused(true);
    Frames(1, 25);
    const uint32_t gameTick = m_timer.GetGameTick();
    const float recentSum = m_timer.GetRecentFrameTimeSum();

    m_system.Clock().AdvanceMs(60);
    m_timer.Reset();
    EXPECT_FALSE(m_timer.IsPaused());
    EXPECT_EQ(m_timer.GetFrameFactor(), 1.0f);
    EXPECT_EQ(m_timer.GetFPS(), 0);
    EXPECT_EQ(m_timer.GetSystemTick(), 11u * 25 + 60);
    EXPECT_EQ(m_timer.GetGameTick(), gameTick);
    EXPECT_EQ(m_timer.GetFrameTime(), 25);
    EXPECT_EQ(m_timer.GetRecentFrameTimeSum(), recentSum);

    // The 60 ms before the reset do not count towards the next frame.
    m_oldest = 25.0f;
    EXPECT_EQ(RawTimeOfFrame(5), 5.0f);
}

}  // namespace
