// The renderer kit test fixture.
#include "KitTestSupport.h"

#include "platform/render/RenderLog.h"

#include <cstring>

namespace kittest {

using namespace platform::render;

namespace {

// Lives at file scope because the hook is a plain function pointer with no place for an object.
// All captures therefore share one list, which keeps its lines after a capture ends, until the
// next one begins.
std::vector<std::string> g_lines;

void Capture(const char* line) { g_lines.emplace_back(line); }

}  // namespace

// Captures must not be nested: an inner one empties the outer one's lines here, and its destructor
// removes the hook for both.
LogCapture::LogCapture()
{
    g_lines.clear();
    SetRenderLogHook(&Capture);
}

LogCapture::~LogCapture() { SetRenderLogHook(nullptr); }

const std::vector<std::string>& LogCapture::Lines() const { return g_lines; }

bool LogCapture::Contains(const std::string& text) const
{
    for (const std::string& line : g_lines) {
        if (line.find(text) != std::string::npos)
            return true;
    }
    return false;
}

// GoogleTest appends this to each test's name, so the names must be unique within a suite and hold
// only letters, digits and underscores.
std::string BackendName(const ::testing::TestParamInfo<BackendSetup>& info) { return info.param.name; }

void PrintTo(const BackendSetup& backend, std::ostream* out) { *out << backend.name; }

// Column-major, mapping pixels with y pointing down to clip space with y pointing up. With a width
// and height of 32, the point (8, 8) lands at x = 8 * 2/32 - 1 = -0.5 and y = 8 * -2/32 + 1 = 0.5.
void OrthoProjection(float width, float height, float out[16])
{
    std::memset(out, 0, 16 * sizeof(float));
    out[0] = 2.0f / width;
    out[5] = -2.0f / height;
    out[10] = -1.0f;
    out[12] = -1.0f;
    out[13] = 1.0f;
    out[15] = 1.0f;
}

void KitRig::Start(const BackendSetup& backend, uint32_t width, uint32_t height)
{
    SCOPED_TRACE(backend.name);
    BackendChoice choice;
    choice.kind = backend.kind;
    choice.softwareThreads = backend.threads;
    Start(choice, width, height);
}

// A failed assertion only leaves this function, with the later uniforms, layouts and view unset;
// the calling test runs on unless it checks for the failure itself.
void KitRig::Start(const BackendChoice& choice, uint32_t width, uint32_t height)
{
    kit.SelectBackend(choice);
    InitParams params;
    params.width = width;
    params.height = height;
    ASSERT_TRUE(kit.Init(params));
    // A successful Init is not enough: if another backend ran instead, the test would pass without
    // exercising the one it names.
    ASSERT_EQ(kit.GetBackendKind(), choice.kind) << "the backend did not start";
    for (int i = 0; i < kBuiltinProgramCount; ++i) {
        const auto program = static_cast<BuiltinProgram>(i);
        const std::string vs = BuiltinShaderImage(program, ShaderStage::Vertex);
        const std::string fs = BuiltinShaderImage(program, ShaderStage::Fragment);
        m_programs[i] = kit.CreateProgram(kit.CreateShader(vs.data(), vs.size()), kit.CreateShader(fs.data(), fs.size()),
                                          true);
        ASSERT_TRUE(IsValid(m_programs[i]));
    }
    m_color = kit.CreateUniform("u_color", UniformType::Vec4);
    m_brightness = kit.CreateUniform("u_brightness", UniformType::Vec4);
    m_colorMatrix = kit.CreateUniform("u_hsl", UniformType::Mat4);
    m_swapRedBlue = kit.CreateUniform("u_swapRB", UniformType::Vec4);
    m_visibleWidth = kit.CreateUniform("u_visibleNormWidth", UniformType::Vec4);
    m_sampler = kit.CreateUniform("s_texture", UniformType::Sampler);

    // DrawQuad writes vertices by hand in exactly this order and these sizes, so a layout and the
    // copies there must change together.
    m_position.Add(Attrib::Position, 3, AttribType::Float);
    m_textured.Add(Attrib::Position, 3, AttribType::Float).Add(Attrib::TexCoord0, 2, AttribType::Float);
    m_colored.Add(Attrib::Position, 3, AttribType::Float)
        .Add(Attrib::TexCoord0, 2, AttribType::Float)
        .Add(Attrib::Color0, 4, AttribType::Uint8, true);
    m_lit.Add(Attrib::Position, 3, AttribType::Float)
        .Add(Attrib::Normal, 3, AttribType::Float)
        .Add(Attrib::TexCoord0, 2, AttribType::Float);

    float projection[16];
    OrthoProjection(float(width), float(height), projection);
    kit.SetViewTransform(nullptr, projection);
    // Red goes in the top byte and alpha in the lowest: 10, 20, 30 fill the upper three as
    // 0x0A141E. The casts come before the shifts because a channel would otherwise be promoted to
    // a signed int, which a red of 128 or more overflows.
    const uint32_t background = uint32_t(kBackground.r) << 24 | uint32_t(kBackground.g) << 16 |
                                uint32_t(kBackground.b) << 8 | kBackground.a;
    kit.SetViewClear(kClearColor | kClearStencil, background, 1.0f, 0);
    SetBrightness(1.0f);
    SetIdentityColorMatrix();
    SetColor({255, 255, 255, 255});
}

void KitRig::SetColor(Pixel color)
{
    const float value[4] = {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
    kit.SetUniform(m_color, value);
}

void KitRig::SetBrightness(float value) { SetVec4(m_brightness, value); }

void KitRig::SetColorMatrix(const float matrix[16]) { kit.SetUniform(m_colorMatrix, matrix); }

void KitRig::SetIdentityColorMatrix()
{
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    SetColorMatrix(identity);
}

void KitRig::SetVec4(UniformHandle uniform, float x)
{
    const float value[4] = {x, 0, 0, 0};
    kit.SetUniform(uniform, value);
}

// Expectations rather than assertions, since GoogleTest's fatal assertions cannot be used in a
// function that returns a value. A failed texture is still handed back.
TextureHandle KitRig::MakeTexture(uint32_t width, uint32_t height, const std::vector<uint8_t>& rgba, bool mips)
{
    const TextureHandle texture = kit.CreateTexture2D(width, height, mips, TextureFormat::RGBA8);
    EXPECT_TRUE(IsValid(texture));
    EXPECT_TRUE(kit.UpdateTexture2D(texture, 0, 0, 0, width, height, rgba.data(), rgba.size()));
    return texture;
}

// A program that reads more than a position and one texture coordinate needs its own case here and
// matching writes in DrawQuad.
const VertexLayout& KitRig::LayoutFor(BuiltinProgram program) const
{
    switch (program) {
    case BuiltinProgram::ColorFill: return m_position;
    case BuiltinProgram::VertexColoredTexture: return m_colored;
    case BuiltinProgram::NormalTexture: return m_lit;
    default: return m_textured;
    }
}

void KitRig::DrawQuad(BuiltinProgram program, uint64_t state, const Quad& quad)
{
    const VertexLayout& layout = LayoutFor(program);
    TransientVertexBuffer buffer;
    ASSERT_TRUE(kit.AllocTransientVertexBuffer(buffer, 4, layout));
    // Strip order: top left, top right, bottom left, bottom right. The two triangles share the
    // diagonal from top right to bottom left.
    const float corners[4][4] = {{quad.x, quad.y, quad.u0, quad.v0},
                                 {quad.x + quad.w, quad.y, quad.u1, quad.v0},
                                 {quad.x, quad.y + quad.h, quad.u0, quad.v1},
                                 {quad.x + quad.w, quad.y + quad.h, quad.u1, quad.v1}};
    for (int i = 0; i < 4; ++i) {
        // Each vertex starts a whole stride after the last. For VertexColoredTexture, 12 + 8 + 4 =
        // 24 bytes, so vertex 2 begins at byte 48, its texture coordinates at 60 and its colour at
        // 68.
        uint8_t* out = buffer.data + i * layout.GetStride();
        const float position[3] = {corners[i][0], corners[i][1], 0.0f};
        const float uv[2] = {corners[i][2], corners[i][3]};
        std::memcpy(out, position, 12);
        out += 12;
        if (program == BuiltinProgram::ColorFill)
            continue;
        if (program == BuiltinProgram::NormalTexture) {
            std::memcpy(out, quad.normal, 12);
            out += 12;
        }
        std::memcpy(out, uv, 8);
        out += 8;
        if (program == BuiltinProgram::VertexColoredTexture) {
            const uint8_t color[4] = {quad.vertexColor.r, quad.vertexColor.g, quad.vertexColor.b, quad.vertexColor.a};
            std::memcpy(out, color, 4);
        }
    }
    // The strip bits are merged in, so the caller's state must not carry another primitive type.
    kit.SetState(state | kStateTriangleStrip);
    kit.SetVertexBuffer(buffer, 0, 4);
    kit.Submit(Program(program));
}

// The colour stays set afterwards, so a later draw that uses it needs its own SetColor first.
void KitRig::FillRect(float x, float y, float w, float h, Pixel color, uint64_t state)
{
    SetColor(color);
    Quad quad;
    quad.x = x;
    quad.y = y;
    quad.w = w;
    quad.h = h;
    DrawQuad(BuiltinProgram::ColorFill, state, quad);
}

// The rectangle's right and bottom edges are exclusive, so an empty one demands the outside colour
// everywhere.
void KitTest::ExpectRegion(const PixelRect& rect, Pixel inside, Pixel outside) const
{
    int wrong = 0;
    for (int32_t y = 0; y < int32_t(kHeight); ++y) {
        for (int32_t x = 0; x < int32_t(kWidth); ++x) {
            const bool in = x >= rect.x0 && x < rect.x1 && y >= rect.y0 && y < rect.y1;
            const Pixel want = in ? inside : outside;
            // Every mismatch is counted but only the first five are reported one by one, which
            // keeps a wholly wrong picture from flooding the log.
            if (At(x, y) != want && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << testing::PrintToString(At(x, y))
                              << ", expected " << testing::PrintToString(want);
        }
    }
    EXPECT_EQ(wrong, 0) << "pixels differing from the expected region";
}

}  // namespace kittest
