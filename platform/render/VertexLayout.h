// The layout of one vertex in a vertex buffer: which attributes it holds, in what order, of what
// type. Built by chained Add calls, e.g. position (3 floats), texture coordinate (2 floats), colour
// (4 normalised bytes) for a 24-byte vertex.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

namespace platform::render {

// b / 255 for every byte b, as the division gives it: a normalised byte is read through this,
// which costs a fraction of a division, and the kit reads every colour of every vertex.
inline constexpr std::array<float, 256> kUnitOfByte = [] {
    std::array<float, 256> units{};
    for (int b = 0; b < 256; ++b)
        units[size_t(b)] = static_cast<float>(b) / 255.0f;
    return units;
}();

enum class Attrib : uint8_t {
    Position,
    Normal,
    Color0,
    TexCoord0,
    Count,
};

enum class AttribType : uint8_t {
    Uint8,
    Float,
};

class VertexLayout {
public:
    // Appends an attribute of 1 to 4 components. An attribute added twice or a bad count makes
    // the layout invalid (and is logged); draws with an invalid layout show nothing.
    VertexLayout& Add(Attrib attrib, uint8_t count, AttribType type, bool normalized = false);

    uint16_t GetStride() const { return m_stride; }
    bool Has(Attrib attrib) const { return FormatOf(attrib).count != 0; }
    bool IsValid() const { return m_valid && m_stride != 0; }

    // Reads the attribute of the vertex that starts at `vertex` into out[0..3]. Components the
    // layout does not hold read as 0; normalised bytes read as 0..1.
    void Read(const uint8_t* vertex, Attrib attrib, float out[4]) const;

    // Where and how a vertex holds an attribute; a count of 0 when it holds none.
    struct Format {
        uint8_t count = 0;
        AttribType type = AttribType::Float;
        bool normalized = false;
        uint16_t offset = 0;
    };

    const Format& FormatOf(Attrib attrib) const { return m_elements[static_cast<int>(attrib)]; }

    // Component k of an attribute of `format` whose first byte is `at`, as Read gives it; inline,
    // as the kit's vertex transform reads every component of every vertex through it.
    static float Component(const Format& format, const uint8_t* at, int k)
    {
        if (format.type == AttribType::Float) {
            float value;
            std::memcpy(&value, at + 4 * k, sizeof(float));
            return value;
        }
        return format.normalized ? kUnitOfByte[at[k]] : static_cast<float>(at[k]);
    }

private:
    Format m_elements[static_cast<int>(Attrib::Count)];
    uint16_t m_stride = 0;
    bool m_valid = true;
};

}  // namespace platform::render
