// The outline lists; see OutlineLists.h.
#include "world/OutlineLists.h"

#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "world/Tile.h"
#include "world/WorldTileMap.h"

#include <algorithm>
#include <map>

namespace {

// Turns the map's tiles into lists of tile indexes with cap flags, worked out afresh on each call.
// Each builder first collects its source tiles, then what they cover. The range builder keeps a
// source as a row and an inclusive span of x and tests the whole map against those spans; the row
// and column builders gather into an ordered map keyed by tile index, which merges sources that
// share a line.
struct RangeSource {
    int32_t y;
    int32_t from;
    int32_t to;
};

// Entries by tile index, in index order.
std::vector<OutlineEntry> ToOutlineList(const std::map<int32_t, uint8_t>& covered)
{
    std::vector<OutlineEntry> list;
    list.reserve(covered.size());
    for (const auto& [index, caps] : covered)
        list.push_back({index, caps});
    return list;
}

// The 9270 tiles switched to whole rows (`rows`) or whole columns.
std::vector<const Tile*> LineSources(const WorldTileMap& map, bool rows)
{
    std::vector<const Tile*> sources;
    if (!GetItemInfoManager()->GetItem(kLineOutlineItem))
        return sources;
    for (int32_t i = 0; i < map.GetTileCount(); ++i) {
        const Tile* tile = map.GetTileByIndex(i);
        const bool isRow = (tile->m_flags & TILEFLAG_ON) != 0;
        // Without TILEFLAG_PUBLIC the tile gives no line at all; with it, TILEFLAG_ON picks the
        // row over the column, so one tile is never a source for both.
        if (tile->GetVisibleForeground() == kLineOutlineItem && (tile->m_flags & TILEFLAG_PUBLIC) != 0 && isRow == rows)
            sources.push_back(tile);
    }
    return sources;
}

}  // namespace

std::vector<OutlineEntry> BuildRangeOutlineList(const WorldTileMap& map)
{
    const ItemInfo* item = GetItemInfoManager()->GetItem(kRangeOutlineItem);
    if (!item)
        return {};
    // A range from the item database may be anything the int holds; no range reaches past the map.
    const int32_t reach = std::clamp(item->effectRange, 0, map.GetWidth());
    std::vector<RangeSource> sources;
    for (int32_t i = 0; i < map.GetTileCount(); ++i) {
        const Tile* tile = map.GetTileByIndex(i);
        if (tile->GetVisibleForeground() != kRangeOutlineItem)
            continue;
        const int32_t x = tile->m_x;
        // With a reach of 3, a source at x 10 covers 11 to 13, or 7 to 9 when flipped, never its
        // own tile. A reach of 0 gives a span that ends before it starts and covers nothing.
        if ((tile->m_flags & TILEFLAG_FLIPPED) != 0)
            sources.push_back({tile->m_y, x - reach, x - 1});
        else
            sources.push_back({tile->m_y, x + 1, x + reach});
    }
    std::vector<OutlineEntry> list;
    if (sources.empty())
        return list;
    for (int32_t i = 0; i < map.GetTileCount(); ++i) {
        const Tile* tile = map.GetTileByIndex(i);
        bool covered = false;
        uint8_t caps = 0;
        // Spans may overlap: the caps merge and the tile is still listed once, so spans 5 to 7 and
        // 7 to 9 leave tile 7 with both caps.
        for (const RangeSource& source : sources) {
            if (tile->m_y != source.y || tile->m_x < source.from || tile->m_x > source.to)
                continue;
            covered = true;
            if (tile->m_x == source.from)
                caps |= kOutlineCapLeft;
            else if (tile->m_x == source.to)
                caps |= kOutlineCapRight;
        }
        if (covered)
            list.push_back({tile->m_index, caps});
    }
    return list;
}

std::vector<OutlineEntry> BuildRowOutlineList(const WorldTileMap& map)
{
    const int32_t width = map.GetWidth();
    std::map<int32_t, uint8_t> covered;
    for (const Tile* source : LineSources(map, true)) {
        for (int32_t x = 0; x < width; ++x) {
            // The lookup adds a missing tile with no caps, so the tiles between the ends are
            // listed too. At width 100, x 5 on row 2 is index 205.
            uint8_t& caps = covered[source->m_y * width + x];
            if (x == 0)
                caps |= kOutlineCapLeft;
            if (x == width - 1)
                caps |= kOutlineCapRight;
        }
    }
    return ToOutlineList(covered);
}

std::vector<OutlineEntry> BuildColumnOutlineList(const WorldTileMap& map)
{
    const int32_t width = map.GetWidth();
    const int32_t height = map.GetHeight();
    std::map<int32_t, uint8_t> covered;
    for (const Tile* source : LineSources(map, false)) {
        for (int32_t y = 0; y < height; ++y) {
            uint8_t& caps = covered[source->m_x + y * width];
            if (y == 0)
                caps |= kOutlineCapTop;
            if (y == height - 1)
                caps |= kOutlineCapBottom;
        }
    }
    return ToOutlineList(covered);
}
