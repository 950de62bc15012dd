// See TileHighlight.h.
#include "world/TileHighlight.h"

#include "engine/core/Log.h"
#include "engine/util/FieldMover.h"

#include <algorithm>
#include <limits>

// Keeps the marked tile with its expiry and the list of further tiles, and moves that list to and
// from bytes. ReadTiles is a checked front for SerializeTiles, which handles both directions; the
// marked tile and expiry are set separately and are not in those bytes.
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
    // A longer buffer is read as far as an int reaches, which no list of kMaxTiles passes.
    const size_t bufferSize = std::min(size, static_cast<size_t>(std::numeric_limits<int>::max()));
    if (!data || *offset > bufferSize) {
        LogMessage("Tile highlight: no tile count in %zu bytes", size);
        return false;
    }
    int at = static_cast<int>(*offset);
    // The reader never writes through the buffer.
    if (!SerializeTiles(const_cast<uint8_t*>(data), static_cast<int>(bufferSize), &at, false))
        return false;
    *offset = static_cast<size_t>(at);
    return true;
}

bool TileHighlight::SerializeTiles(uint8_t* buffer, int bufferSize, int* offset, bool write)
{
    const int start = *offset;
    FieldMover f(buffer, bufferSize, offset, write);
    uint32_t count = static_cast<uint32_t>(m_tiles.size());
    f.Value(count);
    if (!f.Ok()) {
        LogMessage("Tile highlight: no tile count in %d bytes", bufferSize);
        *offset = start;
        return false;
    }
    // Checked before the vector below is sized, so a count such as 0xFFFFFFFF is refused without
    // an allocation. Both limits apply to reading only.
    if (!write && (count > kMaxTiles || !f.CountFits(count, 4))) {
        LogMessage("Tile highlight: %u tiles do not fit the %lld bytes that follow", count,
                   static_cast<long long>(f.Remaining()));
        *offset = start;
        return false;
    }
    // Reading fills a separate vector that replaces the member only after every value has arrived;
    // a failure halfway thus leaves the old list whole.
    std::vector<int32_t> read(write ? 0 : count);
    for (int32_t& tile : write ? m_tiles : read)
        f.Value(tile);
    if (!f.Ok()) {
        *offset = start;
        return false;
    }
    if (!write)
        m_tiles = std::move(read);
    return true;
}
