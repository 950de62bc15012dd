// Searches over the tile grid: the A* path between two tiles that PvE NPCs follow, and the largest
// square of effect backgrounds around a tile.
#include "world/WorldTileMap.h"

#include "world/ItemTypes.h"

#include <algorithm>
#include <cstdlib>
#include <queue>

namespace {

// Estimate has these costs built in, so they change together: its factor 2 is the straight step,
// and the min it subtracts is the 1 a diagonal (3) saves over two straight steps (4).
constexpr float kStraightCost = 2.0f;
constexpr float kDiagonalCost = 3.0f;

// 2 x (dx + dy) - min(dx, dy): the step costs' own measure, so the estimate never overshoots.
float Estimate(const Tile& a, const Tile& b)
{
    // For dx = 3 and dy = 1 this gives 2 * 4 - 1 = 7, which is one diagonal step (3) and two
    // straight ones (4).
    const int32_t dx = std::abs(a.m_x - b.m_x);
    const int32_t dy = std::abs(a.m_y - b.m_y);
    return static_cast<float>(2 * (dx + dy) - std::min(dx, dy));
}

struct PathNode {
    Tile* tile;
    // Nodes are only appended during a search, so an index stays valid when the vector grows,
    // where a pointer would not.
    int32_t parent;  // index into the closed nodes; -1 for the start
    float g;
    float f;
};

// An open node in the heap: the smallest f first, and of equal ones the one added first, which is
// the order a walk over the open list in insertion order would find them in.
struct OpenEntry {
    float f;
    uint64_t order;
    size_t node;

    // std::greater turns the priority queue, which otherwise puts the largest on top, into one
    // that pops the smallest entry.
    bool operator>(const OpenEntry& other) const
    {
        if (f != other.f)
            return f > other.f;
        return order > other.order;
    }
};

// Notes what a search read into its PathReach, when it was given one.
class ReachNotes {
public:
    // Clears the caller's record at once, so results of an earlier search don't survive even when
    // FindPath returns early.
    ReachNotes(PathReach* reach, int32_t width, int32_t height, size_t tileCount) : m_reach(reach)
    {
        if (m_reach == nullptr)
            return;
        *m_reach = PathReach{};
        m_reach->width = width;
        m_reach->height = height;
        m_reach->reached.assign(tileCount, false);
    }
    void Reached(const Tile& tile)
    {
        if (m_reach != nullptr)
            m_reach->reached[tile.m_index] = true;
    }
    void Wall(const Tile& tile)
    {
        if (m_reach != nullptr)
            m_reach->walls.push_back(tile.m_index);
    }
    void Gap(const Tile& tile)
    {
        if (m_reach != nullptr)
            m_reach->gaps.push_back(tile.m_index);
    }
    // The search ran out of tiles to try.
    bool Exhausted()
    {
        // Returns false either way, so that FindPath can hand the result on as its own "no path"
        // answer.
        if (m_reach == nullptr)
            return false;
        m_reach->complete = true;
        // The same wall or gap is noted from several tiles around it; sorting first brings the
        // duplicates together for unique.
        for (std::vector<uint16_t>* list : {&m_reach->walls, &m_reach->gaps}) {
            std::sort(list->begin(), list->end());
            list->erase(std::unique(list->begin(), list->end()), list->end());
        }
        return false;
    }

private:
    PathReach* m_reach;
};

}  // namespace

// Tells whether the tiles that barred steps in the recorded search still do: walls must still
// block, gaps must still not. It doesn't look at complete, which the caller has to check for
// itself.
bool PathReach::StillHolds(const WorldTileMap& map) const
{
    // Must come first: the stored indices only mean the same tiles in a grid of the same shape.
    if (map.GetWidth() != width || map.GetHeight() != height || static_cast<size_t>(map.GetTileCount()) != reached.size())
        return false;
    for (const uint16_t index : walls) {
        if (!map.GetTileByIndex(index)->IsPlainBlocking())
            return false;
    }
    for (const uint16_t index : gaps) {
        if (map.GetTileByIndex(index)->IsPlainBlocking())
            return false;
    }
    return true;
}

// On success path runs backwards, from the goal to the tile after the start, and leaves the start
// out; when start and goal are the same tile it is empty. The list first is only ever cleared.
bool WorldTileMap::FindPath(Tile* start, Tile* goal, std::vector<Tile*>* first, std::vector<Tile*>* path, bool walking,
                            bool level, PathReach* reach)
{
    first->clear();
    path->clear();
    ReachNotes notes(reach, m_width, m_height, m_tiles.size());
    if (start == nullptr || goal == nullptr)
        return false;
    if (start == goal)
        return true;
    if (goal->IsPlainBlocking())
        return false;

    // A mark counts only if it carries the current search number, so a new search needs no
    // clearing of the whole array. Only a changed tile count rebuilds it.
    if (m_pathMarks.size() != m_tiles.size()) {
        m_pathMarks.assign(m_tiles.size(), PathMark{});
        m_pathSearch = 0;
    }
    ++m_pathSearch;
    ++m_pathSearchCount;
    auto mark = [this](const Tile& tile) -> PathMark& {
        PathMark& m = m_pathMarks[static_cast<size_t>(&tile - m_tiles.data())];
        if (m.search != m_pathSearch)
            m = PathMark{m_pathSearch, false, false, 0.0f};
        return m;
    };
    // The side test for diagonal steps. Tiles outside the grid are not noted, as StillHolds covers
    // them by comparing the grid's size.
    auto openable = [this, &notes](int32_t x, int32_t y) {
        const Tile* tile = GetTile(x, y);
        if (tile == nullptr)
            return false;
        if (tile->IsPlainBlocking()) {
            notes.Wall(*tile);
            return false;
        }
        return true;
    };

    std::vector<PathNode> nodes;
    size_t closedCount = 0;
    std::priority_queue<OpenEntry, std::vector<OpenEntry>, std::greater<>> open;
    uint64_t order = 0;
    // The start's f of 0 is below the f of any later route back to it, so it is never queued again
    // and the parent chain always ends there.
    nodes.push_back({start, -1, 0.0f, 0.0f});
    open.push({0.0f, order++, 0});
    mark(*start).open = true;

    // Each tile is closed at most once while the estimate is consistent; the bound keeps the walk
    // finite whatever the grid.
    const size_t maxClosed = m_tiles.size() + 1;
    // y grows downwards. Walking never climbs: it tries dy 0 and 1, or only 0 when level;
    // otherwise dy runs from -1 to 1, giving at most the eight successors the arrays hold.
    const int32_t yFirst = walking ? 0 : -1;
    const int32_t yLast = (walking && level) ? 0 : 1;

    while (!open.empty()) {
        if (closedCount >= maxClosed)
            return false;
        const size_t currentNode = open.top().node;
        open.pop();
        // A copy, because the push_back further down may move the nodes in memory.
        const PathNode current = nodes[currentNode];
        PathMark& currentMark = mark(*current.tile);
        currentMark.open = false;
        // Keeps the lowest f the tile was closed with; a later route has to beat it to queue the
        // tile again.
        currentMark.closedF = currentMark.closed ? std::min(currentMark.closedF, current.f) : current.f;
        currentMark.closed = true;
        ++closedCount;
        notes.Reached(*current.tile);

        const int32_t x = current.tile->m_x;
        const int32_t y = current.tile->m_y;
        Tile* successors[8];
        float costs[8];
        int32_t successorCount = 0;
        for (int32_t dx = -1; dx <= 1; ++dx) {
            for (int32_t dy = yFirst; dy <= yLast; ++dy) {
                if (dx == 0 && dy == 0)
                    continue;
                Tile* next = GetTile(x + dx, y + dy);
                if (next == nullptr)
                    continue;
                if (next->IsPlainBlocking()) {
                    notes.Wall(*next);
                    continue;
                }
                // A queued tile keeps the entry it has, so no tile is in the heap twice.
                if (mark(*next).open)
                    continue;
                const bool diagonal = dx != 0 && dy != 0;
                // A diagonal step needs both tiles at its corner free. The test stops at the first
                // wall, and noting that one is enough: while it stands, the step stays barred.
                if (diagonal && (!openable(x + dx, y) || !openable(x, y + dy)))
                    continue;
                // Here a step must end on a blocking tile. One that doesn't block is noted as a
                // gap, since filling it would open the step; the bottom row has nothing below and
                // is never entered.
                if (walking && !level) {
                    const Tile* below = GetTile(x + dx, y + dy + 1);
                    if (below == nullptr)
                        continue;
                    if (!below->IsPlainBlocking()) {
                        notes.Gap(*below);
                        continue;
                    }
                }
                successors[successorCount] = next;
                costs[successorCount] = diagonal ? kDiagonalCost : kStraightCost;
                ++successorCount;
            }
        }
        if (successorCount == 0)
            return false;

        for (int32_t i = 0; i < successorCount; ++i) {
            Tile* next = successors[i];
            // The search ends as soon as an expanded tile has the goal beside it, so the goal
            // itself is never queued.
            if (next == goal) {
                path->push_back(goal);
                for (int32_t n = static_cast<int32_t>(currentNode); nodes[static_cast<size_t>(n)].tile != start;
                     n = nodes[static_cast<size_t>(n)].parent)
                    path->push_back(nodes[static_cast<size_t>(n)].tile);
                return true;
            }
            const float g = current.g + costs[i];
            const float f = g + Estimate(*next, *goal);
            PathMark& nextMark = mark(*next);
            if (nextMark.closed && nextMark.closedF <= f)
                continue;
            nodes.push_back({next, static_cast<int32_t>(currentNode), g, f});
            open.push({f, order++, nodes.size() - 1});
            nextMark.open = true;
        }
    }
    return notes.Exhausted();
}

// Returns the side of the square, 3, 2 or 1, and its centre in world units; 0 leaves x and y
// untouched.
int32_t WorldTileMap::FindBackgroundSquare(const Tile* tile, int32_t* x, int32_t* y) const
{
    if (tile == nullptr || !(tile->HasExtraOfType(25) || tile->HasExtraOfType(61)))
        return 0;
    auto allEffect = [this](int32_t left, int32_t top, int32_t side) {
        for (int32_t cx = left; cx < left + side; ++cx) {
            for (int32_t cy = top; cy < top + side; ++cy) {
                const Tile* cell = GetTile(cx, cy);
                // A cell outside the grid fails, so a square never reaches over the border.
                if (cell == nullptr || cell->m_background != kItemEffectBackground)
                    return false;
            }
        }
        return true;
    };
    auto answer = [x, y](int32_t px, int32_t py, int32_t size) {
        // The centre is written only when both pointers are given.
        if (x != nullptr && y != nullptr) {
            *x = px;
            *y = py;
        }
        return size;
    };
    const int32_t tx = tile->m_x;
    const int32_t ty = tile->m_y;
    // Every corner tried gives a square that contains the tile; the leftmost column wins, then the
    // topmost row.
    for (int32_t c = tx - 2; c <= tx; ++c) {
        for (int32_t r = ty - 2; r <= ty; ++r) {
            if (allEffect(c, r, 3))
                return answer(c * 32 + 48, r * 32 + 48, 3);
        }
    }
    for (int32_t c = tx - 1; c <= tx; ++c) {
        for (int32_t r = ty - 1; r <= ty; ++r) {
            // For two tiles the centre is their shared edge: from column 4, (4 + 1) * 32 = 160.
            if (allEffect(c, r, 2))
                return answer((c + 1) * 32, (r + 1) * 32, 2);
        }
    }
    // Size 1 is the fallback, given without testing the tile's own background.
    const CL_Vec2<float> centre = tile->GetCenterPos();
    return answer(static_cast<int32_t>(centre.x), static_cast<int32_t>(centre.y), 1);
}
