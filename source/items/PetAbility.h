// One row of the built-in battle-pet table: a pet item and the texts the item database may give it.
#pragma once

#include <cstdint>
#include <string>

struct PetAbility {
    int32_t itemId = 0;
    std::string petName;
    std::string namePrefix;
    std::string nameSuffix;
    std::string abilityName;
    // Only enabled rows take new texts from the item database.
    bool enabled = true;
};
