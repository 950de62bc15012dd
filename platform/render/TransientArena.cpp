// Per-frame memory of transient buffers.
#include "platform/render/TransientArena.h"

#include <algorithm>

namespace platform::render {

namespace {

// Hands out memory by moving an offset through a list of blocks, in steps of 16 bytes. A block is
// added only when neither the current one nor those after it have room, and Reset goes back to the
// first block without freeing any.
constexpr size_t kAlignment = 16;

size_t AlignUp(size_t value) { return (value + kAlignment - 1) & ~(kAlignment - 1); }

}  // namespace

uint8_t* TransientArena::Allocate(size_t size)
{
    const size_t padded = AlignUp(std::max<size_t>(size, 1));
    // A size near the top of size_t wraps to a small number when rounded up; the first test
    // refuses it.
    if (padded < size || padded > m_capacity - std::min(m_used, m_capacity))
        return nullptr;
    while (m_current < m_blocks.size() && m_offset + padded > m_blocks[m_current].size) {
        ++m_current;
        m_offset = 0;
    }
    if (m_current == m_blocks.size()) {
        const size_t blockSize = std::max(kBlockSize, padded);
        m_blocks.push_back({std::make_unique<uint8_t[]>(blockSize), blockSize});
        m_offset = 0;
    }
    uint8_t* result = m_blocks[m_current].data.get() + m_offset;
    m_offset += padded;
    m_used += padded;
    return result;
}

void TransientArena::Reset()
{
    m_current = 0;
    m_offset = 0;
    m_used = 0;
}

}  // namespace platform::render
