// The kit's five drawing programs. There are no shader binaries: a program is a routine built
// into the kit, and a "shader image" is the short text "<program>.vs" or "<program>.fs" that
// names the stage of the routine it stands for. Shader files hold that text, so the engine loads
// and creates its shaders from files as it would anywhere else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::render {

enum class BuiltinProgram : uint8_t {
    // Position-only vertices in the colour of "u_color".
    ColorFill,
    // Texture of stage 0 times "u_color", brightness "u_brightness", then the colour matrix "u_hsl".
    ColoredTexture,
    // Texture of stage 0 times the vertex colour, then the colour matrix "u_hsl".
    VertexColoredTexture,
    // As ColoredTexture, lit from the viewer by the vertex normal; the side facing away is not drawn.
    NormalTexture,
    // As ColoredTexture, with u scaled by "u_visibleNormWidth".x and red and blue exchanged while
    // "u_swapRB".x is not 0.
    ColoredTextureAnzu,
};

inline constexpr int kBuiltinProgramCount = 5;

enum class ShaderStage : uint8_t {
    Vertex,
    Fragment,
};

const char* BuiltinProgramName(BuiltinProgram program);
std::optional<BuiltinProgram> FindBuiltinProgram(std::string_view name);
// Whether the program samples the texture of stage 0.
bool IsTextured(BuiltinProgram program);

struct ShaderImage {
    BuiltinProgram program;
    ShaderStage stage;
};

// The text of a shader file for one stage of a program, e.g. "ColorFill.vs".
std::string BuiltinShaderImage(BuiltinProgram program, ShaderStage stage);
// Reads a shader image; trailing blanks and line breaks are allowed. Nothing for any other data.
std::optional<ShaderImage> ParseShaderImage(const void* data, size_t size);

// Writes "<program>.vs.bin" and "<program>.fs.bin" of every program into `folder` (which must
// exist), the files a game folder's shader directory holds. False, with a log line, when a file
// cannot be written.
[[nodiscard]] bool WriteBuiltinShaderFiles(const std::string& folder);

}  // namespace platform::render
