// Switching a dialog's buttons on and off; see DialogButtonSwitching.h.
#include "source/dialogs/DialogButtonSwitching.h"

#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/MessageManager.h"
#include "engine/core/Variant.h"
#include "engine/core/VariantDB.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityInputState.h"

namespace {

constexpr const char* kKeptOffVar = "buttonsKeptOff";
constexpr const char* kSwitchOnFunction = "SwitchButtonsOn";

bool AreButtonsKeptOff(Entity& element)
{
    Variant* kept = element.GetShared()->GetVarIfExists(kKeptOffVar);
    return kept && kept->GetUint32() != 0;
}

void SwitchButtonsOnCall(VariantList* list)
{
    SwitchButtonsOn(list ? list->Get(0).GetEntity() : nullptr);
}

}  // namespace

void KeepButtonsOff(Entity* element)
{
    if (!element)
        return;
    DisableAllButtonsEntity(element, true);
    element->GetVar(kKeptOffVar)->SetUint32(1);
}

void SwitchButtonsOn(Entity* root)
{
    if (!root || AreButtonsKeptOff(*root))
        return;
    EnableAllButtonsEntity(root, false, 0, 0);
    for (Entity* child : root->GetChildren())
        SwitchButtonsOn(child);
}

void SwitchButtonsOnLater(Entity* root, uint32_t delayMs, uint32_t timing)
{
    if (!root)
        return;
    // Decided when it comes due rather than now: what was kept off meanwhile stays off. The call goes
    // with the entity should it die first.
    if (!root->GetShared()->GetFunctionIfExists(kSwitchOnFunction))
        root->GetFunction(kSwitchOnFunction)->sig_function.connect(&SwitchButtonsOnCall);
    VariantList self = VariantListFromOne(VariantFromEntity(root));
    GetMessageManager()->CallEntityFunction(root, delayMs, kSwitchOnFunction, &self, timing);
}
