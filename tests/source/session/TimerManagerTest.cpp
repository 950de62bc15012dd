// The timer list as the game logic drives it once per frame: due order with ties kept in insertion
// order, at most one timer per frame, repeating timers that stop, removal by handle, interval 0.
#include "source/App.h"
#include "source/session/TimerManager.h"
#include "tests/support/game/GameSessionTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class TimerManagerTest : public testsupport::GameSessionTest {
protected:
    // With the game timer paused the timers run on the system timer, which moves exactly as the frames do.
    TimerManagerTest()
    {
        StartClient();
        m_app->GetGameTimer()->SetPaused(true);
    }
    ~TimerManagerTest() override
    {
        for (const TimerHandle& timer : m_handles)
            GetTimerManager()->RemoveTimer(timer);
    }

    TimerHandle Add(int32_t intervalMs, bool repeat, const std::string& name, bool goOn = true)
    {
        TimerHandle timer = GetTimerManager()->AddTimer(intervalMs, repeat, [this, name, goOn] {
            m_fired.push_back(name);
            return goOn;
        });
        m_handles.push_back(timer);
        return timer;
    }

    std::vector<TimerHandle> m_handles;
    std::vector<std::string> m_fired;
};

TEST_F(TimerManagerTest, DueTimersFireOnePerFrameEarliestFirst)
{
    Add(100, false, "b");
    Add(50, false, "a");
    Add(100, false, "c");
    Frame(100);
    EXPECT_EQ(m_fired, std::vector<std::string>{"a"});
    Frame(1);
    Frame(1);
    EXPECT_EQ(m_fired, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(GetTimerManager()->GetTimerCount(), 0u);
}

TEST_F(TimerManagerTest, RepeatingTimersRunUntilTheirCallbackSaysStop)
{
    Add(100, true, "again");
    Add(100, true, "once", false);
    RunFor(450);
    // "once" fired once more after asking to stop, then left the list.
    EXPECT_EQ(std::count(m_fired.begin(), m_fired.end(), "once"), 1);
    EXPECT_EQ(std::count(m_fired.begin(), m_fired.end(), "again"), 4);
    EXPECT_EQ(GetTimerManager()->GetTimerCount(), 1u);
}

TEST_F(TimerManagerTest, RemovedAndFinishedTimersStayWithTheirOwners)
{
    TimerHandle removed = Add(100, true, "removed");
    TimerHandle finished = Add(0, false, "zero");
    GetTimerManager()->RemoveTimer(removed);
    Frame(1);
    EXPECT_EQ(m_fired, std::vector<std::string>{"zero"});
    GetTimerManager()->RemoveTimer(finished);
    GetTimerManager()->RemoveTimer(removed);
    RunFor(500);
    EXPECT_EQ(m_fired, std::vector<std::string>{"zero"});
    EXPECT_EQ(finished->interval, 0);
    EXPECT_EQ(removed.use_count(), 2);
}

}  // namespace
