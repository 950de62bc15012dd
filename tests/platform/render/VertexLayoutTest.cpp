// Vertex layouts: the engine's four layouts, how attributes read, and the ones the kit must refuse.
#include "platform/render/VertexLayout.h"

#include "KitTestSupport.h"

#include <cstring>

namespace {

using namespace platform::render;

// Builds vertex layouts by chaining Add calls, then checks the stride they add up to, the floats
// that Read unpacks from raw bytes, and which layouts turn invalid. Attributes are packed in the
// order they are added, so that order fixes each one's offset. A bad Add does not throw: it shows
// afterwards in IsValid and as a logged line.
TEST(VertexLayout, EngineLayoutsHaveTheirStrides)
{
    VertexLayout position;
    position.Add(Attrib::Position, 3, AttribType::Float);
    VertexLayout textured;
    textured.Add(Attrib::Position, 3, AttribType::Float).Add(Attrib::TexCoord0, 2, AttribType::Float);
    VertexLayout colored;
    colored.Add(Attrib::Position, 3, AttribType::Float)
        .Add(Attrib::TexCoord0, 2, AttribType::Float)
        .Add(Attrib::Color0, 4, AttribType::Uint8, true);
    VertexLayout lit;
    lit.Add(Attrib::Position, 3, AttribType::Float)
        .Add(Attrib::Normal, 3, AttribType::Float)
        .Add(Attrib::TexCoord0, 2, AttribType::Float);
    // A float takes 4 bytes and a colour byte 1, so colored is 3*4 + 2*4 + 4*1 = 24.
    EXPECT_EQ(position.GetStride(), 12);
    EXPECT_EQ(textured.GetStride(), 20);
    EXPECT_EQ(colored.GetStride(), 24);
    EXPECT_EQ(lit.GetStride(), 32);
    EXPECT_TRUE(lit.IsValid());
}

TEST(VertexLayout, ReadsAttributesAtTheirOffsets)
{
    VertexLayout layout;
    layout.Add(Attrib::Position, 3, AttribType::Float)
        .Add(Attrib::TexCoord0, 2, AttribType::Float)
        .Add(Attrib::Color0, 4, AttribType::Uint8, true);
    uint8_t vertex[24];
    const float floats[5] = {1.5f, -2, 0, 0.25f, 0.75f};
    std::memcpy(vertex, floats, sizeof floats);
    const uint8_t color[4] = {255, 0, 51, 102};
    // The five floats fill bytes 0 to 19, so the colour starts at 20.
    std::memcpy(vertex + 20, color, 4);

    float out[4];
    layout.Read(vertex, Attrib::TexCoord0, out);
    EXPECT_EQ(out[0], 0.25f);
    EXPECT_EQ(out[1], 0.75f);
    // Components the attribute lacks read as zero.
    EXPECT_EQ(out[2], 0.0f);
    layout.Read(vertex, Attrib::Color0, out);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[2], 0.2f);
    EXPECT_FLOAT_EQ(out[3], 0.4f);
    // The layout has no normal. The array still holds the colour just read, so the zeros show that
    // Read overwrites it.
    layout.Read(vertex, Attrib::Normal, out);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[2], 0.0f);
}

// Colours read as the division by 255 gives them, bit for bit: pictures drawn before and after
// must not differ in a channel's last bit.
TEST(VertexLayout, NormalisedBytesReadAsTheirDivisionBy255)
{
    VertexLayout layout;
    layout.Add(Attrib::Color0, 1, AttribType::Uint8, true);
    for (int byte = 0; byte < 256; ++byte) {
        const uint8_t vertex = static_cast<uint8_t>(byte);
        // Volatile makes the division happen at run time with an unknown divisor, so it cannot
        // become a multiplication by a rounded reciprocal.
        volatile float divisor = 255.0f;
        float out[4];
        layout.Read(&vertex, Attrib::Color0, out);
        EXPECT_EQ(out[0], static_cast<float>(byte) / divisor) << byte;
    }
}

TEST(VertexLayout, RefusesBadAttributes)
{
    kittest::LogCapture log;
    VertexLayout none;
    EXPECT_FALSE(none.IsValid());

    VertexLayout twice;
    twice.Add(Attrib::Position, 3, AttribType::Float).Add(Attrib::Position, 2, AttribType::Float);
    EXPECT_FALSE(twice.IsValid());

    for (uint8_t count : {0, 5}) {
        VertexLayout layout;
        layout.Add(Attrib::Position, count, AttribType::Float);
        EXPECT_FALSE(layout.IsValid()) << int(count);
    }
    VertexLayout outOfRange;
    outOfRange.Add(static_cast<Attrib>(9), 1, AttribType::Float);
    EXPECT_FALSE(outOfRange.IsValid());
    // One line for each refused Add: the duplicate, counts 0 and 5, and the attribute out of
    // range. Asking the empty layout whether it is valid logs nothing.
    EXPECT_EQ(log.Lines().size(), 4u);
}

}  // namespace
