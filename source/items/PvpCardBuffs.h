// The buffs of a card battle's command 4, its extra data: as many entries as the record's count says,
// each three i32 values. Read whole or not at all.
#pragma once

#include <cstdint>
#include <vector>

struct PvpCardBuff {
    // An entry queues a buff only when this is above 0.
    int32_t value = 0;
    // The effect selector (PvpCardAction's valueB).
    int32_t effect = 0;
    // The buff shows only when this is above 0.
    int32_t show = 0;
};

struct PvpCardBuffs {
    std::vector<PvpCardBuff> entries;

    // Moves the entries in the direction of the call at `*offset` of a buffer of `bufferSize` bytes;
    // writing with a null buffer measures them (FieldMover.h). Reading takes `count` entries, and
    // refuses (false, no entries) a count the bytes left cannot hold.
    bool Serialize(uint8_t* buffer, int bufferSize, int* offset, bool write, uint32_t count);
};
