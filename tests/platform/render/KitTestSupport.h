// A running renderer kit on a small picture with the engine's five programs, its uniforms and
// vertex layouts, the engine's two-dimensional projection, and helpers to draw quads and check
// pixels. Every test of the fixture runs on each backend: the software rasteriser, and OpenGL
// through a headless context of the kit's own (Mesa's llvmpipe where there is no GPU).
#pragma once

#include "platform/render/RenderKit.h"
#include "platform/render/RenderState.h"
#include "tests/support/engine/PixelPrint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kittest {

using platform::render::BuiltinProgram;
using platform::render::Pixel;
using platform::render::PixelRect;

// Collects the kit's log lines while it exists.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& Lines() const;
    // Whether some line contains `text`.
    bool Contains(const std::string& text) const;
};

// Column-major orthographic projection of a width x height screen, y down from the top.
void OrthoProjection(float width, float height, float out[16]);

// The engine's state words.
inline constexpr uint64_t kFilledRectState = 0x000100400656500F;
inline constexpr uint64_t kLineState = 0x020200400656500F;
inline constexpr uint64_t kImmediateSurfaceState = 0x000100400000000F;
inline constexpr uint64_t kBatchedQuadState = 0x000000400000000F;

inline constexpr Pixel kBackground{10, 20, 30, 255};

// GL's filtering and blending round in 8-bit steps of their own; results that involve either may
// differ from the software rasteriser's by this much per channel. Everything else is exact.
inline constexpr int kGlRoundingTolerance = 2;

inline const auto kBackends =
    ::testing::Values(platform::render::BackendKind::Software, platform::render::BackendKind::OpenGL);
std::string BackendName(const ::testing::TestParamInfo<platform::render::BackendKind>& info);

// Whether every channel of `actual` is within `tolerance` of `expected`.
::testing::AssertionResult PixelNear(Pixel actual, Pixel expected, int tolerance);

class KitTest : public ::testing::TestWithParam<platform::render::BackendKind> {
protected:
    static constexpr uint32_t kWidth = 32;
    static constexpr uint32_t kHeight = 32;

    void SetUp() override;
    void TearDown() override;

    platform::render::ProgramHandle Program(BuiltinProgram program) const { return m_programs[int(program)]; }

    void SetColor(Pixel color);
    void SetBrightness(float value);
    // 16 floats as the colour-matrix uniform takes them.
    void SetColorMatrix(const float matrix[16]);
    void SetIdentityColorMatrix();
    void SetVec4(platform::render::UniformHandle uniform, float x);

    // Builds a texture of width x height from RGBA bytes, rows in upload order.
    platform::render::TextureHandle MakeTexture(uint32_t width, uint32_t height, const std::vector<uint8_t>& rgba,
                                                bool mips = false);

    // Submits a quad (x, y)-(x + w, y + h) as a four-vertex triangle strip with the program's
    // layout: texture coordinates (u0, v0) at the top left to (u1, v1) at the bottom right, the
    // given vertex colour and normal.
    struct Quad {
        float x = 0, y = 0, w = 0, h = 0;
        float u0 = 0, v0 = 1, u1 = 1, v1 = 0;
        Pixel vertexColor{255, 255, 255, 255};
        float normal[3] = {0, 0, 1};
    };
    void DrawQuad(BuiltinProgram program, uint64_t state, const Quad& quad);
    // As DrawQuad with ColorFill and the filled-rectangle state word, in `color`.
    void FillRect(float x, float y, float w, float h, Pixel color, uint64_t state = kFilledRectState);

    const platform::render::VertexLayout& LayoutFor(BuiltinProgram program) const;

    Pixel At(int32_t x, int32_t y) const { return kit.GetFramebuffer().GetPixel(x, y); }
    // A pixel that blending or filtering made: exact on the software backend, within
    // kGlRoundingTolerance on OpenGL.
    ::testing::AssertionResult Rounded(Pixel actual, Pixel expected) const;
    // Every pixel of the picture is `inside` within `rect` and `outside` elsewhere.
    void ExpectRegion(const PixelRect& rect, Pixel inside, Pixel outside = kBackground) const;

    platform::render::RenderKit kit;
    platform::render::UniformHandle m_color, m_brightness, m_colorMatrix, m_swapRedBlue, m_visibleWidth, m_sampler;
    platform::render::VertexLayout m_position, m_textured, m_colored, m_lit;

private:
    platform::render::ProgramHandle m_programs[platform::render::kBuiltinProgramCount];
};

}  // namespace kittest
