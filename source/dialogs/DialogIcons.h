// The small pictures of dialog elements: item icons (plain, boxed by the item's type, or in a given
// item-box frame), achievement icons, frames of any square-celled sheet, seed-colour swatches and
// team icons. Each maker builds one named entity under `parent` at `position` and returns it, or
// returns null and leaves nothing behind (a sheet that cannot be loaded is logged). Sheets stay in
// the resource manager's cache, loaded once and shared. Game thread only.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <string>

class Entity;
class ItemInfo;
class SurfaceAnim;

// The frame of an achievement id on its sheet: ids from 128 lose 128; column id mod 16, row id / 16.
struct AchievementIconFrame {
    uint32_t column;
    uint32_t row;
};
AchievementIconFrame GetAchievementIconFrame(int32_t achievementID);

// "tileIcon": the item's icon (item id 0 without a record), boxed by its type when asked.
Entity* CreateTileIconEntity(const ItemInfo* item, Entity* parent, const CL_Vec2<float>& position, bool boxed);
// "tileIcon": the item's icon in the item-box frame `boxFrame`.
Entity* CreateFramedTileIconEntity(const ItemInfo* item, Entity* parent, const CL_Vec2<float>& position,
                                   int32_t boxFrame);
// "achieveIcon": achievement `achievementID` from "game/amorkolg.hxtex" (ids below 128) or
// "game/amorkasd.hxtex"; row 7 is shown at alpha 0.5.
Entity* CreateAchievementIcon(int32_t achievementID, Entity* parent, const CL_Vec2<float>& position);
// "achieveIcon": a 32-pixel frame of a sheet the caller names; row 7 is shown at alpha 0.5.
Entity* CreateCustomAchievementIcon(const std::string& file, uint32_t column, uint32_t row, Entity* parent,
                                    const CL_Vec2<float>& position);
// "achieveIcon": a frame of `frameSize` pixels of a sheet the caller names; a size of 0 is refused.
Entity* CreateSheetIconEntity(Entity* parent, const std::string& file, const CL_Vec2<float>& position,
                              uint32_t column, uint32_t row, uint32_t frameSize);
// "seedColourImg": the seed swatch tinted with the item's seed colour (`seedColour` set) or its
// seed overlay colour; without an item it keeps its default colour.
Entity* CreateSeedColourImage(const ItemInfo* item, Entity* parent, const CL_Vec2<float>& position, bool seedColour);
// "teamIcon": the 16-pixel team icon of `teamIndex` (column) in row 0.
Entity* CreateTeamIconEntity(int32_t teamIndex, Entity* parent, const CL_Vec2<float>& position);

// An overlay entity named `name` under `parent` showing `sheet`, which stays the cache's; null, with
// nothing left behind, when its overlay cannot be added.
Entity* MakeSheetOverlayEntity(Entity* parent, const std::string& name, SurfaceAnim* sheet,
                               const CL_Vec2<float>& position);
