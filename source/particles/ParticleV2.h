// The particle of the numbered emitter effect types (1..1027). A burst writes its settings
// (ParticleV2Vars); every frame the update turns them into this frame's velocity, position, scale,
// colour, opacity, rotation and frame, and Draw puts the result on screen. The base record's
// `m_life` is the age here, counting up.
#pragma once

#include "source/particles/Particle.h"
#include "source/particles/AnimationCurve.h"
#include "source/particles/ParticleCurveSet.h"
#include "source/particles/ParticleSheets.h"
#include "source/particles/ParticleSineMovement.h"
#include "source/particles/ParticleV2State.h"
#include "source/particles/ParticleV2Vars.h"

#include <array>


class ParticleEmitter;

// Records start on a cache line, so the first line after the base record's start holds what the
// pool's searches and the draw passes read of every particle.
class alignas(64) ParticleV2 : public Particle, public ParticleV2State, public ParticleV2Vars {
public:
    ParticleV2() { Reset(); }

    void Update(ParticleManager& manager) override;
    // Draws with the particle's own sheet, else `sharedSheet`.
    void Draw(ParticleManager& manager, SurfaceAnim* sharedSheet);

    // The settings back to their defaults; cells, position, target and child target stay. Frees
    // the slot (type 0).
    void Reset();
    // Takes the particle for a burst: base values, priority 100, then Reset (type 0 again).
    void Init(int32_t effectType, float x, float y, float rotation, float scale);

    // Curves on the alpha, rotation, spin, scale, velocity or position of this particle, driven by the
    // normalised age; the target takes the first key's value at once. Any other field takes none.
    void AddFloatCurve(float* target, std::vector<AnimationKey<float>> keys);
    void AddVec2Curve(CL_Vec2<float>* target, std::vector<AnimationKey<CL_Vec2<float>>> keys);
    void AddSineMovement(int32_t side, CL_Vec2<float> start, float waves, float amplitude, float phaseMs = 0.0f);

    // Sheets of the burst catalogue, by id from the manager's cache, point-sampled: the particle
    // draws them in cells of that many pixels (or cut into that many columns and rows), a cut of its
    // own that the shared surface takes only for the particle's draw. A sheet that cannot be loaded
    // leaves the particle on the manager's shared sheet.
    void SetSheet(ParticleManager& manager, ParticleSheetId id, int32_t cellSize);
    void SetSheetGrid(ParticleManager& manager, ParticleSheetId id, int32_t columns, int32_t rows);
    // The sheet as the shared surface is cut and sampled already.
    void SetSheetAsItIs(ParticleManager& manager, ParticleSheetId id);
    void SetSheet3D(ParticleManager& manager, ParticleSheetId id, int32_t cellWidth, int32_t cellHeight);
    // Another shared surface (an item's picture), point-sampled and drawn in the particle's own cut.
    void SetOwnSurface(SurfaceAnim* sheet, const ParticleSheetGrid& grid);
    void UseSecondSheet(ParticleManager& manager);
    void UseDeathSheet(ParticleManager& manager);

    // Fade switches: the phase ages and one flag.
    void SetScalePhases(float in, float out);
    void SetAlphaPhases(float in, float out);
    void SetAlphaPhasesMid(float in, float out, float mid);
    void SetAlphaWindow(float in, float out);

    // The emitter that created the particle, when the burst linked them and it still exists.
    ParticleEmitter* GetLinkedEmitter() const;
    void LinkEmitter(const ParticleEmitter* emitter);
    ParticleEmitter* GetChildEmitter() const;

    // Held in the record, after everything a frame reads of every particle: a burst attaches them
    // without allocating, and a reset only empties the curves and movements.
    ParticleCurveSet m_curves;
    // Texture cells (x, y); frame i draws cell i. A reset keeps them.
    std::array<CL_Vec2<int>, kParticleFrameCells> m_frames{};
    std::array<ParticleSineMovement, kParticleSineMovements> m_sineMovements{};
    // Read by the burst and at the particle's death only.
    CL_Vec2<float> m_childScale{1.0f, 1.0f};
    CL_Vec2<float> m_childTarget;  // kept by a reset
    CL_Vec2<float> m_extra;
    int32_t m_tag = 0;

private:
    void UseSheet(SurfaceAnim* sheet, ParticleSheetId id, const ParticleSheetGrid& grid);
    void DrawAvatarCopy(ParticleManager& manager, uint32_t color);
    void Die(ParticleManager& manager);
};

// The packed colour word of a float colour and opacity (each floor(c x 255)).
uint32_t PackParticleColor(const ParticleColor& color, float alpha);
