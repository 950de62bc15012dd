// A small burst catalogue for the particle tests, in place of the game's: each effect type a test
// names gets the settings the test chooses; every other type gets a one-second particle that flies
// at a speed drawn for it. Counts the bursts it finished.
#pragma once

#include "source/particles/BurstCatalogue.h"

#include <cstdint>
#include <functional>
#include <map>

namespace testsupport {

class TestBurstCatalogue final : public IBurstCatalogue {
public:
    using Settings = std::function<void(ParticleManager&, ParticleEmitter&, ParticleV2&)>;

    // Installs itself as the catalogue every burst uses, and removes itself when destroyed.
    TestBurstCatalogue();
    ~TestBurstCatalogue() override;
    TestBurstCatalogue(const TestBurstCatalogue&) = delete;
    TestBurstCatalogue& operator=(const TestBurstCatalogue&) = delete;

    void SetType(int32_t effectType, Settings settings) { m_types[effectType] = std::move(settings); }
    // Puts back the catalogue that was installed before (the game's when none was): bursts then take
    // the game's settings.
    void Uninstall();

    void SetUpParticle(ParticleManager& manager, ParticleEmitter& emitter, ParticleV2& particle) override;
    void FinishBurst(ParticleManager& manager, ParticleEmitter& emitter) override;

    int32_t m_finishedBursts = 0;

private:
    std::map<int32_t, Settings> m_types;
    IBurstCatalogue* m_pPrevious = nullptr;
};

}  // namespace testsupport
