// The rows of a dialog's list; see DialogRows.h.
#include "source/dialogs/DialogRows.h"

#include "engine/core/Entity.h"
#include "engine/gui/EntityGuiUtils.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr const char* kDialogRowName = "dialog_row";
// On a row: how many more entities its line may build ("entityRoom"), and whether its parts stopped
// there ("entityRoomCut").
constexpr const char* kRowRoomVar = "entityRoom";
constexpr const char* kRowCutVar = "entityRoomCut";

// Takes what the finished part built from the row's room; false, marking the row cut, when no room
// is left for another part. A row without a room has no bound.
bool TakeRoomForPart(Entity* row, Entity* finished)
{
    Variant* room = row->GetShared()->GetVarIfExists(kRowRoomVar);
    if (!room || room->GetType() != kVariantUint32)
        return true;
    const size_t used = finished ? CountDialogEntities(finished) : 0;
    const size_t left = room->GetUint32() > used ? room->GetUint32() - used : 0;
    room->SetUint32(static_cast<uint32_t>(left));
    if (left > 0)
        return true;
    row->GetVar(kRowCutVar)->SetUint32(1);
    return false;
}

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
    if (entry % kDialogEntriesPerRowPart != 0 && IsDialogRow(last))
        return last;
    if (!TakeRoomForPart(row, IsDialogRow(last) ? last : nullptr))
        return nullptr;
    return AddDialogRow(row);
}

void SetDialogRowRoom(Entity* row, size_t room)
{
    if (row)
        row->GetVar(kRowRoomVar)->SetUint32(static_cast<uint32_t>(std::min<size_t>(room, UINT32_MAX)));
}

bool DialogRowWasCut(Entity* row)
{
    Variant* cut = row ? row->GetShared()->GetVarIfExists(kRowCutVar) : nullptr;
    return cut && cut->GetType() == kVariantUint32 && cut->GetUint32() != 0;
}

void RemoveDialogRowsWithoutElements(Entity* list)
{
    if (!list)
        return;
    // Walked by position: a removal shortens the list.
    for (size_t i = 0; i < list->GetChildren().size();) {
        Entity* child = list->GetChildren()[i];
        if (!IsDialogRow(child)) {
            ++i;
            continue;
        }
        RemoveDialogRowsWithoutElements(child);
        const std::vector<Entity*>& inside = child->GetChildren();
        const bool holds = std::any_of(inside.begin(), inside.end(), [](Entity* e) { return !e->IsTaggedForDeletion(); });
        if (holds)
            ++i;
        else
            list->RemoveEntityByAddress(child);
    }
}

size_t CountDialogEntities(Entity* entity)
{
    if (!entity)
        return 0;
    size_t count = 1;
    for (Entity* child : entity->GetChildren())
        count += CountDialogEntities(child);
    return count;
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
