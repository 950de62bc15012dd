// The process-wide table of battle pets, keyed by the pet's item id and kept in the order its rows
// were added. The item database reader gives rows new texts through Find.
#pragma once

#include "items/PetAbility.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class PetAbilityTable {
public:
    // Appends a copy of the row at the end of the table order.
    void Add(const PetAbility& row);
    // The first row of `itemId` in table order, or null. The row may be changed through it; adding
    // rows invalidates it.
    PetAbility* Find(int32_t itemId);
    size_t GetRowCount() const { return m_rows.size(); }
    // Row `index` in table order; `index` below GetRowCount().
    const PetAbility& GetRow(size_t index) const { return m_rows[index]; }

private:
    std::vector<PetAbility> m_rows;
};

PetAbilityTable& GetPetAbilityTable();
