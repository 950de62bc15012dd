// The built-in programs' uniforms by name.
#include "platform/render/UniformValues.h"

namespace platform::render {

namespace {

// Finds a uniform's enumerator by its name in a fixed table, and gives the floats that hold the
// value for an enumerator. The result of Find is what Slot takes.
struct UniformName {
    BuiltinUniform uniform;
    std::string_view name;
};

constexpr UniformName kNames[] = {
    {BuiltinUniform::Color, "u_color"},
    {BuiltinUniform::Brightness, "u_brightness"},
    {BuiltinUniform::ColorMatrix, "u_hsl"},
    {BuiltinUniform::SwapRedBlue, "u_swapRB"},
    {BuiltinUniform::VisibleNormWidth, "u_visibleNormWidth"},
};

}  // namespace

std::optional<BuiltinUniform> UniformValues::Find(std::string_view name)
{
    for (const UniformName& entry : kNames) {
        if (entry.name == name)
            return entry.uniform;
    }
    return std::nullopt;
}

// The span views this object's own array, 16 floats for the matrix and 4 for the others, so
// writing through it changes the value, and it must not outlive the object.
std::span<float> UniformValues::Slot(BuiltinUniform uniform)
{
    switch (uniform) {
    case BuiltinUniform::Color: return color;
    case BuiltinUniform::Brightness: return brightness;
    case BuiltinUniform::ColorMatrix: return colorMatrix;
    case BuiltinUniform::SwapRedBlue: return swapRedBlue;
    case BuiltinUniform::VisibleNormWidth: return visibleNormWidth;
    }
    return {};
}

}  // namespace platform::render
