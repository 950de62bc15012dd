// The inventory panel's parts by name; see InventoryLookups.h.
#include "source/hud/InventoryLookups.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/gui/Scroll.h"

namespace {

// Finds the panel's parts by name, going down from the entity root through named parents.
// FindUnder passes a null parent on as null, so a chain of lookups ends in null at the first
// missing step and callers need to check only the result. No result is kept here, so each call
// searches again.
Entity* FindUnder(Entity* parent, const char* name) { return parent ? parent->GetEntityByName(name) : nullptr; }

Entity* FindPanelPart(const char* name) { return FindUnder(GetEntityRoot(), name); }

}  // namespace

EntityComponent* GetInventoryGrabDrag()
{
    Entity* handle = FindUnder(FindPanelPart("ItemsParent"), "InventoryGrab");
    return handle ? handle->GetComponentByName("TouchDrag") : nullptr;
}

Entity* GetInventoryScroll() { return FindUnder(FindPanelPart("InventoryBGMenu"), "scroll"); }

Entity* GetSearchSwitcher()
{
    Entity* panel = FindPanelPart("ItemsParent");
    // The button column is only tested for presence; the switch itself is looked up from the whole
    // panel.
    return FindUnder(panel, "InventoryButtonBGMenu") ? FindUnder(panel, "SearchSwitcher") : nullptr;
}

Entity* GetSearchSwitcherIcon() { return FindUnder(GetSearchSwitcher(), "SearchSwitcher_icon"); }

Entity* GetInventorySearchIcon() { return FindUnder(FindPanelPart("InventoryBGMenu"), "InventorySearchIconBG"); }

Entity* GetInventorySearchBox() { return FindUnder(FindPanelPart("InventoryBGMenu"), "InventorySearchBoxBG"); }

Entity* GetInventorySearchScroll() { return FindUnder(GetInventorySearchBox(), "InventorySearchScroll"); }

Entity* GetInventorySearchInput()
{
    // The input hangs below the scroll area's child, so the entity must really be a Scroll; the
    // cast gives null otherwise.
    auto* scroll = dynamic_cast<Scroll*>(GetInventorySearchScroll());
    return scroll ? FindUnder(scroll->GetScrollChild(), "InventorySearchInputBox") : nullptr;
}

EntityComponent* GetInventorySearchText()
{
    Entity* input = GetInventorySearchInput();
    return input ? input->GetComponentByName("InputTextRender") : nullptr;
}

Entity* GetInventoryTabsColumn() { return FindUnder(FindPanelPart("InventoryBGMenu"), "TabsShadowBG"); }

const char* GetSearchPlaceholderText() { return "Enter Item Name"; }
