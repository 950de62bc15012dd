// One cell of the world's grid, as far as the game session's senders use it: its column and row.
// The world model builds the rest.
#pragma once

#include <cstdint>

class Tile {
public:
    int32_t m_x = 0;
    int32_t m_y = 0;
};
