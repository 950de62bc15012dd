// The renderer kit: draws into an RGBA8 picture through one of two backends, the software
// rasteriser (a picture in memory) or OpenGL (see BackendChoice.h). Callers create textures,
// programs and uniforms by handle, fill transient vertex and index buffers, set each draw's state
// (state word, stencil word, scissor, model transform, texture) and submit it; draws land in the
// picture in the order they are submitted, inside view 0, the one view of the kit. Frame()
// completes the picture, which can be read back or saved as PNG at any time. The kit is driven
// from one thread and takes no locks; the software backend may rasterise on worker threads of its
// own, and the OpenGL backend needs its context current on the driving thread.
#pragma once

#include "platform/render/BackendChoice.h"
#include "platform/render/BuiltinProgram.h"
#include "platform/render/DrawRecord.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/HandleTable.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Texture.h"
#include "platform/render/TransientArena.h"
#include "platform/render/UniformValues.h"
#include "platform/render/VertexLayout.h"
#include "platform/render/VertexSource.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::render {

class PrimitiveAssembler;
class RenderBackend;

struct InitParams {
    RendererType type = RendererType::Direct3D9;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t resetFlags = 0;
    // What GetCaps reports as the graphics adapter's PCI vendor id.
    uint16_t vendorId = 0;
};

// Vertices in the kit's per-frame memory: the caller writes vertexCount vertices of `layout`
// into `data`. Valid until the end of the frame it was allocated in.
struct TransientVertexBuffer {
    uint8_t* data = nullptr;
    uint32_t size = 0;
    uint32_t vertexCount = 0;
    VertexLayout layout;
    uint32_t frame = 0;
};

// 16-bit indices in the kit's per-frame memory, valid until the end of their frame.
struct TransientIndexBuffer {
    uint16_t* data = nullptr;
    uint32_t indexCount = 0;
    uint32_t frame = 0;
};

class RenderKit {
public:
    static constexpr uint32_t kMaxTextureSize = 8192;
    static constexpr uint32_t kMaxPictureSize = 16384;

    RenderKit();
    ~RenderKit();
    RenderKit(const RenderKit&) = delete;
    RenderKit& operator=(const RenderKit&) = delete;

    // The backend the next Init starts; software until told otherwise.
    void SelectBackend(const BackendChoice& choice) { m_choice = choice; }
    // Starts the kit with a picture of width x height (each 1 to kMaxPictureSize) on the selected
    // backend; an OpenGL backend that cannot start gives way to the software one, with a log
    // line. False, with a log line, for a bad size or when already running.
    bool Init(const InitParams& params);
    // The backend drawing now (the software one when the kit is not running).
    BackendKind GetBackendKind() const;
    // Destroys every texture, program, shader and uniform. The last picture stays readable.
    void Shutdown();
    bool IsRunning() const { return m_running; }
    // A new picture size; the picture is cleared and the view covers all of it.
    bool Reset(uint32_t width, uint32_t height);
    Caps GetCaps() const;
    RendererType GetRendererType() const { return m_caps.rendererType; }

    // Completes the frame's picture (clearing it first when nothing was drawn in it) and starts
    // the next frame: transient buffers of the finished frame are taken back. Returns the number
    // of the frame that now starts.
    uint32_t Frame();
    uint32_t GetFrameNumber() const { return m_frame; }

    // Shader images name a stage of a built-in program (see BuiltinProgram.h). Anything else is
    // refused with a log line.
    ShaderHandle CreateShader(const void* data, size_t size);
    void DestroyShader(ShaderHandle shader);
    // A program from the vertex and fragment stage of one built-in routine. With destroyShaders
    // the two shaders are destroyed, whether or not the program could be made.
    ProgramHandle CreateProgram(ShaderHandle vertex, ShaderHandle fragment, bool destroyShaders);
    void DestroyProgram(ProgramHandle program);

    // Creating a name again gives the same handle (destroy it as often); another type for an
    // existing name is refused.
    UniformHandle CreateUniform(std::string_view name, UniformType type, uint16_t count = 1);
    void DestroyUniform(UniformHandle uniform);

    // Formats the kit cannot decode (the PVRTC ones) and bad sizes are refused with a log line.
    // Only the software backend keeps the texels in memory.
    TextureHandle CreateTexture2D(uint32_t width, uint32_t height, bool hasMips, TextureFormat format);
    // See Texture::CheckUpdate.
    bool UpdateTexture2D(TextureHandle texture, uint32_t mip, uint32_t x, uint32_t y, uint32_t width,
                         uint32_t height, const void* data, size_t size, uint32_t pitch = 0);
    void DestroyTexture(TextureHandle texture);
    // The texture's storage, for checks of what was uploaded; null for no texture.
    const Texture* FindTexture(TextureHandle texture) const;

    // False (with a log line) when the layout is invalid or the frame's memory is used up.
    bool AllocTransientVertexBuffer(TransientVertexBuffer& buffer, uint32_t vertexCount, const VertexLayout& layout);
    bool AllocTransientIndexBuffer(TransientIndexBuffer& buffer, uint32_t indexCount);

    // The view's rectangle in picture pixels; draws are mapped into it and clipped to it.
    void SetViewRect(uint16_t x, uint16_t y, uint16_t width, uint16_t height);
    // kClear* flags; rgba holds red in bits 24-31, green 16-23, blue 8-15, alpha 0-7. The clear
    // is made at the start of each frame. There is no depth buffer, so depth is not used.
    void SetViewClear(uint16_t flags, uint32_t rgba, float depth, uint8_t stencil);
    // Column-major 4x4 matrices (null for the identity); a position p lands at projection ·
    // view · model · p, then x and y from -1..1 map across the view rectangle, y = 1 at its top.
    void SetViewTransform(const float* view, const float* projection);

    // The state of the next draw; each Submit returns it to the defaults.
    void SetState(uint64_t state);
    // The stencil word for front faces; a back word of 0 means the front word applies to both,
    // as the kit does not tell faces apart. Another back word is ignored.
    void SetStencil(uint32_t front, uint32_t back = 0);
    void SetScissor(uint16_t x, uint16_t y, uint16_t width, uint16_t height);
    // Column-major model transform (null for the identity).
    void SetTransform(const float* matrix);
    void SetVertexBuffer(const TransientVertexBuffer& buffer, uint32_t start, uint32_t count);
    void SetIndexBuffer(const TransientIndexBuffer& buffer, uint32_t start, uint32_t count);
    // The texture of stage 0 with its sampler flags (see SamplerState.h).
    void SetTexture(TextureHandle texture, uint32_t samplerFlags);
    // Copies `count` elements of the uniform's type (4, 9 or 16 floats each; samplers take one).
    void SetUniform(UniformHandle uniform, const float* values, uint16_t count = 1);

    // Draws with the program and everything set since the last Submit, then resets that state.
    // An invalid program, or a textured program without a texture, draws nothing.
    void Submit(ProgramHandle program);

    // The picture as drawn so far (after Shutdown, the last one).
    const Framebuffer& GetFramebuffer() const;
    [[nodiscard]] bool SavePng(const std::string& path) const { return GetFramebuffer().SavePng(path); }

    void SetDrawLogEnabled(bool enabled) { m_logDraws = enabled; }
    const std::vector<DrawRecord>& GetDrawLog() const { return m_drawLog; }
    void ClearDrawLog() { m_drawLog.clear(); }

private:
    struct Shader {
        ShaderImage image;
    };
    struct Program {
        BuiltinProgram routine;
    };
    struct Uniform {
        std::string name;
        UniformType type;
        uint16_t count;
        std::optional<BuiltinUniform> builtin;
        uint32_t references;
    };
    struct DrawState {
        uint64_t state;
        uint32_t stencil = 0;
        bool scissored = false;
        uint16_t scissor[4] = {};
        float transform[16];
        VertexSource vertices;
        IndexSource indices;
        TextureHandle texture;
        uint32_t samplerFlags = 0;

        DrawState();
    };

    bool Running(const char* call) const;
    // Whether a picture of width x height can be made; logged under `call` when not.
    static bool PictureSizeAllowed(const char* call, uint32_t width, uint32_t height);
    void StartFrameIfNeeded();
    PixelRect ViewRect() const;
    PixelRect ClipRect() const;
    bool Draw(const Program* program);
    void Record(const Program* program, bool drawn);
    void ReportDrawProblem(const char* problem);

    bool m_running = false;
    Caps m_caps;
    uint32_t m_frame = 0;
    bool m_frameStarted = false;
    uint32_t m_drawProblems = 0;

    BackendChoice m_choice;
    std::unique_ptr<RenderBackend> m_backend;
    PixelRect m_pictureBounds;
    // The picture the last backend left at Shutdown.
    Framebuffer m_lastPicture;
    TransientArena m_transient;
    // Behind a pointer, so that this header does not bring the rasteriser to every includer.
    std::unique_ptr<PrimitiveAssembler> m_assembler;

    HandleTable<Shader> m_shaders;
    HandleTable<Program> m_programs;
    HandleTable<Uniform> m_uniforms;
    HandleTable<Texture> m_textures;
    UniformValues m_uniformValues;

    uint16_t m_view[4] = {};
    uint16_t m_clearFlags = 0;
    Pixel m_clearColor;
    uint8_t m_clearStencil = 0;
    float m_viewMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float m_projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    DrawState m_draw;

    bool m_logDraws = false;
    std::vector<DrawRecord> m_drawLog;
};

}  // namespace platform::render
