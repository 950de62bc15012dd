// The screens over the options menu kept through its new layout; see OptionsSubScreens.h.
#include "source/menus/OptionsSubScreens.h"

#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityGuiUtils.h"
#include "engine/gui/EntityInputState.h"
#include "source/menus/HotkeySettingsMenu.h"
#include "source/menus/ParentalMenu.h"
#include "source/menus/PlayerTributeMenu.h"

#include <iterator>

namespace {

// Carries the screen standing over the options menu through a rebuild of that menu.
// KeepOptionsSubScreen finds the open child of the old menu, notes its row in the table and
// gathers its boxes; RebuildOptionsSubScreen creates that row's screen over the new menu and
// writes the boxes back by name. What is kept between the two calls is copied text and numbers,
// with no pointer into the old menu. A variable on the screen's entity marks it as closing, and
// such a screen is passed over.
constexpr const char* kClosingVar = "closingOverOptions";

struct SubScreenRow {
    const char* name;
    // A part only this screen of the name has (the tribute screen shares the personal settings'
    // name); null where the name alone tells it.
    const char* tellingPart;
    Entity* (*create)(Entity* optionsMenu);
};

// In the order the screens are told apart: a screen of the personal settings' name without its
// password entry is the tribute.
constexpr SubScreenRow kSubScreens[] = {
    {"HotkeySettingsMenu", nullptr, &CreateHotkeySettingsMenu},
    {"ParentalVerifyMenu", nullptr, &CreateParentalVerifyMenu},
    {"ParentalMenu", "pass1", &CreateParentalMenu},
    {"ParentalMenu", nullptr, &CreatePlayerTributeMenu},
};

// Recursive because boxes can lie deeper than the screen's own children, as those in the personal
// settings' scroll do. A box without a name is left out, since the rebuild finds each one by its
// name.
void KeepBoxes(Entity* entity, std::vector<KeptOptionsBox>* boxes)
{
    for (Entity* child : entity->GetChildren()) {
        EntityComponent* input = child->GetComponentByName("InputTextRender");
        if (input && !child->GetName().empty()) {
            // The variable's presence, not its value, marks a key box: a key of 0 is still written
            // back.
            Variant* key = input->GetShared()->GetVarIfExists("lastKeyPressed");
            boxes->push_back({.name = child->GetName(),
                              .entry = true,
                              .text = input->GetVar("text")->GetString(),
                              .capturesKey = key != nullptr,
                              .key = key ? key->GetUint32() : 0,
                              .checked = false});
        } else if (child->GetKindTag() == kEntityKindCheckBox && !child->GetName().empty()) {
            boxes->push_back({.name = child->GetName(), .entry = false, .text = {}, .capturesKey = false, .key = 0,
                              .checked = IsCheckboxChecked(child)});
        }
        KeepBoxes(child, boxes);
    }
}

// The screen stands where its slide would have taken it.
void EndSlide(Entity* screen)
{
    // A copy of the list, as the loop removes components from the screen.
    const std::vector<EntityComponent*> components = screen->GetComponents();
    for (EntityComponent* component : components) {
        Variant* animated = component->GetShared()->GetVarIfExists("var_name");
        if (animated && animated->GetString() == "pos2d")
            screen->RemoveComponentByAddress(component);
    }
    // Without its slide the screen would stay where the slide had put it, so y is set to the
    // resting place; x is kept.
    SetPos2DEntity(screen, {GetPos2DEntity(screen).x, 0.0f});
}

}  // namespace

KeptOptionsSubScreen KeepOptionsSubScreen(Entity* optionsMenu)
{
    KeptOptionsSubScreen kept;
    // A null menu gives an empty list, so `kind` stays -1.
    for (Entity* child : optionsMenu ? optionsMenu->GetChildren() : std::vector<Entity*>{}) {
        Variant* closing = child->GetShared()->GetVarIfExists(kClosingVar);
        if (child->IsTaggedForDeletion() || (closing && closing->GetUint32() != 0))
            continue;
        for (size_t row = 0; row < std::size(kSubScreens); ++row) {
            const SubScreenRow& screen = kSubScreens[row];
            // A "ParentalMenu" without "pass1" fails row 2 and matches row 3, the tribute.
            if (child->GetName() != screen.name || (screen.tellingPart && !child->GetEntityByName(screen.tellingPart)))
                continue;
            kept.kind = static_cast<int>(row);
            KeepBoxes(child, &kept.boxes);
            return kept;
        }
    }
    return kept;
}

void RebuildOptionsSubScreen(Entity* optionsMenu, const KeptOptionsSubScreen& kept)
{
    if (!optionsMenu || kept.kind < 0 || static_cast<size_t>(kept.kind) >= std::size(kSubScreens))
        return;
    // Done before the screen is added under the menu, so that the screen's own buttons are not
    // among those disabled.
    DisableAllButtonsEntity(optionsMenu, true);
    Entity* screen = kSubScreens[kept.kind].create(optionsMenu);
    if (!screen)
        return;
    EndSlide(screen);
    for (const KeptOptionsBox& box : kept.boxes) {
        Entity* entity = screen->GetEntityByName(box.name);
        if (!entity)
            continue;
        if (EntityComponent* input = box.entry ? entity->GetComponentByName("InputTextRender") : nullptr) {
            input->GetVar("text")->SetString(box.text);
            if (box.capturesKey)
                input->GetVar("lastKeyPressed")->SetUint32(box.key);
        } else if (!box.entry && entity->GetKindTag() == kEntityKindCheckBox) {
            SetCheckboxEntity(entity, box.checked, false);
        }
    }
}

void MarkOptionsSubScreenClosing(Entity* subScreen)
{
    // A closing screen stays a child of the options menu until its slide ends; unmarked, a new
    // layout in that time would bring it back.
    if (subScreen)
        subScreen->GetVar(kClosingVar)->SetUint32(1);
}
