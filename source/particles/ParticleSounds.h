// The one-shot sounds legacy effects play at a world position. The game's own plays them through
// the game logic; tests record them.
#pragma once

#include "engine/core/CL_Vec2.h"

class IParticleSounds {
public:
    virtual ~IParticleSounds() = default;
    // `file` is a name the particle code holds; the target copies it if it keeps it.
    virtual void PlayPositionedSound(const CL_Vec2<float>& pos, const char* file) = 0;
};

// Plays through the application's game logic; nothing without one.
IParticleSounds& GetGameParticleSounds();
