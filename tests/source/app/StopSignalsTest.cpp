// What a stop signal does: the first asks the run to end in its order; the same signal again within
// the grace period (as `timeout` sends it to the client and then its group) changes nothing; one
// after the grace period ends the program at once. The program's own runs (tests/source/stop_signal.sh)
// show the first two through real signals.
#include "source/StopSignals.h"

#include <gtest/gtest.h>

namespace {

TEST(StopSignalsTest, ARepeatWithinTheGracePeriodIsTheSameRequestOneAfterItEndsAtOnce)
{
    struct Case {
        const char* name;
        bool stopping;
        int64_t firstMs;
        int64_t nowMs;
        StopSignalAnswer answer;
    };
    const Case cases[] = {
        {"the first signal", false, 0, 123456, StopSignalAnswer::kStopInOrder},
        {"the same moment again", true, 123456, 123456, StopSignalAnswer::kAlreadyStopping},
        {"just inside the grace period", true, 1000, 1000 + kForcedStopGraceMs - 1, StopSignalAnswer::kAlreadyStopping},
        {"at its end", true, 1000, 1000 + kForcedStopGraceMs, StopSignalAnswer::kEndAtOnce},
        {"long after", true, 1000, 1000 + 60 * kForcedStopGraceMs, StopSignalAnswer::kEndAtOnce},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AnswerStopSignal(c.stopping, c.firstMs, c.nowMs), c.answer);
    }
}

}  // namespace
