// Tile connection frames: for every tile, the sprite frame of its foreground and of its background
// by the neighbours each joins, chosen by the item's spread type. The connection tests read only
// items, flags and flip bits, never frames, so the order in which tiles are updated does not matter.
#include "world/BlobFrameTable.h"
#include "world/TileItemTraits.h"
#include "world/World.h"
#include "world/WorldTileMap.h"


namespace {

// The foreground test's sides.
constexpr int32_t kSideLevel = 0;
constexpr int32_t kSideBelow = 1;
constexpr int32_t kSideAbove = 2;

// Which pairs the background test knows: all, or the narrower sets of the four-way frame's south
// and north tests.
constexpr int32_t kPairsAll = 0;
constexpr int32_t kPairsFourWaySouth = 1;
constexpr int32_t kPairsFourWayNorth = 2;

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

bool IsGluedForeground(const Tile& tile)
{
    const uint16_t shown = tile.GetVisibleForeground();
    return shown != 0 && shown % 2 == 0 && (tile.m_flags & TILEFLAG_GLUE) != 0;
}

bool IsGluedBackground(const Tile& tile) { return tile.m_background != 0 && (tile.m_flags & TILEFLAG_GLUE) != 0; }

bool IsFlipped(const Tile& tile) { return (tile.m_flags & TILEFLAG_FLIPPED) != 0; }

bool InRange(int32_t id, int32_t first, int32_t last) { return id >= first && id <= last; }

// The item-pair rules of the foreground test for a neighbour showing `s`; -1 when no rule decides
// and plain equality applies.
int32_t ForegroundPairRule(const Tile& neighbour, int32_t item, int32_t side, int32_t s)
{
    switch (item) {
    case 3564:
        if (s == 3564 || InRange(s, 3580, 3584))
            return 1;
        if (side == kSideLevel)
            return s == 3572 || s == 3586;
        if (side == kSideBelow)
            return s == 3566 || s == 3570;
        return s == 3566 || s == 3568;
    case 3566:
        if (side == kSideAbove)
            return s == 3572 || s == 3566;
        return -1;
    case 3592:
        return neighbour.IsSteamTile() ? 1 : -1;
    case 4194:
        return (s == 4196 || (s == 4206 && side != kSideAbove)) ? 1 : -1;
    case 4202:
        return (s == 4206 && side == kSideLevel) ? 1 : -1;
    case 8:
        return s == 3760 ? 1 : -1;
    case 3760:
        return (s == 8 || s == 7372) ? 1 : -1;
    case 7372:
        return s == 3760 ? 1 : -1;
    case 4702:
        return s == 4718 ? 1 : -1;
    case 2:
        return s == 5032 ? 1 : -1;
    case 5830: case 5832:
        return (side != kSideLevel && InRange(s, 5834, 5932)) ? 1 : -1;
    case 7846:
        return s == 7852 ? 1 : -1;
    case 8934:
        return (side == kSideAbove && s == 8932) ? 1 : -1;
    case 9308:
        return (side == kSideAbove && s == 9306) ? 1 : -1;
    case 8344:
        return (side == kSideAbove && s == 9026) ? 1 : -1;
    case 9384:
        return (s == 9386 || s == 9380) ? 1 : -1;
    case 9380:
        return (s == 9386 || s == 9384) ? 1 : -1;
    case 9386:
        return (s == 9380 || s == 9384) ? 1 : -1;
    case 10596:
        return s == 10664 ? 1 : -1;
    default:
        return -1;
    }
}

bool BackgroundPair(int32_t own, int32_t neighbour, int32_t pairs)
{
    switch (pairs) {
    case kPairsFourWaySouth:
        return (own == 1194 && neighbour == 10196) || (own == 3556 && neighbour == 9390);
    case kPairsFourWayNorth:
        return (own == 1194 && (neighbour == 10196 || neighbour == 10198)) || (own == 3556 && neighbour == 9390);
    default:
        return (own == 8930 && neighbour == 8928) || (own == 1194 && neighbour == 10196) ||
               (own == 3556 && neighbour == 9390);
    }
}

// The foreground test on a neighbour tile (null outside the grid); inlined into the frame walks,
// which ask it for eight neighbours of every tile.
inline bool JoinsForeground(const Tile* neighbour, int32_t item, int32_t side)
{
    if (neighbour == nullptr || IsGluedForeground(*neighbour))
        return true;
    const int32_t s = neighbour->GetVisibleForeground();
    const int32_t rule = ForegroundPairRule(*neighbour, item, side, s);
    if (rule >= 0)
        return rule == 1;
    return s == item;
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

    switch (spread) {
    case 0: case 1: case 6:
        return 0;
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

void WorldTileMap::UpdateAllConnections()
{
    // In memory order; the frames do not depend on it (see SetUpTilesAfterLoad).
    const TileItemTraits& traits = TileItemTraits::Current();
    for (Tile& tile : m_tiles)
        UpdateConnections(tile, traits);
}
