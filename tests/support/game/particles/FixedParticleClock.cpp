/*
 * Advances the test clock by one frame; pausing holds back game time.
 */
#include "tests/support/game/particles/FixedParticleClock.h"

namespace testsupport {

void FixedParticleClock::Step()
{
    m_systemTick += m_stepMs;
    if (!m_paused)
        m_gameTick += m_stepMs;
}

}  // namespace testsupport
