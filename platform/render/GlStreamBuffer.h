// A GL buffer that per-frame data streams through: each write lands after the previous one
// without waiting for draws that still read earlier data; when the buffer is full it is orphaned
// (GL hands out fresh storage while draws finish with the old) and writing starts again at 0.
#pragma once

#include "platform/render/GlFunctions.h"

#include <cstddef>

namespace platform::render {

class GlStreamBuffer {
public:
    GlStreamBuffer(const GlFunctions& gl, GLenum target, size_t capacity);
    ~GlStreamBuffer();
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    static constexpr size_t kFailed = ~size_t(0);

    // Binds the buffer, copies `size` bytes into it and returns their offset; kFailed when GL
    // cannot map the buffer.
    size_t Write(const void* data, size_t size);

private:
    const GlFunctions& m_gl;
    GLenum m_target;
    GLuint m_buffer = 0;
    size_t m_capacity;
    size_t m_offset = 0;
};

}  // namespace platform::render
