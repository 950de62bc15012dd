// One row of the built-in battle-pet table: a pet item, its one ability and how the ability looks
// and sounds in a pet battle, plus balance values the table carries for the server's sake.
#pragma once

#include <cstdint>
#include <string>

enum class PetElement : int32_t { Earth = 0, Fire = 1, Air = 2, Water = 3 };

// Bit of `flags`: the battle does not announce the ability's name when it is used.
inline constexpr int32_t kPetAbilityFlagSilent = 0x10;
// `kind` of a passive ability, never triggered from a button.
inline constexpr int32_t kPetAbilityKindPassive = 3;

struct PetAbility {
    int32_t itemId = 0;
    // Weight of the row in the weighted random pick.
    int32_t weight = 0;
    std::string petName;
    std::string namePrefix;
    std::string nameSuffix;
    std::string abilityName;
    std::string reservedText;
    // A PetElement value.
    int32_t element = 0;
    int32_t power = 0;
    int32_t cooldown = 0;
    int32_t kind = 0;
    int32_t effectId = 0;
    int32_t effectArg1 = 0;
    int32_t effectArg2 = 0;
    int32_t flags = 0;
    // How the pet acts the ability out; 0 for not at all.
    int32_t animation = 0;
    // Particle effect ids and the emitter type of the action; 0 for none.
    int32_t actionEffect = 0;
    int32_t landEffect = 0;
    int32_t actionEmitter = 0;
    int32_t reservedValue = 0;
    // Sound files; empty for none.
    std::string useSound;
    std::string hitSound;
    // Only enabled rows take part in the pick and take new texts from the item database.
    bool enabled = true;
};
