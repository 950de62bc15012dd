// The per-id tables of the legacy particle: the set-up row of each effect id, the update rule of each
// type and the drawing rule of each type. Particle's own operations run the shared parts and call
// these; they live apart so each table reads as one row per case.
#pragma once

#include <cstdint>

class Particle;
class ParticleManager;
class SurfaceAnim;

// The arguments of Particle::Setup as the caller passed them.
struct LegacySetupArgs {
    int32_t type = 0;
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float scale = 0.0f;
    float value = 0.0f;
    int32_t param = 0;
};

// A whole number a server's effect value gives a frame or a cell step: truncated and held within
// plus or minus 2^20. A frame names a sheet cell or an item id, never beyond a million; the bound
// keeps every cell sum the drawing makes of it within an int.
int32_t LegacyFrameFromServer(float value);

// Writes the members the id's set-up row names (nothing for an id without a row).
void ApplyLegacySetupRow(ParticleManager& manager, Particle& particle, const LegacySetupArgs& args);
// The type's own rule for one frame of `dt` seconds, after the shared motion and ageing.
void ApplyLegacyUpdateRule(ParticleManager& manager, Particle& particle, float dt);
// Draws the particle by its type's rule; the shared sheet is back in its resting mode afterwards.
void DrawLegacyParticle(ParticleManager& manager, Particle& particle, SurfaceAnim* sheet);
