// The incremental part shared by the library's SHA-1 and SHA-256: the 64-byte block buffer, the byte counts,
// the padding and the digest read-out. `Derived` supplies its initial state and its block function.
#pragma once

#include <corservices/core/containers/BasicString.h>
#include <corservices/core/types/String.h>

#include "corservices/core/crypto/BigEndian.h"

#include <cstdint>
#include <cstring>

namespace corservices {

template <class Derived, unsigned StateWords>
class BlockHash {
public:
    static constexpr std::uint64_t BlockSize = 64;
    static constexpr std::uint64_t DigestSize = StateWords * 4;

    BlockHash() { reset(); }

    void reset()
    {
        m_processedBytes = 0;
        m_bufferedBytes = 0;
        std::memcpy(m_state, Derived::s_initialState, sizeof(m_state));
    }

    // Appends bytes to the message. Whole blocks are compressed straight from the caller's memory; only the head
    // and the tail of the input pass through the block buffer.
    void add(const void* data, std::uint64_t length)
    {
        if (length == 0) {
            return;
        }
        const auto* input = static_cast<const std::uint8_t*>(data);
        if (m_bufferedBytes > 0) {
            const std::uint64_t room = BlockSize - m_bufferedBytes;
            const std::uint64_t taken = length < room ? length : room;
            std::memcpy(m_buffer + m_bufferedBytes, input, taken);
            m_bufferedBytes += taken;
            input += taken;
            length -= taken;
            if (m_bufferedBytes < BlockSize) {
                return;
            }
            processBlock(m_buffer);
            m_processedBytes += BlockSize;
            m_bufferedBytes = 0;
        }
        const std::uint64_t wholeBlocks = length / BlockSize;
        if (wholeBlocks > 0) {
            Derived::compress(m_state, input, wholeBlocks);
            m_processedBytes += wholeBlocks * BlockSize;
            input += wholeBlocks * BlockSize;
            length -= wholeBlocks * BlockSize;
        }
        if (length > 0) {
            std::memcpy(m_buffer, input, length);
        }
        m_bufferedBytes = length;
    }

    void processBlock(const std::uint8_t* block) { Derived::compress(m_state, block, 1); }

    // Pads the message and runs the last block or two into the state. The counts stay as they are, and the
    // padding lies beyond the buffered bytes, so restoring the state afterwards lets the message go on.
    void finalize()
    {
        const std::uint64_t messageBits = (m_processedBytes + m_bufferedBytes) * 8;
        m_buffer[m_bufferedBytes] = 0x80;
        if (m_bufferedBytes < BlockSize - 8) {
            std::memset(m_buffer + m_bufferedBytes + 1, 0, BlockSize - 9 - m_bufferedBytes);
            storeBigEndian64(messageBits, m_buffer + BlockSize - 8);
            processBlock(m_buffer);
            return;
        }
        std::memset(m_buffer + m_bufferedBytes + 1, 0, BlockSize - 1 - m_bufferedBytes);
        processBlock(m_buffer);
        std::uint8_t lengthBlock[BlockSize] = {};
        storeBigEndian64(messageBits, lengthBlock + BlockSize - 8);
        processBlock(lengthBlock);
    }

    // Writes the digest of the bytes added so far (DigestSize bytes) without ending the message.
    void getHash(std::uint8_t* out)
    {
        std::uint32_t saved[StateWords];
        std::memcpy(saved, m_state, sizeof(m_state));
        finalize();
        for (unsigned i = 0; i < StateWords; ++i) {
            storeBigEndian32(m_state[i], out + 4 * i);
        }
        std::memcpy(m_state, saved, sizeof(m_state));
    }

    // The digest so far as lower-case hexadecimal text, without ending the message.
    String getHash() { return String(digestText()); }

    // One-shot: the digest of exactly these bytes, as lower-case hexadecimal text.
    BasicString<char> operator()(const void* data, std::uint64_t length)
    {
        reset();
        add(data, length);
        return digestText();
    }
    BasicString<char> operator()(const BasicString<char>& bytes) { return (*this)(bytes.data(), bytes.size()); }

protected:
    BasicString<char> digestText()
    {
        static const char digits[] = "0123456789abcdef";
        std::uint8_t digest[DigestSize];
        getHash(digest);
        BasicString<char> text;
        text.reserve(2 * DigestSize);
        for (const std::uint8_t byte : digest) {
            text += digits[byte >> 4];
            text += digits[byte & 0x0F];
        }
        return text;
    }

    std::uint64_t m_processedBytes;
    std::uint64_t m_bufferedBytes;
    std::uint8_t m_buffer[BlockSize];
    std::uint32_t m_state[StateWords];
};

}  // namespace corservices
