// Small lookup tables of the item subsystem: hit materials, the tile effects of hand items, tile
// timer periods, combined visuals, random burst sprites and the NPC kinds of items.
#pragma once

#include <cstdint>
#include <map>

// The item's hit-sound material (1 glass, 2 rock, 3 metal, anything else wood); item 0 is glass.
int32_t GetItemMaterial(int32_t id);
// The effect a hand item spawns at a tile; 0 for none.
int32_t GetHandItemTileEffect(int32_t id);
// The period, in milliseconds, of a tile of the item.
int32_t GetTileTimerPeriod(int32_t id);
// The item whose visual shows `first` combined with `second`; 0 when the pair is not listed.
int32_t GetComboRenderItemId(int32_t first, int32_t second);
// One sprite item of the bursts, picked at random.
int32_t PickRandomBurstItemA();
int32_t PickRandomBurstItemB();

// Item id to NPC kind, and NPC kind to the two values the NPC lookups need.
const std::map<int32_t, int32_t>& GetNpcKindItemTable();
const std::map<int32_t, int32_t>& GetNpcKindValueTableA();
const std::map<int32_t, int32_t>& GetNpcKindValueTableB();
