// The tabbed store's header: the currency counters (gems, tokens and, on extended servers, dungeon
// tokens), each a picture with its count, and the close cross. The game logic updates the counters
// whenever the player's gems or tokens change; pressing gems or tokens asks the server for the gem
// page.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <string>

class Entity;
class VariantList;

enum class StoreCurrencyKind { Gems = 0, Tokens = 1, DungeonTokens = 2 };

// The counter picture's size; (0, 0) when none was built (dungeon tokens below protocol 999999, or a
// picture that cannot be loaded).
CL_Vec2<float> AddStoreCurrencyInfo(StoreCurrencyKind kind, Entity* header, const CL_Vec2<float>& pos,
                                    const CL_Vec2<float>& size, const std::string& name, int32_t count);
// The header's title "SHOP", font 1 at the dialogs' scale, m from the header's left and standing on
// the tabs (`tabsTop`, screen y): the header lies across the tabs' row, where the title would cover
// the first tab's label.
Entity* AddStoreTitle(Entity* header, float tabsTop);
// The close cross "Back" at `pos`, `height` high; its size.
CL_Vec2<float> AddStoreCloseButton(Entity* header, const CL_Vec2<float>& pos, float height);
void UpdateStoreHeaderCounters(int32_t gems, int32_t tokens, int32_t dungeonTokens);
// Replaces the counter's label `labelName` at `textPos` with the count, thousands separated.
void SetStoreCurrencyCount(Entity* counter, const CL_Vec2<float>& textPos, const std::string& labelName, int32_t count);
// The "OnButtonSelected" of "gemInfo" and "tokenInfo".
void OnStoreCurrencyInfoSelected(VariantList* list);
