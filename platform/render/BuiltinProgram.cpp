// Names of the built-in programs and the shader images that stand for them.
#include "platform/render/BuiltinProgram.h"

#include "platform/render/RenderLog.h"

#include <filesystem>
#include <fstream>

namespace platform::render {

namespace {

// Maps the built-in programs to names and to the short texts that act as their shader images.
// Everything draws on kPrograms: Info indexes it by enum value, while FindBuiltinProgram searches
// it by name. BuiltinShaderImage joins a name and a stage suffix, and ParseShaderImage undoes
// that. WriteBuiltinShaderFiles stores each such text in a file, whose content can later be parsed
// back.
struct ProgramInfo {
    BuiltinProgram program;
    const char* name;
    bool textured;
};

// The rows must stay in enum order, because Info uses the program's value as the index; a swapped
// row would give a program another's name and texture flag.
constexpr ProgramInfo kPrograms[kBuiltinProgramCount] = {
    {BuiltinProgram::ColorFill, "ColorFill", false},
    {BuiltinProgram::ColoredTexture, "ColoredTexture", true},
    {BuiltinProgram::VertexColoredTexture, "VertexColoredTexture", true},
    {BuiltinProgram::NormalTexture, "NormalTexture", true},
    {BuiltinProgram::ColoredTextureAnzu, "ColoredTextureAnzu", true},
};

constexpr std::string_view kVertexSuffix = ".vs";
constexpr std::string_view kFragmentSuffix = ".fs";

const ProgramInfo& Info(BuiltinProgram program) { return kPrograms[static_cast<int>(program)]; }

}  // namespace

const char* BuiltinProgramName(BuiltinProgram program) { return Info(program).name; }

std::optional<BuiltinProgram> FindBuiltinProgram(std::string_view name)
{
    // Names are compared whole and with case, so "colorfill" finds nothing.
    for (const ProgramInfo& info : kPrograms) {
        if (name == info.name)
            return info.program;
    }
    return std::nullopt;
}

bool IsTextured(BuiltinProgram program) { return Info(program).textured; }

std::string BuiltinShaderImage(BuiltinProgram program, ShaderStage stage)
{
    return std::string(Info(program).name) + std::string(stage == ShaderStage::Vertex ? kVertexSuffix : kFragmentSuffix);
}

std::optional<ShaderImage> ParseShaderImage(const void* data, size_t size)
{
    if (!data)
        return std::nullopt;
    std::string_view text(static_cast<const char*>(data), size);
    // Trimming happens at the end only, so a text file's final line break does no harm, while a
    // leading blank makes the name unknown.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r' || text.back() == '\t'))
        text.remove_suffix(1);
    ShaderStage stage;
    if (text.ends_with(kVertexSuffix))
        stage = ShaderStage::Vertex;
    else if (text.ends_with(kFragmentSuffix))
        stage = ShaderStage::Fragment;
    else
        return std::nullopt;
    // Both suffixes are three characters long, so the vertex suffix's size serves for either
    // stage. "ColorFill.fs" followed by a line break is trimmed, marked as Fragment and cut to
    // "ColorFill".
    text.remove_suffix(kVertexSuffix.size());
    const std::optional<BuiltinProgram> program = FindBuiltinProgram(text);
    if (!program)
        return std::nullopt;
    return ShaderImage{*program, stage};
}

bool WriteBuiltinShaderFiles(const std::string& folder)
{
    for (const ProgramInfo& info : kPrograms) {
        for (ShaderStage stage : {ShaderStage::Vertex, ShaderStage::Fragment}) {
            const std::string image = BuiltinShaderImage(info.program, stage);
            // The file name is the image text plus ".bin": "ColorFill.vs.bin" holds
            // "ColorFill.vs".
            const std::filesystem::path path = std::filesystem::path(folder) / (image + ".bin");
            std::ofstream file(path, std::ios::binary | std::ios::trunc);
            file << image;
            // Closing flushes the buffered text, so the test below also catches a write that fails
            // at that point. The first failure ends the loop, and files already written remain.
            file.close();
            if (!file) {
                RenderLog("WriteBuiltinShaderFiles: cannot write %s", path.string().c_str());
                return false;
            }
        }
    }
    return true;
}

}  // namespace platform::render
