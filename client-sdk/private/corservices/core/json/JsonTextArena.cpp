// The blocks of JSON node texts; see JsonTextArena.h.
#include "corservices/core/json/JsonTextArena.h"

#include <corservices/core/memory/Allocation.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

namespace corservices {

struct JsonTextBlock {
    // While an arena fills the block this holds kOpenBlock less the texts already given back; once it is closed,
    // the number of its live texts.
    std::atomic<std::uint32_t> liveTexts;
};

namespace {

// The word in front of every text: its block, or null for a text with a block of its own.
constexpr std::size_t kTextHeader = sizeof(JsonTextBlock*);
// Far above the texts any block can hold, so texts given back while the block is still being filled never take
// the count to 0.
constexpr std::uint32_t kOpenBlock = 0x80000000u;
constexpr std::size_t kLargestBlockSize = std::size_t(64) << 10;
// A longer text gets a block of its own rather than leaving the rest of a shared one unused.
constexpr std::size_t kLargestSharedText = std::size_t(4) << 10;

unsigned char* allocateBytes(std::size_t size)
{
    return allocateArray<unsigned char>(size, DefaultAlignment, LibraryCategory, CORSERVICES_HERE);
}

void freeBytes(unsigned char* bytes)
{
    deleteArray(bytes, CORSERVICES_HERE);
}

// The header is read and written bytewise: texts, and so their headers, lie at any address.
JsonTextBlock* blockOf(const char* text)
{
    JsonTextBlock* block;
    std::memcpy(&block, text - kTextHeader, sizeof(block));
    return block;
}

char* placeText(unsigned char* at, JsonTextBlock* block)
{
    std::memcpy(at, &block, sizeof(block));
    return reinterpret_cast<char*>(at + kTextHeader);
}

void releaseBlock(JsonTextBlock* block)
{
    block->~JsonTextBlock();
    freeBytes(reinterpret_cast<unsigned char*>(block));
}

void releaseTexts(JsonTextBlock* block, std::uint32_t count)
{
    if (block->liveTexts.fetch_sub(count, std::memory_order_acq_rel) == count)
        releaseBlock(block);
}

}  // namespace

char* allocateJsonText(std::size_t size)
{
    if (size == 0)
        return nullptr;
    unsigned char* bytes = allocateBytes(kTextHeader + size);
    return bytes ? placeText(bytes, nullptr) : nullptr;
}

void releaseJsonText(char* text)
{
    if (!text)
        return;
    if (JsonTextBlock* block = blockOf(text))
        releaseTexts(block, 1);
    else
        freeBytes(reinterpret_cast<unsigned char*>(text - kTextHeader));
}

JsonTextArena::~JsonTextArena()
{
    closeBlock();
}

char* JsonTextArena::allocate(std::size_t size)
{
    const std::size_t room = kTextHeader + size;
    if (room > static_cast<std::size_t>(m_end - m_next)) {
        if (size > kLargestSharedText)
            return allocateJsonText(size);
        if (!openBlock(room))
            return nullptr;
    }
    char* text = placeText(reinterpret_cast<unsigned char*>(m_next), m_block);
    m_next += room;
    ++m_handedOut;
    return text;
}

bool JsonTextArena::openBlock(std::size_t textRoom)
{
    closeBlock();
    const std::size_t size = std::max(m_nextBlockSize, sizeof(JsonTextBlock) + textRoom);
    unsigned char* bytes = allocateBytes(size);
    if (!bytes)
        return false;
    m_nextBlockSize = std::min(size * 2, kLargestBlockSize);
    m_block = new (bytes) JsonTextBlock{kOpenBlock};
    m_next = reinterpret_cast<char*>(bytes + sizeof(JsonTextBlock));
    m_end = reinterpret_cast<char*>(bytes + size);
    return true;
}

void JsonTextArena::closeBlock()
{
    if (!m_block)
        return;
    // The texts handed out replace the open mark: what remains is the number still live.
    const std::uint32_t change = m_handedOut - kOpenBlock;
    if (m_block->liveTexts.fetch_add(change, std::memory_order_acq_rel) + change == 0)
        releaseBlock(m_block);
    m_block = nullptr;
    m_next = m_end = nullptr;
    m_handedOut = 0;
}

void JsonTextRelease::add(char* text)
{
    if (!text)
        return;
    JsonTextBlock* block = blockOf(text);
    if (!block) {
        releaseJsonText(text);
        return;
    }
    if (block != m_block) {
        flush();
        m_block = block;
    }
    ++m_count;
}

void JsonTextRelease::flush()
{
    if (m_count)
        releaseTexts(m_block, m_count);
    m_block = nullptr;
    m_count = 0;
}

}  // namespace corservices
