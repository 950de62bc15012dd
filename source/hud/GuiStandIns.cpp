// The least forms of the GUI library and HUD calls of the game logic.
#include "source/hud/GuiStandIns.h"

#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"

#include <memory>

// Stores the requested end state in the entity's variables at once, so a caller can read the final
// value right after the call. Durations are ignored, and the entity or parent passed in must not
// be null.
void FadeInEntity(Entity* entity, uint32_t, float targetAlpha) { entity->GetVar("alpha")->SetFloat(targetAlpha); }

// The entity stays in the tree at alpha 0; nothing is deleted here.
void FadeOutEntity(Entity* entity, uint32_t) { entity->GetVar("alpha")->SetFloat(0.0f); }

void EnableAllButtonsEntity(Entity* entity) { entity->GetVar("disabled")->SetUint32(0); }

void DisableAllButtonsEntity(Entity* entity) { entity->GetVar("disabled")->SetUint32(1); }

Entity* CreateOverlayEntity(Entity* parent, const std::string& name, const std::string& imageFile, float x, float y)
{
    Entity* entity = parent->AddEntity(new Entity(name));
    entity->GetVar("pos2d")->SetVector2({x, y});
    entity->GetVar("fileName")->SetString(imageFile);
    return entity;
}

// The component carries only its name, and the caller owns it until it is handed on.
std::unique_ptr<EntityComponent> CreateBlinkComponent()
{
    auto component = std::make_unique<EntityComponent>();
    component->SetName("Blink");
    return component;
}

// Only the variable's name and target count; the component name is ignored.
void SetupInterpolateComponent(Entity* entity, const std::string&, const std::string& varName, float target, uint32_t)
{
    entity->GetVar(varName)->SetFloat(target);
}

void SetCheckboxEntity(Entity* entity, bool checked) { entity->GetVar("checked")->SetUint32(checked ? 1 : 0); }

void OnEventsButtonSelected(VariantList*) {}
