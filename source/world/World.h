// The current world, as far as the game session uses it: its name and its tile map. The world model
// builds the rest (its binary form, tiles, objects and non-player characters).
#pragma once

#include "source/world/WorldTileMap.h"

#include <string>

class World {
public:
    std::string GetName() const { return m_name; }
    WorldTileMap* GetTileMap() { return &m_tileMap; }

    std::string m_name;

private:
    WorldTileMap m_tileMap;
};
