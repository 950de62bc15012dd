// The input focus root; see FocusInputComponent.h.
#include "engine/gui/FocusInputComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/gui/GuiConnect.h"

FocusInputComponent::FocusInputComponent()
{
    SetName("FocusInput");
}

void FocusInputComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    BaseApp* app = GetBaseApp();
    if (app && GetVar("mode")->GetUint32() == 0)
        GuiConnectSignal(app->InputSignal, this, &FocusInputComponent::ForwardInput);
    GuiConnectFunction(GetFunction("LinkMoveMessages"), this, &FocusInputComponent::LinkMoveMessages);
    GuiConnectFunction(GetFunction("LinkRawMessages"), this, &FocusInputComponent::LinkRawMessages);
}

void FocusInputComponent::ForwardInput(VariantList* list)
{
    GetParent()->CallFunctionRecursivelyWithUpdatedVarReverse("OnInput", list, "pos2d", 1,
                                                              Entity::VAR_OP_SUBTRACT_ALIGNED);
}

void FocusInputComponent::ForwardRawInput(VariantList* list)
{
    GetParent()->CallFunctionRecursively("OnInputRaw", list);
}

void FocusInputComponent::LinkMoveMessages(VariantList*)
{
    BaseApp* app = GetBaseApp();
    if (app && app->SeparateMoveMessages == 1)
        GuiConnectSignal(app->InputMoveSignal, this, &FocusInputComponent::ForwardInput);
}

void FocusInputComponent::LinkRawMessages(VariantList*)
{
    if (BaseApp* app = GetBaseApp())
        GuiConnectSignal(app->RawKeySignal, this, &FocusInputComponent::ForwardRawInput);
}

std::unique_ptr<FocusInputComponent> MakeFocusInputComponent()
{
    return std::make_unique<FocusInputComponent>();
}
