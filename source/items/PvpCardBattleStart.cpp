// See PvpCardBattleStart.h.
#include "items/PvpCardBattleStart.h"

#include "engine/util/FieldMover.h"

#include <limits>

// Moves the start message between its struct and bytes with one field list for both directions, so
// the order of the calls is the message's layout and changing it breaks both.
bool PvpCardBattleStart::Serialize(uint8_t* buffer, int bufferSize, int* offset, bool write)
{
    FieldMover move(buffer, bufferSize, offset, write);
    for (PvpCardBattleStartSide& side : sides) {
        move.Text(side.name);
        move.Value(side.netId);
        move.Value(side.reserved);
        move.Value(side.health);
        move.Value(side.maxHealth);
    }
    return move.Ok();
}

bool ReadPvpCardBattleStart(const uint8_t* bytes, size_t size, PvpCardBattleStart* start)
{
    if (!bytes || size > static_cast<size_t>(std::numeric_limits<int>::max()))
        return false;
    // Read into a local first, so a message cut short leaves the caller's `start` untouched.
    PvpCardBattleStart read;
    int offset = 0;
    // The reader never writes through the buffer.
    if (!read.Serialize(const_cast<uint8_t*>(bytes), static_cast<int>(size), &offset, false))
        return false;
    *start = std::move(read);
    return true;
}
