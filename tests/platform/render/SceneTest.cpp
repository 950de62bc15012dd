// A scene of a few thousand mixed draws (filled, textured, blended, rotated, scissored,
// stencilled, lines, runs of small vertex-coloured glyph quads as text is drawn; two frames of
// 1500) on every backend: the software rasteriser's tiles on worker threads give the
// single-threaded picture byte for byte, and OpenGL's picture matches it within the stated
// tolerance.
#include "KitTestSupport.h"

#include "platform/render/StencilState.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace kittest {
namespace {

using namespace platform::render;

constexpr uint32_t kSceneWidth = 320;
constexpr uint32_t kSceneHeight = 200;
constexpr int kDraws = 1500;
constexpr uint32_t kWorldStencil = 0x21168080;
// The engine's surface blend bits, none included.
constexpr uint64_t kBlendBits[] = {0, 0x6565000, 0x2525000, 0x6262000, 0x1919000, 0x6969000};
constexpr uint32_t kSamplers[] = {0x400, 0x540, 0x40A, 0x54A};
// Single draws come out of GL exactly as out of the rasteriser (the kit's other tests compare
// them exactly); now and then GL's 8-bit blending rounds a channel the other way, and over
// thousands of layered blended draws such steps add up to this much per channel.
constexpr int kGlSceneTolerance = 4;

// The same numbers on every run and every backend.
class SceneRandom {
public:
    uint32_t Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return (m_state >> 16) & 0x7FFF;
    }
    uint32_t Below(uint32_t bound) { return Next() % bound; }
    float Range(float low, float high) { return low + (high - low) * float(Next()) / 32767.0f; }
    Pixel Color() { return {uint8_t(Next()), uint8_t(Next()), uint8_t(Next()), uint8_t(Next())}; }

private:
    uint32_t m_state = 12345;
};

// Smooth gradients with some transparency, as pictures are.
std::vector<uint8_t> PatternTexels(uint32_t size, uint32_t seed)
{
    std::vector<uint8_t> texels;
    for (uint32_t y = 0; y < size; ++y) {
        for (uint32_t x = 0; x < size; ++x) {
            for (uint32_t channel : {x * 255 / size, y * 255 / size, seed * 60, seed % 2 ? 255 : 64 + (x + y) * 96 / size})
                texels.push_back(uint8_t(channel));
        }
    }
    return texels;
}

// The next mip level: each texel the mean of four.
std::vector<uint8_t> HalfSize(const std::vector<uint8_t>& texels, uint32_t size)
{
    const uint32_t half = size / 2;
    std::vector<uint8_t> out(size_t(half) * half * 4);
    for (uint32_t y = 0; y < half; ++y)
        for (uint32_t x = 0; x < half; ++x)
            for (uint32_t c = 0; c < 4; ++c) {
                const auto at = [&](uint32_t sx, uint32_t sy) { return texels[(size_t(sy) * size + sx) * 4 + c]; };
                const int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
                out[(size_t(y) * half + x) * 4 + c] = uint8_t((sum + 2) / 4);
            }
    return out;
}

class Scene {
public:
    explicit Scene(KitRig& rig) : m_rig(rig)
    {
        for (uint32_t i = 0; i < 3; ++i) {
            const uint32_t size = 8u << i;
            m_textures[i] = rig.MakeTexture(size, size, PatternTexels(size, i + 1), i == 2);
            if (i != 2)
                continue;
            std::vector<uint8_t> level = PatternTexels(size, i + 1);
            for (uint32_t mip = 1; size >> mip; ++mip) {
                level = HalfSize(level, size >> (mip - 1));
                rig.kit.UpdateTexture2D(m_textures[i], mip, 0, 0, size >> mip, size >> mip, level.data(), level.size());
            }
        }
    }

    // Two frames of the scene; the picture of the second stays.
    void Draw()
    {
        for (int frame = 0; frame < 2; ++frame) {
            DrawMany(kDraws);
            if (frame == 0)
                m_rig.kit.Frame();
        }
    }

    void DrawMany(int draws)
    {
        for (int draw = 0; draw < draws; ++draw)
            DrawOne();
    }

private:
    KitRig::Quad RandomQuad()
    {
        KitRig::Quad quad;
        quad.x = m_random.Range(-20, float(kSceneWidth));
        quad.y = m_random.Range(-20, float(kSceneHeight));
        quad.w = m_random.Range(1, 60);
        quad.h = m_random.Range(1, 60);
        quad.u0 = m_random.Range(-0.5f, 1);
        quad.u1 = quad.u0 + m_random.Range(0.1f, 2);
        quad.v0 = m_random.Range(0, 1.5f);
        quad.v1 = quad.v0 - m_random.Range(0.1f, 2);
        quad.vertexColor = m_random.Color();
        quad.normal[2] = m_random.Range(-0.3f, 1.2f);
        return quad;
    }

    void Textured(BuiltinProgram program)
    {
        m_rig.SetColor(m_random.Color());
        m_rig.kit.SetTexture(m_textures[m_random.Below(3)], kSamplers[m_random.Below(4)]);
        m_rig.DrawQuad(program, kImmediateSurfaceState | kBlendBits[m_random.Below(6)], RandomQuad());
    }

    // A run of glyph-sized quads in one list draw, as the batcher sends text.
    void Text()
    {
        const uint32_t glyphs = 4 + m_random.Below(20);
        const VertexLayout& layout = m_rig.LayoutFor(BuiltinProgram::VertexColoredTexture);
        TransientVertexBuffer buffer;
        ASSERT_TRUE(m_rig.kit.AllocTransientVertexBuffer(buffer, glyphs * 6, layout));
        float x = std::floor(m_random.Range(0, float(kSceneWidth)));
        const float y = std::floor(m_random.Range(0, float(kSceneHeight)));
        const Pixel color = m_random.Color();
        for (uint32_t g = 0; g < glyphs; ++g, x += 7) {
            const float u = float(m_random.Below(4)) / 4;
            const float corners[6][4] = {{x, y, u, 1},
                                         {x + 8, y, u + 0.25f, 1},
                                         {x + 8, y + 8, u + 0.25f, 0.75f},
                                         {x, y, u, 1},
                                         {x + 8, y + 8, u + 0.25f, 0.75f},
                                         {x, y + 8, u, 0.75f}};
            for (int k = 0; k < 6; ++k) {
                uint8_t* out = buffer.data + (g * 6 + k) * layout.GetStride();
                const float values[5] = {corners[k][0], corners[k][1], 0, corners[k][2], corners[k][3]};
                std::memcpy(out, values, sizeof values);
                const uint8_t bytes[4] = {color.r, color.g, color.b, color.a};
                std::memcpy(out + sizeof values, bytes, 4);
            }
        }
        m_rig.kit.SetTexture(m_textures[1], 0x540);
        m_rig.kit.SetState(kBatchedQuadState | 0x6565000);
        m_rig.kit.SetVertexBuffer(buffer, 0, glyphs * 6);
        m_rig.kit.Submit(m_rig.Program(BuiltinProgram::VertexColoredTexture));
    }

    void Line()
    {
        m_rig.SetColor(m_random.Color());
        TransientVertexBuffer buffer;
        ASSERT_TRUE(m_rig.kit.AllocTransientVertexBuffer(buffer, 2, m_rig.LayoutFor(BuiltinProgram::ColorFill)));
        // Whole-pixel ends, as the engine's lines have; short, as GL snaps ends to 1/256 pixel and
        // a long sloped line may then pass a pixel border on the other side.
        const float x = float(m_random.Below(kSceneWidth));
        const float y = float(m_random.Below(kSceneHeight));
        const float ends[6] = {x, y, 0, x + float(m_random.Below(61)) - 30, y + float(m_random.Below(61)) - 30, 0};
        std::memcpy(buffer.data, ends, sizeof ends);
        m_rig.kit.SetState(kLineState);
        m_rig.kit.SetVertexBuffer(buffer, 0, 2);
        m_rig.kit.Submit(m_rig.Program(BuiltinProgram::ColorFill));
    }

    void Rotated()
    {
        const float angle = m_random.Range(0, 6.2831853f);
        const float c = std::cos(angle), s = std::sin(angle);
        const float px = m_random.Range(0, kSceneWidth), py = m_random.Range(0, kSceneHeight);
        const float transform[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, px - c * px + s * py, py - s * px - c * py, 0, 1};
        m_rig.kit.SetTransform(transform);
        Textured(BuiltinProgram::ColoredTexture);
    }

    void DrawOne()
    {
        switch (m_random.Below(10)) {
        case 0:
        case 1: {
            const KitRig::Quad quad = RandomQuad();
            m_rig.FillRect(quad.x, quad.y, quad.w, quad.h, m_random.Color());
            return;
        }
        case 2: Textured(BuiltinProgram::ColoredTexture); return;
        case 3: Text(); return;
        case 4: Rotated(); return;
        case 5: Line(); return;
        case 6:
            m_rig.kit.SetScissor(uint16_t(m_random.Below(kSceneWidth)), uint16_t(m_random.Below(kSceneHeight)),
                                 uint16_t(m_random.Below(120)), uint16_t(m_random.Below(120)));
            Textured(BuiltinProgram::VertexColoredTexture);
            return;
        case 7:
            m_rig.kit.SetStencil(kWorldStencil);
            Textured(BuiltinProgram::ColoredTexture);
            return;
        case 8: Textured(BuiltinProgram::NormalTexture); return;
        default:
            m_rig.SetVec4(m_rig.m_visibleWidth, m_random.Range(0.2f, 1));
            m_rig.SetVec4(m_rig.m_swapRedBlue, float(m_random.Below(2)));
            Textured(BuiltinProgram::ColoredTextureAnzu);
            return;
        }
    }

    KitRig& m_rig;
    SceneRandom m_random;
    TextureHandle m_textures[3];
};

struct Picture {
    std::vector<uint8_t> rgba;
    std::vector<uint8_t> stencil;
};

Picture DrawSceneOn(const BackendSetup& backend)
{
    KitRig rig;
    rig.Start(backend, kSceneWidth, kSceneHeight);
    Scene scene(rig);
    scene.Draw();
    Picture picture;
    const Framebuffer& framebuffer = rig.kit.GetFramebuffer();
    picture.rgba = framebuffer.GetRgba();
    for (uint32_t y = 0; y < kSceneHeight; ++y)
        for (uint32_t x = 0; x < kSceneWidth; ++x)
            picture.stencil.push_back(framebuffer.GetStencil(int32_t(x), int32_t(y)));
    rig.Stop();
    return picture;
}

TEST(KitScene, TilesOnWorkerThreadsGiveTheSingleThreadedPictureByteForByte)
{
    const Picture single = DrawSceneOn(kSoftware);
    ASSERT_FALSE(HasFatalFailure());
    for (uint32_t threads : {2u, 3u, 8u}) {
        const Picture tiled = DrawSceneOn({BackendKind::Software, threads, "tiles"});
        EXPECT_TRUE(tiled.rgba == single.rgba) << threads << " threads";
        EXPECT_TRUE(tiled.stencil == single.stencil) << threads << " threads";
    }
}

// A row of quads across the picture at `y`, each showing the whole of `texture`.
void DrawTextureRow(KitRig& rig, TextureHandle texture, float y)
{
    rig.SetColor({255, 255, 255, 255});
    for (uint32_t i = 0; i < 12; ++i) {
        rig.kit.SetTexture(texture, 0x540);
        KitRig::Quad quad;
        quad.x = float(i * 25);
        quad.y = y;
        quad.w = 40;
        quad.h = 40;
        rig.DrawQuad(BuiltinProgram::ColoredTexture, kImmediateSurfaceState, quad);
    }
}

// Frames of the scene with a texture that changes, goes and comes back between and within them,
// and a new picture size; the picture is read after every other frame. The threads draw a frame
// while the next one is recorded, and a change to a texture or the picture waits for that.
std::vector<std::vector<uint8_t>> DrawChangingFramesOn(const BackendSetup& backend)
{
    constexpr uint32_t kSize = 16;
    KitRig rig;
    rig.Start(backend, kSceneWidth, kSceneHeight);
    Scene scene(rig);
    TextureHandle changing = rig.MakeTexture(kSize, kSize, PatternTexels(kSize, 7));
    std::vector<std::vector<uint8_t>> pictures;
    const auto drawRow = [&](float y) { DrawTextureRow(rig, changing, y); };
    for (uint32_t frame = 0; frame < 8; ++frame) {
        scene.DrawMany(200);
        // A row drawn before the texture changes keeps the texels it was drawn with.
        drawRow(float(frame * 20));
        const std::vector<uint8_t> texels = PatternTexels(kSize, frame);
        rig.kit.UpdateTexture2D(changing, 0, 0, 0, kSize, kSize, texels.data(), texels.size());
        drawRow(float(frame * 20 + 30));
        if (frame == 2) {
            rig.kit.DestroyTexture(changing);
            changing = rig.MakeTexture(kSize, kSize, PatternTexels(kSize, 9));
        }
        if (frame == 4)
            rig.kit.Reset(kSceneWidth - 30, kSceneHeight + 50);
        scene.DrawMany(100);
        rig.kit.Frame();
        if (frame % 2 == 1)
            pictures.push_back(rig.kit.GetFramebuffer().GetRgba());
    }
    rig.Stop();
    return pictures;
}

TEST(KitScene, FramesDrawnWhileTheNextIsRecordedGiveTheSingleThreadedPictures)
{
    const std::vector<std::vector<uint8_t>> single = DrawChangingFramesOn(kSoftware);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(single.size(), 4u);
    for (uint32_t threads : {2u, 8u}) {
        const std::vector<std::vector<uint8_t>> tiled = DrawChangingFramesOn({BackendKind::Software, threads, "bands"});
        ASSERT_EQ(tiled.size(), single.size()) << threads << " threads";
        for (size_t i = 0; i < single.size(); ++i)
            EXPECT_TRUE(tiled[i] == single[i]) << threads << " threads, picture " << i;
    }
}

// What a caller may do the moment a frame is handed to the threads, while they may still draw it
// into the picture with the texture: each of these waits for that frame first.
enum class RightAfterTheFrame { Resize, UpdateTexture, DestroyTexture, CreateTextures, Shutdown };

std::vector<uint8_t> DrawThenRightAfterTheFrameOn(const BackendSetup& backend, RightAfterTheFrame action)
{
    constexpr uint32_t kSize = 16;
    KitRig rig;
    rig.Start(backend, kSceneWidth, kSceneHeight);
    Scene scene(rig);
    const TextureHandle texture = rig.MakeTexture(kSize, kSize, PatternTexels(kSize, 7));
    scene.DrawMany(kDraws);
    for (int row = 0; row < 6; ++row)
        DrawTextureRow(rig, texture, float(row * 35));
    rig.kit.Frame();
    switch (action) {
    case RightAfterTheFrame::Resize: rig.kit.Reset(kSceneWidth + 40, kSceneHeight - 20); break;
    case RightAfterTheFrame::UpdateTexture: {
        const std::vector<uint8_t> texels = PatternTexels(kSize, 3);
        rig.kit.UpdateTexture2D(texture, 0, 0, 0, kSize, kSize, texels.data(), texels.size());
        break;
    }
    case RightAfterTheFrame::DestroyTexture: rig.kit.DestroyTexture(texture); break;
    case RightAfterTheFrame::CreateTextures:
        // Enough for the kit's texture table to grow and move the texture the frame reads.
        for (uint32_t i = 0; i < 64; ++i)
            rig.MakeTexture(kSize, kSize, PatternTexels(kSize, i));
        break;
    case RightAfterTheFrame::Shutdown: rig.Stop(); return rig.kit.GetFramebuffer().GetRgba();
    }
    rig.kit.Frame();
    std::vector<uint8_t> picture = rig.kit.GetFramebuffer().GetRgba();
    rig.Stop();
    return picture;
}

TEST(KitScene, WhatFollowsAFrameAtOnceWaitsForItsDrawing)
{
    const struct {
        RightAfterTheFrame action;
        const char* name;
    } cases[] = {
        {RightAfterTheFrame::Resize, "a new picture size"},
        {RightAfterTheFrame::UpdateTexture, "a changed texture"},
        {RightAfterTheFrame::DestroyTexture, "a destroyed texture"},
        {RightAfterTheFrame::CreateTextures, "new textures"},
        {RightAfterTheFrame::Shutdown, "a shutdown"},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> single = DrawThenRightAfterTheFrameOn(kSoftware, c.action);
        ASSERT_FALSE(single.empty()) << c.name;
        const std::vector<uint8_t> bands = DrawThenRightAfterTheFrameOn({BackendKind::Software, 8, "bands"}, c.action);
        EXPECT_TRUE(bands == single) << c.name;
    }
}

// A kit let go without Shutdown right after a frame: its threads may still be drawing that frame
// with the kit's textures, which must outlive the drawing.
TEST(KitScene, AKitLetGoWhileItsFrameIsDrawnOutlivesTheDrawing)
{
    for (int round = 0; round < 4; ++round) {
        auto rig = std::make_unique<KitRig>();
        rig->Start({BackendKind::Software, 8, "bands"}, kSceneWidth, kSceneHeight);
        Scene scene(*rig);
        scene.DrawMany(kDraws);
        rig->kit.Frame();
        rig.reset();
    }
}

TEST(KitScene, OpenGLMatchesTheSoftwarePictureWithinTheTolerance)
{
    const Picture software = DrawSceneOn(kSoftware);
    const Picture gl = DrawSceneOn(kOpenGL);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(gl.rgba.size(), software.rgba.size());
    int worst = 0;
    size_t outside = 0;
    size_t differing = 0;
    for (size_t i = 0; i < software.rgba.size(); i += 4) {
        int most = 0;
        for (size_t c = 0; c < 4; ++c)
            most = std::max(most, std::abs(int(gl.rgba[i + c]) - int(software.rgba[i + c])));
        worst = std::max(worst, most);
        differing += most != 0;
        outside += most > kGlSceneTolerance;
    }
    std::printf("scene: %zu of %zu pixels differ, worst by %d\n", differing, software.rgba.size() / 4, worst);
    EXPECT_EQ(outside, 0u) << "pixels further than " << kGlSceneTolerance << " from the software picture";
    EXPECT_TRUE(gl.stencil == software.stencil);
}

}  // namespace
}  // namespace kittest
