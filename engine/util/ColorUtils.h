// Arithmetic on engine colour words (alpha in bits 0-7, red 8-15, green 16-23, blue 24-31) and the
// colour matrix that tints, desaturates and brightens surface draws.
#pragma once

#include "engine/core/CL_Vec3.h"
#include "engine/core/Matrix4.h"

#include <cstdint>

// Darkens each colour channel by what the other colour lacks of full intensity and scales the
// combined alpha by `alphaFactor`. White with a factor of exactly 1 returns `a` untouched.
uint32_t CombineColors(uint32_t a, uint32_t b, float alphaFactor);

// Each byte moved from a towards b by t, without clamping: a t outside [0, 1] carries into the
// neighbouring bytes.
uint32_t LerpColor(uint32_t a, uint32_t b, float t);

// The colour matrix: scale each channel by `colorScale` (r, g, b), then blend towards grey by
// 1 − saturation, then add `offset` to each channel. Returned transposed, ready for the shader.
Matrix4 BuildColorMatrix(const CL_Vec3& colorScale, float saturation, float offset);
