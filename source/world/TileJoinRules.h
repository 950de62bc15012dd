// The items whose tiles join tiles of other items in the connection frames. A foreground joins a
// neighbour showing its own item and, by the rows below, a neighbour whose shown item lies in a
// row's range on one of the row's sides; a background joins the backgrounds its rows name in the
// tests its rows name. The connection tests (WorldTileMapConnections.cpp) and the per-item table
// of the whole-grid frame pass (TileItemTraits.cpp) both read these rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

// The sides of the foreground test, as bits: the neighbour beside, below or above the tile.
inline constexpr uint8_t kJoinBeside = 0x1;
inline constexpr uint8_t kJoinBelow = 0x2;
inline constexpr uint8_t kJoinAbove = 0x4;
inline constexpr uint8_t kJoinAnySide = kJoinBeside | kJoinBelow | kJoinAbove;

struct ForegroundJoinRule {
    uint16_t item;
    uint8_t sides;
    uint16_t first;
    uint16_t last;
};

// By item, so a test finds an item's rows with one search.
inline constexpr ForegroundJoinRule kForegroundJoinRules[] = {
    {2, kJoinAnySide, 5032, 5032},
    {8, kJoinAnySide, 3760, 3760},
    {3564, kJoinAnySide, 3580, 3584},
    {3564, kJoinBeside, 3572, 3572},
    {3564, kJoinBeside, 3586, 3586},
    {3564, kJoinBelow | kJoinAbove, 3566, 3566},
    {3564, kJoinBelow, 3570, 3570},
    {3564, kJoinAbove, 3568, 3568},
    {3566, kJoinAbove, 3572, 3572},
    {3760, kJoinAnySide, 8, 8},
    {3760, kJoinAnySide, 7372, 7372},
    {4194, kJoinAnySide, 4196, 4196},
    {4194, kJoinBeside | kJoinBelow, 4206, 4206},
    {4202, kJoinBeside, 4206, 4206},
    {4702, kJoinAnySide, 4718, 4718},
    {5830, kJoinBelow | kJoinAbove, 5834, 5932},
    {5832, kJoinBelow | kJoinAbove, 5834, 5932},
    {7372, kJoinAnySide, 3760, 3760},
    {7846, kJoinAnySide, 7852, 7852},
    {8344, kJoinAbove, 9026, 9026},
    {8934, kJoinAbove, 8932, 8932},
    {9308, kJoinAbove, 9306, 9306},
    {9380, kJoinAnySide, 9384, 9384},
    {9380, kJoinAnySide, 9386, 9386},
    {9384, kJoinAnySide, 9380, 9380},
    {9384, kJoinAnySide, 9386, 9386},
    {9386, kJoinAnySide, 9380, 9380},
    {9386, kJoinAnySide, 9384, 9384},
    {10596, kJoinAnySide, 10664, 10664},
};

// A tile of this item joins every steam tile beside, below and above it.
inline constexpr uint16_t kJoinsSteamItem = 3592;

// The background tests, as bits: the general test and the four-way frame's south and north tests.
inline constexpr uint8_t kJoinBackgroundAll = 0x1;
inline constexpr uint8_t kJoinBackgroundSouth = 0x2;
inline constexpr uint8_t kJoinBackgroundNorth = 0x4;

struct BackgroundJoinRule {
    uint16_t background;
    uint16_t neighbour;
    uint8_t tests;
};

inline constexpr BackgroundJoinRule kBackgroundJoinRules[] = {
    {1194, 10196, kJoinBackgroundAll | kJoinBackgroundSouth | kJoinBackgroundNorth},
    {1194, 10198, kJoinBackgroundNorth},
    {3556, 9390, kJoinBackgroundAll | kJoinBackgroundSouth | kJoinBackgroundNorth},
    {8930, 8928, kJoinBackgroundAll},
};

constexpr bool ForegroundJoinRulesAreSorted()
{
    for (size_t i = 1; i < std::size(kForegroundJoinRules); ++i) {
        if (kForegroundJoinRules[i - 1].item > kForegroundJoinRules[i].item)
            return false;
    }
    return true;
}
static_assert(ForegroundJoinRulesAreSorted(), "the rows of one item lie together, in the order of the items");
