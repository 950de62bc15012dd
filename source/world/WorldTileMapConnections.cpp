// Tile connection frames: for every tile, the sprite frame of its foreground and of its background
// by the neighbours each joins, chosen by the item's spread type. The connection tests read only
// items, flags and flip bits, never frames, so the order in which tiles are updated does not matter.
#include "world/BlobFrameTable.h"
#include "world/TileItemTraits.h"
#include "world/TileJoinRules.h"
#include "world/World.h"
#include "world/WorldTileMap.h"

#include <algorithm>
#include <iterator>

namespace {

// The foreground test's sides, the bit numbers of the join rules' sides.
constexpr int32_t kSideLevel = 0;
constexpr int32_t kSideBelow = 1;
constexpr int32_t kSideAbove = 2;
static_assert(kJoinBeside == 1u << kSideLevel && kJoinBelow == 1u << kSideBelow && kJoinAbove == 1u << kSideAbove);

// Which pairs the background test knows: all, or the narrower sets of the four-way frame's south
// and north tests; the bit numbers of the join rules' tests.
constexpr int32_t kPairsAll = 0;
constexpr int32_t kPairsFourWaySouth = 1;
constexpr int32_t kPairsFourWayNorth = 2;
static_assert(kJoinBackgroundAll == 1u << kPairsAll && kJoinBackgroundSouth == 1u << kPairsFourWaySouth &&
              kJoinBackgroundNorth == 1u << kPairsFourWayNorth);

struct Offset {
    int32_t dx;
    int32_t dy;
    uint8_t bit;
};

constexpr Offset kNeighbours[] = {
    {0, -1, kNeighbourN}, {1, -1, kNeighbourNE}, {1, 0, kNeighbourE},  {1, 1, kNeighbourSE},
    {0, 1, kNeighbourS},  {-1, 1, kNeighbourSW}, {-1, 0, kNeighbourW}, {-1, -1, kNeighbourNW},
};

// R D L U as bits 3 to 0 give the four-way frame.
constexpr int32_t kFourWayFrames[16] = {12, 11, 15, 8, 10, 9, 6, 4, 14, 7, 13, 2, 5, 3, 1, 0};

// Two sides: both, the first only, the second only, neither.
int32_t PairFrame(bool a, bool b, int32_t both, int32_t onlyA, int32_t onlyB, int32_t neither)
{
    if (a && b)
        return both;
    if (a)
        return onlyA;
    if (b)
        return onlyB;
    return neither;
}

// A glued foreground joins whatever lies beside it, when it shows an item of even id.
bool IsGluedForeground(uint16_t shown, uint16_t flags) { return shown != 0 && shown % 2 == 0 && (flags & TILEFLAG_GLUE) != 0; }

bool IsGluedForeground(const Tile& tile) { return IsGluedForeground(tile.GetVisibleForeground(), tile.m_flags); }

bool IsGluedBackground(const Tile& tile) { return tile.m_background != 0 && (tile.m_flags & TILEFLAG_GLUE) != 0; }

bool IsFlipped(const Tile& tile) { return (tile.m_flags & TILEFLAG_FLIPPED) != 0; }

bool InRange(int32_t id, int32_t first, int32_t last) { return id >= first && id <= last; }

// Whether a row of the join rules lets a foreground of `item` join a neighbour showing `shown` on
// `side`.
bool JoinsByRule(int32_t item, int32_t side, int32_t shown)
{
    const auto* rule = std::lower_bound(std::begin(kForegroundJoinRules), std::end(kForegroundJoinRules), item,
                                        [](const ForegroundJoinRule& r, int32_t id) { return r.item < id; });
    const uint8_t sideBit = static_cast<uint8_t>(1u << side);
    for (; rule != std::end(kForegroundJoinRules) && rule->item == item; ++rule) {
        if ((rule->sides & sideBit) != 0 && InRange(shown, rule->first, rule->last))
            return true;
    }
    return false;
}

bool BackgroundPair(int32_t own, int32_t neighbour, int32_t pairs)
{
    const uint8_t testBit = static_cast<uint8_t>(1u << pairs);
    return std::any_of(std::begin(kBackgroundJoinRules), std::end(kBackgroundJoinRules),
                       [&](const BackgroundJoinRule& rule) {
                           return rule.background == own && rule.neighbour == neighbour && (rule.tests & testBit) != 0;
                       });
}

// The foreground test on a neighbour tile (null outside the grid); inlined into the frame walks,
// which ask it for eight neighbours of every tile.
inline bool JoinsForeground(const Tile* neighbour, int32_t item, int32_t side)
{
    if (neighbour == nullptr || IsGluedForeground(*neighbour))
        return true;
    const int32_t shown = neighbour->GetVisibleForeground();
    if (shown == item)
        return true;
    if (item == kJoinsSteamItem)
        return neighbour->IsSteamTile();
    return JoinsByRule(item, side, shown);
}

inline bool JoinsBackground(const Tile* neighbour, int32_t background, int32_t onlyPairsOf)
{
    if (neighbour == nullptr || IsGluedBackground(*neighbour))
        return true;
    return neighbour->m_background == background || BackgroundPair(background, neighbour->m_background, onlyPairsOf);
}

// Unlike the other tests, the outside of the grid does not join steam.
bool JoinsSteam(const Tile* neighbour)
{
    if (neighbour == nullptr)
        return false;
    if (IsGluedForeground(*neighbour))
        return true;
    return neighbour->IsSteamTile() && neighbour->m_collisionType == 1 && neighbour->GetVisibleForeground() != 3498;
}

// The connection mask of the eight neighbours by `joins`.
template <class Joins>
uint8_t ConnectedNeighbours(const Tile* const (&neighbours)[8], Joins joins)
{
    uint8_t connected = 0;
    for (size_t i = 0; i < 8; ++i) {
        if (joins(neighbours[i]))
            connected |= kNeighbours[i].bit;
    }
    return connected;
}

}  // namespace

bool WorldTileMap::ConnectsForeground(int32_t x, int32_t y, int32_t item, int32_t side) const
{
    return JoinsForeground(GetTile(x, y), item, side);
}

bool WorldTileMap::ConnectsFacing(int32_t x, int32_t y, int32_t item, bool flip) const
{
    const Tile* neighbour = GetTile(x, y);
    if (neighbour == nullptr || IsGluedForeground(*neighbour))
        return true;
    return neighbour->GetVisibleForeground() == item && IsFlipped(*neighbour) == flip;
}

bool WorldTileMap::ConnectsSteam(int32_t x, int32_t y) const { return JoinsSteam(GetTile(x, y)); }

bool WorldTileMap::ConnectsBackground(int32_t x, int32_t y, int32_t background, int32_t onlyPairsOf) const
{
    return JoinsBackground(GetTile(x, y), background, onlyPairsOf);
}

bool WorldTileMap::ConnectsFacingBackground(int32_t x, int32_t y, int32_t background, bool flip) const
{
    const Tile* neighbour = GetTile(x, y);
    if (neighbour == nullptr || IsGluedBackground(*neighbour))
        return true;
    return neighbour->m_background == background && IsFlipped(*neighbour) == flip;
}

void WorldTileMap::GetNeighbours(int32_t x, int32_t y, const Tile* (&neighbours)[8]) const
{
    // Inside the border every neighbour lies in the grid, at a fixed distance in memory.
    if (x > 0 && y > 0 && x + 1 < m_width && y + 1 < m_height) {
        const Tile* centre = &m_tiles[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(m_width)];
        for (size_t i = 0; i < 8; ++i)
            neighbours[i] = centre + kNeighbours[i].dx + static_cast<std::ptrdiff_t>(kNeighbours[i].dy) * m_width;
        return;
    }
    for (size_t i = 0; i < 8; ++i)
        neighbours[i] = GetTile(x + kNeighbours[i].dx, y + kNeighbours[i].dy);
}

int32_t WorldTileMap::GetBlobFrame(const Tile* tile, int32_t mode) const
{
    const Tile* neighbours[8];
    GetNeighbours(tile->m_x, tile->m_y, neighbours);
    uint8_t connected = 0;
    if (mode == kBlobModeForeground) {
        const int32_t shown = tile->GetVisibleForeground();
        connected = ConnectedNeighbours(neighbours, [shown](const Tile* n) { return JoinsForeground(n, shown, kSideLevel); });
    } else if (mode == kBlobModeBackground) {
        const int32_t background = tile->m_background;
        connected = ConnectedNeighbours(neighbours, [background](const Tile* n) { return JoinsBackground(n, background, kPairsAll); });
    } else {
        connected = ConnectedNeighbours(neighbours, JoinsSteam);
    }
    return GetBlobFrameForNeighbours(connected);
}

int32_t WorldTileMap::GetFlagBlobFrame(int32_t x, int32_t y, uint16_t flagMask) const
{
    const Tile* neighbours[8];
    GetNeighbours(x, y, neighbours);
    return GetBlobFrameForNeighbours(ConnectedNeighbours(neighbours, [flagMask](const Tile* n) {
        return n == nullptr ? flagMask == TILEFLAG_BIT1024 : (n->m_flags & flagMask) != 0;
    }));
}

uint16_t WorldTileMap::ComputeFrame(const Tile& tile, int32_t item, bool background, const TileItemTraits& traits) const
{
    const int32_t spread = traits.SpreadType(item);
    const bool facingItem = traits.IsFacing(item);
    const uint16_t unchanged = background ? tile.m_backgroundFrame : tile.m_foregroundFrame;
    const int32_t x = tile.m_x;
    const int32_t y = tile.m_y;
    const bool flip = IsFlipped(tile);
    const int32_t shown = tile.GetVisibleForeground();

    // Level neighbours by the layer's plain test.
    auto joinsLevel = [&](int32_t dx) {
        return background ? ConnectsBackground(x + dx, y, item, kPairsAll) : ConnectsForeground(x + dx, y, item, kSideLevel);
    };
    auto horizontal = [&]() {
        const bool r = joinsLevel(1);
        const bool l = joinsLevel(-1);
        int32_t frame = PairFrame(r, l, 1, 0, 2, 3);
        if (r != l) {
            const Tile* above = GetTile(x, y - 1);
            const int32_t aboveShows = above != nullptr ? above->GetVisibleForeground() : 0;
            const bool aboveJoins = above == nullptr || IsGluedForeground(*above);
            if ((shown == 8984 && (aboveJoins || aboveShows == 8986)) ||
                (shown == 10476 && (aboveJoins || aboveShows == 10478)))
                frame = r ? 4 : 5;
        }
        return frame;
    };
    auto facingHorizontal = [&]() {
        bool r = false;
        bool l = false;
        if (background) {
            r = ConnectsFacingBackground(x + 1, y, item, flip);
            l = ConnectsFacingBackground(x - 1, y, item, flip);
        } else {
            r = ConnectsFacing(x + 1, y, item, flip);
            l = ConnectsFacing(x - 1, y, item, flip);
        }
        return flip ? PairFrame(r, l, 1, 2, 0, 3) : PairFrame(r, l, 1, 0, 2, 3);
    };
    auto vertical = [&](bool facing) {
        bool up = false;
        bool down = false;
        if (facing) {
            up = ConnectsFacing(x, y - 1, item, flip);
            down = ConnectsFacing(x, y + 1, item, flip);
        } else if (background) {
            up = ConnectsBackground(x, y - 1, item, kPairsAll);
            down = ConnectsBackground(x, y + 1, item, kPairsAll);
        } else {
            up = ConnectsForeground(x, y - 1, item, kSideAbove);
            down = ConnectsForeground(x, y + 1, item, kSideBelow);
        }
        return PairFrame(up, down, 1, 0, 2, 3);
    };
    auto fourWay = [&]() {
        bool r = false;
        bool d = false;
        bool l = false;
        bool u = false;
        if (background) {
            r = ConnectsBackground(x + 1, y, item, kPairsAll);
            l = ConnectsBackground(x - 1, y, item, kPairsAll);
            d = ConnectsBackground(x, y + 1, item, kPairsFourWaySouth);
            u = ConnectsBackground(x, y - 1, item, kPairsFourWayNorth);
        } else {
            r = ConnectsForeground(x + 1, y, item, kSideLevel);
            l = ConnectsForeground(x - 1, y, item, kSideLevel);
            d = ConnectsForeground(x, y + 1, item, kSideBelow);
            u = ConnectsForeground(x, y - 1, item, kSideAbove);
        }
        return kFourWayFrames[(r ? 8 : 0) | (d ? 4 : 0) | (l ? 2 : 0) | (u ? 1 : 0)];
    };
    auto diagonal = [&]() {
        const bool a = flip ? ConnectsFacing(x + 1, y + 1, item, flip) : ConnectsFacing(x - 1, y + 1, item, flip);
        const bool b = flip ? ConnectsFacing(x - 1, y - 1, item, flip) : ConnectsFacing(x + 1, y - 1, item, flip);
        return PairFrame(a, b, 1, 2, 0, 3);
    };
    auto hanging = [&]() {
        const Tile* below = GetTile(x, y + 1);
        if (below == nullptr || IsGluedForeground(*below) || below->GetVisibleForeground() == 3566)
            return 9;
        const Tile* west = GetTile(x - 1, y);
        const Tile* east = GetTile(x + 1, y);
        const bool wl = west != nullptr && west->GetVisibleForeground() == 3564;
        const bool wr = east != nullptr && east->GetVisibleForeground() == 3564;
        const bool r = joinsLevel(1);
        const bool l = joinsLevel(-1);
        if (wl && wr)
            return 6;
        if (wl)
            return r ? 4 : 7;
        if (wr)
            return l ? 5 : 8;
        return PairFrame(r, l, 1, 0, 2, 3);
    };

    if (traits.GetConnection(item, background).rule == TileItemTraits::kNoFrame)
        return 0;
    switch (spread) {
    case 2:
        return static_cast<uint16_t>(GetBlobFrame(&tile, background ? kBlobModeBackground : kBlobModeForeground));
    case 3:
        return static_cast<uint16_t>(facingItem ? facingHorizontal() : horizontal());
    case 5:
        return static_cast<uint16_t>(fourWay());
    case 7:
        return static_cast<uint16_t>(vertical(facingItem && !background));
    case 8:
        return static_cast<uint16_t>(hanging());
    case 10:
        return static_cast<uint16_t>(background ? facingHorizontal() : diagonal());
    default:
        return unchanged;
    }
}

void WorldTileMap::UpdateConnections(Tile* tile)
{
    if (tile != nullptr)
        UpdateConnections(*tile, TileItemTraits::Current());
}

void WorldTileMap::UpdateConnections(Tile& tile, const TileItemTraits& traits)
{
    tile.m_foregroundFrame = ComputeFrame(tile, tile.GetVisibleForeground(), false, traits);
    tile.m_backgroundFrame = ComputeFrame(tile, tile.m_background, true, traits);
}

void WorldTileMap::UpdateTileConnections(int32_t x, int32_t y, bool withNeighbourhood)
{
    const int32_t cx = static_cast<uint16_t>(x);
    const int32_t cy = static_cast<uint16_t>(y);
    if (!withNeighbourhood) {
        UpdateConnections(GetTile(cx, cy));
        return;
    }
    UpdateNeighbourhoodConnections(cx, cy);
}

void WorldTileMap::UpdateNeighbourhoodConnections(int32_t x, int32_t y)
{
    for (int32_t cx = x - 1; cx <= x + 1; ++cx) {
        for (int32_t cy = y - 1; cy <= y + 1; ++cy)
            UpdateConnections(GetTile(cx, cy));
    }
}

void WorldTileMap::UpdateAllConnections() { UpdateFramesOfGrid(TileItemTraits::Current()); }

namespace {

// A neighbour's item that joins whatever tile is beside it: its glue mark, or the outside.
constexpr uint16_t kJoinsAll = 0xFFFF;

// One layer's rows of the whole-grid pass: the shown items and glue marks of the row above, the row
// and the row below the one whose frames are worked out, each with a cell outside the grid before
// the first column and after the last; and per cell of the row, the two partners of its item.
struct LayerRows {
    const uint16_t* items[3];
    const uint16_t* glue[3];
    const uint16_t* partners[2];
};

// Bit i of masks[x] tells whether the neighbour of cell x in the direction of connection-mask bit i
// joins it: it shows the cell's item or one of the item's partners, is glued, or lies outside. One
// pass of plain comparisons over the row, which the compiler turns into vector code.
void JoiningNeighbours(const LayerRows& rows, int32_t width, uint8_t* masks)
{
    const uint16_t* const up = rows.items[0];
    const uint16_t* const row = rows.items[1];
    const uint16_t* const down = rows.items[2];
    const uint16_t* const upGlue = rows.glue[0];
    const uint16_t* const rowGlue = rows.glue[1];
    const uint16_t* const downGlue = rows.glue[2];
    for (int32_t x = 0; x < width; ++x) {
        const uint16_t own = row[x + 1];
        const uint16_t a = rows.partners[0][x];
        const uint16_t b = rows.partners[1][x];
        const auto joins = [own, a, b](uint16_t item, uint16_t glue, uint8_t bit) {
            return static_cast<uint8_t>(((item == own) | (item == a) | (item == b) | (glue != 0)) ? bit : 0);
        };
        masks[x] = static_cast<uint8_t>(
            joins(up[x + 1], upGlue[x + 1], kNeighbourN) | joins(up[x + 2], upGlue[x + 2], kNeighbourNE) |
            joins(row[x + 2], rowGlue[x + 2], kNeighbourE) | joins(down[x + 2], downGlue[x + 2], kNeighbourSE) |
            joins(down[x + 1], downGlue[x + 1], kNeighbourS) | joins(down[x], downGlue[x], kNeighbourSW) |
            joins(row[x], rowGlue[x], kNeighbourW) | joins(up[x], upGlue[x], kNeighbourNW));
    }
}

}  // namespace

void WorldTileMap::UpdateFramesOfGrid(const TileItemTraits& traits)
{
    BeginFramesOfGrid();
    for (int32_t y = 0; y < m_height; ++y)
        FrameRowFilled(y, traits);
    FinishFramesOfGrid(traits);
}

// The frames of a row come from its neighbours' items alone, so a pass over the grid keeps three
// rows of items and glue marks per layer, and works out a row's frames once the row below it is in.
uint16_t* WorldTileMap::FrameRow(int layer, bool glue, int32_t y)
{
    const auto stride = static_cast<size_t>(m_width) + 2;
    const auto slot = static_cast<size_t>((y + 3) % 3);
    return m_frameRows.data() + ((static_cast<size_t>(layer) * 2 + (glue ? 1 : 0)) * 3 + slot) * stride;
}

void WorldTileMap::BeginFramesOfGrid()
{
    m_frameRows.resize(12 * (static_cast<size_t>(m_width) + 2));
    FillFrameRow(-1);
}

void WorldTileMap::FrameRowFilled(int32_t y, const TileItemTraits& traits)
{
    FillFrameRow(y);
    if (y > 0)
        UpdateFramesOfRow(y - 1, traits);
}

void WorldTileMap::FinishFramesOfGrid(const TileItemTraits& traits)
{
    FillFrameRow(m_height);
    if (m_height > 0)
        UpdateFramesOfRow(m_height - 1, traits);
}

void WorldTileMap::FillFrameRow(int32_t y)
{
    const auto stride = static_cast<size_t>(m_width) + 2;
    uint16_t* const shown[2] = {FrameRow(0, false, y), FrameRow(1, false, y)};
    uint16_t* const glued[2] = {FrameRow(0, true, y), FrameRow(1, true, y)};
    // A grid without columns holds no tiles: its rows are all border.
    if (y < 0 || y >= m_height || m_width == 0) {
        for (int layer = 0; layer < 2; ++layer) {
            std::fill_n(shown[layer], stride, uint16_t{0});
            std::fill_n(glued[layer], stride, kJoinsAll);
        }
        return;
    }
    for (int layer = 0; layer < 2; ++layer) {
        shown[layer][0] = shown[layer][stride - 1] = 0;
        glued[layer][0] = glued[layer][stride - 1] = kJoinsAll;
    }
    const Tile* const tiles = &m_tiles[static_cast<size_t>(y) * static_cast<size_t>(m_width)];
    for (size_t x = 0; x + 2 < stride; ++x) {
        const Tile& tile = tiles[x];
        const uint16_t foreground = tile.GetVisibleForeground();
        shown[0][x + 1] = foreground;
        glued[0][x + 1] = IsGluedForeground(foreground, tile.m_flags) ? kJoinsAll : 0;
        shown[1][x + 1] = tile.m_background;
        glued[1][x + 1] = IsGluedBackground(tile) ? kJoinsAll : 0;
    }
}

void WorldTileMap::UpdateFramesOfRow(int32_t y, const TileItemTraits& traits)
{
    const auto width = static_cast<size_t>(m_width);
    if (width == 0)
        return;
    uint16_t partners[2][2][kMaxGridSide];
    uint8_t masks[2][kMaxGridSide];
    TileItemTraits::FrameRule rules[2][kMaxGridSide];
    for (int layer = 0; layer < 2; ++layer) {
        const bool background = layer == 1;
        const uint16_t* const row = FrameRow(layer, false, y);
        for (size_t x = 0; x < width; ++x) {
            const TileItemTraits::Connection& connection = traits.GetConnection(row[x + 1], background);
            partners[layer][0][x] = connection.partners[0];
            partners[layer][1][x] = connection.partners[1];
            rules[layer][x] = connection.rule;
        }
        const LayerRows rows{{FrameRow(layer, false, y - 1), row, FrameRow(layer, false, y + 1)},
                             {FrameRow(layer, true, y - 1), FrameRow(layer, true, y), FrameRow(layer, true, y + 1)},
                             {partners[layer][0], partners[layer][1]}};
        JoiningNeighbours(rows, m_width, masks[layer]);
    }
    // A tile's frame by its layer's rule.
    const auto frame = [&](const Tile& tile, int32_t item, int layer, size_t x) -> uint16_t {
        switch (rules[layer][x]) {
        case TileItemTraits::kNoFrame: return 0;
        case TileItemTraits::kBlobByItem: return static_cast<uint16_t>(GetBlobFrameForNeighbours(masks[layer][x]));
        default: return ComputeFrame(tile, item, layer == 1, traits);
        }
    };
    const uint16_t* const foregrounds = FrameRow(0, false, y);
    Tile* const tiles = &m_tiles[static_cast<size_t>(y) * width];
    for (size_t x = 0; x < width; ++x) {
        Tile& tile = tiles[x];
        tile.m_foregroundFrame = frame(tile, foregrounds[x + 1], 0, x);
        tile.m_backgroundFrame = frame(tile, tile.m_background, 1, x);
    }
}
