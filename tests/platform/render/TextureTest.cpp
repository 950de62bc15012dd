// Textures and the textured programs: uploads in each format, where texels land on screen,
// sampling, mip selection, and what each program does with colours.
#include "KitTestSupport.h"

#include "platform/render/SamplerState.h"
#include "platform/render/StencilState.h"

#include <cmath>
#include <cstring>
#include <functional>

namespace kittest {
namespace {

using namespace platform::render;

// The two filter values are used one at a time, with the clamp bits ORed on: 0x002 and 0x008
// overlap neither 0x400 nor 0x540, so adding them leaves the filter part unchanged.
constexpr uint32_t kLinear = 0x400;
constexpr uint32_t kPoint = 0x540;
constexpr uint32_t kClampU = 0x002;
constexpr uint32_t kClampV = 0x008;

// Packs the texels row by row, row 0 first, as four bytes r, g, b, a with no padding. The result
// is width * height * 4 bytes long, so it suits an RGBA8 upload without a pitch.
std::vector<uint8_t> Texels(uint32_t width, uint32_t height, const std::function<Pixel(uint32_t, uint32_t)>& texel)
{
    std::vector<uint8_t> bytes;
    for (uint32_t row = 0; row < height; ++row) {
        for (uint32_t x = 0; x < width; ++x) {
            const Pixel p = texel(x, row);
            for (uint8_t channel : {p.r, p.g, p.b, p.a})
                bytes.push_back(channel);
        }
    }
    return bytes;
}

// A different opaque colour for every texel.
Pixel Pattern(uint32_t x, uint32_t row) { return {uint8_t(x * 30), uint8_t(row * 30), 77, 255}; }

class Textures : public KitTest {
protected:
    // Binds the texture with its sampler flags before drawing the quad. Tests that change uniforms
    // do so before calling this, and they read the pixels before calling kit.Frame().
    void DrawTextured(BuiltinProgram program, TextureHandle texture, uint32_t flags, const Quad& quad,
                      uint64_t state = kImmediateSurfaceState)
    {
        kit.SetTexture(texture, flags);
        DrawQuad(program, state, quad);
    }

    // Builds the rectangle to draw and leaves the other Quad fields at their defaults. This name
    // hides KitTest::At, which reads a pixel.
    static Quad At(float x, float y, float w, float h)
    {
        Quad quad;
        quad.x = x;
        quad.y = y;
        quad.w = w;
        quad.h = h;
        return quad;
    }

    // The qualifier is needed: an unqualified At would find just the four-float function above, as
    // a name declared in a derived class hides the base class's functions of that name.
    Pixel PixelAt(int32_t x, int32_t y) const { return KitTest::At(x, y); }
};

TEST_P(Textures, TexturedQuadDrawnOneToOneLandsPixelExact)
{
    // Row 0 of the data is at v = 0, the bottom of the quad; every sampler the engine uses must
    // give the texels themselves at one texel per pixel.
    const TextureHandle texture = MakeTexture(8, 8, Texels(8, 8, Pattern));
    for (uint32_t flags : {kLinear, kPoint, kLinear | kClampU | kClampV, kPoint | kClampU | kClampV}) {
        SCOPED_TRACE(flags);
        DrawTextured(BuiltinProgram::ColoredTexture, texture, flags, At(3, 2, 8, 8));
        // Screen rows run downwards and data rows upwards, hence 7 - y: the quad's top left pixel
        // (3, 2) must show texel (0, 7), which is {0, 210, 77, 255}. Pattern stays free of
        // wrapping here, as 7 * 30 = 210 fits a byte.
        for (uint32_t y = 0; y < 8; ++y)
            for (uint32_t x = 0; x < 8; ++x)
                ASSERT_EQ(PixelAt(3 + x, 2 + y), Pattern(x, 7 - y)) << x << ", " << y;
        // The quad covers x 3 to 10 and y 2 to 9, so these two pixels lie just past its left and
        // right edges and catch a quad drawn one pixel too wide.
        EXPECT_EQ(PixelAt(2, 2), kBackground);
        EXPECT_EQ(PixelAt(11, 9), kBackground);
        kit.Frame();
    }
}

TEST_P(Textures, PictureInTheLastRowsOfALargerTextureShowsUpright)
{
    // A 5 x 3 picture, stored bottom row first, uploaded into the last rows of a 16 x 16
    // texture and drawn with u 0..5/16 and v 1..1-3/16.
    const TextureHandle texture = kit.CreateTexture2D(16, 16, false, TextureFormat::RGBA8);
    const std::vector<uint8_t> picture = Texels(5, 3, Pattern);
    // Rows 13 to 15 receive the picture, so its row 0 lies in texture row 13. The quad's top pixel
    // row samples v = 1 - 0.5/16, which is texture row 15 and so picture row 2; that gives the 2 -
    // y expected below.
    ASSERT_TRUE(kit.UpdateTexture2D(texture, 0, 0, 16 - 3, 5, 3, picture.data(), picture.size()));
    Quad quad = At(10, 4, 5, 3);
    quad.u1 = 5.0f / 16;
    quad.v1 = 1.0f - 3.0f / 16;
    DrawTextured(BuiltinProgram::ColoredTexture, texture, kLinear, quad);
    for (uint32_t y = 0; y < 3; ++y)
        for (uint32_t x = 0; x < 5; ++x)
            EXPECT_EQ(PixelAt(10 + x, 4 + y), Pattern(x, 2 - y)) << x << ", " << y;
}

TEST_P(Textures, EveryDecodableFormatGivesTheSamePicture)
{
    struct Case {
        TextureFormat format;
        std::vector<uint8_t> order;  // source channels, by index into r, g, b, a
    };
    // Pattern's alpha is 255, so the three-channel formats match the same expectation only if
    // their absent alpha is read as opaque.
    const Case cases[] = {
        {TextureFormat::RGBA8, {0, 1, 2, 3}},
        {TextureFormat::BGRA8, {2, 1, 0, 3}},
        {TextureFormat::RGB8, {0, 1, 2}},
        {TextureFormat::RGB8U, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.format));
        std::vector<uint8_t> data;
        for (uint32_t row = 0; row < 4; ++row) {
            for (uint32_t x = 0; x < 4; ++x) {
                const Pixel p = Pattern(x, row);
                const uint8_t channels[4] = {p.r, p.g, p.b, p.a};
                // Writes the channels in the order the format stores them. For BGRA8, texel (1, 2)
                // = {30, 60, 77, 255} becomes the bytes 77, 60, 30, 255.
                for (uint8_t index : c.order)
                    data.push_back(channels[index]);
            }
        }
        const TextureHandle texture = kit.CreateTexture2D(4, 4, false, c.format);
        ASSERT_TRUE(kit.UpdateTexture2D(texture, 0, 0, 0, 4, 4, data.data(), data.size()));
        DrawTextured(BuiltinProgram::ColoredTexture, texture, kPoint, At(0, 0, 4, 4));
        for (uint32_t y = 0; y < 4; ++y)
            for (uint32_t x = 0; x < 4; ++x)
                EXPECT_EQ(PixelAt(x, y), Pattern(x, 3 - y));
        kit.DestroyTexture(texture);
        kit.Frame();
    }
}

TEST_P(Textures, CompressedFormatsAreRefusedWithALogLine)
{
    for (TextureFormat format : {TextureFormat::PTC14, TextureFormat::PTC12, TextureFormat::PTC14A,
                                 TextureFormat::PTC12A}) {
        // A fresh capture for each format, so that a line logged for an earlier format cannot
        // satisfy the check for a later one.
        LogCapture log;
        EXPECT_FALSE(IsValid(kit.CreateTexture2D(64, 64, true, format)));
        EXPECT_TRUE(log.Contains("cannot be decoded")) << int(format);
    }
    // A textured draw without a texture shows nothing.
    DrawTextured(BuiltinProgram::ColoredTexture, TextureHandle{}, kLinear, At(0, 0, 8, 8));
    EXPECT_EQ(PixelAt(4, 4), kBackground);
}

TEST_P(Textures, SizesOutsideTheLimitsAreRefused)
{
    const uint32_t max = RenderKit::kMaxTextureSize;
    // Each pair breaks the limit in one dimension and keeps 16 in the other, so a check that looks
    // at width or height alone fails the test.
    const uint32_t sizes[][2] = {{0, 16}, {16, 0}, {max + 1, 16}, {16, max + 1}};
    for (const auto& size : sizes) {
        LogCapture log;
        EXPECT_FALSE(IsValid(kit.CreateTexture2D(size[0], size[1], false, TextureFormat::RGBA8)));
        EXPECT_FALSE(log.Lines().empty());
    }
}

TEST_P(Textures, MipChainRunsDownToOnePixel)
{
    const Texture* texture = kit.FindTexture(kit.CreateTexture2D(64, 16, true, TextureFormat::RGBA8));
    ASSERT_NE(texture, nullptr);
    // The sizes are 64 x 16, 32 x 8, 16 x 4, 8 x 2, 4 x 1, 2 x 1 and 1 x 1: the longer side sets
    // the number of levels, and the shorter side stays at 1 once it gets there.
    ASSERT_EQ(texture->GetLevelCount(), 7u);
    EXPECT_EQ(texture->GetLevel(2).width, 16u);
    EXPECT_EQ(texture->GetLevel(2).height, 4u);
    EXPECT_EQ(texture->GetLevel(6).width, 1u);
    EXPECT_EQ(texture->GetLevel(6).height, 1u);
    EXPECT_EQ(kit.FindTexture(kit.CreateTexture2D(64, 16, false, TextureFormat::RGBA8))->GetLevelCount(), 1u);
}

TEST_P(Textures, UpdatesOutsideTheLevelOrShortOfDataAreRefused)
{
    // RGB8 takes three bytes a texel, so the whole of level 0 needs 8 * 4 * 3 = 96 bytes and level
    // 1, which is 4 x 2, needs 24.
    const TextureHandle texture = kit.CreateTexture2D(8, 4, true, TextureFormat::RGB8);
    const std::vector<uint8_t> data(8 * 4 * 3 + 64, 0xAB);
    struct Case {
        uint32_t mip, x, y, w, h;
        size_t size;
        uint32_t pitch;
        bool accepted;
    };
    // With a pitch, the data needed is (h - 1) * pitch + w * 3 bytes: for 4 x 2 at pitch 16 that
    // is 16 + 12 = 28, so 27 is refused. The second case ends exactly on the right edge and the
    // last row (2 + 6 = 8, 1 + 3 = 4). For x = 0xFFFFFFFF, x + w wraps to 1 in 32 bits, so a
    // bounds check on a plain 32-bit sum would let it through.
    const Case cases[] = {
        {0, 0, 0, 8, 4, 96, 0, true},
        {0, 2, 1, 6, 3, 54, 0, true},
        {1, 0, 0, 4, 2, 24, 0, true},
        {0, 0, 0, 4, 2, 16 + 12, 16, true},   // a pitch wider than the row: the last row needs no padding
        {0, 0, 0, 8, 4, 95, 0, false},        // one byte short
        {0, 0, 0, 4, 2, 27, 16, false},       // short with the pitch counted
        {0, 0, 0, 4, 2, 100, 6, false},       // pitch narrower than a row
        {0, 1, 0, 8, 4, 200, 0, false},       // past the right edge
        {0, 0, 3, 8, 2, 200, 0, false},       // past the last row
        {0, 0xFFFFFFFF, 0, 2, 1, 200, 0, false},
        {1, 0, 0, 8, 4, 200, 0, false},       // larger than the mip level
        {4, 0, 0, 1, 1, 200, 0, false},       // no such mip level
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(kit.UpdateTexture2D(texture, c.mip, c.x, c.y, c.w, c.h, data.data(), c.size, c.pitch), c.accepted)
            << "mip " << c.mip << " at " << c.x << ", " << c.y << " size " << c.w << " x " << c.h;
        // Ties the log to the result: an accepted update must log nothing, and a refused one must
        // leave at least one line.
        EXPECT_EQ(log.Lines().empty(), c.accepted);
    }
    EXPECT_FALSE(kit.UpdateTexture2D(TextureHandle{}, 0, 0, 0, 1, 1, data.data(), data.size()));
}

TEST_P(Textures, NearestMipLevelFollowsTheDrawnSize)
{
    const TextureHandle texture = kit.CreateTexture2D(16, 16, true, TextureFormat::RGBA8);
    // Each level is filled with one colour of its own, so a single pixel tells which level was
    // sampled, wherever in the texture it falls.
    const Pixel colors[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {9, 9, 9, 255}, {7, 7, 7, 255}};
    for (uint32_t mip = 0; mip < 5; ++mip) {
        const uint32_t size = 16 >> mip;
        const std::vector<uint8_t> level = Texels(size, size, [&](uint32_t, uint32_t) { return colors[mip]; });
        ASSERT_TRUE(kit.UpdateTexture2D(texture, mip, 0, 0, size, size, level.data(), level.size()));
    }
    struct Case {
        float size;
        Pixel expected;
    };
    // The level is the one nearest to log2 of the texels per pixel. Drawn 12 wide, 16 / 12 = 1.33
    // texels per pixel gives about 0.42 and stays on level 0; 8 wide gives 2 texels and level 1; 1
    // wide gives 16 texels and level 4. Drawn 32 wide the texture is magnified, which also takes
    // level 0.
    const Case cases[] = {{32, colors[0]}, {16, colors[0]}, {12, colors[0]}, {8, colors[1]}, {4, colors[2]},
                          {2, colors[3]}, {1, colors[4]}};
    for (const Case& c : cases) {
        DrawTextured(BuiltinProgram::ColoredTexture, texture, kPoint, At(0, 0, c.size, c.size));
        EXPECT_EQ(PixelAt(0, 0), c.expected) << "drawn " << c.size << " wide";
        kit.Frame();
    }
}

TEST_P(Textures, AddressingRepeatsOrClampsOutsideZeroToOne)
{
    const Pixel red{255, 0, 0, 255};
    const Pixel green{0, 255, 0, 255};
    const TextureHandle texture = MakeTexture(2, 1, Texels(2, 1, [&](uint32_t x, uint32_t) { return x ? green : red; }));
    struct Case {
        uint32_t flags;
        std::vector<Pixel> row;
    };
    // With u running from 0 to 2 over eight pixels, pixel x samples u = (x + 0.5) / 4. Pixel 4 has
    // u = 1.125: repeating brings it back to 0.125, the red texel, while clamping holds it on the
    // last texel, green.
    const Case cases[] = {
        {kPoint, {red, red, green, green, red, red, green, green}},
        {kPoint | kClampU, {red, red, green, green, green, green, green, green}},
    };
    for (const Case& c : cases) {
        Quad quad = At(0, 0, 8, 1);
        quad.u1 = 2;
        quad.v0 = quad.v1 = 0.5f;
        DrawTextured(BuiltinProgram::ColoredTexture, texture, c.flags, quad);
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(PixelAt(x, 0), c.row[x]) << "flags " << c.flags << " pixel " << x;
        kit.Frame();
    }
}

TEST_P(Textures, LinearSamplingInterpolatesBetweenTexelCentres)
{
    const TextureHandle texture = MakeTexture(
        2, 1, Texels(2, 1, [](uint32_t x, uint32_t) { return x ? Pixel{255, 255, 255, 255} : Pixel{0, 0, 0, 255}; }));
    Quad quad = At(0, 0, 8, 1);
    quad.v0 = quad.v1 = 0.5f;
    DrawTextured(BuiltinProgram::ColoredTexture, texture, kLinear | kClampU | kClampV, quad);
    // Pixel x lies at x / 4 - 0.375 between the texel centres, black at 0 and white at 1. Pixel 2
    // gives 0.125 * 255 = 31.9, so 32, and pixel 4 gives 0.625 * 255 = 159.4, so 159. Pixels 0, 1,
    // 6 and 7 fall outside that range and take the edge texel because of the clamp; with repeating
    // they would mix in the opposite end.
    const uint8_t expected[8] = {0, 0, 32, 96, 159, 223, 255, 255};
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(PixelAt(x, 0), (Pixel{expected[x], expected[x], expected[x], 255})) << x;
}

TEST_P(Textures, ColoredTextureAppliesColourBrightnessAndColourMatrix)
{
    // BuildColorMatrix with saturation 0, transposed as the engine passes it: every output
    // channel is the luminance 0.3086 r + 0.6094 g + 0.082 b.
    const float grey[16] = {0.3086f, 0.6094f, 0.082f, 0, 0.3086f, 0.6094f, 0.082f, 0,
                            0.3086f, 0.6094f, 0.082f, 0, 0,       0,       0,      1};
    // The alpha row is zero too, so an unset matrix clears alpha along with the colours; hence {0,
    // 0, 0, 0} below, not opaque black.
    const float zero[16] = {};
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    struct Case {
        const char* name;
        Pixel texel;
        Pixel color;
        float brightness;
        const float* matrix;
        Pixel expected;
    };
    // Channels multiply as fractions of 255: in "modulated", 128 * 200 / 255 = 100.4 gives 100.
    // "half bright" halves the colours but keeps alpha at 128, so brightness must leave alpha
    // alone. In "desaturated", red alone gives 0.3086 * 255 = 78.7, so 79 in every colour channel.
    const Case cases[] = {
        {"white texture", {255, 255, 255, 255}, {200, 100, 50, 255}, 1, identity, {200, 100, 50, 255}},
        {"modulated", {128, 255, 0, 64}, {200, 100, 50, 255}, 1, identity, {100, 100, 0, 64}},
        {"half bright", {255, 255, 255, 255}, {200, 100, 50, 128}, 0.5f, identity, {100, 50, 25, 128}},
        {"desaturated", {255, 255, 255, 255}, {255, 0, 0, 255}, 1, grey, {79, 79, 79, 255}},
        {"unset matrix", {255, 255, 255, 255}, {255, 255, 255, 255}, 1, zero, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextureHandle texture = MakeTexture(1, 1, Texels(1, 1, [&](uint32_t, uint32_t) { return c.texel; }));
        // All three uniforms are set for every case, so that no case depends on what the one
        // before it left behind.
        SetColor(c.color);
        SetBrightness(c.brightness);
        SetColorMatrix(c.matrix);
        DrawTextured(BuiltinProgram::ColoredTexture, texture, kLinear, At(0, 0, 4, 4));
        EXPECT_EQ(PixelAt(1, 1), c.expected);
        kit.DestroyTexture(texture);
        kit.Frame();
    }
}

TEST_P(Textures, VertexColoredTextureUsesTheVertexColourNotTheUniform)
{
    const TextureHandle texture = MakeTexture(1, 1, {128, 255, 255, 255});
    // A zero colour and zero brightness would turn the result black if the program read either.
    // The vertex colour alone gives 128 * 200 / 255 = 100 for red.
    SetColor({0, 0, 0, 0});
    SetBrightness(0);
    Quad quad = At(0, 0, 4, 4);
    quad.vertexColor = {200, 100, 50, 128};
    DrawTextured(BuiltinProgram::VertexColoredTexture, texture, kLinear, quad, kBatchedQuadState);
    EXPECT_EQ(PixelAt(2, 2), (Pixel{100, 100, 50, 128}));
}

TEST_P(Textures, NormalTextureIsLitFromTheViewerAndHidesItsFarSide)
{
    const TextureHandle texture = MakeTexture(1, 1, {255, 200, 100, 255});
    struct Case {
        float normal[3];
        Pixel expected;
    };
    // Edge-on, the colours keep 0.35 of their value (255 * 0.35 = 89.25, so 89) and alpha stays
    // 255, so the light must not scale alpha. A normal pointing away must leave no pixel at all,
    // not a dark one.
    const Case cases[] = {
        {{0, 0, 1}, {255, 200, 100, 255}},
        {{1, 0, 0}, {89, 70, 35, 255}},  // edge-on: the ambient share 0.35
        {{0, 0, -1}, kBackground},
    };
    for (const Case& c : cases) {
        Quad quad = At(0, 0, 4, 4);
        std::copy_n(c.normal, 3, quad.normal);
        DrawTextured(BuiltinProgram::NormalTexture, texture, kLinear, quad, kBatchedQuadState);
        EXPECT_EQ(PixelAt(2, 2), c.expected) << c.normal[0] << ", " << c.normal[1] << ", " << c.normal[2];
        // The last case expects the background where the earlier cases drew, so it relies on the
        // next frame starting from a cleared picture.
        kit.Frame();
    }
}

TEST_P(Textures, LitSphereCoversItsDiscOnceWithItsNearSide)
{
    // The sphere the engine wraps particle frames around: 13 x 13 vertices over latitude a and
    // longitude b, 792 indices, drawn as a triangle list. A stencil that counts writes shows
    // every pixel of the disc drawn exactly once and nothing outside it.
    constexpr double kPi = 3.14159265358979323846;
    const float centre = 16, radius = 10;
    TransientVertexBuffer vertices;
    ASSERT_TRUE(kit.AllocTransientVertexBuffer(vertices, 169, m_lit));
    for (int j = 0; j <= 12; ++j) {
        for (int k = 0; k <= 12; ++k) {
            const double a = (90.0 - 15.0 * j) * kPi / 180.0;
            const double b = 30.0 * k * kPi / 180.0;
            // Eight floats, 32 bytes: position, normal, texture coordinates. Every position has z
            // = 0, so the near and far halves cover the same pixels, and only the normal's z,
            // cos(a) * sin(b), tells them apart. Column 12 repeats the positions of column 0 with
            // u = 1 in place of 0, which closes the seam.
            const float vertex[8] = {float(centre + radius * std::cos(a) * std::cos(b)),
                                     float(centre + radius * std::sin(a)),
                                     0,
                                     float(std::cos(a) * std::cos(b)),
                                     float(std::sin(a)),
                                     float(std::cos(a) * std::sin(b)),
                                     float(k / 12.0),
                                     float(1.0 - j / 12.0)};
            std::memcpy(vertices.data + (13 * j + k) * 32, vertex, sizeof vertex);
        }
    }
    std::vector<uint16_t> list;
    for (int l = 0; l < 12; ++l) {
        for (int k = 0; k < 12; ++k) {
            // p is the vertex at latitude step l, and q is the one at the same longitude in the
            // next step.
            const uint16_t p = uint16_t(13 * l + k);
            const uint16_t q = uint16_t(p + 13);
            // At the first pole p and p + 1 are the same point, and at the last one q and q + 1
            // are, so the triangle using both is left out. That leaves 12 * 12 * 2 - 24 = 264
            // triangles, or 792 indices.
            if (l > 0)
                list.insert(list.end(), {p, q, uint16_t(p + 1)});
            if (l < 11)
                list.insert(list.end(), {uint16_t(p + 1), q, uint16_t(q + 1)});
        }
    }
    ASSERT_EQ(list.size(), 792u);
    TransientIndexBuffer indices;
    ASSERT_TRUE(kit.AllocTransientIndexBuffer(indices, 792));
    std::copy(list.begin(), list.end(), indices.data);

    kit.SetTexture(MakeTexture(1, 1, {255, 255, 255, 255}), kLinear);
    kit.SetVertexBuffer(vertices, 0, 169);
    kit.SetIndexBuffer(indices, 0, 792);
    // The test passes everywhere and each write adds one, so the stencil holds the number of times
    // a pixel was drawn. Pixels of the hidden far half must not be counted, or the disc would show
    // 2.
    kit.SetStencil(StencilWord(StencilTest::Always, 0, 0xFF, StencilOp::Keep, StencilOp::Keep,
                               StencilOp::IncrementSaturate));
    kit.SetState(kBatchedQuadState | 0x6565000);
    kit.Submit(Program(BuiltinProgram::NormalTexture));

    for (int y = 0; y < int(kHeight); ++y) {
        for (int x = 0; x < int(kWidth); ++x) {
            // Distances are taken from pixel centres. The ring between radius - 1 and radius is
            // left open, except that no pixel may be written twice: the outline is a polygon with
            // a corner every 15 degrees, lying slightly inside the true circle.
            const float distance = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
            const uint8_t writes = kit.GetFramebuffer().GetStencil(x, y);
            ASSERT_LE(writes, 1) << x << ", " << y;
            if (distance < radius - 1.0f) {
                ASSERT_EQ(writes, 1) << x << ", " << y;
            }
            if (distance > radius) {
                ASSERT_EQ(writes, 0) << x << ", " << y;
            }
        }
    }
    // Facing the viewer in the middle, lit (nearly) fully; darker towards the rim.
    EXPECT_GE(PixelAt(16, 16).r, 245);
    EXPECT_EQ(PixelAt(16, 16).a, 255);
    // This pixel's centre is 9.5 to the left of the middle on a radius of 10, where the normal is
    // turned almost edge-on to the viewer.
    EXPECT_LT(PixelAt(6, 16).r, 180);
}

TEST_P(Textures, AnzuProgramShowsTheVisibleWidthAndSwapsRedAndBlue)
{
    // A BGRA texture of four texels, as the advertising surface creates it.
    const Pixel texels[4] = {{10, 0, 200, 255}, {20, 0, 210, 255}, {30, 0, 220, 255}, {40, 0, 230, 255}};
    std::vector<uint8_t> bgra;
    for (const Pixel& p : texels) {
        // The bytes are stored blue first to match BGRA8, so sampling gives back the colours
        // listed in texels and a swap seen on screen comes from the program alone.
        for (uint8_t channel : {p.b, p.g, p.r, p.a})
            bgra.push_back(channel);
    }
    const TextureHandle texture = kit.CreateTexture2D(4, 1, false, TextureFormat::BGRA8);
    ASSERT_TRUE(kit.UpdateTexture2D(texture, 0, 0, 0, 4, 1, bgra.data(), bgra.size()));

    Quad quad = At(0, 0, 4, 1);
    quad.v0 = quad.v1 = 0.5f;
    // At half the visible width, u is halved and the four pixels cover the first two texels: pixel
    // x samples texel position (x + 0.5) / 2, which is 0.25, 0.75, 1.25 and 1.75, so each texel
    // shows twice.
    SetVec4(m_visibleWidth, 0.5f);
    SetVec4(m_swapRedBlue, 0.0f);
    DrawTextured(BuiltinProgram::ColoredTextureAnzu, texture, kPoint | kClampU | kClampV, quad);
    const Pixel stretched[4] = {texels[0], texels[0], texels[1], texels[1]};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(PixelAt(x, 0), stretched[x]) << x;

    kit.Frame();
    // The full width puts texel 3 back at pixel 3, so the expected {230, 0, 40, 255} differs from
    // {40, 0, 230, 255} by the swap alone.
    SetVec4(m_visibleWidth, 1.0f);
    SetVec4(m_swapRedBlue, 1.0f);
    DrawTextured(BuiltinProgram::ColoredTextureAnzu, texture, kPoint | kClampU | kClampV, quad);
    EXPECT_EQ(PixelAt(3, 0), (Pixel{230, 0, 40, 255}));
}

// Runs every test of the suite once for each entry of kBackends, with BackendName giving the
// suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, Textures, kBackends, BackendName);

}  // namespace
}  // namespace kittest
