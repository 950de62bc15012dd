// The place before each tile record of a tile updates record's list: the cell's x and y, an i32 each.
// An x of kEndOfTileList ends the list and carries no y.
#pragma once

#include <cstdint>

inline constexpr int32_t kEndOfTileList = -1;

struct TileListPlace {
    int32_t x = kEndOfTileList;
    int32_t y = 0;

    bool IsEnd() const { return x == kEndOfTileList; }
    // Moves the place in the direction of the call at `*offset` of a buffer of `bufferSize` bytes;
    // writing with a null buffer measures it (FieldMover.h). False when it does not fit.
    bool Serialize(uint8_t* buffer, int bufferSize, int* offset, bool write);
};
