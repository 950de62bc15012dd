// What each built-in program computes for one pixel, from the draw's uniforms, the texture and
// the values interpolated across the primitive (u and v first, then the program's own). Each
// routine returns false for a pixel it does not draw.
#pragma once

#include "platform/render/Rgba.h"
#include "platform/render/TextureSampler.h"
#include "platform/render/UniformValues.h"

#include <utility>

namespace platform::render {

// The uniforms of one draw in the form the routines use them.
struct ProgramConstants {
    Rgba color;
    float brightness = 0.0f;
    float matrix[16] = {};
    bool identityMatrix = false;
    bool swapRedBlue = false;
    float visibleWidth = 0.0f;

    explicit ProgramConstants(const UniformValues& values)
        : color{values.color[0], values.color[1], values.color[2], values.color[3]},
          brightness(values.brightness[0]), swapRedBlue(values.swapRedBlue[0] != 0.0f),
          visibleWidth(values.visibleNormWidth[0])
    {
        identityMatrix = true;
        for (int i = 0; i < 16; ++i) {
            matrix[i] = values.colorMatrix[i];
            identityMatrix = identityMatrix && matrix[i] == (i % 5 == 0 ? 1.0f : 0.0f);
        }
    }

    Rgba Brighten(const Rgba& c) const { return {c.r * brightness, c.g * brightness, c.b * brightness, c.a}; }

    Rgba ApplyMatrix(const Rgba& c) const
    {
        if (identityMatrix)
            return c;
        const float* m = matrix;
        return {m[0] * c.r + m[1] * c.g + m[2] * c.b + m[3] * c.a, m[4] * c.r + m[5] * c.g + m[6] * c.b + m[7] * c.a,
                m[8] * c.r + m[9] * c.g + m[10] * c.b + m[11] * c.a,
                m[12] * c.r + m[13] * c.g + m[14] * c.b + m[15] * c.a};
    }
};

struct ColorFillRoutine {
    static constexpr int kVaryings = 0;
    static bool Shade(const ProgramConstants& k, const TextureSampler*, const float*, Rgba& out)
    {
        out = k.color;
        return true;
    }
};

struct ColoredTextureRoutine {
    static constexpr int kVaryings = 2;
    static bool Shade(const ProgramConstants& k, const TextureSampler* texture, const float* v, Rgba& out)
    {
        out = k.ApplyMatrix(k.Brighten(texture->Sample(v[0], v[1]) * k.color));
        return true;
    }
};

// Varyings: u, v, red, green, blue, alpha.
struct VertexColoredTextureRoutine {
    static constexpr int kVaryings = 6;
    static bool Shade(const ProgramConstants& k, const TextureSampler* texture, const float* v, Rgba& out)
    {
        out = k.ApplyMatrix(texture->Sample(v[0], v[1]) * Rgba{v[2], v[3], v[4], v[5]});
        return true;
    }
};

// Varyings: u, v, normal x, y, z. The light comes from the viewer (+z); the hemisphere whose
// normals point away is not drawn, so a sphere shows its near side only.
struct NormalTextureRoutine {
    static constexpr int kVaryings = 5;
    static constexpr float kAmbient = 0.35f;
    static bool Shade(const ProgramConstants& k, const TextureSampler* texture, const float* v, Rgba& out)
    {
        const float facing = v[4];
        if (facing < 0.0f)
            return false;
        const float light = kAmbient + (1.0f - kAmbient) * (facing > 1.0f ? 1.0f : facing);
        const Rgba lit = texture->Sample(v[0], v[1]) * k.color * Rgba{light, light, light, 1.0f};
        out = k.ApplyMatrix(k.Brighten(lit));
        return true;
    }
};

struct ColoredTextureAnzuRoutine {
    static constexpr int kVaryings = 2;
    static bool Shade(const ProgramConstants& k, const TextureSampler* texture, const float* v, Rgba& out)
    {
        Rgba texel = texture->Sample(v[0] * k.visibleWidth, v[1]);
        if (k.swapRedBlue)
            std::swap(texel.r, texel.b);
        out = k.ApplyMatrix(k.Brighten(texel * k.color));
        return true;
    }
};

}  // namespace platform::render
