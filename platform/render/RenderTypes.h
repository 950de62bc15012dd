// Handles, formats and capabilities shared by the calls of the renderer kit. The kit hands out
// 16-bit handles; all bits set means "no object", so a handle fits the fields that store it.
#pragma once

#include <cstdint>

namespace platform::render {

inline constexpr uint16_t kInvalidHandle = 0xFFFF;

struct TextureHandle {
    uint16_t idx = kInvalidHandle;
};
struct ShaderHandle {
    uint16_t idx = kInvalidHandle;
};
struct ProgramHandle {
    uint16_t idx = kInvalidHandle;
};
struct UniformHandle {
    uint16_t idx = kInvalidHandle;
};

template <class Handle>
constexpr bool IsValid(Handle handle)
{
    return handle.idx != kInvalidHandle;
}

// The renderer the kit runs as. The engine picks its shader folder by it; the software kit draws
// the same way whichever it is told to be.
enum class RendererType : uint8_t {
    Noop = 0,
    Direct3D9 = 1,
    Direct3D11,
    Direct3D12,
    Gnm,
    Metal,
    Nvn,
    OpenGLES,
    OpenGL,
    Vulkan,
};

enum class TextureFormat : uint8_t {
    RGBA8,
    RGB8,
    // Unsigned-integer RGB: the same three bytes per pixel as RGB8.
    RGB8U,
    BGRA8,
    // PVRTC compressed formats (4 or 2 bits per pixel, with or without alpha): not decodable here.
    PTC14,
    PTC12,
    PTC14A,
    PTC12A,
};

enum class UniformType : uint8_t {
    Sampler,
    Vec4,
    Mat3,
    Mat4,
};

// View clear flags.
inline constexpr uint16_t kClearColor = 0x1;
inline constexpr uint16_t kClearDepth = 0x2;
inline constexpr uint16_t kClearStencil = 0x4;

struct Caps {
    RendererType rendererType = RendererType::Noop;
    // PCI vendor id of the graphics adapter the kit reports.
    uint16_t vendorId = 0;
    uint32_t maxTextureSize = 0;
};

}  // namespace platform::render
