// The inventory grid: the player's items as cells inside the inventory panel's scroll area, in the
// inventory's order and padded with empty boxes up to the backpack's capacity, followed by the
// backpack-upgrade cell. It lays the cells out in as many columns as the grid width holds, finds the
// cell under a point, draws the visible cells with the selection frame, and fits the panel to the
// screen. One exists at a time (GetInventoryComponent). Game thread only.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "engine/core/EntityComponent.h"

#include <cstdint>
#include <vector>

class ItemInfo;
class OverlayRenderComponent;
class SurfaceAnim;
class Variant;
class VariantList;

inline constexpr int32_t kBackpackUpgradeItem = 9412;

class InventoryComponent : public EntityComponent {
public:
    // One cell: the item (0 for an empty slot) and, for owned items, the top centre of its cell at
    // the last draw.
    struct Entry {
        int32_t itemID = 0;
        float x = 0.0f;
        float y = 0.0f;
    };

    InventoryComponent();
    ~InventoryComponent() override;

    void OnAdd(Entity* entity) override;

    void RefreshItems();
    void LayoutGrid();
    // The cell under `point` (the scroll area's touch coordinates): a grid entry, the upgrade entry,
    // or null.
    const Entry* GetSlotAt(CL_Vec2<float> point) const;
    void UpdatePanelHeight();
    // Marks the item selected and tells the game logic's "OnItemClicked" listeners; the item in hand
    // stays.
    void SelectItem(int32_t itemID);

    const std::vector<Entry>& GetEntries() const { return m_entries; }
    const Entry& GetUpgradeEntry() const { return m_upgradeEntry; }
    int32_t GetColumns() const { return m_columns; }
    int32_t GetSelectedItem() const { return m_selectedItem; }
    void SetSelectedItem(int32_t itemID) { m_selectedItem = itemID; }
    void SetGrabEntity(Entity* grab) { m_pGrabEntity = grab; }

private:
    void OnRender(VariantList* list);
    // Taps on the cells, the fist key and the drag handle's upkeep (InventoryInput.cpp).
    void OnTouchStart(VariantList* list);
    void OnTouchEnd(VariantList* list);
    void OnInput(VariantList* list);
    void OnUpdate(VariantList* list);
    // A second tap on the selected item: wears or uses it, then takes the fist; false when the item
    // is not one that a second tap activates.
    bool ActivateSelectedItem(int32_t itemID);
    void FindHandleParts();
    // 196 cells, or 396 with the big backpack: the upgrade cell is offered below that.
    size_t UpgradeLimit() const;
    float PreservedHeight() const;

    Variant* m_pPos2d = nullptr;
    std::vector<Entry> m_entries;
    Variant* m_pSize2d = nullptr;
    // The search box's room above the grid, set by the search box.
    Variant* m_pPreservedHeight = nullptr;
    int32_t m_columns = 0;
    int32_t m_selectedItem = 0;
    Entry m_upgradeEntry;
    Entity* m_pGrabEntity = nullptr;
    EntityComponent* m_pGrabDrag = nullptr;
    OverlayRenderComponent* m_pGrabOverlay = nullptr;
    SurfaceAnim* m_pGrabImage = nullptr;
    // The item of the last "No tool" line, so that a grid drawn every frame writes it once.
    int32_t m_loggedMissingTool = 0;
    // The refused capacity last logged, so a record repeated each refresh logs once.
    uint32_t m_loggedCapacity = 0;
};

// Rebuilds and lays out the current grid; nothing without one.
void RefreshInventoryUI();
InventoryComponent* GetInventoryComponent();
float GetInventorySlotSize();
// The grid column at x (truncated toward zero).
int32_t GetInventoryColumnAt(float x);

// Selects the item of quick slot `slot` when it is held, else nothing (0).
void SelectQuickSlotItem(int slot);
// Puts the fist in hand and selects it, without telling listeners, when it is held.
void SelectFistIfOwned();
// The click of a picked item, which also joins the quick slots.
void PlayClickAndRememberItem(const ItemInfo* item);
// The server's switch ("usingTransmutationIcon") for marking transmuted items in the grid and
// naming them so; off until the server turns it on.
void SetTransmutationIconsEnabled(bool enabled);
// Whether the local player has `item` transmuted, with the switch on.
bool IsShownAsTransmuted(int32_t item);
// A short-lived label with the item's name and rarity at `point`, "Transmuted " before it when
// allowed and the item is transmuted.
void ShowItemNameLabel(CL_Vec2<float> point, const ItemInfo* item, bool transmutePrefix);
