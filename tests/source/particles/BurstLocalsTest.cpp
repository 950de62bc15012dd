// A burst row's named values start at 0 for every particle: a row that counts in each of them sees
// 1 after its first particle and after every later one, never what the particle before left.
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "source/particles/ParticleV2.h"
#include "source/particles/bursts/BurstContext.h"
#include "source/particles/bursts/BurstInterpreter.h"
#include "tests/support/game/particles/ParticleTestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(BurstLocalsTest, EveryLocalStartsAtZeroForEachParticle)
{
    testsupport::ParticleTestWorld world;
    ParticleManager& m = world.m_manager;
    ParticleEmitter& e = *m.GetEmitter(0);
    std::vector<burst::Op> counting;
    for (int slot = 0; slot < burst::kLocalCount; ++slot)
        counting.push_back(burst::Let(burst::Local(slot), burst::Local(slot) + burst::Val(1.0f)));
    for (int32_t particle = 0; particle < 3; ++particle) {
        burst::BurstContext context(m, e, *m.GetParticleV2(particle), particle);
        burst::RunOps(context, counting.data(), counting.data() + counting.size());
        std::vector<int> notOne;
        for (int slot = 0; slot < burst::kLocalCount; ++slot) {
            if (context.locals[static_cast<size_t>(slot)] != 1.0f)
                notOne.push_back(slot);
        }
        EXPECT_TRUE(notOne.empty()) << "particle " << particle << ": " << notOne.size() << " locals, the first "
                                    << (notOne.empty() ? -1 : notOne[0]);
    }
}

}  // namespace
