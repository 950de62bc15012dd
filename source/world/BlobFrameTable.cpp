// The 47-frame table; see BlobFrameTable.h. The lookup by neighbour mask is derived from the rows
// at compile time, and the compiler checks that every mask falls in exactly one row.
#include "world/BlobFrameTable.h"

#include <array>

namespace {

constexpr uint8_t N = kNeighbourN;
constexpr uint8_t NE = kNeighbourNE;
constexpr uint8_t E = kNeighbourE;
constexpr uint8_t SE = kNeighbourSE;
constexpr uint8_t S = kNeighbourS;
constexpr uint8_t SW = kNeighbourSW;
constexpr uint8_t W = kNeighbourW;
constexpr uint8_t NW = kNeighbourNW;

// The corners whose two edges both connect.
constexpr uint8_t CountingCorners(uint8_t connected)
{
    uint8_t corners = 0;
    if ((connected & N) && (connected & E))
        corners |= NE;
    if ((connected & S) && (connected & E))
        corners |= SE;
    if ((connected & S) && (connected & W))
        corners |= SW;
    if ((connected & N) && (connected & W))
        corners |= NW;
    return corners;
}

constexpr bool RowMatches(const BlobFrameRow& row, uint8_t connected)
{
    const uint8_t edges = connected & (N | E | S | W);
    const uint8_t counting = CountingCorners(connected);
    const uint8_t corners = connected & counting;
    return edges == row.edges && (row.cornersOn | row.cornersOff) == counting && corners == row.cornersOn;
}

// The frame of every mask; -1 marks a mask that matched no row or more than one.
constexpr std::array<int8_t, 256> BuildLookup()
{
    std::array<int8_t, 256> lookup{};
    for (int mask = 0; mask < 256; ++mask) {
        int matches = 0;
        int8_t frame = -1;
        for (const BlobFrameRow& row : kBlobFrameRows) {
            if (RowMatches(row, static_cast<uint8_t>(mask))) {
                ++matches;
                frame = static_cast<int8_t>(row.frame);
            }
        }
        lookup[static_cast<std::size_t>(mask)] = matches == 1 ? frame : -1;
    }
    return lookup;
}

constexpr bool RowsAreInFrameOrder()
{
    for (int32_t i = 0; i < kBlobFrameCount; ++i) {
        if (kBlobFrameRows[i].frame != i)
            return false;
    }
    return true;
}
static_assert(RowsAreInFrameOrder(), "row i of the table is frame i");

constexpr std::array<int8_t, 256> kLookup = BuildLookup();

constexpr bool EveryMaskHasOneRow()
{
    for (const int8_t frame : kLookup) {
        if (frame < 0)
            return false;
    }
    return true;
}
static_assert(EveryMaskHasOneRow(), "every neighbour combination falls in exactly one row");

}  // namespace

const std::array<int8_t, 256> kBlobFrameOfNeighbours = kLookup;
