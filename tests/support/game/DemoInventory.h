// What a player of the bundled server's demo owns, as the server keeps it for its client: a new
// player's fist, building blocks and the clothes it arrives in, then what it gains (blocks it breaks,
// objects it picks up, goods it buys) and less what it places. Each kind takes one slot of at most
// kMostInASlot; the backpack has kSlots slots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testsupport {

// A kind of item the inventory holds, and how many.
struct DemoInventoryEntry {
    uint16_t id;
    uint8_t count;
};

class DemoInventory {
public:
    static constexpr uint32_t kSlots = 16;
    static constexpr uint8_t kMostInASlot = 200;

    // A new player's.
    DemoInventory();

    // How many of `count` more of `id` the backpack takes: its slot's room, or a free slot's.
    uint8_t Room(uint16_t id, uint8_t count) const;
    // Adds what Room allows; the number added.
    uint8_t Add(uint16_t id, uint8_t count);
    // Takes one of `id` (its slot goes with the last); false when the player has none.
    bool TakeOne(uint16_t id);
    uint8_t Count(uint16_t id) const;
    // The inventory record the server sends when the player enters a world.
    std::vector<uint8_t> Record() const;

private:
    // The slot holding `id`, or the number of slots when none does.
    size_t SlotOf(uint16_t id) const;

    std::vector<DemoInventoryEntry> m_entries;
};

// A new player's inventory record.
std::vector<uint8_t> BuildDemoInventory();

}  // namespace testsupport
