// Reads little-endian records from a byte buffer with every length checked against the bytes left,
// so outside data can never make a reader run off its buffer.
#pragma once

#include "engine/util/LittleEndian.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    // The bytes consumed so far.
    size_t Offset() const { return m_offset; }
    size_t Left() const { return m_size - m_offset; }

    // `count` bytes at the current offset, or null (consuming nothing) when fewer are left.
    const uint8_t* Take(size_t count)
    {
        if (Left() < count)
            return nullptr;
        const uint8_t* p = m_data + m_offset;
        m_offset += count;
        return p;
    }

    bool ReadU32(uint32_t* value)
    {
        const uint8_t* p = Take(4);
        if (!p)
            return false;
        *value = ReadU32LE(p);
        return true;
    }

    // A u32 length and that many bytes. A length beyond the data consumes the length word.
    bool ReadText(std::string* text)
    {
        std::string_view view;
        if (!ReadText(&view))
            return false;
        text->assign(view);
        return true;
    }
    // The same, viewing the bytes in the buffer.
    bool ReadText(std::string_view* text)
    {
        uint32_t length = 0;
        if (!ReadU32(&length))
            return false;
        const uint8_t* bytes = Take(length);
        if (!bytes)
            return false;
        *text = std::string_view(reinterpret_cast<const char*>(bytes), length);
        return true;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_offset = 0;
};
