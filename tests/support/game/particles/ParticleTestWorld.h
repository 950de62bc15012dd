// The particle tests' world: a real particle manager (the world's) on a fixed clock, drawing into a
// recording draw target and sound target, with the small test burst catalogue installed (or the
// game's own bursts, for the catalogue's tests) and the runtime random generator seeded. A frame is what the world renderer does: update, then the behind, overlay and
// main passes, always in that order (drawing takes random numbers too).
#pragma once

#include "source/particles/ParticleManager.h"
#include "tests/support/game/particles/FixedParticleClock.h"
#include "tests/support/game/particles/RecordingFrameDrawer.h"
#include "tests/support/game/particles/RecordingParticleSounds.h"
#include "tests/support/game/particles/TestBurstCatalogue.h"
#include "tests/support/game/particles/TestParticleWorld.h"

#include <cstdint>

namespace testsupport {

enum class WorldBursts { kTestCatalogue, kGameCatalogue };

class ParticleTestWorld {
public:
    explicit ParticleTestWorld(uint32_t seed = 1, uint32_t stepMs = 20,
                               WorldBursts bursts = WorldBursts::kTestCatalogue);

    // One frame; the frames drawn in it replace the previous frame's.
    void RunFrame();
    void RunFrames(int32_t count);

    // The seed, the clock and the catalogue are set before the manager is made, so its set-up draws
    // from the seeded sequence.
    FixedParticleClock m_clock;
    RecordingFrameDrawer m_drawer;
    RecordingParticleSounds m_sounds;
    TestBurstCatalogue m_catalogue;
    TestParticleWorld m_game;
    ParticleManager m_manager;
};

}  // namespace testsupport
