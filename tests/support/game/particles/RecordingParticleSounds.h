// A particle sound target for tests: keeps every sound asked for, with its position, in order.
#pragma once

#include "source/particles/ParticleSounds.h"

#include <vector>

namespace testsupport {

struct RecordedParticleSound {
    CL_Vec2<float> pos;
    const char* file;  // the particle code's own names live as long as the program
};

class RecordingParticleSounds final : public IParticleSounds {
public:
    void PlayPositionedSound(const CL_Vec2<float>& pos, const char* file) override
    {
        m_sounds.push_back({pos, file});
    }

    std::vector<RecordedParticleSound> m_sounds;
};

}  // namespace testsupport
