// The kit's lifecycle and calls: start-up, frames and clearing, shaders, programs, uniforms,
// transient buffers, indexed draws, the draw log and saving the picture.
#include "KitTestSupport.h"

#include "platform/render/EglContext.h"
#include "tests/support/TempDir.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <png.h>

namespace kittest {
namespace {

using namespace platform::render;

// Drives the kit through its public calls and judges it by pixels, log lines and draw records. The
// RenderKitStart tests build their own kits, because starting and choosing a backend is what they
// examine; the tests of the Kit fixture get a started kit and run once for each backend. A draw
// fills transient buffers, sets them with the state, and ends in Submit, after which the picture
// can be read at once; Frame closes the frame and ends the life of its transient buffers. A
// LogCapture is opened just ahead of the calls whose lines matter, so that line counts cover those
// calls alone.
constexpr Pixel kRed{255, 0, 0, 255};

TEST(RenderKitStart, RefusesPicturesItCannotHold)
{
    const uint32_t max = RenderKit::kMaxPictureSize;
    // Each size breaks the limit in one dimension and is fine in the other, so both dimensions
    // must be checked, at zero and at one past the maximum.
    const uint32_t sizes[][2] = {{0, 10}, {10, 0}, {max + 1, 10}, {10, max + 1}};
    for (const auto& size : sizes) {
        LogCapture log;
        RenderKit kit;
        InitParams params;
        params.width = size[0];
        params.height = size[1];
        EXPECT_FALSE(kit.Init(params)) << size[0] << " x " << size[1];
        EXPECT_FALSE(kit.IsRunning());
        EXPECT_FALSE(log.Lines().empty());
        // Calls on a kit that did not start are refused, not crashed on.
        EXPECT_FALSE(IsValid(kit.CreateTexture2D(4, 4, false, TextureFormat::RGBA8)));
        kit.Submit(ProgramHandle{});
        EXPECT_EQ(kit.Frame(), 0u);
    }
}

TEST(RenderKitStart, ReportsTheRendererAndAdapterItWasGiven)
{
    RenderKit kit;
    InitParams params;
    // The renderer type is only reported back; it is separate from the BackendKind that does the
    // drawing, so asking for Vulkan here still has to start.
    params.type = RendererType::Vulkan;
    params.width = 8;
    params.height = 4;
    params.vendorId = 0x8086;
    ASSERT_TRUE(kit.Init(params));
    EXPECT_EQ(kit.GetRendererType(), RendererType::Vulkan);
    EXPECT_EQ(kit.GetCaps().vendorId, 0x8086);
    EXPECT_EQ(kit.GetCaps().maxTextureSize, RenderKit::kMaxTextureSize);
    EXPECT_EQ(kit.GetFramebuffer().GetWidth(), 8u);
    EXPECT_EQ(kit.GetFramebuffer().GetHeight(), 4u);

    // Opened after the successful start, so the line it finds comes from the second Init, which a
    // running kit must refuse.
    LogCapture log;
    EXPECT_FALSE(kit.Init(params));
    EXPECT_FALSE(log.Lines().empty());
}

TEST(RenderKitStart, ClientPicksOpenGLForAWindowAndSoftwareHeadlessUnlessForced)
{
    GlContextHooks window;
    window.getProcAddress = &EglContext::GetProcAddress;
    struct Case {
        bool hasWindow;
        const char* forced;
        BackendKind kind;
    };
    // Names match by exact case, so "OpenGL" counts as unknown just as "vulkan" does. An unknown
    // name is logged and then the choice is made as if nothing were forced: OpenGL with a window,
    // software without.
    const Case cases[] = {
        {true, "", BackendKind::OpenGL},         {false, "", BackendKind::Software},
        {true, "software", BackendKind::Software}, {false, "opengl", BackendKind::OpenGL},
        {true, "vulkan", BackendKind::OpenGL},   {false, "OpenGL", BackendKind::Software},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const BackendChoice choice = ChooseBackend(c.hasWindow ? &window : nullptr, c.forced);
        EXPECT_EQ(choice.kind, c.kind) << c.hasWindow << " " << c.forced;
        // The window's hooks travel with the choice even when software is forced, and stay null
        // for forced OpenGL without a window.
        EXPECT_EQ(choice.window.getProcAddress != nullptr, c.hasWindow);
        const bool known = std::string(c.forced).empty() || std::string(c.forced) == "software" ||
                           std::string(c.forced) == "opengl";
        EXPECT_EQ(log.Lines().empty(), known) << c.forced;
    }
}

TEST(RenderKitStart, TheCommandLineOptionWinsOverTheEnvironmentVariable)
{
    // A non-empty option is taken as it is; otherwise the variable is, if set. The name is not
    // checked at this stage, so "vulkan" passes through.
    struct Case {
        const char* option;
        const char* variable;  // null: not set
        const char* forced;
    };
    const Case cases[] = {
        {"", nullptr, ""},
        {"", "opengl", "opengl"},
        {"software", "opengl", "software"},
        {"opengl", nullptr, "opengl"},
        // A set but empty variable forces nothing; an unknown option still wins, and
        // ChooseBackend reports and ignores it.
        {"", "", ""},
        {"vulkan", "software", "vulkan"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ForcedRenderer(c.option, c.variable), c.forced)
            << c.option << " / " << (c.variable ? c.variable : "unset");
}

TEST(RenderKitStart, OpenGLDrawsOverAContextTheWindowMadeCurrentAndCopiesEachFrameToIt)
{
    // The test plays the window: it makes a context current and hands the kit its loader and
    // the drawable's size.
    const std::unique_ptr<EglContext> context = EglContext::Create();
    ASSERT_NE(context, nullptr);
    GlContextHooks window;
    window.getProcAddress = &EglContext::GetProcAddress;
    int asked = 0;
    window.user = &asked;
    // A headless context has no window framebuffer to copy to: GL refuses the copy, and the
    // kit must go on as before.
    window.drawableSize = [](void* user, int* width, int* height) {
        ++*static_cast<int*>(user);
        *width = 64;
        *height = 48;
    };
    RenderKit kit;
    kit.SelectBackend(ChooseBackend(&window, ""));
    InitParams params;
    params.width = 16;
    params.height = 8;
    ASSERT_TRUE(kit.Init(params));
    EXPECT_EQ(kit.GetBackendKind(), BackendKind::OpenGL);
    kit.SetViewClear(kClearColor, 0x336699FF, 1.0f, 0);
    kit.Frame();
    // One Frame asks for the drawable's size exactly once, and neither Init nor setting the clear
    // asks at all.
    EXPECT_EQ(asked, 1);
    // The clear word reads red, green, blue, alpha from its top byte down. Pixel (15, 7) is the
    // last of the 16 x 8 picture, so the clear reached the far corner.
    EXPECT_EQ(kit.GetFramebuffer().GetPixel(15, 7), (Pixel{0x33, 0x66, 0x99, 0xFF}));
    const TextureHandle texture = kit.CreateTexture2D(4, 4, false, TextureFormat::RGBA8);
    EXPECT_TRUE(IsValid(texture));
    kit.Shutdown();
}

TEST(RenderKitStart, OpenGLThatCannotStartGivesWayToTheSoftwareBackend)
{
    GlContextHooks window;
    // A loader that finds no function makes OpenGL unable to start. Init must still succeed, so
    // callers learn of the change from GetBackendKind or the log, not from the return value.
    window.getProcAddress = [](const char*) -> void* { return nullptr; };
    LogCapture log;
    RenderKit kit;
    kit.SelectBackend(ChooseBackend(&window, ""));
    InitParams params;
    params.width = 4;
    params.height = 4;
    ASSERT_TRUE(kit.Init(params));
    EXPECT_EQ(kit.GetBackendKind(), BackendKind::Software);
    EXPECT_TRUE(log.Contains("software backend"));
}

// Adds to KitTest what these tests need beyond quads: shaders made from image text, and ColorFill
// draws of free vertex and index lists.
class Kit : public KitTest {
protected:
    // Passes the string's own length, so bytes after an embedded null reach the kit and no
    // terminator is counted.
    ShaderHandle Shader(const std::string& image) { return kit.CreateShader(image.data(), image.size()); }

    // Submits `count` position vertices as the given primitive, with an optional index list.
    void DrawPositions(const std::vector<float>& xy, const std::vector<uint16_t>& indices, uint64_t state)
    {
        // Takes x, y pairs. The colour is whatever SetColor last set, so callers choose it first.
        // A failed ASSERT in here leaves this helper only, not the calling test.
        const uint32_t count = uint32_t(xy.size() / 2);
        TransientVertexBuffer vertices;
        ASSERT_TRUE(kit.AllocTransientVertexBuffer(vertices, count, m_position));
        for (uint32_t i = 0; i < count; ++i) {
            const float p[3] = {xy[2 * i], xy[2 * i + 1], 0};
            // The 12-byte step is the size of m_position's three floats; a change to that layout
            // must be matched here.
            std::memcpy(vertices.data + 12 * i, p, 12);
        }
        kit.SetVertexBuffer(vertices, 0, count);
        if (!indices.empty()) {
            TransientIndexBuffer list;
            ASSERT_TRUE(kit.AllocTransientIndexBuffer(list, uint32_t(indices.size())));
            std::copy(indices.begin(), indices.end(), list.data);
            kit.SetIndexBuffer(list, 0, uint32_t(indices.size()));
        }
        kit.SetState(state);
        kit.Submit(Program(BuiltinProgram::ColorFill));
    }
};

TEST_P(Kit, ResetResizesThePictureAndTheView)
{
    // Grows the width from 32 to 40 so that pixel (39, 7) exists only after the reset. The
    // projection must be set again, as the old one still maps the 32 x 32 screen. The refused
    // reset below must leave the picture's size alone.
    ASSERT_TRUE(kit.Reset(40, 8));
    float projection[16];
    OrthoProjection(40, 8, projection);
    kit.SetViewTransform(nullptr, projection);
    FillRect(0, 0, 40, 8, kRed);
    EXPECT_EQ(kit.GetFramebuffer().GetWidth(), 40u);
    EXPECT_EQ(At(39, 7), kRed);
    EXPECT_FALSE(kit.Reset(0, 8));
    EXPECT_EQ(kit.GetFramebuffer().GetWidth(), 40u);
}

TEST_P(Kit, ViewClearUsesTheKitsColourWordOnceEachFrame)
{
    kit.SetViewClear(kClearColor, 0x11223344, 1.0f, 0);
    // A frame without draws still gets its clear.
    kit.Frame();
    EXPECT_EQ(At(5, 5), (Pixel{0x11, 0x22, 0x33, 0x44}));

    // Without the colour flag the last picture stays.
    FillRect(0, 0, 4, 4, kRed);
    // The clear is made at a frame's first draw, or in Frame when nothing was drawn, so red
    // outlives this call and removing the colour flag afterwards is still in time to keep it.
    kit.Frame();
    kit.SetViewClear(0, 0, 1.0f, 0);
    kit.Frame();
    EXPECT_EQ(At(1, 1), kRed);

    // Set after the frame's first draw, a clear waits for the next frame.
    FillRect(0, 0, 4, 4, kRed);
    kit.SetViewClear(kClearColor, 0x000000FF, 1.0f, 0);
    FillRect(4, 0, 4, 4, kRed);
    kit.Frame();
    EXPECT_EQ(At(1, 1), kRed);
    kit.Frame();
    EXPECT_EQ(At(1, 1), (Pixel{0, 0, 0, 255}));
}

TEST_P(Kit, ShaderImagesNameAStageOfABuiltInProgram)
{
    struct Case {
        std::string image;
        bool valid;
    };
    // Trailing spaces and line ends are tolerated, but case, the stage suffix and the program name
    // must be exact. The image with an embedded null is given its length of 14, since a plain
    // literal would stop at the null and become the valid "ColorFill.vs".
    const Case cases[] = {
        {"ColorFill.vs", true},
        {"NormalTexture.fs\r\n", true},
        {"ColoredTextureAnzu.vs  \n", true},
        {"", false},
        {"ColorFill", false},
        {"colorfill.vs", false},
        {"Sprite.vs", false},
        {".vs", false},
        {std::string("ColorFill.vs\0x", 14), false},
        {"\x01\x02\x03\xFF", false},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(IsValid(Shader(c.image)), c.valid) << c.image;
        EXPECT_EQ(log.Lines().empty(), c.valid) << c.image;
    }
    LogCapture log;
    // A null pointer is refused even though the size says there are 12 bytes.
    EXPECT_FALSE(IsValid(kit.CreateShader(nullptr, 12)));
}

TEST_P(Kit, ShaderFilesWrittenForAGameFolderMakeEveryProgram)
{
    testsupport::TempDir dir;
    ASSERT_TRUE(WriteBuiltinShaderFiles(dir.Path().string()));
    for (int i = 0; i < kBuiltinProgramCount; ++i) {
        const std::string name = BuiltinProgramName(static_cast<BuiltinProgram>(i));
        ShaderHandle stages[2];
        for (int stage = 0; stage < 2; ++stage) {
            // Opened in binary so that the bytes arrive unchanged. A missing file reads as an
            // empty image, which CreateShader refuses, so it fails the program check below.
            std::ifstream file(dir.File(name + (stage == 0 ? ".vs.bin" : ".fs.bin")), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            stages[stage] = Shader(bytes);
        }
        EXPECT_TRUE(IsValid(kit.CreateProgram(stages[0], stages[1], true))) << name;
    }
    LogCapture log;
    // The folder is not created on the way; the call fails and the log names the path.
    EXPECT_FALSE(WriteBuiltinShaderFiles(dir.File("no-such-folder")));
    EXPECT_TRUE(log.Contains("no-such-folder"));
}

TEST_P(Kit, ProgramsNeedBothStagesOfOneRoutine)
{
    struct Case {
        const char* vs;
        const char* fs;
        bool valid;
    };
    // The pairs fail for different reasons: stages of two programs, stages in swapped places, and
    // one stage given twice.
    const Case cases[] = {
        {"ColorFill.vs", "ColorFill.fs", true},
        {"ColorFill.vs", "ColoredTexture.fs", false},
        {"ColorFill.fs", "ColorFill.vs", false},
        {"ColorFill.vs", "ColorFill.vs", false},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(IsValid(kit.CreateProgram(Shader(c.vs), Shader(c.fs), true)), c.valid) << c.vs << " " << c.fs;
        EXPECT_EQ(log.Lines().empty(), c.valid);
    }
    LogCapture log;
    EXPECT_FALSE(IsValid(kit.CreateProgram(ShaderHandle{}, Shader("ColorFill.fs"), true)));

    // Shaders handed over with the program are gone; kept ones can make another program.
    const ShaderHandle vs = Shader("ColorFill.vs");
    const ShaderHandle fs = Shader("ColorFill.fs");
    // The last argument hands the shaders over. With false both stay usable, with true the next
    // call uses them up, and the third call therefore finds neither.
    EXPECT_TRUE(IsValid(kit.CreateProgram(vs, fs, false)));
    EXPECT_TRUE(IsValid(kit.CreateProgram(vs, fs, true)));
    EXPECT_FALSE(IsValid(kit.CreateProgram(vs, fs, true)));
}

TEST_P(Kit, DestroyedProgramDrawsNothing)
{
    const ProgramHandle program = kit.CreateProgram(Shader("ColorFill.vs"), Shader("ColorFill.fs"), true);
    kit.DestroyProgram(program);
    SetColor(kRed);
    TransientVertexBuffer buffer;
    ASSERT_TRUE(kit.AllocTransientVertexBuffer(buffer, 3, m_position));
    // Covers the upper left half of the picture, so pixel (2, 2) would turn red if the destroyed
    // program still drew.
    const float triangle[9] = {0, 0, 0, 32, 0, 0, 0, 32, 0};
    std::memcpy(buffer.data, triangle, sizeof triangle);
    kit.SetVertexBuffer(buffer, 0, 3);
    kit.Submit(program);
    EXPECT_EQ(At(2, 2), kBackground);
}

TEST_P(Kit, UniformsAreSharedByName)
{
    LogCapture log;
    // The fixture already made u_color, so this is its second creation: the same handle comes back
    // and two destroys are now needed to remove it.
    const UniformHandle again = kit.CreateUniform("u_color", UniformType::Vec4);
    EXPECT_EQ(again.idx, m_color.idx);
    EXPECT_FALSE(IsValid(kit.CreateUniform("u_color", UniformType::Mat4)));
    // Just the clash of types is reported; asking again with the same type is silent.
    EXPECT_EQ(log.Lines().size(), 1u);

    // Created twice, destroyed once: still in use.
    kit.DestroyUniform(again);
    FillRect(0, 0, 4, 4, kRed);
    EXPECT_EQ(At(1, 1), kRed);

    // Destroyed as often as created: gone, and its value with it.
    kit.DestroyUniform(m_color);
    const float green[4] = {0, 1, 0, 1};
    // Setting a destroyed uniform has no effect, and neither has the red that FillRect sets
    // through the same handle, so the shader reads zero. The immediate-surface state writes that
    // zero whole, alpha included, which is why transparent black shows and not the background.
    kit.SetUniform(m_color, green);
    FillRect(8, 0, 4, 4, kRed, kImmediateSurfaceState);
    EXPECT_EQ(At(9, 1), (Pixel{0, 0, 0, 0}));
}

TEST_P(Kit, TransientBuffersLastUntilTheEndOfTheirFrame)
{
    TransientVertexBuffer old;
    ASSERT_TRUE(kit.AllocTransientVertexBuffer(old, 4, m_position));
    kit.Frame();
    LogCapture log;
    SetColor(kRed);
    kit.SetState(kFilledRectState);
    kit.SetVertexBuffer(old, 0, 4);
    kit.Submit(Program(BuiltinProgram::ColorFill));
    EXPECT_TRUE(log.Contains("another frame"));
    EXPECT_EQ(At(0, 0), kBackground);

    // A range past the buffer's end is refused as well.
    TransientVertexBuffer current;
    ASSERT_TRUE(kit.AllocTransientVertexBuffer(current, 4, m_position));
    // Vertices 2 to 4 of a buffer holding 0 to 3 run one past its end. The next call starts past
    // the end and is refused although it asks for none, and indices 4 to 6 overrun the six
    // allocated.
    kit.SetVertexBuffer(current, 2, 3);
    kit.SetVertexBuffer(current, 5, 0);
    TransientIndexBuffer indices;
    ASSERT_TRUE(kit.AllocTransientIndexBuffer(indices, 6));
    kit.SetIndexBuffer(indices, 4, 3);
    // The refused old buffer, the draw made without vertices, and the three refused ranges.
    EXPECT_EQ(log.Lines().size(), 5u);

    EXPECT_FALSE(kit.AllocTransientVertexBuffer(current, 4, VertexLayout{}));
    EXPECT_FALSE(kit.AllocTransientVertexBuffer(current, 0, m_position));
    // At 12 bytes a vertex this size does not fit in 32 bits, so it must be refused rather than
    // wrap round to a smaller buffer.
    EXPECT_FALSE(kit.AllocTransientVertexBuffer(current, 0xFFFFFFFF, m_position));
    // The structure held a good buffer before these calls; a failed allocation must clear its
    // pointer so that the old memory is not taken for the new.
    EXPECT_EQ(current.data, nullptr);
    EXPECT_FALSE(kit.AllocTransientIndexBuffer(indices, 0));
}

TEST_P(Kit, IndexedDrawsFollowTheIndexListAndSkipIndicesPastTheVertices)
{
    SetColor(kRed);
    const std::vector<float> corners = {2, 2, 10, 2, 2, 10, 10, 10};
    DrawPositions(corners, {0, 1, 2, 2, 1, 3}, kBatchedQuadState);
    // The rectangle gives edges, not a size: pixels 2 to 9 are red in both directions, and 10 is
    // already outside.
    ExpectRegion({2, 2, 10, 10}, kRed);
    kit.Frame();

    LogCapture log;
    // Index 9 names none of the four vertices, so its triangle is dropped while 0, 1, 2 is still
    // drawn. The shared diagonal is x + y = 12, which leaves pixel (3, 3) inside the drawn half
    // and (9, 9) in the missing one.
    DrawPositions(corners, {0, 1, 2, 2, 1, 9}, kBatchedQuadState);
    EXPECT_EQ(At(3, 3), kRed);
    EXPECT_EQ(At(9, 9), kBackground);
    EXPECT_TRUE(log.Contains("name no vertex"));
}

TEST_P(Kit, StripsUseEveryRunOfThreeVertices)
{
    // Eight vertices make 8 - 2 = 6 triangles, two for each 4-pixel-wide quad; a gap or a lost
    // triangle would leave background in the region.
    SetColor(kRed);
    // Three quads in one strip of eight vertices.
    DrawPositions({0, 0, 0, 4, 4, 0, 4, 4, 8, 0, 8, 4, 12, 0, 12, 4}, {}, kFilledRectState);
    ExpectRegion({0, 0, 12, 4}, kRed);
}

TEST_P(Kit, WordsTheKitCannotDecodeDrawNothingAndSaySo)
{
    const uint64_t states[] = {0x000300400000000F, 0x00000040065B500F};
    for (uint64_t state : states) {
        LogCapture log;
        FillRect(0, 0, 8, 8, kRed, state);
        EXPECT_EQ(At(2, 2), kBackground);
        EXPECT_TRUE(log.Contains("cannot decode"));
    }
    LogCapture log;
    // The state word here is the usual one, so the stencil word alone must stop the draw.
    kit.SetStencil(0x00090000);
    FillRect(0, 0, 8, 8, kRed);
    EXPECT_EQ(At(2, 2), kBackground);
    EXPECT_TRUE(log.Contains("cannot decode"));
}

TEST_P(Kit, DrawProblemsAreLoggedAFewTimesPerFrame)
{
    LogCapture log;
    for (int i = 0; i < 50; ++i)
        FillRect(0, 0, 8, 8, kRed, 0x000300400000000F);
    // Fifty bad draws leave eight lines, the limit for one frame. Frame starts the count afresh,
    // so the next bad draw adds the ninth.
    EXPECT_EQ(log.Lines().size(), 8u);
    kit.Frame();
    FillRect(0, 0, 8, 8, kRed, 0x000300400000000F);
    EXPECT_EQ(log.Lines().size(), 9u);
}

TEST_P(Kit, DrawLogKeepsEachSubmittedDrawInOrder)
{
    kit.SetDrawLogEnabled(true);
    // Scissor and stencil apply to the next submitted draw only; the second record must show both
    // back at their defaults.
    kit.SetScissor(1, 2, 3, 4);
    kit.SetStencil(0x21168080);
    FillRect(10, 20, 5, 6, kRed);

    const TextureHandle texture = MakeTexture(1, 1, {1, 2, 3, 4});
    kit.SetTexture(texture, 0x54A);
    Quad quad;
    quad.w = 2;
    quad.h = 2;
    quad.vertexColor = {200, 100, 50, 128};
    DrawQuad(BuiltinProgram::VertexColoredTexture, kBatchedQuadState | 0x6262000, quad);

    kit.SetState(kFilledRectState);
    // A submit without a valid program is still recorded, with an empty name and drawn left false,
    // so the log keeps one entry for each Submit.
    kit.Submit(ProgramHandle{});
    kit.Frame();
    FillRect(0, 0, 1, 1, kRed);

    const std::vector<DrawRecord>& log = kit.GetDrawLog();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].program, "ColorFill");
    EXPECT_EQ(log[0].state, kFilledRectState);
    EXPECT_TRUE(log[0].scissored);
    EXPECT_EQ(log[0].scissor[2], 3);
    EXPECT_EQ(log[0].stencil, 0x21168080u);
    ASSERT_EQ(log[0].vertices.size(), 4u);
    // Vertices run top left, top right, bottom left, bottom right, so the last is (10 + 5, 20 +
    // 6). Vertex 1 of the next record, at the top right, has u = 1 for the same reason.
    EXPECT_EQ(log[0].vertices[3].position[0], 15.0f);
    EXPECT_EQ(log[0].vertices[3].position[1], 26.0f);
    EXPECT_EQ(log[0].uniforms.color[0], 1.0f);
    // True although the scissor lies wholly outside the quad: it means that the kit accepted the
    // draw, not that any pixel changed.
    EXPECT_TRUE(log[0].drawn);

    EXPECT_EQ(log[1].program, "VertexColoredTexture");
    EXPECT_EQ(log[1].texture.idx, texture.idx);
    EXPECT_EQ(log[1].samplerFlags, 0x54Au);
    EXPECT_FALSE(log[1].scissored);  // the scissor belonged to the first draw
    EXPECT_EQ(log[1].stencil, 0u);
    EXPECT_EQ(log[1].vertices[0].color[0], 200);
    EXPECT_EQ(log[1].vertices[0].color[3], 128);
    EXPECT_EQ(log[1].vertices[1].texCoord[0], 1.0f);

    EXPECT_EQ(log[2].program, "");
    EXPECT_FALSE(log[2].drawn);
    EXPECT_EQ(log[2].frame, log[0].frame);
    EXPECT_EQ(log[3].frame, log[0].frame + 1);

    kit.ClearDrawLog();
    kit.SetDrawLogEnabled(false);
    FillRect(0, 0, 1, 1, kRed);
    EXPECT_TRUE(kit.GetDrawLog().empty());
}

TEST_P(Kit, ShutdownDropsEveryObjectButKeepsThePicture)
{
    const TextureHandle texture = MakeTexture(1, 1, {1, 2, 3, 4});
    FillRect(0, 0, 4, 4, kRed);
    kit.Shutdown();
    EXPECT_FALSE(kit.IsRunning());
    EXPECT_EQ(kit.FindTexture(texture), nullptr);
    // The picture must stay readable after Shutdown, even though handles such as the texture's no
    // longer find anything.
    EXPECT_EQ(At(1, 1), kRed);

    InitParams params;
    params.width = kWidth;
    params.height = kHeight;
    ASSERT_TRUE(kit.Init(params));
    EXPECT_EQ(kit.FindTexture(texture), nullptr);
    // Init alone gives a zeroed picture; the background clear is set up by the fixture's Start,
    // which is not called again here.
    EXPECT_EQ(At(1, 1), (Pixel{0, 0, 0, 0}));
}

TEST_P(Kit, SavedPngHoldsThePicture)
{
    FillRect(3, 4, 5, 6, kRed);
    // Small colour values under an alpha of 4 would be lost if saving multiplied colour by alpha,
    // so they show that the bytes are stored as they are.
    FillRect(0, 0, 2, 2, {1, 2, 3, 4}, kImmediateSurfaceState);
    testsupport::TempDir dir;
    const std::string path = dir.File("frame.png");
    ASSERT_TRUE(kit.SavePng(path));

    png_image image;
    // libpng's simplified reader needs the structure zeroed and its version set before the first
    // call. The format must then be chosen before PNG_IMAGE_SIZE, which works out the buffer size
    // from it.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    EXPECT_EQ(image.width, kWidth);
    EXPECT_EQ(image.height, kHeight);
    EXPECT_EQ(pixels, kit.GetFramebuffer().GetRgba());

    LogCapture log;
    EXPECT_FALSE(kit.SavePng(dir.File("missing-folder/frame.png")));
    EXPECT_TRUE(log.Contains("missing-folder"));
}

// Runs each TEST_P above once on the software rasteriser and once on OpenGL; the plain
// RenderKitStart tests are not affected.
INSTANTIATE_TEST_SUITE_P(Backends, Kit, kBackends, BackendName);

}  // namespace
}  // namespace kittest
