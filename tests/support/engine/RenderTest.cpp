// The renderer test fixture; see RenderTest.h.
#include "tests/support/engine/RenderTest.h"

#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/RenderGlue.h"
#include "engine/renderer/RenderUtils.h"
#include "engine/renderer/Surface.h"
#include "engine/util/ScreenUtils.h"
#include "platform/render/BuiltinProgram.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/engine/TestRenderer.h"

#include <filesystem>

namespace testsupport {

// A failed write is recorded as a test failure but does not stop the caller.
void WriteTestShaderFiles(const std::filesystem::path& programFolder, const std::string& folder)
{
    const std::filesystem::path shaders = programFolder / "shaders/windows" / folder;
    std::filesystem::create_directories(shaders);
    EXPECT_TRUE(platform::render::WriteBuiltinShaderFiles(shaders.string()));
}

// Needs the rendering code to be linked to an app already, as the RenderTest constructor does
// before calling it. The dx9 folder goes with the Direct3D9 renderer type chosen below.
void StartTestRenderer(const std::filesystem::path& programFolder, uint32_t width, uint32_t height)
{
    WriteTestShaderFiles(programFolder, "dx9");
    SetupScreenInfo(static_cast<int32_t>(width), static_cast<int32_t>(height), 0);
    InitBgfxRenderer(width, height, platform::render::RendererType::Direct3D9);
    SetupOrthoProjection();
    // The game sets the identity at the start of every frame; the stored matrix starts as zeros.
    Matrix4 identity;
    identity.SetIdentity();
    SetColorMatrixHSL(identity);
}

void StopTestRenderer()
{
    // The batchers are globals that outlive the renderer, so they are emptied while it still runs
    // and nothing queued by one test reaches the next.
    g_globalBatcher.Discard();
    g_worldBatcher.Discard();
    ShutdownBgfxRenderer();
}

// Ends the frame before asking for the picture. The result is a reference, so copy it to keep this
// frame's pixels.
const platform::render::Framebuffer& TestRenderer::FinishFrame()
{
    GetRenderKit().Frame();
    return GetRenderKit().GetFramebuffer();
}

RenderTest::RenderTest(uint32_t width, uint32_t height) : m_width(width), m_height(height)
{
    // The link holds the addresses of the fixture's own members, so it has to be undone before
    // they are destroyed.
    AttachRenderToApp({&m_releaseSurfaces, &m_reloadSurfaces, &m_textureMemory, &m_softSurfaceMemory, &m_pixelSnap,
                       &m_vendorId});
    StartTestRenderer(m_program.Path(), width, height);
    Kit().SetDrawLogEnabled(true);
    // Clears the log once the renderer is up, so that Draws starts empty for the test.
    Kit().ClearDrawLog();
}

// Runs in the reverse order of the constructor. The linked members are still alive during this
// body and are destroyed only after it.
RenderTest::~RenderTest()
{
    StopTestRenderer();
    DetachRenderFromApp();
}

void RenderTest::WriteShaderFiles(const std::string& folder) { WriteTestShaderFiles(m_program.Path(), folder); }

void RenderTest::WriteProgramFile(const std::string& name, const std::vector<uint8_t>& bytes)
{
    const std::filesystem::path path = m_program.Path() / name;
    std::filesystem::create_directories(path.parent_path());
    // The file may be a hard link into the generated game folder (LinkGeneratedGameData): a new file replaces it
    // rather than writing through it.
    std::filesystem::remove(path);
    WriteBytes(path.string(), bytes);
}

platform::render::RenderKit& RenderTest::Kit() { return GetRenderKit(); }

// Reads the framebuffer as it stands and, unlike TestRenderer::FinishFrame, ends no frame itself.
platform::render::Pixel RenderTest::At(int32_t x, int32_t y) const
{
    return GetRenderKit().GetFramebuffer().GetPixel(x, y);
}

const std::vector<platform::render::DrawRecord>& RenderTest::Draws() const { return GetRenderKit().GetDrawLog(); }

void RenderTest::FillBackground(uint32_t color)
{
    DrawFilledRect(color, 0.0f, 0.0f, static_cast<float>(m_width), static_cast<float>(m_height));
}

bool RenderTest::LoadPicture(Surface& surface, int32_t textureWidth, int32_t textureHeight, int32_t imageWidth,
                             int32_t imageHeight, bool usesAlpha, const PictureFunction& picture)
{
    // Builds a complete texture file in memory, so the picture passes through the surface's own
    // file loading. The buffer lasts only until this function returns.
    const std::vector<uint8_t> file =
        MakePictureTextureFile(textureWidth, textureHeight, imageWidth, imageHeight, usesAlpha, picture);
    return surface.LoadFileFromMemory(file.data(), file.size());
}

bool RenderTest::LoadSolid(Surface& surface, int32_t side, PictureColor color)
{
    // The texture and image sizes are equal, so the picture fills the texture; the function
    // ignores the coordinates and gives one colour everywhere.
    return LoadPicture(surface, side, side, side, side, true, [color](int32_t, int32_t) { return color; });
}

}  // namespace testsupport
