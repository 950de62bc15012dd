// One held item of the inventory, also its 4-byte form in the inventory record: u16 item id, u8
// count, u8 flags.
#pragma once

#include <cstdint>

// Bit of `flags`: the item is worn. The other bits are kept as the server sent them.
inline constexpr uint8_t kInventoryFlagWorn = 0x1;

// Items with a fixed role in the inventory: the tools of quick slot 0 hold one unit each, and gems
// are a currency that is never held as an entry.
inline constexpr int32_t kFistItem = 18;
inline constexpr int32_t kWrenchItem = 32;
inline constexpr int32_t kAlternativeFistItem = 9638;
inline constexpr int32_t kGemsItem = 112;
// The seal, which the quick slots and (while the server says so) the pick-ups leave out.
inline constexpr int32_t kSealItem = 9186;

struct InventoryEntry {
    uint16_t itemID = 0;
    uint8_t count = 0;
    uint8_t flags = 0;
};
