// The appearance sections at the end of the options menu: skin colours, role skins, role icons and
// (on servers that offer them) death and respawn animations. Each is a header over a grid of entries
// with an animated marker on the current choice; a click stores the choice in the App's settings at
// once and raises the options menu's flag for it ("changedSkin", "RoleSkinUpdated",
// "RoleIconUpdated", "changedDeath", "changedRespawn"), which the menu turns into action texts when it
// closes. Game thread only.
#pragma once

#include <cstdint>
#include <string>

class Entity;

// `x` and `y` are the caller's cursor, moved past the section; `x0` the left margin of each row.
void AddSkinColorSection(Entity* parent, float* x, float* y, float x0, float gap, uint32_t fontID);
void AddDeathAnimationSection(Entity* parent, float* x, float* y, float x0, float gap, uint32_t fontID);
void AddRespawnAnimationSection(Entity* parent, float* x, float* y, float x0, float gap, uint32_t fontID);
// The grid starts at `xStart`; only `y` moves. Nothing at all without an unlocked role.
void AddRoleSkinSection(Entity* parent, float xStart, float* y, float x0, float gap, uint32_t fontID);
void AddRoleIconSection(Entity* parent, float xStart, float* y, float x0, float gap, uint32_t fontID);

// The choice of the clicked entry of the options menu `menu`, by the entry's name: role skin, role
// icon, death, respawn, else skin colour.
void OnAppearanceEntryChosen(Entity* entry, Entity* menu);

// The markers on the entry named `entryName` of the open options menu; nothing without one.
void PlaceSkinColorMarker(const std::string& entryName);
void PlaceRoleSkinMarker(const std::string& entryName);
void PlaceRoleIconMarker(const std::string& entryName);
void PlaceDeathMarker(const std::string& entryName);
void PlaceRespawnMarker(const std::string& entryName);
void RemoveRoleSkinMarker();
void RemoveRoleIconMarker();

// The skin colour, role skin and role icon grids of the options menu's `content` laid out again
// from `startX` (each entry keeps its y), in the order their sections built them; the markers
// follow the stored choices.
void RelayoutAppearanceGrids(Entity* content, float startX);
// One grid entry moved to `*x`; `*x` then advances past it and wraps to `startX` at the screen's
// right edge. The swatch is the one named by `*counter` in decimal, which then counts on; the
// swatch of the stored skin colour becomes `*selected`. A missing entry changes nothing.
void RelayoutSkinColorSwatch(Entity* content, float* x, float startX, int32_t* counter, Entity** selected);
void RelayoutRoleSkinButton(Entity* content, int32_t role, float* x, float startX);
void RelayoutRoleIconButton(Entity* content, int32_t role, float* x, float startX);
