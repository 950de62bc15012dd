#include "source/particles/LegacyRules.h"

void DrawLegacyParticle(ParticleManager& /*manager*/, Particle& /*particle*/, SurfaceAnim* /*sheet*/) {}
