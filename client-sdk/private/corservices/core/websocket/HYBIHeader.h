// One websocket frame in the form RFC 6455 gives it (the "hybi" drafts' framing): the buffer holding the frame's
// bytes, header first, and the size of that header. The frame-header builder writes a whole frame; the reader is
// the one place that knows the header's layout, used on frames read from the wire as well.
#pragma once

#include "corservices/core/websocket/WebSocketBuffer.h"

#include <corservices/core/memory/SmartPtr.h>

#include <cstddef>
#include <cstdint>

namespace corservices {

class HYBIHeader {
public:
    // The header's fields as read.
    struct Fields {
        bool fin = false;
        // The three reserved bits, in the low bits.
        std::uint8_t reserved = 0;
        std::uint8_t opcode = 0;
        bool masked = false;
        std::uint64_t payloadLength = 0;
        std::uint32_t headerSize = 0;
    };

    enum class ReadResult {
        NeedMore,
        Complete,
        // A 64-bit length with its top bit set.
        Malformed,
    };

    // The longest header: two bytes, an eight-byte length and a four-byte masking key.
    static constexpr std::uint32_t kMaxHeaderSize = 14;

    HYBIHeader();
    ~HYBIHeader();
    HYBIHeader(const HYBIHeader&) = delete;
    HYBIHeader& operator=(const HYBIHeader&) = delete;

    // Releases the buffer (disposing of it when this held its last reference) and sets the header size to 0.
    void reset();

    // Builds a whole frame: the header, then the payload, masked with `maskKey` when it is given (a client's
    // frames always are). False, and nothing held, when memory runs out.
    bool buildFrame(std::uint8_t opcode, bool fin, const unsigned char* payload, std::uint64_t payloadSize,
                    const unsigned char* maskKey);

    // A whole client frame (never fragmented), masked with a fresh key from the system's secure random source;
    // false when there is no key or no memory.
    bool buildClientFrame(std::uint8_t opcode, const unsigned char* payload, std::uint64_t payloadSize);

    const SmartPtr<WebSocketBuffer>& getBuffer() const { return m_buffer; }
    std::uint32_t getHeaderSize() const { return m_headerSize; }
    bool isMasked() const;
    // The masking key: the four bytes that end the header, as they are stored; 0 for an unmasked frame.
    std::uint32_t getMask() const;

    // Reads the header at the start of `bytes`.
    static ReadResult readHeader(const unsigned char* bytes, std::size_t available, Fields& fields);

private:
    SmartPtr<WebSocketBuffer> m_buffer;
    std::uint32_t m_headerSize;
};

}  // namespace corservices
