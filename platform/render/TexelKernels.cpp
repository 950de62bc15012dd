// The wide texel path: eight pixels side by side, each colour channel in a register of its own,
// so that a texel's four bytes, its bilinear weights and the blend are worked out for the eight at
// once. Every step is one of the per-pixel path's float operations on each pixel's value (the
// compiler may not contract them, see the build's flags), which keeps the bytes equal.
#include "platform/render/TexelKernels.h"

#include "platform/render/PixelBlender.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <mutex>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define BRAMBLIA_X86 1
#endif

namespace platform::render {

namespace {

// Below this in size, no sum of four products of values below it with a texel overflows.
constexpr float kColorBound = FLT_MAX / 4;

// Whether a colour of channels at most `largest` in size stays finite through the matrix.
bool FiniteThroughMatrix(const TexelShading& k, const Vec4f& largest)
{
    if (!AllLanes(largest <= Splat(kColorBound)))
        return false;
    if (k.identityMatrix)
        return true;
    for (int c = 0; c < 4; ++c) {
        double sum = 0.0;
        for (int j = 0; j < 4; ++j)
            sum += std::fabs(double(k.matrix[j][c])) * double(largest[j]);
        if (!(sum <= double(kColorBound)))
            return false;
    }
    return true;
}

// The bytes a and c (bit b % 32 of word b / 32 for each) of the texel alphas and channel values
// that put c · a · A / 65025 within 3 / 65025 of a half: there the float blend's roundings can
// land on either side of it, depending on the picture's byte. Worked out once for each A.
using NearTieWords = std::array<uint32_t, 8>;

NearTieWords NearTieValuesOf(int32_t alpha)
{
    NearTieWords words{};
    const auto mark = [&words](uint32_t value) { words[value / 32] |= 1u << (value % 32); };
    // The products are symmetric in the texel's alpha and channel: each pair is tried once.
    for (uint32_t a = 0; a < 256; ++a) {
        const uint32_t product = a * uint32_t(alpha);
        // (c · a · A) mod 65025, for c from a up.
        uint32_t rest = a * product % 65025;
        for (uint32_t c = a; c < 256; ++c) {
            if (rest >= 32510 && rest <= 32515) {
                mark(a);
                mark(c);
            }
            rest += product;
            if (rest >= 65025)
                rest -= 65025;
        }
    }
    return words;
}

const NearTieWords& NearTieValues(int32_t alpha)
{
    static std::once_flag done[256];
    static NearTieWords words[256];
    std::call_once(done[alpha], [alpha] { words[alpha] = NearTieValuesOf(alpha); });
    return words[alpha];
}

// The byte whose value / 255 a colour channel is, else -1.
int32_t ByteOfColor(float value)
{
    if (!(value >= 0.0f && value <= 1.0f))
        return -1;
    const int32_t byte = static_cast<int32_t>(std::lround(value * 255.0f));
    return static_cast<float>(byte) / 255.0f == value ? byte : -1;
}

}  // namespace

bool TexelShading::FiniteColors(const TexelSpan& span) const
{
    if (!vertexColor)
        return finiteUniformColors;
    const float last = static_cast<float>(span.first + span.count);
    return FiniteThroughMatrix(*this, Abs(span.colorStart) + Abs(span.colorStep) * Splat(last));
}

TexelShading::TexelShading(const ProgramConstants& constants, bool modulateByVertex, const RenderState& state,
                           const SpanBlend& spanBlend)
    : vertexColor(modulateByVertex), identityMatrix(constants.identityMatrix), blend(state.blend),
      writeMask(spanBlend.writeMask), opaqueCopies(spanBlend.opaqueCopies), clearBits(spanBlend.clearBits)
{
    readsTarget = blend || writeMask != 0xFFFFFFFFu;
    const auto mode = [&](BlendFactor source, BlendFactor target) {
        return state.srcRgb == source && state.srcAlpha == source && state.dstRgb == target && state.dstAlpha == target;
    };
    if (mode(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha))
        blendMode = BlendMode::Alpha;
    else if (mode(BlendFactor::One, BlendFactor::InvSrcAlpha))
        blendMode = BlendMode::Premultiplied;
    else if (mode(BlendFactor::SrcAlpha, BlendFactor::One))
        blendMode = BlendMode::Additive;
    const BlendFactor factors[2][2] = {{state.srcRgb, state.srcAlpha}, {state.dstRgb, state.dstAlpha}};
    for (int c = 0; c < 4; ++c) {
        color[c] = constants.color[c];
        brightness[c] = constants.brightness[c];
        for (int j = 0; j < 4; ++j)
            matrix[j][c] = constants.matrixColumns[j][c];
        for (int f = 0; f < 2; ++f) {
            const BlendTerm term = BlendTermOf(factors[f][c == 3 ? 1 : 0]);
            constant[f][c] = term.constant;
            scale[f][c] = term.scale;
            input[f][c] = static_cast<uint8_t>(term.input);
        }
    }
    // Texels times the colour, then the brightness: neither product is larger than the two.
    const Vec4f uniform = Abs(Vec4f{color[0], color[1], color[2], color[3]}) *
                          Abs(Vec4f{brightness[0], brightness[1], brightness[2], brightness[3]});
    finiteUniformColors = FiniteThroughMatrix(*this, uniform);
    const bool white = color[0] == 1.0f && color[1] == 1.0f && color[2] == 1.0f && brightness[0] == 1.0f &&
                       brightness[1] == 1.0f && brightness[2] == 1.0f && brightness[3] == 1.0f;
    if (blend && !vertexColor && identityMatrix && blendMode == BlendMode::Additive && white)
        lightAlpha = ByteOfColor(color[3]);
    if (lightAlpha >= 0)
        std::copy_n(NearTieValues(lightAlpha).begin(), 8, nearTieValues);
}

namespace {

void FetchRowScalar(const TextureSampler& sampler, const TextureSampler::Row& row, int32_t first, int32_t count,
                    uint32_t* out)
{
    sampler.FetchRow(row, first, count, out);
}

#if BRAMBLIA_X86

// Every helper is inlined into the kernels, so that a group's values stay in registers.
#define BRAMBLIA_AVX2 __attribute__((target("avx2"), always_inline)) inline
#define BRAMBLIA_AVX2_KERNEL __attribute__((target("avx2")))

constexpr int32_t kLanes = 8;
constexpr int kFractionBits = TextureSampler::kFractionBits;

// Eight pixels' positions along a row, in 16.16 texels: pixels 0-3 and 4-7.
struct LanePositions {
    __m256i low;
    __m256i high;
};

BRAMBLIA_AVX2 LanePositions PositionsFrom(int64_t start, int64_t step)
{
    const __m256i low = _mm256_set_epi64x(start + 3 * step, start + 2 * step, start + step, start);
    return {low, _mm256_add_epi64(low, _mm256_set1_epi64x(4 * step))};
}

BRAMBLIA_AVX2 void Advance(LanePositions& p, __m256i eightSteps)
{
    p.low = _mm256_add_epi64(p.low, eightSteps);
    p.high = _mm256_add_epi64(p.high, eightSteps);
}

// The low 32 bits of each 64-bit lane of the two halves, in pixel order.
BRAMBLIA_AVX2 __m256i Low32(__m256i low, __m256i high)
{
    // Per 128 bits: pixels 0, 1, 4, 5, then 2, 3, 6, 7; the 64-bit pairs are put back in order.
    const __m256 packed = _mm256_shuffle_ps(_mm256_castsi256_ps(low), _mm256_castsi256_ps(high), _MM_SHUFFLE(2, 0, 2, 0));
    return _mm256_permute4x64_epi64(_mm256_castps_si256(packed), _MM_SHUFFLE(3, 1, 2, 0));
}

// The texel each position lies in (position >> 16, which fits 32 bits: its low 32 bits are the
// same whether the shift brings in zeros or the sign).
BRAMBLIA_AVX2 __m256i WholeTexels(const LanePositions& p)
{
    return Low32(_mm256_srli_epi64(p.low, kFractionBits), _mm256_srli_epi64(p.high, kFractionBits));
}

// Where within its texel each position lies, 0 to 65535.
BRAMBLIA_AVX2 __m256i Fractions(const LanePositions& p)
{
    return _mm256_and_si256(Low32(p.low, p.high), _mm256_set1_epi32(static_cast<int32_t>(TextureSampler::kOne - 1)));
}

// TextureSampler::Address of eight indices.
BRAMBLIA_AVX2 __m256i Address(__m256i index, int32_t size, bool clamp, int32_t mask)
{
    if (clamp)
        return _mm256_min_epi32(_mm256_max_epi32(index, _mm256_setzero_si256()), _mm256_set1_epi32(size - 1));
    if (mask >= 0)
        return _mm256_and_si256(index, _mm256_set1_epi32(mask));
    alignas(32) int32_t lanes[kLanes];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), index);
    for (int32_t& lane : lanes)
        lane = TextureSampler::Address(lane, size, false, -1);
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes));
}

BRAMBLIA_AVX2 __m256i Gather(const TextureSampler::Addressing& a, __m256i column, __m256i row)
{
    // Within 32 bits: a level has at most 16384 x 16384 texels.
    const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(row, _mm256_set1_epi32(a.width)), column);
    return _mm256_i32gather_epi32(reinterpret_cast<const int*>(a.texels), index, 4);
}

// Where a span's groups of eight pixels sample: their positions, advanced group by group, and for
// a span along one texel row (no step in v, as every quad that is not turned has) the texel rows it
// reads: the row, or the two that bilinear sampling weighs.
struct GroupSampler {
    TextureSampler::Addressing a;
    LanePositions xs;
    LanePositions ys;
    __m256i eightStepsX;
    __m256i eightStepsY;
    // The lowest of the group's positions in each direction (the first pixel's or the last's), how
    // far the highest lies from it, and the step from one group to the next.
    int64_t lowX;
    int64_t lowY;
    int64_t widthX;
    int64_t widthY;
    int64_t groupStepX;
    int64_t groupStepY;
    const uint32_t* rows[2];
    // Whether every group of the span finds its whole texels in a window of 16 columns of one
    // texel row, or of two neighbouring rows, inside the level (then they are not checked group by
    // group).
    bool windowed;
};

// Whether group n of a span finds its whole texels in the window that starts at its lowest
// column and row, given that no group's texels lie farther apart than such a window holds.
BRAMBLIA_AVX2 bool InWindow(const GroupSampler& g, int64_t n)
{
    const int64_t column = (g.lowX + n * g.groupStepX) >> kFractionBits;
    const int64_t row = (g.lowY + n * g.groupStepY) >> kFractionBits;
    return column >= 0 && column + 2 * kLanes <= g.a.width && (g.rows[0] || (row >= 0 && row + 1 < g.a.height));
}

BRAMBLIA_AVX2 GroupSampler StartGroups(const TextureSampler& sampler, const TextureSampler::Row& row, int32_t first)
{
    GroupSampler g;
    g.a = sampler.GetAddressing();
    const int64_t x = row.x + row.stepX * first;
    const int64_t y = row.y + row.stepY * first;
    g.xs = PositionsFrom(x, row.stepX);
    g.ys = PositionsFrom(y, row.stepY);
    g.widthX = (kLanes - 1) * std::abs(row.stepX);
    g.widthY = (kLanes - 1) * std::abs(row.stepY);
    g.lowX = row.stepX < 0 ? x - g.widthX : x;
    g.lowY = row.stepY < 0 ? y - g.widthY : y;
    g.groupStepX = kLanes * row.stepX;
    g.groupStepY = kLanes * row.stepY;
    g.eightStepsX = _mm256_set1_epi64x(kLanes * row.stepX);
    g.eightStepsY = _mm256_set1_epi64x(kLanes * row.stepY);
    g.rows[0] = g.rows[1] = nullptr;
    g.windowed = false;
    if (row.stepY != 0)
        return g;
    const int32_t v = int32_t(row.y >> kFractionBits);
    for (int i = 0; i < 2; ++i) {
        const int32_t texelRow = TextureSampler::Address(v + i, g.a.height, g.a.clampV, g.a.maskV);
        g.rows[i] = reinterpret_cast<const uint32_t*>(g.a.texels) + size_t(texelRow) * size_t(g.a.width);
    }
    return g;
}

// Finds out whether the groups of `count` pixels from the first (the last one maybe part of a
// group) are windowed. A group's texels lie at most (width >> 16) + 1 columns (or rows) apart.
// The lowest column and row move by the same step from group to group, so the window's bounds
// hold for every group where they hold for the first and the last. Worth it for spans of many
// groups: those shaded, not the whole texels fetched for the integer path (mostly a tile's row,
// four groups).
BRAMBLIA_AVX2 void FindWindows(GroupSampler& g, int32_t count)
{
    const bool narrow = (g.widthX >> kFractionBits) + 1 < 2 * kLanes && (g.rows[0] || g.widthY < TextureSampler::kOne);
    const int64_t groups = (int64_t(count) + kLanes - 1) / kLanes;
    g.windowed = narrow && groups > 0 && InWindow(g, 0) && InWindow(g, groups - 1);
}

BRAMBLIA_AVX2 void NextGroup(GroupSampler& g)
{
    Advance(g.xs, g.eightStepsX);
    Advance(g.ys, g.eightStepsY);
    g.lowX += g.groupStepX;
    g.lowY += g.groupStepY;
}

// The first of 16 columns that hold the group's texels (and with `neighbours` those right of
// them) inside the level; -1 where the group's texels lie wider apart or past the level's sides.
BRAMBLIA_AVX2 int64_t WindowStart(const GroupSampler& g, int32_t neighbours)
{
    const int64_t low = g.lowX >> kFractionBits;
    const int64_t high = ((g.lowX + g.widthX) >> kFractionBits) + neighbours;
    return low >= 0 && high - low < 2 * kLanes && low + 2 * kLanes <= g.a.width ? low : -1;
}

// The texels of `columns` of a texel row, each 0 to 15 columns from `start`.
BRAMBLIA_AVX2 __m256i WindowTexels(const uint32_t* row, int64_t start, __m256i columns)
{
    const __m256i offsets = _mm256_sub_epi32(columns, _mm256_set1_epi32(static_cast<int32_t>(start)));
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + start));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + start + kLanes));
    return _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(low, offsets), _mm256_permutevar8x32_epi32(high, offsets),
                              _mm256_cmpgt_epi32(offsets, _mm256_set1_epi32(kLanes - 1)));
}

// The upper of two neighbouring texel rows inside the level that hold the group's texels (a
// turned row that crosses at most one texel border on its way), else -1.
BRAMBLIA_AVX2 int64_t RowPairStart(const GroupSampler& g)
{
    const int64_t low = g.lowY >> kFractionBits;
    return low >= 0 && ((g.lowY + g.widthY) >> kFractionBits) - low <= 1 && low + 1 < g.a.height ? low : -1;
}

// The texels of `columns` of the group, from 16 columns of texel rows pair and pair + 1.
BRAMBLIA_AVX2 __m256i PairTexels(const GroupSampler& g, int64_t start, int64_t pair, __m256i columns)
{
    const uint32_t* upper = reinterpret_cast<const uint32_t*>(g.a.texels) + size_t(pair) * size_t(g.a.width);
    const __m256i lower = _mm256_cmpgt_epi32(WholeTexels(g.ys), _mm256_set1_epi32(static_cast<int32_t>(pair)));
    return _mm256_blendv_epi8(WindowTexels(upper, start, columns), WindowTexels(upper + g.a.width, start, columns),
                              lower);
}

// The whole texels of the group.
BRAMBLIA_AVX2 __m256i WholeWords(const GroupSampler& g)
{
    const __m256i columns = WholeTexels(g.xs);
    if (g.windowed) {
        const int64_t start = g.lowX >> kFractionBits;
        return g.rows[0] ? WindowTexels(g.rows[0], start, columns)
                         : PairTexels(g, start, g.lowY >> kFractionBits, columns);
    }
    const int64_t start = WindowStart(g, 0);
    if (start >= 0 && g.rows[0])
        return WindowTexels(g.rows[0], start, columns);
    const int64_t pair = start >= 0 ? RowPairStart(g) : -1;
    if (pair >= 0)
        return PairTexels(g, start, pair, columns);
    const __m256i rows = Address(WholeTexels(g.ys), g.a.height, g.a.clampV, g.a.maskV);
    return Gather(g.a, Address(columns, g.a.width, g.a.clampU, g.a.maskU), rows);
}

// The four channels of eight pixels.
struct Planes {
    __m256 c[4];
};

// The byte of each lane (its low 8 bits) as 0..1.
BRAMBLIA_AVX2 __m256 UnitOfByte(__m256i lanes)
{
    const __m256i byte = _mm256_and_si256(lanes, _mm256_set1_epi32(0xFF));
    return _mm256_mul_ps(_mm256_cvtepi32_ps(byte), _mm256_set1_ps(1.0f / 255.0f));
}

// WordToUnit of eight words.
BRAMBLIA_AVX2 Planes UnitPlanes(__m256i words)
{
    return {{UnitOfByte(words), UnitOfByte(_mm256_srli_epi32(words, 8)), UnitOfByte(_mm256_srli_epi32(words, 16)),
             UnitOfByte(_mm256_srli_epi32(words, 24))}};
}

// A 0..1 channel of each lane as its byte, rounded to nearest, values outside 0..1 (and NaN)
// clamped as UnitToWord does.
BRAMBLIA_AVX2 __m256i ByteOfUnit(__m256 value)
{
    const __m256 clamped = _mm256_min_ps(_mm256_max_ps(value, _mm256_setzero_ps()), _mm256_set1_ps(1.0f));
    return _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(clamped, _mm256_set1_ps(255.0f)), _mm256_set1_ps(0.5f)));
}

// UnitToWord of eight pixels.
BRAMBLIA_AVX2 __m256i Words(const Planes& p)
{
    return _mm256_or_si256(_mm256_or_si256(ByteOfUnit(p.c[0]), _mm256_slli_epi32(ByteOfUnit(p.c[1]), 8)),
                           _mm256_or_si256(_mm256_slli_epi32(ByteOfUnit(p.c[2]), 16),
                                           _mm256_slli_epi32(ByteOfUnit(p.c[3]), 24)));
}

// TextureSampler's bilinear sample of the group.
BRAMBLIA_AVX2 Planes LinearPlanes(const GroupSampler& g)
{
    const TextureSampler::Addressing& a = g.a;
    const __m256i x0 = WholeTexels(g.xs);
    const __m256i y0 = WholeTexels(g.ys);
    const __m256 weightScale = _mm256_set1_ps(1.0f / static_cast<float>(TextureSampler::kOne));
    const __m256 wx = _mm256_mul_ps(_mm256_cvtepi32_ps(Fractions(g.xs)), weightScale);
    const __m256 wy = _mm256_mul_ps(_mm256_cvtepi32_ps(Fractions(g.ys)), weightScale);
    const __m256i one = _mm256_set1_epi32(1);
    __m256i texels[4];
    const int64_t start = g.rows[0] ? WindowStart(g, 1) : -1;
    if (start >= 0) {
        for (int i = 0; i < 2; ++i) {
            texels[2 * i] = WindowTexels(g.rows[i], start, x0);
            texels[2 * i + 1] = WindowTexels(g.rows[i], start, _mm256_add_epi32(x0, one));
        }
    } else {
        const __m256i left = Address(x0, a.width, a.clampU, a.maskU);
        const __m256i right = Address(_mm256_add_epi32(x0, one), a.width, a.clampU, a.maskU);
        const __m256i bottom = Address(y0, a.height, a.clampV, a.maskV);
        const __m256i top = Address(_mm256_add_epi32(y0, one), a.height, a.clampV, a.maskV);
        texels[0] = Gather(a, left, bottom);
        texels[1] = Gather(a, right, bottom);
        texels[2] = Gather(a, left, top);
        texels[3] = Gather(a, right, top);
    }
    const Planes t00 = UnitPlanes(texels[0]);
    const Planes t10 = UnitPlanes(texels[1]);
    const Planes t01 = UnitPlanes(texels[2]);
    const Planes t11 = UnitPlanes(texels[3]);
    Planes out;
    for (int c = 0; c < 4; ++c) {
        const __m256 nearRow = _mm256_add_ps(t00.c[c], _mm256_mul_ps(_mm256_sub_ps(t10.c[c], t00.c[c]), wx));
        const __m256 farRow = _mm256_add_ps(t01.c[c], _mm256_mul_ps(_mm256_sub_ps(t11.c[c], t01.c[c]), wx));
        out.c[c] = _mm256_add_ps(nearRow, _mm256_mul_ps(_mm256_sub_ps(farRow, nearRow), wy));
    }
    return out;
}

// What a span's groups read of the draw, loaded once: the stores into the picture could alias the
// draw's constants, which the compiler would otherwise read again for every group.
struct GroupConstants {
    __m256 color[4];
    __m256 colorStep[4];
    __m256 brightness[4];
    // Which of the uniform colour's and the brightness' multiplications change something (by 1
    // none does).
    bool colorRgb;
    bool colorAlpha;
    bool brightnessRgb;
    bool identityMatrix;
    bool blend;
    bool readsTarget;
    bool opaqueCopies;
    uint32_t clearBits;
    __m256i writeMask;
    // For texels times white at a byte's alpha added on: the alpha as a whole number, and the
    // texel bytes of products near a half.
    __m256 lightAlpha;
    __m256i nearTieValues;
};

template <bool kVertexColor>
BRAMBLIA_AVX2 GroupConstants ConstantsOf(const TexelShading& k, const TexelSpan& span)
{
    GroupConstants g;
    for (int c = 0; c < 4; ++c) {
        g.color[c] = _mm256_set1_ps(kVertexColor ? span.colorStart[c] : k.color[c]);
        g.colorStep[c] = _mm256_set1_ps(span.colorStep[c]);
        g.brightness[c] = _mm256_set1_ps(k.brightness[c]);
    }
    g.colorRgb = k.color[0] != 1.0f || k.color[1] != 1.0f || k.color[2] != 1.0f;
    g.colorAlpha = k.color[3] != 1.0f;
    // The brightness' alpha is 1.
    g.brightnessRgb = k.brightness[0] != 1.0f || k.brightness[1] != 1.0f || k.brightness[2] != 1.0f;
    g.identityMatrix = k.identityMatrix;
    g.blend = k.blend;
    g.readsTarget = k.readsTarget;
    g.opaqueCopies = k.opaqueCopies;
    g.clearBits = k.clearBits;
    g.writeMask = _mm256_set1_epi32(static_cast<int32_t>(k.writeMask));
    g.lightAlpha = _mm256_set1_ps(static_cast<float>(k.lightAlpha));
    g.nearTieValues = _mm256_load_si256(reinterpret_cast<const __m256i*>(k.nearTieValues));
    return g;
}

// The program's colour of eight pixels from their texels; `offsets` are the pixels' numbers
// along the row.
template <bool kVertexColor>
BRAMBLIA_AVX2 Planes Shade(const TexelShading& k, const GroupConstants& g, __m256 offsets, Planes s)
{
    if constexpr (kVertexColor) {
        for (int c = 0; c < 4; ++c)
            s.c[c] = _mm256_mul_ps(s.c[c], _mm256_add_ps(g.color[c], _mm256_mul_ps(g.colorStep[c], offsets)));
    } else {
        for (int c = 0; c < 3 && g.colorRgb; ++c)
            s.c[c] = _mm256_mul_ps(s.c[c], g.color[c]);
        if (g.colorAlpha)
            s.c[3] = _mm256_mul_ps(s.c[3], g.color[3]);
        for (int c = 0; c < 3 && g.brightnessRgb; ++c)
            s.c[c] = _mm256_mul_ps(s.c[c], g.brightness[c]);
    }
    if (g.identityMatrix)
        return s;
    Planes out;
    for (int c = 0; c < 4; ++c) {
        __m256 sum = _mm256_mul_ps(_mm256_set1_ps(k.matrix[0][c]), s.c[0]);
        for (int j = 1; j < 4; ++j)
            sum = _mm256_add_ps(sum, _mm256_mul_ps(_mm256_set1_ps(k.matrix[j][c]), s.c[j]));
        out.c[c] = sum;
    }
    return out;
}

BRAMBLIA_AVX2 __m256 Pick(int input, int c, const Planes& s, const Planes& d)
{
    switch (input) {
    case BlendTerm::kSourceAlpha: return s.c[3];
    case BlendTerm::kTargetColor: return d.c[c];
    case BlendTerm::kTargetAlpha: return d.c[3];
    default: return s.c[c];
    }
}

// The blend factors of the engine's blend modes, known when the kernel is compiled (colour and
// alpha alike, for spans of finite colours), and any others as the draw gives them.
template <BlendFactor kSourceFactor, BlendFactor kTargetFactor>
struct KnownBlend {
    static constexpr bool kKnown = true;
    static constexpr BlendFactor kSource = kSourceFactor;
    static constexpr BlendFactor kTarget = kTargetFactor;
};
struct DrawnBlend {
    static constexpr bool kKnown = false;
};
using AlphaBlend = KnownBlend<BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha>;
using PremultipliedBlend = KnownBlend<BlendFactor::One, BlendFactor::InvSrcAlpha>;
using AdditiveBlend = KnownBlend<BlendFactor::SrcAlpha, BlendFactor::One>;

// Factor kFactor (source, destination) of channel c as the per-pixel blend works it out.
template <int kFactor>
BRAMBLIA_AVX2 __m256 Factor(const TexelShading& k, int c, const Planes& s, const Planes& d)
{
    return _mm256_add_ps(_mm256_set1_ps(k.constant[kFactor][c]),
                         _mm256_mul_ps(_mm256_set1_ps(k.scale[kFactor][c]), Pick(k.input[kFactor][c], c, s, d)));
}

// A factor of the form constant + scale · x for finite x: the constant, x, or 1 - x.
template <BlendFactor kFactor>
BRAMBLIA_AVX2 __m256 FiniteFactor(int c, const Planes& s, const Planes& d)
{
    constexpr BlendTerm term = BlendTermOf(kFactor);
    static_assert(term.scale == 0.0f || (term.scale == 1.0f && term.constant == 0.0f) ||
                  (term.scale == -1.0f && term.constant == 1.0f));
    if constexpr (term.scale == 0.0f)
        return _mm256_set1_ps(term.constant);
    else if constexpr (term.scale == 1.0f)
        return Pick(term.input, c, s, d);
    else
        return _mm256_sub_ps(_mm256_set1_ps(1.0f), Pick(term.input, c, s, d));
}

// The blend of eight pixels' colours s over the picture's d.
template <class Blend>
BRAMBLIA_AVX2 Planes Blended(const TexelShading& k, const Planes& s, const Planes& d)
{
    Planes out;
    for (int c = 0; c < 4; ++c) {
        if constexpr (Blend::kKnown) {
            // Multiplying by 1 changes nothing; the compiler leaves those out.
            out.c[c] = _mm256_add_ps(_mm256_mul_ps(s.c[c], FiniteFactor<Blend::kSource>(c, s, d)),
                                     _mm256_mul_ps(d.c[c], FiniteFactor<Blend::kTarget>(c, s, d)));
        } else {
            out.c[c] = _mm256_add_ps(_mm256_mul_ps(s.c[c], Factor<0>(k, c, s, d)),
                                     _mm256_mul_ps(d.c[c], Factor<1>(k, c, s, d)));
        }
    }
    return out;
}

// All ones in the lanes where every channel is exactly zero.
BRAMBLIA_AVX2 __m256i ZeroLanes(const Planes& s)
{
    const __m256 zero = _mm256_setzero_ps();
    __m256 all = _mm256_cmp_ps(s.c[0], zero, _CMP_EQ_OQ);
    for (int c = 1; c < 4; ++c)
        all = _mm256_and_ps(all, _mm256_cmp_ps(s.c[c], zero, _CMP_EQ_OQ));
    return _mm256_castps_si256(all);
}

// All ones in the lanes of alpha exactly 1 and finite colour, which an opaque-copying blend
// leaves as they are.
BRAMBLIA_AVX2 __m256i OpaqueLanes(const Planes& s)
{
    const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
    const __m256 largest = _mm256_set1_ps(FLT_MAX);
    __m256 all = _mm256_cmp_ps(s.c[3], _mm256_set1_ps(1.0f), _CMP_EQ_OQ);
    for (int c = 0; c < 3; ++c)
        all = _mm256_and_ps(all, _mm256_cmp_ps(_mm256_and_ps(s.c[c], magnitude), largest, _CMP_LE_OQ));
    return _mm256_castps_si256(all);
}

// Eight pixels of the span, from texels to the picture; `keep` as the span's (null for none),
// `pixels` read and written whole (a masked store costs many times a whole one). With finite
// colours a clear or opaque source is told by its alpha alone.
template <bool kVertexColor, class Blend, bool kFinite>
BRAMBLIA_AVX2 void ShadeGroup(const TexelShading& k, const GroupConstants& g, const Planes& texels, __m256 offsets,
                              uint32_t* pixels, const uint32_t* keep)
{
    __m256i kept = _mm256_setzero_si256();
    if (keep)
        kept = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(keep));
    const __m256i written = _mm256_xor_si256(kept, _mm256_set1_epi32(-1));
    const Planes s = Shade<kVertexColor>(k, g, offsets, texels);
    if (g.clearBits != 0) {
        const bool byAlpha = kFinite && g.clearBits == 0xFF000000u;
        const __m256i clear =
            byAlpha ? _mm256_castps_si256(_mm256_cmp_ps(s.c[3], _mm256_setzero_ps(), _CMP_EQ_OQ)) : ZeroLanes(s);
        if (_mm256_testc_si256(clear, written))
            return;
    }
    __m256i* at = reinterpret_cast<__m256i*>(pixels);
    const __m256i old = g.readsTarget || keep ? _mm256_loadu_si256(at) : _mm256_setzero_si256();
    bool copied = !g.blend;
    if (!copied && g.opaqueCopies) {
        const __m256i opaque =
            kFinite ? _mm256_castps_si256(_mm256_cmp_ps(s.c[3], _mm256_set1_ps(1.0f), _CMP_EQ_OQ)) : OpaqueLanes(s);
        copied = _mm256_testc_si256(opaque, written);
    }
    const __m256i word = copied ? Words(s) : Words(Blended<Blend>(k, s, UnitPlanes(old)));
    // Kept pixels, and the channels the mask leaves out, get what they hold back.
    const __m256i mask = _mm256_andnot_si256(kept, g.writeMask);
    _mm256_storeu_si256(at, _mm256_or_si256(_mm256_and_si256(word, mask), _mm256_andnot_si256(mask, old)));
}

template <bool kWhole>
BRAMBLIA_AVX2 Planes GroupTexels(const GroupSampler& g)
{
    if constexpr (kWhole)
        return UnitPlanes(WholeWords(g));
    else
        return LinearPlanes(g);
}

// The groups of a span through the float path.
template <bool kVertexColor, bool kWhole, class Blend, bool kFinite>
struct FloatGroups {
    BRAMBLIA_AVX2 static void Draw(const TexelShading& k, const GroupConstants& g, const GroupSampler& sampler,
                                   __m256 offsets, uint32_t* pixels, const uint32_t* keep)
    {
        ShadeGroup<kVertexColor, Blend, kFinite>(k, g, GroupTexels<kWhole>(sampler), offsets, pixels, keep);
    }
};

// What eight texels times white at alpha A add to each channel of the picture: round(c · a · A /
// 65025) for a colour channel c of a texel of alpha a, round(a² · A² / 16581375) to the alpha.
// The colour products are whole numbers below 2^24, exact as floats, and their quotients'
// multiplications by the reciprocal never cross a whole number; the alpha's square is not exact,
// but its quotient rounds down to the exact one all the same (both tried for every product).
BRAMBLIA_AVX2 __m256i AddedLight(__m256i texels, __m256 lightAlpha)
{
    const __m256i byteMask = _mm256_set1_epi32(0xFF);
    const __m256 alphaProduct = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_srli_epi32(texels, 24)), lightAlpha);
    __m256i added = _mm256_setzero_si256();
    for (int c = 0; c < 3; ++c) {
        const __m256 channel = _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(texels, 8 * c), byteMask));
        const __m256 rounded = _mm256_add_ps(_mm256_mul_ps(channel, alphaProduct), _mm256_set1_ps(32512.0f));
        const __m256i gain = _mm256_cvttps_epi32(_mm256_mul_ps(rounded, _mm256_set1_ps(1.0f / 65025.0f)));
        added = _mm256_or_si256(added, _mm256_slli_epi32(gain, 8 * c));
    }
    const __m256 alphaRounded =
        _mm256_add_ps(_mm256_mul_ps(alphaProduct, alphaProduct), _mm256_set1_ps(8290687.0f));
    const __m256i alpha = _mm256_cvttps_epi32(_mm256_mul_ps(alphaRounded, _mm256_set1_ps(1.0f / 16581375.0f)));
    return _mm256_or_si256(added, _mm256_slli_epi32(alpha, 24));
}

// Whether any of eight texels has an alpha of nearTieValues.
BRAMBLIA_AVX2 bool NearTie(__m256i texels, __m256i nearTieValues)
{
    const __m256i alphas = _mm256_srli_epi32(texels, 24);
    const __m256i words = _mm256_permutevar8x32_epi32(nearTieValues, _mm256_srli_epi32(alphas, 5));
    const __m256i bits = _mm256_sllv_epi32(_mm256_set1_epi32(1), _mm256_and_si256(alphas, _mm256_set1_epi32(31)));
    return !_mm256_testz_si256(words, bits);
}

// The groups of a span of whole texels times white at a byte's alpha, added onto the picture: in
// whole numbers, the gains added to the picture's bytes with saturation; groups with a texel of a
// near-tie alpha through the float path.
struct LightGroups {
    BRAMBLIA_AVX2 static void Draw(const TexelShading& k, const GroupConstants& g, const GroupSampler& sampler,
                                   __m256 offsets, uint32_t* pixels, const uint32_t* keep)
    {
        const __m256i texels = WholeWords(sampler);
        if (NearTie(texels, g.nearTieValues)) {
            ShadeGroup<false, AdditiveBlend, true>(k, g, UnitPlanes(texels), offsets, pixels, keep);
            return;
        }
        __m256i kept = _mm256_setzero_si256();
        if (keep)
            kept = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(keep));
        // Texels of alpha 0 add nothing.
        const __m256i clear = _mm256_cmpeq_epi32(_mm256_and_si256(texels, _mm256_set1_epi32(int32_t(0xFF000000u))),
                                                 _mm256_setzero_si256());
        if (_mm256_testc_si256(clear, _mm256_xor_si256(kept, _mm256_set1_epi32(-1))))
            return;
        __m256i* at = reinterpret_cast<__m256i*>(pixels);
        const __m256i old = _mm256_loadu_si256(at);
        const __m256i word = _mm256_adds_epu8(old, AddedLight(texels, g.lightAlpha));
        const __m256i mask = _mm256_andnot_si256(kept, g.writeMask);
        _mm256_storeu_si256(at, _mm256_or_si256(_mm256_and_si256(word, mask), _mm256_andnot_si256(mask, old)));
    }
};

template <bool kVertexColor, class Groups>
BRAMBLIA_AVX2_KERNEL void ShadeTexels(const TexelShading& k, const TexelSpan& span)
{
    const GroupConstants g = ConstantsOf<kVertexColor>(k, span);
    GroupSampler sampler = StartGroups(*span.sampler, span.row, span.first);
    FindWindows(sampler, span.count);
    const int32_t count = span.count;
    uint32_t* const pixels = span.pixels;
    const uint32_t* const keep = span.keep;
    const __m256 eight = _mm256_set1_ps(float(kLanes));
    __m256 offsets =
        _mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(span.first), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
    int32_t done = 0;
    for (; done + kLanes <= count; done += kLanes) {
        const uint32_t* kept = keep ? keep + done : nullptr;
        // Pixels the stencil keeps all eight of are not sampled.
        if (!kept || !_mm256_testc_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(kept)), _mm256_set1_epi32(-1)))
            Groups::Draw(k, g, sampler, offsets, pixels + done, kept);
        NextGroup(sampler);
        offsets = _mm256_add_ps(offsets, eight);
    }
    const int32_t rest = count - done;
    if (rest == 0)
        return;
    // The last pixels through eight of scratch, the lanes past the span kept.
    alignas(32) uint32_t scratch[kLanes] = {};
    alignas(32) uint32_t scratchKeep[kLanes];
    std::fill(std::begin(scratchKeep), std::end(scratchKeep), ~0u);
    std::copy_n(pixels + done, rest, scratch);
    if (keep)
        std::copy_n(keep + done, rest, scratchKeep);
    else
        std::fill_n(scratchKeep, rest, 0u);
    Groups::Draw(k, g, sampler, offsets, scratch, scratchKeep);
    std::copy_n(scratch, rest, pixels + done);
}

template <bool kVertexColor, class Blend, bool kFinite>
void ShadeTexelsOf(const TexelShading& k, const TexelSpan& span)
{
    if (span.row.whole)
        ShadeTexels<kVertexColor, FloatGroups<kVertexColor, true, Blend, kFinite>>(k, span);
    else
        ShadeTexels<kVertexColor, FloatGroups<kVertexColor, false, Blend, kFinite>>(k, span);
}

template <bool kVertexColor>
void ShadeTexelsWith(const TexelShading& k, const TexelSpan& span)
{
    if (!k.FiniteColors(span)) {
        ShadeTexelsOf<kVertexColor, DrawnBlend, false>(k, span);
        return;
    }
    switch (k.blendMode) {
    case TexelShading::BlendMode::Alpha: ShadeTexelsOf<kVertexColor, AlphaBlend, true>(k, span); return;
    case TexelShading::BlendMode::Premultiplied: ShadeTexelsOf<kVertexColor, PremultipliedBlend, true>(k, span); return;
    case TexelShading::BlendMode::Additive: ShadeTexelsOf<kVertexColor, AdditiveBlend, true>(k, span); return;
    case TexelShading::BlendMode::Other: ShadeTexelsOf<kVertexColor, DrawnBlend, true>(k, span); return;
    }
}

void ShadeTexelsAvx2(const TexelShading& k, const TexelSpan& span)
{
    if (k.lightAlpha >= 0 && span.row.whole) {
        ShadeTexels<false, LightGroups>(k, span);
        return;
    }
    if (k.vertexColor)
        ShadeTexelsWith<true>(k, span);
    else
        ShadeTexelsWith<false>(k, span);
}

BRAMBLIA_AVX2_KERNEL void FetchRowAvx2(const TextureSampler& sampler, const TextureSampler::Row& row, int32_t first,
                                       int32_t count, uint32_t* out)
{
    GroupSampler g = StartGroups(sampler, row, first);
    int32_t i = 0;
    for (; i + kLanes <= count; i += kLanes) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), WholeWords(g));
        NextGroup(g);
    }
    if (i < count)
        sampler.FetchRow(row, first + i, count - i, out + i);
}

#endif

}  // namespace

TexelSpanShader TexelSpanShaderFor([[maybe_unused]] SimdLevel level)
{
#if BRAMBLIA_X86
    if (UsesAvx2(level))
        return &ShadeTexelsAvx2;
#endif
    return nullptr;
}

TexelRowFetcher TexelRowFetcherFor([[maybe_unused]] SimdLevel level)
{
#if BRAMBLIA_X86
    if (UsesAvx2(level))
        return &FetchRowAvx2;
#endif
    return &FetchRowScalar;
}

}  // namespace platform::render
