// Blend factors in the form the per-pixel blend evaluates them.
#include "platform/render/PixelBlender.h"

namespace platform::render {

namespace {

struct FactorTerm {
    float constant;
    float scale;
    int input;  // Input of PixelBlender; "colour" inputs mean the alpha for the alpha channel
};

FactorTerm Term(BlendFactor factor)
{
    constexpr int kSourceColor = 0, kSourceAlpha = 1, kTargetColor = 2, kTargetAlpha = 3;
    switch (factor) {
    case BlendFactor::Zero: return {0.0f, 0.0f, kSourceColor};
    case BlendFactor::One: return {1.0f, 0.0f, kSourceColor};
    case BlendFactor::SrcColor: return {0.0f, 1.0f, kSourceColor};
    case BlendFactor::InvSrcColor: return {1.0f, -1.0f, kSourceColor};
    case BlendFactor::SrcAlpha: return {0.0f, 1.0f, kSourceAlpha};
    case BlendFactor::InvSrcAlpha: return {1.0f, -1.0f, kSourceAlpha};
    case BlendFactor::DstAlpha: return {0.0f, 1.0f, kTargetAlpha};
    case BlendFactor::InvDstAlpha: return {1.0f, -1.0f, kTargetAlpha};
    case BlendFactor::DstColor: return {0.0f, 1.0f, kTargetColor};
    case BlendFactor::InvDstColor: return {1.0f, -1.0f, kTargetColor};
    }
    return {0.0f, 0.0f, kSourceColor};
}

}  // namespace

PixelBlender::PixelBlender(const RenderState& state) : m_blend(state.blend)
{
    m_writeMask = 0;
    for (int c = 0; c < 4; ++c) {
        if (state.writeMask & (1u << c))
            m_writeMask |= 0xFFu << (8 * c);
    }
    m_readsTarget = m_blend || m_writeMask != 0xFFFFFFFFu;
    m_source = MakeFactor(state.srcRgb, state.srcAlpha);
    m_destination = MakeFactor(state.dstRgb, state.dstAlpha);
}

PixelBlender::Factor PixelBlender::MakeFactor(BlendFactor colorFactor, BlendFactor alphaFactor)
{
    Factor factor{};
    for (int channel = 0; channel < 4; ++channel) {
        const FactorTerm term = Term(channel == 3 ? alphaFactor : colorFactor);
        factor.constant[channel] = term.constant;
        factor.scale[channel] = term.scale;
        for (int input = 0; input < 4; ++input)
            factor.select[input][channel] = input == term.input ? -1 : 0;
    }
    return factor;
}

}  // namespace platform::render
