// How a draw combines with what is already in the picture: the engine's blend modes, the write
// mask and the draw-at-most-once stencil.
#include "KitTestSupport.h"

#include "platform/render/StencilState.h"

namespace kittest {
namespace {

using namespace platform::render;

class Blend : public KitTest {};

TEST_P(Blend, EachEngineBlendModeGivesTheExpectedPixelOverAKnownBackground)
{
    // Source (200, 100, 50, 128) over (100, 150, 200, 160); each expected channel is
    // source * source factor + destination * destination factor, rounded.
    const Pixel background{100, 150, 200, 160};
    const Pixel source{200, 100, 50, 128};
    struct Case {
        const char* name;
        uint64_t blendBits;
        Pixel expected;
    };
    const Case cases[] = {
        {"alpha", 0x6565000, {150, 125, 125, 144}},
        {"additive", 0x2525000, {200, 200, 225, 224}},
        {"premultiplied", 0x6262000, {250, 175, 150, 208}},
        {"multiply", 0x1919000, {78, 59, 39, 80}},
        {"multiply over", 0x6969000, {128, 134, 139, 160}},
        {"none", 0, source},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillRect(4, 4, 8, 8, background, kImmediateSurfaceState);
        FillRect(6, 6, 2, 2, source, kImmediateSurfaceState | c.blendBits);
        EXPECT_EQ(At(6, 6), c.expected);
        EXPECT_EQ(At(7, 7), c.expected);
        EXPECT_EQ(At(5, 5), background);
        kit.Frame();
    }
}

TEST_P(Blend, OpaqueResultsSaturateInsteadOfWrapping)
{
    FillRect(0, 0, 4, 4, {200, 200, 200, 255}, kImmediateSurfaceState);
    FillRect(0, 0, 4, 4, {200, 100, 0, 255}, kImmediateSurfaceState | 0x2525000);
    EXPECT_EQ(At(1, 1), (Pixel{255, 255, 200, 255}));
}

TEST_P(Blend, WriteMaskKeepsTheChannelsItLeavesOut)
{
    const Pixel background{100, 150, 200, 160};
    const Pixel source{1, 2, 3, 4};
    struct Case {
        uint64_t mask;
        Pixel expected;
    };
    const Case cases[] = {
        {kStateWriteR | kStateWriteA, {1, 150, 200, 4}},
        {kStateWriteG | kStateWriteB, {100, 2, 3, 160}},
        {0, background},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        FillRect(0, 0, 4, 4, background, kImmediateSurfaceState);
        FillRect(0, 0, 4, 4, source, (kImmediateSurfaceState & ~kStateWriteRgba) | c.mask);
        EXPECT_EQ(At(2, 2), c.expected);
        kit.Frame();
    }
}

TEST_P(Blend, WorldStencilWordLetsEachPixelBeDrawnOnce)
{
    constexpr uint32_t kWorldStencil = 0x21168080;
    const Pixel half{255, 255, 255, 128};
    const Pixel once{133, 138, 143, 191};

    // Two overlapping half-transparent rectangles: the overlap is blended once only.
    kit.SetStencil(kWorldStencil);
    FillRect(2, 2, 10, 10, half);
    kit.SetStencil(kWorldStencil);
    FillRect(6, 6, 10, 10, half);
    EXPECT_EQ(At(8, 8), once);
    EXPECT_EQ(At(14, 14), once);
    EXPECT_EQ(kit.GetFramebuffer().GetStencil(8, 8), 0x80);

    // Without the stencil word the same overlap is blended twice.
    FillRect(6, 6, 10, 10, half);
    EXPECT_NE(At(8, 8), once);

    // The next frame's clear empties the stencil again.
    kit.Frame();
    kit.SetStencil(kWorldStencil);
    FillRect(2, 2, 10, 10, half);
    EXPECT_EQ(At(8, 8), once);
}

INSTANTIATE_TEST_SUITE_P(Backends, Blend, kBackends, BackendName);

}  // namespace
}  // namespace kittest
