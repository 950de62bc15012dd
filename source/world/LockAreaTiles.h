// The tiles a lock governs, as the extra data of a lock area record carries them: as many u16 tile
// indices as the record's count says (its target net id).
#pragma once

#include <cstdint>
#include <vector>

struct LockAreaTiles {
    std::vector<uint16_t> tiles;

    // Moves the indices in the direction of the call at `*offset` of a buffer of `bufferSize` bytes;
    // writing with a null buffer measures them (FieldMover.h). Reading takes `count` indices, or as
    // many as the bytes left hold when they end first; writing moves every index it has.
    bool Serialize(uint8_t* buffer, int bufferSize, int* offset, bool write, uint32_t count);
};
