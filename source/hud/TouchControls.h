// The on-screen movement and action buttons of the world screen: a left and a right arrow with a
// wide jump bar between them left of the inventory panel, a jump and a punch button right of it.
// Each is an image that presses a virtual key, so the player moves by the ordinary key path. They
// stand on the inventory panel's top edge, at half alpha; "addJump" switches the wide jump bar.
// Every operation finds its entities by name and does nothing without them. Game thread only.
#pragma once

#include <cstdint>
#include <string>

class Entity;

// Builds "TouchControlsBG" with the five buttons under the game menu.
void CreateTouchControls(Entity* gameMenu);
// Sizes the arrows and spreads the five buttons across the screen beside the inventory panel,
// inside the screen-side offsets; the interface offsets run it again when they change.
void PlaceTouchControlsAcross();
void SetTouchControlsVisible(bool show);
void ApplyJumpButtonSetting();
// Puts the buttons on the inventory panel's top edge (the screen's bottom while it is pushed below).
void LayoutTouchControls();
// A held virtual key enlarges its button by 15 % and raises its alpha; `sourceName` limits the jump
// key to one of its two buttons (empty: both).
void HighlightTouchControl(uint32_t keyCode, bool pressed, const std::string& sourceName);
// Sets the entity's x to `baseX` + `fraction` x its width, keeping its y.
void PlaceEntityX(Entity* entity, float baseX, float fraction);
// Rebuilds the punch button with the attack icon in alternate-fist worlds (extended protocol only).
void UpdatePunchButtonIcon();
// Whether the world screen shows touch controls: always on touch platforms, on a desktop with the
// setting "touch".
bool WantsTouchControls();
