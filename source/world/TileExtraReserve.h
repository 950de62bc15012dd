// The extras of a grid's tiles as the grid is read anew: each renewed tile leaves its extra here and
// the records that carry or make one take it back, renewed, with the storage of its texts and lists,
// so a load over an earlier grid makes and frees no extras of its own.
#pragma once

#include "world/TileExtra.h"

#include <memory>
#include <utility>
#include <vector>

class TileExtraReserve {
public:
    // Keeps the extra (null does nothing). In line: a read asks it of every tile.
    void Keep(std::unique_ptr<TileExtra> extra)
    {
        if (extra)
            m_kept.push_back(std::move(extra));
    }
    // An extra as a new one is: the last one kept, renewed, or else a new one.
    std::unique_ptr<TileExtra> Take();
    // The extras no record took are destroyed.
    void Clear() { m_kept.clear(); }

private:
    std::vector<std::unique_ptr<TileExtra>> m_kept;
};
