// A piece of memory that the host lends to a streamed transfer: `capacity` bytes at `data`, of which `size` are
// used. A download fills it and hands it back with the bytes received as its size; an upload sends its
// `capacity` bytes and hands it back with the bytes sent as its size. The memory stays the host's, and must stay
// valid from the push until the buffer is handed back.
#pragma once

#include <cstdint>

namespace corservices {

class HttpBuffer {
public:
    HttpBuffer() : m_data(nullptr), m_capacity(0), m_size(0) {}
    HttpBuffer(unsigned char* data, unsigned int capacity) : m_data(data), m_capacity(capacity), m_size(0) {}

    unsigned char* getData() const { return m_data; }
    unsigned int getCapacity() const { return m_capacity; }
    unsigned int getSize() const { return m_size; }
    void setSize(unsigned int size) { m_size = size; }

private:
    unsigned char* m_data;
    unsigned int m_capacity;
    unsigned int m_size;
};

}  // namespace corservices
