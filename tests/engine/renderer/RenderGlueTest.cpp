// Renderer start-up and the per-draw glue: shader folders and missing shaders, the stored vendor
// id, uniforms, the rotation transform, the scissor and stencil stacks and the projection.
#include "engine/renderer/RenderGlue.h"

#include "engine/core/EngineColor.h"
#include "engine/renderer/RenderUtils.h"
#include "tests/support/engine/RenderTest.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using platform::render::Pixel;
using platform::render::RendererType;

// Checks renderer start-up and the state each draw picks up, by reading pixels with At, submitted
// draws with Draws, and log lines. Tests about shader files, the vendor id and surviving state go
// through Restart, which tears the renderer down and brings up a chosen type, so files and
// settings have to be in place before that call. The scissor and stencil tests push an entry,
// draw, and pop it again, because a record keeps the state its draw was submitted with.
constexpr uint32_t kRed = MakeColor(255, 0, 0, 255);
constexpr Pixel kRedPixel{255, 0, 0, 255};

class RenderGlueTest : public testsupport::RenderTest {
protected:
    // The projection is set again after start-up because tests that draw after a restart place
    // their rectangles in screen pixels.
    void Restart(RendererType type)
    {
        ShutdownBgfxRenderer();
        InitBgfxRenderer(m_width, m_height, type);
        SetupOrthoProjection();
    }

    // Walks the enum by number, which relies on the programs being numbered from 0 to
    // kShaderProgramCount - 1 without gaps.
    int CountValidPrograms() const
    {
        int valid = 0;
        for (int i = 0; i < kShaderProgramCount; ++i)
            valid += platform::render::IsValid(GetShaderProgram(static_cast<ShaderProgram>(i))) ? 1 : 0;
        return valid;
    }
};

TEST_F(RenderGlueTest, EachRendererWithShadersReadsItsOwnFolder)
{
    struct Case {
        RendererType type;
        const char* folder;
    };
    const Case cases[] = {
        {RendererType::Direct3D11, "dx11"}, {RendererType::Gnm, "pssl"},    {RendererType::OpenGLES, "essl"},
        {RendererType::OpenGL, "glsl"},     {RendererType::Direct3D9, "dx9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        // With every other folder gone, a renderer that read the wrong one would find no files and
        // the count would drop.
        std::filesystem::remove_all(m_program.Path() / "shaders");
        WriteShaderFiles(c.folder);
        Restart(c.type);
        EXPECT_EQ(CountValidPrograms(), kShaderProgramCount);
        EXPECT_FALSE(Logged("Invalid shader file"));
    }
}

TEST_F(RenderGlueTest, RenderersWithoutAShaderFolderGetNoProgramsAndLogNothing)
{
    for (RendererType type : {RendererType::Direct3D12, RendererType::Vulkan, RendererType::Metal, RendererType::Nvn,
                              RendererType::Noop}) {
        SCOPED_TRACE(static_cast<int>(type));
        // Taken anew for each type, so the comparison covers this restart alone.
        const size_t linesBefore = LogLineCount();
        Restart(type);
        EXPECT_EQ(CountValidPrograms(), 0);
        EXPECT_EQ(LogLineCount(), linesBefore);
    }
}

TEST_F(RenderGlueTest, MissingShaderFileIsLoggedWithItsPathAndItsProgramDrawsNothing)
{
    std::filesystem::remove(m_program.Path() / "shaders/windows/dx9/ColorFill.vs.bin");
    Restart(RendererType::Direct3D9);

    EXPECT_TRUE(Logged("Invalid shader file shaders/windows/dx9/ColorFill.vs.bin\n"));
    EXPECT_FALSE(platform::render::IsValid(GetShaderProgram(ShaderProgram::ColorFill)));
    // One missing vertex shader costs just the program that uses it; the others still load.
    EXPECT_EQ(CountValidPrograms(), kShaderProgramCount - 1);
    DrawFilledRect(kRed, 0, 0, 8, 8);
    EXPECT_EQ(At(2, 2), kNothing);
}

TEST_F(RenderGlueTest, StartUpStoresTheAdaptersVendorIdInTheApplication)
{
    // Has to precede the restart, since the id is picked up during start-up. It is cleared before
    // the check so that it does not reach a later start-up.
    SetRenderPlatformData({0x8086});
    Restart(RendererType::Direct3D9);
    SetRenderPlatformData({});
    EXPECT_EQ(m_vendorId, 0x8086);
}

TEST_F(RenderGlueTest, ColorUniformTakesTheEngineColorBytesInRedGreenBlueAlphaOrder)
{
    SetBrightnessUniform(0.0f);
    // Four different byte values, so any two swapped channels would fail the checks below.
    DrawFilledRect(0x80402010, 0, 0, 1, 1);  // alpha 0x10, red 0x20, green 0x40, blue 0x80
    const platform::render::UniformValues& uniforms = Draws().back().uniforms;
    EXPECT_FLOAT_EQ(uniforms.color[0], 0x20 / 255.0f);
    EXPECT_FLOAT_EQ(uniforms.color[1], 0x40 / 255.0f);
    EXPECT_FLOAT_EQ(uniforms.color[2], 0x80 / 255.0f);
    EXPECT_FLOAT_EQ(uniforms.color[3], 0x10 / 255.0f);
    EXPECT_FLOAT_EQ(uniforms.brightness[0], 0.5f) << "brightness b is passed as b x 0.5 + 0.5";
}

TEST_F(RenderGlueTest, RotationZeroIsTheExactIdentityAndNinetyDegreesTurnsClockwise)
{
    // The pivot is deliberately not the origin: moving to it and back must leave no rounding
    // residue. Elements 0, 5, 10 and 15 are the diagonal.
    const Matrix4 none = BuildRotationTransform(0.0f, {100, 100});
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(none.m[i], i % 5 == 0 ? 1.0f : 0.0f) << i;

    // The point lies 10 to the right of the pivot and ends 10 below it, as y grows downwards. The
    // tolerance is there because the cosine of 90 degrees is not exactly 0 in floats.
    const CL_Vec3 turned = BuildRotationTransform(90.0f, {100, 100}).TransformPoint({110, 100, 0});
    EXPECT_NEAR(turned.x, 100.0f, 1e-4f);
    EXPECT_NEAR(turned.y, 110.0f, 1e-4f);

    // On screen: a bar pointing right from the pivot points down after +90 degrees.
    DrawFilledRect(kRed, 32, 31, 20, 2, 90.0f, {32, 32});
    // The bar spans x 32 to 52 and y 31 to 33 before turning, x 31 to 33 and y 32 to 52 after. The
    // second probe would be red without rotation, the third if it turned the other way.
    EXPECT_EQ(At(32, 45), kRedPixel);
    EXPECT_EQ(At(45, 32), kNothing);
    EXPECT_EQ(At(32, 20), kNothing);
}

TEST_F(RenderGlueTest, ScissorStackClipsDrawsOnlyWhileItHoldsAnEntry)
{
    DrawFilledRect(kRed, 0, 0, 1, 1);
    EXPECT_FALSE(Draws().back().scissored);

    PushScissor(PackScissor(4, 6, 8, 10));
    FillBackground(kRed);
    EXPECT_TRUE(Draws().back().scissored);
    EXPECT_EQ(Draws().back().scissor[0], 4);
    EXPECT_EQ(Draws().back().scissor[1], 6);
    EXPECT_EQ(Draws().back().scissor[2], 8);
    EXPECT_EQ(Draws().back().scissor[3], 10);
    // Position 4, 6 and size 8 x 10 keep columns 4 to 11 and rows 6 to 15, so the probes sit on
    // the corners and just outside.
    EXPECT_EQ(At(4, 6), kRedPixel);
    EXPECT_EQ(At(11, 15), kRedPixel);
    EXPECT_EQ(At(3, 6), kNothing);
    EXPECT_EQ(At(12, 6), kNothing);
    EXPECT_EQ(At(4, 16), kNothing);

    PopScissor();
    PopScissor();  // one more pop than pushes changes nothing
    DrawFilledRect(kRed, 0, 0, 1, 1);
    EXPECT_FALSE(Draws().back().scissored);
}

TEST_F(RenderGlueTest, DrawOnceStencilLetsEachPixelBeDrawnOnce)
{
    const uint32_t halfWhite = MakeColor(255, 255, 255, 128);
    PushStencil(kStencilDrawOnce);
    // The squares overlap in pixels 10 to 19. The colour is half transparent because an opaque one
    // would look the same blended once or twice.
    DrawFilledRect(halfWhite, 0, 0, 20, 20);
    DrawFilledRect(halfWhite, 10, 10, 20, 20);
    PopStencil();
    EXPECT_EQ(Draws().back().stencil, kStencilDrawOnce);
    EXPECT_EQ(At(15, 15), At(5, 5)) << "the overlap is blended once only";
    EXPECT_EQ(At(25, 25), At(5, 5));

    DrawFilledRect(halfWhite, 0, 0, 20, 20);
    EXPECT_EQ(Draws().back().stencil, 0u);
    // (25, 25) lies outside this third square and so still shows a single blend to compare with.
    EXPECT_NE(At(5, 5), At(25, 25)) << "without the stencil the pixel is blended again";
}

TEST_F(RenderGlueTest, StacksAndColorMatrixSurviveARendererRestart)
{
    Matrix4 tint;
    tint.SetIdentity();
    tint.m[0] = 0.5f;
    SetColorMatrixHSL(tint);
    PushScissor(PackScissor(0, 0, 4, 4));
    Restart(RendererType::Direct3D9);

    FillBackground(kRed);
    EXPECT_EQ(At(3, 3), kRedPixel);
    EXPECT_EQ(At(4, 4), kNothing);
    EXPECT_EQ(GetColorMatrixHSL().m[0], 0.5f);
    // The stack outlives a restart, so an entry left here could clip later draws.
    PopScissor();
}

TEST_F(RenderGlueTest, ProjectionRecordsTheScreenHeightAndMapsScreenPixelsOntoThePicture)
{
    EXPECT_EQ(GetProjectionHeight(), static_cast<float>(m_height));
    DrawFilledRect(kRed, 60, 62, 4, 2);
    EXPECT_EQ(At(63, 63), kRedPixel) << "the bottom-right screen pixel is the picture's";
    EXPECT_EQ(At(59, 63), kNothing);
    EXPECT_EQ(At(63, 61), kNothing);
}

}  // namespace
