// Objects handed out by 64-bit handle: the slot index in the low half, the slot's generation in the
// high half. A slot's generation goes up every time it is emptied, so a handle kept after its object
// went (a voice that ended, a sound released) finds nothing, even once the slot holds a new object.
// Handle 0 is never given out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace platform::audio {

template <class T>
class SlotTable {
public:
    uint64_t Add(T value)
    {
        uint32_t index;
        if (!m_free.empty()) {
            index = m_free.back();
            m_free.pop_back();
        } else {
            index = static_cast<uint32_t>(m_slots.size());
            m_slots.emplace_back();
        }
        Slot& slot = m_slots[index];
        slot.value.emplace(std::move(value));
        ++m_count;
        return (static_cast<uint64_t>(slot.generation) << 32) | (index + 1u);
    }

    T* Get(uint64_t handle)
    {
        Slot* slot = Find(handle);
        return slot ? &*slot->value : nullptr;
    }

    const T* Get(uint64_t handle) const { return const_cast<SlotTable*>(this)->Get(handle); }

    bool Remove(uint64_t handle)
    {
        Slot* slot = Find(handle);
        if (!slot)
            return false;
        slot->value.reset();
        ++slot->generation;
        m_free.push_back(static_cast<uint32_t>((handle & 0xFFFFFFFFu) - 1u));
        --m_count;
        return true;
    }

    size_t Size() const { return m_count; }

    // The handles of every object, in slot order; callers may remove objects while walking them.
    std::vector<uint64_t> Handles() const
    {
        std::vector<uint64_t> handles;
        handles.reserve(m_count);
        for (size_t i = 0; i < m_slots.size(); ++i) {
            if (m_slots[i].value)
                handles.push_back((static_cast<uint64_t>(m_slots[i].generation) << 32) | (i + 1u));
        }
        return handles;
    }

    void Clear()
    {
        for (uint64_t handle : Handles())
            Remove(handle);
    }

private:
    struct Slot {
        uint32_t generation = 1;
        std::optional<T> value;
    };

    Slot* Find(uint64_t handle)
    {
        const uint64_t index = (handle & 0xFFFFFFFFu);
        if (index == 0 || index > m_slots.size())
            return nullptr;
        Slot& slot = m_slots[index - 1];
        if (!slot.value || slot.generation != static_cast<uint32_t>(handle >> 32))
            return nullptr;
        return &slot;
    }

    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_free;
    size_t m_count = 0;
};

}  // namespace platform::audio
