// The 47-frame table; see BlobFrameTable.h. The rows are the table as data; the lookup by
// neighbour mask is derived from them at compile time, and the compiler checks that every mask
// falls in exactly one row.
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

struct BlobFrameRow {
    int32_t frame;
    uint8_t edges;        // exactly these edges connect
    uint8_t cornersOn;    // these corners must connect
    uint8_t cornersOff;   // these must not
};

constexpr BlobFrameRow kBlobFrameRows[] = {
    {0, N | E | S | W, NE | SE | SW | NW, 0},
    {1, E | S | W, SE | SW, 0},
    {2, N | E | W, NE | NW, 0},
    {3, N | E | S, NE | SE, 0},
    {4, N | S | W, SW | NW, 0},
    {5, E | S, SE, 0},
    {6, S | W, SW, 0},
    {7, N | E, NE, 0},
    {8, N | W, NW, 0},
    {9, N | S, 0, 0},
    {10, S, 0, 0},
    {11, N, 0, 0},
    {12, 0, 0, 0},
    {13, N | E | S | W, NE | SE | SW, NW},
    {14, N | E | S | W, SE | SW | NW, NE},
    {15, N | E | S | W, NE | SE | NW, SW},
    {16, N | E | S | W, NE | SW | NW, SE},
    {17, N | E | S | W, SE | SW, NE | NW},
    {18, N | E | S | W, NE | NW, SE | SW},
    {19, N | E | S | W, NE | SE, SW | NW},
    {20, N | E | S | W, SW | NW, NE | SE},
    {21, N | E | S | W, NE | SW, SE | NW},
    {22, N | E | S | W, SE | NW, NE | SW},
    {23, N | E | S | W, NW, NE | SE | SW},
    {24, N | E | S | W, NE, SE | SW | NW},
    {25, N | E | S | W, SW, NE | SE | NW},
    {26, N | E | S | W, SE, NE | SW | NW},
    {27, N | E | S | W, 0, NE | SE | SW | NW},
    {28, E | W, 0, 0},
    {29, E, 0, 0},
    {30, W, 0, 0},
    {31, N | E | S, SE, NE},
    {32, N | E | S, NE, SE},
    {33, N | E | S, 0, NE | SE},
    {34, N | S | W, SW, NW},
    {35, N | S | W, NW, SW},
    {36, N | S | W, 0, SW | NW},
    {37, E | S | W, SE, SW},
    {38, E | S | W, SW, SE},
    {39, E | S | W, 0, SE | SW},
    {40, N | E | W, NE, NW},
    {41, N | E | W, NW, NE},
    {42, N | E | W, 0, NE | NW},
    {43, N | E, 0, NE},
    {44, N | W, 0, NW},
    {45, E | S, 0, SE},
    {46, S | W, 0, SW},
};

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
