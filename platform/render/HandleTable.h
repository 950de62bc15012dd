// Objects of one kind that the kit hands out by 16-bit handle. Freed handles are reused oldest
// first, so a handle kept by mistake after its object was destroyed is unlikely to name a new
// one at once; using it finds nothing.
#pragma once

#include "platform/render/RenderTypes.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace platform::render {

template <class T>
class HandleTable {
public:
    // Handles run from 0 to kInvalidHandle - 1.
    static constexpr size_t kCapacity = kInvalidHandle;

    // The new object's handle; kInvalidHandle when all handles are taken.
    uint16_t Add(T value)
    {
        uint16_t handle;
        if (!m_free.empty()) {
            handle = m_free.front();
            m_free.pop_front();
        } else if (m_slots.size() < kCapacity) {
            handle = static_cast<uint16_t>(m_slots.size());
            m_slots.emplace_back();
        } else {
            return kInvalidHandle;
        }
        m_slots[handle].emplace(std::move(value));
        return handle;
    }

    T* Get(uint16_t handle)
    {
        if (handle >= m_slots.size() || !m_slots[handle])
            return nullptr;
        return &*m_slots[handle];
    }

    const T* Get(uint16_t handle) const { return const_cast<HandleTable*>(this)->Get(handle); }

    bool Remove(uint16_t handle)
    {
        if (!Get(handle))
            return false;
        m_slots[handle].reset();
        m_free.push_back(handle);
        return true;
    }

    // The handle of the first object that `match` accepts, or kInvalidHandle.
    template <class Match>
    uint16_t Find(Match match) const
    {
        for (size_t i = 0; i < m_slots.size(); ++i) {
            if (m_slots[i] && match(*m_slots[i]))
                return static_cast<uint16_t>(i);
        }
        return kInvalidHandle;
    }

    void Clear()
    {
        m_slots.clear();
        m_free.clear();
    }

private:
    std::vector<std::optional<T>> m_slots;
    std::deque<uint16_t> m_free;
};

}  // namespace platform::render
