// Enter in a dialog's text field; see DialogFieldEnter.h.
#include "source/dialogs/DialogFieldEnter.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/gui/GuiConnect.h"
#include "engine/gui/GuiGameLink.h"
#include "engine/input/KeyTranslation.h"
#include "engine/util/ScreenUtils.h"
#include "source/dialogs/DialogButtonHandler.h"

#include <vector>

namespace {

constexpr uint32_t kKeyEnter = 13;

bool StandsUnder(const Entity* entity, const Entity* ancestor)
{
    for (const Entity* at = entity->GetParent(); at; at = at->GetParent()) {
        if (at == ancestor)
            return true;
    }
    return false;
}

bool IsEnabledButton(Entity* entity)
{
    EntityComponent* button = entity->GetComponentByName("Button2D");
    return button && button->GetVar("disabled")->GetUint32() == 0 && entity->GetVar("visible")->GetUint32() != 0;
}

// The one enabled button of `dialog` whose press sends its answer, its tab strips' (beside it) among
// them; null for none or several.
Entity* TheAnsweringButton(Entity* dialog)
{
    std::vector<Entity*> all;
    dialog->CollectDescendants(&all);
    if (Entity* container = dialog->GetParent()) {
        for (Entity* beside : container->GetChildren()) {
            if (beside->GetName() == "DialogTabs" && !beside->IsTaggedForDeletion())
                beside->CollectDescendants(&all);
        }
    }
    Entity* found = nullptr;
    for (Entity* entity : all) {
        if (!DialogButtonSendsTheAnswer(entity) || !IsEnabledButton(entity))
            continue;
        if (found)
            return nullptr;
        found = entity;
    }
    return found;
}

}  // namespace

DialogFieldEnterComponent::DialogFieldEnterComponent()
{
    SetName("DialogFieldEnter");
}

void DialogFieldEnterComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    if (BaseApp* app = GetBaseApp())
        GuiConnectSignal(app->RawKeySignal, this, &DialogFieldEnterComponent::OnRawKey);
}

void DialogFieldEnterComponent::OnRawKey(VariantList* list)
{
    if (!IsRawKeyPress(list, kKeyEnter))
        return;
    Entity* dialog = GetParent();
    Entity* focused = GetEntityWithNativeUIFocus();
    // Only a one-line field: a multi-line one's entry component has a name of its own.
    if (!focused || !focused->GetComponentByName("InputTextRender") || !StandsUnder(focused, dialog) ||
        IsBehindAScreenForGui(dialog))
        return;
    // The click's answer is read a frame later, after the key's character has put the field's last
    // typed text into it.
    if (Entity* button = TheAnsweringButton(dialog))
        button->GetShared()->CallFunctionIfExists("PerformClick", nullptr);
}

std::unique_ptr<DialogFieldEnterComponent> MakeDialogFieldEnterComponent()
{
    return std::make_unique<DialogFieldEnterComponent>();
}
