// The watched state a fixture puts back; see KeptProcessState.h.
#include "tests/support/KeptProcessState.h"

#include "tests/support/ProcessStateWatches.h"

namespace testsupport {

KeptProcessState::KeptProcessState()
{
    for (const WatchedState& state : WatchedProcessState()) {
        if (state.keep)
            m_putBack.push_back(state.keep());
    }
}

KeptProcessState::~KeptProcessState()
{
    for (auto putBack = m_putBack.rbegin(); putBack != m_putBack.rend(); ++putBack)
        (*putBack)();
}

}  // namespace testsupport
