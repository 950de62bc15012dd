// Decoding of the stencil word.
#include "platform/render/StencilState.h"

namespace platform::render {

// Unpacks a draw's stencil word into the fields that the stencil testers read, leaving the
// defaults in place for a word without a test.
StencilState StencilState::Decode(uint32_t word)
{
    StencilState state;
    const uint32_t test = (word >> 16) & 0xF;
    if (test == 0)
        return state;
    const uint32_t failStencil = (word >> 20) & 0xF;
    const uint32_t pass = (word >> 28) & 0xF;
    const uint32_t lastOp = uint32_t(StencilOp::Invert);
    // The depth-failure operation is checked but not kept, so a word with 9 in bits 24-27 is still
    // marked unsupported.
    if (test > uint32_t(StencilTest::Always) || failStencil > lastOp || ((word >> 24) & 0xF) > lastOp ||
        pass > lastOp) {
        state.supported = false;
        return state;
    }
    state.enabled = true;
    state.test = static_cast<StencilTest>(test);
    state.reference = static_cast<uint8_t>(word & 0xFF);
    state.readMask = static_cast<uint8_t>((word >> 8) & 0xFF);
    state.failStencil = static_cast<StencilOp>(failStencil);
    state.pass = static_cast<StencilOp>(pass);
    return state;
}

}  // namespace platform::render
