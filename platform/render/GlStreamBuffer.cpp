// Streaming per-frame data into GL buffers.
#include "platform/render/GlStreamBuffer.h"

#include <algorithm>
#include <cstring>

namespace platform::render {

namespace {

// Offsets stay aligned for any attribute or index type.
constexpr size_t kStreamAlignment = 16;

}  // namespace

GlStreamBuffer::GlStreamBuffer(const GlFunctions& gl, GLenum target, size_t capacity)
    : m_gl(gl), m_target(target), m_capacity(capacity)
{
    m_gl.GenBuffers(1, &m_buffer);
    m_gl.BindBuffer(m_target, m_buffer);
    m_gl.BufferData(m_target, static_cast<GLsizeiptr>(m_capacity), nullptr, GL_STREAM_DRAW);
}

GlStreamBuffer::~GlStreamBuffer() { m_gl.DeleteBuffers(1, &m_buffer); }

size_t GlStreamBuffer::Write(const void* data, size_t size)
{
    m_gl.BindBuffer(m_target, m_buffer);
    // With capacity 100 and offset 96, 8 more bytes would end at 104, so fresh storage is taken
    // and writing restarts at 0. A write larger than the capacity also raises it.
    if (m_offset + size > m_capacity) {
        m_capacity = std::max(m_capacity, size);
        m_gl.BufferData(m_target, static_cast<GLsizeiptr>(m_capacity), nullptr, GL_STREAM_DRAW);
        m_offset = 0;
    }
    const size_t offset = m_offset;
    // Unsynchronized mapping relies on this range not having been written since the storage was
    // allocated, so no pending draw reads it.
    void* target = m_gl.MapBufferRange(m_target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(size),
                                       GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    if (!target)
        return kFailed;
    std::memcpy(target, data, size);
    m_gl.UnmapBuffer(m_target);
    // Rounds up to a multiple of 16: offset 32 plus 20 bytes is 52, so the next write starts at
    // 64.
    m_offset = (offset + size + kStreamAlignment - 1) & ~(kStreamAlignment - 1);
    return offset;
}

}  // namespace platform::render
