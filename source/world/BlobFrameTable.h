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

// The frame (0 to 46) of every set of connected neighbours.
extern const std::array<int8_t, 256> kBlobFrameOfNeighbours;

// The frame (0 to 46) for the set of connected neighbours. Inline: the whole-grid frame pass asks it
// for both layers of every tile.
inline int32_t GetBlobFrameForNeighbours(uint8_t connected) { return kBlobFrameOfNeighbours[connected]; }
