// The records the pool hands out to bursts that run in a frame: each particle takes the first free
// record, else the first of the lowest priority, whatever the settings of the particles before it in
// the frame did to their own records or to others. Each hand-out is checked against that rule read
// off the whole pool as it stood once the particle before had been set up.
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "source/particles/ParticleV2.h"
#include "tests/support/game/particles/ParticleTestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr int32_t kType = 10;
constexpr int32_t kPool = ParticleManager::kParticleCount;
constexpr float kEndless = 1.0e9f;

// The rule, by reading every record of the pool that starts at `first` (read past the manager, whose
// GetParticleV2 tells the pool a record may change).
int32_t RecordToHandOut(const ParticleV2* first)
{
    int32_t chosen = -1;
    int32_t lowest = 1000;
    for (int32_t i = 0; i < kPool; ++i) {
        const ParticleV2& p = first[i];
        if (p.m_effectType == 0)
            return i;
        if (p.m_priority < lowest) {
            lowest = p.m_priority;
            chosen = i;
        }
    }
    return chosen;
}

// A record taken and kept, of the given priority.
void Take(ParticleV2& p, uint8_t priority)
{
    p.m_effectType = 99;
    p.m_priority = priority;
    p.m_lifetime = kEndless;
}

struct Scenario {
    const char* what;
    // The pool before the first frame.
    std::function<void(ParticleManager&)> fill;
    // What the settings of the n-th particle of the frames do, beside keeping it alive.
    std::function<void(ParticleManager&, ParticleV2&, int32_t)> settings;
};

TEST(ParticleHandOutTest, EachParticleOfAFrameTakesTheRecordTheWholePoolRuleChooses)
{
    const auto fullPool = [](ParticleManager& m) {
        for (int32_t i = 0; i < kPool; ++i)
            Take(*m.GetParticleV2(i), 100);
    };
    const auto lows = [fullPool](ParticleManager& m) {
        fullPool(m);
        const int32_t records[] = {300, 10, 450, 37, 511, 0, 200};
        const uint8_t priorities[] = {5, 5, 3, 7, 3, 9, 1};
        for (int32_t k = 0; k < 7; ++k)
            m.GetParticleV2(records[k])->m_priority = priorities[k];
    };
    const auto freeHere = [fullPool](ParticleManager& m) {
        fullPool(m);
        for (const int32_t record : {500, 64, 63, 130, 131})
            m.GetParticleV2(record)->m_effectType = 0;
    };
    const Scenario scenarios[] = {
        {"a full pool of equal priorities", fullPool, nullptr},
        {"low priorities, taken in turn", lows, nullptr},
        {"free records first, then the lowest", freeHere, nullptr},
        {"each third particle ends at the lowest priority", lows,
         [](ParticleManager&, ParticleV2& p, int32_t n) {
             if (n % 3 == 0)
                 p.m_priority = 0;
         }},
        {"each fourth particle frees its own record", fullPool,
         [](ParticleManager&, ParticleV2& p, int32_t n) {
             if (n % 4 == 1)
                 p.m_effectType = 0;
         }},
        {"particles free and lower other records", lows,
         [](ParticleManager& m, ParticleV2&, int32_t n) {
             if (n % 5 == 2)
                 m.GetParticleV2((n * 37) % kPool)->m_effectType = 0;
             if (n % 7 == 3)
                 m.GetParticleV2((n * 101) % kPool)->m_priority = static_cast<uint8_t>(n % 4);
         }},
        {"one particle frees more records than a burst makes", fullPool,
         [](ParticleManager& m, ParticleV2&, int32_t n) {
             if (n != 6)
                 return;
             for (int32_t k = 0; k < 20; ++k)
                 m.GetParticleV2(490 - 7 * k)->m_effectType = 0;
         }},
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.what);
        testsupport::ParticleTestWorld world;
        ParticleManager& m = world.m_manager;
        const ParticleV2* const first = m.GetParticleV2(0);
        int32_t made = 0;
        int32_t expected = -1;
        std::vector<int32_t> wrong;
        world.m_catalogue.SetType(kType, [&](ParticleManager& manager, ParticleEmitter&, ParticleV2& p) {
            const auto record = static_cast<int32_t>(&p - first);
            if (record != expected)
                wrong.push_back(made);
            p.m_lifetime = kEndless;
            if (scenario.settings)
                scenario.settings(manager, p, made);
            ++made;
            expected = RecordToHandOut(first);
        });
        scenario.fill(m);
        for (int32_t slot = 0; slot < 3; ++slot) {
            const int32_t started = m.StartEmitter(kType, {10.0f * static_cast<float>(slot), 50.0f}, 0.0f, false);
            ASSERT_GE(started, 0);
            m.GetEmitter(started)->m_vars.m_particlesPerBurst = 4 + slot;
        }
        // A frame's particles live on (endless records), so the pool between frames is as the last
        // set-up left it, apart from the records the frame's own updates free: none here.
        for (int32_t frame = 0; frame < 40 && made < 60; ++frame) {
            expected = RecordToHandOut(first);
            world.RunFrame();
        }
        EXPECT_GE(made, 60) << "the emitters burst too seldom for the check";
        EXPECT_TRUE(wrong.empty()) << "first wrong hand-out: particle " << (wrong.empty() ? -1 : wrong[0]) << " of "
                                   << made;
    }
}

}  // namespace
