// Vertex layouts and reading attributes through them.
#include "platform/render/VertexLayout.h"

#include "platform/render/RenderLog.h"

namespace platform::render {

// Builds a layout one attribute at a time and reads attributes back through it. Each Add places
// its attribute at the current stride and then grows the stride, so call order is byte order,
// without padding: 3 floats, 2 floats and 4 bytes get offsets 0, 12 and 20 and a stride of 24. A
// refused Add leaves the stride alone, but the layout stays invalid.
VertexLayout& VertexLayout::Add(Attrib attrib, uint8_t count, AttribType type, bool normalized)
{
    const int index = static_cast<int>(attrib);
    if (index < 0 || attrib >= Attrib::Count || count < 1 || count > 4 || m_elements[index].count != 0) {
        RenderLog("VertexLayout: attribute %d with %u components cannot be added", index, count);
        m_valid = false;
        return *this;
    }
    Format& element = m_elements[index];
    element.count = count;
    element.type = type;
    element.normalized = normalized;
    element.offset = m_stride;
    m_stride = static_cast<uint16_t>(m_stride + count * (type == AttribType::Float ? 4 : 1));
    return *this;
}

void VertexLayout::Read(const uint8_t* vertex, Attrib attrib, float out[4]) const
{
    // An attribute the layout lacks has a count of 0, so it stops at these zeros and no vertex
    // byte is read.
    out[0] = out[1] = out[2] = out[3] = 0.0f;
    const Format& element = FormatOf(attrib);
    const uint8_t* source = vertex + element.offset;
    for (int i = 0; i < element.count; ++i)
        out[i] = Component(element, source, i);
}

}  // namespace platform::render
