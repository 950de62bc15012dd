// What the player entered or chose in a dialog; see DialogEntries.h.
#include "source/dialogs/DialogEntries.h"

#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/VariantDB.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityGuiUtils.h"
#include "engine/util/TextUtils.h"

#include <vector>

namespace {

constexpr const char* kTextComponents[] = {"InputTextRender", "InputAreaRender"};
constexpr const char* kCheckPrefixes[] = {"input_checkbox|", "input_checkicon|"};

bool IsCheckElement(Entity* entity)
{
    for (const char* prefix : kCheckPrefixes) {
        if (StringStartsWith(entity->GetName(), prefix))
            return entity->GetShared()->GetVarIfExists("checked") != nullptr;
    }
    return false;
}

// Every element below the list, each with its place among the elements of its name.
std::vector<std::pair<Entity*, DialogEntries::Key>> KeyedElements(Entity* scrollChild)
{
    std::vector<Entity*> all;
    scrollChild->CollectDescendants(&all);
    std::map<std::string, int> seen;
    std::vector<std::pair<Entity*, DialogEntries::Key>> keyed;
    keyed.reserve(all.size());
    for (Entity* entity : all) {
        const std::string name = entity->GetName();
        keyed.push_back({entity, {name, seen[name]++}});
    }
    return keyed;
}

}  // namespace

EntityComponent* DialogFieldTextComponent(Entity* entity)
{
    for (const char* name : kTextComponents) {
        if (EntityComponent* component = entity->GetComponentByName(name))
            return component;
    }
    return nullptr;
}

DialogEntries ReadDialogEntries(Entity* scrollChild)
{
    DialogEntries entries;
    if (!scrollChild)
        return entries;
    entries.embedData = scrollChild->GetVar("embed_data")->GetString();
    for (const auto& [entity, key] : KeyedElements(scrollChild)) {
        if (EntityComponent* text = DialogFieldTextComponent(entity))
            entries.texts[key] = text->GetVar("text")->GetString();
        else if (IsCheckElement(entity))
            entries.checks[key] = IsCheckboxChecked(entity);
    }
    return entries;
}

void WriteDialogEntries(Entity* scrollChild, const DialogEntries& entries)
{
    if (!scrollChild)
        return;
    scrollChild->GetVar("embed_data")->SetString(entries.embedData);
    std::vector<std::pair<Entity*, bool>> checks;
    for (const auto& [entity, key] : KeyedElements(scrollChild)) {
        if (EntityComponent* text = DialogFieldTextComponent(entity)) {
            if (const auto kept = entries.texts.find(key); kept != entries.texts.end())
                text->GetVar("text")->SetString(kept->second);
        } else if (IsCheckElement(entity)) {
            if (const auto kept = entries.checks.find(key); kept != entries.checks.end())
                checks.push_back({entity, kept->second});
        }
    }
    // A group's bounds on how many are checked refuse a change that would pass them on the way, though
    // the kept states keep them: boxes are cleared, then checked, then cleared once more, so each one
    // a bound held back reaches its state once the others have moved.
    for (bool checked : {false, true, false}) {
        for (const auto& [box, kept] : checks) {
            if (kept == checked && IsCheckboxChecked(box) != kept)
                SetCheckboxEntity(box, kept, false);
        }
    }
}
