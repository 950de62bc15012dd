#include "platform/render/RenderState.h"
#include "platform/render/StencilState.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::render;

TEST(RenderState, DecodesTheEngineStateWords)
{
    struct Case {
        uint64_t word;
        Primitive primitive;
        bool blend;
        BlendFactor src;
        BlendFactor dst;
    };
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
        EXPECT_EQ(state.srcAlpha, c.src);
        EXPECT_EQ(state.dstAlpha, c.dst);
    }
}

}  // namespace
