// The rig the burst catalogue is tested on: a particle world with the game's own bursts, a pinned
// random generator that counts its draws, a fixed frame step, and sentinels in every pool record
// (a cell and a target of (99, 99)) so a row that writes no cell or target shows it.
#pragma once

#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "source/particles/ParticleV2.h"
#include "tests/support/engine/AppRenderTest.h"
#include "tests/support/engine/TestRandom.h"
#include "tests/support/game/particles/ParticleTestWorld.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace testsupport {

inline constexpr int kSentinel = 99;

class BurstTestRig {
public:
    BurstTestRig();

    // An emitter of the type started in the pool as the game starts one (its preset applies).
    ParticleEmitter& Start(int32_t type, CL_Vec2<float> pos = {100.0f, 200.0f}, float direction = 0.0f,
                           bool playSound = false);
    // One burst of the emitter; the records it took, in pool order (the order of creation in a pool
    // that had them free; a dropped particle's record is taken again by the next one).
    std::vector<ParticleV2*> Burst(ParticleEmitter& emitter);
    // Draws made by the last Burst, and its allocations (counted in a binary whose operator new reports
    // to AllocationCount, else 0).
    int64_t LastBurstDraws() const { return m_lastDraws; }
    int64_t LastBurstAllocations() const { return m_lastAllocations; }

    void FillSentinels();
    // Active emitter slots other than `except`, in slot order.
    std::vector<int32_t> ActiveSlots(int32_t except = -1);

    ParticleTestWorld m_world;
    ParticleManager& m_manager;
    TestRandom m_random;

private:
    int64_t m_lastDraws = 0;
    int64_t m_lastAllocations = 0;
};

// A test with a live application over the renderer whose program folder holds the generated
// particle sheets (those the game has; a missing one stays missing), and the rig over it.
class BurstTest : public AppRenderTest {
protected:
    explicit BurstTest(uint32_t side = 64) : BurstTest(side, side) {}
    BurstTest(uint32_t width, uint32_t height);
    ~BurstTest() override;

    // How many of the sheets the bursts name the generator wrote.
    int32_t m_sheetsCopied = 0;
    std::unique_ptr<BurstTestRig> m_rig;
};

}  // namespace testsupport
