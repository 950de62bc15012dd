// The kit's per-frame memory for transient vertex and index buffers: blocks that are handed out
// in order and all taken back at the end of each frame. The blocks stay allocated, so a steady
// frame allocates nothing; a cap keeps a runaway caller from taking all memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::render {

class TransientArena {
public:
    static constexpr size_t kBlockSize = size_t(1) << 20;
    static constexpr size_t kDefaultCapacity = size_t(64) << 20;

    explicit TransientArena(size_t capacity = kDefaultCapacity) : m_capacity(capacity) {}

    // `size` bytes aligned to 16, valid until Reset; null when the frame's capacity is used up.
    uint8_t* Allocate(size_t size);
    // Takes every allocation back; their memory is reused by the next frame.
    void Reset();

    size_t UsedBytes() const { return m_used; }

private:
    struct Block {
        std::unique_ptr<uint8_t[]> data;
        size_t size = 0;
    };

    std::vector<Block> m_blocks;
    size_t m_current = 0;  // block being filled
    size_t m_offset = 0;   // next free byte in it
    size_t m_used = 0;     // bytes handed out this frame, padding included
    size_t m_capacity;
};

}  // namespace platform::render
