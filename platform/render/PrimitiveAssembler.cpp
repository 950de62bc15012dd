// Vertex transformation and primitive assembly.
#include "platform/render/PrimitiveAssembler.h"

#include <cmath>

namespace platform::render {

void PrimitiveAssembler::TransformVertices(BuiltinProgram program, const float m[16], const PixelRect& viewport,
                                           const VertexSource& vertices)
{
    const VertexLayout& layout = vertices.layout;
    const uint16_t stride = layout.GetStride();
    const float left = static_cast<float>(viewport.x0);
    const float top = static_cast<float>(viewport.y0);
    const float width = static_cast<float>(viewport.x1 - viewport.x0);
    const float height = static_cast<float>(viewport.y1 - viewport.y0);
    m_screen.resize(vertices.count);
    m_drawable.resize(vertices.count);
    for (uint32_t i = 0; i < vertices.count; ++i) {
        const uint8_t* vertex = vertices.data + size_t(i) * stride;
        float p[4];
        layout.Read(vertex, Attrib::Position, p);
        float cx = m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12];
        float cy = m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13];
        const float cw = m[3] * p[0] + m[7] * p[1] + m[11] * p[2] + m[15];
        if (cw != 0.0f && cw != 1.0f) {
            cx /= cw;
            cy /= cw;
        }
        ScreenVertex& out = m_screen[i];
        out.x = SnapToSubpixel(left + (cx + 1.0f) * 0.5f * width);
        out.y = SnapToSubpixel(top + (1.0f - cy) * 0.5f * height);
        // Not numbers fail the comparison as well.
        m_drawable[i] = std::fabs(out.x) <= kCoordinateLimit && std::fabs(out.y) <= kCoordinateLimit;
        out.varyings = Varyings{};
        if (!IsTextured(program))
            continue;
        float attribute[4];
        layout.Read(vertex, Attrib::TexCoord0, attribute);
        out.varyings.texture[0] = attribute[0];
        out.varyings.texture[1] = attribute[1];
        if (program == BuiltinProgram::VertexColoredTexture) {
            layout.Read(vertex, Attrib::Color0, attribute);
            out.varyings.color = Vec4f{attribute[0], attribute[1], attribute[2], attribute[3]};
        } else if (program == BuiltinProgram::NormalTexture) {
            layout.Read(vertex, Attrib::Normal, attribute);
            out.varyings.texture[2] = attribute[2];
        }
    }
}

AssembledDraw PrimitiveAssembler::Assemble(BuiltinProgram program, Primitive primitive, const float clipFromModel[16],
                                           const PixelRect& viewport, const VertexSource& vertices,
                                           const IndexSource& indices)
{
    TransformVertices(program, clipFromModel, viewport, vertices);
    const uint32_t count = indices.data ? indices.count : vertices.count;
    const bool lines = primitive == Primitive::Lines;
    const uint32_t corners = lines ? 2 : 3;
    const uint32_t step = lines ? 2 : primitive == Primitive::TriangleStrip ? 1 : 3;

    AssembledDraw draw;
    draw.lines = lines;
    m_list.clear();
    for (uint32_t n = 0; n + corners <= count; n += step) {
        uint32_t corner[3];
        bool named = true;
        bool drawable = true;
        for (uint32_t k = 0; k < corners; ++k) {
            corner[k] = indices.data ? indices.data[n + k] : n + k;
            named = named && corner[k] < vertices.count;
            drawable = drawable && named && m_drawable[corner[k]];
        }
        if (!named) {
            ++draw.skipped;
            continue;
        }
        if (drawable)
            m_list.insert(m_list.end(), corner, corner + corners);
    }
    draw.vertices = m_screen.data();
    draw.vertexCount = static_cast<uint32_t>(m_screen.size());
    draw.indices = m_list.data();
    draw.indexCount = static_cast<uint32_t>(m_list.size());
    return draw;
}

}  // namespace platform::render
