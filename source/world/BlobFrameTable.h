// The 47-frame table of blocks that join their neighbours: which sprite frame a tile shows for the
// neighbours it connects to. A corner only counts when both edges beside it connect.
#pragma once

#include <array>
#include <cstdint>

// Neighbour bits of a connection mask.
inline constexpr uint8_t kNeighbourN = 0x01;
inline constexpr uint8_t kNeighbourNE = 0x02;
inline constexpr uint8_t kNeighbourE = 0x04;
inline constexpr uint8_t kNeighbourSE = 0x08;
inline constexpr uint8_t kNeighbourS = 0x10;
inline constexpr uint8_t kNeighbourSW = 0x20;
inline constexpr uint8_t kNeighbourW = 0x40;
inline constexpr uint8_t kNeighbourNW = 0x80;

// One frame: exactly its edges connect, and of the corners whose two edges both connect, the first set
// connects and the second does not. A corner counts only when both edges beside it connect.
struct BlobFrameRow {
    int32_t frame;
    uint8_t edges;
    uint8_t cornersOn;
    uint8_t cornersOff;
};

inline constexpr int32_t kBlobFrameCount = 47;

// The table as data, one row per frame in frame order; the game data generator draws each frame's
// picture from its row.
inline constexpr BlobFrameRow kBlobFrameRows[kBlobFrameCount] = {
    {0, kNeighbourN | kNeighbourE | kNeighbourS | kNeighbourW,
     kNeighbourNE | kNeighbourSE | kNeighbourSW | kNeighbourNW, 0},
    {1, kNeighbourE | kNeighbourS | kNeighbourW, kNeighbourSE | kNeighbourSW, 0},
    {2, kNeighbourN | kNeighbourE | kNeighbourW, kNeighbourNE | kNeighbourNW, 0},
    {3, kNeighbourN | kNeighbourE | kNeighbourS, kNeighbourNE | kNeighbourSE, 0},
    {4, kNeighbourN | kNeighbourS | kNeighbourW, kNeighbourSW | kNeighbourNW, 0},
    {5, kNeighbourE | kNeighbourS, kNeighbourSE, 0},
    {6, kNeighbourS | kNeighbourW, kNeighbourSW, 0},
    {7, kNeighbourN | kNeighbourE, kNeighbourNE, 0},
    {8, kNeighbourN | kNeighbourW, kNeighbourNW, 0},
    {9, kNeighbourN | kNeighbourS, 0, 0},
    {10, kNeighbourS, 0, 0},
    {11, kNeighbourN, 0, 0},
    {12, 0, 0, 0},
    {13, kNeighbourN | kNeighbourE | kNeighbourS | kNeighbourW,
     kNeighbourNE | kNeighbourSE | kNeighbourSW, kNeighbourNW},
    {14, kNeighbourN | kNeighbourE | kNeighbourS | kNeighbourW,
     kNeighbourSE | kNeighbourSW | kNeighbourNW, kNeighbourNE},
    {15, kNeighbourN | kNeighbourE | kNeighbourS | kNeighbourW,
     kNeighbourNE | kNeighbourSE | kNeighbourNW, kNeighbourSW},
    {16, kNeighbourN | kNeighbourE | kNeighbourS | kNeighbourW,
     kNeighbourNE | kNeighbourSW | kNeighbourNW, kNeighbourSE},
    {17, kNeighbourN | kNeighbourE | kNeighbourS | kNeighbourW,
     kNeighbourSE | kNeighbourSW, kNeighbourNE | kNeighbourNW},
    {18, kNeighbourN | kNeighbourE | kNeighbourS | kNeighbourW,
     kNeighbourNE | kNeighbourNW, kNeighbourSE | kNeighbourSW},
    {19, kNeighbourN | kNeighbourE | kNeighbourS | kNeighbourW,
     kNeighbourNE | kNeighbourSE, kNeighbourSW | kNeighbourNW},
    {20, kNeighbourN | kNeighbourE | kNeighbourS | kNeighbourW,
     kNeighbourSW | kNeighbourNW, kNeighbourNE | kNeighbourSE},
    {21, kNeighbourN | kNeighbourE | kNeighbourS | kNeighbourW,
     kNeighbourNE | kNeighbourSW, kNeighbourSE | kNeighbourNW},
    {22, kNeighbourN | kNeighbourE | kNeighbourS | kNeighbourW,
     kNeighbourSE | kNeighbourNW, kNeighbourNE | kNeighbourSW},
    {23, kNeighbourN | kNeighbourE | kNeighbourS | kNeighbourW,
     kNeighbourNW, kNeighbourNE | kNeighbourSE | kNeighbourSW},
    {24, kNeighbourN | kNeighbourE | kNeighbourS | kNeighbourW,
     kNeighbourNE, kNeighbourSE | kNeighbourSW | kNeighbourNW},
    {25, kNeighbourN | kNeighbourE | kNeighbourS | kNeighbourW,
     kNeighbourSW, kNeighbourNE | kNeighbourSE | kNeighbourNW},
    {26, kNeighbourN | kNeighbourE | kNeighbourS | kNeighbourW,
     kNeighbourSE, kNeighbourNE | kNeighbourSW | kNeighbourNW},
    {27, kNeighbourN | kNeighbourE | kNeighbourS | kNeighbourW,
     0, kNeighbourNE | kNeighbourSE | kNeighbourSW | kNeighbourNW},
    {28, kNeighbourE | kNeighbourW, 0, 0},
    {29, kNeighbourE, 0, 0},
    {30, kNeighbourW, 0, 0},
    {31, kNeighbourN | kNeighbourE | kNeighbourS, kNeighbourSE, kNeighbourNE},
    {32, kNeighbourN | kNeighbourE | kNeighbourS, kNeighbourNE, kNeighbourSE},
    {33, kNeighbourN | kNeighbourE | kNeighbourS, 0, kNeighbourNE | kNeighbourSE},
    {34, kNeighbourN | kNeighbourS | kNeighbourW, kNeighbourSW, kNeighbourNW},
    {35, kNeighbourN | kNeighbourS | kNeighbourW, kNeighbourNW, kNeighbourSW},
    {36, kNeighbourN | kNeighbourS | kNeighbourW, 0, kNeighbourSW | kNeighbourNW},
    {37, kNeighbourE | kNeighbourS | kNeighbourW, kNeighbourSE, kNeighbourSW},
    {38, kNeighbourE | kNeighbourS | kNeighbourW, kNeighbourSW, kNeighbourSE},
    {39, kNeighbourE | kNeighbourS | kNeighbourW, 0, kNeighbourSE | kNeighbourSW},
    {40, kNeighbourN | kNeighbourE | kNeighbourW, kNeighbourNE, kNeighbourNW},
    {41, kNeighbourN | kNeighbourE | kNeighbourW, kNeighbourNW, kNeighbourNE},
    {42, kNeighbourN | kNeighbourE | kNeighbourW, 0, kNeighbourNE | kNeighbourNW},
    {43, kNeighbourN | kNeighbourE, 0, kNeighbourNE},
    {44, kNeighbourN | kNeighbourW, 0, kNeighbourNW},
    {45, kNeighbourE | kNeighbourS, 0, kNeighbourSE},
    {46, kNeighbourS | kNeighbourW, 0, kNeighbourSW},
};

// The frame (0 to 46) of every set of connected neighbours.
extern const std::array<int8_t, 256> kBlobFrameOfNeighbours;

// The frame (0 to 46) for the set of connected neighbours. Inline: the whole-grid frame pass asks it
// for both layers of every tile.
inline int32_t GetBlobFrameForNeighbours(uint8_t connected) { return kBlobFrameOfNeighbours[connected]; }
