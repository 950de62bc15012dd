// The chunked text builder.
#include "corservices/core/json/StringWriter.h"

#include <corservices/core/memory/Allocation.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace corservices {

namespace {

constexpr std::size_t kSmallestChunk = 1024;
constexpr std::size_t kReservedText = 8192;

}  // namespace

StringWriter::StringWriter()
{
    m_text.reserve(kReservedText);
    allocBuffer(0);
}

StringWriter::~StringWriter()
{
    releaseChunk();
}

void StringWriter::allocBuffer(std::size_t size)
{
    flush();
    if (!m_chunkStart || static_cast<std::size_t>(m_chunkEnd - m_chunkStart) < size) {
        releaseChunk();
        const std::size_t chunkSize = std::max(size, kSmallestChunk);
        m_chunkStart = allocateArray<char>(chunkSize, DefaultAlignment, LibraryCategory, CORSERVICES_HERE);
        if (!m_chunkStart)
            failOutOfMemory(chunkSize, CORSERVICES_HERE);
        m_chunkEnd = m_chunkStart + chunkSize;
    }
    m_writePosition = m_chunkStart;
}

char* StringWriter::beginWrite(std::size_t size)
{
    if (getRemainingSize() < size)
        allocBuffer(size);
    return m_writePosition;
}

void StringWriter::endWrite(char* position)
{
    m_writePosition = position;
}

std::size_t StringWriter::getRemainingSize() const
{
    return static_cast<std::size_t>(m_chunkEnd - m_writePosition);
}

StringWriter& StringWriter::operator<<(char c)
{
    char* at = beginWrite(1);
    *at = c;
    endWrite(at + 1);
    return *this;
}

StringWriter& StringWriter::operator<<(const char* text)
{
    const std::size_t length = std::strlen(text);
    char* at = beginWrite(length);
    std::memcpy(at, text, length);
    endWrite(at + length);
    return *this;
}

BasicString<char> StringWriter::getContent() &
{
    finish();
    return m_text;
}

BasicString<char> StringWriter::getContent() &&
{
    finish();
    if (m_text.size() < m_text.capacity() / 2)
        return m_text;
    return std::move(m_text);
}

void StringWriter::finish()
{
    flush();
    releaseChunk();
}

void StringWriter::flush()
{
    if (m_chunkStart && m_writePosition > m_chunkStart)
        m_text.append(m_chunkStart, static_cast<std::size_t>(m_writePosition - m_chunkStart));
    m_writePosition = m_chunkStart;
}

void StringWriter::releaseChunk()
{
    deleteArray(m_chunkStart, CORSERVICES_HERE);
    m_writePosition = nullptr;
    m_chunkEnd = nullptr;
}

}  // namespace corservices
