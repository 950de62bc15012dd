// What a backend of the renderer kit does: the kit keeps the handles, checks every call and
// turns each draw into primitives in picture pixels; a backend holds the picture and the
// textures' storage and draws. The software rasteriser and the OpenGL backend implement it; for
// the same calls both give the same picture (within the rounding of GL's filtering and blending).
#pragma once

#include "platform/render/DrawSetup.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/PrimitiveAssembler.h"
#include "platform/render/Texture.h"

#include <cstdint>
#include <optional>

namespace platform::render {

enum class BackendKind : uint8_t {
    Software,
    OpenGL,
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual BackendKind Kind() const = 0;
    // The largest texture side the backend can hold.
    virtual uint32_t MaxTextureSize() const = 0;
    // Whether textures must keep their texels in memory for this backend to sample them.
    virtual bool KeepsTexels() const = 0;

    // A new picture of width x height, transparent black with stencil 0. False, with a log
    // line, when the backend cannot hold it; the old picture then stays.
    virtual bool Resize(uint32_t width, uint32_t height) = 0;
    // Clears the colour, the stencil or both within `rect`.
    virtual void Clear(const PixelRect& rect, std::optional<Pixel> color, std::optional<uint8_t> stencil) = 0;
    // Draws the primitives, in order, as the setup says.
    virtual void Draw(const DrawSetup& setup, const AssembledDraw& draw) = 0;

    // Called before the kit's texture table grows (which may move every texture): draws submitted
    // before it that still point at textures are made first.
    virtual void BeforeTextureTableGrows() {}
    // A texture the kit has just created (its texels are zero) under `handle`. False, with a log
    // line, when the backend cannot make it.
    virtual bool CreateTexture(uint16_t handle, const Texture& texture) = 0;
    // Uploads a checked update; draws submitted before it still show the texture as it was.
    virtual void UpdateTexture(uint16_t handle, Texture& texture, const TextureUpdate& update) = 0;
    // Called before the kit destroys the texture; draws submitted before it are still made.
    virtual void DestroyTexture(uint16_t handle) = 0;

    // The frame's picture is complete: finish every draw and show it where it is shown.
    virtual void EndFrame() = 0;
    // The picture as drawn so far, read back where it is drawn elsewhere.
    virtual const Framebuffer& Picture() = 0;
};

}  // namespace platform::render
