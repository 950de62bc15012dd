// A view of bytes inside an entity's storage, valid until the entity changes: where a transfer reads the bytes it
// sends or writes the bytes it receives. An empty view (no data, size 0) means nothing can be moved there now.
#pragma once

#include <cstdint>

namespace corservices {

struct HttpEntityBuffer {
    unsigned char* m_data = nullptr;
    std::uint32_t m_size = 0;

    bool isEmpty() const { return m_size == 0; }
};

}  // namespace corservices
