// The chunked text builder of the JSON code: small writes collect in a chunk of at least 1024 bytes, which is
// copied into the text only when it is full or when the result is taken, so a long text costs few allocations.
// One writer makes one result: write, then getContent once.
#pragma once

#include <corservices/core/containers/BasicString.h>

#include <cstddef>

namespace corservices {

class StringWriter {
public:
    StringWriter();
    ~StringWriter();
    StringWriter(const StringWriter&) = delete;
    StringWriter& operator=(const StringWriter&) = delete;

    // Flushes the chunk into the text and makes sure of a chunk of at least `size` bytes.
    void allocBuffer(std::size_t size);
    // Room for `size` bytes at the write position; the caller writes there and hands the position just behind
    // what it wrote to endWrite.
    char* beginWrite(std::size_t size);
    void endWrite(char* position);
    std::size_t getRemainingSize() const;

    StringWriter& operator<<(char c);
    // Any length: a text longer than the room left gets a chunk of its own size.
    StringWriter& operator<<(const char* text);

    // Everything written, flushed out of the chunk; the chunk goes back to the host. The writer keeps its text, so
    // later writes add to it.
    BasicString<char> getContent() &;
    // The same from a writer that is done: a text filling at least half its storage is handed over rather than
    // copied again, while a shorter one is copied to its own size so the result does not hold the writer's
    // reservation.
    BasicString<char> getContent() &&;

private:
    void finish();
    void flush();
    void releaseChunk();

    char* m_chunkStart = nullptr;
    char* m_writePosition = nullptr;
    char* m_chunkEnd = nullptr;
    BasicString<char> m_text;
};

}  // namespace corservices
