// Writes one shaded colour into a framebuffer pixel as the draw's state word says: blended with
// what is there by the source and destination factors (colour and alpha separately), or copied,
// and only into the channels the write mask allows.
#pragma once

#include "platform/render/RenderState.h"
#include "platform/render/Rgba.h"

#include <cstdint>

namespace platform::render {

class PixelBlender {
public:
    explicit PixelBlender(const RenderState& state)
        : m_state(state), m_fullMask((state.writeMask & kStateWriteRgba) == kStateWriteRgba)
    {
    }

    void Write(uint8_t* pixel, const Rgba& source) const
    {
        const Rgba out = m_state.blend ? Blend(source, Rgba::FromBytes(pixel)) : source;
        const uint8_t bytes[4] = {UnitToByte(out.r), UnitToByte(out.g), UnitToByte(out.b), UnitToByte(out.a)};
        if (m_fullMask) {
            pixel[0] = bytes[0];
            pixel[1] = bytes[1];
            pixel[2] = bytes[2];
            pixel[3] = bytes[3];
            return;
        }
        for (int i = 0; i < 4; ++i) {
            if (m_state.writeMask & (1u << i))
                pixel[i] = bytes[i];
        }
    }

private:
    // The factor for the red, green and blue channels (its alpha unused).
    static Rgba ColorFactor(BlendFactor factor, const Rgba& s, const Rgba& d)
    {
        switch (factor) {
        case BlendFactor::Zero: return {0.0f, 0.0f, 0.0f, 0.0f};
        case BlendFactor::One: return {1.0f, 1.0f, 1.0f, 1.0f};
        case BlendFactor::SrcColor: return s;
        case BlendFactor::InvSrcColor: return {1.0f - s.r, 1.0f - s.g, 1.0f - s.b, 1.0f - s.a};
        case BlendFactor::SrcAlpha: return {s.a, s.a, s.a, s.a};
        case BlendFactor::InvSrcAlpha: return {1.0f - s.a, 1.0f - s.a, 1.0f - s.a, 1.0f - s.a};
        case BlendFactor::DstAlpha: return {d.a, d.a, d.a, d.a};
        case BlendFactor::InvDstAlpha: return {1.0f - d.a, 1.0f - d.a, 1.0f - d.a, 1.0f - d.a};
        case BlendFactor::DstColor: return d;
        case BlendFactor::InvDstColor: return {1.0f - d.r, 1.0f - d.g, 1.0f - d.b, 1.0f - d.a};
        }
        return {};
    }

    Rgba Blend(const Rgba& s, const Rgba& d) const
    {
        const Rgba sf = ColorFactor(m_state.srcRgb, s, d);
        const Rgba df = ColorFactor(m_state.dstRgb, s, d);
        // For the alpha channel a colour factor means that colour's alpha.
        const float sa = ColorFactor(m_state.srcAlpha, s, d).a;
        const float da = ColorFactor(m_state.dstAlpha, s, d).a;
        return {s.r * sf.r + d.r * df.r, s.g * sf.g + d.g * df.g, s.b * sf.b + d.b * df.b, s.a * sa + d.a * da};
    }

    RenderState m_state;
    bool m_fullMask;
};

}  // namespace platform::render
