// See TileHighlight.h.
#include "world/TileHighlight.h"

#include "engine/core/Log.h"
#include "engine/util/LittleEndian.h"

void TileHighlight::Reset()
{
    m_tileIndex = -1;
    m_expiry = 0;
    m_tiles.clear();
}

void TileHighlight::Set(int32_t tileIndex, uint32_t expiry)
{
    m_tileIndex = tileIndex;
    m_expiry = expiry;
}

bool TileHighlight::ReadTiles(const uint8_t* data, size_t size, size_t* offset)
{
    if (!data || *offset > size || size - *offset < 4) {
        LogMessage("Tile highlight: no tile count in %zu bytes", size);
        return false;
    }
    const uint32_t count = ReadU32LE(data + *offset);
    const size_t left = size - *offset - 4;
    if (count > kMaxTiles || count > left / 4) {
        LogMessage("Tile highlight: %u tiles do not fit the %zu bytes that follow", count, left);
        return false;
    }
    *offset += 4;
    std::vector<int32_t> tiles(count);
    for (uint32_t i = 0; i < count; ++i, *offset += 4)
        tiles[i] = static_cast<int32_t>(ReadU32LE(data + *offset));
    m_tiles = std::move(tiles);
    return true;
}
