// Puts back, when it ends, the watched process-wide state (ProcessStateWatches.h) that it can as it was when it began:
// the fixtures that build a whole application hold one, so that what the application changes beyond its own life
// (the data folder, the screen's size, the game's switches) goes with the test. What it cannot put back, the test
// must; the listener fails the test otherwise (ProcessStateListener.h).
#pragma once

#include <functional>
#include <vector>

namespace testsupport {

class KeptProcessState {
public:
    KeptProcessState();
    // Last kept, first put back.
    ~KeptProcessState();
    KeptProcessState(const KeptProcessState&) = delete;
    KeptProcessState& operator=(const KeptProcessState&) = delete;

private:
    std::vector<std::function<void()>> m_putBack;
};

}  // namespace testsupport
