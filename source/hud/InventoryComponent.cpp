// The inventory grid; see InventoryComponent.h.
#include "source/hud/InventoryComponent.h"

#include "engine/core/Alignment.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityGuiUtils.h"
#include "engine/gui/GuiConnect.h"
#include "engine/renderer/ResourceManager.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/hud/InventoryLayout.h"
#include "source/items/InventoryOrder.h"
#include "source/items/ItemIcons.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/items/PlayerItems.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ServerProtocolVersion.h"
#include "source/world/World.h"

#include <algorithm>

namespace {

// The upgrade cell is offered while the entry count, empty slots included, is below the limit: at
// 195 entries it shows, at 196 it does not, unless the big backpack raises the limit to 396.
constexpr size_t kInventoryUpgradeLimit = 196;
constexpr size_t kBigBackpackUpgradeLimit = 396;
constexpr int32_t kAltFistWorldProtocol = 999999;
constexpr float kInventoryMinPanelHeight = 21.0f;
constexpr int32_t kEmptySlotStyle = 7;
constexpr int32_t kWornItemStyle = 6;
constexpr int32_t kMarkedItemStyle = 9;
constexpr int32_t kUpgradeCellStyle = 3;
constexpr const char* kTransmuteMarkSheet = "game/tiles_page14.hxtex";
constexpr int32_t kTransmuteMarkFrame = 32;
constexpr int32_t kTransmuteMarkColumn = 28;
constexpr int32_t kTransmuteAltMarkColumn = 29;
constexpr int32_t kTransmuteMarkRow = 10;
constexpr float kTransmuteMarkScale = 0.23484662f;

// The grid that the free functions below work on. OnAdd sets it once the grid is filled and laid
// out, and the destructor clears it; the component is not owned through it.
InventoryComponent* g_pInventoryComponent = nullptr;
bool g_transmutationIcons = false;

// The mark of a transmuted item at the top left of its cell, the second link's mark when it has one.
void DrawTransmuteMark(int32_t item, CL_Vec2<float> cell, const InventoryLayout& layout)
{
    if (!IsShownAsTransmuted(item))
        return;
    App* app = GetExistingApp();
    ResourceManager* resources = GetResourceManager();
    SurfaceAnim* sheet = app && resources ? resources->GetSurfaceAnim(app->ResolveFilePath(kTransmuteMarkSheet), false)
                                          : nullptr;
    if (!sheet)
        return;
    // The sheet is cut into frames when its frame width is not yet 32, so the later cells and
    // frames skip this step.
    if (sheet->GetFrameWidth() != kTransmuteMarkFrame) {
        sheet->SetupAnimBySize(kTransmuteMarkFrame, kTransmuteMarkFrame);
        sheet->SetSmoothing(false);
    }
    // Neither pointer is tested because IsShownAsTransmuted above returns true just when both the
    // game logic and the local player exist.
    const NetAvatar* player = GetGameLogic()->GetLocalPlayer();
    const int32_t column = player->GetDisplayedTransmuteLink(item) != 0 ? kTransmuteAltMarkColumn : kTransmuteMarkColumn;
    // The mark follows the grid's scale (a fixed first scale would go stale when the panel is laid
    // out again for another screen size).
    const float scale = layout.uiScale * kTransmuteMarkScale;
    sheet->BlitScaledAnim(cell.x - layout.slotSpacing / 5.0f, cell.y - layout.slotSpacing / 5.0f, column,
                          kTransmuteMarkRow, {scale, scale}, kAlignTopLeft, 0xFFFFFFFF);
}

bool HasUpgradeItem()
{
    const ItemInfoManager* items = GetItemInfoManager();
    return items && items->GetItem(kBackpackUpgradeItem) != nullptr;
}

// In such a world RefreshItems adds no empty slots, so the grid holds just the items shown.
bool IsAltFistWorld()
{
    GameLogicComponent* logic = GetGameLogic();
    return GetServerProtocolVersion() >= kAltFistWorldProtocol && logic && logic->GetWorld() &&
           logic->GetWorld()->HasAltFistFlag();
}

}  // namespace

InventoryComponent::InventoryComponent() { SetName("Inventory"); }

// If another grid has registered itself meanwhile, the pointer is that grid's and must stay.
InventoryComponent::~InventoryComponent()
{
    if (g_pInventoryComponent == this)
        g_pInventoryComponent = nullptr;
}

// An entity without a parent is refused before anything is connected, because the parent is the
// scroll area that the layout and the scroll progress work on.
void InventoryComponent::OnAdd(Entity* entity)
{
    if (!entity || !entity->GetParent())
        return;
    EntityComponent::OnAdd(entity);
    m_pPos2d = entity->GetVarWithDefault("pos2d", VariantFromVector2({0.0f, 0.0f}));
    m_pSize2d = entity->GetVarWithDefault("size2d", VariantFromVector2({0.0f, 0.0f}));
    m_pPreservedHeight = GetVarWithDefault("preservedHeight", VariantFromFloat(0.0f));
    GuiConnectFunction(entity->GetFunction("OnRender"), this, &InventoryComponent::OnRender);
    GuiConnectFunction(entity->GetFunction("OnTouchStart"), this, &InventoryComponent::OnTouchStart);
    GuiConnectFunction(entity->GetFunction("OnTouchEnd"), this, &InventoryComponent::OnTouchEnd);
    GuiConnectFunction(entity->GetFunction("OnInput"), this, &InventoryComponent::OnInput);
    GuiConnectFunction(entity->GetFunction("OnUpdate"), this, &InventoryComponent::OnUpdate);
    // The items come first, since LayoutGrid takes the number of rows from m_entries.
    RefreshItems();
    LayoutGrid();
    g_pInventoryComponent = this;
    App* app = GetExistingApp();
    const float progress = app ? app->GetVar("defaultScrollProgress")->GetFloat() : 0.0f;
    // The starting progress is set after LayoutGrid, which sizes the scroll bounds and would write
    // the old progress back over nothing useful if it ran later with other bounds.
    SetScrollProgressEntity(entity->GetParent(), {0.0f, progress});
    m_upgradeEntry.itemID = kBackpackUpgradeItem;
}

size_t InventoryComponent::UpgradeLimit() const
{
    const GameLogicComponent* logic = GetGameLogic();
    return logic && logic->m_bigBackpack != 0 ? kBigBackpackUpgradeLimit : kInventoryUpgradeLimit;
}

// The search box's room above the grid; none without the search box.
float InventoryComponent::PreservedHeight() const
{
    return m_pPreservedHeight ? m_pPreservedHeight->GetFloat() : 0.0f;
}

// Rebuilds m_entries from the filtered items, sorted and then padded with empty slots. Pointers
// from GetSlotAt into the old entries are invalid afterwards, and the caller has to run LayoutGrid
// since the row count may have changed.
void InventoryComponent::RefreshItems()
{
    m_entries.clear();
    m_loggedMissingTool = 0;
    GameLogicComponent* logic = GetGameLogic();
    if (!logic)
        return;
    PlayerItems* items = logic->GetPlayerItems();
    std::vector<InventoryEntry> shown = items->GetFilteredItems();
    // A stable sort keeps items that compare equal in the order of the filtered list, so they do
    // not swap places between refreshes.
    std::stable_sort(shown.begin(), shown.end(), CompareInventoryEntries);
    // Just the item number is kept; count and flags are looked up at drawing time, so a changed
    // count shows without a refresh. The positions stay 0 until OnRender fills them in.
    for (const InventoryEntry& entry : shown)
        m_entries.push_back({static_cast<int16_t>(entry.itemID), 0.0f, 0.0f});
    // The grid pads to the capacity the server names, but never past the entries an inventory can
    // hold: a capacity of millions would cost the client its memory.
    const size_t capacity = std::min<size_t>(items->GetCapacity(), kMaxInventoryEntries);
    // The refused capacity is remembered so that repeated refreshes do not write the same line
    // again; a different one is logged anew.
    if (items->GetCapacity() > kMaxInventoryEntries && items->GetCapacity() != m_loggedCapacity) {
        LogMessage("Inventory capacity %u refused: the grid shows %zu slots", items->GetCapacity(), capacity);
        m_loggedCapacity = items->GetCapacity();
    }
    // With 12 items and a capacity of 16, four slots with item 0 follow. When there are more items
    // than the capacity, the list is left whole rather than cut.
    if (!IsAltFistWorld() && m_entries.size() < capacity)
        m_entries.resize(capacity);
    // The test asks the player's items and not the shown list, so an item the filter leaves out
    // can stay selected. The game logic's copy and the grid's copy change together, because
    // drawing uses one and the item actions the other.
    if (!items->FindItem(m_selectedItem) && items->FindItem(kFistItem)) {
        logic->m_selectedItem = kFistItem;
        m_selectedItem = kFistItem;
    }
}

void InventoryComponent::LayoutGrid()
{
    const InventoryLayout& layout = GetInventoryLayout();
    const float pitch = layout.slotSpacing + layout.slotSize;
    // The added 0.1 keeps rounding from losing a column. With spacing 4 and slots of 32, a width
    // of 220 is exactly six columns, (220 - 4) / 36, and a result of 5.9999 would be cut to 5.
    m_columns = GetInventoryColumnAt(layout.gridWidth + 0.1f);
    // A grid too narrow for one column has no rows to divide its cells into: it shows none.
    const size_t rows = m_columns > 0 ? m_entries.size() / static_cast<size_t>(m_columns) + 1 : 0;
    // The extra row in the count leaves room for the upgrade cell after the last entry: 12 entries
    // in 6 columns give 3 rows, the third starting with index 12. With a pitch of 36 and spacing 4
    // the grid is then 216 x 112.
    if (m_pSize2d)
        m_pSize2d->SetVector2(
            {pitch * static_cast<float>(m_columns), static_cast<float>(rows) * pitch + layout.slotSpacing});
    // The component's parent is the grid's entity, and that entity's parent is the scroll area.
    Entity* area = GetParent() ? GetParent()->GetParent() : nullptr;
    if (!area)
        return;
    VariantList list = VariantListFromOne(VariantFromEntity(area));
    ResizeScrollBounds(&list);
    // The progress is written back unchanged after the bounds are resized, so the grid's position
    // is worked out again for its new size.
    SetScrollProgressEntity(area, GetScrollProgressEntity(area));
}

// Finds the entry under a point by dividing it by the cell pitch. The pointer leads into m_entries
// or to m_upgradeEntry, so it must not be kept across a RefreshItems; null means no cell is there.
const InventoryComponent::Entry* InventoryComponent::GetSlotAt(CL_Vec2<float> point) const
{
    if (!m_pPos2d || m_columns <= 0)
        return nullptr;
    // Taking off half the spacing shares each gap between its neighbours: with spacing 4 and slots
    // of 32 the first cell is drawn from 4 to 36 and answers from 2 to 38.
    const InventoryLayout& layout = GetInventoryLayout();
    // The cells are found where they are drawn, from the grid's own top: the search box's room lies
    // above the scroll area, which stands below the box while it shows.
    const CL_Vec2<float> p = point - m_pPos2d->GetVector2() - CL_Vec2<float>(layout.slotSpacing, layout.slotSpacing) / 2.0f;
    // The cast further down cuts towards zero, so without this test a point just above the grid,
    // at -10 / 36, would land in row 0.
    if (p.y < 0.0f)
        return nullptr;
    const float pitch = layout.slotSize + layout.slotSpacing;
    const int32_t column = static_cast<int32_t>(p.x / pitch);
    if (column >= m_columns)
        return nullptr;
    // Cells are numbered row by row: row 2, column 3 of 6 columns is index 15. The product is
    // taken in 64 bits so that a far-off point cannot overflow it.
    const int64_t index = static_cast<int64_t>(static_cast<int32_t>(p.y / pitch)) * m_columns + column;
    if (index < 0)
        return nullptr;
    const size_t count = m_entries.size();
    if (static_cast<size_t>(index) < count)
        return &m_entries[static_cast<size_t>(index)];
    // The index just past the entries is the upgrade cell. The conditions match those in OnRender,
    // so the cell can be pressed when it is offered there; change them together.
    if (static_cast<size_t>(index) == count && HasUpgradeItem() && count < UpgradeLimit())
        return &m_upgradeEntry;
    return nullptr;
}

// Draws the cells row by row from the grid's position plus the offset in item 0, and stores each
// item's place on screen in its entry. The walk must match the numbering in GetSlotAt, or presses
// would hit other cells than those drawn.
void InventoryComponent::OnRender(VariantList* list)
{
    GameLogicComponent* logic = GetGameLogic();
    const ItemInfoManager* items = GetItemInfoManager();
    if (!logic || !items || !m_pPos2d || m_columns <= 0)
        return;
    const InventoryLayout& layout = GetInventoryLayout();
    const float pitch = layout.slotSize + layout.slotSpacing;
    const CL_Vec2<float> offset = list ? list->Get(0).GetVector2() : CL_Vec2<float>(0.0f, 0.0f);
    const float x0 = offset.x + m_pPos2d->GetVector2().x + layout.slotSpacing;
    float x = x0;
    float y = offset.y + m_pPos2d->GetVector2().y + layout.slotSpacing;
    const float top = m_pGrabEntity ? GetScreenPositionEntity(m_pGrabEntity, {}).y : 0.0f;
    const size_t count = m_entries.size();
    bool selectionSeen = false;
    CL_Vec2<float> selection;
    // The loop runs one step past the entries for the upgrade cell. x advances in the loop header,
    // so a skipped cell still takes up its place.
    for (size_t i = 0; i <= count; ++i, x += pitch) {
        if (i > 0 && i % static_cast<size_t>(m_columns) == 0) {
            x = x0;
            y += pitch;
            if (y > GetScreenHeightF())
                break;
        }
        // A row is left out while its top is less than half a slot below the grab entity's: with
        // that at 400 and slots of 32, y = 415 is skipped and 416 drawn. Skipped entries keep
        // their last stored position, and a selected one among them gets no frame.
        if (y < top + layout.slotSize / 2.0f)
            continue;
        if (i == count) {
            if (count < UpgradeLimit() && y + layout.slotSize > 0.0f && HasUpgradeItem())
                DrawItemIcon(items->GetItem(kBackpackUpgradeItem), {x, y}, layout.uiScale, 0xFFFFFFFF,
                             kUpgradeCellStyle, 0, 0, kAlignTopLeft);
            break;
        }
        Entry& entry = m_entries[i];
        if (entry.itemID == m_selectedItem) {
            selection = {x, y};
            selectionSeen = true;
        }
        int32_t style = kEmptySlotStyle;
        int32_t itemCount = 0;
        uint32_t flags = 0;
        const ItemInfo* item = items->GetItem(entry.itemID);
        if (entry.itemID != 0) {
            const InventoryEntry* owned = logic->GetPlayerItems()->FindItem(entry.itemID);
            if (!owned) {
                // Until the grid is refreshed this recurs every frame: the line is written once.
                if (entry.itemID != m_loggedMissingTool)
                    LogMessage("No tool %d in inventory", entry.itemID);
                m_loggedMissingTool = entry.itemID;
                // This ends the walk for the frame: the cell and those after it, the upgrade cell
                // included, are missing until the entries match the inventory again.
                break;
            }
            itemCount = owned->count;
            const bool worn = (owned->flags & kInventoryFlagWorn) != 0;
            // The marked style wins over the worn one, but the worn flag is kept beside it, so an
            // item that is both shows both marks.
            if (entry.itemID == logic->m_markedItemID) {
                style = kMarkedItemStyle;
                flags = ICON_SELECTED_MARK | (worn ? ICON_WORN_MARK : 0);
            } else if (worn) {
                style = kWornItemStyle;
                flags = ICON_WORN_MARK;
            } else {
                style = GetItemBoxStyle(item);
            }
            // The stored point is the middle of the cell's top edge on screen, scroll offset
            // included.
            entry.x = x + layout.slotSize / 2.0f;
            entry.y = y;
        }
        if (y + layout.slotSize > 0.0f) {
            DrawItemIcon(item, {x, y}, layout.uiScale, 0xFFFFFFFF, style, itemCount, flags, kAlignTopLeft);
            DrawTransmuteMark(entry.itemID, {x, y}, layout);
        }
    }
    // The frame is drawn after the loop so that later cells do not cover the parts that reach over
    // them.
    SurfaceAnim* frame = selectionSeen ? GetInventorySelectSheet() : nullptr;
    if (!frame)
        return;
    // Centres the frame on a cell of 32 unscaled units: a frame 40 wide at scale 2 starts (40 -
    // 32) / 2 * 2 = 8 pixels left of the cell.
    const CL_Vec2<float> at(selection.x - (frame->GetFrameWidth() - 32.0f) / 2.0f * layout.uiScale,
                            selection.y - (frame->GetFrameHeight() - 32.0f) / 2.0f * layout.uiScale);
    frame->BlitScaledAnim(at.x, at.y, 0, 0, {layout.uiScale, layout.uiScale}, kAlignTopLeft, 0xFFFFFFFF);
}

// Stretches the panel from its present top to the bottom of the screen and fits the scroll area
// inside it. With a screen height of 1080 and a top at 700 the panel is 380 high, and the area
// loses the top padding and the search box's room from that.
void InventoryComponent::UpdatePanelHeight()
{
    Entity* root = GetEntityRoot();
    Entity* panel = root ? root->GetEntityByName("InventoryBGMenu") : nullptr;
    if (!panel)
        return;
    const float top = GetScreenPositionEntity(panel, {}).y;
    float height = GetScreenHeightF() - top;
    // Not a number compares false, and a panel shorter than its frame is kept at the frame.
    if (!(height >= kInventoryMinPanelHeight))
        height = kInventoryMinPanelHeight;
    SetSize2DEntity(panel, {GetSize2DEntity(panel).x, height});
    if (Entity* area = GetParent() ? GetParent()->GetParent() : nullptr)
        SetSize2DEntity(area,
                        {GetSize2DEntity(area).x, height - GetInventoryLayout().gridTopPadding - PreservedHeight()});
    // This follows the area's new size because LayoutGrid resizes the scroll bounds for that area.
    LayoutGrid();
    GetInventoryLayout().inventoryTopOnScreen = top;
}

// Needs no refresh of the grid, since OnRender asks for the mark again for each cell it draws.
void SetTransmutationIconsEnabled(bool enabled) { g_transmutationIcons = enabled; }

// True implies that the game logic and the local player exist; DrawTransmuteMark relies on that
// and uses both untested.
bool IsShownAsTransmuted(int32_t item)
{
    GameLogicComponent* logic = GetGameLogic();
    const NetAvatar* player = logic ? logic->GetLocalPlayer() : nullptr;
    return g_transmutationIcons && player && player->GetTransmuteLink(item) != 0;
}

// Does nothing without a grid, and then the currency display is not updated either.
void RefreshInventoryUI()
{
    if (!g_pInventoryComponent)
        return;
    g_pInventoryComponent->RefreshItems();
    g_pInventoryComponent->LayoutGrid();
    if (GameLogicComponent* logic = GetGameLogic())
        logic->UpdateCurrencyDisplay();
}

InventoryComponent* GetInventoryComponent() { return g_pInventoryComponent; }

float GetInventorySlotSize() { return GetInventoryLayout().slotSize; }

// Counts whole pitches after the first gap and drops the fraction: with spacing 4 and a pitch of
// 36, x = 100 gives 96 / 36, so 2. The result is not held to the grid's columns, and a layout
// without a pitch gives 0 instead of a division by zero.
int32_t GetInventoryColumnAt(float x)
{
    const InventoryLayout& layout = GetInventoryLayout();
    const float pitch = layout.slotSize + layout.slotSpacing;
    return pitch > 0.0f ? static_cast<int32_t>((x - layout.slotSpacing) / pitch) : 0;
}
