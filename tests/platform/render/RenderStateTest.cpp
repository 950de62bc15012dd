// Decoding of the render state and stencil words: the engine's own words, words the kit refuses,
// and the stencil comparisons and counting operations.
#include "platform/render/RenderState.h"
#include "platform/render/StencilState.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::render;

// Feeds literal words to the two Decode functions and checks the fields that come back, which pins
// the bit layout of both words to numbers. A word with a value outside the known ones decodes with
// supported false, while the all-zero word is accepted by both. Stencil words are also built with
// StencilWord, decoded again and run through TestAndUpdate, which returns the outcome of the
// comparison and rewrites the stored byte in place.
TEST(RenderState, DecodesTheEngineStateWords)
{
    struct Case {
        uint64_t word;
        Primitive primitive;
        bool blend;
        BlendFactor src;
        BlendFactor dst;
    };
    // Bits 48 to 51 pick the primitive, and bits 12 to 27 hold two pairs of blend factors with the
    // source in the lower nibble of each. The first word reads 5, 6, 5, 6 upwards from bit 12:
    // SrcAlpha with InvSrcAlpha, twice. Four zero nibbles turn blending off and give One and Zero.
    const Case cases[] = {
        {0x000100400656500F, Primitive::TriangleStrip, true, BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha},
        {0x020200400656500F, Primitive::Lines, true, BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha},
        {0x6262000 | 0x000000400000000F, Primitive::TriangleList, true, BlendFactor::One, BlendFactor::InvSrcAlpha},
        {0x2525000 | 0x000100400000000F, Primitive::TriangleStrip, true, BlendFactor::SrcAlpha, BlendFactor::One},
        {0x1919000 | 0x000100400000000F, Primitive::TriangleStrip, true, BlendFactor::DstColor, BlendFactor::Zero},
        {0x6969000 | 0x000100400000000F, Primitive::TriangleStrip, true, BlendFactor::DstColor,
         BlendFactor::InvSrcAlpha},
        {0x000000400000000F, Primitive::TriangleList, false, BlendFactor::One, BlendFactor::Zero},
    };
    for (const Case& c : cases) {
        const RenderState state = RenderState::Decode(c.word);
        SCOPED_TRACE(testing::Message() << std::hex << c.word);
        EXPECT_TRUE(state.supported);
        EXPECT_EQ(state.primitive, c.primitive);
        EXPECT_EQ(state.writeMask, 0xF);
        EXPECT_EQ(state.blend, c.blend);
        EXPECT_EQ(state.srcRgb, c.src);
        EXPECT_EQ(state.dstRgb, c.dst);
        // The alpha factors can share the colour columns because each word above repeats its first
        // pair in the second.
        EXPECT_EQ(state.srcAlpha, c.src);
        EXPECT_EQ(state.dstAlpha, c.dst);
    }
}

}  // namespace

namespace {

using namespace platform::render;

TEST(RenderState, RefusesWordsItCannotDecode)
{
    // Factor 11 sits in the lower pair and factor 15 in the upper one, so both pairs are checked
    // for range.
    const uint64_t words[] = {
        0x000300400000000F,               // primitive 3
        0x000F00400000000F,               // primitive 15
        0x000000400005000F,               // a blend field with zero nibbles
        0x00000040065B500F,               // blend factor 11
        0x0000004006F6500F,               // blend factor 15
    };
    for (uint64_t word : words)
        EXPECT_FALSE(RenderState::Decode(word).supported) << std::hex << word;
    // A blend field that is zero throughout means no blending; only a partly filled one is
    // refused.
    EXPECT_TRUE(RenderState::Decode(0).supported);
    EXPECT_EQ(RenderState::Decode(kStateWriteR | kStateWriteA).writeMask, 0x9);
}

TEST(StencilState, DecodesTheWorldStencilWord)
{
    // From the top nibble down: 2 is Replace on a pass, 1 and 1 are the two Keeps, 6 is NotEqual.
    constexpr uint32_t kWorld = 0x21168080;
    EXPECT_EQ(StencilWord(StencilTest::NotEqual, 0x80, 0x80, StencilOp::Keep, StencilOp::Keep, StencilOp::Replace),
              kWorld);
    const StencilState state = StencilState::Decode(kWorld);
    EXPECT_TRUE(state.enabled);
    EXPECT_EQ(state.reference, 0x80);
    EXPECT_EQ(state.readMask, 0x80);
    EXPECT_EQ(state.test, StencilTest::NotEqual);
    EXPECT_EQ(state.failStencil, StencilOp::Keep);
    EXPECT_EQ(state.pass, StencilOp::Replace);

    EXPECT_FALSE(StencilState::Decode(0).enabled);
    EXPECT_TRUE(StencilState::Decode(0).supported);
    EXPECT_FALSE(StencilState::Decode(0x00090000).supported);  // test 9
    // Test 6 is valid, so the top nibble alone causes this refusal.
    EXPECT_FALSE(StencilState::Decode(0x80060000).supported);  // pass operation 8
}

TEST(StencilState, ComparesTheMaskedReferenceWithTheStoredValue)
{
    // Reference 0x15 under read mask 0x0F is 5; the stored value 0xF3 under the mask is 3.
    struct Case {
        StencilTest test;
        bool passes;
    };
    const Case cases[] = {
        {StencilTest::Less, false},    {StencilTest::LessEqual, false}, {StencilTest::Equal, false},
        {StencilTest::GreaterEqual, true}, {StencilTest::Greater, true}, {StencilTest::NotEqual, true},
        {StencilTest::Never, false},   {StencilTest::Always, true},
    };
    for (const Case& c : cases) {
        // Zero and Invert leave different bytes, so the stored value shows which operation ran.
        const StencilState state = StencilState::Decode(
            StencilWord(c.test, 0x15, 0x0F, StencilOp::Zero, StencilOp::Keep, StencilOp::Invert));
        uint8_t stored = 0xF3;
        EXPECT_EQ(state.TestAndUpdate(stored), c.passes) << int(c.test);
        // Invert flips the whole byte, 0xF3 to 0x0C; flipping only the bits under the read mask
        // would give 0xFC.
        EXPECT_EQ(stored, c.passes ? 0x0C : 0x00) << int(c.test);
    }
}

TEST(StencilState, CountingOperationsWrapOrSaturateAtTheByteEnds)
{
    struct Case {
        StencilOp op;
        uint8_t stored;
        uint8_t after;
    };
    const Case cases[] = {
        {StencilOp::IncrementWrap, 0xFF, 0x00},     {StencilOp::IncrementSaturate, 0xFF, 0xFF},
        {StencilOp::DecrementWrap, 0x00, 0xFF},     {StencilOp::DecrementSaturate, 0x00, 0x00},
        {StencilOp::Replace, 0x42, 0x07},           {StencilOp::Keep, 0x42, 0x42},
    };
    for (const Case& c : cases) {
        // The test passes for any stored value, so c.op runs in each case, and Replace stores the
        // reference 0x07.
        const StencilState state =
            StencilState::Decode(StencilWord(StencilTest::Always, 0x07, 0xFF, StencilOp::Keep, StencilOp::Keep, c.op));
        uint8_t stored = c.stored;
        EXPECT_TRUE(state.TestAndUpdate(stored));
        EXPECT_EQ(stored, c.after) << int(c.op);
    }
}

}  // namespace
