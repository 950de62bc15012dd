// The sampler flags a texture is bound with, and their decoded form: addressing in u (bits 0-1)
// and v (bits 2-3), where 2 clamps and anything else repeats; minification (bits 6-7) and
// magnification (bits 8-9) filters, where 1 samples the nearest texel and anything else
// interpolates; bit 10 picks the nearest mip level, which is the only mip selection the kit has.
#pragma once

#include <cstdint>

namespace platform::render {

inline constexpr uint32_t kSamplerUClamp = 0x002;
inline constexpr uint32_t kSamplerVClamp = 0x008;
inline constexpr uint32_t kSamplerMinPoint = 0x040;
inline constexpr uint32_t kSamplerMagPoint = 0x100;
inline constexpr uint32_t kSamplerMipPoint = 0x400;

struct SamplerState {
    bool clampU = false;
    bool clampV = false;
    bool pointMin = false;
    bool pointMag = false;

    static constexpr SamplerState Decode(uint32_t flags)
    {
        SamplerState state;
        state.clampU = (flags & 0x3) == 2;
        state.clampV = ((flags >> 2) & 0x3) == 2;
        state.pointMin = ((flags >> 6) & 0x3) == 1;
        state.pointMag = ((flags >> 8) & 0x3) == 1;
        return state;
    }
};

}  // namespace platform::render
