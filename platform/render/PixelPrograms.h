// What each built-in program computes for one pixel, from the draw's uniforms, the texture's
// colour there and the values interpolated across the primitive. A routine returns false for a
// pixel it does not draw.
#pragma once

#include "platform/render/UniformValues.h"
#include "platform/render/Vec4f.h"

namespace platform::render {

// The values interpolated across a primitive.
struct Varyings {
    Vec4f texture;  // u, v, the normal's z (towards the viewer), unused
    Vec4f color;    // the vertex colour
};

// The uniforms of one draw in the form the routines use them.
struct ProgramConstants {
    Vec4f color;
    Vec4f brightness;  // (b, b, b, 1)
    // Columns of the colour matrix read row by row: out = sum over j of column[j] * in[j].
    Vec4f matrixColumns[4];
    bool identityMatrix = true;
    bool swapRedBlue = false;
    float visibleWidth = 0.0f;

    explicit ProgramConstants(const UniformValues& values)
        : color{values.color[0], values.color[1], values.color[2], values.color[3]},
          brightness{values.brightness[0], values.brightness[0], values.brightness[0], 1.0f},
          swapRedBlue(values.swapRedBlue[0] != 0.0f), visibleWidth(values.visibleNormWidth[0])
    {
        const float* m = values.colorMatrix;
        for (int j = 0; j < 4; ++j) {
            matrixColumns[j] = Vec4f{m[j], m[4 + j], m[8 + j], m[12 + j]};
            for (int i = 0; i < 4; ++i)
                identityMatrix = identityMatrix && m[4 * i + j] == (i == j ? 1.0f : 0.0f);
        }
    }

    Vec4f ApplyMatrix(Vec4f c) const
    {
        if (identityMatrix)
            return c;
        return matrixColumns[0] * c[0] + matrixColumns[1] * c[1] + matrixColumns[2] * c[2] + matrixColumns[3] * c[3];
    }
};

struct ColorFillRoutine {
    static constexpr bool kUsesTexture = false;
    static constexpr bool kUsesColor = false;
    static bool Shade(const ProgramConstants& k, Vec4f, const Varyings&, Vec4f& out)
    {
        out = k.color;
        return true;
    }
};

struct ColoredTextureRoutine {
    static constexpr bool kUsesTexture = true;
    static constexpr bool kUsesColor = false;
    static bool Shade(const ProgramConstants& k, Vec4f texel, const Varyings&, Vec4f& out)
    {
        out = k.ApplyMatrix(texel * k.color * k.brightness);
        return true;
    }
};

struct VertexColoredTextureRoutine {
    static constexpr bool kUsesTexture = true;
    static constexpr bool kUsesColor = true;
    static bool Shade(const ProgramConstants& k, Vec4f texel, const Varyings& v, Vec4f& out)
    {
        out = k.ApplyMatrix(texel * v.color);
        return true;
    }
};

// The light comes from the viewer (+z); the hemisphere whose normals point away is not drawn,
// so a sphere shows its near side only.
struct NormalTextureRoutine {
    static constexpr bool kUsesTexture = true;
    static constexpr bool kUsesColor = false;
    static constexpr float kAmbient = 0.35f;
    static bool Shade(const ProgramConstants& k, Vec4f texel, const Varyings& v, Vec4f& out)
    {
        const float facing = v.texture[2];
        if (facing < 0.0f)
            return false;
        const float light = kAmbient + (1.0f - kAmbient) * (facing > 1.0f ? 1.0f : facing);
        const Vec4f lit = Vec4f{light, light, light, 1.0f};
        out = k.ApplyMatrix(texel * k.color * lit * k.brightness);
        return true;
    }
};

// The texture's u is scaled by the visible width before sampling (see UScale).
struct ColoredTextureAnzuRoutine {
    static constexpr bool kUsesTexture = true;
    static constexpr bool kUsesColor = false;
    static float UScale(const ProgramConstants& k) { return k.visibleWidth; }
    static bool Shade(const ProgramConstants& k, Vec4f texel, const Varyings&, Vec4f& out)
    {
        if (k.swapRedBlue)
            texel = Vec4f{texel[2], texel[1], texel[0], texel[3]};
        out = k.ApplyMatrix(texel * k.color * k.brightness);
        return true;
    }
};

// How much a program scales the texture's u before sampling: 1 unless it says otherwise.
template <class Routine>
float TextureUScale(const ProgramConstants& k)
{
    if constexpr (requires { Routine::UScale(k); })
        return Routine::UScale(k);
    return 1.0f;
}

}  // namespace platform::render
