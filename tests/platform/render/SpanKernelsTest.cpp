// The integer span writers against the per-pixel float blender they stand in for: for every
// combination of the four blend factors, random bytes, write masks and kept pixels, and runs of
// opaque and clear sources (which the writers take without blending), each instruction set writes
// exactly the bytes the float blender writes. The span stencil tests against the per-pixel one.
#include "platform/render/PixelBlender.h"
#include "platform/render/SpanKernels.h"
#include "platform/render/StencilState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using namespace platform::render;

constexpr BlendFactor kFactors[] = {
    BlendFactor::Zero,     BlendFactor::One,         BlendFactor::SrcColor, BlendFactor::InvSrcColor,
    BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha, BlendFactor::DstAlpha, BlendFactor::InvDstAlpha,
    BlendFactor::DstColor, BlendFactor::InvDstColor,
};

// Pixels the float blender writes one by one.
std::vector<uint32_t> Reference(const RenderState& state, std::vector<uint32_t> target, const std::vector<uint32_t>& source,
                                const std::vector<uint32_t>& keep)
{
    const PixelBlender blender(state);
    for (size_t i = 0; i < target.size(); ++i) {
        if (keep[i] == 0)
            blender.Write(reinterpret_cast<uint8_t*>(&target[i]), WordToUnit(source[i]));
    }
    return target;
}

// What the sources of a case are like: runs of one kind as long as the widest writer's step, so
// that whole steps are opaque or clear, with a pixel of another kind now and then.
enum class Sources { Random, Opaque, ClearAlpha, Zero, Mixed };
constexpr Sources kSourceKinds[] = {Sources::Random, Sources::Opaque, Sources::ClearAlpha, Sources::Zero, Sources::Mixed};

uint32_t SourceWord(Sources kind, size_t i, std::mt19937& random)
{
    const uint32_t word = random();
    switch (kind) {
    case Sources::Random:
        // Whole bytes at the ends of the range as well.
        return i % 9 == 0 ? word | 0xFF000000u : word;
    case Sources::Opaque: return i == 20 ? word & 0xFEFFFFFFu : word | 0xFF000000u;
    case Sources::ClearAlpha: return i == 20 ? word | 0x01000000u : word & 0x00FFFFFFu;
    case Sources::Zero: return i == 20 ? 0x00000100u : 0u;
    case Sources::Mixed: return (i / 8) % 3 == 0 ? word | 0xFF000000u : ((i / 8) % 3 == 1 ? 0u : word & 0x00FFFFFFu);
    }
    return word;
}

// Each instruction set's writer against the float blender for sources of `kind`, with kept pixels
// and without.
void ExpectWritersMatchTheBlender(const RenderState& state, Sources kind, std::mt19937& random)
{
    // An odd count, so that the wide loops leave a tail for the narrower ones.
    constexpr size_t kCount = 45;
    std::vector<uint32_t> target(kCount), source(kCount), keep(kCount);
    for (size_t i = 0; i < kCount; ++i) {
        target[i] = random();
        source[i] = SourceWord(kind, i, random);
        if (i % 13 == 0)
            target[i] &= 0x00FFFF00u;
        keep[i] = random() % 5 == 0 ? ~0u : 0u;
    }
    const std::vector<uint32_t> noneKept(kCount, 0);
    const std::vector<uint32_t>* const keeps[] = {&keep, &noneKept};
    const SpanBlend blend(state);
    for (const SimdLevel level : {SimdLevel::Scalar, SimdLevel::Sse2, SimdLevel::Avx2}) {
        for (const std::vector<uint32_t>* kept : keeps) {
            std::vector<uint32_t> written = target;
            SpanWriterFor(level)(written.data(), source.data(), kept == &keep ? keep.data() : nullptr,
                                 int32_t(kCount), blend);
            ASSERT_EQ(written, Reference(state, target, source, *kept))
                << "level " << int(level) << ", factors " << int(state.srcRgb) << " " << int(state.dstRgb) << " "
                << int(state.srcAlpha) << " " << int(state.dstAlpha) << ", blend " << state.blend << ", mask "
                << int(state.writeMask) << ", sources " << int(kind) << (kept == &keep ? ", kept" : "");
        }
    }
}

TEST(SpanKernels, EveryInstructionSetWritesWhatTheFloatBlenderWrites)
{
    std::mt19937 random(7);
    int checked = 0;
    int opaqueCopying = 0;
    int clearKeeping = 0;
    for (const BlendFactor colorSource : kFactors) {
        for (const BlendFactor colorTarget : kFactors) {
            for (const BlendFactor alphaSource : kFactors) {
                for (const BlendFactor alphaTarget : kFactors) {
                    RenderState state;
                    state.blend = (checked % 11) != 0;
                    state.srcRgb = colorSource;
                    state.dstRgb = colorTarget;
                    state.srcAlpha = alphaSource;
                    state.dstAlpha = alphaTarget;
                    state.writeMask = static_cast<uint8_t>(checked % 7 == 0 ? random() % 16 : 0xF);
                    const SpanBlend blend(state);
                    opaqueCopying += blend.opaqueCopies ? 1 : 0;
                    clearKeeping += blend.clearBits != 0 ? 1 : 0;
                    // Every kind of sources where the writers may take a shortcut, one kind elsewhere.
                    if (blend.opaqueCopies || blend.clearBits != 0) {
                        for (const Sources kind : kSourceKinds)
                            ExpectWritersMatchTheBlender(state, kind, random);
                    } else {
                        ExpectWritersMatchTheBlender(state, kSourceKinds[size_t(checked) % std::size(kSourceKinds)],
                                                     random);
                    }
                    ASSERT_FALSE(HasFatalFailure());
                    ++checked;
                }
            }
        }
    }
    EXPECT_EQ(checked, 10000);
    // Alpha, premultiplied and additive blending among them, with their shortcuts.
    EXPECT_GT(opaqueCopying, 20);
    EXPECT_GT(clearKeeping, 500);
}

// The shortcuts are taken where they hold: the engine's alpha, premultiplied and additive blending.
TEST(SpanKernels, OpaqueAndClearSourcesAreKnownForTheEnginesBlending)
{
    struct Case {
        BlendFactor source, target;
        bool opaqueCopies;
        uint32_t clearBits;
    };
    constexpr Case kCases[] = {
        {BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha, true, 0xFF000000u},
        {BlendFactor::One, BlendFactor::InvSrcAlpha, true, 0xFFFFFFFFu},
        {BlendFactor::SrcAlpha, BlendFactor::One, false, 0xFF000000u},
        {BlendFactor::One, BlendFactor::One, false, 0xFFFFFFFFu},
        {BlendFactor::DstColor, BlendFactor::Zero, false, 0u},
        {BlendFactor::One, BlendFactor::Zero, true, 0u},
    };
    for (const Case& c : kCases) {
        RenderState state;
        state.blend = true;
        state.srcRgb = state.srcAlpha = c.source;
        state.dstRgb = state.dstAlpha = c.target;
        const SpanBlend blend(state);
        EXPECT_EQ(blend.opaqueCopies, c.opaqueCopies) << int(c.source) << " " << int(c.target);
        EXPECT_EQ(blend.clearBits, c.clearBits) << int(c.source) << " " << int(c.target);
    }
}

// Every test with every pass and failure operation, over a span long enough for the wide steps and
// a tail, with references and read masks that split the stored values.
TEST(SpanKernels, TheSpanStencilTestsAndUpdatesAsThePerPixelOneDoes)
{
    std::mt19937 random(9);
    constexpr int32_t kCount = 77;
    int checked = 0;
    for (uint32_t test = uint32_t(StencilTest::Less); test <= uint32_t(StencilTest::Always); ++test) {
        for (uint32_t pass = 0; pass <= uint32_t(StencilOp::Invert); ++pass) {
            for (uint32_t fail = 0; fail <= uint32_t(StencilOp::Invert); ++fail) {
                const uint8_t reference = static_cast<uint8_t>(random());
                const uint8_t readMask = checked % 3 == 0 ? 0xFF : static_cast<uint8_t>(random());
                const StencilState stencil =
                    StencilState::Decode(StencilWord(StencilTest(test), reference, readMask, StencilOp(fail),
                                                     StencilOp::Keep, StencilOp(pass)));
                ASSERT_TRUE(stencil.enabled);
                // Values at and around the reference, at the ends of the range, and any.
                const uint8_t near[] = {reference, uint8_t(reference - 1), uint8_t(reference + 1), 0, 255};
                std::vector<uint8_t> stored(kCount);
                for (uint8_t& value : stored)
                    value = random() % 2 ? near[random() % std::size(near)] : static_cast<uint8_t>(random());
                std::vector<uint8_t> expectedStored = stored;
                std::vector<uint32_t> expectedKeep(kCount);
                for (int32_t i = 0; i < kCount; ++i)
                    expectedKeep[size_t(i)] = stencil.TestAndUpdate(expectedStored[size_t(i)]) ? 0u : ~0u;
                for (const SimdLevel level : {SimdLevel::Scalar, SimdLevel::Avx2}) {
                    std::vector<uint8_t> tested = stored;
                    std::vector<uint32_t> keep(kCount, 0x5A5A5A5Au);
                    StencilTesterFor(level)(stencil, tested.data(), kCount, keep.data());
                    ASSERT_EQ(tested, expectedStored) << "test " << test << ", pass " << pass << ", fail " << fail;
                    ASSERT_EQ(keep, expectedKeep) << "test " << test << ", pass " << pass << ", fail " << fail;
                }
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 8 * 8 * 8);
}

}  // namespace
