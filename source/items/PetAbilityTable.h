// The process-wide table of battle pets, keyed by the pet's item id and kept in the order its rows
// were added; built with the built-in rows on first use. The item database reader gives rows new
// texts through Find; the pet battle reads abilities; new pet displays draw random abilities.
#pragma once

#include "items/PetAbility.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TileExtra;

class PetAbilityTable {
public:
    // How many rows are built in.
    static constexpr size_t kBuiltInRowCount = 173;

    // Appends a copy of the row at the end of the table order.
    void Add(const PetAbility& row);
    // The first row of `itemId` in table order, or null. The row may be changed through it; adding
    // rows invalidates it.
    PetAbility* Find(int32_t itemId);
    size_t GetRowCount() const { return m_rows.size(); }
    // Row `index` in table order; `index` below GetRowCount().
    const PetAbility& GetRow(size_t index) const { return m_rows[index]; }
    // The sum of the weights of the enabled rows.
    int32_t GetTotalWeight() const { return m_totalWeight; }

    // The item id of an enabled row drawn at random by weight whose element is `element` (-1 for
    // any) and whose id is neither excluded id (-1 excludes nothing); draws again until one passes.
    // -1 when no enabled row of weight above 0 could ever pass.
    int32_t PickRandom(int32_t element, int32_t excludedA, int32_t excludedB) const;
    // A new pet display: a random two-part label and two groups of three distinct random abilities.
    void FillTrainer(TileExtra& extra) const;

private:
    bool CanPass(int32_t element, int32_t excludedA, int32_t excludedB) const;

    std::vector<PetAbility> m_rows;
    int32_t m_totalWeight = 0;
};

PetAbilityTable& GetPetAbilityTable();
// Appends the built-in rows in their order.
void AddBuiltInPetAbilities(PetAbilityTable& table);
// The text colour code of an element: "`2" Earth, "`4" Fire, "`9" Air, "`1" Water, "`w" any other.
std::string GetElementColorCode(int32_t element);
