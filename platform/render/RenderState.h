// The 64-bit render state word that every draw carries, and its decoded form. The bit layout is
// the one the engine's state words are written in: write mask in bits 0-3, depth write in bit 38,
// blend factors as four nibbles from bit 12 (source and destination for colour, then for alpha),
// primitive type from bit 48, anti-aliased lines in bit 57.
#pragma once

#include <cstdint>

namespace platform::render {

inline constexpr uint64_t kStateWriteR = 0x1;
inline constexpr uint64_t kStateWriteG = 0x2;
inline constexpr uint64_t kStateWriteB = 0x4;
inline constexpr uint64_t kStateWriteA = 0x8;
inline constexpr uint64_t kStateWriteRgba = 0xF;
inline constexpr uint64_t kStateWriteZ = 0x0000004000000000;

inline constexpr int kStateBlendShift = 12;
inline constexpr uint64_t kStateBlendMask = 0x000000000FFFF000;

inline constexpr int kStatePrimitiveShift = 48;
inline constexpr uint64_t kStatePrimitiveMask = 0x000F000000000000;
inline constexpr uint64_t kStateTriangleList = 0;
inline constexpr uint64_t kStateTriangleStrip = 0x0001000000000000;
inline constexpr uint64_t kStateLines = 0x0002000000000000;

inline constexpr uint64_t kStateLineAntialias = 0x0200000000000000;

// What a draw resets to when it is submitted: write colour, alpha and depth, triangle list, opaque.
inline constexpr uint64_t kStateDefault = kStateWriteRgba | kStateWriteZ;

// Blend factor codes, one nibble each in the state word.
enum class BlendFactor : uint8_t {
    Zero = 1,
    One = 2,
    SrcColor = 3,
    InvSrcColor = 4,
    SrcAlpha = 5,
    InvSrcAlpha = 6,
    DstAlpha = 7,
    InvDstAlpha = 8,
    DstColor = 9,
    InvDstColor = 10,
};

constexpr uint64_t BlendFunction(BlendFactor srcRgb, BlendFactor dstRgb, BlendFactor srcAlpha,
                                 BlendFactor dstAlpha)
{
    const uint64_t nibbles = uint64_t(srcRgb) | uint64_t(dstRgb) << 4 | uint64_t(srcAlpha) << 8 |
                             uint64_t(dstAlpha) << 12;
    return nibbles << kStateBlendShift;
}

// The same factors for colour and alpha.
constexpr uint64_t BlendFunction(BlendFactor src, BlendFactor dst)
{
    return BlendFunction(src, dst, src, dst);
}

enum class Primitive : uint8_t {
    TriangleList = 0,
    TriangleStrip = 1,
    Lines = 2,
};

struct RenderState {
    Primitive primitive = Primitive::TriangleList;
    // kStateWriteR..A bits that the draw may change.
    uint8_t writeMask = 0xF;
    bool blend = false;
    BlendFactor srcRgb = BlendFactor::One;
    BlendFactor dstRgb = BlendFactor::Zero;
    BlendFactor srcAlpha = BlendFactor::One;
    BlendFactor dstAlpha = BlendFactor::Zero;
    // False when the word holds a primitive type or blend factor the kit does not know; such a
    // draw is not performed.
    bool supported = true;

    static RenderState Decode(uint64_t word);
};

}  // namespace platform::render
