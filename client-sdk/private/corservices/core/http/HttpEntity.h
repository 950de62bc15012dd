// The body of a request or a reply as the transfer sees it: bytes addressed by their offset from the start of the
// body, read when they are sent and written when they arrive. An entity is either empty, held in memory
// (binary), or a stream whose bytes pass through buffers the host lends.
#pragma once

#include "corservices/core/http/HttpEntityBuffer.h"

#include <corservices/core/memory/RefCountedObject.h>

#include <cstdint>

namespace corservices {

class HttpEntity : public RefCountedObject {
public:
    enum Kind : std::uint32_t {
        Empty = 0,
        Binary = 1,
        Stream = 2,
    };

    // The number of bytes the body holds, or announces (a stream being uploaded).
    virtual std::uint32_t getContentLength() const = 0;
    virtual Kind getKind() const = 0;
    // At most `size` bytes from `offset` to send; empty when none can be read there now.
    virtual HttpEntityBuffer getReadBuffer(std::uint32_t offset, std::uint32_t size) = 0;
    // Room for at most `size` received bytes from `offset`; empty when none can be written there now.
    virtual HttpEntityBuffer getWriteBuffer(std::uint32_t offset, std::uint32_t size) = 0;
    // How many bytes can be moved from `offset` now without waiting: held bytes for reading, lent room for a
    // stream being downloaded.
    virtual std::uint32_t getAvailableSize(std::uint32_t offset) = 0;
};

}  // namespace corservices
