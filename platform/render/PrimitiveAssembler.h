// The vertex end of a draw: reads the vertices through their layout, transforms them into view
// pixels, gathers what the program interpolates, and hands triangles or lines to the rasteriser
// in the order the primitive type and the index list give.
#pragma once

#include "platform/render/Rasterizer.h"
#include "platform/render/VertexSource.h"

#include <cstdint>
#include <vector>

namespace platform::render {

class PrimitiveAssembler {
public:
    // clipFromModel: projection · view · model, column-major, applied to column vectors.
    // Returns how many primitives were skipped because an index named no vertex.
    uint32_t Draw(Rasterizer& rasterizer, BuiltinProgram program, Primitive primitive, const float clipFromModel[16],
                  const PixelRect& viewport, const VertexSource& vertices, const IndexSource& indices);

private:
    void TransformVertices(BuiltinProgram program, const float m[16], const PixelRect& viewport,
                           const VertexSource& vertices);

    // Kept between draws so that a steady frame allocates nothing.
    std::vector<ScreenVertex> m_screen;
};

}  // namespace platform::render
