// The overlay-indicators entity.
#include "source/hud/RenderOverlayIndicatorsComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"

#include <memory>

void EnsureOverlayIndicators(HudIndicatorManager* manager)
{
    Entity* root = GetEntityRoot();
    if (!root)
        return;
    Entity* entity = root->GetEntityByName("OverlayIndicators");
    if (!entity)
        entity = root->AddEntity(new Entity("OverlayIndicators"));
    auto* component = dynamic_cast<RenderOverlayIndicatorsComponent*>(entity->GetComponentByName("RenderOverlayIndicators"));
    if (!component)
        component = entity->AddComponent(std::make_unique<RenderOverlayIndicatorsComponent>());
    component->SetManager(manager);
}
