/*
 * Runs a row of ops, one after another, to set up one new particle. RunOps walks the row and picks
 * the branches, ApplySetting carries out a single op, and the Evaluate functions turn an op's
 * values into floats when the op is reached. Ops pass results on through the context's locals, the
 * particle's own fields and the slot of the emitter started last, so their order in a row matters.
 * Recipes and reused rows come back into RunOps with the same context and so see and change the
 * same state. Random values are drawn during evaluation, which makes the order of evaluation part
 * of the result.
 */
#include "source/particles/bursts/BurstInterpreter.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"
#include "source/particles/ParticleClock.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "source/particles/ParticleV2.h"
#include "source/particles/ParticleWorld.h"
#include "source/particles/bursts/BurstContext.h"
#include "source/particles/bursts/BurstMath.h"
#include "source/particles/bursts/BurstTable.h"

#include <algorithm>
#include <cmath>

namespace burst {

namespace {

// Rows that reuse rows that reuse rows: deeper than this is a loop, and the reuse is skipped.
constexpr int32_t kMaxReuseDepth = 4;

// All values in a row are floats, so whole-number settings such as cells, ids and types pass
// through here and lose their fraction: 2.9 becomes 2.
int32_t ToInt(float value)
{
    return TruncateToInt(value);
}

// Gives the particle's state as the ops before this one left it. A row that derives a value from
// the lifetime or the start velocity must therefore set that field first. Flags read as 1 or 0,
// and an id outside the list reads as 0.
float ReadParticleField(const BurstContext& context, PField field)
{
    const ParticleV2& p = context.particle;
    switch (field) {
    case PField::kPosX: return p.m_pos.x;
    case PField::kPosY: return p.m_pos.y;
    case PField::kTargetX: return p.m_target.x;
    case PField::kTargetY: return p.m_target.y;
    case PField::kVelX: return p.m_startVelocity.x;
    case PField::kVelY: return p.m_startVelocity.y;
    case PField::kVelEndX: return p.m_endVelocity.x;
    case PField::kVelEndY: return p.m_endVelocity.y;
    case PField::kLife: return p.m_lifetime;
    case PField::kRot: return p.m_startRotation;
    case PField::kRotEnd: return p.m_endRotation;
    case PField::kSpin: return p.m_startSpin;
    case PField::kScaleX: return p.m_startScale.x;
    case PField::kScaleY: return p.m_startScale.y;
    case PField::kAlpha: return p.m_startAlpha;
    case PField::kColR: return p.m_startColor.r;
    case PField::kColG: return p.m_startColor.g;
    case PField::kColB: return p.m_startColor.b;
    case PField::kFlipX: return p.m_bFlipX ? 1.0f : 0.0f;
    case PField::kFlipY: return p.m_bFlipY ? 1.0f : 0.0f;
    case PField::kAlign: return static_cast<float>(p.m_alignment);
    case PField::kHasSheet: return p.m_pSurface ? 1.0f : 0.0f;
    }
    return 0.0f;
}

// Values that come from the burst's surroundings rather than from a setting. The clock is asked
// again at each read, and an id outside the list gives 0.
float ReadContextField(const BurstContext& context, CField field)
{
    const IParticleClock& clock = context.manager.GetClock();
    switch (field) {
    case CField::kIndex: return static_cast<float>(context.index);
    case CField::kIndexOdd: return static_cast<float>(context.index % 2);
    case CField::kSpawnX: return context.spawn.x;
    case CField::kSpawnY: return context.spawn.y;
    case CField::kActiveTick: return static_cast<float>(clock.GetActiveTick());
    case CField::kGameTick: return static_cast<float>(clock.GetGameTick());
    case CField::kSystemTick: return static_cast<float>(clock.GetSystemTick());
    // Reads 0 while the game is paused, so an amount scaled by the frame time does not advance
    // then.
    case CField::kFrameSeconds: return clock.IsGamePaused() ? 0.0f : clock.GetFrameSeconds();
    // The parity is taken from the integer tick, before the conversion: a float holds whole
    // numbers exactly only up to 2^24, and beyond that the lowest bit would be lost.
    case CField::kActiveTickOdd: return static_cast<float>(clock.GetActiveTick() & 1u);
    case CField::kIntervalPhase: {
        // The phase flips between 0 and 1 once per emitter interval. An interval of 0.25 gives a
        // period of 250; tick 600 / 250 is 2, phase 0, and tick 800 / 250 is 3, phase 1. An
        // interval that truncates to no whole millisecond gives 0 and keeps the division from
        // having a zero divisor.
        const int32_t period = ToInt(context.emitter.m_vars.m_interval * 1000.0f);
        if (period <= 0)
            return 0.0f;
        return static_cast<float>((clock.GetActiveTick() / static_cast<uint32_t>(period)) % 2u);
    }
    }
    return 0.0f;
}

// The leaves other than constants and locals.
[[gnu::noinline]] float EvaluateOtherLeaf(BurstContext& context, const Leaf& leaf)
{
    // The random sources use p and q as their arguments, whereas the reading sources use them as
    // factor and addend: p = 2 and q = 10 turn a field value of 3 into 16. A leaf meant to pass a
    // field through unchanged needs p = 1 and q = 0.
    switch (leaf.src) {
    case Src::kConst: return leaf.p;
    case Src::kRand: return RandomRangeFloat(leaf.p, leaf.q);
    case Src::kRandInt: return static_cast<float>(RandomRangeInt(ToInt(leaf.p), ToInt(leaf.q)));
    case Src::kRandMod: return static_cast<float>(RandomInt(ToInt(leaf.p)));
    case Src::kLocal: return leaf.p * context.locals[leaf.id % kLocalCount] + leaf.q;
    case Src::kEmitter: return leaf.p * ReadEmitterField(context, static_cast<EField>(leaf.id)) + leaf.q;
    case Src::kParticle: return leaf.p * ReadParticleField(context, static_cast<PField>(leaf.id)) + leaf.q;
    case Src::kContext: return leaf.p * ReadContextField(context, static_cast<CField>(leaf.id)) + leaf.q;
    // The pulse leaves hand over p alone, truncated to a whole number; q plays no part. The two
    // differ in which clock drives them.
    case Src::kPulseGame:
        return SinPulse(static_cast<uint32_t>(ToInt(leaf.p)), context.manager.GetClock().GetGameTick());
    case Src::kPulseSystem:
        return SinPulse(static_cast<uint32_t>(ToInt(leaf.p)), context.manager.GetClock().GetSystemTick());
    }
    return 0.0f;
}

// Constants and locals, most of the leaves of the rows, in line: a burst evaluates some twenty
// leaves for every particle.
inline float EvaluateLeaf(BurstContext& context, const Leaf& leaf)
{
    if (leaf.src == Src::kConst)
        return leaf.p;
    // The modulo keeps a slot number from the table inside the array. The local is scaled by p and
    // shifted by q here just as in EvaluateOtherLeaf, and the two must stay the same.
    if (leaf.src == Src::kLocal)
        return leaf.p * context.locals[leaf.id % kLocalCount] + leaf.q;
    return EvaluateOtherLeaf(context, leaf);
}

// Declared ahead because EvaluateValue calls it for every value that is more than a single leaf,
// while its body stands further down.
float EvaluateOperation(BurstContext& context, const Val& value);

// One value, its draws made now, left leaf first.
inline float EvaluateValue(BurstContext& context, const Val& value)
{
    if (value.fn == Fn::kLeaf)
        return EvaluateLeaf(context, value.a);
    return EvaluateOperation(context, value);
}

// The two locals from `slot` on as a vector (a slot past the end wraps to the front).
CL_Vec2<float> VectorAt(const BurstContext& context, size_t slot)
{
    // The divisor is one less than the number of locals, because slot + 1 is read as well: the
    // last slot cannot start a vector and becomes slot 0.
    slot %= kLocalCount - 1u;
    return {context.locals[slot], context.locals[slot + 1]};
}

// Wraps the slot exactly as VectorAt does, so that a vector written under some slot number is
// found again under the same number.
void SetVectorAt(BurstContext& context, size_t slot, CL_Vec2<float> value)
{
    slot %= kLocalCount - 1u;
    context.locals[slot] = value.x;
    context.locals[slot + 1] = value.y;
}

// Only the leaf's id counts here, as the first of two slots; its source, factor and addend are
// ignored.
CL_Vec2<float> LocalVector(const BurstContext& context, const Leaf& leaf)
{
    return VectorAt(context, leaf.id);
}

// The op's vector: (v0, v1), times the emitter's scale when flagged.
CL_Vec2<float> VectorOf(BurstContext& context, const Op& op)
{
    const float x = EvaluateValue(context, op.v[0]);
    // With kUniform the second value is not evaluated at all, so a random size is drawn once and
    // both components match. Evaluating v1 anyway would use up an extra draw and change the random
    // values that follow.
    const float y = (op.flags & kUniform) != 0 ? x : EvaluateValue(context, op.v[1]);
    CL_Vec2<float> v{x, y};
    // The emitter's scale is applied per component after the values are known: (3, 4) with a scale
    // of (2, 0.5) becomes (6, 2).
    if ((op.flags & kTimesScale) != 0) {
        const CL_Vec2<float>& scale = context.emitter.m_vars.m_scale;
        v = {v.x * scale.x, v.y * scale.y};
    }
    return v;
}

// Evaluates red, green and blue in separate statements, so that random components are drawn in
// that order.
ParticleColor ColourOf(BurstContext& context, const Op& op)
{
    const float r = EvaluateValue(context, op.v[0]);
    const float g = EvaluateValue(context, op.v[1]);
    const float b = EvaluateValue(context, op.v[2]);
    return {r, g, b};
}

// Both values are evaluated before either is truncated, x first. A random cell range given as
// floats is therefore cut down to whole cells, 3.7 to 3.
CL_Vec2<int> CellOf(BurstContext& context, const Op& op)
{
    const float x = EvaluateValue(context, op.v[0]);
    const float y = EvaluateValue(context, op.v[1]);
    return {ToInt(x), ToInt(y)};
}

// From an op inside a branch chain (If, Elif, Else), the next Elif, Else or End of the same chain.
const Op* NextAlternative(const Op* op, const Op* end)
{
    // Counts the inner chains opened on the way, so that their alternatives are passed over. In
    // If, If, Else, End, Else, End the search from the first If raises depth to 1, ignores the
    // inner Else, drops back to 0 at the inner End and stops at the second Else.
    int32_t depth = 0;
    for (++op; op < end; ++op) {
        if (op->code == Code::kIf) {
            ++depth;
        } else if (op->code == Code::kEnd) {
            if (depth == 0)
                return op;
            --depth;
        } else if ((op->code == Code::kElif || op->code == Code::kElse) && depth == 0) {
            return op;
        }
    }
    // A chain that is not closed inside the row yields the row's end, which callers have to tell
    // apart from an op before reading it.
    return end;
}

// Hops from one alternative to the next until it meets the End that closes the chain, or the row's
// end. Inner chains are skipped by NextAlternative, so their End is not mistaken for this one.
const Op* ChainEnd(const Op* op, const Op* end)
{
    while (op < end && op->code != Code::kEnd)
        op = NextAlternative(op, end);
    return op;
}

// Opens a curve on one of the particle's start fields, named by a pointer to member. The kKey op
// names no field of its own, so it has to come after the kCurve it belongs to.
void BeginCurve(ParticleV2& particle, CurveField field)
{
    ParticleCurveSet& curves = particle.m_curves;
    switch (field) {
    case CurveField::kAlpha: curves.BeginFloat(&ParticleV2Vars::m_startAlpha); return;
    case CurveField::kRotation: curves.BeginFloat(&ParticleV2Vars::m_startRotation); return;
    case CurveField::kSpin: curves.BeginFloat(&ParticleV2Vars::m_startSpin); return;
    case CurveField::kScale: curves.BeginVector(&ParticleV2Vars::m_startScale); return;
    case CurveField::kVelocity: curves.BeginVector(&ParticleV2Vars::m_startVelocity); return;
    case CurveField::kPosition: curves.BeginVector(&ParticleV2Vars::m_pos); return;
    }
}

// The table holds x and y in turn, two bytes per cell: {3, 1, 4, 1} with a count of 2 gives the
// cells (3, 1) and (4, 1). It replaces the frame count, and cells beyond the particle's fixed
// capacity are dropped.
void CopyCells(ParticleV2& particle, const int8_t* cells, int32_t count)
{
    count = std::min(count, kParticleFrameCells);
    for (int32_t i = 0; i < count; ++i)
        particle.m_frames[static_cast<size_t>(i)] = {cells[2 * i], cells[2 * i + 1]};
    particle.m_frameCount = count;
}

// The op's u selects how the sheet is cut, and i1 and i2 are passed on as that way needs them. Any
// u other than 0, 1 or 2 takes the 3D form.
void ApplySheet(BurstContext& context, const Op& op)
{
    const auto id = static_cast<ParticleSheetId>(op.i0);
    ParticleV2& p = context.particle;
    switch (op.u) {
    case 0: p.SetSheet(context.manager, id, op.i1); return;
    case 1: p.SetSheetGrid(context.manager, id, op.i1, op.i2); return;
    case 2: p.SetSheetAsItIs(context.manager, id); return;
    default: p.SetSheet3D(context.manager, id, op.i1, op.i2); return;
    }
}

// A recipe runs in the caller's context with no locals of its own: what it sets stays set for the
// rest of the row.
void RunRecipe(BurstContext& context, Recipe recipe)
{
    const RowSpan ops = GetRecipe(recipe);
    RunOps(context, ops.begin, ops.end);
}

// Applies another type's row to the same particle. An unknown type changes nothing.
void RunReusedRow(BurstContext& context, int32_t type)
{
    const RowSpan* row = FindBurstRow(type);
    // The depth is 0 in the burst's own row, so four nested reuses run, the innermost at depth 4,
    // and a fifth is skipped. Without the limit two rows that reuse each other would recurse until
    // the stack ran out.
    if (!row || context.depth >= kMaxReuseDepth)
        return;
    ++context.depth;
    RunOps(context, row->begin, row->end);
    // Taken back after the row, so the limit applies to nesting only; a row may reuse any number
    // of rows one after another.
    --context.depth;
}

// One setting; the branch and structure codes are handled by RunOps.
inline void ApplySetting(BurstContext& context, const Op& op)
{
    ParticleV2& p = context.particle;
    ParticleEmitter& e = context.emitter;
    switch (op.code) {
    // A random value is drawn once here and then kept, which is how several settings can share one
    // draw. Repeating the random leaf in each of them would draw anew each time.
    case Code::kLet: context.locals[op.u % kLocalCount] = EvaluateValue(context, op.v[0]); return;
    case Code::kLetVec: {
        const float x = EvaluateValue(context, op.v[0]);
        const float y = EvaluateValue(context, op.v[1]);
        // Both components are known before either is stored, so y may still read the old value of
        // the slot that x is about to replace.
        SetVectorAt(context, op.u, {x, y});
        return;
    }
    case Code::kSel: {
        const bool chosen = EvaluateValue(context, op.v[0]) != 0.0f;
        // Only the chosen value is evaluated, v1 for a non-zero condition and v2 for zero. The
        // other one makes no random draw.
        context.locals[op.u % kLocalCount] = EvaluateValue(context, op.v[chosen ? 1 : 2]);
        return;
    }
    // The source vector is read as a copy before the result is written, so source and destination
    // may be the same slots.
    case Code::kNormVec: SetVectorAt(context, op.u, SafeNormal(VectorAt(context, static_cast<size_t>(op.i0)))); return;
    case Code::kTurnVec:
        SetVectorAt(context, op.u, TurnedBy(VectorAt(context, static_cast<size_t>(op.i0)), EvaluateValue(context, op.v[0])));
        return;
    case Code::kPolarVec: {
        const float degrees = EvaluateValue(context, op.v[0]);
        const float length = EvaluateValue(context, op.v[1]);
        SetVectorAt(context, op.u, DirectionOf(degrees) * length);
        return;
    }
    case Code::kUse: RunRecipe(context, static_cast<Recipe>(op.i0)); return;
    case Code::kCall: {
        // Every value first: a value may read a parameter of the recipe that makes this call.
        float params[4];
        for (int32_t k = 0; k < 4; ++k)
            params[k] = EvaluateValue(context, op.v[k]);
        // The parameters are ordinary locals and are not restored after the call. All four are
        // overwritten even when the recipe uses fewer, so a recipe that makes a call can no longer
        // rely on its own parameters afterwards.
        for (int32_t k = 0; k < 4; ++k)
            context.locals[static_cast<size_t>(kFirstParam + k)] = params[k];
        RunRecipe(context, static_cast<Recipe>(op.i0));
        return;
    }
    case Code::kUseRow: RunReusedRow(context, op.i0); return;
    // Hands the whole context to a function, which can do anything an op can; the row goes on with
    // the next op when it returns.
    case Code::kNative: op.ptr.fn(context); return;
    case Code::kSheet: ApplySheet(context, op); return;
    // Changes the first frame only and leaves the frame count alone, unlike kFrames and kFrame.
    case Code::kCell: p.m_frames[0] = CellOf(context, op); return;
    case Code::kFrames:
        CopyCells(p, op.ptr.cells, op.u);
        // With kFrameTimeByLife the cells are spread over the whole lifetime: 2 seconds and 8
        // cells give 0.25 each. It uses the count CopyCells has just stored and the lifetime as it
        // is now, so kLife must come earlier in the row.
        p.m_frameTime = (op.flags & kFrameTimeByLife) != 0
                            ? SafeDivide(p.m_lifetime, static_cast<float>(p.m_frameCount))
                            : EvaluateValue(context, op.v[0]);
        return;
    case Code::kFrame:
        // Appends one cell behind those already there. Once the list is full the op does nothing,
        // and its values are not evaluated either.
        if (p.m_frameCount < kParticleFrameCells) {
            p.m_frames[static_cast<size_t>(p.m_frameCount)] = CellOf(context, op);
            ++p.m_frameCount;
        }
        return;
    case Code::kFrameTime: p.m_frameTime = EvaluateValue(context, op.v[0]); return;
    case Code::kTimer: p.m_frameTimer = EvaluateValue(context, op.v[0]); return;
    case Code::kOnce: p.m_bLoopFrames = false; return;
    case Code::kLife: p.m_lifetime = EvaluateValue(context, op.v[0]); return;
    // Moves the particle from where it is, so several of these add up, whereas kPosSet discards
    // the position reached so far.
    case Code::kPosAdd: p.m_pos += VectorOf(context, op); return;
    case Code::kPosSet: p.m_pos = VectorOf(context, op); return;
    case Code::kOwner: p.LinkEmitter(&e); return;
    case Code::kFollow:
        p.LinkEmitter(&e);
        p.m_bFollowEmitter = true;
        // The offset is kept apart from the particle's position; this op itself does not move the
        // particle.
        p.m_emitterOffset = VectorOf(context, op);
        return;
    case Code::kAvatar: p.m_bAvatarLayer = true; return;
    case Code::kFg: p.m_bBehind = true; return;
    case Code::kVel: p.m_startVelocity = VectorOf(context, op); return;
    case Code::kVelEnd:
        p.m_endVelocity = VectorOf(context, op);
        // Ops that give an end value raise the matching flag themselves, here and for rotation,
        // spin, scale, alpha and colour, so a row needs no further op for it.
        p.m_bLerpVelocity = true;
        return;
    case Code::kAcc:
        p.m_gravity = VectorOf(context, op);
        p.m_bGravity = true;
        return;
    case Code::kTarget: p.m_target = VectorOf(context, op); return;
    case Code::kHoming: p.m_bHoming = true; return;
    case Code::kOrbit: {
        // The radius takes v0 and v1 and may be uniform or scaled; period and scale always come
        // from v2 and v3, whichever flags are set.
        const CL_Vec2<float> radius = VectorOf(context, op);
        p.m_orbitRadius = radius;
        p.m_orbitPeriod = EvaluateValue(context, op.v[2]);
        p.m_orbitScale = EvaluateValue(context, op.v[3]);
        p.m_bOrbit = true;
        return;
    }
    case Code::kOrbitPhase: p.m_orbitPhase = EvaluateValue(context, op.v[0]); return;
    case Code::kRot: p.m_startRotation = EvaluateValue(context, op.v[0]); return;
    case Code::kRotEnd:
        p.m_endRotation = EvaluateValue(context, op.v[0]);
        p.m_bLerpRotation = true;
        return;
    case Code::kSpin: p.m_startSpin = EvaluateValue(context, op.v[0]); return;
    case Code::kSpinEnd:
        p.m_endSpin = EvaluateValue(context, op.v[0]);
        p.m_bLerpSpin = true;
        return;
    case Code::kFace: p.m_bAlignToVelocity = true; return;
    case Code::kRotOffset: p.m_rotationOffset = EvaluateValue(context, op.v[0]); return;
    case Code::kOwnerDir: p.m_bRotationFromEmitter = true; return;
    case Code::kScale: p.m_startScale = VectorOf(context, op); return;
    case Code::kScaleEnd:
        p.m_endScale = VectorOf(context, op);
        p.m_bLerpScale = true;
        return;
    case Code::kScaleInOut: {
        p.m_endScale = VectorOf(context, op);
        const float in = EvaluateValue(context, op.v[2]);
        const float out = EvaluateValue(context, op.v[3]);
        p.m_bLerpScale = true;
        // The end scale is stored before the phases are set, and the phases are passed on exactly
        // as the row gives them.
        p.SetScalePhases(in, out);
        return;
    }
    case Code::kAlpha: p.m_startAlpha = EvaluateValue(context, op.v[0]); return;
    case Code::kAlphaEnd:
        p.m_endAlpha = EvaluateValue(context, op.v[0]);
        p.m_bFadeAlpha = true;
        return;
    case Code::kAlphaInOut:
    case Code::kAlphaWindow: {
        // Both codes read the same three values in the same order and differ only in the call that
        // receives the two times.
        p.m_endAlpha = EvaluateValue(context, op.v[0]);
        const float in = EvaluateValue(context, op.v[1]);
        const float out = EvaluateValue(context, op.v[2]);
        p.m_bFadeAlpha = true;
        if (op.code == Code::kAlphaInOut)
            p.SetAlphaPhases(in, out);
        else
            p.SetAlphaWindow(in, out);
        return;
    }
    case Code::kAlphaDelay:
        p.m_alphaDelay = EvaluateValue(context, op.v[0]);
        p.m_bFadeAlpha = true;
        return;
    case Code::kThreeLevel: {
        const float final = EvaluateValue(context, op.v[0]);
        const float in = EvaluateValue(context, op.v[1]);
        const float out = EvaluateValue(context, op.v[2]);
        // Takes the times first and the final alpha last, while the op lists the final alpha
        // first.
        p.SetAlphaPhasesMid(in, out, final);
        p.m_bFadeAlpha = true;
        return;
    }
    case Code::kCol: p.m_startColor = ColourOf(context, op); return;
    case Code::kColEnd:
        p.m_endColor = ColourOf(context, op);
        p.m_bLerpColor = true;
        return;
    case Code::kColPick: {
        const int32_t at = TableIndex(EvaluateValue(context, op.v[0]), op.u);
        // A negative index means that there is no entry to take, and the particle keeps the colour
        // it had.
        if (at >= 0) {
            const Colour& c = op.ptr.colours[at];
            p.m_startColor = {c.r, c.g, c.b};
        }
        return;
    }
    case Code::kRainbow: p.m_bRainbow = true; return;
    case Code::kPulseAlpha:
        p.m_minAlpha = EvaluateValue(context, op.v[0]);
        // The alpha, scale and colour pulses share this one period. A row that uses more than one
        // of them gets the period of the op that ran last.
        p.m_pulsePeriodMs = ToInt(EvaluateValue(context, op.v[1]));
        p.m_bBlink = true;
        return;
    case Code::kPulseScale: {
        const float x = EvaluateValue(context, op.v[0]);
        const float y = EvaluateValue(context, op.v[1]);
        p.m_minScale = {x, y};
        p.m_pulsePeriodMs = ToInt(EvaluateValue(context, op.v[2]));
        p.m_bPulseScale = true;
        return;
    }
    case Code::kPulseColour:
        p.m_minColor = ColourOf(context, op);
        p.m_pulsePeriodMs = ToInt(EvaluateValue(context, op.v[3]));
        p.m_bPulseColor = true;
        return;
    case Code::kBlend: p.m_particleBlend = ToInt(EvaluateValue(context, op.v[0])); return;
    case Code::kAlign: p.m_alignment = ToInt(EvaluateValue(context, op.v[0])); return;
    case Code::kFlipX:
        // The op can only turn the flip on. A value of 0 leaves a flip made by an earlier op or
        // recipe in place, and kFlipY works the same way.
        if (EvaluateValue(context, op.v[0]) != 0.0f)
            p.m_bFlipX = true;
        return;
    case Code::kFlipY:
        if (EvaluateValue(context, op.v[0]) != 0.0f)
            p.m_bFlipY = true;
        return;
    case Code::kSmooth: p.m_bSmooth = true; return;
    case Code::kPivot: {
        const CL_Vec2<float> pivot = VectorOf(context, op);
        p.m_pivotX = pivot.x;
        p.m_pivotY = pivot.y;
        return;
    }
    case Code::kPriority:
        // Clamped before it is narrowed to a byte: 300 becomes 255, where the cast alone would
        // wrap it to 44.
        p.m_priority = static_cast<uint8_t>(std::clamp(ToInt(EvaluateValue(context, op.v[0])), 0, 255));
        return;
    case Code::kCurve: BeginCurve(p, static_cast<CurveField>(op.u)); return;
    case Code::kKey: {
        const float time = EvaluateValue(context, op.v[0]);
        const float x = EvaluateValue(context, op.v[1]);
        const float y = EvaluateValue(context, op.v[2]);
        // Both components are passed on whatever kind of curve is open; a float curve has just one
        // number per key to set.
        p.m_curves.AddKey(p, time, {x, y});
        return;
    }
    case Code::kSine: {
        const float amplitude = EvaluateValue(context, op.v[0]);
        const float amplitudeScale = EvaluateValue(context, op.v[1]);
        const float waves = EvaluateValue(context, op.v[2]);
        const float phase = EvaluateValue(context, op.v[3]);
        // The start vector comes from the locals at slot i0, not from the op's values, so an
        // earlier op must have filled it.
        const CL_Vec2<float> start = VectorAt(context, static_cast<size_t>(op.i0));
        p.AddSineMovement(ToInt(amplitude), start, waves, amplitudeScale, phase);
        return;
    }
    case Code::kDirFrames:
        CopyCells(p, op.ptr.cells, op.u);
        p.m_bFrameFromDirection = true;
        p.m_directionFrames = op.u;
        p.m_bHalfCircleFrames = (op.flags & kHalfCircle) != 0;
        return;
    case Code::kMirrorSpin: p.m_bSpinFlipsWithX = true; return;
    case Code::kAlternateAlign: p.m_bSwapAlignment = true; return;
    case Code::kBeam: p.m_bBeam = true; return;
    case Code::kStart: {
        const float x = EvaluateValue(context, op.v[0]);
        const float y = EvaluateValue(context, op.v[1]);
        const float direction = EvaluateValue(context, op.v[2]);
        const int32_t type = ToInt(EvaluateValue(context, op.v[3]));
        // The new emitter's slot replaces the one remembered before. Settings for an emitter have
        // to follow its kStart before the row starts another.
        context.StartEmitter(type, {x, y}, direction, (op.flags & kWithSound) != 0);
        return;
    }
    case Code::kStartedSet: {
        // Evaluated even when no emitter could be started, so that the random draws of the rest of
        // the row do not depend on a free slot.
        const float value = EvaluateValue(context, op.v[0]);
        if (ParticleEmitter* started = context.GetStarted())
            WriteEmitterField(*started, static_cast<EField>(op.u), value);
        return;
    }
    case Code::kStartedSetVec: {
        const float x = EvaluateValue(context, op.v[0]);
        const float y = EvaluateValue(context, op.v[1]);
        if (ParticleEmitter* started = context.GetStarted()) {
            WriteEmitterField(*started, static_cast<EField>(op.u), x);
            // The y value goes to the field whose number follows op.u. The op must therefore name
            // an x field with its y field directly behind it in EField, and that order must not be
            // broken.
            WriteEmitterField(*started, static_cast<EField>(op.u + 1), y);
        }
        return;
    }
    case Code::kCarryStarted: context.Carry(context.GetStarted()); return;
    case Code::kAtEnd: {
        const float sx = EvaluateValue(context, op.v[0]);
        const float sy = EvaluateValue(context, op.v[1]);
        // This uses the same child fields as kCarryStarted, so a later one of the two overwrites
        // the effect type set by the earlier.
        p.m_bChildEmitter = true;
        p.m_bChildOnDeath = true;
        p.m_childEffectType = op.i0;
        p.m_childScale = {sx, sy};
        p.m_bChildSound = (op.flags & kWithSound) != 0;
        if ((op.flags & kAimedBack) != 0) {
            p.m_bChildHasTarget = true;
            // Aims at the place where the burst put the particle, not at its present position,
            // which kPosAdd or kPosSet may have changed since.
            p.m_childTarget = context.spawn;
        }
        return;
    }
    case Code::kDrop:
        // The row is not cut short: the ops after this one still run, and a later kLife would give
        // the particle a lifetime again.
        p.m_effectType = 0;
        p.m_lifetime = 0.0f;
        return;
    // Writes to the bursting emitter itself, not to a copy for this particle, so the change lasts
    // beyond the particle and its later reads see it.
    case Code::kSetE: WriteEmitterField(e, static_cast<EField>(op.u), EvaluateValue(context, op.v[0])); return;
    case Code::kNetId: p.m_param = ToInt(EvaluateValue(context, op.v[0])); return;
    // Lets a row take back a colour pulse that a recipe or reused row before it switched on. The
    // stored colour and period stay.
    case Code::kNoPulseColour: p.m_bPulseColor = false; return;
    case Code::kCarriedTurns: p.m_bChildFollowsRotation = true; return;
    case Code::kRainbowColour:
        // Asks for the cycling colour once and stores it as the start colour; kRainbow only sets a
        // flag on the particle.
        p.m_startColor = ColourOfPacked(context.manager.GetWorld().GetRainbowColor(ToInt(EvaluateValue(context, op.v[0]))));
        return;
    default: return;
    }
}

}  // namespace

// Turns an emitter field into a float for the rows: flags become 1 or 0, whole numbers are
// converted, and an unknown id gives 0. Its cases mirror those of WriteEmitterField, so a new
// field belongs in both.
float ReadEmitterField(const BurstContext& context, EField field)
{
    const ParticleEmitter& e = context.emitter;
    const ParticleEmitterVars& v = e.m_vars;
    switch (field) {
    case EField::kDir: return v.m_value;
    case EField::kScaleX: return v.m_scale.x;
    case EField::kScaleY: return v.m_scale.y;
    case EField::kTargetX: return v.m_targetPos.x;
    case EField::kTargetY: return v.m_targetPos.y;
    case EField::kPosX: return v.m_pos.x;
    case EField::kPosY: return v.m_pos.y;
    case EField::kOffsetX: return v.m_offset.x;
    case EField::kOffsetY: return v.m_offset.y;
    case EField::kTimeLeft: return v.m_lifetime;
    case EField::kParamX: return static_cast<float>(v.m_cell.x);
    case EField::kParamY: return static_cast<float>(v.m_cell.y);
    case EField::kItemId: return static_cast<float>(v.m_itemID);
    case EField::kBurstCount: return static_cast<float>(e.m_burstCount);
    case EField::kToggle: return v.m_bAlternate ? 1.0f : 0.0f;
    case EField::kInterval: return v.m_interval;
    case EField::kIntervalMin: return v.m_intervalMin;
    case EField::kIntervalMax: return v.m_intervalMax;
    case EField::kRandomInterval: return v.m_bRandomInterval ? 1.0f : 0.0f;
    case EField::kPerBurst: return static_cast<float>(v.m_particlesPerBurst);
    case EField::kType: return static_cast<float>(v.m_effectType);
    case EField::kOwnerNetId: return static_cast<float>(v.m_ownerNetID);
    case EField::kOwnerVelX: return v.m_velocity.x;
    case EField::kOwnerVelY: return v.m_velocity.y;
    case EField::kEndless: return v.m_bEndless ? 1.0f : 0.0f;
    case EField::kStartDelay: return v.m_startDelay;
    case EField::kColR: return v.m_color.r;
    case EField::kColG: return v.m_color.g;
    case EField::kColB: return v.m_color.b;
    case EField::kBlendMode: return static_cast<float>(v.m_blendMode);
    case EField::kSpeedScaled: return v.m_bSpeedScale ? 1.0f : 0.0f;
    case EField::kSpeedScale: return v.m_speedScale;
    case EField::kElapsed: return v.m_elapsed;
    case EField::kPlaySound: return e.m_bPlaySound ? 1.0f : 0.0f;
    }
    return 0.0f;
}

// Takes the emitter rather than the context because it serves two targets, the bursting emitter
// for kSetE and the one started last for kStartedSet. Whole-number fields drop the fraction, and
// any value other than 0 sets a flag. An unknown id writes nothing.
void WriteEmitterField(ParticleEmitter& e, EField field, float value)
{
    ParticleEmitterVars& v = e.m_vars;
    switch (field) {
    case EField::kDir: v.m_value = value; return;
    case EField::kScaleX: v.m_scale.x = value; return;
    case EField::kScaleY: v.m_scale.y = value; return;
    case EField::kTargetX: v.m_targetPos.x = value; return;
    case EField::kTargetY: v.m_targetPos.y = value; return;
    case EField::kPosX: v.m_pos.x = value; return;
    case EField::kPosY: v.m_pos.y = value; return;
    case EField::kOffsetX: v.m_offset.x = value; return;
    case EField::kOffsetY: v.m_offset.y = value; return;
    case EField::kTimeLeft: v.m_lifetime = value; return;
    case EField::kParamX: v.m_cell.x = ToInt(value); return;
    case EField::kParamY: v.m_cell.y = ToInt(value); return;
    case EField::kItemId: v.m_itemID = ToInt(value); return;
    case EField::kBurstCount: e.m_burstCount = ToInt(value); return;
    case EField::kToggle: v.m_bAlternate = value != 0.0f; return;
    case EField::kInterval: v.m_interval = value; return;
    case EField::kIntervalMin: v.m_intervalMin = value; return;
    case EField::kIntervalMax: v.m_intervalMax = value; return;
    case EField::kRandomInterval: v.m_bRandomInterval = value != 0.0f; return;
    case EField::kPerBurst: v.m_particlesPerBurst = ToInt(value); return;
    case EField::kType: v.m_effectType = ToInt(value); return;
    case EField::kOwnerNetId: v.m_ownerNetID = ToInt(value); return;
    case EField::kOwnerVelX: v.m_velocity.x = value; return;
    case EField::kOwnerVelY: v.m_velocity.y = value; return;
    case EField::kEndless: v.m_bEndless = value != 0.0f; return;
    case EField::kStartDelay: v.m_startDelay = value; return;
    case EField::kColR: v.m_color.r = value; return;
    case EField::kColG: v.m_color.g = value; return;
    case EField::kColB: v.m_color.b = value; return;
    case EField::kBlendMode: v.m_blendMode = ToInt(value); return;
    case EField::kSpeedScaled: v.m_bSpeedScale = value != 0.0f; return;
    case EField::kSpeedScale: v.m_speedScale = value; return;
    case EField::kElapsed: v.m_elapsed = value; return;
    case EField::kPlaySound: e.m_bPlaySound = value != 0.0f; return;
    }
}

namespace {

// Works in two stages: functions of a vector read two locals and return at once, and the others
// combine two leaf values.
float EvaluateOperation(BurstContext& context, const Val& value)
{
    switch (value.fn) {
    case Fn::kLen: return LocalVector(context, value.a).Length();
    case Fn::kNormX: return SafeNormal(LocalVector(context, value.a)).x;
    case Fn::kNormY: return SafeNormal(LocalVector(context, value.a)).y;
    case Fn::kAngle: return AngleOf(LocalVector(context, value.a));
    default: break;
    }
    // Both leaves are evaluated for every remaining function, a first, even where only a is used.
    // A random leaf in b would still make its draw, and kAnd and kOr do not stop after their first
    // operand.
    const float a = EvaluateLeaf(context, value.a);
    const float b = EvaluateLeaf(context, value.b);
    switch (value.fn) {
    case Fn::kAdd: return a + b;
    case Fn::kSub: return a - b;
    case Fn::kMul: return a * b;
    case Fn::kDiv: return SafeDivide(a, b);
    case Fn::kMin: return std::min(a, b);
    case Fn::kMax: return std::max(a, b);
    case Fn::kMod: return SafeFloatMod(a, b);
    case Fn::kIMod: return static_cast<float>(SafeIntMod(ToInt(a), ToInt(b)));
    case Fn::kIDiv: return static_cast<float>(SafeIntDivide(ToInt(a), ToInt(b)));
    case Fn::kAbs: return std::fabs(a);
    case Fn::kNeg: return -a;
    case Fn::kTrunc: return static_cast<float>(ToInt(a));
    case Fn::kFloor: return std::floor(a);
    // A negative operand counts as 0, which keeps a NaN out of the particle's fields.
    case Fn::kSqrt: return std::sqrt(std::max(a, 0.0f));
    case Fn::kCos: return std::cos(DegreesToRadians(a));
    case Fn::kSin: return std::sin(DegreesToRadians(a));
    case Fn::kTan: return std::tan(DegreesToRadians(a));
    case Fn::kCosRad: return std::cos(a);
    case Fn::kSinRad: return std::sin(a);
    // The result is in degrees, as kCos, kSin and kTan expect their operand; a is the y part and b
    // the x part, so a = 1 and b = 0 gives 90. Only kCosRad and kSinRad take radians.
    case Fn::kAtan2: return std::atan2(a, b) * kDegreesPerRadian;
    case Fn::kHypot: return std::sqrt(a * a + b * b);
    case Fn::kSign: return static_cast<float>(SignOf(a));
    // Comparisons yield 1 or 0, which kSel, kIf and the flip ops can test directly. Equality is
    // exact, so it suits whole numbers better than computed fractions.
    case Fn::kEq: return a == b ? 1.0f : 0.0f;
    case Fn::kNe: return a != b ? 1.0f : 0.0f;
    case Fn::kLt: return a < b ? 1.0f : 0.0f;
    case Fn::kLe: return a <= b ? 1.0f : 0.0f;
    case Fn::kGt: return a > b ? 1.0f : 0.0f;
    case Fn::kGe: return a >= b ? 1.0f : 0.0f;
    case Fn::kAnd: return a != 0.0f && b != 0.0f ? 1.0f : 0.0f;
    case Fn::kOr: return a != 0.0f || b != 0.0f ? 1.0f : 0.0f;
    case Fn::kNot: return a == 0.0f ? 1.0f : 0.0f;
    case Fn::kRandFloat: return RandomRangeFloat(a, b);
    case Fn::kRandInt: return static_cast<float>(RandomRangeInt(ToInt(a), ToInt(b)));
    default: return a;
    }
}

}  // namespace

// Carries out the ops from op up to end, which is not run itself. Nested calls for recipes and
// reused rows have their own position but share the context.
void RunOps(BurstContext& context, const Op* op, const Op* end)
{
    // The branch and structure codes come first in the code table; most ops are settings.
    static_assert(Code::kRow < Code::kEnd && Code::kIf < Code::kEnd && Code::kElif < Code::kEnd &&
                  Code::kElse < Code::kEnd);
    while (op < end) {
        if (op->code > Code::kEnd) [[likely]] {
            ApplySetting(context, *op);
            ++op;
            continue;
        }
        switch (op->code) {
        case Code::kRow: ++op; break;
        case Code::kIf: {
            // Tries the conditions in order and enters the first branch whose value is not 0. The
            // conditions behind it are not evaluated and draw no random numbers. With If 0, Elif
            // 1, Else, the search passes the If, and the row goes on at the op after the Elif.
            const Op* branch = op;
            for (;;) {
                if (branch >= end || branch->code == Code::kEnd) {
                    op = branch + 1;
                    break;
                }
                // An Else has no condition, so its code is tested first and its values are never
                // evaluated.
                if (branch->code == Code::kElse || EvaluateValue(context, branch->v[0]) != 0.0f) {
                    op = branch + 1;
                    break;
                }
                branch = NextAlternative(branch, end);
            }
            break;
        }
        // The walk meets one of these only after running the branch above it, since a chosen
        // branch is entered one op further on. The rest of the chain is therefore skipped, up to
        // and including its End.
        case Code::kElif:
        case Code::kElse: op = ChainEnd(op, end) + 1; break;
        // An End reached in sequence closes a branch that has just run and needs no action.
        default: ++op; break;
        }
    }
}

}  // namespace burst
