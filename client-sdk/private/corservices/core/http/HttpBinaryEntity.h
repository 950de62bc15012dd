// A body held in memory, in one block from the host that grows as bytes are written past its end.
#pragma once

#include "corservices/core/http/HttpEntity.h"

#include <cstdint>

namespace corservices {

class HttpBinaryEntity : public HttpEntity {
public:
    HttpBinaryEntity();
    ~HttpBinaryEntity() override;
    HttpBinaryEntity(const HttpBinaryEntity&) = delete;
    HttpBinaryEntity& operator=(const HttpBinaryEntity&) = delete;

    std::uint32_t getContentLength() const override { return m_size; }
    Kind getKind() const override { return Binary; }
    HttpEntityBuffer getReadBuffer(std::uint32_t offset, std::uint32_t size) override;
    // Enlarges the body to offset + size bytes when it is shorter; empty when the host has no memory for it.
    HttpEntityBuffer getWriteBuffer(std::uint32_t offset, std::uint32_t size) override;
    std::uint32_t getAvailableSize(std::uint32_t offset) override { return offset < m_size ? m_size - offset : 0; }

    const unsigned char* getData() const { return m_data; }

protected:
    // Replaces the body by a copy of `length` bytes, in a block of exactly that size.
    void assign(const char* bytes, std::uint32_t length);

private:
    bool reserve(std::uint64_t capacity);
    void release();

    unsigned char* m_data;
    std::uint32_t m_size;
    std::uint32_t m_capacity;
};

}  // namespace corservices
