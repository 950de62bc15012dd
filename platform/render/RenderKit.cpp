// The renderer kit's calls: resources by handle, per-draw state, submission and frames.
#include "platform/render/RenderKit.h"

#include "platform/render/GlBackend.h"
#include "platform/render/PrimitiveAssembler.h"
#include "platform/render/RenderLog.h"
#include "platform/render/RenderState.h"
#include "platform/render/SoftwareBackend.h"
#include "platform/render/StencilState.h"
#include "platform/render/Vec4f.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace platform::render {

namespace {

// The software backend draws a picture's bands as the jobs of one batch.
static_assert((RenderKit::kMaxPictureSize + TiledRenderer::kBandHeight - 1) / TiledRenderer::kBandHeight <=
              WorkerPool::kMaxJobs);

// What CopyMatrix writes for a null source; being symmetric, it reads the same by rows or by
// columns.
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A draw problem is logged at most this often per frame, so a broken draw repeated every frame
// shows up without flooding the log.
constexpr uint32_t kDrawProblemsLoggedPerFrame = 8;

// A null source means identity, so callers can reset a matrix by passing nullptr. The 64 bytes are
// 16 floats of 4 bytes, so a given source must hold all sixteen.
void CopyMatrix(float target[16], const float* source) { std::memcpy(target, source ? source : kIdentity, 64); }

// c = a · b for column-major 4x4 matrices.
void Multiply(const float a[16], const float b[16], float c[16])
{
    // Element (row, column) lies at 4 * column + row, so the x translation (row 0, column 3) is at
    // index 12. The result is written while a and b are still being read, so c must be a different
    // array from both.
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a[4 * k + row] * b[4 * column + k];
            c[4 * column + row] = sum;
        }
    }
}

// SetUniform multiplies its element count by this to get a number of floats.
uint16_t FloatsPerElement(UniformType type)
{
    switch (type) {
    case UniformType::Sampler: return 1;
    case UniformType::Vec4: return 4;
    case UniformType::Mat3: return 9;
    case UniformType::Mat4: return 16;
    }
    // Reached only by a value outside the cases above; 0 floats per element makes SetUniform copy
    // nothing.
    return 0;
}

}  // namespace

RenderKit::DrawState::DrawState() : state(kStateDefault) { CopyMatrix(transform, nullptr); }

RenderKit::RenderKit() : m_assembler(std::make_unique<PrimitiveAssembler>()) {}

// The backend goes first: it may still be drawing the last frame with the kit's textures.
RenderKit::~RenderKit() { m_backend.reset(); }

// Used by the calls that can report failure to their caller. Frame and Submit test m_running
// themselves and return without a log line.
bool RenderKit::Running(const char* call) const
{
    if (!m_running)
        RenderLog("%s: the renderer kit is not running", call);
    return m_running;
}

bool RenderKit::PictureSizeAllowed(const char* call, uint32_t width, uint32_t height)
{
    if (width != 0 && height != 0 && width <= kMaxPictureSize && height <= kMaxPictureSize)
        return true;
    RenderLog("%s: a picture of %u x %u is not possible (1 to %u each)", call, width, height, kMaxPictureSize);
    return false;
}

// Leaves the kit either running with a picture, or shut down without a backend. A second Init
// without a Shutdown between is refused and leaves the running kit as it was.
bool RenderKit::Init(const InitParams& params)
{
    if (m_running) {
        RenderLog("RenderKit::Init: already running");
        return false;
    }
    if (!PictureSizeAllowed("RenderKit::Init", params.width, params.height))
        return false;
    if (m_choice.kind == BackendKind::OpenGL) {
        m_backend = CreateGlBackend(m_choice.window);
        if (!m_backend)
            RenderLog("RenderKit::Init: OpenGL is not available; drawing with the software backend");
    }
    // Covers both the choice of software and an OpenGL backend that could not be made, so
    // m_backend is set from here on.
    if (!m_backend)
        m_backend = std::make_unique<SoftwareBackend>(m_choice.softwareThreads);
    // The kit's own limit still holds where the backend could take more: the smaller of the two is
    // what CreateTexture2D passes on as its maximum.
    m_caps = {params.type, params.vendorId, std::min(kMaxTextureSize, m_backend->MaxTextureSize())};
    // Must be set before the Reset below, which refuses to work on a kit that is not running.
    m_running = true;
    m_frameStarted = false;
    m_clearFlags = 0;
    m_uniformValues = {};
    CopyMatrix(m_viewMatrix, nullptr);
    CopyMatrix(m_projection, nullptr);
    m_draw = DrawState();
    if (!Reset(params.width, params.height)) {
        Shutdown();
        return false;
    }
    return true;
}

BackendKind RenderKit::GetBackendKind() const { return m_backend ? m_backend->Kind() : BackendKind::Software; }

// After Shutdown this gives the copy of the final picture taken there, so the picture can still be
// read with no backend.
const Framebuffer& RenderKit::GetFramebuffer() const { return m_backend ? m_backend->Picture() : m_lastPicture; }

// Also cleans up after an Init whose Reset failed. Without a backend, m_lastPicture keeps what it
// had and the rest is simply cleared.
void RenderKit::Shutdown()
{
    // The backend finishes its draws, which may still read the textures, before they go.
    if (m_backend) {
        // Copied before the backend is destroyed, because Picture returns a reference to a
        // framebuffer and not a picture of its own.
        m_lastPicture = m_backend->Picture();
        m_backend.reset();
    }
    m_running = false;
    m_shaders.Clear();
    m_programs.Clear();
    m_uniforms.Clear();
    m_textures.Clear();
    m_transient.Reset();
    m_draw = DrawState();
}

bool RenderKit::Reset(uint32_t width, uint32_t height)
{
    if (!Running("RenderKit::Reset"))
        return false;
    if (!PictureSizeAllowed("RenderKit::Reset", width, height))
        return false;
    // Comes before the bounds and view change: when the backend refuses the size, the old picture
    // stays, and so must the rectangle that draws are clipped to.
    if (!m_backend->Resize(width, height))
        return false;
    m_pictureBounds = {0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)};
    // The view becomes the whole new picture, replacing any rectangle set earlier. The sides are
    // capped before the cast because 65536 would turn into 0 in 16 bits.
    SetViewRect(0, 0, static_cast<uint16_t>(std::min<uint32_t>(width, 0xFFFF)),
                static_cast<uint16_t>(std::min<uint32_t>(height, 0xFFFF)));
    return true;
}

Caps RenderKit::GetCaps() const { return m_caps; }

// Does the frame's clear as late as possible: at the first Submit, or in Frame if nothing was
// submitted. The view rectangle and clear values of that moment count; changes made after it
// affect the next frame's clear.
void RenderKit::StartFrameIfNeeded()
{
    if (m_frameStarted)
        return;
    m_frameStarted = true;
    const std::optional<Pixel> color = (m_clearFlags & kClearColor) ? std::optional(m_clearColor) : std::nullopt;
    const std::optional<uint8_t> stencil =
        (m_clearFlags & kClearStencil) ? std::optional(m_clearStencil) : std::nullopt;
    // The clear covers the view rectangle cut to the picture, not all of the picture, and ignores
    // any scissor. With neither flag set, the earlier pixels stay.
    if (color || stencil)
        m_backend->Clear(ViewRect().Intersect(m_pictureBounds), color, stencil);
}

uint32_t RenderKit::Frame()
{
    if (!m_running)
        return m_frame;
    // A frame without a single Submit still gets its clear here.
    StartFrameIfNeeded();
    m_backend->EndFrame();
    // Transient buffers carry the number of the frame they were allocated in, so this step makes
    // SetVertexBuffer and SetIndexBuffer refuse the old ones, whose memory is released below.
    ++m_frame;
    m_frameStarted = false;
    m_drawProblems = 0;
    m_transient.Reset();
    // State set after the last Submit is dropped and does not leak into the next frame's first
    // draw.
    m_draw = DrawState();
    return m_frame;
}

ShaderHandle RenderKit::CreateShader(const void* data, size_t size)
{
    if (!Running("RenderKit::CreateShader"))
        return {};
    const std::optional<ShaderImage> image = ParseShaderImage(data, size);
    if (!image) {
        RenderLog("RenderKit::CreateShader: %zu bytes that name no built-in program stage", data ? size : 0);
        return {};
    }
    return {m_shaders.Add({*image})};
}

void RenderKit::DestroyShader(ShaderHandle shader) { m_shaders.Remove(shader.idx); }

// The program keeps only which built-in routine it is, not its shaders, so both shaders can be
// destroyed while the program lives on.
ProgramHandle RenderKit::CreateProgram(ShaderHandle vertex, ShaderHandle fragment, bool destroyShaders)
{
    if (!Running("RenderKit::CreateProgram"))
        return {};
    const Shader* vs = m_shaders.Get(vertex.idx);
    const Shader* fs = m_shaders.Get(fragment.idx);
    ProgramHandle program;
    if (vs && fs && vs->image.stage == ShaderStage::Vertex && fs->image.stage == ShaderStage::Fragment &&
        vs->image.program == fs->image.program) {
        program.idx = m_programs.Add({vs->image.program});
    } else {
        RenderLog("RenderKit::CreateProgram: needs the vertex and the fragment stage of one program");
    }
    // Done even when the stages did not match, so a caller who hands over the shaders need not
    // destroy them after a failure. On a kit that is not running, the early return comes first.
    if (destroyShaders) {
        DestroyShader(vertex);
        DestroyShader(fragment);
    }
    return program;
}

void RenderKit::DestroyProgram(ProgramHandle program) { m_programs.Remove(program.idx); }

// Uniforms are shared by name: creating an existing one again returns the same handle and adds a
// reference, and each creation needs its own DestroyUniform.
UniformHandle RenderKit::CreateUniform(std::string_view name, UniformType type, uint16_t count)
{
    if (!Running("RenderKit::CreateUniform"))
        return {};
    const uint16_t existing = m_uniforms.Find([&](const Uniform& u) { return u.name == name; });
    if (existing != kInvalidHandle) {
        Uniform& uniform = *m_uniforms.Get(existing);
        if (uniform.type != type) {
            RenderLog("RenderKit::CreateUniform: %.*s exists with another type", static_cast<int>(name.size()),
                      name.data());
            return {};
        }
        ++uniform.references;
        // The shared uniform keeps the largest count asked for: created with 2 and again with 4,
        // it accepts 4 elements through either handle.
        uniform.count = std::max(uniform.count, count);
        return {existing};
    }
    // A count of 0 is taken as 1. A name without a built-in slot still gets a handle, but
    // SetUniform ignores its values.
    return {m_uniforms.Add({std::string(name), type, std::max<uint16_t>(count, 1), UniformValues::Find(name), 1})};
}

void RenderKit::DestroyUniform(UniformHandle handle)
{
    Uniform* uniform = m_uniforms.Get(handle.idx);
    if (!uniform || --uniform->references > 0)
        return;
    // With the last reference gone the built-in slot returns to zeros, so later draws do not go on
    // using the values last set.
    if (uniform->builtin) {
        const std::span<float> slot = m_uniformValues.Slot(*uniform->builtin);
        std::fill(slot.begin(), slot.end(), 0.0f);
    }
    m_uniforms.Remove(handle.idx);
}

TextureHandle RenderKit::CreateTexture2D(uint32_t width, uint32_t height, bool hasMips, TextureFormat format)
{
    if (!Running("RenderKit::CreateTexture2D"))
        return {};
    std::optional<Texture> texture =
        Texture::Create(width, height, hasMips, format, m_caps.maxTextureSize, m_backend->KeepsTexels());
    if (!texture)
        return {};
    // Must precede Add, which may move the textures that submitted draws point at. It is called
    // for every new texture, whether or not the table really grows.
    m_backend->BeforeTextureTableGrows();
    const uint16_t handle = m_textures.Add(std::move(*texture));
    if (handle == kInvalidHandle) {
        RenderLog("RenderKit::CreateTexture2D: every texture handle is taken");
        return {};
    }
    // Without storage in the backend the handle would be useless, so the table entry is taken out
    // again.
    if (!m_backend->CreateTexture(handle, *m_textures.Get(handle))) {
        m_textures.Remove(handle);
        return {};
    }
    return {handle};
}

bool RenderKit::UpdateTexture2D(TextureHandle handle, uint32_t mip, uint32_t x, uint32_t y, uint32_t width,
                                uint32_t height, const void* data, size_t size, uint32_t pitch)
{
    // No check for a running kit is needed: textures are created only while it runs and Shutdown
    // clears the table, so finding one means there is a backend.
    Texture* texture = m_textures.Get(handle.idx);
    if (!texture) {
        RenderLog("RenderKit::UpdateTexture2D: no texture %u", handle.idx);
        return false;
    }
    TextureUpdate update;
    if (!texture->CheckUpdate(mip, x, y, width, height, data, size, pitch, update))
        return false;
    // An update that passed the check but has no rows counts as a success without reaching the
    // backend.
    if (update.height != 0)
        m_backend->UpdateTexture(handle.idx, *texture, update);
    return true;
}

void RenderKit::DestroyTexture(TextureHandle texture)
{
    if (!m_textures.Get(texture.idx))
        return;
    // The backend goes first, since draws it has not made yet may still read the texture that the
    // next line removes.
    m_backend->DestroyTexture(texture.idx);
    m_textures.Remove(texture.idx);
}

const Texture* RenderKit::FindTexture(TextureHandle texture) const { return m_textures.Get(texture.idx); }

bool RenderKit::AllocTransientVertexBuffer(TransientVertexBuffer& buffer, uint32_t vertexCount,
                                           const VertexLayout& layout)
{
    // Emptied before any check, so that after a failure the caller holds no stale pointer and
    // SetVertexBuffer refuses the buffer.
    buffer = {};
    if (!Running("RenderKit::AllocTransientVertexBuffer"))
        return false;
    if (!layout.IsValid() || vertexCount == 0) {
        RenderLog("RenderKit::AllocTransientVertexBuffer: %u vertices of an invalid layout refused", vertexCount);
        return false;
    }
    // Worked out in 64 bits: 200,000,000 vertices of 24 bytes are 4,800,000,000 bytes, which is
    // refused here but would wrap to 505,032,704 in 32 bits.
    const uint64_t size = uint64_t(vertexCount) * layout.GetStride();
    uint8_t* data = size <= 0xFFFFFFFFu ? m_transient.Allocate(size) : nullptr;
    if (!data) {
        RenderLog("RenderKit::AllocTransientVertexBuffer: no room for %u vertices this frame", vertexCount);
        return false;
    }
    buffer = {data, static_cast<uint32_t>(size), vertexCount, layout, m_frame};
    return true;
}

bool RenderKit::AllocTransientIndexBuffer(TransientIndexBuffer& buffer, uint32_t indexCount)
{
    buffer = {};
    if (!Running("RenderKit::AllocTransientIndexBuffer"))
        return false;
    // Zero indices take the same path as a full allocator: no data, a log line and false.
    uint8_t* data = indexCount != 0 ? m_transient.Allocate(size_t(indexCount) * sizeof(uint16_t)) : nullptr;
    if (!data) {
        RenderLog("RenderKit::AllocTransientIndexBuffer: no room for %u indices this frame", indexCount);
        return false;
    }
    buffer = {reinterpret_cast<uint16_t*>(data), indexCount, m_frame};
    return true;
}

// Stored without a check against the picture; ClipRect does the cutting, while Draw hands the
// uncut rectangle to the assembler.
void RenderKit::SetViewRect(uint16_t x, uint16_t y, uint16_t width, uint16_t height)
{
    m_view[0] = x;
    m_view[1] = y;
    m_view[2] = width;
    m_view[3] = height;
}

void RenderKit::SetViewClear(uint16_t flags, uint32_t rgba, float, uint8_t stencil)
{
    m_clearFlags = flags;
    // The highest byte goes to the pixel's first channel: 0xFF8000C0 gives 255, 128, 0, 192. The
    // unnamed float parameter is not used.
    m_clearColor = {static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16), static_cast<uint8_t>(rgba >> 8),
                    static_cast<uint8_t>(rgba)};
    m_clearStencil = stencil;
}

// Both matrices stay set across draws and frames, unlike the state in m_draw. They are read at
// each Submit, so a change between two submits affects only the later draw.
void RenderKit::SetViewTransform(const float* view, const float* projection)
{
    CopyMatrix(m_viewMatrix, view);
    CopyMatrix(m_projection, projection);
}

void RenderKit::SetState(uint64_t state) { m_draw.state = state; }

// Only the first word is kept; the second is ignored.
void RenderKit::SetStencil(uint32_t front, uint32_t) { m_draw.stencil = front; }

void RenderKit::SetScissor(uint16_t x, uint16_t y, uint16_t width, uint16_t height)
{
    m_draw.scissored = true;
    m_draw.scissor[0] = x;
    m_draw.scissor[1] = y;
    m_draw.scissor[2] = width;
    m_draw.scissor[3] = height;
}

void RenderKit::SetTransform(const float* matrix) { CopyMatrix(m_draw.transform, matrix); }

void RenderKit::SetVertexBuffer(const TransientVertexBuffer& buffer, uint32_t start, uint32_t count)
{
    // The start is tested first so that the subtraction cannot wrap, and start + count, which
    // could overflow, is never formed. With 100 vertices and start 90, a count of 20 exceeds the
    // 10 left and is refused.
    if (!buffer.data || buffer.frame != m_frame || start > buffer.vertexCount || count > buffer.vertexCount - start) {
        ReportDrawProblem("a vertex buffer of another frame or a range outside it");
        // Forgets any buffer set earlier, so Submit refuses the draw and does not draw the wrong
        // vertices.
        m_draw.vertices = {};
        return;
    }
    // The pointer moves to the first vertex of the range, so index 0 of the draw names vertex
    // `start` of the buffer.
    m_draw.vertices = {buffer.data + size_t(start) * buffer.layout.GetStride(), count, buffer.layout};
}

void RenderKit::SetIndexBuffer(const TransientIndexBuffer& buffer, uint32_t start, uint32_t count)
{
    if (!buffer.data || buffer.frame != m_frame || start > buffer.indexCount || count > buffer.indexCount - start) {
        ReportDrawProblem("an index buffer of another frame or a range outside it");
        m_draw.indices = {};
        return;
    }
    m_draw.indices = {buffer.data + start, count};
}

void RenderKit::SetTexture(TextureHandle texture, uint32_t samplerFlags)
{
    // Only the handle is kept; the texture is looked up at Submit and must still exist then.
    m_draw.texture = texture;
    m_draw.samplerFlags = samplerFlags;
}

// Writes to the kit's values and not to m_draw, so a uniform holds for later draws until it is set
// again. Unknown handles, null values and names without a built-in slot are ignored.
void RenderKit::SetUniform(UniformHandle handle, const float* values, uint16_t count)
{
    const Uniform* uniform = m_uniforms.Get(handle.idx);
    if (!uniform || !values || !uniform->builtin)
        return;
    const std::span<float> slot = m_uniformValues.Slot(*uniform->builtin);
    // Elements beyond the uniform's count are dropped: 3 elements given to a Vec4 uniform of count
    // 2 make 2 * 4 = 8 floats. The copy is cut once more to the slot's size, so it cannot run past
    // it.
    const size_t given = size_t(std::min(count, uniform->count)) * FloatsPerElement(uniform->type);
    std::copy_n(values, std::min(given, slot.size()), slot.begin());
}

PixelRect RenderKit::ViewRect() const
{
    // Turns x, y, width, height into left, top, right, bottom. The sums are made in int, so two
    // large 16-bit values do not wrap.
    return {m_view[0], m_view[1], m_view[0] + m_view[2], m_view[1] + m_view[3]};
}

PixelRect RenderKit::ClipRect() const
{
    // The scissor is in picture pixels, not relative to the view. A picture of 800 x 600 with a
    // view of 800 x 600 at (100, 100) leaves 100, 100, 800, 600; a scissor of 200 x 200 at (0, 0)
    // then leaves 100, 100, 200, 200.
    PixelRect clip = m_pictureBounds.Intersect(ViewRect());
    if (m_draw.scissored) {
        const uint16_t* s = m_draw.scissor;
        clip = clip.Intersect({s[0], s[1], s[0] + s[2], s[1] + s[3]});
    }
    return clip;
}

void RenderKit::ReportDrawProblem(const char* problem)
{
    // Counts every problem but logs only the first eight; Frame sets the count back to 0.
    if (m_drawProblems++ < kDrawProblemsLoggedPerFrame)
        RenderLog("RenderKit: draw not made: %s", problem);
}

// True means the draw was valid, not that it changed pixels: an empty clip or a draw without
// primitives also returns true. Submit passes the result to the draw log.
bool RenderKit::Draw(const Program* program)
{
    if (!program)
        return false;
    DrawSetup setup;
    setup.program = program->routine;
    setup.state = RenderState::Decode(m_draw.state);
    setup.stencil = StencilState::Decode(m_draw.stencil);
    if (!setup.state.supported || !setup.stencil.supported) {
        ReportDrawProblem("a state or stencil word the kit cannot decode");
        return false;
    }
    const VertexSource& vertices = m_draw.vertices;
    if (!vertices.data || !vertices.layout.IsValid() || !vertices.layout.Has(Attrib::Position)) {
        ReportDrawProblem("no vertices with positions");
        return false;
    }
    // The texture is looked up only for programs that sample one, so a leftover or missing texture
    // does not stop the others.
    if (IsTextured(setup.program)) {
        setup.texture = m_textures.Get(m_draw.texture.idx);
        if (!setup.texture)
            return false;
        setup.textureHandle = m_draw.texture.idx;
        setup.sampler = SamplerState::Decode(m_draw.samplerFlags);
    }
    // Tested before the vertices are transformed, so a draw that is clipped away entirely costs no
    // assembly.
    setup.clip = ClipRect();
    if (setup.clip.Empty())
        return true;
    setup.uniforms = m_uniformValues;

    float viewModel[16];
    float clipFromModel[16];
    // A vertex goes through the draw's transform first, then the view, then the projection, so the
    // matrices are multiplied in the reverse order.
    Multiply(m_viewMatrix, m_draw.transform, viewModel);
    Multiply(m_projection, viewModel, clipFromModel);
    // Takes the view rectangle and not the clip, so a scissor cuts the picture without moving or
    // scaling it.
    const AssembledDraw draw = m_assembler->Assemble(setup.program, setup.state.primitive, clipFromModel, ViewRect(),
                                                     vertices, m_draw.indices);
    // Bad indices are reported, but whatever primitives were still assembled are drawn below.
    if (draw.skipped != 0)
        ReportDrawProblem("indices that name no vertex");
    if (draw.indexCount != 0)
        m_backend->Draw(setup, draw);
    return true;
}

// Must run before Submit resets m_draw. It copies vertices and indices out of transient memory,
// which is reused after Frame, and records refused draws as well.
void RenderKit::Record(const Program* program, bool drawn)
{
    DrawRecord record;
    record.frame = m_frame;
    record.program = program ? BuiltinProgramName(program->routine) : "";
    record.state = m_draw.state;
    record.stencil = m_draw.stencil;
    record.scissored = m_draw.scissored;
    std::copy_n(m_draw.scissor, 4, record.scissor);
    record.texture = m_draw.texture;
    record.samplerFlags = m_draw.samplerFlags;
    std::copy_n(m_draw.transform, 16, record.transform);
    record.uniforms = m_uniformValues;
    record.drawn = drawn;

    const VertexSource& vertices = m_draw.vertices;
    // Looser than Draw's test: vertices without a position attribute are logged too.
    if (vertices.data && vertices.layout.IsValid()) {
        record.vertices.resize(vertices.count);
        for (uint32_t i = 0; i < vertices.count; ++i) {
            const uint8_t* vertex = vertices.data + size_t(i) * vertices.layout.GetStride();
            LoggedVertex& logged = record.vertices[i];
            float value[4];
            vertices.layout.Read(vertex, Attrib::Position, value);
            std::copy_n(value, 3, logged.position);
            vertices.layout.Read(vertex, Attrib::Normal, value);
            std::copy_n(value, 3, logged.normal);
            vertices.layout.Read(vertex, Attrib::TexCoord0, value);
            std::copy_n(value, 2, logged.texCoord);
            vertices.layout.Read(vertex, Attrib::Color0, value);
            for (int k = 0; k < 4; ++k)
                logged.color[k] = UnitToByte(value[k]);
        }
    }
    if (m_draw.indices.data)
        record.indices.assign(m_draw.indices.data, m_draw.indices.data + m_draw.indices.count);
    m_drawLog.push_back(std::move(record));
}

void RenderKit::Submit(ProgramHandle handle)
{
    if (!m_running)
        return;
    // The clear has to come before the draw or it would wipe it out. A draw that is then refused
    // has still started the frame.
    StartFrameIfNeeded();
    const Program* program = m_programs.Get(handle.idx);
    const bool drawn = Draw(program);
    if (m_logDraws)
        Record(program, drawn);
    // Reset whether or not the draw was made, so each draw starts from the defaults and must set
    // its own buffers, texture, transform and scissor.
    m_draw = DrawState();
}

}  // namespace platform::render
