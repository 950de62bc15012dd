// The local player's inventory as the client mirrors it from the server: the held items and their
// counts, the nine worn clothing slots, the four quick slots of the tool bar, the backpack capacity
// and the filtered copy that the inventory panel shows. The server is the authority; the client
// only checks locally whether an item would fit before it asks the server for it.
#pragma once

#include "items/InventoryEntry.h"
#include "items/ItemInfo.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class FieldMover;
class InventoryHost;

// The most distinct entries the inventory takes from a pick-up.
inline constexpr size_t kMaxInventoryEntries = 477;
inline constexpr int kQuickSlotCount = 4;
// The size of the buffer that takes the entries a written record cannot hold.
inline constexpr int kInventoryOverflowBufferSize = 1024;
// The entries a written record holds before the rest go to the overflow buffer.
inline constexpr int kInventoryRecordSplit = 245;

class PlayerItems {
public:
    PlayerItems() = default;
    virtual ~PlayerItems() = default;

    // The game around the inventory; null (the start) behaves as outside any session. The host must
    // outlive the inventory or be replaced first.
    void SetHost(InventoryHost* host) { m_host = host; }

    // Adds up to `amount` units (never beyond the item's stack size) and returns how many were
    // added. Gems are never held as an entry.
    int AddItem(int32_t itemID, int amount);
    // Whether picking up one more of the item could succeed.
    bool CanAddItem(int32_t itemID) const;
    // Removes up to `amount` units and returns the count left (0 when the entry is gone).
    int RemoveItem(int32_t itemID, int amount);
    void RemoveEntry(int32_t itemID);
    // The first entry of the item, or null. Valid until the inventory next changes.
    InventoryEntry* FindItem(int32_t itemID);
    const InventoryEntry* FindItem(int32_t itemID) const;
    int GetItemCount(int32_t itemID) const;
    const std::vector<InventoryEntry>& GetItems() const { return m_items; }
    uint32_t GetCapacity() const { return m_capacity; }
    uint8_t GetRecordVersion() const { return m_recordVersion; }

    // The item worn in clothing slot 0..8; 0 for an empty slot or a slot outside that range.
    uint16_t GetClothing(int slot) const;
    // The light radius the nine worn items add, in tiles: their sum, held within the int's range.
    int32_t GetWornLightRadius() const;
    bool IsWornLightActive() const;
    // Wears the held item in its clothing slot, or takes it off when worn; false when not held.
    bool ToggleClothing(int32_t itemID);
    void UnequipAll();
    void SetWornClothes(const std::array<uint16_t, kBodyPartCount>& ids);

    uint16_t GetQuickSlot(int slot) const;
    void SetQuickSlot(int slot, int32_t itemID);
    // The first quick slot holding the item, or -1.
    int GetQuickSlotIndex(int32_t itemID) const;
    // Empties the quick slots whose item is not held.
    void ValidateQuickSlots();
    void FillEmptyQuickSlots();
    void AssignQuickSlotForPickup(int32_t itemID);
    // Switches quick slot 0 between the fist and the wrench (or the alternative fist).
    void CycleFirstQuickSlot(bool alternative);

    void IncreaseDungeonItem(int n);
    void ReduceDungeonItem(int n);
    void RecountDungeonItems();
    int32_t GetDungeonItemBalance() const { return m_dungeonItemBalance; }

    // Orders the entries by CompareInventoryEntries, keeping the order of equal ones.
    void SortItems();
    // The entries the inventory panel shows, rebuilt when the inventory or its filter changed.
    const std::vector<InventoryEntry>& GetFilteredItems();
    // The panel changed its tab or search text.
    void MarkFilterDirty() { m_filterDirty = true; }
    // Fills `target` with the entries of `source` that the tab and the search text let through.
    void BuildFilteredList(const std::vector<InventoryEntry>& source, std::vector<InventoryEntry>& target,
                           const std::string& tab, const std::string& search) const;

    // Reads (`write` false) or writes the inventory record at `*offset` of a buffer of `bufferSize`
    // bytes: u8 version, u32 capacity, a u8 or (big backpack) u16 count and 4 bytes per entry.
    // Writing with a null buffer only advances the offsets (and lists the record's numbers to a
    // field visitor, FieldMover.h). Unless `writeAll` is set, a written record holds at most
    // kInventoryRecordSplit entries and the rest go to `overflowBuffer` (kInventoryOverflowBufferSize
    // bytes) from `*overflowOffset` on. A record cut short, and an inventory that the record's count
    // or the buffers cannot hold, are refused with a log line: false, and the inventory and the
    // offsets stay as they were.
    bool Serialize(uint8_t* buffer, int bufferSize, uint8_t* overflowBuffer, int* offset, int* overflowOffset,
                   bool write, bool writeAll);

private:
    struct RecordHead {
        uint8_t version;
        uint32_t capacity;
        uint32_t count;
    };

    const InventoryHost& Host() const;
    InventoryHost& Host();
    bool SerializeHead(RecordHead& head, FieldMover& f) const;
    bool ReadEntries(const RecordHead& head, FieldMover& f, int bufferSize);
    bool WriteEntries(FieldMover& f, uint8_t* overflowBuffer, int* overflowOffset, bool writeAll);
    // Quick slot 0 changed: servers of the extended protocol show its tool on the punch button.
    void OnFirstQuickSlotChanged();

    uint8_t m_recordVersion = 1;
    std::array<uint16_t, kBodyPartCount> m_clothing{};
    std::vector<InventoryEntry> m_items;
    std::array<uint16_t, kQuickSlotCount> m_quickSlots{kFistItem, 0, 0, 0};
    uint32_t m_capacity = 0;
    std::vector<InventoryEntry> m_filteredItems;
    bool m_filterDirty = true;
    int32_t m_dungeonItemBalance = 0;
    InventoryHost* m_host = nullptr;
};
