// The OpenGL backend: draws with GL 3.3 core into a framebuffer object of the picture's size,
// over a context the window made current or a headless one of its own. Each draw's state word,
// stencil word, scissor and sampler map onto GL state; the built-in programs are GLSL programs;
// vertices stream into GL buffers; the picture is read back when asked for, and at each frame's
// end copied onto the window's framebuffer for the window to present.
#pragma once

#include "platform/render/BackendChoice.h"
#include "platform/render/EglContext.h"
#include "platform/render/GlFunctions.h"
#include "platform/render/GlPrograms.h"
#include "platform/render/GlStreamBuffer.h"
#include "platform/render/RenderBackend.h"

#include <memory>
#include <vector>

namespace platform::render {

class GlBackend final : public RenderBackend {
public:
    // Over the window's context, or a headless context of its own when `window` has no loader.
    // Null, with a log line, when GL 3.3 core is not there.
    static std::unique_ptr<GlBackend> Create(const GlContextHooks& window);
    ~GlBackend() override;

    BackendKind Kind() const override { return BackendKind::OpenGL; }
    uint32_t MaxTextureSize() const override { return m_maxTextureSize; }
    bool KeepsTexels() const override { return false; }

    bool Resize(uint32_t width, uint32_t height) override;
    void Clear(const PixelRect& rect, std::optional<Pixel> color, std::optional<uint8_t> stencil) override;
    void Draw(const DrawSetup& setup, const AssembledDraw& draw) override;

    bool CreateTexture(uint16_t handle, const Texture& texture) override;
    void UpdateTexture(uint16_t handle, Texture& texture, const TextureUpdate& update) override;
    void DestroyTexture(uint16_t handle) override;

    void EndFrame() override;
    const Framebuffer& Picture() override;

private:
    GlBackend() = default;

    bool Start(void* (*getProcAddress)(const char*));
    void MakeCurrent() const;
    void BindPicture() const;
    void ApplyState(const DrawSetup& setup) const;
    void BindTexture(const DrawSetup& setup);
    // Points the vertex attributes at vertices written at `offset` of the vertex stream.
    void PointAttributes(size_t offset) const;
    void DrawLines(const AssembledDraw& draw);
    void AddLine(const ScreenVertex& a, const ScreenVertex& b);

    // Declared first so that it goes last: every GL object is deleted while it is current.
    std::unique_ptr<EglContext> m_ownContext;
    GlContextHooks m_window;
    GlFunctions m_gl;
    std::unique_ptr<GlPrograms> m_programs;
    std::unique_ptr<GlStreamBuffer> m_vertexStream;
    std::unique_ptr<GlStreamBuffer> m_indexStream;
    GLuint m_framebuffer = 0;
    GLuint m_colorBuffer = 0;
    GLuint m_stencilBuffer = 0;
    GLuint m_vertexArray = 0;
    // By sampler flags (clamp u, clamp v, point min, point mag) and whether the texture has mips.
    GLuint m_samplers[32] = {};
    // GL texture names by kit handle; 0 for none.
    std::vector<GLuint> m_textures;
    uint32_t m_maxTextureSize = 0;
    uint32_t m_maxPictureSize = 0;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    Framebuffer m_readBack;
    bool m_readBackStale = false;
    std::vector<ScreenVertex> m_lineVertices;
};

// The OpenGL backend as the kit holds it; null when it cannot start.
std::unique_ptr<RenderBackend> CreateGlBackend(const GlContextHooks& window);

}  // namespace platform::render
