// Renderer start-up and shutdown, shader loading, the per-draw uniforms and transform, the
// scissor and stencil stacks and the screen projection.
#include "engine/renderer/RenderGlue.h"

#include "engine/core/Log.h"
#include "engine/core/EngineColor.h"
#include "engine/renderer/RenderAppLink.h"
#include "engine/util/FileInstance.h"
#include "engine/util/ScreenUtils.h"
#include "platform/render/RenderLog.h"

#include <cmath>
#include <vector>

namespace render = platform::render;

namespace {

// Keeps the kit, its handles and the draw stacks in one process-wide state shared by the functions
// here. InitBgfxRenderer starts the kit, then loads the programs and creates the uniforms, and the
// getters hand these out by enum value. A draw sets its uniforms and transform first and ends in
// SubmitWithProgram, which adds the current scissor and stencil. SetupOrthoProjection records the
// screen height that CullAndSnapDestination compares against, so it has to run before textured
// draws are culled. The name tables are indexed by the enums, so both must change together.
constexpr const char* kProgramNames[kShaderProgramCount] = {
    "ColorFill", "ColoredTexture", "VertexColoredTexture", "NormalTexture", "ColoredTextureAnzu",
};

struct UniformInfo {
    const char* name;
    render::UniformType type;
};

// Indexed by RenderUniform; created in this order.
constexpr UniformInfo kUniforms[kRenderUniformCount] = {
    {"u_color", render::UniformType::Vec4},
    {"u_brightness", render::UniformType::Vec4},
    {"u_hsl", render::UniformType::Mat4},
    {"u_swapRB", render::UniformType::Vec4},
    {"u_visibleNormWidth", render::UniformType::Vec4},
    {"s_texture", render::UniformType::Sampler},
};

// Destroyed in this order.
constexpr RenderUniform kUniformDestroyOrder[kRenderUniformCount] = {
    RenderUniform::Texture,     RenderUniform::Color,       RenderUniform::Brightness,
    RenderUniform::ColorMatrix, RenderUniform::SwapRedBlue, RenderUniform::VisibleNormWidth,
};

struct ShaderFolder {
    render::RendererType type;
    const char* folder;
};

// A renderer type without a row here loads no shaders: ShaderFolderFor returns null and LoadShader
// gives back an invalid handle.
constexpr ShaderFolder kShaderFolders[] = {
    {render::RendererType::Direct3D9, "shaders/windows/dx9/"},
    {render::RendererType::Direct3D11, "shaders/windows/dx11/"},
    {render::RendererType::Gnm, "shaders/windows/pssl/"},
    {render::RendererType::OpenGLES, "shaders/windows/essl/"},
    {render::RendererType::OpenGL, "shaders/windows/glsl/"},
};

struct GlueState {
    render::RenderKit kit;
    RenderPlatformData platformData;
    render::ProgramHandle programs[kShaderProgramCount];
    render::UniformHandle uniforms[kRenderUniformCount];
    // One entry for each VertexFormat value, indexed by it; a new format needs a larger array and
    // a layout in BuildVertexLayouts.
    render::VertexLayout layouts[4];
    Matrix4 colorMatrix;
    std::vector<uint64_t> scissors;
    std::vector<uint32_t> stencils;
    float projectionWidth = 0.0f;
    // Zero until the first SetupOrthoProjection. Until then any destination whose top is greater
    // than 0 counts as below the screen.
    float projectionHeight = 0.0f;
};

// Never destroyed: surfaces and batchers that die at exit still reach the kit.
GlueState& State()
{
    static GlueState* state = new GlueState;
    return *state;
}

// The line goes through "%s" so that a percent sign in the kit's text is not read as a format.
void LogKitLine(const char* line) { LogMessage("%s", line); }

void BuildVertexLayouts(render::VertexLayout layouts[4])
{
    using render::Attrib;
    using render::AttribType;
    layouts[int(VertexFormat::Position)] = render::VertexLayout().Add(Attrib::Position, 3, AttribType::Float);
    layouts[int(VertexFormat::Textured)] = render::VertexLayout()
                                               .Add(Attrib::Position, 3, AttribType::Float)
                                               .Add(Attrib::TexCoord0, 2, AttribType::Float);
    // The attributes are added in the order of BatchVertex's members, because the batcher copies
    // its vertices byte for byte into a buffer of this layout.
    layouts[int(VertexFormat::ColoredTextured)] = render::VertexLayout()
                                                      .Add(Attrib::Position, 3, AttribType::Float)
                                                      .Add(Attrib::TexCoord0, 2, AttribType::Float)
                                                      .Add(Attrib::Color0, 4, AttribType::Uint8, true);
    layouts[int(VertexFormat::LitTextured)] = render::VertexLayout()
                                                  .Add(Attrib::Position, 3, AttribType::Float)
                                                  .Add(Attrib::Normal, 3, AttribType::Float)
                                                  .Add(Attrib::TexCoord0, 2, AttribType::Float);
}

const char* ShaderFolderFor(render::RendererType type)
{
    for (const ShaderFolder& entry : kShaderFolders) {
        if (entry.type == type)
            return entry.folder;
    }
    return nullptr;
}

}  // namespace

render::RenderKit& GetRenderKit() { return State().kit; }

void SetRenderPlatformData(const RenderPlatformData& data) { State().platformData = data; }

void InitBgfxRenderer(uint32_t width, uint32_t height, render::RendererType type)
{
    GlueState& state = State();
    // Installed before the kit starts, so that messages from the start itself can reach the
    // engine's log.
    render::SetRenderLogHook(LogKitLine);

    render::InitParams params;
    params.type = type;
    params.width = width;
    params.height = height;
    params.resetFlags = 0;
    // Read only here, so SetRenderPlatformData has to be called before this function to have an
    // effect.
    params.vendorId = state.platformData.vendorId;
    if (!state.kit.Init(params))
        LogMessage("BGFX init failed for some reason!");

    // Reports the id from the kit's capabilities after the start, not the one passed in. Without
    // an attached application there is no slot to fill.
    if (uint16_t* vendorId = GetRenderAppLink().vendorId)
        *vendorId = state.kit.GetCaps().vendorId;

    BuildVertexLayouts(state.layouts);
    // Must follow the kit's start, since the shader folder depends on the renderer type that is
    // running.
    for (int i = 0; i < kShaderProgramCount; ++i)
        state.programs[i] = LoadShaderProgram(kProgramNames[i]);
    for (int i = 0; i < kRenderUniformCount; ++i)
        state.uniforms[i] = state.kit.CreateUniform(kUniforms[i].name, kUniforms[i].type);

    // The kit draws every view in submission order already, so there is no view mode to set.
    state.kit.SetViewRect(0, 0, static_cast<uint16_t>(width), static_cast<uint16_t>(height));
}

// The handles are destroyed while the kit still runs, and each is reset to its default so that the
// getters do not hand out a destroyed one afterwards.
void ShutdownBgfxRenderer()
{
    GlueState& state = State();
    for (RenderUniform uniform : kUniformDestroyOrder) {
        state.kit.DestroyUniform(state.uniforms[int(uniform)]);
        state.uniforms[int(uniform)] = {};
    }
    for (render::ProgramHandle& program : state.programs) {
        state.kit.DestroyProgram(program);
        program = {};
    }
    state.kit.Shutdown();
}

render::ProgramHandle LoadShaderProgram(const std::string& name)
{
    const render::ShaderHandle vertex = LoadShader(name + ".vs");
    const render::ShaderHandle fragment = LoadShader(name + ".fs");
    // A missing shader was reported already (or, for a renderer without shaders, is not reported
    // at all); the kit would log the incomplete program once more.
    if (!render::IsValid(vertex) || !render::IsValid(fragment)) {
        // One of the two may have loaded; without this it would stay alive with no program to own
        // it.
        GetRenderKit().DestroyShader(vertex);
        GetRenderKit().DestroyShader(fragment);
        return {};
    }
    return GetRenderKit().CreateProgram(vertex, fragment, true);
}

render::ShaderHandle LoadShader(const std::string& name)
{
    const char* folder = ShaderFolderFor(GetRenderKit().GetRendererType());
    if (!folder)
        return {};
    // On Direct3D 11 the name "ColorFill.vs" becomes "shaders/windows/dx11/ColorFill.vs.bin".
    const std::string path = std::string(folder) + name + ".bin";
    const FileInstance file(path, true);
    if (!file.IsLoaded()) {
        LogMessage("Invalid shader file %s\n", path.c_str());
        return {};
    }
    return GetRenderKit().CreateShader(file.GetData(), static_cast<size_t>(file.GetSize()));
}

render::ProgramHandle GetShaderProgram(ShaderProgram program) { return State().programs[int(program)]; }

render::UniformHandle GetRenderUniform(RenderUniform uniform) { return State().uniforms[int(uniform)]; }

const render::VertexLayout& GetVertexLayout(VertexFormat format) { return State().layouts[int(format)]; }

void SubmitWithProgram(render::ProgramHandle program)
{
    GlueState& state = State();
    if (!state.scissors.empty()) {
        // Only the top rectangle counts; it is not intersected with those below. Each cast keeps
        // the low 16 bits: for x 10, y 20, width 300, height 200, shifting by 16 and casting
        // leaves 20. The stacks are read at submission, so a push or pop affects the draws
        // submitted after it.
        const uint64_t rect = state.scissors.back();
        state.kit.SetScissor(static_cast<uint16_t>(rect), static_cast<uint16_t>(rect >> 16),
                             static_cast<uint16_t>(rect >> 32), static_cast<uint16_t>(rect >> 48));
    }
    if (!state.stencils.empty())
        state.kit.SetStencil(state.stencils.back(), 0);
    state.kit.Submit(program);
}

void SubmitWithProgram(ShaderProgram program) { SubmitWithProgram(GetShaderProgram(program)); }

void SetColorUniform(uint32_t color)
{
    const float values[4] = {ColorRed(color) / 255.0f, ColorGreen(color) / 255.0f, ColorBlue(color) / 255.0f,
                             ColorAlpha(color) / 255.0f};
    GetRenderKit().SetUniform(GetRenderUniform(RenderUniform::Color), values);
}

void SetBrightnessUniform(float brightness)
{
    // Maps -1 to 0, 0 to 0.5 and 1 to 1, so a brightness of 0 sits in the middle of the uniform's
    // range.
    SetVec4Uniform(RenderUniform::Brightness, brightness * 0.5f + 0.5f, 0.0f, 0.0f, 0.0f);
}

void SetVec4Uniform(RenderUniform uniform, float x, float y, float z, float w)
{
    const float values[4] = {x, y, z, w};
    GetRenderKit().SetUniform(GetRenderUniform(uniform), values);
}

void SetColorMatrixUniform(const Matrix4& matrix)
{
    GetRenderKit().SetUniform(GetRenderUniform(RenderUniform::ColorMatrix), matrix.m);
}

void SetIdentityColorMatrixUniform()
{
    Matrix4 identity;
    identity.SetIdentity();
    SetColorMatrixUniform(identity);
}

// Stores a copy and leaves the uniform alone; a draw has to read it back and pass it to
// SetColorMatrixUniform.
void SetColorMatrixHSL(const Matrix4& matrix) { State().colorMatrix = matrix; }

const Matrix4& GetColorMatrixHSL() { return State().colorMatrix; }

Matrix4 BuildRotationTransform(float degrees, const CL_Vec2<float>& pivot)
{
    Matrix4 transform;
    transform.SetIdentity();
    if (degrees == 0.0f)
        return transform;
    // Read from right to left: the pivot moves to the origin, the turn is made about the z axis,
    // and the pivot moves back. A pivot of (50, 20) goes to (0, 0) and returns to (50, 20), so it
    // stays in place while the rest turns around it.
    transform = Matrix4::Translation(pivot.x, pivot.y, 0.0f) *
                Matrix4::Rotation(Angle(degrees, kAngleDegrees), 0.0f, 0.0f, 1.0f, false) *
                Matrix4::Translation(-pivot.x, -pivot.y, 0.0f);
    return transform;
}

void SetRotationTransform(float degrees, const CL_Vec2<float>& pivot)
{
    // Most draws turn nothing; the kit takes no matrix as the identity.
    if (degrees == 0.0f) {
        GetRenderKit().SetTransform(nullptr);
        return;
    }
    GetRenderKit().SetTransform(BuildRotationTransform(degrees, pivot).m);
}

// A nested rectangle replaces the outer one until it is popped, so a caller that wants to stay
// inside the outer area must push the overlap itself.
void PushScissor(uint64_t packedRect) { State().scissors.push_back(packedRect); }

void PopScissor()
{
    std::vector<uint64_t>& scissors = State().scissors;
    if (!scissors.empty())
        scissors.pop_back();
}

void PushStencil(uint32_t stencilWord) { State().stencils.push_back(stencilWord); }

void PopStencil()
{
    std::vector<uint32_t>& stencils = State().stencils;
    if (!stencils.empty())
        stencils.pop_back();
}

void SetupOrthoProjection()
{
    GlueState& state = State();
    state.projectionWidth = GetScreenWidthF();
    state.projectionHeight = GetScreenHeightF();
    // Passing the height as the bottom and 0 as the top makes y grow downwards. The size is read
    // only here, so a changed screen size needs another call before the projection and the culling
    // follow it.
    const Matrix4 projection =
        Matrix4::Orthographic(0.0f, state.projectionWidth, state.projectionHeight, 0.0f, -1.0f, 1.0f);
    state.kit.SetViewTransform(nullptr, projection.m);
}

float GetProjectionHeight() { return State().projectionHeight; }

// Rounds up, not to the nearest: 10.2 becomes 11 and 10.0 stays 10.
float SnapToPixel(float value) { return IsPixelSnapOn() ? std::ceil(value) : value; }

bool CullAndSnapDestination(CL_Rect<float>& destination, uint32_t color)
{
    // Tested on the unsnapped edges, and touching the border is not enough to cull. At a height of
    // 720, a top of 720 is kept and 720.5 is dropped; a bottom of -0.5 is dropped although
    // snapping would have raised it to 0.
    if (destination.bottom < 0.0f || destination.top > State().projectionHeight || ColorAlpha(color) == 0)
        return false;
    // Every quad the engine draws passes here: the setting is read once for the four edges.
    if (IsPixelSnapOn()) {
        // Each edge is rounded on its own, so two quads that share an edge value still share it
        // afterwards. The size can change: left 10.0 and right 20.1 become 10 and 21.
        destination.left = std::ceil(destination.left);
        destination.top = std::ceil(destination.top);
        destination.right = std::ceil(destination.right);
        destination.bottom = std::ceil(destination.bottom);
    }
    return true;
}
