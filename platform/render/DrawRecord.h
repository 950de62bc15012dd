// One entry of the kit's draw log: what a submitted draw asked for, kept so that tests can check
// the order and content of draws as well as the pixels.
#pragma once

#include "platform/render/RenderTypes.h"
#include "platform/render/UniformValues.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::render {

// A vertex as submitted (before any transform), read through its layout; what the layout does
// not hold is 0.
struct LoggedVertex {
    float position[3] = {};
    float normal[3] = {};
    float texCoord[2] = {};
    uint8_t color[4] = {};  // the colour attribute as bytes
};

struct DrawRecord {
    uint32_t frame = 0;
    // The built-in program's name; empty when the program handle named no program.
    std::string program;
    uint64_t state = 0;
    uint32_t stencil = 0;
    bool scissored = false;
    uint16_t scissor[4] = {};  // x, y, width, height
    TextureHandle texture;
    uint32_t samplerFlags = 0;
    float transform[16] = {};
    std::vector<LoggedVertex> vertices;
    std::vector<uint16_t> indices;  // empty when the draw had no index buffer
    UniformValues uniforms;
    // Whether the kit drew it; false when the program, texture, state or buffers did not allow.
    bool drawn = false;
};

}  // namespace platform::render
