// Items one thread writes for other threads to read later, such as a frame's recorded vertices
// for the threads that draw it: storage kept from use to use, and large copies that go past the
// writer's caches. A plain copy into memory that other processors read last first fetches every
// line from their caches, which costs about ten times the copy itself.
#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace platform::render {

// Copies `bytes` from `source` to `target`, a large copy with stores that bypass the caches and are
// complete (seen by every processor in the order of the stores that follow) when the call returns.
void CopyPastCaches(void* target, const void* source, size_t bytes);

template <class T>
class HandOffBuffer {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    size_t Size() const { return m_size; }
    const T* Data() const { return m_items.data(); }
    // Forgets the items and keeps the storage; what is there is never read again, so it is not
    // written over either.
    void Clear() { m_size = 0; }
    void Append(const T* items, size_t count)
    {
        if (m_items.size() - m_size < count)
            m_items.resize(std::max(m_size + count, 2 * m_items.size()));
        CopyPastCaches(m_items.data() + m_size, items, count * sizeof(T));
        m_size += count;
    }

private:
    std::vector<T> m_items;
    size_t m_size = 0;
};

}  // namespace platform::render
