/*
 * Sets up and draws single burst particles. A record is initialised and reset, then given a sheet,
 * curves, phases and emitter links by its burst, and Draw finally turns its state into one
 * SurfaceFrame for the manager's frame drawer, or hands it to the avatar drawer for one effect
 * type. Surfaces are shared between particles, so each particle keeps its own grid, blend and
 * smoothing and lays them on the surface when it draws. Emitters are held as references that are
 * resolved at each use, not as pointers.
 */
#include "source/particles/ParticleV2.h"

#include "engine/core/EngineColor.h"
#include "engine/renderer/SurfaceAnim.h"
#include "source/particles/ParticleAvatarDrawer.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "source/particles/ParticleSheets.h"
#include "source/particles/SurfaceFrameDrawer.h"

#include <cmath>
#include <utility>

namespace {

constexpr int32_t kAvatarCopyEffectType = 477;

uint32_t PackParticleChannel(float value)
{
    // floor(c x 255) into the byte; out-of-range values saturate instead of spilling into a neighbour
    // (no number gives 0). Within the byte's range the floor is the truncation, which spares the
    // library's floor: four calls for every particle drawn.
    const float scaled = value * 255.0f;
    // Written as a negated test because NaN fails every comparison: a plain "below zero" check
    // would let it through to the cast, which is undefined for NaN.
    if (!(scaled >= 0.0f))
        return 0;
    if (scaled >= 255.0f)
        return 255;
    // For example 0.5 gives 127.5 and packs as 127; 1.0 gives exactly 255 and was already returned
    // above.
    return static_cast<uint32_t>(scaled);
}

}  // namespace

uint32_t PackParticleColor(const ParticleColor& color, float alpha)
{
    return MakeColor(PackParticleChannel(color.r), PackParticleChannel(color.g), PackParticleChannel(color.b),
                     PackParticleChannel(alpha));
}

const ParticleV2Vars& GetDefaultParticleV2Vars()
{
    static const ParticleV2Vars kDefaults{};
    return kDefaults;
}

void ParticleV2::Reset()
{
    // Position and target belong to what a reset must keep, so they are saved before the defaults
    // overwrite the whole variable block and put back afterwards.
    const CL_Vec2<float> pos = m_pos;
    const CL_Vec2<float> target = m_target;
    static_cast<ParticleV2Vars&>(*this) = GetDefaultParticleV2Vars();
    m_pos = pos;
    m_target = target;
    m_curves.Clear();
    // Setting the count to zero is enough: old swings stay in the array and are overwritten by the
    // next AddSineMovement calls.
    m_sineMovementCount = 0;
    m_childScale = {1.0f, 1.0f};
    m_extra = {};
    m_tag = 0;
    m_emitter = {};
    m_emitterOffset = {};
    m_bBehind = false;
    m_bAvatarLayer = false;
    m_bFollowEmitter = false;
    m_bRotationFromEmitter = false;
    m_type = 0;
    m_effectType = 0;
    m_blinkPhaseMs = 0;
    m_life = 0.0f;
    m_frameIndex = 0;
    m_pivotX = 0.0f;
    m_pivotY = 0.0f;
    m_pSurface = nullptr;
    // kCount stands for "no sheet"; together with the null surface it makes Draw fall back to the
    // shared sheet.
    m_sheetId = ParticleSheetId::kCount;
    m_sheetGrid = {};
    m_alignment = 1;
}

void ParticleV2::Init(int32_t effectType, float x, float y, float rotation, float scale)
{
    m_angle = rotation;
    m_scale = scale;
    m_frame = 0;
    m_x = x;
    m_y = y;
    m_priority = 100;
    m_effectType = effectType;
    m_pivotX = 0.0f;
    m_pivotY = 0.0f;
    m_vx = 0.0f;
    m_vy = 0.0f;
    // Runs last, so the effect type stored above is 0 again on return and Draw skips the record
    // until a type is set. The position in m_pos is not taken from x and y here; Reset carries
    // over whatever it held.
    Reset();
}

// The target must be the address of this particle's own start alpha, start rotation or start spin.
// The address is matched against those three to find the field, and keys for any other address are
// silently dropped.
void ParticleV2::AddFloatCurve(float* target, std::vector<AnimationKey<float>> keys)
{
    constexpr ParticleCurveSet::FloatField kCurveFields[] = {&ParticleV2Vars::m_startAlpha,
                                                             &ParticleV2Vars::m_startRotation,
                                                             &ParticleV2Vars::m_startSpin};
    for (const ParticleCurveSet::FloatField field : kCurveFields) {
        if (target != &(this->*field))
            continue;
        if (m_curves.BeginFloat(field)) {
            // A scalar key travels as a vector with y at 0, so both kinds of curve go through the
            // same AddKey.
            for (const AnimationKey<float>& key : keys)
                m_curves.AddKey(*this, key.time, {key.value, 0.0f});
        }
        return;
    }
}

// Works as AddFloatCurve does, for start scale, start velocity and position.
void ParticleV2::AddVec2Curve(CL_Vec2<float>* target, std::vector<AnimationKey<CL_Vec2<float>>> keys)
{
    constexpr ParticleCurveSet::VectorField kCurveFields[] = {&ParticleV2Vars::m_startScale,
                                                              &ParticleV2Vars::m_startVelocity, &ParticleV2Vars::m_pos};
    for (const ParticleCurveSet::VectorField field : kCurveFields) {
        if (target != &(this->*field))
            continue;
        if (m_curves.BeginVector(field)) {
            for (const AnimationKey<CL_Vec2<float>>& key : keys)
                m_curves.AddKey(*this, key.time, key.value);
        }
        return;
    }
}

void ParticleV2::AddSineMovement(int32_t side, CL_Vec2<float> start, float waves, float amplitude, float phaseMs)
{
    // The array has a fixed size; swings beyond it are ignored, and the earlier ones stay.
    if (m_sineMovementCount >= kParticleSineMovements)
        return;
    m_sineMovements[static_cast<size_t>(m_sineMovementCount++)] = ParticleSineMovement(side, start, waves, amplitude,
                                                                                     phaseMs);
}

void ParticleV2::SetSheet(ParticleManager& manager, ParticleSheetId id, int32_t cellSize)
{
    UseSheet(manager.GetSheetCache().Get(id), id, ParticleSheetGrid::BySize(cellSize, cellSize));
}

void ParticleV2::SetSheetGrid(ParticleManager& manager, ParticleSheetId id, int32_t columns, int32_t rows)
{
    UseSheet(manager.GetSheetCache().Get(id), id, ParticleSheetGrid::ByCount(columns, rows));
}

// Unlike the other sheet setters it leaves the surface's smoothing alone and clears the grid, so
// Draw uses the cells the surface is cut into at that moment. A missing sheet changes nothing.
void ParticleV2::SetSheetAsItIs(ParticleManager& manager, ParticleSheetId id)
{
    if (SurfaceAnim* sheet = manager.GetSheetCache().Get(id)) {
        m_pSurface = sheet;
        m_sheetId = id;
        m_sheetGrid = {};
    }
}

void ParticleV2::SetSheet3D(ParticleManager& manager, ParticleSheetId id, int32_t cellWidth, int32_t cellHeight)
{
    UseSheet(manager.GetSheetCache().Get3D(id), id, ParticleSheetGrid::BySize(cellWidth, cellHeight));
}

void ParticleV2::SetOwnSurface(SurfaceAnim* sheet, const ParticleSheetGrid& grid)
{
    // With a missing sheet the particle keeps its former surface and grid, and UseSheet likewise
    // keeps the former id.
    if (!sheet)
        return;
    sheet->SetSmoothing(false);
    m_pSurface = sheet;
    // The grid is only remembered here; the surface is cut by it during Draw.
    m_sheetGrid = grid;
}

void ParticleV2::UseSheet(SurfaceAnim* sheet, ParticleSheetId id, const ParticleSheetGrid& grid)
{
    if (!sheet)
        return;
    SetOwnSurface(sheet, grid);
    m_sheetId = id;
}

void ParticleV2::UseSecondSheet(ParticleManager& manager)
{
    SetSheet(manager, ParticleSheetId::kParticles2, 32);
}

void ParticleV2::UseDeathSheet(ParticleManager& manager)
{
    SetSheet(manager, ParticleSheetId::kDeath, 64);
}

void ParticleV2::SetScalePhases(float in, float out)
{
    m_scaleInEnd = in;
    m_scaleOutStart = out;
    m_bScalePhases = true;
}

// The three alpha setters share the same two bounds but raise different flags. A later call
// replaces the bounds of an earlier one without lowering its flag.
void ParticleV2::SetAlphaPhases(float in, float out)
{
    m_alphaInEnd = in;
    m_alphaOutStart = out;
    m_bAlphaPhases = true;
}

void ParticleV2::SetAlphaPhasesMid(float in, float out, float mid)
{
    m_alphaInEnd = in;
    m_alphaOutStart = out;
    m_midAlpha = mid;
    m_bAlphaMid = true;
}

void ParticleV2::SetAlphaWindow(float in, float out)
{
    m_alphaInEnd = in;
    m_alphaOutStart = out;
    m_bAlphaWindow = true;
}

ParticleEmitter* ParticleV2::GetLinkedEmitter() const
{
    return EmitterRegistry::Resolve(m_emitter);
}

void ParticleV2::LinkEmitter(const ParticleEmitter* emitter)
{
    // A null emitter clears the link.
    m_emitter = emitter ? emitter->GetRef() : EmitterRef{};
}

ParticleEmitter* ParticleV2::GetChildEmitter() const
{
    return EmitterRegistry::Resolve(m_childEmitter);
}

void ParticleV2::Draw(ParticleManager& manager, SurfaceAnim* sharedSheet)
{
    if (m_effectType == 0)
        return;
    const uint32_t color = PackParticleColor(m_drawColor, m_drawAlpha);
    if (m_effectType == kAvatarCopyEffectType) {
        DrawAvatarCopy(manager, color);
        return;
    }
    SurfaceAnim* sheet = m_pSurface ? m_pSurface : sharedSheet;
    if (sheet) {
        sheet->SetSmoothing(m_bSmooth);
        sheet->SetBlendingMode(m_particleBlend);
    }
    // The cast makes a negative index huge, so it fails the same bounds test as one past the end,
    // and both fall back to cell 0.
    const size_t cell = static_cast<size_t>(m_frameIndex) < m_frames.size() ? static_cast<size_t>(m_frameIndex) : 0;
    SurfaceFrame frame;
    frame.sheet = sheet;
    frame.cellX = m_frames[cell].x;
    frame.cellY = m_frames[cell].y;
    frame.worldPos = m_pos;
    frame.scale = m_drawScale;
    frame.alignment = static_cast<uint32_t>(m_alignment);
    frame.color = color;
    frame.rotation = m_angle;
    frame.pivot = {m_pivotX, m_pivotY};
    frame.flipX = m_bFlipX;
    frame.flipY = m_bFlipY;
    {
        // Only the particle's own surface is cut by its grid; the shared sheet is drawn as it
        // stands. The inner block ends the cut right after the draw call, which restores the
        // surface for its other users.
        const ScopedParticleGrid ownCut(sheet == m_pSurface ? sheet : nullptr, m_sheetGrid);
        manager.GetFrameDrawer().DrawSurfaceFrame(frame);
    }
    if (sheet) {
        // Puts back premultiplied alpha, so this particle's blend mode does not carry over to
        // whoever draws the surface next.
        sheet->SetBlendingMode(Surface::kBlendPremultipliedAlpha);
        sheet->SetSmoothing(m_bSmooth);
    }
}

void ParticleV2::DrawAvatarCopy(ParticleManager& manager, uint32_t color)
{
    // Without an avatar drawer the copy is simply not drawn.
    if (IParticleAvatarDrawer* avatars = manager.GetAvatarDrawer())
        avatars->DrawAvatarCopy(m_param, {m_x, m_y}, m_drawScale, m_drawAlpha, color);
}
