// Writes one shaded colour into a framebuffer pixel as the draw's state word says: blended with
// what is there by the source and destination factors (colour and alpha separately), or copied,
// and only into the channels the write mask allows.
#pragma once

#include "platform/render/RenderState.h"
#include "platform/render/Vec4f.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace platform::render {

// What a blend factor is in the float blend: constant + scale * input, where the input is one of
// source colour, source alpha, target colour, target alpha (colour inputs mean the alpha for the
// alpha channel).
struct BlendTerm {
    enum Input : int { kSourceColor, kSourceAlpha, kTargetColor, kTargetAlpha };

    float constant;
    float scale;
    Input input;
};
constexpr BlendTerm BlendTermOf(BlendFactor factor)
{
    switch (factor) {
    case BlendFactor::Zero: return {0.0f, 0.0f, BlendTerm::kSourceColor};
    case BlendFactor::One: return {1.0f, 0.0f, BlendTerm::kSourceColor};
    case BlendFactor::SrcColor: return {0.0f, 1.0f, BlendTerm::kSourceColor};
    case BlendFactor::InvSrcColor: return {1.0f, -1.0f, BlendTerm::kSourceColor};
    case BlendFactor::SrcAlpha: return {0.0f, 1.0f, BlendTerm::kSourceAlpha};
    case BlendFactor::InvSrcAlpha: return {1.0f, -1.0f, BlendTerm::kSourceAlpha};
    case BlendFactor::DstAlpha: return {0.0f, 1.0f, BlendTerm::kTargetAlpha};
    case BlendFactor::InvDstAlpha: return {1.0f, -1.0f, BlendTerm::kTargetAlpha};
    case BlendFactor::DstColor: return {0.0f, 1.0f, BlendTerm::kTargetColor};
    case BlendFactor::InvDstColor: return {1.0f, -1.0f, BlendTerm::kTargetColor};
    }
    return {0.0f, 0.0f, BlendTerm::kSourceColor};
}

class PixelBlender {
public:
    explicit PixelBlender(const RenderState& state);

    void Write(uint8_t* pixel, Vec4f source) const
    {
        uint32_t old = 0;
        if (m_readsTarget)
            std::memcpy(&old, pixel, 4);
        if (m_blend) {
            const Vec4f target = WordToUnit(old);
            const Vec4f inputs[4] = {source, Splat(source[3]), target, Splat(target[3])};
            source = source * m_source.Evaluate(inputs) + target * m_destination.Evaluate(inputs);
        }
        const uint32_t word = (UnitToWord(source) & m_writeMask) | (old & ~m_writeMask);
        std::memcpy(pixel, &word, 4);
    }

private:
    // The factors of the four channels as constant + scale * input, where each channel reads one
    // of the four inputs (source colour, source alpha, target colour, target alpha): every
    // factor the state word can name has this form.
    struct Factor {
        Vec4f constant;
        Vec4f scale;
        Vec4i select[4];  // all bits set in the channels that read that input

        Vec4f Evaluate(const Vec4f (&inputs)[4]) const
        {
            const Vec4i picked = (std::bit_cast<Vec4i>(inputs[0]) & select[0]) |
                                 (std::bit_cast<Vec4i>(inputs[1]) & select[1]) |
                                 (std::bit_cast<Vec4i>(inputs[2]) & select[2]) |
                                 (std::bit_cast<Vec4i>(inputs[3]) & select[3]);
            return constant + scale * std::bit_cast<Vec4f>(picked);
        }
    };

    static Factor MakeFactor(BlendFactor colorFactor, BlendFactor alphaFactor);

    bool m_blend;
    uint32_t m_writeMask;
    // Whether a write needs what the pixel holds: to blend with, or to keep masked channels.
    bool m_readsTarget;
    Factor m_source;
    Factor m_destination;
};

}  // namespace platform::render
