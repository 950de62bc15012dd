// The tiles the server marks for half a minute: one tile drawn with the overlay's first cell and a
// list of further tiles with its second. The world renderer keeps one and draws it on top of the
// world; the game logic sets it from the server's highlight record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TileHighlight {
public:
    // How long a highlight shows.
    static constexpr uint32_t kLifeMs = 30000;
    // The most further tiles a record may list (a world has at most this many tiles).
    static constexpr uint32_t kMaxTiles = 65536;

    void Reset();
    void Set(int32_t tileIndex, uint32_t expiry);
    // Reads a little-endian 32-bit count and that many 32-bit tile indices from `data` of `size`
    // bytes at `*offset`, advancing it, and replaces the list. A count the data cannot hold is
    // refused with a log line and leaves the list as it was; false then.
    [[nodiscard]] bool ReadTiles(const uint8_t* data, size_t size, size_t* offset);
    // The list in the direction of the call at `*offset` of a buffer of `bufferSize` bytes (the form
    // ReadTiles reads); writing with a null buffer measures it (FieldMover.h). A refused read leaves
    // the list and the offset as they were.
    bool SerializeTiles(uint8_t* buffer, int bufferSize, int* offset, bool write);

    int32_t m_tileIndex = -1;
    uint32_t m_expiry = 0;
    std::vector<int32_t> m_tiles;
};
