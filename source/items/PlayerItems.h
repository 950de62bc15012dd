// The player's inventory, as far as the game session reads it: how many of an item it holds and the
// four quick slots (slot 0 holds the fist, item 18, at first). The inventory's own issue builds its
// binary form, stacking and limits.
#pragma once

#include <array>
#include <cstdint>
#include <map>

class PlayerItems {
public:
    static constexpr int32_t kFistItemID = 18;

    int32_t GetItemCount(int32_t itemID) const
    {
        const auto found = m_counts.find(itemID);
        return found == m_counts.end() ? 0 : found->second;
    }
    void AddItem(int32_t itemID, int32_t count) { m_counts[itemID] += count; }
    int16_t GetQuickSlot(int index) const { return m_quickSlots[static_cast<size_t>(index)]; }
    void SetQuickSlot(int index, int32_t itemID) { m_quickSlots[static_cast<size_t>(index)] = static_cast<int16_t>(itemID); }

private:
    std::map<int32_t, int32_t> m_counts;
    std::array<int16_t, 4> m_quickSlots{kFistItemID, 0, 0, 0};
};
