// The 8-byte record in front of the first element of every array the library allocates: how many elements there
// are and how far the first one lies from the start of the host's block.
#pragma once

#include <cstdint>

namespace corservices {

struct ArrayHeader {
    ArrayHeader(std::uint32_t count, std::uint32_t offset) : m_count(count), m_offset(offset) {}

    // The header always lies immediately in front of the first element, whatever the alignment.
    static ArrayHeader* getArrayHeaderPtr(void* firstElement)
    {
        return reinterpret_cast<ArrayHeader*>(static_cast<unsigned char*>(firstElement) - sizeof(ArrayHeader));
    }

    std::uint32_t m_count;
    std::uint32_t m_offset;
};

static_assert(sizeof(ArrayHeader) == 8);

}  // namespace corservices
