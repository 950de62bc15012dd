// The render focus root; see FocusRenderComponent.h.
#include "engine/gui/FocusRenderComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/gui/GuiConnect.h"

FocusRenderComponent::FocusRenderComponent()
{
    SetName("FocusRender");
}

void FocusRenderComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    if (BaseApp* app = GetBaseApp())
        GuiConnectSignal(app->RenderSignal, this, &FocusRenderComponent::ForwardRender);
}

void FocusRenderComponent::ForwardRender(VariantList* list)
{
    GetParent()->CallFunctionRecursivelyWithUpdatedVar("OnRender", list, "pos2d", 0, Entity::VAR_OP_ADD_ALIGNED);
}

std::unique_ptr<FocusRenderComponent> MakeFocusRenderComponent()
{
    return std::make_unique<FocusRenderComponent>();
}
