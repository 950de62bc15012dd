#include "tests/support/engine/Waits.h"

#include "engine/platform/FixedFrameStep.h"
#include "platform/system/ManualClock.h"
#include "platform/system/MonotonicClock.h"

#include <thread>

namespace testsupport {

::testing::AssertionResult WaitInRealTime(const std::function<bool()>& poll, const std::string& what,
                                          std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!poll()) {
        if (std::chrono::steady_clock::now() >= end)
            return ::testing::AssertionFailure() << "waited " << deadline.count() << " ms for " << what << ", in vain";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult RunPacedFramesUntil(platform::ManualClock& clock, uint32_t stepMs,
                                               const std::function<void()>& frame, const std::function<bool()>& done,
                                               const std::string& what, std::chrono::milliseconds deadline)
{
    const platform::MonotonicClock wall;
    FixedFrameStep step(stepMs, clock, wall);
    const uint64_t frames = static_cast<uint64_t>(deadline.count()) / step.GetStepMs();
    while (!done()) {
        if (step.GetFrameCount() >= frames)
            return ::testing::AssertionFailure() << "waited " << frames << " frames of " << step.GetStepMs()
                                                 << " ms for " << what << ", in vain";
        for (uint32_t wait = step.GetWaitBeforeNextFrameMs(); wait != 0; wait = step.GetWaitBeforeNextFrameMs())
            std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        step.BeginFrame();
        frame();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
