// The rasteriser's wide texel path against its per-pixel path: the same shapes drawn with each
// instruction set's kernels into the same picture give the same bytes and stencil values, for the
// two batcher programs with every kind of texel footprint (one texel per pixel, between texels,
// magnified past the edges, minified onto a mip level, turned), colours and matrices (out of range
// and not numbers too), blend modes, write masks and the stencil, over runs of opaque and clear
// texels, which the wide path takes without blending.
#include "platform/render/Rasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace platform::render;

constexpr uint32_t kPictureWidth = 96;
constexpr uint32_t kPictureHeight = 80;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// What the texels are like: random bytes, or premultiplied runs of 16 opaque, clear and
// translucent texels.
enum class Texels { Random, Runs };

struct TexelCase {
    const char* name;
    BuiltinProgram program;
    bool blend;
    BlendFactor source, target, alphaSource, alphaTarget;
    uint8_t writeMask;
    uint32_t stencil;
    bool clamp;
    bool point;
    uint32_t textureWidth, textureHeight;
    Texels texels;
    float color[4];
    float brightness;
    // Row by row, as the uniform holds it; empty for the identity.
    std::vector<float> matrix;
    // The vertex colours of the corners; the first stands for every corner where there is one.
    std::vector<Vec4f> vertexColors;
    bool mipLevels = true;
};

Texture MakeTexture(const TexelCase& c, std::mt19937& random)
{
    std::optional<Texture> texture =
        Texture::Create(c.textureWidth, c.textureHeight, c.mipLevels, TextureFormat::RGBA8, 16384, true);
    for (size_t mip = 0; mip < texture->GetLevelCount(); ++mip) {
        const Texture::Level& level = texture->GetLevel(mip);
        std::vector<uint8_t> rgba(size_t(level.width) * level.height * 4);
        for (size_t texel = 0; texel < rgba.size() / 4; ++texel) {
            uint8_t* t = &rgba[4 * texel];
            const uint32_t word = random();
            for (int channel = 0; channel < 4; ++channel)
                t[channel] = uint8_t(word >> (8 * channel));
            if (c.texels == Texels::Random)
                continue;
            const int run = int(texel / 16) % 3;
            t[3] = run == 0 ? 255 : (run == 1 ? 0 : t[3]);
            for (int channel = 0; channel < 3; ++channel)
                t[channel] = uint8_t(t[channel] * t[3] / 255);
        }
        TextureUpdate update;
        EXPECT_TRUE(texture->CheckUpdate(uint32_t(mip), 0, 0, level.width, level.height, rgba.data(), rgba.size(), 0,
                                         update));
        texture->Store(update);
    }
    return std::move(*texture);
}

DrawSetup MakeSetup(const TexelCase& c, const Texture& texture)
{
    DrawSetup setup;
    setup.program = c.program;
    setup.state.blend = c.blend;
    setup.state.srcRgb = c.source;
    setup.state.dstRgb = c.target;
    setup.state.srcAlpha = c.alphaSource;
    setup.state.dstAlpha = c.alphaTarget;
    setup.state.writeMask = c.writeMask;
    setup.stencil = StencilState::Decode(c.stencil);
    setup.clip = {0, 0, int32_t(kPictureWidth), int32_t(kPictureHeight)};
    setup.texture = &texture;
    setup.sampler.clampU = setup.sampler.clampV = c.clamp;
    setup.sampler.pointMag = setup.sampler.pointMin = c.point;
    for (int i = 0; i < 4; ++i)
        setup.uniforms.color[i] = c.color[i];
    setup.uniforms.brightness[0] = c.brightness;
    for (int i = 0; i < 16; ++i)
        setup.uniforms.colorMatrix[i] = c.matrix.empty() ? (i % 5 == 0 ? 1.0f : 0.0f) : c.matrix[size_t(i)];
    return setup;
}

ScreenVertex Vertex(float x, float y, float u, float v, const TexelCase& c, size_t corner)
{
    ScreenVertex vertex;
    vertex.x = x;
    vertex.y = y;
    vertex.varyings.texture = Vec4f{u, v, 0.0f, 0.0f};
    vertex.varyings.color = c.vertexColors[corner < c.vertexColors.size() ? corner : 0];
    return vertex;
}

// Draws the quad of corners 0, 1, 2, 3 as two triangles.
void DrawQuad(Rasterizer& rasterizer, const ScreenVertex (&corners)[4])
{
    const uint32_t indices[6] = {0, 1, 2, 2, 3, 0};
    AssembledDraw draw;
    draw.vertices = corners;
    draw.vertexCount = 4;
    draw.indices = indices;
    draw.indexCount = 6;
    rasterizer.DrawShape(draw, 0, Rasterizer::TrianglesInShape(draw, 0));
}

// Draws every kind of footprint with the kernels of `level`.
void DrawShapes(Framebuffer& picture, const DrawSetup& setup, const TexelCase& c, SimdLevel level)
{
    Rasterizer rasterizer(picture, setup, setup.clip, level);
    const float w = float(c.textureWidth);
    const float h = float(c.textureHeight);
    struct Rectangle {
        float x, y, width, height, u0, v0, u1, v1;
    };
    const Rectangle rectangles[] = {
        // One texel per pixel from a texel's centre, then between texels.
        {1, 1, 40, 12, 3 / w, 2 / h, 43 / w, 14 / h},
        {1, 14, 40, 12, 3.3f / w, 2.6f / h, 43.3f / w, 14.6f / h},
        // Magnified past the texture's edges, and minified onto a mip level.
        {44, 1, 50, 30, -0.4f, -0.3f, 1.6f, 1.2f},
        {2, 28, 37, 21, 0.1f, 0.2f, 2.7f, 3.1f},
        // Minified inside the texture: 2.3 texels a pixel across 64 (without mip levels, eight
        // pixels 16 or 17 texels apart).
        {60, 62, 16, 6, 0.05f, 0.3f, 0.625f, 0.4f},
    };
    for (const Rectangle& r : rectangles) {
        const ScreenVertex corners[4] = {Vertex(r.x, r.y, r.u0, r.v0, c, 0),
                                         Vertex(r.x + r.width, r.y, r.u1, r.v0, c, 1),
                                         Vertex(r.x + r.width, r.y + r.height, r.u1, r.v1, c, 2),
                                         Vertex(r.x, r.y + r.height, r.u0, r.v1, c, 3)};
        DrawQuad(rasterizer, corners);
    }
    // Turned, over the rectangles: minified, and magnified a little askew (eight pixels of a
    // row cross at most one texel row), and a line.
    rasterizer.DrawTriangle(Vertex(10, 50, -0.2f, 0.1f, c, 0), Vertex(90, 35, 1.3f, -0.4f, c, 1),
                            Vertex(60, 79, 0.7f, 1.9f, c, 2));
    rasterizer.DrawTriangle(Vertex(5, 30, 0.1f, 0.2f, c, 0), Vertex(90, 42, 0.6f, 0.3f, c, 1),
                            Vertex(20, 78, 0.2f, 0.9f, c, 2));
    // Turned inside the texture, eight pixels of a row crossing up to three texel rows.
    rasterizer.DrawTriangle(Vertex(20, 45, 0.05f, 0.1f, c, 0), Vertex(60, 60, 0.45f, 0.3f, c, 1),
                            Vertex(30, 78, 0.1f, 0.9f, c, 2));
    rasterizer.DrawLine(Vertex(3, 77, 0.05f, 0.9f, c, 0), Vertex(93, 60, 0.95f, 0.1f, c, 1));
}

// A picture of random bytes and stencil values 0 to 3 (the same for the same seed).
Framebuffer StartingPicture()
{
    std::mt19937 random(11);
    Framebuffer picture;
    picture.Resize(kPictureWidth, kPictureHeight);
    for (int32_t y = 0; y < int32_t(kPictureHeight); ++y) {
        for (int32_t x = 0; x < int32_t(kPictureWidth); ++x) {
            const uint32_t word = random();
            std::memcpy(picture.PixelAt(x, y), &word, 4);
            *picture.StencilAt(x, y) = uint8_t(random() % 4);
        }
    }
    return picture;
}

std::vector<uint8_t> Stencil(const Framebuffer& picture)
{
    std::vector<uint8_t> values;
    for (int32_t y = 0; y < int32_t(kPictureHeight); ++y) {
        for (int32_t x = 0; x < int32_t(kPictureWidth); ++x)
            values.push_back(picture.GetStencil(x, y));
    }
    return values;
}

TEST(TexelKernels, TheWidePathDrawsTheBytesOfThePerPixelPath)
{
    if (BestSimdLevel() < SimdLevel::Avx2)
        GTEST_SKIP() << "the processor has no AVX2";
    using F = BlendFactor;
    constexpr BuiltinProgram kUniform = BuiltinProgram::ColoredTexture;
    constexpr BuiltinProgram kVertex = BuiltinProgram::VertexColoredTexture;
    const uint32_t kDrawOnce = StencilWord(StencilTest::Equal, 1, 0xFF, StencilOp::Keep, StencilOp::Keep,
                                           StencilOp::IncrementWrap);
    const std::vector<float> kHueTurn = {0.6f, 0.3f, 0.1f, 0.0f, 0.2f, 0.7f, 0.1f, 0.0f,
                                         0.1f, 0.2f, 0.7f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    const std::vector<float> kWild = {1.5f, -0.7f, 0.2f, 0.1f, 0.0f, 2.0f, -1.0f, 0.0f,
                                      3e38f, 0.0f, 1.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.8f};
    const std::vector<Vec4f> kWhite = {Vec4f{1, 1, 1, 1}};
    const std::vector<Vec4f> kShaded = {Vec4f{1, 0.5f, 0.25f, 1}, Vec4f{0.2f, 0.9f, 1, 0.5f}, Vec4f{0, 0, 0, 1},
                                        Vec4f{0.4f, 0.4f, 0.8f, 0.2f}};
    const std::vector<Vec4f> kOutOfRange = {Vec4f{1.7f, -0.2f, 0.333f, 1}, Vec4f{0, 2, 1, 1}, Vec4f{kNaN, 1, 1, 1},
                                            Vec4f{1, 1, kInfinity, 0.5f}};
    const TexelCase cases[] = {
        {"premultiplied, white, nearest", kVertex, true, F::One, F::InvSrcAlpha, F::One, F::InvSrcAlpha, 0xF, 0, false,
         true, 64, 32, Texels::Runs, {1, 1, 1, 1}, 1, {}, kWhite},
        {"premultiplied, shaded, bilinear", kVertex, true, F::One, F::InvSrcAlpha, F::One, F::InvSrcAlpha, 0xF, 0,
         false, false, 64, 32, Texels::Runs, {1, 1, 1, 1}, 1, {}, kShaded},
        {"alpha, shaded, clamped, odd sizes", kVertex, true, F::SrcAlpha, F::InvSrcAlpha, F::SrcAlpha, F::InvSrcAlpha,
         0xF, 0, true, false, 37, 23, Texels::Runs, {1, 1, 1, 1}, 1, {}, kShaded},
        {"alpha, repeated odd sizes, nearest", kVertex, true, F::SrcAlpha, F::InvSrcAlpha, F::SrcAlpha,
         F::InvSrcAlpha, 0xF, 0, false, true, 37, 23, Texels::Random, {1, 1, 1, 1}, 1, {}, kShaded},
        {"additive, uniform colour", kUniform, true, F::SrcAlpha, F::One, F::SrcAlpha, F::One, 0xF, 0, false, true,
         64, 256, Texels::Runs, {1, 1, 1, 0.4f}, 1, {}, kWhite},
        {"additive, white at a byte's alpha, nearest", kUniform, true, F::SrcAlpha, F::One, F::SrcAlpha, F::One, 0xF,
         0, false, true, 64, 256, Texels::Random, {1, 1, 1, 102 / 255.0f}, 1, {}, kWhite},
        {"additive at a byte's alpha, stencil, blue masked out, clamped", kUniform, true, F::SrcAlpha, F::One,
         F::SrcAlpha, F::One, uint8_t(kStateWriteRgba & ~kStateWriteB), kDrawOnce, true, true, 37, 23, Texels::Runs,
         {1, 1, 1, 200 / 255.0f}, 1, {}, kWhite},
        {"additive at a byte's alpha, nearest, no mip levels", kUniform, true, F::SrcAlpha, F::One, F::SrcAlpha,
         F::One, 0xF, 0, false, true, 64, 64, Texels::Random, {1, 1, 1, 30 / 255.0f}, 1, {}, kWhite, false},
        {"premultiplied, colour and brightness, bilinear", kUniform, true, F::One, F::InvSrcAlpha, F::One,
         F::InvSrcAlpha, 0xF, 0, false, false, 32, 64, Texels::Runs, {1, 0.5f, 0.8f, 0.6f}, 1.3f, {}, kWhite},
        {"colour matrix", kUniform, true, F::One, F::InvSrcAlpha, F::One, F::InvSrcAlpha, 0xF, 0, false, false, 64,
         64, Texels::Random, {1, 1, 1, 1}, 1, kHueTurn, kWhite},
        {"wild matrix over vertex colours", kVertex, true, F::SrcAlpha, F::InvSrcAlpha, F::One, F::InvSrcAlpha, 0xF,
         0, false, false, 64, 64, Texels::Runs, {1, 1, 1, 1}, 1, kWild, kShaded},
        {"colours out of range and not numbers", kVertex, true, F::One, F::InvSrcAlpha, F::One, F::InvSrcAlpha, 0xF,
         0, false, true, 64, 32, Texels::Runs, {1, 1, 1, 1}, 1, {}, kOutOfRange},
        {"an infinite uniform colour over opaque texels", kUniform, true, F::One, F::InvSrcAlpha, F::One,
         F::InvSrcAlpha, 0xF, 0, false, true, 64, 32, Texels::Runs, {kInfinity, 1, 1, 1}, 1, {}, kWhite},
        {"multiply", kUniform, true, F::DstColor, F::Zero, F::DstAlpha, F::InvSrcColor, 0xF, 0, false, false, 64, 64,
         Texels::Random, {0.9f, 0.7f, 0.5f, 1}, 1, {}, kWhite},
        {"no blending, red and alpha written", kVertex, false, F::One, F::Zero, F::One, F::Zero,
         uint8_t(kStateWriteR | kStateWriteA), 0, false, false, 64, 64, Texels::Random, {1, 1, 1, 1}, 1, {}, kShaded},
        {"premultiplied, green masked out", kVertex, true, F::One, F::InvSrcAlpha, F::One, F::InvSrcAlpha,
         uint8_t(kStateWriteRgba & ~kStateWriteG), 0, false, true, 64, 32, Texels::Runs, {1, 1, 1, 1}, 1, {}, kWhite},
        {"stencil, each pixel once", kVertex, true, F::SrcAlpha, F::InvSrcAlpha, F::SrcAlpha, F::InvSrcAlpha, 0xF,
         kDrawOnce, false, false, 64, 32, Texels::Runs, {1, 1, 1, 1}, 1, {}, kShaded},
    };
    std::mt19937 random(5);
    const Framebuffer start = StartingPicture();
    for (const TexelCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Texture texture = MakeTexture(c, random);
        const DrawSetup setup = MakeSetup(c, texture);
        Framebuffer perPixel = start;
        DrawShapes(perPixel, setup, c, SimdLevel::Scalar);
        ASSERT_NE(perPixel.GetRgba(), start.GetRgba());
        for (const SimdLevel level : {SimdLevel::Sse2, SimdLevel::Avx2}) {
            Framebuffer wide = start;
            DrawShapes(wide, setup, c, level);
            size_t differing = 0;
            for (size_t i = 0; i < wide.GetRgba().size(); ++i)
                differing += wide.GetRgba()[i] != perPixel.GetRgba()[i] ? 1 : 0;
            EXPECT_EQ(differing, 0u) << "bytes differ at level " << int(level);
            EXPECT_EQ(Stencil(wide), Stencil(perPixel)) << "level " << int(level);
        }
    }
}

// Texels times white at the alpha of a byte, added onto the picture (as light is), take the wide
// path's whole-number form: for every such alpha, over a texture holding every pair of texel
// channel and alpha and a picture of random bytes, it gives the per-pixel float path's bytes, also
// where the float roundings of a product near a half depend on the picture's byte.
TEST(TexelKernels, LightAddedAtAByteAlphaIsTheFloatBlendForEveryTexel)
{
    if (BestSimdLevel() < SimdLevel::Avx2)
        GTEST_SKIP() << "the processor has no AVX2";
    // Texel (x, y): red x, green x + 86, blue x + 172, alpha y, so that every channel value meets
    // every alpha.
    constexpr int32_t kWidth = 86;
    constexpr int32_t kHeight = 256;
    std::optional<Texture> texture = Texture::Create(kWidth, kHeight, false, TextureFormat::RGBA8, 16384, true);
    std::vector<uint8_t> rgba(size_t(kWidth) * kHeight * 4);
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            uint8_t* t = &rgba[4 * (size_t(y) * kWidth + size_t(x))];
            for (int c = 0; c < 3; ++c)
                t[c] = uint8_t(std::min(x + 86 * c, 255));
            t[3] = uint8_t(y);
        }
    }
    TextureUpdate update;
    ASSERT_TRUE(texture->CheckUpdate(0, 0, 0, kWidth, kHeight, rgba.data(), rgba.size(), 0, update));
    texture->Store(update);
    DrawSetup setup;
    setup.program = BuiltinProgram::ColoredTexture;
    setup.state.blend = true;
    setup.state.srcRgb = setup.state.srcAlpha = BlendFactor::SrcAlpha;
    setup.state.dstRgb = setup.state.dstAlpha = BlendFactor::One;
    setup.clip = {0, 0, kWidth, kHeight};
    setup.texture = &*texture;
    setup.sampler.pointMag = setup.sampler.pointMin = true;
    setup.uniforms.brightness[0] = 1.0f;
    for (int i = 0; i < 16; ++i)
        setup.uniforms.colorMatrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    // One texel per pixel, the texture's texel (x, y) at pixel (x, y).
    const auto corner = [](float x, float y) {
        ScreenVertex vertex;
        vertex.x = x;
        vertex.y = y;
        vertex.varyings.texture = Vec4f{x / kWidth, y / kHeight, 0.0f, 0.0f};
        vertex.varyings.color = Vec4f{1, 1, 1, 1};
        return vertex;
    };
    const ScreenVertex corners[4] = {corner(0, 0), corner(kWidth, 0), corner(kWidth, kHeight), corner(0, kHeight)};
    std::mt19937 random(17);
    Framebuffer start;
    start.Resize(kWidth, kHeight);
    for (int32_t alpha = 0; alpha < 256; ++alpha) {
        SCOPED_TRACE("alpha " + std::to_string(alpha));
        for (int32_t y = 0; y < kHeight; ++y) {
            for (int32_t x = 0; x < kWidth; ++x) {
                const uint32_t word = random();
                std::memcpy(start.PixelAt(x, y), &word, 4);
            }
        }
        setup.uniforms.color[0] = setup.uniforms.color[1] = setup.uniforms.color[2] = 1.0f;
        setup.uniforms.color[3] = float(alpha) / 255.0f;
        Framebuffer pictures[2] = {start, start};
        const SimdLevel levels[2] = {SimdLevel::Scalar, SimdLevel::Avx2};
        for (int i = 0; i < 2; ++i) {
            Rasterizer rasterizer(pictures[i], setup, setup.clip, levels[i]);
            DrawQuad(rasterizer, corners);
        }
        ASSERT_TRUE(pictures[1].GetRgba() == pictures[0].GetRgba());
        ASSERT_EQ(pictures[1].GetRgba() == start.GetRgba(), alpha == 0);
    }
}

// Texels fetched eight at a time are the ones the sampler fetches one by one, wherever the row
// runs: along a texel row (read straight from it) at any scale, across rows, backwards, off the
// edges, repeated or clamped.
TEST(TexelKernels, WholeTexelsGatheredAreTheSamplersTexels)
{
    std::mt19937 random(3);
    for (const uint32_t width : {64u, 37u}) {
        for (const bool clamp : {false, true}) {
            TexelCase c{};
            c.textureWidth = width;
            c.textureHeight = 23;
            const Texture texture = MakeTexture(c, random);
            const TextureSampler sampler(texture.GetLevel(0), clamp, clamp, true);
            struct Row {
                float u, v, du, dv;
                int32_t count = 45;
            };
            const float texel = 1.0f / float(width);
            // Along a texel row one texel per pixel, magnified, minified (eight pixels 15 and 16
            // texels apart), mirrored and up to the level's side; a little askew across two texel
            // rows, up to the level's last row, backwards; across many rows; down a column.
            const Row rows[] = {{0.5f * texel, 0.3f, texel, 0},
                                {0.1f, 0.6f, 0.3f * texel, 0},
                                {0.05f, 0.6f, 2.1f * texel, 0},
                                {0.05f, 0.6f, 2.3f * texel, 0},
                                {0.1f, 0.3f, 0.4f * texel, 0.1f / 23},
                                {0.1f, 0.904f, 0.4f * texel, 0.1f / 23},
                                {0.6f, 0.5f, -0.7f * texel, -0.12f / 23},
                                {0.9f, 0.4f, -texel, 0},
                                {1.0f - 20.5f * texel, 0.4f, 0.45f * texel, 0},
                                {-0.7f, 1.4f, 0.013f, 0.021f},
                                {1.9f, 0.2f, -0.03f, 0.011f},
                                {0.2f, -3.0f, 0.0f, 0.1f},
                                // Inside the level all along, with eight pixels 16 or 17 texels
                                // apart, or crossing three texel rows.
                                {0.02f, 0.3f, 2.3f * texel, 0, 16},
                                {0.1f, 0.2f, 0.3f * texel, 0.2f / 23}};
            for (const Row& r : rows) {
                const TextureSampler::Row row = sampler.Start(r.u, r.v, r.du, r.dv, 100);
                std::vector<uint32_t> expected(size_t(r.count)), gathered(size_t(r.count));
                sampler.FetchRow(row, 7, r.count, expected.data());
                for (const SimdLevel level : {SimdLevel::Scalar, SimdLevel::Avx2}) {
                    TexelRowFetcherFor(level)(sampler, row, 7, r.count, gathered.data());
                    EXPECT_EQ(gathered, expected) << "width " << width << ", clamp " << clamp << ", row " << r.u;
                }
            }
        }
    }
}

}  // namespace
