// Decoding of the render state word.
#include "platform/render/RenderState.h"

namespace platform::render {

namespace {

bool IsKnownFactor(uint64_t code)
{
    return code >= uint64_t(BlendFactor::Zero) && code <= uint64_t(BlendFactor::InvDstColor);
}

}  // namespace

RenderState RenderState::Decode(uint64_t word)
{
    RenderState state;
    state.writeMask = static_cast<uint8_t>(word & kStateWriteRgba);

    const uint64_t primitive = (word & kStatePrimitiveMask) >> kStatePrimitiveShift;
    // Codes 3 to 15 fit the field but name no primitive; the triangle list default stays and
    // blending is still decoded.
    if (primitive > uint64_t(Primitive::Lines))
        state.supported = false;
    else
        state.primitive = static_cast<Primitive>(primitive);

    const uint64_t blend = (word & kStateBlendMask) >> kStateBlendShift;
    if (blend == 0)
        return state;
    // Lowest nibble first, as BlendFunction packs them: SrcAlpha, InvSrcAlpha for colour and alpha
    // gives 0x6565, read as 5, 6, 5, 6.
    BlendFactor* const factors[] = {&state.srcRgb, &state.dstRgb, &state.srcAlpha, &state.dstAlpha};
    for (int i = 0; i < 4; ++i) {
        const uint64_t code = (blend >> (4 * i)) & 0xF;
        // A zero nibble beside set ones also ends here; blend stays false, though earlier factors
        // are already stored.
        if (!IsKnownFactor(code)) {
            state.supported = false;
            return state;
        }
        *factors[i] = static_cast<BlendFactor>(code);
    }
    state.blend = true;
    return state;
}

}  // namespace platform::render
