// The settings of a burst type as data: a row is an ordered list of ops that the burst interpreter
// applies to each new particle, left to right, so every random draw happens where the row names it
// and each one is a draw of its own. Values are small expressions: a leaf (a constant, a draw, an
// emitter, particle or local field scaled and shifted) or one operation on two leaves; anything
// deeper is built in locals with Let first. An op evaluates its values first to last, and a value
// its left leaf before its right, so a vector's x is drawn before its y.
//
// The builders below are constexpr, so each catalogue file holds its rows as one constant array:
//   Row("1-5"), Cell(15, 11), Use(Recipe::kSpray),
//   Row("6"), If(EDir == 720), Cell(7, 2), Else(), Cell(10, 9), End(), Life(0.4f), ...
#pragma once

#include "source/particles/ParticleSheets.h"

#include <cstdint>

namespace burst {

struct BurstContext;
using NativeFn = void (*)(BurstContext&);

// Where a leaf's number comes from.
enum class Src : uint8_t {
    kConst,  // p
    kRand,  // a float from p to q, both included
    kRandInt,  // an integer from p up to q (q excluded), C remainder rules
    kRandMod,  // an integer below p (0 when p is 0)
    kLocal,  // p x local[id] + q
    kEmitter,  // p x the emitter field id + q
    kParticle,  // p x the particle field id + q
    kContext,  // p x the burst field id + q
    kPulseGame,  // the sine of the game tick over a period of p ms
    kPulseSystem,  // the same with the system tick
};

enum class EField : uint8_t {
    kDir,
    kScaleX,
    kScaleY,
    kTargetX,
    kTargetY,
    kPosX,
    kPosY,
    kOffsetX,
    kOffsetY,
    kTimeLeft,
    kParamX,
    kParamY,
    kItemId,
    kBurstCount,
    kToggle,
    kInterval,
    kIntervalMin,
    kIntervalMax,
    kRandomInterval,
    kPerBurst,
    kType,
    kOwnerNetId,
    kOwnerVelX,
    kOwnerVelY,
    kEndless,
    kStartDelay,
    kColR,
    kColG,
    kColB,
    kBlendMode,
    kSpeedScaled,
    kSpeedScale,
    kElapsed,
    kPlaySound,
};

enum class PField : uint8_t {
    kPosX,
    kPosY,
    kTargetX,
    kTargetY,
    kVelX,
    kVelY,
    kVelEndX,
    kVelEndY,
    kLife,
    kRot,
    kRotEnd,
    kSpin,
    kScaleX,
    kScaleY,
    kAlpha,
    kColR,
    kColG,
    kColB,
    kFlipX,
    kFlipY,
    kAlign,
    kHasSheet,  // 1 when the particle draws from a sheet of its own
};

enum class CField : uint8_t {
    kIndex,  // i: the particle's place in the burst, from 0
    kIndexOdd,  // i modulo 2
    kSpawnX,  // where the frame put the particle (emitter position plus offset)
    kSpawnY,
    kActiveTick,  // the tick of the active timing system, ms
    kGameTick,
    kSystemTick,
    kFrameSeconds,  // the frame time, 0 while the game timer is paused
    kActiveTickOdd,  // 1 when the tick of the active timing system is odd
    kIntervalPhase,  // (active tick / whole ms of E.burstInterval) modulo 2; 0 for an interval under 1 ms
};

struct Leaf {
    Src src = Src::kConst;
    uint8_t id = 0;
    float p = 0.0f;
    float q = 0.0f;
};

// What a value does with its two leaves.
enum class Fn : uint8_t {
    kLeaf,  // a alone
    kAdd,
    kSub,
    kMul,
    kDiv,  // 0 when b is 0
    kMin,
    kMax,
    kMod,  // fmod, 0 when b is 0
    kIMod,  // remainder of the whole parts, C rules, 0 when b is 0
    kIDiv,  // quotient of the whole parts, toward zero, 0 when b is 0
    kAbs,
    kNeg,
    kTrunc,  // toward zero, saturating, NaN gives 0
    kFloor,
    kSqrt,  // of max(a, 0)
    kCos,  // of degrees
    kSin,
    kTan,
    kCosRad,  // of radians
    kSinRad,
    kAtan2,  // atan2(a, b) in degrees
    kHypot,  // sqrt(a^2 + b^2)
    kSign,  // 1, -1 or 0
    kEq,
    kNe,
    kLt,
    kLe,
    kGt,
    kGe,
    kAnd,
    kOr,
    kNot,
    kLen,  // length of the local vector a
    kNormX,  // components of the local vector a normalised (0 stays 0)
    kNormY,
    kAngle,  // the angle of the local vector a in degrees (atan2)
    kRandFloat,  // a random float from a to b, both included (ends computed, one draw)
    kRandInt,  // a random integer from a up to b (b excluded), C remainder rules (one draw unless a == b)
};

struct Val {
    Fn fn = Fn::kLeaf;
    Leaf a;
    Leaf b;

    constexpr Val() = default;
    constexpr Val(float value) : a{Src::kConst, 0, value, 0.0f} {}
    constexpr Val(double value) : a{Src::kConst, 0, static_cast<float>(value), 0.0f} {}
    constexpr Val(int value) : a{Src::kConst, 0, static_cast<float>(value), 0.0f} {}
    constexpr Val(Leaf leaf) : a(leaf) {}
    constexpr Val(Fn f, Leaf left, Leaf right) : fn(f), a(left), b(right) {}

    constexpr bool IsLeaf() const { return fn == Fn::kLeaf; }
    constexpr bool IsConst() const { return fn == Fn::kLeaf && a.src == Src::kConst; }
    constexpr bool IsScalable() const
    {
        return fn == Fn::kLeaf && (a.src == Src::kLocal || a.src == Src::kEmitter || a.src == Src::kParticle ||
                                   a.src == Src::kContext);
    }
};

// --- Leaves -----------------------------------------------------------------------------------

constexpr Val R(float a, float b) { return Leaf{Src::kRand, 0, a, b}; }
constexpr Val RI(int a, int b) { return Leaf{Src::kRandInt, 0, static_cast<float>(a), static_cast<float>(b)}; }
constexpr Val RN(int n) { return Leaf{Src::kRandMod, 0, static_cast<float>(n), 0.0f}; }
constexpr Val Pulse(int periodMs) { return Leaf{Src::kPulseGame, 0, static_cast<float>(periodMs), 0.0f}; }
constexpr Val SPulse(int periodMs) { return Leaf{Src::kPulseSystem, 0, static_cast<float>(periodMs), 0.0f}; }
constexpr Val E(EField field) { return Leaf{Src::kEmitter, static_cast<uint8_t>(field), 1.0f, 0.0f}; }
constexpr Val P(PField field) { return Leaf{Src::kParticle, static_cast<uint8_t>(field), 1.0f, 0.0f}; }
constexpr Val Ctx(CField field) { return Leaf{Src::kContext, static_cast<uint8_t>(field), 1.0f, 0.0f}; }
constexpr Val Local(int slot) { return Leaf{Src::kLocal, static_cast<uint8_t>(slot), 1.0f, 0.0f}; }

// A pair of locals used as one vector.
struct VecLocal {
    uint8_t slot;
    Val x;
    Val y;
};
constexpr VecLocal VLocal(int slot) { return {static_cast<uint8_t>(slot), Local(slot), Local(slot + 1)}; }
// A vector of two emitter or particle fields.
struct VecField {
    Val x;
    Val y;
};

inline constexpr int kLocalCount = 96;
inline constexpr int kFirstParam = 88;
// Rows name their own values by letter (La ... Lz, vectors Va ... Vw); recipes keep theirs apart
// (Ra ... Rh, vectors RVa ... RVd) so a recipe called from a row leaves the row's values alone;
// the parameters of a called recipe arrive in P0 ... P3. A vector takes two slots.
inline constexpr Val La = Local(0), Lb = Local(1), Lc = Local(2), Ld = Local(3), Le = Local(4), Lf = Local(5),
                     Lg = Local(6), Lh = Local(7), Lk = Local(8), Lm = Local(9), Ln = Local(10), Lp = Local(11),
                     Lq = Local(12), Lr = Local(13), Ls = Local(14), Lt = Local(15), Lu = Local(16), Lv = Local(17),
                     Lw = Local(18), Lx = Local(19), Ly = Local(20), Lz = Local(21), Lj = Local(22), Li = Local(23);
inline constexpr VecLocal Va = VLocal(24), Vb = VLocal(26), Vc = VLocal(28), Vd = VLocal(30), Ve = VLocal(32),
                          Vm = VLocal(34), Vo = VLocal(36), Vp = VLocal(38), Vq = VLocal(40), Vs = VLocal(42),
                          Vu = VLocal(44), Vv = VLocal(46), Vw = VLocal(48), Vr = VLocal(50), Vt = VLocal(52),
                          Vg = VLocal(54);
inline constexpr Val Ra = Local(56), Rb = Local(57), Rc = Local(58), Rd = Local(59), Re = Local(60), Rf = Local(61),
                     Rg = Local(62), Rh = Local(63);
inline constexpr VecLocal RVa = VLocal(64), RVb = VLocal(66), RVc = VLocal(68), RVd = VLocal(70);
inline constexpr Val P0 = Local(kFirstParam), P1 = Local(kFirstParam + 1), P2 = Local(kFirstParam + 2),
                     P3 = Local(kFirstParam + 3);

inline constexpr Val EDir = E(EField::kDir);
inline constexpr VecField EScale{E(EField::kScaleX), E(EField::kScaleY)};
inline constexpr VecField ETarget{E(EField::kTargetX), E(EField::kTargetY)};
inline constexpr VecField EPos{E(EField::kPosX), E(EField::kPosY)};
inline constexpr VecField EOffset{E(EField::kOffsetX), E(EField::kOffsetY)};
inline constexpr VecField EParam{E(EField::kParamX), E(EField::kParamY)};
inline constexpr VecField EOwnerVel{E(EField::kOwnerVelX), E(EField::kOwnerVelY)};
inline constexpr Val ETimeLeft = E(EField::kTimeLeft);
inline constexpr Val EItem = E(EField::kItemId);
inline constexpr Val EBurstCount = E(EField::kBurstCount);
inline constexpr Val EToggle = E(EField::kToggle);
inline constexpr Val EInterval = E(EField::kInterval);
inline constexpr Val EType = E(EField::kType);
inline constexpr Val N = E(EField::kPerBurst);
inline constexpr Val I = Ctx(CField::kIndex);
inline constexpr Val IOdd = Ctx(CField::kIndexOdd);
inline constexpr VecField Spawn{Ctx(CField::kSpawnX), Ctx(CField::kSpawnY)};
inline constexpr Val ActiveTick = Ctx(CField::kActiveTick);
inline constexpr Val TickOdd = Ctx(CField::kActiveTickOdd);
inline constexpr Val IntervalPhase = Ctx(CField::kIntervalPhase);
inline constexpr VecField PPos{P(PField::kPosX), P(PField::kPosY)};
inline constexpr VecField PTarget{P(PField::kTargetX), P(PField::kTargetY)};
inline constexpr VecField PVel{P(PField::kVelX), P(PField::kVelY)};
inline constexpr Val PLife = P(PField::kLife);  // the lifetime as the row has set it

// --- Operations on values --------------------------------------------------------------------

namespace detail {

// A compile error when a row nests deeper than one operation: such a value goes through a local.
constexpr void RequireLeaf(const Val& v)
{
    if (!v.IsLeaf())
        throw "a value nests deeper than one operation: name the inner part with Let";
}

constexpr Val Binary(Fn fn, Val a, Val b)
{
    RequireLeaf(a);
    RequireLeaf(b);
    return Val(fn, a.a, b.a);
}

}  // namespace detail

constexpr Val operator+(Val a, Val b)
{
    if (a.IsConst() && b.IsConst())
        return a.a.p + b.a.p;
    if (a.IsScalable() && b.IsConst()) {
        a.a.q += b.a.p;
        return a;
    }
    if (a.IsConst() && b.IsScalable()) {
        b.a.q += a.a.p;
        return b;
    }
    return detail::Binary(Fn::kAdd, a, b);
}

constexpr Val operator-(Val a)
{
    detail::RequireLeaf(a);
    if (a.a.src == Src::kConst || a.IsScalable()) {
        a.a.p = -a.a.p;
        a.a.q = -a.a.q;
        return a;
    }
    if (a.a.src == Src::kRand) {
        a.a.p = -a.a.p;
        a.a.q = -a.a.q;
        return a;
    }
    return Val(Fn::kNeg, a.a, Leaf{});
}

constexpr Val operator-(Val a, Val b)
{
    if (a.IsConst() && b.IsConst())
        return a.a.p - b.a.p;
    if (a.IsScalable() && b.IsConst()) {
        a.a.q -= b.a.p;
        return a;
    }
    if (a.IsConst() && b.IsScalable()) {
        b.a.p = -b.a.p;
        b.a.q = a.a.p - b.a.q;
        return b;
    }
    return detail::Binary(Fn::kSub, a, b);
}

constexpr Val operator*(Val a, Val b)
{
    if (a.IsConst() && b.IsConst())
        return a.a.p * b.a.p;
    if (a.IsScalable() && b.IsConst()) {
        a.a.p *= b.a.p;
        a.a.q *= b.a.p;
        return a;
    }
    if (a.IsConst() && b.IsScalable()) {
        b.a.p *= a.a.p;
        b.a.q *= a.a.p;
        return b;
    }
    return detail::Binary(Fn::kMul, a, b);
}

constexpr Val operator/(Val a, Val b)
{
    if (a.IsConst() && b.IsConst() && b.a.p != 0.0f)
        return a.a.p / b.a.p;
    return detail::Binary(Fn::kDiv, a, b);
}

constexpr Val operator==(Val a, Val b) { return detail::Binary(Fn::kEq, a, b); }
constexpr Val operator!=(Val a, Val b) { return detail::Binary(Fn::kNe, a, b); }
constexpr Val operator<(Val a, Val b) { return detail::Binary(Fn::kLt, a, b); }
constexpr Val operator<=(Val a, Val b) { return detail::Binary(Fn::kLe, a, b); }
constexpr Val operator>(Val a, Val b) { return detail::Binary(Fn::kGt, a, b); }
constexpr Val operator>=(Val a, Val b) { return detail::Binary(Fn::kGe, a, b); }
constexpr Val operator&&(Val a, Val b) { return detail::Binary(Fn::kAnd, a, b); }
constexpr Val operator||(Val a, Val b) { return detail::Binary(Fn::kOr, a, b); }
constexpr Val operator!(Val a) { return detail::Binary(Fn::kNot, a, 0); }

constexpr Val Min(Val a, Val b) { return detail::Binary(Fn::kMin, a, b); }
constexpr Val Max(Val a, Val b) { return detail::Binary(Fn::kMax, a, b); }
constexpr Val Mod(Val a, Val b) { return detail::Binary(Fn::kMod, a, b); }
constexpr Val IMod(Val a, Val b) { return detail::Binary(Fn::kIMod, a, b); }
constexpr Val IDiv(Val a, Val b) { return detail::Binary(Fn::kIDiv, a, b); }
constexpr Val Abs(Val a) { return detail::Binary(Fn::kAbs, a, 0); }
constexpr Val Trunc(Val a) { return detail::Binary(Fn::kTrunc, a, 0); }
constexpr Val Floor(Val a) { return detail::Binary(Fn::kFloor, a, 0); }
constexpr Val Sqrt(Val a) { return detail::Binary(Fn::kSqrt, a, 0); }
constexpr Val CosD(Val a) { return detail::Binary(Fn::kCos, a, 0); }
constexpr Val SinD(Val a) { return detail::Binary(Fn::kSin, a, 0); }
constexpr Val TanD(Val a) { return detail::Binary(Fn::kTan, a, 0); }
constexpr Val CosR(Val a) { return detail::Binary(Fn::kCosRad, a, 0); }
constexpr Val SinR(Val a) { return detail::Binary(Fn::kSinRad, a, 0); }
constexpr Val Atan2D(Val y, Val x) { return detail::Binary(Fn::kAtan2, y, x); }
constexpr Val Hypot(Val x, Val y) { return detail::Binary(Fn::kHypot, x, y); }
constexpr Val Sign(Val a) { return detail::Binary(Fn::kSign, a, 0); }
constexpr Val Len(VecLocal v) { return detail::Binary(Fn::kLen, v.x, 0); }
constexpr Val NormX(VecLocal v) { return detail::Binary(Fn::kNormX, v.x, 0); }
constexpr Val NormY(VecLocal v) { return detail::Binary(Fn::kNormY, v.x, 0); }
constexpr Val Angle(VecLocal v) { return detail::Binary(Fn::kAngle, v.x, 0); }
// Draws between computed ends.
constexpr Val RF(Val a, Val b) { return detail::Binary(Fn::kRandFloat, a, b); }
constexpr Val RIF(Val a, Val b) { return detail::Binary(Fn::kRandInt, a, b); }

// --- Ops ------------------------------------------------------------------------------------

enum class Code : uint8_t {
    kRow,  // text: the types of the row ("29, 119", "1-5")
    kIf,
    kElif,
    kElse,
    kEnd,
    kLet,  // local u = v0
    kLetVec,  // locals u, u + 1 = v0, v1
    kSel,  // local u = v0 ? v1 : v2, only the chosen one evaluated
    kNormVec,  // locals u, u + 1 = the vector at i0 normalised (0 stays 0)
    kTurnVec,  // locals u, u + 1 = the vector at i0 turned by v0 degrees about (0, 0)
    kPolarVec,  // locals u, u + 1 = (cos v0, sin v0) x v1, v0 in degrees
    kUse,  // the recipe i0
    kCall,  // P0 ... P3 = v0 ... v3, then the recipe i0
    kUseRow,  // every op of the row of type i0
    kNative,  // fn(context)
    kSheet,  // sheet i0 cut by u: 0 cells of i1 x i2 px, 1 grid of i1 x i2, 2 as it is, 3 3-D cells i1 x i2
    kItemSheet,  // the texture (u 0) or icon (u 1) of item v0, cut into 32-px cells
    kCell,
    kFrames,  // cells from the table, u of them, v0 seconds each (life / count when flagged)
    kFrame,  // one more cell (v0, v1)
    kFrameTime,
    kTimer,
    kOnce,
    kLife,
    kPosAdd,
    kPosSet,
    kOwner,
    kFollow,  // with offset (v0, v1)
    kAvatar,
    kFg,
    kVel,
    kVelEnd,
    kAcc,
    kTarget,
    kHoming,
    kOrbit,  // radius (v0, v1), period v2, scale v3
    kOrbitPhase,
    kRot,
    kRotEnd,
    kSpin,
    kSpinEnd,
    kFace,
    kRotOffset,
    kOwnerDir,
    kScale,  // (v0, v1), or v0 for both when flagged uniform
    kScaleEnd,
    kScaleInOut,  // end (v0, v1) or v0 uniform, times v2, v3
    kAlpha,
    kAlphaEnd,
    kAlphaInOut,  // end v0, times v1, v2
    kAlphaWindow,
    kAlphaDelay,
    kThreeLevel,  // final v0, times v1, v2
    kCol,
    kColEnd,
    kColPick,  // colour table entry v0 (table of u colours)
    kRainbow,
    kPulseAlpha,  // min v0, period v1
    kPulseScale,  // min (v0, v1), period v2
    kPulseColour,  // min (v0, v1, v2), period v3
    kBlend,
    kAlign,
    kFlipX,  // when v0
    kFlipY,
    kSmooth,
    kPivot,
    kPriority,
    kCurve,  // a curve on field u; its keys follow
    kKey,  // (v0, v1), or (v0, (v1, v2)) for a vector curve
    kSine,  // amplitude v0 px x scale v1, waves v2, phase v3 ms, from the local vector at i0
    kDirFrames,  // cells from the table, u sectors; half circle when flagged
    kMirrorSpin,
    kAlternateAlign,
    kBeam,
    kStart,  // emitter of type v3 at (v0, v1), direction v2, sound when flagged; its slot becomes the started one
    kStartedSet,  // field u of the started emitter = v0
    kStartedSetVec,  // fields u, u + 1 of the started emitter = v0, v1
    kCarryStarted,  // the particle carries the started emitter
    kAtEnd,  // emitter i0 where the particle ends, scale (v0, v1); sound / aimed back by flags
    kDrop,
    kSetE,  // emitter field u = v0
    kNetId,
    kNoPulseColour,  // the colour pulse switched off again
    kRainbowColour,  // the colour of the game's rainbow at speed v0
    kCarriedTurns,  // the carried emitter's direction follows the particle's rotation
    kCount
};

// Op flags.
inline constexpr uint8_t kTimesScale = 1;  // the vector is multiplied by the emitter's scale
inline constexpr uint8_t kUniform = 2;  // one value for both axes
inline constexpr uint8_t kWithSound = 4;
inline constexpr uint8_t kAimedBack = 8;  // the end emitter aims at the spawn point
inline constexpr uint8_t kFrameTimeByLife = 16;
inline constexpr uint8_t kHalfCircle = 32;

enum class CurveField : uint8_t { kAlpha, kRotation, kSpin, kScale, kVelocity, kPosition };

struct Colour {
    float r, g, b;
};

union Payload {
    const char* text;
    const int8_t* cells;
    const Colour* colours;
    NativeFn fn;
};

struct Op {
    Code code = Code::kEnd;
    uint8_t flags = 0;
    uint8_t u = 0;
    int16_t i0 = 0;
    int16_t i1 = 0;
    int16_t i2 = 0;
    Payload ptr{nullptr};
    Val v[4];

    // The same op with its vector multiplied by the emitter's scale.
    constexpr Op TimesScale() const
    {
        Op op = *this;
        op.flags |= kTimesScale;
        return op;
    }
    constexpr Op WithSound() const
    {
        Op op = *this;
        op.flags |= kWithSound;
        return op;
    }
    constexpr Op AimedBack() const
    {
        Op op = *this;
        op.flags |= kAimedBack;
        return op;
    }
};

// Recipes: settings that many rows share, written once (BurstRecipes.cpp). A recipe that takes
// values reads them from P0 ... P3 (Call).
enum class Recipe : uint8_t {
    kDefaultBurst,
    kSpray,  // around E.direction
    kSprayAngle,  // P0: the angle
    kBob,  // P0: dy
    kFlicker,  // the flame; the row adds its colour and colour pulse
    kEmber,
    kShot,  // P0: life
    kShotAt,  // P0: life, (P1, P2): the target
    kVolley,
    kShatter,
    kWaft,  // P0, P1: the range of y0 (P3 != 0: drawn, else P0), P2: k
    kLob,  // P0: life
    kDart,  // P0: the distance ahead; P1 != 0: a zero speed counts as 1
    kFly,  // P0: speed, to E.target
    kFlyAt,  // P0: speed, (P1, P2): the target
    kHopBack,
    kRadial,
    kSlashA,
    kSlashB,
    kAim,  // P0: life
    kChips,
    kJab,  // P0: w, P1: scale, (P2, P3): the range of dy
    kJab3,
    kBlink,
    kFling,  // flung sideways at the emitter's x scale as a speed; P0: the start scale
    kTwinkle,  // P0: the scale it swells to
    kGlow,
    kCarryAimed,  // P0: the type; the carried emitter points along the flight and takes the target
    kCrown,  // (P0, P1) and (P2, P3): the ranges of the jitter
    kShards,
    kItemCell,
    kLineOfTen,  // P0: the type started ten times along the line to the target
    kSideShots,  // P0: the type started three times across the line, to a random side
    kDelayedAlongPath,  // P0: the type; P1 != 0: each target jittered by up to 5 pixels in y
    kWalkSpark,  // the emitter walks i / n of the way to its target; a spark flies off
    kBoxSpark,  // P0: how far beside the emitter the box of sparks sits
    kSplash,  // P0: o, P1: h
    kStreak,  // P0: life
    kGlint,
    kDrift,  // P0: v0, P1: m0
    kFlare,  // P0 != 0: the flare points left
    kSmoke,  // (P0, P1): the cell, P2: w
    kCurveShatter,
    kBolt,
    kSwirl,  // P0: the first cell column
    kSidePuff,  // P0: the first cell column
    kStarPuff,  // P0: the first cell column
    kDriftPuff,  // P0: W
    kStretchBeam,  // a cell stretched from the emitter toward its target, fading
    kSawKeys,  // P0: v; the eight keys of a falling saw for the curve begun last
    kLobHigh,  // P0: life, P1: the height taken off the velocity
    kKick,
    kRoll,  // P0: the spin
    kTumble,
    kPop,  // P0: the end scale
    kWobble,
    kCellsA,
    kCarryWithTarget,  // P0: the type; the carried emitter aims at E.target
    kSpark,
    kStretch,
    kZap,  // P0: the type started, P1: the type carried; P3 != 0: the started one takes direction P2
    kCurveTumble,
    kShatterFrom,  // P0, P1: the range of the turn from straight down
    kFlingBy,  // P0: the speed before damping
    kSlash,
    kCurveStreak,
    kBubble,
    kSpinEither,
    kClockPop,  // P0: the lowest y shift; P1 != 0: owned and pushed against the direction
    kRing,
    kRiseBehind,
    kDriftBehind,
    kTumbleAway,
    kCount
};

namespace detail {

constexpr Op Make(Code code, Val v0 = {}, Val v1 = {}, Val v2 = {}, Val v3 = {})
{
    Op op;
    op.code = code;
    op.v[0] = v0;
    op.v[1] = v1;
    op.v[2] = v2;
    op.v[3] = v3;
    return op;
}

template <int... xy>
inline constexpr int8_t kCellList[sizeof...(xy)] = {static_cast<int8_t>(xy)...};

}  // namespace detail

// --- Builders -------------------------------------------------------------------------------

constexpr Op Row(const char* types)
{
    Op op = detail::Make(Code::kRow);
    op.ptr.text = types;
    return op;
}
constexpr Op If(Val condition) { return detail::Make(Code::kIf, condition); }
constexpr Op Elif(Val condition) { return detail::Make(Code::kElif, condition); }
constexpr Op Else() { return detail::Make(Code::kElse); }
constexpr Op End() { return detail::Make(Code::kEnd); }

constexpr Op Let(Val local, Val value)
{
    if (local.a.src != Src::kLocal)
        throw "Let names a local";
    Op op = detail::Make(Code::kLet, value);
    op.u = local.a.id;
    return op;
}
constexpr Op Let(VecLocal local, Val x, Val y)
{
    Op op = detail::Make(Code::kLetVec, x, y);
    op.u = local.slot;
    return op;
}
constexpr Op Sel(Val local, Val condition, Val whenTrue, Val whenFalse)
{
    Op op = detail::Make(Code::kSel, condition, whenTrue, whenFalse);
    op.u = local.a.id;
    return op;
}
constexpr Op Normalize(VecLocal to, VecLocal from)
{
    Op op = detail::Make(Code::kNormVec);
    op.u = to.slot;
    op.i0 = from.slot;
    return op;
}
constexpr Op Turn(VecLocal to, VecLocal from, Val degrees)
{
    Op op = detail::Make(Code::kTurnVec, degrees);
    op.u = to.slot;
    op.i0 = from.slot;
    return op;
}
// to = dir(degrees) x length.
constexpr Op Polar(VecLocal to, Val degrees, Val length)
{
    Op op = detail::Make(Code::kPolarVec, degrees, length);
    op.u = to.slot;
    return op;
}

constexpr Op Use(Recipe recipe)
{
    Op op = detail::Make(Code::kUse);
    op.i0 = static_cast<int16_t>(recipe);
    return op;
}
constexpr Op Call(Recipe recipe, Val p0 = {}, Val p1 = {}, Val p2 = {}, Val p3 = {})
{
    Op op = detail::Make(Code::kCall, p0, p1, p2, p3);
    op.i0 = static_cast<int16_t>(recipe);
    return op;
}
constexpr Op UseRow(int type)
{
    Op op = detail::Make(Code::kUseRow);
    op.i0 = static_cast<int16_t>(type);
    return op;
}
constexpr Op Native(NativeFn fn)
{
    Op op = detail::Make(Code::kNative);
    op.ptr.fn = fn;
    return op;
}

constexpr Op SheetOp(ParticleSheetId id, uint8_t cut, int a, int b)
{
    Op op = detail::Make(Code::kSheet);
    op.i0 = static_cast<int16_t>(id);
    op.u = cut;
    op.i1 = static_cast<int16_t>(a);
    op.i2 = static_cast<int16_t>(b);
    return op;
}
constexpr Op Sheet(ParticleSheetId id, int cellSize = 32) { return SheetOp(id, 0, cellSize, cellSize); }
constexpr Op SheetGrid(ParticleSheetId id, int columns, int rows) { return SheetOp(id, 1, columns, rows); }
constexpr Op SheetAsItIs(ParticleSheetId id) { return SheetOp(id, 2, 0, 0); }
constexpr Op Sheet3D(ParticleSheetId id, int w, int h) { return SheetOp(id, 3, w, h); }
constexpr Op ItemSheet(Val itemId, bool icon)
{
    Op op = detail::Make(Code::kItemSheet, itemId);
    op.u = icon ? 1 : 0;
    return op;
}

constexpr Op Cell(Val x, Val y) { return detail::Make(Code::kCell, x, y); }
template <int... xy>
constexpr Op Frames(Val secondsEach)
{
    static_assert(sizeof...(xy) % 2 == 0 && sizeof...(xy) <= 32, "frames are up to 16 (x, y) pairs");
    Op op = detail::Make(Code::kFrames, secondsEach);
    op.u = sizeof...(xy) / 2;
    op.ptr.cells = detail::kCellList<xy...>;
    return op;
}
// Frames whose time is the lifetime divided by their count.
template <int... xy>
constexpr Op FramesOverLife()
{
    Op op = Frames<xy...>(0);
    op.flags |= kFrameTimeByLife;
    return op;
}
constexpr Op Frame(Val x, Val y) { return detail::Make(Code::kFrame, x, y); }
constexpr Op FrameTime(Val seconds) { return detail::Make(Code::kFrameTime, seconds); }
constexpr Op Timer(Val seconds) { return detail::Make(Code::kTimer, seconds); }
constexpr Op Once() { return detail::Make(Code::kOnce); }
constexpr Op Life(Val seconds) { return detail::Make(Code::kLife, seconds); }
constexpr Op PosAdd(Val x, Val y) { return detail::Make(Code::kPosAdd, x, y); }
constexpr Op PosSet(Val x, Val y) { return detail::Make(Code::kPosSet, x, y); }
constexpr Op Owner() { return detail::Make(Code::kOwner); }
constexpr Op Follow(Val ox = 0, Val oy = 0) { return detail::Make(Code::kFollow, ox, oy); }
constexpr Op Avatar() { return detail::Make(Code::kAvatar); }
constexpr Op Fg() { return detail::Make(Code::kFg); }
constexpr Op Vel(Val x, Val y) { return detail::Make(Code::kVel, x, y); }
constexpr Op VelEnd(Val x, Val y) { return detail::Make(Code::kVelEnd, x, y); }
constexpr Op Acc(Val x, Val y) { return detail::Make(Code::kAcc, x, y); }
constexpr Op Target(Val x, Val y) { return detail::Make(Code::kTarget, x, y); }
constexpr Op Homing() { return detail::Make(Code::kHoming); }
constexpr Op Orbit(Val rx, Val ry, Val period, Val scale) { return detail::Make(Code::kOrbit, rx, ry, period, scale); }
constexpr Op OrbitPhase(Val phase) { return detail::Make(Code::kOrbitPhase, phase); }
constexpr Op Rot(Val degrees) { return detail::Make(Code::kRot, degrees); }
constexpr Op RotEnd(Val degrees) { return detail::Make(Code::kRotEnd, degrees); }
constexpr Op Spin(Val degreesPerSecond) { return detail::Make(Code::kSpin, degreesPerSecond); }
constexpr Op SpinEnd(Val degreesPerSecond) { return detail::Make(Code::kSpinEnd, degreesPerSecond); }
constexpr Op Face() { return detail::Make(Code::kFace); }
constexpr Op RotOffset(Val degrees) { return detail::Make(Code::kRotOffset, degrees); }
constexpr Op OwnerDir() { return detail::Make(Code::kOwnerDir); }
constexpr Op Scale(Val both)
{
    Op op = detail::Make(Code::kScale, both);
    op.flags |= kUniform;
    return op;
}
constexpr Op Scale(Val x, Val y) { return detail::Make(Code::kScale, x, y); }
constexpr Op ScaleEnd(Val both)
{
    Op op = detail::Make(Code::kScaleEnd, both);
    op.flags |= kUniform;
    return op;
}
constexpr Op ScaleEnd(Val x, Val y) { return detail::Make(Code::kScaleEnd, x, y); }
constexpr Op ScaleInOut(Val both, Val in, Val out)
{
    Op op = detail::Make(Code::kScaleInOut, both, {}, in, out);
    op.flags |= kUniform;
    return op;
}
constexpr Op ScaleInOut(Val x, Val y, Val in, Val out) { return detail::Make(Code::kScaleInOut, x, y, in, out); }
constexpr Op Alpha(Val a) { return detail::Make(Code::kAlpha, a); }
constexpr Op AlphaEnd(Val a) { return detail::Make(Code::kAlphaEnd, a); }
constexpr Op AlphaInOut(Val a, Val in, Val out) { return detail::Make(Code::kAlphaInOut, a, in, out); }
constexpr Op AlphaWindow(Val a, Val in, Val out) { return detail::Make(Code::kAlphaWindow, a, in, out); }
constexpr Op AlphaDelay(Val seconds) { return detail::Make(Code::kAlphaDelay, seconds); }
constexpr Op ThreeLevel(Val final, Val in, Val out) { return detail::Make(Code::kThreeLevel, final, in, out); }
constexpr Op Col(Val r, Val g, Val b) { return detail::Make(Code::kCol, r, g, b); }
constexpr Op ColEnd(Val r, Val g, Val b) { return detail::Make(Code::kColEnd, r, g, b); }
template <size_t count>
constexpr Op ColPick(const Colour (&table)[count], Val index)
{
    Op op = detail::Make(Code::kColPick, index);
    op.u = static_cast<uint8_t>(count);
    op.ptr.colours = table;
    return op;
}
constexpr Op Rainbow() { return detail::Make(Code::kRainbow); }
constexpr Op PulseAlpha(Val minimum, Val periodMs) { return detail::Make(Code::kPulseAlpha, minimum, periodMs); }
constexpr Op PulseScale(Val mx, Val my, Val periodMs) { return detail::Make(Code::kPulseScale, mx, my, periodMs); }
constexpr Op PulseColour(Val r, Val g, Val b, Val periodMs) { return detail::Make(Code::kPulseColour, r, g, b, periodMs); }
constexpr Op Blend(Val mode) { return detail::Make(Code::kBlend, mode); }
constexpr Op Align(Val code) { return detail::Make(Code::kAlign, code); }
constexpr Op FlipX(Val when = 1) { return detail::Make(Code::kFlipX, when); }
constexpr Op FlipY(Val when = 1) { return detail::Make(Code::kFlipY, when); }
constexpr Op Smooth() { return detail::Make(Code::kSmooth); }
constexpr Op Pivot(Val x, Val y) { return detail::Make(Code::kPivot, x, y); }
constexpr Op Priority(Val value) { return detail::Make(Code::kPriority, value); }
constexpr Op CurveOp(CurveField field)
{
    Op op = detail::Make(Code::kCurve);
    op.u = static_cast<uint8_t>(field);
    return op;
}
constexpr Op Curve(CurveField field) { return CurveOp(field); }
constexpr Op Key(Val time, Val value) { return detail::Make(Code::kKey, time, value); }
constexpr Op Key(Val time, Val x, Val y) { return detail::Make(Code::kKey, time, x, y); }
constexpr Op Sine(VecLocal from, Val amplitude, Val amplitudeScale, Val waves, Val phaseMs)
{
    Op op = detail::Make(Code::kSine, amplitude, amplitudeScale, waves, phaseMs);
    op.i0 = from.slot;
    return op;
}
template <int... xy>
constexpr Op DirFrames(bool halfCircle)
{
    Op op = detail::Make(Code::kDirFrames);
    op.u = sizeof...(xy) / 2;
    op.ptr.cells = detail::kCellList<xy...>;
    if (halfCircle)
        op.flags |= kHalfCircle;
    return op;
}
constexpr Op MirrorSpin() { return detail::Make(Code::kMirrorSpin); }
constexpr Op AlternateAlign() { return detail::Make(Code::kAlternateAlign); }
constexpr Op Beam() { return detail::Make(Code::kBeam); }
constexpr Op Start(Val type, Val x, Val y, Val direction = 0) { return detail::Make(Code::kStart, x, y, direction, type); }
constexpr Op StartedSet(EField field, Val value)
{
    Op op = detail::Make(Code::kStartedSet, value);
    op.u = static_cast<uint8_t>(field);
    return op;
}
// Two neighbouring fields (x then y) of the started emitter.
constexpr Op StartedSet(EField fieldX, Val x, Val y)
{
    Op op = detail::Make(Code::kStartedSetVec, x, y);
    op.u = static_cast<uint8_t>(fieldX);
    return op;
}
constexpr Op CarryStarted() { return detail::Make(Code::kCarryStarted); }
constexpr Op AtEnd(int type, Val sx = 1, Val sy = 1)
{
    Op op = detail::Make(Code::kAtEnd, sx, sy);
    op.i0 = static_cast<int16_t>(type);
    return op;
}
constexpr Op Drop() { return detail::Make(Code::kDrop); }
constexpr Op SetE(EField field, Val value)
{
    Op op = detail::Make(Code::kSetE, value);
    op.u = static_cast<uint8_t>(field);
    return op;
}
constexpr Op NetId(Val id) { return detail::Make(Code::kNetId, id); }
constexpr Op NoPulseColour() { return detail::Make(Code::kNoPulseColour); }
constexpr Op RainbowColour(Val speed) { return detail::Make(Code::kRainbowColour, speed); }
constexpr Op CarriedTurns() { return detail::Make(Code::kCarriedTurns); }

// Shorthands for sheets.
using S = ParticleSheetId;

}  // namespace burst
