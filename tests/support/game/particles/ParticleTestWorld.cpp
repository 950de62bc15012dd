/*
 * Wires the manager to the test's clock, drawer, sounds and world, then drives whole frames
 * through it.
 */
#include "tests/support/game/particles/ParticleTestWorld.h"

#include "platform/system/RuntimeRandom.h"

namespace testsupport {

namespace {

uint32_t SeedRuntimeRandomFor(uint32_t seed, uint32_t stepMs)
{
    // Returns the step unchanged so that seeding can run inside the initialiser of m_clock, the
    // first member.
    platform::SeedRuntimeRandom(seed);
    return stepMs;
}

}  // namespace

ParticleTestWorld::ParticleTestWorld(uint32_t seed, uint32_t stepMs, WorldBursts bursts)
    : m_clock(SeedRuntimeRandomFor(seed, stepMs))
{
    if (bursts == WorldBursts::kGameCatalogue)
        m_catalogue.Uninstall();
    m_manager.SetClock(&m_clock);
    m_manager.SetFrameDrawer(&m_drawer);
    m_manager.SetSounds(&m_sounds);
    m_manager.SetWorld(&m_game);
}

void ParticleTestWorld::RunFrame()
{
    m_clock.Step();
    // Drawn frames are cleared here, while recorded sounds keep accumulating across frames.
    m_drawer.m_frames.clear();
    m_manager.Update();
    m_manager.RenderBehind();
    m_manager.RenderOverlay();
    m_manager.RenderMain();
}

void ParticleTestWorld::RunFrames(int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        RunFrame();
}

}  // namespace testsupport
