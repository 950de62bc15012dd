// The integer span writers against the per-pixel float blender they stand in for: for every pair
// of blend factors, random bytes, write masks and kept pixels, each instruction set writes exactly
// the bytes the float blender writes.
#include "platform/render/PixelBlender.h"
#include "platform/render/SpanKernels.h"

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

TEST(SpanKernels, EveryInstructionSetWritesWhatTheFloatBlenderWrites)
{
    std::mt19937 random(7);
    // An odd count, so that the wide loops leave a tail for the narrower ones.
    constexpr size_t kCount = 45;
    const SimdLevel levels[] = {SimdLevel::Scalar, SimdLevel::Sse2, SimdLevel::Avx2};
    int checked = 0;
    for (BlendFactor colorSource : kFactors) {
        for (BlendFactor colorTarget : kFactors) {
            RenderState state;
            state.blend = (checked % 11) != 0;
            state.srcRgb = colorSource;
            state.dstRgb = colorTarget;
            state.srcAlpha = kFactors[random() % 10];
            state.dstAlpha = kFactors[random() % 10];
            state.writeMask = static_cast<uint8_t>(checked % 7 == 0 ? random() % 16 : 0xF);
            std::vector<uint32_t> target(kCount), source(kCount), keep(kCount);
            for (size_t i = 0; i < kCount; ++i) {
                target[i] = random();
                source[i] = random();
                // Whole bytes at the ends of the range as well.
                if (i % 9 == 0)
                    source[i] |= 0xFF000000u;
                if (i % 13 == 0)
                    target[i] &= 0x00FFFF00u;
                keep[i] = random() % 5 == 0 ? ~0u : 0u;
            }
            const std::vector<uint32_t> expected = Reference(state, target, source, keep);
            const SpanBlend blend(state);
            for (SimdLevel level : levels) {
                std::vector<uint32_t> written = target;
                SpanWriterFor(level)(written.data(), source.data(), keep.data(), int32_t(kCount), blend);
                ASSERT_EQ(written, expected) << "level " << int(level) << ", factors " << int(colorSource) << " "
                                             << int(colorTarget) << " " << int(state.srcAlpha) << " "
                                             << int(state.dstAlpha) << ", blend " << state.blend << ", mask "
                                             << int(state.writeMask);
                written = target;
                SpanWriterFor(level)(written.data(), source.data(), nullptr, int32_t(kCount), blend);
                EXPECT_EQ(written, Reference(state, target, source, std::vector<uint32_t>(kCount, 0)));
            }
            ++checked;
        }
    }
    EXPECT_EQ(checked, 100);
}

}  // namespace
