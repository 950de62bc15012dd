// Vertex transformation and primitive assembly.
#include "platform/render/PrimitiveAssembler.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace platform::render {

namespace {

// Calls use(i, values) with the attribute of vertex i for every vertex, the values as
// VertexLayout::Read gives them, for a format of `Count` components.
template <int Count, class Use>
void ForEachValue(const VertexSource& vertices, const VertexLayout::Format format, Use use)
{
    // `format` is a copy, so the drawable flags' byte stores cannot alias it and it stays in registers.
    const uint8_t* at = vertices.data + format.offset;
    const uint16_t stride = vertices.layout.GetStride();
    for (uint32_t i = 0; i < vertices.count; ++i, at += stride) {
        float values[4] = {};
        for (int k = 0; k < Count; ++k)
            values[k] = VertexLayout::Component(format, at, k);
        use(i, values);
    }
}

// ForEachValue with the attribute's format worked out once for the whole draw rather than per
// vertex and component: the kit reads every vertex of every draw.
template <class Use>
void ForEachAttribute(const VertexSource& vertices, Attrib attrib, Use use)
{
    const VertexLayout::Format format = vertices.layout.FormatOf(attrib);
    switch (format.count) {
    case 1: ForEachValue<1>(vertices, format, use); return;
    case 2: ForEachValue<2>(vertices, format, use); return;
    case 3: ForEachValue<3>(vertices, format, use); return;
    case 4: ForEachValue<4>(vertices, format, use); return;
    default: ForEachValue<0>(vertices, format, use); return;
    }
}

}  // namespace

void PrimitiveAssembler::TransformVertices(BuiltinProgram program, const float matrix[16], const PixelRect& viewport,
                                           const VertexSource& vertices)
{
    // Local copies: the drawable flags are stored through byte pointers, which may alias
    // anything, so the compiler would otherwise reload the matrix for every vertex.
    float m[16];
    std::copy_n(matrix, 16, m);
    const float left = static_cast<float>(viewport.x0);
    const float top = static_cast<float>(viewport.y0);
    const float width = static_cast<float>(viewport.x1 - viewport.x0);
    const float height = static_cast<float>(viewport.y1 - viewport.y0);
    // The buffers only grow: every vertex written below is written whole, so what an earlier draw
    // left is never read, and filling new room with zeros every time a larger draw follows a
    // smaller one would cost as much as the transform.
    if (m_screen.size() < vertices.count) {
        m_screen.resize(vertices.count);
        m_drawable.resize(vertices.count);
    }
    ScreenVertex* const screen = m_screen.data();
    uint8_t* const drawable = m_drawable.data();
    // Four vertices at a time, each operation in the order one vertex would take it, so that the
    // positions are those of the one-vertex form bit for bit.
    const VertexLayout::Format position = vertices.layout.FormatOf(Attrib::Position);
    const int components = std::min<int>(position.count, 3);
    const uint8_t* at = vertices.data + position.offset;
    const uint16_t stride = vertices.layout.GetStride();
    // `count` a constant for the whole groups, so that their lanes are read and written by fixed
    // positions rather than through memory.
    const auto transform = [&](uint32_t first, auto count) {
        Vec4f p[3] = {};
        for (uint32_t j = 0; j < count; ++j, at += stride) {
            for (int k = 0; k < components; ++k)
                p[k][j] = VertexLayout::Component(position, at, k);
        }
        Vec4f cx = Splat(m[0]) * p[0] + Splat(m[4]) * p[1] + Splat(m[8]) * p[2] + Splat(m[12]);
        Vec4f cy = Splat(m[1]) * p[0] + Splat(m[5]) * p[1] + Splat(m[9]) * p[2] + Splat(m[13]);
        const Vec4f cw = Splat(m[3]) * p[0] + Splat(m[7]) * p[1] + Splat(m[11]) * p[2] + Splat(m[15]);
        const Vec4i divided = (cw != Splat(0.0f)) & (cw != Splat(1.0f));
        cx = Select(divided, cx / cw, cx);
        cy = Select(divided, cy / cw, cy);
        const Vec4f x = SnapToSubpixel(Splat(left) + (cx + Splat(1.0f)) * Splat(0.5f) * Splat(width));
        const Vec4f y = SnapToSubpixel(Splat(top) + (Splat(1.0f) - cy) * Splat(0.5f) * Splat(height));
        // Not numbers fail the comparison as well.
        const Vec4i inside = (Abs(x) <= Splat(kCoordinateLimit)) & (Abs(y) <= Splat(kCoordinateLimit));
        for (uint32_t j = 0; j < count; ++j) {
            screen[first + j].x = x[j];
            screen[first + j].y = y[j];
            screen[first + j].varyings = Varyings{};
            drawable[first + j] = inside[j] != 0;
        }
    };
    uint32_t first = 0;
    for (; first + 4 <= vertices.count; first += 4)
        transform(first, std::integral_constant<uint32_t, 4>{});
    if (first < vertices.count)
        transform(first, vertices.count - first);
    if (!IsTextured(program))
        return;
    ForEachAttribute(vertices, Attrib::TexCoord0, [&](uint32_t i, const float (&t)[4]) {
        screen[i].varyings.texture[0] = t[0];
        screen[i].varyings.texture[1] = t[1];
    });
    if (program == BuiltinProgram::VertexColoredTexture) {
        ForEachAttribute(vertices, Attrib::Color0, [&](uint32_t i, const float (&c)[4]) {
            screen[i].varyings.color = Vec4f{c[0], c[1], c[2], c[3]};
        });
    } else if (program == BuiltinProgram::NormalTexture) {
        ForEachAttribute(vertices, Attrib::Normal,
                         [&](uint32_t i, const float (&n)[4]) { screen[i].varyings.texture[2] = n[2]; });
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
    // Room for every primitive, written through a pointer: the list only grows, like the
    // vertices, and what lies past the count is never read.
    const size_t most = count < corners ? 0 : size_t((count - corners) / step + 1) * corners;
    if (m_list.size() < most)
        m_list.resize(most);
    uint32_t* const list = m_list.data();
    const uint8_t* const drawable = m_drawable.data();
    size_t listed = 0;
    // The corners a constant, so that the loops over them unroll.
    const auto gather = [&](auto corners) {
        for (uint32_t n = 0; n + corners <= count; n += step) {
            uint32_t corner[3];
            bool named = true;
            for (uint32_t k = 0; k < corners; ++k) {
                corner[k] = indices.data ? indices.data[n + k] : n + k;
                named = named && corner[k] < vertices.count;
            }
            if (!named) {
                ++draw.skipped;
                continue;
            }
            bool shown = true;
            for (uint32_t k = 0; k < corners; ++k) {
                list[listed + k] = corner[k];
                shown = shown && drawable[corner[k]] != 0;
            }
            listed += shown ? corners : 0;
        }
    };
    if (lines)
        gather(std::integral_constant<uint32_t, 2>{});
    else
        gather(std::integral_constant<uint32_t, 3>{});
    draw.vertices = m_screen.data();
    draw.vertexCount = vertices.count;
    draw.indices = list;
    draw.indexCount = static_cast<uint32_t>(listed);
    return draw;
}

}  // namespace platform::render
