/*
 * Copies the extra of a world tile into a plain struct, with defaults where there is nothing to
 * read, and finds a tile by its shown foreground with a linear scan of the map.
 */
#include "source/backgrounds/TileSettings.h"

#include "source/world/Tile.h"
#include "source/world/TileExtra.h"
#include "source/world/World.h"

TileSettings ReadTileSettings(const Tile* tile, int32_t item)
{
    TileSettings settings;
    // The null tests must come before the item test, which dereferences the tile. Callers tell a
    // stored 0 from a miss by `present`.
    if (!tile || !tile->m_extra || tile->GetVisibleForeground() != item)
        return settings;
    const TileExtra& extra = *tile->m_extra;
    settings.present = true;
    settings.value = extra.m_value;
    settings.flags = extra.m_flags;
    settings.itemId = static_cast<int32_t>(extra.m_word1);
    settings.extraWord = static_cast<int32_t>(extra.m_word22);
    return settings;
}

int32_t ReadExtraWord(const Tile* tile)
{
    return tile && tile->m_extra ? static_cast<int32_t>(tile->m_extra->m_word22) : 0;
}

const Tile* FirstTileOf(const World* world, int32_t item)
{
    if (!world)
        return nullptr;
    const WorldTileMap* map = world->GetTileMap();
    for (int32_t i = 0; i < map->GetTileCount(); ++i) {
        const Tile* tile = map->GetTileByIndex(i);
        if (tile && tile->GetVisibleForeground() == item)
            return tile;
    }
    return nullptr;
}
