// The vertex end of a draw, the same for every backend: reads the vertices through their layout,
// transforms them into picture pixels (on the 1/256-pixel grid, see SnapToSubpixel), gathers what
// the program interpolates, and lists the triangles or lines to draw in the order the primitive
// type and the index list give. Primitives whose indices name no vertex, or with a corner too far
// out to rasterise, are left out.
#pragma once

#include "platform/render/DrawSetup.h"
#include "platform/render/VertexSource.h"

#include <cstdint>
#include <vector>

namespace platform::render {

// The primitives of one draw: `indices` holds three vertex numbers per triangle, or two per
// line, each naming one of `vertices`.
struct AssembledDraw {
    const ScreenVertex* vertices = nullptr;
    uint32_t vertexCount = 0;
    const uint32_t* indices = nullptr;
    uint32_t indexCount = 0;
    bool lines = false;
    // Primitives left out because an index named no vertex.
    uint32_t skipped = 0;
};

class PrimitiveAssembler {
public:
    // Vertices whose coordinates lie further than this from the origin are not drawn, which
    // keeps the rasterisers' fixed-point coverage arithmetic within range.
    static constexpr float kCoordinateLimit = 1 << 20;

    // clipFromModel: projection · view · model, column-major, applied to column vectors. The
    // result stays valid until the next call.
    AssembledDraw Assemble(BuiltinProgram program, Primitive primitive, const float clipFromModel[16],
                           const PixelRect& viewport, const VertexSource& vertices, const IndexSource& indices);

private:
    void TransformVertices(BuiltinProgram program, const float m[16], const PixelRect& viewport,
                           const VertexSource& vertices);

    // Kept between draws so that a steady frame allocates nothing.
    std::vector<ScreenVertex> m_screen;
    std::vector<uint8_t> m_drawable;
    std::vector<uint32_t> m_list;
};

}  // namespace platform::render
