// The values of the uniforms the built-in programs read, as the next draw will see them. A
// caller may create other uniforms too; no program reads them, so their values are not kept.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace platform::render {

enum class BuiltinUniform {
    Color,             // "u_color": (red, green, blue, alpha)
    Brightness,        // "u_brightness": x multiplies red, green and blue
    ColorMatrix,       // "u_hsl": 4x4 colour matrix
    SwapRedBlue,       // "u_swapRB": x not 0 exchanges red and blue of the texture
    VisibleNormWidth,  // "u_visibleNormWidth": x scales the texture's u
};

// All zero until set, as uniforms are before a caller sets them.
struct UniformValues {
    float color[4] = {};
    float brightness[4] = {};
    // 16 floats; the colour (r, g, b, a) becomes out[i] = sum over j of m[4i + j] * c[j], that is
    // the matrix is read row by row (a matrix stored column-major is applied transposed).
    float colorMatrix[16] = {};
    float swapRedBlue[4] = {};
    float visibleNormWidth[4] = {};

    static std::optional<BuiltinUniform> Find(std::string_view name);
    std::span<float> Slot(BuiltinUniform uniform);
};

}  // namespace platform::render
