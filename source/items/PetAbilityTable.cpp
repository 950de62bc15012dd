// The battle-pet table; see PetAbilityTable.h.
#include "items/PetAbilityTable.h"

void PetAbilityTable::Add(const PetAbility& row) { m_rows.push_back(row); }

PetAbility* PetAbilityTable::Find(int32_t itemId)
{
    for (PetAbility& row : m_rows) {
        if (row.itemId == itemId)
            return &row;
    }
    return nullptr;
}

PetAbilityTable& GetPetAbilityTable()
{
    static PetAbilityTable table;
    return table;
}
