#include "tests/support/engine/Waits.h"

#include "platform/system/ManualClock.h"

#include <algorithm>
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
                                               const std::string& what, std::chrono::milliseconds deadline,
                                               std::chrono::milliseconds lead)
{
    const uint32_t step = std::max<uint32_t>(stepMs, 1);
    const uint64_t frames = static_cast<uint64_t>(deadline.count()) / step;
    const auto start = std::chrono::steady_clock::now();
    for (uint64_t count = 0; !done(); ++count) {
        if (count >= frames)
            return ::testing::AssertionFailure() << "waited " << frames << " frames of " << step << " ms for " << what
                                                 << ", in vain";
        std::this_thread::sleep_until(start + std::chrono::milliseconds((count + 1) * step) - lead);
        clock.AdvanceMs(step);
        frame();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
