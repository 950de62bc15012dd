// See PetBattleStart.h.
#include "items/PetBattleStart.h"

#include "engine/util/FieldMover.h"

#include <limits>

// One list of fields serves reading, writing and measuring, so the directions cannot drift apart.
// The order of the statements is the wire order: moving or adding one changes the message for both
// ends. Success is asked for once, after the last field.
bool PetBattleStart::Serialize(uint8_t* buffer, int bufferSize, int* offset, bool write)
{
    FieldMover move(buffer, bufferSize, offset, write);
    move.Value(arenaMode);
    for (PetBattleStartSide& side : sides) {
        move.Text(side.name);
        move.Value(side.netId);
        move.Byte(side.tileX);
        move.Byte(side.tileY);
        move.Value(side.swapCooldown);
        for (PetBattleStartPet& pet : side.pets) {
            move.Text(pet.name);
            move.Value(pet.health);
            move.Value(pet.maxHealth);
            for (size_t i = 0; i < pet.abilities.size(); ++i) {
                move.Value(pet.abilities[i]);
                move.Value(pet.cooldowns[i]);
            }
        }
        for (PetBattleStartStatus& status : side.statuses) {
            move.Value(status.type);
            move.Byte(status.level);
            move.Value(status.param);
        }
    }
    return move.Ok();
}

bool ReadPetBattleStart(const uint8_t* bytes, size_t size, PetBattleStart* start)
{
    // Serialize counts in int, so a size that does not fit one is refused before the cast below.
    if (!bytes || size > static_cast<size_t>(std::numeric_limits<int>::max()))
        return false;
    // The message is read into a local and moved out only on success, so a failed read leaves
    // `*start` as it was.
    PetBattleStart read;
    int offset = 0;
    // The reader never writes through the buffer.
    if (!read.Serialize(const_cast<uint8_t*>(bytes), static_cast<int>(size), &offset, false))
        return false;
    *start = std::move(read);
    return true;
}
