// The rows of a dialog's list; see DialogRows.h.
#include "source/dialogs/DialogRows.h"

#include "engine/core/Entity.h"
#include "engine/gui/EntityGuiUtils.h"

namespace {

constexpr const char* kDialogRowName = "dialog_row";

void AppendDialogElements(Entity* list, std::vector<Entity*>* out)
{
    for (Entity* child : list->GetChildren()) {
        if (IsDialogRow(child))
            AppendDialogElements(child, out);
        else
            out->push_back(child);
    }
}

}  // namespace

Entity* AddDialogRow(Entity* list)
{
    Entity* row = list ? list->AddEntity(new Entity(kDialogRowName)) : nullptr;
    // The dialog's check boxes stay one group, under the list's "max_checks" and "min_checks".
    if (row)
        row->GetVar(kCheckGroupOfParentVar)->SetUint32(1);
    return row;
}

bool IsDialogRow(const Entity* entity)
{
    return entity && entity->GetName() == kDialogRowName;
}

Entity* DialogRowPartFor(Entity* row, size_t entry)
{
    if (!row)
        return nullptr;
    Entity* last = row->GetChildren().empty() ? nullptr : row->GetChildren().back();
    if (entry % kDialogEntriesPerRowPart == 0 || !IsDialogRow(last))
        return AddDialogRow(row);
    return last;
}

Entity* DialogListFor(Entity* target)
{
    while (IsDialogRow(target))
        target = target->GetParent();
    return target;
}

Entity* DialogListOf(Entity* element)
{
    return element ? DialogListFor(element->GetParent()) : nullptr;
}

std::vector<Entity*> DialogElements(Entity* list)
{
    std::vector<Entity*> elements;
    if (list)
        AppendDialogElements(list, &elements);
    return elements;
}

Entity* FindDialogElement(Entity* list, const std::string& name)
{
    for (Entity* element : DialogElements(list)) {
        if (element->GetName() == name)
            return element;
    }
    return nullptr;
}

Entity* LastDialogElement(Entity* list)
{
    if (!list)
        return nullptr;
    const std::vector<Entity*>& children = list->GetChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (!IsDialogRow(*child))
            return *child;
        if (Entity* last = LastDialogElement(*child))
            return last;
    }
    return nullptr;
}
