// The engine's whole contact with the renderer kit: starting and stopping it, the five shader
// programs, the uniforms and vertex layouts every draw uses, the scissor and stencil stacks, the
// two-dimensional projection and the model transform of rotated draws. Everything is drawn into
// the kit's view 0 in submission order, in screen pixels with y growing downwards. Game thread
// only; the stacks and the colour matrix are plain process-wide data.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"
#include "engine/core/Matrix4.h"
#include "platform/render/RenderKit.h"

#include <cstdint>
#include <string>

// State words of the engine's draws, in the kit's encoding.
// Triangle strip; write colour, alpha and depth; source-alpha over one-minus-source-alpha.
inline constexpr uint64_t kStateFilledRect = 0x000100400656500F;
// As the filled rectangle, but anti-aliased lines.
inline constexpr uint64_t kStateLine = 0x020200400656500F;
// OR-ed with a surface's blend bits: triangle strip for immediate surface draws, triangle list for
// batched quads and spheres; both write colour, alpha and depth.
inline constexpr uint64_t kStateSurfaceStrip = 0x000100400000000F;
inline constexpr uint64_t kStateSurfaceList = 0x000000400000000F;

// The stencil word that lets each pixel be drawn at most once until it is popped: reference 0x80,
// read mask 0x80, test not-equal, keep on failure, replace on pass.
inline constexpr uint32_t kStencilDrawOnce = 0x21168080;

// The programs, in the order they are loaded and destroyed.
enum class ShaderProgram : uint8_t {
    ColorFill,
    ColoredTexture,
    VertexColoredTexture,
    NormalTexture,
    ColoredTextureAnzu,
};
inline constexpr int kShaderProgramCount = 5;

enum class RenderUniform : uint8_t {
    Color,
    Brightness,
    ColorMatrix,
    SwapRedBlue,
    VisibleNormWidth,
    Texture,
};
inline constexpr int kRenderUniformCount = 6;

enum class VertexFormat : uint8_t {
    Position,         // position: 12 bytes
    Textured,         // position, texture coordinate: 20 bytes
    ColoredTextured,  // position, texture coordinate, colour bytes: 24 bytes
    LitTextured,      // position, normal, texture coordinate: 32 bytes
};

// What the kit is told of the machine before it starts: the graphics adapter it reports.
struct RenderPlatformData {
    uint16_t vendorId = 0;
};

// The process-wide kit. It is never destroyed, so surfaces that die at exit can still let go of
// their textures.
platform::render::RenderKit& GetRenderKit();

void SetRenderPlatformData(const RenderPlatformData& data);
// Starts the kit and builds the programs, uniforms, layouts and view 0. A kit that fails to start
// is logged and the rest is built regardless; its calls then fail as the kit defines.
void InitBgfxRenderer(uint32_t width, uint32_t height, platform::render::RendererType type);
// Destroys the uniforms, then the programs, then stops the kit. The scissor and stencil stacks and
// the stored colour matrix survive.
void ShutdownBgfxRenderer();

// The program made of "<name>.vs" and "<name>.fs"; invalid when either shader could not be made.
platform::render::ProgramHandle LoadShaderProgram(const std::string& name);
// The shader from "shaders/windows/<folder>/<name>.bin" under the program folder, the folder
// picked by the running renderer type; invalid for a renderer without a folder (not logged) and
// for a file that cannot be read (logged).
platform::render::ShaderHandle LoadShader(const std::string& name);

platform::render::ProgramHandle GetShaderProgram(ShaderProgram program);
platform::render::UniformHandle GetRenderUniform(RenderUniform uniform);
const platform::render::VertexLayout& GetVertexLayout(VertexFormat format);

// Applies the top scissor and stencil entries, then submits the draw to view 0.
void SubmitWithProgram(platform::render::ProgramHandle program);
void SubmitWithProgram(ShaderProgram program);

// "u_color" from an engine colour, each byte / 255.
void SetColorUniform(uint32_t color);
// "u_brightness" = (b x 0.5 + 0.5, 0, 0, 0).
void SetBrightnessUniform(float brightness);
// Sets a four-float uniform directly.
void SetVec4Uniform(RenderUniform uniform, float x, float y, float z, float w);
// Sets "u_hsl" for the next draw.
void SetColorMatrixUniform(const Matrix4& matrix);
void SetIdentityColorMatrixUniform();

// The colour matrix that immediate surface draws pass as "u_hsl" until the next call; all zeros
// until first set.
void SetColorMatrixHSL(const Matrix4& matrix);
const Matrix4& GetColorMatrixHSL();

// The model transform of the next draw: identity for an angle of exactly 0, otherwise a turn by
// `degrees` about the pivot, clockwise on screen for a positive angle.
void SetRotationTransform(float degrees, const CL_Vec2<float>& pivot);
Matrix4 BuildRotationTransform(float degrees, const CL_Vec2<float>& pivot);

// Scissor rectangles packed as x in bits 0-15, y 16-31, width 32-47, height 48-63.
constexpr uint64_t PackScissor(uint16_t x, uint16_t y, uint16_t width, uint16_t height)
{
    return uint64_t(x) | uint64_t(y) << 16 | uint64_t(width) << 32 | uint64_t(height) << 48;
}
void PushScissor(uint64_t packedRect);
// Popping an empty stack does nothing.
void PopScissor();
void PushStencil(uint32_t stencilWord);
void PopStencil();

// Records the screen size and sets view 0's identity view and the orthographic projection that
// maps (0, 0)-(width, height) onto the view, y downwards.
void SetupOrthoProjection();
// The screen height recorded by the last SetupOrthoProjection.
float GetProjectionHeight();

// Moves a coordinate up to the next whole number while the application's pixel-snap switch is on.
float SnapToPixel(float value);
// For the textured draws: false for a destination wholly above or below the screen or an invisible
// colour (nothing is culled left or right); otherwise snaps the destination in place.
bool CullAndSnapDestination(CL_Rect<float>& destination, uint32_t color);
