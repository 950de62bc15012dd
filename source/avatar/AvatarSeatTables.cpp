// The seat tables; see AvatarSeatTables.h.
#include "avatar/AvatarSeatTables.h"

#include <algorithm>

namespace {

// Pairs lists of seat items with x and y shifts and finds an item's row by linear search. Rows
// only view the id arrays, which therefore sit at namespace scope and live as long as the tables.
// Within a table no id occurs in two rows, so row order does not affect the result.
constexpr int32_t kSeatPointDown1[] = {218, 4448, 7738, 8966, 9128, 9432, 10776};
constexpr int32_t kSeatPoint652[] = {652};
constexpr int32_t kSeatPointDown2[] = {4418, 6162, 6164, 6206};
constexpr int32_t kSeatPoint6324[] = {6324};
constexpr int32_t kSeatPoint9196[] = {9196};
constexpr int32_t kSeatPoint10896[] = {10896};
constexpr int32_t kSeatPoint11056[] = {11056};

// Item 652 shifts x by -6 facing right and by +6 facing left.
constexpr SeatOffsetRow kSeatPositionRows[] = {
    {kSeatPointDown1, 0, 0, 1},
    {kSeatPoint652, -6, 6, 0},
    {kSeatPointDown2, 0, 0, 2},
    {kSeatPoint6324, 0, 0, 6},
    {kSeatPoint9196, 0, 0, 5},
    {kSeatPoint10896, 0, 0, 8},
    {kSeatPoint11056, 0, 0, -7},
};

constexpr int32_t kSeatOffsetDown1[] = {218, 2068, 4448, 7738, 8966, 9128, 9432, 10776};
constexpr int32_t kSeatOffset652[] = {652};
constexpr int32_t kSeatOffset1600[] = {1600};
constexpr int32_t kSeatOffsetDown2[] = {4418, 6162, 6164, 6206, 7888, 7986, 8242, 8250, 11410, 11446};
constexpr int32_t kSeatOffset6324[] = {6324};
constexpr int32_t kSeatOffset9196[] = {9196};
constexpr int32_t kSeatOffset10896[] = {10896};
constexpr int32_t kSeatOffset11056[] = {11056};

// Not a copy of the table above: 2068, 1600 and 7888 are only here, and 6324 also shifts x here.
constexpr SeatOffsetRow kSeatOffsetRows[] = {
    {kSeatOffsetDown1, 0, 0, 1},
    {kSeatOffset652, -6, 6, 0},
    {kSeatOffset1600, -5, 5, 2},
    {kSeatOffsetDown2, 0, 0, 2},
    {kSeatOffset6324, -4, 4, 6},
    {kSeatOffset9196, 0, 0, 5},
    {kSeatOffset10896, 0, 0, 8},
    {kSeatOffset11056, 0, 0, -7},
};

}  // namespace

const std::span<const SeatOffsetRow> kSeatPositionCorrections(kSeatPositionRows);
const std::span<const SeatOffsetRow> kSeatOffsets(kSeatOffsetRows);

const SeatOffsetRow* FindSeatOffsetRow(std::span<const SeatOffsetRow> table, int32_t item)
{
    const auto row = std::find_if(table.begin(), table.end(), [item](const SeatOffsetRow& r) {
        return std::find(r.items.begin(), r.items.end(), item) != r.items.end();
    });
    // An item in no row gives null, which callers must test for; a hit points into the table's own
    // storage.
    return row != table.end() ? &*row : nullptr;
}
