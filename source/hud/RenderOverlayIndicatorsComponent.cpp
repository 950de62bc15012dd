// The overlay-indicators entity.
#include "source/hud/RenderOverlayIndicatorsComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/gui/GuiConnect.h"
#include "world/HudIndicatorManager.h"

#include <memory>

// Connects the layer to its entity's draw and update functions: a draw is passed on to the
// manager, and an update puts the entity back at the end of its parent's child list.
// GetOrCreateOverlayIndicators looks up the entity and then the component by name, builds
// whichever is absent, and points the result at the manager.
void RenderOverlayIndicatorsComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    GuiConnectFunction(entity->GetFunction("OnRender"), this, &RenderOverlayIndicatorsComponent::Render);
    GuiConnectFunction(entity->GetFunction("OnUpdate"), this, &RenderOverlayIndicatorsComponent::Update);
}

void RenderOverlayIndicatorsComponent::Render(VariantList*)
{
    if (m_pManager)
        m_pManager->RenderOverlay();
}

void RenderOverlayIndicatorsComponent::Update(VariantList*)
{
    Entity* entity = GetParent();
    Entity* parent = entity ? entity->GetParent() : nullptr;
    // With children A, layer, B the list becomes A, B, layer; a layer already last is left alone.
    if (parent && parent->GetChildren().back() != entity)
        parent->MoveChildToBack(entity);
}

RenderOverlayIndicatorsComponent* GetOrCreateOverlayIndicators(HudIndicatorManager* manager)
{
    Entity* root = GetEntityRoot();
    if (!root)
        return nullptr;
    Entity* entity = root->GetEntityByName("OverlayIndicators");
    if (!entity)
        entity = root->AddEntity(new Entity("OverlayIndicators"));
    if (!entity)
        return nullptr;
    auto* component = dynamic_cast<RenderOverlayIndicatorsComponent*>(entity->GetComponentByName("RenderOverlayIndicators"));
    if (!component)
        component = entity->AddComponent(std::make_unique<RenderOverlayIndicatorsComponent>());
    // Runs for a component found standing too, so passing null here leaves the layer in place with
    // nothing to draw.
    if (component)
        component->SetManager(manager);
    return component;
}
