// The update focus root; see FocusUpdateComponent.h.
#include "engine/gui/FocusUpdateComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/gui/GuiConnect.h"

FocusUpdateComponent::FocusUpdateComponent()
{
    SetName("FocusUpdate");
}

void FocusUpdateComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    if (BaseApp* app = GetBaseApp())
        GuiConnectSignal(app->UpdateSignal, this, &FocusUpdateComponent::ForwardUpdate);
}

void FocusUpdateComponent::ForwardUpdate(VariantList* list)
{
    GetParent()->CallFunctionRecursively("OnUpdate", list);
}

std::unique_ptr<FocusUpdateComponent> MakeFocusUpdateComponent()
{
    return std::make_unique<FocusUpdateComponent>();
}
