// The battle-pet table; see PetAbilityTable.h. The built-in rows are in PetAbilityRows.cpp.
#include "items/PetAbilityTable.h"

#include "engine/util/RandomUtils.h"
#include "world/IWorldSession.h"
#include "world/WorldLinks.h"
#include "world/TileExtra.h"

void PetAbilityTable::Add(const PetAbility& row)
{
    // A disabled row is still stored, so Find and GetRow see it, but its weight stays out of the
    // total, just as PickRandom steps over it.
    m_rows.push_back(row);
    if (row.enabled)
        m_totalWeight += row.weight;
}

PetAbility* PetAbilityTable::Find(int32_t itemId)
{
    for (PetAbility& row : m_rows) {
        if (row.itemId == itemId)
            return &row;
    }
    return nullptr;
}

bool PetAbilityTable::CanPass(int32_t element, int32_t excludedA, int32_t excludedB) const
{
    for (const PetAbility& row : m_rows) {
        // A row of weight 0 can't count here: it never lifts the running sum in PickRandom above
        // the drawn number, so waiting for it would loop forever.
        if (row.enabled && row.weight > 0 && (element == -1 || row.element == element) && row.itemId != excludedA &&
            row.itemId != excludedB)
            return true;
    }
    return false;
}

int32_t PetAbilityTable::PickRandom(int32_t element, int32_t excludedA, int32_t excludedB) const
{
    // Drawing again until a row passes would never end when none can.
    if (m_totalWeight <= 0 || !CanPass(element, excludedA, excludedB))
        return -1;
    for (;;) {
        // The drawn number falls to the first enabled row whose running sum exceeds it: with
        // weights 5 and 3, 0 to 4 pick the first row and 5 to 7 the second.
        const int32_t r = RandomRangeInt(0, m_totalWeight);
        int32_t sum = 0;
        for (const PetAbility& row : m_rows) {
            if (!row.enabled)
                continue;
            sum += row.weight;
            if (sum <= r)
                continue;
            if ((element == -1 || row.element == element) && row.itemId != excludedA && row.itemId != excludedB)
                return row.itemId;
            // The row that owns the number failed the filter. Drawing afresh, not sliding on to
            // the next row, keeps the passing rows in proportion to their weights.
            break;
        }
    }
}

void PetAbilityTable::FillTrainer(TileExtra& extra) const
{
    IWorldSession& session = GetWorldSession();
    // Held in its own variable so that the part drawn first also comes first in the label.
    const std::string first = session.GetRandomNamePart();
    extra.m_name = first + session.GetRandomNamePart();
    extra.ClearList();
    for (int group = 0; group < 2; ++group) {
        // The exclusions reach only within a group, so both groups may hold the same ability.
        const int32_t a = PickRandom(-1, -1, -1);
        const int32_t b = PickRandom(-1, a, -1);
        const int32_t c = PickRandom(-1, a, b);
        extra.AddListValue(a);
        extra.AddListValue(b);
        extra.AddListValue(c);
    }
}

PetAbilityTable& GetPetAbilityTable()
{
    static PetAbilityTable table = [] {
        PetAbilityTable builtIn;
        AddBuiltInPetAbilities(builtIn);
        return builtIn;
    }();
    return table;
}

std::string GetElementColorCode(int32_t element)
{
    switch (static_cast<PetElement>(element)) {
    case PetElement::Earth:
        return "`2";
    case PetElement::Fire:
        return "`4";
    case PetElement::Air:
        return "`9";
    case PetElement::Water:
        return "`1";
    }
    return "`w";
}
