// Fuzzes the list of the server's tile highlight record: a count and that many tile indices, read
// from whatever extra data the record carries. No data may read past its end or allocate for a
// count it cannot hold; a refused list leaves the earlier one.
#include "fuzz/engine/QuietLog.h"
#include "source/world/TileHighlight.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TileHighlight highlight;
    highlight.m_tiles = {7};
    size_t offset = 0;
    const bool read = highlight.ReadTiles(data, size, &offset);
    if (offset > size || (read && highlight.m_tiles.size() * 4 + 4 != offset) ||
        (!read && (offset != 0 || highlight.m_tiles.size() != 1)))
        std::abort();
    return 0;
}
