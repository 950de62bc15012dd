// The GUI library and HUD calls the game logic makes that those subsystems have not built yet, in
// their least form: each acts on the entity's variables at once (no animation, no drawing). They
// give way to the GUI library's and the HUD's own forms when those arrive.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class Entity;
class EntityComponent;
class VariantList;

// "alpha" straight to its target (the fade over `durationMs` comes with the GUI library).
void FadeInEntity(Entity* entity, uint32_t durationMs, float targetAlpha);
void FadeOutEntity(Entity* entity, uint32_t durationMs);
// The entity's "disabled" switch.
void EnableAllButtonsEntity(Entity* entity);
void DisableAllButtonsEntity(Entity* entity);
// A child named `name` at (x, y) showing `imageFile` (kept as its "fileName").
Entity* CreateOverlayEntity(Entity* parent, const std::string& name, const std::string& imageFile, float x, float y);
// A component that makes its entity blink, named "Blink".
std::unique_ptr<EntityComponent> CreateBlinkComponent();
// The variable `varName` straight to `target` (the interpolation named `componentName` over
// `durationMs` comes with the GUI library).
void SetupInterpolateComponent(Entity* entity, const std::string& componentName, const std::string& varName,
                               float target, uint32_t durationMs);
// The checkbox's "checked" variable.
void SetCheckboxEntity(Entity* entity, bool checked);
// The handler of the HUD button "EVENTS".
void OnEventsButtonSelected(VariantList* list);
