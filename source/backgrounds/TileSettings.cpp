#include "source/backgrounds/TileSettings.h"

#include "source/world/Tile.h"
#include "source/world/TileExtra.h"

TileSettings ReadTileSettings(const Tile* tile, int32_t item)
{
    TileSettings settings;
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
