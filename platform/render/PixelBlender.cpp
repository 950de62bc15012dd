// Blend factors in the form the per-pixel blend evaluates them.
#include "platform/render/PixelBlender.h"

namespace platform::render {

PixelBlender::PixelBlender(const RenderState& state) : m_blend(state.blend)
{
    m_writeMask = 0;
    for (int c = 0; c < 4; ++c) {
        // Widens mask bit c to byte c of the pixel word: 0b0101 becomes 0x00FF00FF.
        if (state.writeMask & (1u << c))
            m_writeMask |= 0xFFu << (8 * c);
    }
    // A full mask without blending leaves nothing of the old pixel in the result, so Write can
    // skip the load.
    m_readsTarget = m_blend || m_writeMask != 0xFFFFFFFFu;
    m_source = MakeFactor(state.srcRgb, state.srcAlpha);
    m_destination = MakeFactor(state.dstRgb, state.dstAlpha);
}

PixelBlender::Factor PixelBlender::MakeFactor(BlendFactor colorFactor, BlendFactor alphaFactor)
{
    Factor factor{};
    for (int channel = 0; channel < 4; ++channel) {
        const BlendTerm term = BlendTermOf(channel == 3 ? alphaFactor : colorFactor);
        factor.constant[channel] = term.constant;
        factor.scale[channel] = term.scale;
        // Exactly one input is selected per channel, so the OR in Evaluate returns its bits
        // unchanged. SrcAlpha for colour with One for alpha gives select[1] = {-1, -1, -1, 0} and
        // select[0] = {0, 0, 0, -1}.
        for (int input = 0; input < 4; ++input)
            factor.select[input][channel] = input == term.input ? -1 : 0;
    }
    return factor;
}

}  // namespace platform::render
