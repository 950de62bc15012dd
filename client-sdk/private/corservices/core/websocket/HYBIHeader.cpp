// Byte 0: FIN, three reserved bits, opcode. Byte 1: MASK and a 7-bit length, where 126 means a 16-bit length and
// 127 a 64-bit one follows (network order); then the masking key when MASK is set, then the payload.
#include "corservices/core/websocket/HYBIHeader.h"

#include <corservices/core/memory/Allocation.h>

#include <openssl/rand.h>

#include <cstring>

namespace corservices {

namespace {

constexpr unsigned char kFinBit = 0x80;
constexpr unsigned char kMaskBit = 0x80;
constexpr std::uint64_t kLength16 = 126;
constexpr std::uint64_t kLength64 = 127;

}  // namespace

HYBIHeader::HYBIHeader() : m_headerSize(0)
{
    reset();
}

HYBIHeader::~HYBIHeader() = default;

void HYBIHeader::reset()
{
    m_buffer = SmartPtr<WebSocketBuffer>();
    m_headerSize = 0;
}

bool HYBIHeader::buildFrame(std::uint8_t opcode, bool fin, const unsigned char* payload, std::uint64_t payloadSize,
                            const unsigned char* maskKey)
{
    reset();
    unsigned char header[kMaxHeaderSize];
    std::uint32_t size = 0;
    header[size++] = static_cast<unsigned char>((fin ? kFinBit : 0) | (opcode & 0x0F));
    const unsigned char mask = maskKey ? kMaskBit : 0;
    if (payloadSize < kLength16) {
        header[size++] = static_cast<unsigned char>(mask | payloadSize);
    } else if (payloadSize <= 0xFFFF) {
        header[size++] = static_cast<unsigned char>(mask | kLength16);
        header[size++] = static_cast<unsigned char>(payloadSize >> 8);
        header[size++] = static_cast<unsigned char>(payloadSize);
    } else {
        header[size++] = static_cast<unsigned char>(mask | kLength64);
        for (int shift = 56; shift >= 0; shift -= 8)
            header[size++] = static_cast<unsigned char>(payloadSize >> shift);
    }
    if (maskKey) {
        std::memcpy(header + size, maskKey, 4);
        size += 4;
    }
    Vector<unsigned char> bytes;
    bytes.reserve(size + payloadSize);
    bytes.insert(bytes.end(), header, header + size);
    if (payloadSize > 0)
        bytes.insert(bytes.end(), payload, payload + payloadSize);
    if (maskKey) {
        unsigned char* data = bytes.data() + size;
        for (std::uint64_t i = 0; i < payloadSize; ++i)
            data[i] ^= maskKey[i & 3];
    }
    WebSocketBuffer* buffer = newObject<WebSocketBuffer>(CORSERVICES_HERE, WebSocketFrame::Binary, std::move(bytes));
    if (!buffer)
        return false;
    m_buffer = SmartPtr<WebSocketBuffer>(buffer);
    m_headerSize = size;
    return true;
}

bool HYBIHeader::buildClientFrame(std::uint8_t opcode, const unsigned char* payload, std::uint64_t payloadSize)
{
    reset();
    unsigned char key[4];
    if (RAND_bytes(key, sizeof(key)) != 1)
        return false;
    return buildFrame(opcode, true, payload, payloadSize, key);
}

bool HYBIHeader::isMasked() const
{
    return m_buffer.isValid() && m_headerSize >= 2 && (m_buffer->getData()[1] & kMaskBit) != 0;
}

std::uint32_t HYBIHeader::getMask() const
{
    if (!isMasked() || m_headerSize < 6)
        return 0;
    std::uint32_t key = 0;
    std::memcpy(&key, m_buffer->getData() + m_headerSize - 4, sizeof(key));
    return key;
}

HYBIHeader::ReadResult HYBIHeader::readHeader(const unsigned char* bytes, std::size_t available, Fields& fields)
{
    if (available < 2)
        return ReadResult::NeedMore;
    fields.fin = (bytes[0] & kFinBit) != 0;
    fields.reserved = static_cast<std::uint8_t>((bytes[0] >> 4) & 0x07);
    fields.opcode = static_cast<std::uint8_t>(bytes[0] & 0x0F);
    fields.masked = (bytes[1] & kMaskBit) != 0;
    const std::uint64_t shortLength = bytes[1] & 0x7F;
    std::uint32_t size = 2;
    const std::uint32_t lengthBytes = shortLength == kLength16 ? 2 : shortLength == kLength64 ? 8 : 0;
    const std::uint32_t headerSize = size + lengthBytes + (fields.masked ? 4 : 0);
    if (available < headerSize)
        return ReadResult::NeedMore;
    std::uint64_t length = lengthBytes == 0 ? shortLength : 0;
    for (std::uint32_t i = 0; i < lengthBytes; ++i)
        length = (length << 8) | bytes[size++];
    if (lengthBytes == 8 && (length >> 63) != 0)
        return ReadResult::Malformed;
    fields.payloadLength = length;
    fields.headerSize = headerSize;
    return ReadResult::Complete;
}

}  // namespace corservices
