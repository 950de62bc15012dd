// The vertex end of a draw: snapping to the 1/256-pixel grid rounds as std::round does, one value
// or four at a time, and the assembler reads every attribute form as VertexLayout::Read reads it.
#include "platform/render/PrimitiveAssembler.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using namespace platform::render;

// Holds the snap and the assembler to references worked out in the tests themselves. RoundedSnap
// scales to subpixels, rounds and scales back; ExpectSameSnap compares the one-value and
// four-value SnapToSubpixel with it, and the two SubpixelSnap tests feed that check with edge
// cases and sweeps. The assembler test packs vertices by a layout, assembles them under an
// identity projection and compares the outcome with what VertexLayout::Read gives for the same
// bytes. Its expected positions go through SnapToSubpixel too, so a broken snap shows in the first
// two tests, not there.
float RoundedSnap(float value) { return std::round(value * kSubpixelSteps) / kSubpixelSteps; }

// Compared as bits, so that -0 and not-a-number values count too; the four-at-once form with the
// value in each place beside others.
void ExpectSameSnap(float value)
{
    const float expected = RoundedSnap(value);
    // Slot 0 holds the one-value result; slots 1 to 4 hold the result from each place of the
    // four-value form, so "form 3" in a failure message means place 2.
    float snapped[5] = {SnapToSubpixel(value)};
    for (int lane = 0; lane < 4; ++lane) {
        // The neighbours are an ordinary value, a huge negative, a not-a-number and an exact half,
        // so a result that leaks from one place to another gives a wrong answer.
        Vec4f values = {0.3f, -1e9f, std::numeric_limits<float>::quiet_NaN(), 2.5f / kSubpixelSteps};
        values[lane] = value;
        snapped[1 + lane] = SnapToSubpixel(values)[lane];
    }
    for (int form = 0; form < 5; ++form) {
        // Not-a-number has many bit patterns and arithmetic need not keep the same one, so here
        // only the kind of value is compared.
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(snapped[form])) << value << ", form " << form;
            continue;
        }
        EXPECT_EQ(std::bit_cast<uint32_t>(snapped[form]), std::bit_cast<uint32_t>(expected)) << value << ", form " << form;
    }
}

TEST(SubpixelSnap, RoundsHalvesAwayFromZeroAndKeepsTheSign)
{
    const float step = 1.0f / kSubpixelSteps;
    // Scaled by 256, 0.5 steps rounds to 1 and -1.5 steps to -2, while -0.3 steps must give -0.
    // The largest float below a half, 0.49999997, must give 0: adding 0.5 and truncating would
    // fail, because that sum rounds up to 1 in float. At the top end, 3.4e38 overflows to infinity
    // when scaled, and the snap must do the same.
    const float cases[] = {0.0f, -0.0f, 0.5f * step, -0.5f * step, 1.5f * step, -1.5f * step, 0.49999997f * step,
                           -0.49999997f * step, 0.3f * step, -0.3f * step, 10.25f, -10.25f, 639.999f, 1e-30f,
                           -1e-30f, 32767.5f, 32768.0f, 32768.1f, -32768.1f, 1e7f, -1e7f, 3.4e38f,
                           std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::denorm_min()};
    for (float value : cases)
        ExpectSameSnap(value);
}

TEST(SubpixelSnap, MatchesRoundingAcrossTheCoordinateRange)
{
    // Every float near the 2^23 / 256 boundary, and a spread from tiny to beyond the drawable range.
    float near = 32767.0f;
    // Floats lie 1/512 apart below 32768, so every other one there is an exact half step, such as
    // 32767 + 1/512. The first 512 steps reach 32768; the rest continue 1/256 apart to about
    // 32922, where each value is already on the grid.
    for (int i = 0; i < 40000; ++i, near = std::nextafter(near, 40000.0f)) {
        ExpectSameSnap(near);
        ExpectSameSnap(-near);
    }
    uint32_t state = 1;
    for (int i = 0; i < 200000; ++i) {
        // A fixed seed and wrapping unsigned arithmetic repeat the same values on every run. The
        // exponent is taken from bit 8 upwards because the lowest bits of such a generator repeat
        // after short cycles.
        state = state * 1664525u + 1013904223u;
        // Exponents from 2^-20 to 2^29, either sign.
        const uint32_t bits = (state & 0x807FFFFFu) | ((107u + (state >> 8) % 50u) << 23);
        ExpectSameSnap(std::bit_cast<float>(bits));
    }
}

// Copies bytes, so the offset needs no alignment. Nothing checks the range: offset + size must
// stay within the vertex, which holds here because both come from the layout that sized it.
void Put(std::vector<uint8_t>& vertex, size_t offset, const void* data, size_t size)
{
    std::memcpy(vertex.data() + offset, data, size);
}

TEST(PrimitiveAssembler, ReadsEveryAttributeFormAsTheLayoutReadsIt)
{
    struct Case {
        const char* name;
        BuiltinProgram program;
        uint8_t positionCount;
        // The attribute placed between position and texture coordinates, so its size also shifts
        // where the texture coordinates start.
        Attrib extra;
        uint8_t extraCount;
        AttribType extraType;
        bool normalized;
    };
    const Case cases[] = {
        {"2-float positions, normalised colour", BuiltinProgram::VertexColoredTexture, 2, Attrib::Color0, 4,
         AttribType::Uint8, true},
        {"byte colour", BuiltinProgram::VertexColoredTexture, 3, Attrib::Color0, 4, AttribType::Uint8, false},
        {"3 colour floats", BuiltinProgram::VertexColoredTexture, 3, Attrib::Color0, 3, AttribType::Float, false},
        {"normals", BuiltinProgram::NormalTexture, 3, Attrib::Normal, 3, AttribType::Float, false},
        {"1-component normal", BuiltinProgram::NormalTexture, 4, Attrib::Normal, 1, AttribType::Float, false},
    };
    constexpr uint32_t kVertices = 5;
    for (const Case& c : cases) {
        VertexLayout layout;
        layout.Add(Attrib::Position, c.positionCount, AttribType::Float)
            .Add(c.extra, c.extraCount, c.extraType, c.normalized)
            .Add(Attrib::TexCoord0, 2, AttribType::Float);
        ASSERT_TRUE(layout.IsValid()) << c.name;
        std::vector<uint8_t> data(size_t(layout.GetStride()) * kVertices);
        for (uint32_t i = 0; i < kVertices; ++i) {
            std::vector<uint8_t> vertex(layout.GetStride());
            const float position[4] = {float(i) * 3.25f, 7.0f - float(i), 0.5f, 1.0f};
            // Writes just the components the layout has: 8 bytes for a 2-float position, which
            // would otherwise run over the next attribute.
            Put(vertex, layout.FormatOf(Attrib::Position).offset, position, 4u * c.positionCount);
            const float texture[2] = {0.125f * float(i), 1.0f - 0.25f * float(i)};
            Put(vertex, layout.FormatOf(Attrib::TexCoord0).offset, texture, sizeof(texture));
            if (c.extraType == AttribType::Float) {
                // Values below 0 and above 1 are included, so a reader that clamped while the
                // other did not would differ.
                const float values[4] = {0.2f * float(i), -0.5f, 0.75f + float(i), 2.0f};
                Put(vertex, layout.FormatOf(c.extra).offset, values, 4u * c.extraCount);
            } else {
                const uint8_t values[4] = {uint8_t(40 * i), 255, 7, uint8_t(200 - i)};
                Put(vertex, layout.FormatOf(c.extra).offset, values, c.extraCount);
            }
            std::memcpy(data.data() + size_t(i) * layout.GetStride(), vertex.data(), vertex.size());
        }
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        // With identity and w = 1, vertex 1 at (3.25, 6) lands on x = 4.25 * 32 = 136 and y = -5 *
        // 16 = -80. Points outside the viewport must come through unclamped.
        const PixelRect viewport{0, 0, 64, 32};
        PrimitiveAssembler assembler;
        const AssembledDraw draw = assembler.Assemble(c.program, Primitive::TriangleList, identity, viewport,
                                                      {data.data(), kVertices, layout}, {});
        ASSERT_EQ(draw.vertexCount, kVertices) << c.name;
        for (uint32_t i = 0; i < kVertices; ++i) {
            const uint8_t* vertex = data.data() + size_t(i) * layout.GetStride();
            float position[4];
            float texture[4];
            float extra[4];
            layout.Read(vertex, Attrib::Position, position);
            layout.Read(vertex, Attrib::TexCoord0, texture);
            layout.Read(vertex, c.extra, extra);
            const ScreenVertex& out = draw.vertices[i];
            // A position's fourth component is not read: the identity leaves w at 1.
            EXPECT_EQ(out.x, SnapToSubpixel((position[0] + 1.0f) * 0.5f * 64.0f)) << c.name << " " << i;
            EXPECT_EQ(out.y, SnapToSubpixel((1.0f - position[1]) * 0.5f * 32.0f)) << c.name << " " << i;
            EXPECT_EQ(out.varyings.texture[0], texture[0]) << c.name << " " << i;
            EXPECT_EQ(out.varyings.texture[1], texture[1]) << c.name << " " << i;
            // All four channels are compared even for the 3-float colour, so the assembler must
            // fill the absent one as Read does. For normals only the third component is carried
            // on, in texture[2], and the colour stays zero.
            if (c.extra == Attrib::Color0) {
                for (int k = 0; k < 4; ++k)
                    EXPECT_EQ(out.varyings.color[k], extra[k]) << c.name << " " << i << " channel " << k;
            } else {
                EXPECT_EQ(out.varyings.texture[2], extra[2]) << c.name << " " << i;
                for (int k = 0; k < 4; ++k)
                    EXPECT_EQ(out.varyings.color[k], 0.0f) << c.name << " " << i;
            }
        }
        // Three vertices to a triangle: the fourth and fifth start one that lacks its third.
        EXPECT_EQ(draw.indexCount, 3u) << c.name;
    }
}

}  // namespace
