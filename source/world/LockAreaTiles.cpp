// See LockAreaTiles.h.
#include "world/LockAreaTiles.h"

#include "engine/util/FieldMover.h"

#include <algorithm>

// Reading sizes the vector from the bytes left before moving any element, so a huge count cannot
// force a huge allocation; 7 bytes give at most 3 indices.
bool LockAreaTiles::Serialize(uint8_t* buffer, int bufferSize, int* offset, bool write, uint32_t count)
{
    FieldMover f(buffer, bufferSize, offset, write);
    if (!write)
        tiles.assign(static_cast<size_t>(std::min<int64_t>(count, std::max<int64_t>(f.Remaining(), 0) / 2)), 0);
    for (uint16_t& tile : tiles)
        f.Value(tile);
    return f.Ok();
}
