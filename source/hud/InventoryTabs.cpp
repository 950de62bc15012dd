// The inventory tabs; see InventoryTabs.h.
#include "source/hud/InventoryTabs.h"

#include "engine/core/Alignment.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "engine/gui/Button2DComponent.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/TouchHandlerComponent.h"
#include "engine/util/ScreenUtils.h"
#include "source/hud/InventoryComponent.h"
#include "source/hud/InventoryLayout.h"
#include "source/hud/InventoryLookups.h"
#include "source/hud/InventorySearch.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/session/GameLogicComponent.h"

#include <set>

namespace {

// Keeps the inventory's tab column in step with the layout record, which holds the tab names,
// sheet cells, border colours, visible tabs and the current tab. InitInventoryTabs fills that
// record from the table below, ApplyExclusiveInventoryTabs narrows the visible tabs, and
// CreateInventoryTabs builds entities from what is left, so the record must be filled before a
// column is built. A click runs through OnInventoryTabClicked, which moves the selection overlay,
// changes the current tab and then has the grid rebuilt. Tabs are found by entity name, so tab
// names double as entity names and as keys of the layout maps.
constexpr const char* kTabSheet = "interface/large/gui_inv_tab_icons.hxtex";
constexpr uint32_t kTabColour = 0x808080FF;
constexpr uint32_t kTabSelectionColour = 0xFFFFFFFF;
// Appended to a tab's name to name its overlay: "Seeds" gets "Seeds_select". The click handler
// relies on it to find the old overlay and to ignore a press that comes from an overlay.
constexpr const char* kSelectionSuffix = "_select";
// Only the ratio matters: an icon 30 high becomes 64 / 60 * 30 = 32 wide.
const CL_Vec2<float> kTabIconAspect(64.0f, 60.0f);

// One tab: its cell in the tab sheet (its icon is the cell to the left) and the panel border colour
// while it is current.
struct InventoryTabRow {
    const char* name;
    int32_t frameX;
    int32_t frameY;
    uint32_t colour;
};

// The row order becomes the tab order from top to bottom, and the first row is the default tab.
// Each cell needs its icon directly to its left, so frameX must be at least 1: "Other" at column 3
// takes its icon from column 2.
constexpr InventoryTabRow kInventoryTabRows[] = {
    {"All", 1, 0, 0xFBE3A5FF},
    {"Blocks", 1, 1, 0xFF9B00FF},
    {"Seeds", 1, 2, 0x0EAA20FF},
    {"Clothes", 1, 3, 0xACACACFF},
    {"Other", 3, 0, 0xEA50C8FF},
};

bool g_inventoryTabsEnabled = false;

std::pair<int32_t, int32_t> TabFrame(const std::string& name)
{
    const InventoryLayout& layout = GetInventoryLayout();
    const auto found = layout.tabFrames.find(name);
    return found != layout.tabFrames.end() ? found->second : std::pair<int32_t, int32_t>(0, 0);
}

// The selection overlay over `tab` (a tab of the column), when the tab has a cell.
void AddTabSelection(Entity* column, Entity* tab)
{
    // The overlay is added to the column beside the tab, not under it, and uses the tab's own
    // place, size and cell in the brighter colour. It is made unclickable, so it gets no touch
    // handler or button of its own.
    const std::string& name = tab->GetName();
    const InventoryLayout& layout = GetInventoryLayout();
    const auto frame = layout.tabFrames.find(name);
    if (frame == layout.tabFrames.end())
        return;
    CreateInventoryTab(column, name + kSelectionSuffix, frame->second, GetPos2DEntity(tab), GetSize2DEntity(tab),
                       kTabIconAspect, kTabSelectionColour, false);
}

}  // namespace

const std::vector<std::string>& GetInventoryTabNames() { return GetInventoryLayout().allTabs; }

void InitInventoryTabs(InventoryLayout& layout)
{
    layout.tabColumnWidth = MapYFrom768(55.0f);
    layout.searchBoxHeight = 0.0f;
    layout.consoleYBeforeSearch = 0.0f;
    layout.inventoryYBeforeSearch = 0.0f;
    layout.raisedForSearch = false;
    // Taken before the loop, because the first row added makes a container non-empty and would
    // stop the later rows from being filled. Each container is judged separately, so one that
    // already has entries keeps them.
    const bool fillNames = layout.allTabs.empty();
    const bool fillFrames = layout.tabFrames.empty();
    const bool fillColours = layout.tabColours.empty();
    for (const InventoryTabRow& row : kInventoryTabRows) {
        if (fillNames)
            layout.allTabs.emplace_back(row.name);
        if (fillFrames)
            layout.tabFrames[row.name] = {row.frameX, row.frameY};
        if (fillColours)
            layout.tabColours[row.name] = row.colour;
    }
    layout.visibleTabs = layout.allTabs;
    // A current tab that is already set survives a second call; only an empty one falls back to
    // the first tab.
    if (layout.currentTab.empty() && !layout.visibleTabs.empty())
        layout.currentTab = layout.visibleTabs.front();
}

void ApplyExclusiveInventoryTabs(const std::string& value)
{
    std::set<std::string> excluded;
    size_t start = 0;
    // Splits at the commas: "Seeds,Other" gives "Seeds" with start moving to 6, then "Other" with
    // start moving to 12, past the size of 11, which ends the loop. With <= an empty value or a
    // trailing comma yields one empty name, which matches no tab of the table. Names are compared
    // exactly, so a space after a comma counts as part of the name.
    while (start <= value.size()) {
        const size_t comma = value.find(',', start);
        const size_t end = comma == std::string::npos ? value.size() : comma;
        excluded.insert(value.substr(start, end - start));
        start = end + 1;
    }
    InventoryLayout& layout = GetInventoryLayout();
    layout.currentTab.clear();
    layout.visibleTabs.clear();
    // Walks the full list and not the previous visible one, so each call replaces the earlier
    // exclusion and keeps the fixed order.
    for (const std::string& name : layout.allTabs) {
        if (excluded.count(name) == 0)
            layout.visibleTabs.push_back(name);
    }
    // When every tab is excluded, the current tab stays empty, as cleared above.
    if (!layout.visibleTabs.empty())
        layout.currentTab = layout.visibleTabs.front();
}

void SetInventoryTabsEnabled(bool enabled) { g_inventoryTabsEnabled = enabled; }

bool AreInventoryTabsEnabled() { return g_inventoryTabsEnabled; }

Entity* CreateInventoryTabs(Entity* background, float x, float y, float w, float h)
{
    if (!background)
        return nullptr;
    const std::vector<std::string> tabs = GetInventoryLayout().visibleTabs;
    Entity* column = background->AddEntity(new Entity("TabsShadowBG"));
    if (!column)
        return nullptr;
    SetPos2DEntity(column, {x, y});
    // The column is exactly as high as its tabs: five tabs of height 40 make 200, and the third
    // tab starts at 2 * 40 = 80.
    SetSize2DEntity(column, {w, static_cast<float>(tabs.size()) * h});
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (!CreateInventoryTab(column, tabs[i], TabFrame(tabs[i]), {0.0f, static_cast<float>(i) * h}, {w, h},
                                kTabIconAspect, kTabColour, true)) {
            // Deleting the column also takes the tabs already made in it, so no half-built column
            // stays in the panel.
            column->TagForDeletion();
            return nullptr;
        }
    }
    // Done after the loop, so that the overlay is added behind all tabs in the child order and
    // copies a tab that already has its final place and size.
    if (Entity* current = column->GetEntityByName(GetInventoryLayout().currentTab))
        AddTabSelection(column, current);
    return column;
}

Entity* CreateInventoryTab(Entity* parent, const std::string& name, std::pair<int32_t, int32_t> frame,
                           CL_Vec2<float> position, CL_Vec2<float> size, CL_Vec2<float> aspect, uint32_t colour,
                           bool clickable)
{
    Entity* tab = CreateOverlayEntity(parent, name, kTabSheet, position.x, position.y);
    if (!tab)
        return nullptr;
    SetupAnimEntity(tab, 4, 4, frame.first, frame.second);
    // The scale call takes a pointer, so it gets a copy.
    CL_Vec2<float> scaled = size;
    SetScaleBySizeEntity(tab, &scaled, false, false);
    SetTouchPaddingEntity(tab, CL_Rect<float>());
    tab->GetVar("color")->SetUint32(colour);
    if (clickable) {
        tab->AddComponent(MakeTouchHandlerComponent());
        tab->AddComponent(MakeButton2DComponent());
        tab->GetFunction("OnButtonSelected")->sig_function.connect(&OnInventoryTabClicked);
        SetButtonStyleEntity(tab, 1);
    }
    Entity* icon = CreateOverlayEntity(tab, "icon", kTabSheet, 0.0f, size.y * 0.5f);
    if (!icon) {
        tab->TagForDeletion();
        return nullptr;
    }
    SetupAnimEntity(icon, 4, 4, frame.first - 1, frame.second);
    // Width follows from the tab's height and the aspect; a zero aspect height gives width 0
    // instead of a division by zero.
    CL_Vec2<float> iconSize(aspect.y > 0.0f ? aspect.x / aspect.y * size.y : 0.0f, size.y);
    SetScaleBySizeEntity(icon, &iconSize, false, false);
    // With this alignment the icon's position, x 0 and half the tab's height, marks the middle of
    // its left edge, which centres it vertically in the tab.
    SetAlignmentEntity(icon, kAlignLeftCenter);
    return tab;
}

void OnInventoryTabClicked(VariantList* list)
{
    Entity* root = GetEntityRoot();
    GameLogicComponent* logic = GetGameLogic();
    if (!root || !logic || !list)
        return;
    // Tabs keep working while a server dialog is open.
    if (!GetScreensOverWorld().IsOpen(OverWorldScreen::kDialog) && GetScreensOverWorld().IsModalOpen())
        return;
    Entity* panel = root->GetEntityByName("ItemsParent");
    Entity* background = root->GetEntityByName("InventoryBGMenu");
    Entity* column = GetInventoryTabsColumn();
    Entity* tab = list->Get(1).GetEntity();
    if (!panel || !background || !column || !tab)
        return;
    InventoryLayout& layout = GetInventoryLayout();
    const std::string name = tab->GetName();
    // A press on the tab that is already current stops here, so it does not empty the search,
    // count as another opening or scroll the grid back.
    if (name.find(kSelectionSuffix) != std::string::npos || name == layout.currentTab)
        return;
    // Must run while layout.currentTab still holds the old name, since the overlay's name is built
    // from it.
    if (Entity* old = column->GetEntityByName(layout.currentTab + kSelectionSuffix))
        KillEntity(old, 0, 0);
    AddTabSelection(column, tab);
    const auto colour = layout.tabColours.find(name);
    // A tab without a colour entry leaves the border in its previous colour.
    if (colour != layout.tabColours.end()) {
        if (EntityComponent* rect = background->GetComponentByName("RectRender"))
            rect->GetVar("borderColor")->SetUint32(colour->second);
    }
    if (Entity* scroll = background->GetEntityByName("scroll"))
        SetScrollProgressEntity(scroll, {0.0f, 0.0f});
    ClearInventorySearchInput();
    // The new tab and the emptied search have to be in place, and the filter marked dirty, before
    // the refresh below, which is what shows the new selection of items. The panel height is
    // updated last, once the grid has been refreshed.
    layout.currentTab = name;
    logic->CountTabOpened(name);
    logic->GetPlayerItems()->MarkFilterDirty();
    RefreshInventoryUI();
    if (InventoryComponent* inventory = GetInventoryComponent())
        inventory->UpdatePanelHeight();
}
