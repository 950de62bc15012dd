// Tab between a dialog's text fields; see DialogFieldTab.h.
#include "source/dialogs/DialogFieldTab.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/gui/GuiConnect.h"
#include "engine/gui/GuiGameLink.h"
#include "engine/input/KeyTranslation.h"
#include "engine/util/ScreenUtils.h"
#include "source/dialogs/DialogEntries.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint32_t kKeyTab = 9;
// Of the modifier mask a raw key event carries in item 3 (a typed key's item 3 is the input walk's
// filter answer by the time the dialog hears it).
constexpr uint32_t kShiftHeld = 4;

// The text components of the fields under `dialog` that may take the keyboard, in mark-up order.
std::vector<EntityComponent*> FieldsOf(Entity* dialog)
{
    std::vector<Entity*> all;
    dialog->CollectDescendants(&all);
    std::vector<EntityComponent*> fields;
    for (Entity* entity : all) {
        EntityComponent* field = DialogFieldTextComponent(entity);
        if (field && field->GetVar("disabled")->GetUint32() == 0)
            fields.push_back(field);
    }
    return fields;
}

}  // namespace

DialogFieldTabComponent::DialogFieldTabComponent()
{
    SetName("DialogFieldTab");
}

void DialogFieldTabComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    if (BaseApp* app = GetBaseApp())
        GuiConnectSignal(app->RawKeySignal, this, &DialogFieldTabComponent::OnRawKey);
}

void DialogFieldTabComponent::OnRawKey(VariantList* list)
{
    if (!IsRawKeyPress(list, kKeyTab))
        return;
    Entity* dialog = GetParent();
    Entity* focused = GetEntityWithNativeUIFocus();
    if (!focused || IsBehindAScreenForGui(dialog))
        return;
    const std::vector<EntityComponent*> fields = FieldsOf(dialog);
    const auto at = std::find_if(fields.begin(), fields.end(),
                                 [focused](EntityComponent* field) { return field->GetParent() == focused; });
    if (at == fields.end() || fields.size() < 2)
        return;
    const size_t count = fields.size();
    const size_t index = static_cast<size_t>(at - fields.begin());
    const bool back = (list->Get(3).GetUint32() & kShiftHeld) != 0;
    fields[back ? (index + count - 1) % count : (index + 1) % count]->GetFunction("TakeKeyboard")->Call(nullptr);
}

std::unique_ptr<DialogFieldTabComponent> MakeDialogFieldTabComponent()
{
    return std::make_unique<DialogFieldTabComponent>();
}
