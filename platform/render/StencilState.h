// The 32-bit stencil word of a draw and its decoded form: reference value in bits 0-7, read mask
// in bits 8-15, the test in bits 16-19, and the operations on stencil failure (20-23), depth
// failure (24-27) and pass (28-31). A test of 0 (the word 0) means no stencil.
#pragma once

#include <cstdint>

namespace platform::render {

enum class StencilTest : uint8_t {
    None = 0,
    Less = 1,
    LessEqual = 2,
    Equal = 3,
    GreaterEqual = 4,
    Greater = 5,
    NotEqual = 6,
    Never = 7,
    Always = 8,
};

enum class StencilOp : uint8_t {
    Zero = 0,
    Keep = 1,
    Replace = 2,
    IncrementWrap = 3,
    IncrementSaturate = 4,
    DecrementWrap = 5,
    DecrementSaturate = 6,
    Invert = 7,
};

constexpr uint32_t StencilWord(StencilTest test, uint8_t reference, uint8_t readMask, StencilOp failStencil,
                               StencilOp failDepth, StencilOp pass)
{
    return uint32_t(reference) | uint32_t(readMask) << 8 | uint32_t(test) << 16 | uint32_t(failStencil) << 20 |
           uint32_t(failDepth) << 24 | uint32_t(pass) << 28;
}

struct StencilState {
    bool enabled = false;
    uint8_t reference = 0;
    uint8_t readMask = 0;
    StencilTest test = StencilTest::None;
    StencilOp failStencil = StencilOp::Keep;
    StencilOp pass = StencilOp::Keep;
    // False when the word names a test the kit does not know; such a draw is not performed.
    bool supported = true;

    static StencilState Decode(uint32_t word);

    // Tests the pixel's stored value and updates it; true when the pixel may be drawn. Nothing
    // draws with a depth test, so the depth-failure operation never applies.
    bool TestAndUpdate(uint8_t& stored) const
    {
        const bool passed = Compare(stored);
        stored = Apply(passed ? pass : failStencil, stored);
        return passed;
    }

private:
    bool Compare(uint8_t stored) const
    {
        const uint8_t ref = reference & readMask;
        const uint8_t value = stored & readMask;
        switch (test) {
        case StencilTest::Less: return ref < value;
        case StencilTest::LessEqual: return ref <= value;
        case StencilTest::Equal: return ref == value;
        case StencilTest::GreaterEqual: return ref >= value;
        case StencilTest::Greater: return ref > value;
        case StencilTest::NotEqual: return ref != value;
        case StencilTest::Never: return false;
        case StencilTest::None:
        case StencilTest::Always: return true;
        }
        return true;
    }

    uint8_t Apply(StencilOp op, uint8_t stored) const
    {
        switch (op) {
        case StencilOp::Zero: return 0;
        case StencilOp::Keep: return stored;
        case StencilOp::Replace: return reference;
        case StencilOp::IncrementWrap: return static_cast<uint8_t>(stored + 1);
        case StencilOp::IncrementSaturate: return stored == 0xFF ? stored : static_cast<uint8_t>(stored + 1);
        case StencilOp::DecrementWrap: return static_cast<uint8_t>(stored - 1);
        case StencilOp::DecrementSaturate: return stored == 0 ? stored : static_cast<uint8_t>(stored - 1);
        case StencilOp::Invert: return static_cast<uint8_t>(~stored);
        }
        return stored;
    }
};

}  // namespace platform::render
