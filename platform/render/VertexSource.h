// The vertices and indices one draw reads: where they are, how many, and the vertex layout.
#pragma once

#include "platform/render/VertexLayout.h"

#include <cstdint>

namespace platform::render {

struct VertexSource {
    const uint8_t* data = nullptr;
    uint32_t count = 0;
    VertexLayout layout;
};

struct IndexSource {
    const uint16_t* data = nullptr;  // null: the vertices in order
    uint32_t count = 0;
};

}  // namespace platform::render
