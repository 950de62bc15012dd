// The OpenGL backend's drawing, textures and read-back.
#include "platform/render/GlBackend.h"

#include "platform/render/GlDrawableCopy.h"
#include "platform/render/RenderLog.h"
#include "platform/render/TextureFormatInfo.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace platform::render {

namespace {

// Draws the picture into a framebuffer object and copies it back to memory when Picture asks for
// it. Create uses the window's context or opens its own, and Start then loads GL and builds the
// programs, stream buffers and samplers that drawing relies on. Resize gives the picture its
// storage, so it comes before the first draw. Draw binds the picture, sets state and texture,
// streams the geometry and issues the GL call, with lines reshaped by AddLine first. Clear and
// Draw mark the memory copy stale; Picture refreshes it.
constexpr size_t kVertexStreamBytes = size_t(4) << 20;
constexpr size_t kIndexStreamBytes = size_t(1) << 20;
// Rows of zeros uploaded at a time when a texture is created.
constexpr uint32_t kZeroRows = 64;

// GL draws a line whose minor coordinate lies exactly on a pixel border at a pixel centre into
// the pixel on one side or the other as it pleases; the software rasteriser takes the pixel the
// coordinate starts. Lines are moved one step of GL's 1/256-pixel grid into that pixel.
constexpr float kLineNudge = 1.0f / kSubpixelSteps;

struct BlendFactorMap {
    BlendFactor factor;
    GLenum gl;
};

// Searched by value, so the order of the entries does not matter, unlike the two tables below,
// which are indexed by enum value.
constexpr BlendFactorMap kBlendFactors[] = {
    {BlendFactor::Zero, GL_ZERO},
    {BlendFactor::One, GL_ONE},
    {BlendFactor::SrcColor, GL_SRC_COLOR},
    {BlendFactor::InvSrcColor, GL_ONE_MINUS_SRC_COLOR},
    {BlendFactor::SrcAlpha, GL_SRC_ALPHA},
    {BlendFactor::InvSrcAlpha, GL_ONE_MINUS_SRC_ALPHA},
    {BlendFactor::DstAlpha, GL_DST_ALPHA},
    {BlendFactor::InvDstAlpha, GL_ONE_MINUS_DST_ALPHA},
    {BlendFactor::DstColor, GL_DST_COLOR},
    {BlendFactor::InvDstColor, GL_ONE_MINUS_DST_COLOR},
};

// Indexed by StencilTest.
constexpr GLenum kStencilTests[] = {GL_ALWAYS, GL_LESS,     GL_LEQUAL, GL_EQUAL, GL_GEQUAL,
                                    GL_GREATER, GL_NOTEQUAL, GL_NEVER,  GL_ALWAYS};

// Indexed by StencilOp.
constexpr GLenum kStencilOps[] = {GL_ZERO, GL_KEEP, GL_REPLACE, GL_INCR_WRAP, GL_INCR, GL_DECR_WRAP, GL_DECR, GL_INVERT};

struct GlTextureFormat {
    TextureFormat format;
    GLenum upload;  // the layout of uploaded pixels; every texture is stored as GL_RGBA8
};

constexpr GlTextureFormat kTextureFormats[] = {
    {TextureFormat::RGBA8, GL_RGBA},
    {TextureFormat::RGB8, GL_RGB},
    {TextureFormat::RGB8U, GL_RGB},
    {TextureFormat::BGRA8, GL_BGRA},
};

// A factor without an entry counts as GL_ZERO.
GLenum GlBlendFactor(BlendFactor factor)
{
    for (const BlendFactorMap& entry : kBlendFactors) {
        if (entry.factor == factor)
            return entry.gl;
    }
    return GL_ZERO;
}

GLenum UploadFormat(TextureFormat format)
{
    for (const GlTextureFormat& entry : kTextureFormats) {
        if (entry.format == format)
            return entry.upload;
    }
    return GL_RGBA;
}

// One of the driver's description strings; a driver may answer none.
const char* GlDriverText(const GlFunctions& gl, GLenum name)
{
    const GLubyte* text = gl.GetString(name);
    return text ? reinterpret_cast<const char*>(text) : "(none)";
}

// Packs the five choices into an index from 0 to 31. clampU with pointMag gives 1 + 8 = 9, and 25
// when mipped. Start unpacks the same bits when it fills m_samplers, so the two must change
// together.
uint32_t SamplerIndex(const SamplerState& sampler, bool mipped)
{
    return uint32_t(sampler.clampU) | uint32_t(sampler.clampV) << 1 | uint32_t(sampler.pointMin) << 2 |
           uint32_t(sampler.pointMag) << 3 | uint32_t(mipped) << 4;
}

}  // namespace

std::unique_ptr<GlBackend> GlBackend::Create(const GlContextHooks& window)
{
    std::unique_ptr<GlBackend> backend(new GlBackend);
    void* (*loader)(const char*) = window.getProcAddress;
    // A loader in the hooks means the window supplies the context; without one the backend opens a
    // headless context and owns it.
    if (loader) {
        backend->m_window = window;
    } else {
        backend->m_ownContext = EglContext::Create();
        if (!backend->m_ownContext)
            return nullptr;
        loader = &EglContext::GetProcAddress;
    }
    // On failure the half-built backend is destroyed on return, so the destructor has to cope with
    // a Start that stopped early.
    if (!backend->Start(loader))
        return nullptr;
    return backend;
}

std::unique_ptr<RenderBackend> CreateGlBackend(const GlContextHooks& window) { return GlBackend::Create(window); }

bool GlBackend::Start(void* (*getProcAddress)(const char*))
{
    // Comes first because every GL call below goes through the pointers loaded here.
    if (!m_gl.Load(getProcAddress))
        return false;
    // A window's context may come with errors its earlier users left; the check below is of ours.
    m_gl.DropErrors();
    GLint major = 0;
    GLint minor = 0;
    m_gl.GetIntegerv(GL_MAJOR_VERSION, &major);
    m_gl.GetIntegerv(GL_MINOR_VERSION, &minor);
    if (major < 3 || (major == 3 && minor < 3)) {
        RenderLog("OpenGL: version %d.%d found, 3.3 needed", major, minor);
        return false;
    }
    RenderLog("OpenGL driver: vendor \"%s\", renderer \"%s\", version \"%s\"", GlDriverText(m_gl, GL_VENDOR),
              GlDriverText(m_gl, GL_RENDERER), GlDriverText(m_gl, GL_VERSION));
    m_programs = std::make_unique<GlPrograms>(m_gl);
    if (!m_programs->Build())
        return false;
    GLint maxTexture = 0;
    GLint maxRenderbuffer = 0;
    m_gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    m_gl.GetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
    m_maxTextureSize = static_cast<uint32_t>(std::max(maxTexture, 0));
    m_maxPictureSize = static_cast<uint32_t>(std::max(maxRenderbuffer, 0));

    m_gl.GenFramebuffers(1, &m_framebuffer);
    m_gl.GenRenderbuffers(1, &m_colorBuffer);
    m_gl.GenRenderbuffers(1, &m_stencilBuffer);
    m_gl.GenVertexArrays(1, &m_vertexArray);
    // A core profile needs a bound vertex array before attributes can be enabled, and the index
    // buffer binding is recorded in it.
    m_gl.BindVertexArray(m_vertexArray);
    m_vertexStream = std::make_unique<GlStreamBuffer>(m_gl, GL_ARRAY_BUFFER, kVertexStreamBytes);
    m_indexStream = std::make_unique<GlStreamBuffer>(m_gl, GL_ELEMENT_ARRAY_BUFFER, kIndexStreamBytes);
    m_gl.EnableVertexAttribArray(GlPrograms::kPositionAttribute);
    m_gl.EnableVertexAttribArray(GlPrograms::kTextureAttribute);
    m_gl.EnableVertexAttribArray(GlPrograms::kColorAttribute);
    m_gl.GenSamplers(32, m_samplers);
    for (uint32_t i = 0; i < 32; ++i) {
        // The reverse of SamplerIndex: i = 9 sets clampU and pointMag and leaves the rest off.
        const bool clampU = i & 1, clampV = i & 2, pointMin = i & 4, pointMag = i & 8, mipped = i & 16;
        const GLuint sampler = m_samplers[i];
        m_gl.SamplerParameteri(sampler, GL_TEXTURE_WRAP_S, clampU ? GL_CLAMP_TO_EDGE : GL_REPEAT);
        m_gl.SamplerParameteri(sampler, GL_TEXTURE_WRAP_T, clampV ? GL_CLAMP_TO_EDGE : GL_REPEAT);
        m_gl.SamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, pointMag ? GL_NEAREST : GL_LINEAR);
        // Only minification chooses between mip levels. Both mipped filters take the nearest level
        // and do not blend two; pointMin decides the filtering inside that level.
        const GLint minFilter = mipped ? (pointMin ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST)
                                       : (pointMin ? GL_NEAREST : GL_LINEAR);
        m_gl.SamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, minFilter);
    }
    // GL keeps an error until it is asked for, so this one check covers the set-up calls since
    // DropErrors.
    const GLenum error = m_gl.GetError();
    if (error != GL_NO_ERROR)
        RenderLog("OpenGL: setting up failed with error 0x%x", error);
    return error == GL_NO_ERROR;
}

GlBackend::~GlBackend()
{
    // Start creates GL objects only after Load has succeeded. Without this entry point there is
    // nothing to delete and no function to delete it with.
    if (!m_gl.DeleteFramebuffers)
        return;
    MakeCurrent();
    for (GLuint texture : m_textures) {
        if (texture != 0)
            m_gl.DeleteTextures(1, &texture);
    }
    m_gl.DeleteSamplers(32, m_samplers);
    // Reset by hand so that their destructors run while the context is current, not during member
    // destruction after this body.
    m_vertexStream.reset();
    m_indexStream.reset();
    m_programs.reset();
    m_gl.DeleteVertexArrays(1, &m_vertexArray);
    m_gl.DeleteRenderbuffers(1, &m_colorBuffer);
    m_gl.DeleteRenderbuffers(1, &m_stencilBuffer);
    m_gl.DeleteFramebuffers(1, &m_framebuffer);
}

void GlBackend::MakeCurrent() const
{
    // Does nothing for a window's context: there the caller must have made it current on this
    // thread.
    if (m_ownContext)
        m_ownContext->MakeCurrent();
}

// Binds again on each call because other users of a shared context, or EndFrame's copy, can leave
// another framebuffer, vertex array or viewport behind.
void GlBackend::BindPicture() const
{
    MakeCurrent();
    m_gl.BindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    m_gl.BindVertexArray(m_vertexArray);
    m_gl.Viewport(0, 0, static_cast<GLsizei>(m_width), static_cast<GLsizei>(m_height));
}

bool GlBackend::Resize(uint32_t width, uint32_t height)
{
    // Tested before any storage is touched, so a refused size leaves the current picture as it
    // was.
    if (width > m_maxPictureSize || height > m_maxPictureSize) {
        RenderLog("OpenGL: a picture of %u x %u is larger than this GL can draw (%u)", width, height,
                  m_maxPictureSize);
        return false;
    }
    MakeCurrent();
    m_gl.BindRenderbuffer(GL_RENDERBUFFER, m_colorBuffer);
    m_gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    m_gl.BindRenderbuffer(GL_RENDERBUFFER, m_stencilBuffer);
    // The stencil comes in a packed depth-stencil format, which GL 3.3 guarantees to be
    // renderable; the depth part is not used.
    m_gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, static_cast<GLsizei>(width),
                             static_cast<GLsizei>(height));
    m_gl.BindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    m_gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colorBuffer);
    m_gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_stencilBuffer);
    if (m_gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        RenderLog("OpenGL: no framebuffer of %u x %u", width, height);
        return false;
    }
    m_width = width;
    m_height = height;
    m_readBack.Resize(width, height);
    // New renderbuffer storage has undefined contents. Clearing to zeros matches what
    // Framebuffer::Resize does to the memory copy.
    Clear({0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)}, Pixel{}, uint8_t(0));
    return true;
}

// A value that is not given leaves its buffer untouched, so colour and stencil can be cleared
// separately.
void GlBackend::Clear(const PixelRect& rect, std::optional<Pixel> color, std::optional<uint8_t> stencil)
{
    if (rect.Empty())
        return;
    BindPicture();
    m_gl.Enable(GL_SCISSOR_TEST);
    // glClear respects the scissor, which confines it to the rectangle. y is passed without
    // flipping, because the picture's top row is GL's row 0 in this framebuffer.
    m_gl.Scissor(rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0);
    GLbitfield buffers = 0;
    if (color) {
        // glClear also obeys the write masks, and an earlier draw may have left some channels
        // switched off.
        m_gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        m_gl.ClearColor(color->r / 255.0f, color->g / 255.0f, color->b / 255.0f, color->a / 255.0f);
        buffers |= GL_COLOR_BUFFER_BIT;
    }
    if (stencil) {
        m_gl.StencilMask(0xFF);
        m_gl.ClearStencil(*stencil);
        buffers |= GL_STENCIL_BUFFER_BIT;
    }
    m_gl.Clear(buffers);
    m_readBackStale = true;
}

// Sets or disables each piece of state on every draw, so nothing left by the previous draw or by
// another user of the context carries over.
void GlBackend::ApplyState(const DrawSetup& setup) const
{
    const PixelRect& clip = setup.clip;
    m_gl.Enable(GL_SCISSOR_TEST);
    m_gl.Scissor(clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0);

    const RenderState& state = setup.state;
    const auto writes = [&](uint64_t channel) -> GLboolean { return (state.writeMask & channel) ? GL_TRUE : GL_FALSE; };
    m_gl.ColorMask(writes(kStateWriteR), writes(kStateWriteG), writes(kStateWriteB), writes(kStateWriteA));
    if (state.blend) {
        m_gl.Enable(GL_BLEND);
        m_gl.BlendEquation(GL_FUNC_ADD);
        // Colour and alpha have separate factors but share the additive equation.
        m_gl.BlendFuncSeparate(GlBlendFactor(state.srcRgb), GlBlendFactor(state.dstRgb), GlBlendFactor(state.srcAlpha),
                               GlBlendFactor(state.dstAlpha));
    } else {
        m_gl.Disable(GL_BLEND);
    }

    const StencilState& stencil = setup.stencil;
    if (stencil.enabled) {
        m_gl.Enable(GL_STENCIL_TEST);
        // All eight bits can be written whatever readMask is, since that mask applies to the
        // comparison only.
        m_gl.StencilMask(0xFF);
        // GL puts the reference on the left: with GL_LESS, reference 2 and read mask 0xFF, a
        // stored 3 passes and a stored 2 fails. Both sides are masked first.
        m_gl.StencilFunc(kStencilTests[static_cast<int>(stencil.test)], stencil.reference, stencil.readMask);
        // Nothing is drawn with a depth test, so the depth-failure operation never applies.
        m_gl.StencilOp(kStencilOps[static_cast<int>(stencil.failStencil)], GL_KEEP,
                       kStencilOps[static_cast<int>(stencil.pass)]);
    } else {
        m_gl.Disable(GL_STENCIL_TEST);
    }
    m_programs->Use(setup.program, setup.uniforms, static_cast<float>(m_width), static_cast<float>(m_height));
}

void GlBackend::BindTexture(const DrawSetup& setup)
{
    // A draw without a texture, or with a handle beyond the table, keeps whatever was bound
    // before.
    if (!setup.texture || setup.textureHandle >= m_textures.size())
        return;
    m_gl.ActiveTexture(GL_TEXTURE0);
    m_gl.BindTexture(GL_TEXTURE_2D, m_textures[setup.textureHandle]);
    // A sampler object overrides the texture's own filter and wrap settings, so one texture can be
    // drawn with different samplers. The mipped variant is chosen by the level count, not by the
    // caller.
    m_gl.BindSampler(0, m_samplers[SamplerIndex(setup.sampler, setup.texture->GetLevelCount() > 1)]);
}

// GL records the buffer bound to GL_ARRAY_BUFFER when an attribute is pointed, so this runs after
// the vertex stream's Write and again for every draw, as the offset may have moved.
void GlBackend::PointAttributes(size_t offset) const
{
    const GLsizei stride = sizeof(ScreenVertex);
    // With a buffer bound, GL reads the pointer argument as a byte offset into it, hence the cast
    // from a number.
    const auto at = [offset](size_t member) { return reinterpret_cast<const void*>(offset + member); };
    m_gl.VertexAttribPointer(GlPrograms::kPositionAttribute, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ScreenVertex, x)));
    m_gl.VertexAttribPointer(GlPrograms::kTextureAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                             at(offsetof(ScreenVertex, varyings) + offsetof(Varyings, texture)));
    m_gl.VertexAttribPointer(GlPrograms::kColorAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                             at(offsetof(ScreenVertex, varyings) + offsetof(Varyings, color)));
}

void GlBackend::Draw(const DrawSetup& setup, const AssembledDraw& draw)
{
    BindPicture();
    ApplyState(setup);
    BindTexture(setup);
    // Set before the geometry is streamed, so the early returns below also leave the copy marked;
    // the cost is at most a needless read-back.
    m_readBackStale = true;
    if (draw.lines) {
        DrawLines(draw);
        return;
    }
    const size_t vertices = m_vertexStream->Write(draw.vertices, size_t(draw.vertexCount) * sizeof(ScreenVertex));
    // Without room in the stream the draw is dropped, not drawn from old data.
    if (vertices == GlStreamBuffer::kFailed)
        return;
    PointAttributes(vertices);
    const size_t indices = m_indexStream->Write(draw.indices, size_t(draw.indexCount) * sizeof(uint32_t));
    if (indices == GlStreamBuffer::kFailed)
        return;
    // The indices count from this draw's first vertex, because PointAttributes has already moved
    // the attributes to its offset. The last argument is the byte offset into the index stream.
    m_gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.indexCount), GL_UNSIGNED_INT,
                      reinterpret_cast<const void*>(indices));
}

// Lines are drawn without indices: AddLine computes new end points for each one, so shared
// vertices could not be reused.
void GlBackend::DrawLines(const AssembledDraw& draw)
{
    m_lineVertices.clear();
    // Takes indices in pairs and ignores a left-over one: with 5 indices n is 0 and 2, and 4 + 2 >
    // 5 ends the loop.
    for (uint32_t n = 0; n + 2 <= draw.indexCount; n += 2)
        AddLine(draw.vertices[draw.indices[n]], draw.vertices[draw.indices[n + 1]]);
    if (m_lineVertices.empty())
        return;
    const size_t offset =
        m_vertexStream->Write(m_lineVertices.data(), m_lineVertices.size() * sizeof(ScreenVertex));
    if (offset == GlStreamBuffer::kFailed)
        return;
    PointAttributes(offset);
    m_gl.DrawArrays(GL_LINES, 0, static_cast<GLsizei>(m_lineVertices.size()));
}

// The software rasteriser draws the pixels whose centres along the major axis lie from the start
// (included) towards the end (excluded); GL draws the pixels whose diamonds the line leaves,
// which differs where an end is not on a pixel border. The line is cut or lengthened along itself
// to the borders of the pixels the software rasteriser draws, so both draw the same ones.
void GlBackend::AddLine(const ScreenVertex& a, const ScreenVertex& b)
{
    const float ax = a.x;
    const float ay = a.y;
    const float dx = b.x - ax;
    const float dy = b.y - ay;
    // A line without length has no major axis and would divide by zero below.
    if (dx == 0.0f && dy == 0.0f)
        return;
    // The major axis is the one with the larger extent; an exact diagonal counts as x.
    const bool alongX = std::abs(dx) >= std::abs(dy);
    const float start = alongX ? ax : ay;
    const float end = start + (alongX ? dx : dy);
    // first and last are the lowest and highest pixel covered, whichever way the line runs. From
    // 2.2 to 5.7 they are ceil(1.7) = 2 and ceil(5.2) - 1 = 5; the reverse line gives floor(1.7) +
    // 1 = 2 and floor(5.2) = 5. Direction matters when ends lie on centres: 2.5 to 5.5 covers 2 to
    // 4, but 5.5 to 2.5 covers 3 to 5.
    const float first = start <= end ? std::ceil(start - 0.5f) : std::floor(end - 0.5f) + 1.0f;
    const float last = start <= end ? std::ceil(end - 0.5f) - 1.0f : std::floor(start - 0.5f);
    // No pixel centre is crossed: 2.6 to 3.4 gives first 3 and last 2.
    if (first > last)
        return;
    for (const float border : {first, last + 1.0f}) {
        // t is measured from the original start, so it can leave 0 to 1 where the line is
        // lengthened: for 2.2 to 5.7, border 2 gives about -0.06 and border 6 about 1.09. The
        // varyings are extended by the same t, which keeps their values at the pixel centres
        // unchanged.
        const float t = (border - start) / (end - start);
        ScreenVertex v;
        v.x = alongX ? border : ax + dx * t;
        v.y = alongX ? ay + dy * t : border;
        (alongX ? v.y : v.x) += kLineNudge;
        v.varyings.texture = a.varyings.texture + (b.varyings.texture - a.varyings.texture) * t;
        v.varyings.color = a.varyings.color + (b.varyings.color - a.varyings.color) * t;
        m_lineVertices.push_back(v);
    }
}

// Allocates every level, fills it with zeros and enters the GL name under the handle only once all
// of that has succeeded. Pixels arrive later through UpdateTexture.
bool GlBackend::CreateTexture(uint16_t handle, const Texture& texture)
{
    MakeCurrent();
    // Errors left by others (the window shares the context) are not this texture's.
    m_gl.DropErrors();
    GLuint name = 0;
    m_gl.GenTextures(1, &name);
    m_gl.ActiveTexture(GL_TEXTURE0);
    m_gl.BindTexture(GL_TEXTURE_2D, name);
    const GLint levels = static_cast<GLint>(texture.GetLevelCount());
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // GL otherwise expects a chain down to 1 x 1 and treats a shorter one as incomplete when a
    // mipped filter samples it.
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    m_gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    m_gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // GL leaves new storage undefined; the kit's textures start as zeros.
    const std::vector<uint8_t> zeros(size_t(texture.GetWidth()) * std::min(texture.GetHeight(), kZeroRows) * 4, 0);
    for (GLint mip = 0; mip < levels; ++mip) {
        const Texture::Level& level = texture.GetLevel(static_cast<size_t>(mip));
        // The null pointer reserves storage without filling it; the loop below writes the zeros.
        m_gl.TexImage2D(GL_TEXTURE_2D, mip, GL_RGBA8, static_cast<GLsizei>(level.width),
                        static_cast<GLsizei>(level.height), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Uploads in bands to keep the zero buffer small: a level 150 rows high goes up as 64, 64
        // and 22. The buffer is sized for level 0, so the smaller levels fit as well.
        for (uint32_t row = 0; row < level.height; row += kZeroRows) {
            m_gl.TexSubImage2D(GL_TEXTURE_2D, mip, 0, static_cast<GLint>(row), static_cast<GLsizei>(level.width),
                               static_cast<GLsizei>(std::min(kZeroRows, level.height - row)), GL_RGBA, GL_UNSIGNED_BYTE,
                               zeros.data());
        }
    }
    // One check covers all levels; if any of them failed, the whole texture is given up and the
    // table stays as it was.
    if (m_gl.GetError() != GL_NO_ERROR) {
        RenderLog("OpenGL: no texture of %u x %u", texture.GetWidth(), texture.GetHeight());
        m_gl.DeleteTextures(1, &name);
        return false;
    }
    // Growing fills the gaps with 0, the mark for no texture: handle 5 in an empty table leaves
    // entries 0 to 4 unused.
    if (handle >= m_textures.size())
        m_textures.resize(size_t(handle) + 1, 0);
    m_textures[handle] = name;
    return true;
}

// Copies one rectangle of one level from update.data, where pitch is the distance in bytes between
// the starts of two rows. A handle without a GL texture is ignored.
void GlBackend::UpdateTexture(uint16_t handle, Texture& texture, const TextureUpdate& update)
{
    if (handle >= m_textures.size() || m_textures[handle] == 0)
        return;
    MakeCurrent();
    m_gl.ActiveTexture(GL_TEXTURE0);
    m_gl.BindTexture(GL_TEXTURE_2D, m_textures[handle]);
    const GLenum format = UploadFormat(texture.GetFormat());
    const size_t bytesPerPixel = TextureFormatInfo::Find(texture.GetFormat())->bytesPerPixel;
    const GLint mip = static_cast<GLint>(update.mip);
    m_gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL takes the row distance in whole pixels. A pitch of 1024 at 4 bytes is a row length of
    // 256, but 256 at 3 bytes leaves a remainder of 1 and goes row by row.
    if (update.pitch % bytesPerPixel == 0) {
        m_gl.PixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(update.pitch / bytesPerPixel));
        m_gl.TexSubImage2D(GL_TEXTURE_2D, mip, static_cast<GLint>(update.x), static_cast<GLint>(update.y),
                           static_cast<GLsizei>(update.width), static_cast<GLsizei>(update.height), format,
                           GL_UNSIGNED_BYTE, update.data);
        // The row length is context state and would skew later uploads that expect tightly packed
        // rows.
        m_gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        return;
    }
    // A pitch GL cannot express in pixels: one row at a time.
    for (uint32_t row = 0; row < update.height; ++row) {
        m_gl.TexSubImage2D(GL_TEXTURE_2D, mip, static_cast<GLint>(update.x), static_cast<GLint>(update.y + row),
                           static_cast<GLsizei>(update.width), 1, format, GL_UNSIGNED_BYTE,
                           update.data + row * update.pitch);
    }
}

void GlBackend::DestroyTexture(uint16_t handle)
{
    if (handle >= m_textures.size() || m_textures[handle] == 0)
        return;
    MakeCurrent();
    m_gl.DeleteTextures(1, &m_textures[handle]);
    // Marks the handle as free, so later updates are ignored and the destructor does not delete
    // the name again.
    m_textures[handle] = 0;
}

void GlBackend::EndFrame()
{
    MakeCurrent();
    int width = 0;
    int height = 0;
    // Only hooks that came with a loader are stored, so a headless backend has no drawableSize
    // here and its size stays 0.
    if (m_window.drawableSize)
        m_window.drawableSize(m_window.user, &width, &height);
    if (width <= 0 || height <= 0) {
        // There is nothing to copy to, but the queued commands are still sent to the driver.
        m_gl.Flush();
        return;
    }
    CopyPictureToDrawable(m_gl, m_framebuffer, m_width, m_height, width, height);
    m_gl.BindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
}

const Framebuffer& GlBackend::Picture()
{
    // Repeated calls without a Clear or Draw between them return the same copy without reading
    // from GL again. An empty picture has no pixel to point at.
    if (!m_readBackStale || m_width == 0 || m_height == 0)
        return m_readBack;
    MakeCurrent();
    m_gl.BindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    // The copy's rows have no padding. At GL's default alignment of 4, a stencil row 5 pixels wide
    // would take up 8 bytes, which would shift the rows and run past the end of the array.
    m_gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    m_gl.PixelStorei(GL_PACK_ROW_LENGTH, 0);
    const GLsizei width = static_cast<GLsizei>(m_width);
    const GLsizei height = static_cast<GLsizei>(m_height);
    // Row 0 is read first and lands in the copy's top row, so nothing is flipped. The call waits
    // until the drawing issued so far is finished.
    m_gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, m_readBack.PixelAt(0, 0));
    m_gl.ReadPixels(0, 0, width, height, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, m_readBack.StencilAt(0, 0));
    m_readBackStale = false;
    return m_readBack;
}

}  // namespace platform::render
