// Copies past the caches.
#include "platform/render/HandOffBuffer.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::render {

namespace {

// Below this a plain copy costs less than emptying the write-combining buffers.
constexpr size_t kSmallestStreamedCopy = 4096;

}  // namespace

void CopyPastCaches(void* target, const void* source, size_t bytes)
{
#if defined(__SSE2__)
    if (bytes >= kSmallestStreamedCopy) {
        auto* out = static_cast<unsigned char*>(target);
        const auto* in = static_cast<const unsigned char*>(source);
        const size_t head = (16 - reinterpret_cast<uintptr_t>(out) % 16) % 16;
        std::memcpy(out, in, head);
        out += head;
        in += head;
        bytes -= head;
        for (; bytes >= 16; bytes -= 16, out += 16, in += 16)
            _mm_stream_si128(reinterpret_cast<__m128i*>(out), _mm_loadu_si128(reinterpret_cast<const __m128i*>(in)));
        std::memcpy(out, in, bytes);
        // Streamed stores are not ordered with later ones, such as the one that hands the items over.
        _mm_sfence();
        return;
    }
#endif
    std::memcpy(target, source, bytes);
}

}  // namespace platform::render
