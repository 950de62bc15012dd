// A running renderer kit on a small picture with the engine's five programs, its uniforms and
// vertex layouts, the engine's two-dimensional projection, and helpers to draw quads and check
// pixels. Every test of the fixture runs on each backend: the software rasteriser, and OpenGL
// through a headless context of the kit's own (Mesa's llvmpipe where there is no GPU).
#pragma once

#include "platform/render/RenderKit.h"
#include "platform/render/RenderState.h"
#include "tests/support/engine/PixelPrint.h"

#include <gtest/gtest.h>

#include <ostream>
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

// A backend as the kit's tests run it: the software rasteriser on the calling thread or by tiles
// on worker threads, or OpenGL through a headless context of the kit's own. Pixel tests run on the
// single-threaded rasteriser and on OpenGL; the scene test shows the tiles give the same bytes.
struct BackendSetup {
    platform::render::BackendKind kind;
    uint32_t threads;
    const char* name;
};

inline constexpr BackendSetup kSoftware{platform::render::BackendKind::Software, 1, "Software"};
inline constexpr BackendSetup kOpenGL{platform::render::BackendKind::OpenGL, 0, "OpenGL"};
inline const auto kBackends = ::testing::Values(kSoftware, kOpenGL);
std::string BackendName(const ::testing::TestParamInfo<BackendSetup>& info);
void PrintTo(const BackendSetup& backend, std::ostream* out);

// A kit running on one backend with the engine's programs, uniforms, layouts and projection.
class KitRig {
public:
    // Starts the kit on `backend` with a picture of width x height, cleared to kBackground each
    // frame. Fails the running test when it cannot.
    void Start(const BackendSetup& backend, uint32_t width, uint32_t height);
    // As above, on the backend `choice` names (OpenGL over a window's context, say).
    void Start(const platform::render::BackendChoice& choice, uint32_t width, uint32_t height);
    void Stop() { kit.Shutdown(); }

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

    platform::render::RenderKit kit;
    platform::render::UniformHandle m_color, m_brightness, m_colorMatrix, m_swapRedBlue, m_visibleWidth, m_sampler;
    platform::render::VertexLayout m_position, m_textured, m_colored, m_lit;

private:
    platform::render::ProgramHandle m_programs[platform::render::kBuiltinProgramCount];
};

// The kit's tests: each runs on every backend of kBackends.
class KitTest : public ::testing::TestWithParam<BackendSetup>, public KitRig {
protected:
    static constexpr uint32_t kWidth = 32;
    static constexpr uint32_t kHeight = 32;

    void SetUp() override { Start(GetParam(), kWidth, kHeight); }
    void TearDown() override { Stop(); }

    Pixel At(int32_t x, int32_t y) const { return kit.GetFramebuffer().GetPixel(x, y); }
    // Every pixel of the picture is `inside` within `rect` and `outside` elsewhere.
    void ExpectRegion(const PixelRect& rect, Pixel inside, Pixel outside = kBackground) const;
};

}  // namespace kittest
