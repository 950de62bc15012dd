// The demo player's inventory; see DemoInventory.h.
#include "tests/support/game/DemoInventory.h"

#include "tests/support/game/DemoWorld.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace testsupport {

namespace {

// The building blocks, then the clothes the player arrives in (a player owns what it wears).
constexpr DemoInventoryEntry kNewPlayersItems[] = {
    {DemoItems::kFist, 1},       {DemoItems::kDirt, 50},  {DemoItems::kRock, 20},  {DemoItems::kWood, 30},
    {DemoItems::kBrick, 20},     {DemoItems::kGlass, 10}, {DemoItems::kShortHair, 1},
    {DemoItems::kBlueShirt, 1}, {DemoItems::kJeans, 1},  {DemoItems::kSneakers, 1}};

}  // namespace

DemoInventory::DemoInventory() : m_entries(std::begin(kNewPlayersItems), std::end(kNewPlayersItems)) {}

// A linear search; the result equals m_entries.size() when `id` has no slot, so callers test for
// that before indexing.
size_t DemoInventory::SlotOf(uint16_t id) const
{
    const auto held = std::find_if(m_entries.begin(), m_entries.end(), [&](const DemoInventoryEntry& e) { return e.id == id; });
    return static_cast<size_t>(held - m_entries.begin());
}

uint8_t DemoInventory::Room(uint16_t id, uint8_t count) const
{
    // A kind without a slot fits only while fewer than kSlots slots are in use, and then up to a
    // full slot.
    const size_t slot = SlotOf(id);
    if (slot == m_entries.size())
        return m_entries.size() < kSlots ? std::min(count, kMostInASlot) : 0;
    // With 195 held and 10 offered, min(10, 200 - 195) gives 5.
    return static_cast<uint8_t>(std::min<int>(count, kMostInASlot - m_entries[slot].count));
}

uint8_t DemoInventory::Add(uint16_t id, uint8_t count)
{
    const uint8_t added = Room(id, count);
    // Leaving here keeps a full backpack, or a `count` of 0, from making an empty slot.
    if (added == 0)
        return 0;
    const size_t slot = SlotOf(id);
    // A new slot starts at 0 so that both cases share the addition below, which Room has kept
    // within kMostInASlot.
    DemoInventoryEntry& held = slot < m_entries.size() ? m_entries[slot] : m_entries.emplace_back(DemoInventoryEntry{id, 0});
    held.count = static_cast<uint8_t>(held.count + added);
    return added;
}

bool DemoInventory::TakeOne(uint16_t id)
{
    const size_t slot = SlotOf(id);
    if (slot == m_entries.size())
        return false;
    // No slot is kept at 0, so the decrement can't wrap below zero; erasing moves the later slots
    // down one.
    if (--m_entries[slot].count == 0)
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(slot));
    return true;
}

uint8_t DemoInventory::Count(uint16_t id) const
{
    const size_t slot = SlotOf(id);
    return slot < m_entries.size() ? m_entries[slot].count : 0;
}

std::vector<uint8_t> DemoInventory::Record() const
{
    // A six-byte head: the slot total in byte 1, the slots in use in byte 5.
    std::vector<uint8_t> record = {0, kSlots & 0xFF, 0, 0, 0, static_cast<uint8_t>(m_entries.size())};
    for (const DemoInventoryEntry& entry : m_entries) {
        // Four bytes an entry, the id low byte first: id 258 goes out as 2, 1.
        record.push_back(static_cast<uint8_t>(entry.id & 0xFF));
        record.push_back(static_cast<uint8_t>(entry.id >> 8));
        record.push_back(entry.count);
        record.push_back(0);
    }
    return record;
}

std::vector<uint8_t> BuildDemoInventory() { return DemoInventory().Record(); }

}  // namespace testsupport
