// The inventory panel; see InventoryPanel.h.
#include "source/hud/InventoryPanel.h"

#include "engine/core/Alignment.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Variant.h"
#include "engine/core/VariantSignal.h"
#include "engine/gui/BackgroundRect.h"
#include "engine/gui/Button2DComponent.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/FontFitting.h"
#include "engine/gui/Scroll.h"
#include "engine/gui/TouchDragComponent.h"
#include "engine/gui/TouchHandlerComponent.h"
#include "engine/input/HotkeyWrapper.h"
#include "engine/input/KeyBindingTable.h"
#include "engine/renderer/HXFont.h"
#include "engine/renderer/ResourceManager.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/hud/ChatInput.h"
#include "source/hud/ConsoleLogPanel.h"
#include "source/hud/HudButtons.h"
#include "source/hud/HudFontScale.h"
#include "source/hud/InventoryComponent.h"
#include "source/hud/InventoryLayout.h"
#include "source/hud/InventoryLookups.h"
#include "source/hud/InventoryPanelLayout.h"
#include "source/hud/InventorySearch.h"
#include "source/hud/InventorySliding.h"
#include "source/hud/InventoryTabs.h"
#include "source/hud/ToolSelectComponent.h"
#include "source/session/GameLogicComponent.h"

namespace {

// Builds the inventory panel under "ItemsParent" and refits its width and x position when the UI
// offset changes. CreateInventoryPanel first fills the shared layout record, then creates the tool
// bar, the background with its tabs, search box and grid, the drag handle and the button column,
// with the helpers reading their sizes from that record. Later parts are placed against earlier
// ones, so the order of creation matters. If a required part cannot be made, the panel is tagged
// for deletion and the caller gets null. The action and icon buttons report to OnHudButton, and
// the handle's drags, taps and releases go to the sliding code.
constexpr uint32_t kPanelFill = 0x9F7D27A0;
constexpr uint32_t kPanelBorder = 0xCCB887FF;
constexpr const char* kToolBarBorderImage = "game/gui_box.hxtex";
constexpr const char* kPanelBorderImage = "game/gui_box_white.hxtex";
constexpr const char* kPanelHandleImage = "interface/handle_big.hxtex";
constexpr const char* kPanelTabSheet = "interface/large/gui_inv_tab_icons.hxtex";
constexpr int32_t kToolSlotCount = 4;
// The hotkey registry's entry that presses the first tool slot.
constexpr int32_t kFirstToolHotkey = 7;

// The search box's inset from the panel's edges.
float SearchInset(const InventoryLayout& layout) { return layout.slotSpacing / 3.0f; }
constexpr float kIconButtonInset = 6.0f;
const CL_Rect<float> kPanelHandleTouchPadding(5.0f, 10.0f, 5.0f, 0.0f);

// One button of the action column below the search switch.
struct InventoryActionRow {
    const char* name;
    int32_t row;
};

// Row 0 belongs to the search switch, so these start at 1. The row alone decides the height at
// which a button stands, not its order in this table.
constexpr InventoryActionRow kInventoryActionRows[] = {
    {"TRASH", 1},
    {"STORE", 2},
    {"DROP", 3},
    {"INFO", 4},
};

Entity* CreatePanelRect(Entity* parent, const char* name, CL_Vec2<float> pos, CL_Vec2<float> size,
                        const char* borderImage, uint32_t borderColour)
{
    // The border image's frames are set up before the rect refers to it by file name. A missing
    // image does not stop the rect from being made.
    if (ResourceManager* resources = GetResourceManager()) {
        if (SurfaceAnim* border = resources->GetSurfaceAnim(borderImage))
            border->SetupAnimBySize(10, 10);
    }
    Entity* rect = CreateRectEntity(parent, pos, size, kPanelFill, 0);
    if (!rect)
        return nullptr;
    rect->SetName(name);
    EntityComponent* render = rect->GetComponentByName("RectRender");
    render->GetVar("bmpBorderFileName")->SetString(borderImage);
    render->GetVar("borderColor")->SetUint32(borderColour);
    return rect;
}

// Lines of the action buttons' font per screen height.
float ActionButtonLinesPerScreen()
{
    // More lines per screen mean smaller text. Later tests override earlier ones: a desktop window
    // 1920 wide gets 44, but 30 if the fixed HUD scale applies as well.
    float lines = 21.6f;
    if (IsTabletSize())
        lines = 33.6f;
    if (IsDesktop() && GetScreenWidthF() > 1400.0f)
        lines = 44.0f;
    if (IsFixedHudScaleResolution())
        lines = 30.0f;
    return lines;
}

// The handle's share of the screen width. On the desktop a 1280-pixel-wide screen gives 0.07,
// about 90 pixels, and a 1920-pixel-wide one gives 0.05, which is 96, so the handle stays near the
// same size.
float PanelHandleShare()
{
    if (!IsDesktop())
        return 0.09f;
    return GetScreenWidthF() < 1301.0f ? 0.07f : 0.05f;
}

// Gives up a half-built panel. The parts made so far hang below it, so tagging the panel is
// enough, and the null result lets the builder return in one step.
Entity* AbandonInventoryPanel(Entity* panel)
{
    panel->TagForDeletion();
    return nullptr;
}

Entity* CreateInventoryHandle(Entity* panel, InventoryComponent* inventory)
{
    InventoryLayout& layout = GetInventoryLayout();
    Entity* handle = CreateOverlayEntity(panel, "InventoryGrab", kPanelHandleImage, GetScreenWidthF() * 0.5f, 0.0f);
    if (!handle)
        return nullptr;
    // Anchored by its bottom centre at y 0, the handle stands on the panel's top edge, in the
    // middle of the screen.
    SetAlignmentEntity(handle, kAlignBottomCenter);
    inventory->SetGrabEntity(handle);
    TouchDragComponent* drag = handle->AddComponent(MakeTouchDragComponent());
    drag->tapToggleEnabled = true;
    // Dragging and tapping are reported by the drag component, but the release comes from the
    // handle entity itself, so the three connections are not all on one object.
    drag->GetFunction("OnTouchDragUpdate")->sig_function.connect(&OnInventoryGrabDrag);
    drag->GetFunction("OnTapToggleUpdate")->sig_function.connect(&OnInventoryGrabTap);
    handle->GetFunction("OnOverEnd")->sig_function.connect(&OnInventoryGrabRelease);
    ScaleEntityToScreenFraction(handle, GetScreenWidthF(), PanelHandleShare());
    if (!IsDesktop())
        SetTouchPaddingEntity(handle, kPanelHandleTouchPadding);
    // Measured only after the scaling above, since the grid's OnUpdate uses this height to find
    // the handle's bottom on screen.
    layout.grabHeight = GetSize2DEntity(handle).y;
    // Moves the handle down by a hundredth of its height, so that it slightly overlaps the panel:
    // 0.5 pixels for a handle 50 high.
    SetPos2DEntity(handle, GetPos2DEntity(handle) + CL_Vec2<float>(0.0f, 0.01f * layout.grabHeight));
    return handle;
}

Entity* CreateInventoryButtonColumn(Entity* panel, Entity* background)
{
    const InventoryLayout& layout = GetInventoryLayout();
    // The column begins at the background's right edge and level with its top, so the background
    // needs its final size and place before this runs.
    const CL_Vec2<float> at = GetPos2DEntity(background) + CL_Vec2<float>(GetSize2DEntity(background).x, 0.0f);
    Entity* column = CreatePanelRect(panel, "InventoryButtonBGMenu", at,
                                     {layout.buttonColumnWidth, layout.buttonColumnHeight}, kPanelBorderImage,
                                     kPanelBorder);
    if (!column)
        return nullptr;
    // CreateInventoryPanel computes the same size to align the search row with this switch; the
    // two formulas must stay equal.
    const CL_Vec2<float> switchSize(layout.buttonColumnWidth - 14.0f,
                                    2.0f * MapYFrom768(10.0f) + layout.actionButtonHeight);
    // The frame shows the search box's state: row 1 of the sheet while it is shown, row 2 while it
    // is hidden. The column must be at least 1, because the icon is taken from the cell to its
    // left.
    const std::pair<int32_t, int32_t> switchFrame =
        layout.searchBoxShown ? std::pair<int32_t, int32_t>(3, 1) : std::pair<int32_t, int32_t>(3, 2);
    CreateInventoryIconButton(column, "SearchSwitcher", kPanelTabSheet, switchSize, 0, switchFrame);
    const GameLogicComponent* logic = GetGameLogic();
    for (const InventoryActionRow& row : kInventoryActionRows) {
        const std::string name = row.name;
        // Recycle mode changes only the caption. The button keeps the name "TRASH", so lookups by
        // that name still find it.
        const bool recycling = name == "TRASH" && logic && logic->IsRecycleMode();
        CreateInventoryActionButton(name, recycling ? "RECYCLE" : name, row.row, column);
    }
    return column;
}

}  // namespace

std::unique_ptr<InventoryComponent> MakeInventoryComponent() { return std::make_unique<InventoryComponent>(); }

void MoveInventoryToUIOffsets()
{
    Entity* root = GetEntityRoot();
    Entity* background = root ? root->GetEntityByName("InventoryBGMenu") : nullptr;
    if (!background)
        return;
    InventoryLayout& layout = GetInventoryLayout();
    const float left = GetExistingApp() ? GetExistingApp()->GetLeftUIOffset() : 0.0f;
    // The grid's width comes first because the other widths follow from it. A grid of 600 makes
    // the background 620, and with the background at x 40 the button column moves to 660. The new
    // widths are also stored in the shared record, where other readers pick them up.
    layout.gridWidth = ComputeInventoryGridWidth(GetInventoryVisibleSize().x);
    layout.inventoryBGWidth = layout.gridWidth + 20.0f;
    // The x must be built from the same terms as in CreateInventoryPanel, or the panel would jump
    // sideways on the first refit. The y is kept.
    const CL_Vec2<float> at(MapXFrom1024(30.0f) + layout.tabColumnWidth + left, GetPos2DEntity(background).y);
    SetPos2DEntity(background, at);
    SetSize2DEntity(background, {layout.inventoryBGWidth, GetSize2DEntity(background).y});
    if (Entity* column = root->GetEntityByName("InventoryButtonBGMenu"))
        SetPos2DEntity(column, {at.x + layout.inventoryBGWidth, GetPos2DEntity(column).y});
    // Comes after the background has its new size, since the search row is fitted to it.
    if (AreInventoryTabsEnabled())
        FitInventorySearchToPanel(background, SearchInset(layout));
    // Only the width is taken from the new layout; the scroll area keeps the height it has now.
    if (Entity* scroll = GetInventoryScroll())
        PlaceInventoryScroll(scroll, AreInventoryTabsEnabled() && layout.searchBoxShown,
                             {0.0f, layout.gridTopPadding * 0.5f}, {layout.gridWidth, GetSize2DEntity(scroll).y});
}

Entity* CreateInventoryPanel(Entity* parent)
{
    if (!parent)
        return nullptr;
    InventoryLayout& layout = GetInventoryLayout();
    InitInventoryTabs(layout);
    // Has to run before any part is created, because the sizes and positions used below are read
    // from the record.
    ComputeInventoryPanelLayout();
    const float screenH = GetScreenHeightF();

    Entity* panel = parent->AddEntity(new Entity("ItemsParent"));
    if (!panel)
        return nullptr;
    Entity* toolMenu = CreatePanelRect(panel, "ToolSelectMenu", {layout.toolBarX, 0.0f},
                                       {layout.toolMenuWidth, layout.toolMenuHeight}, kToolBarBorderImage, kPanelBorder);
    if (!toolMenu)
        return AbandonInventoryPanel(panel);
    layout.savedInventoryY = RestingInventoryY();
    for (int32_t i = 0; i < kToolSlotCount; ++i)
        CreateToolSlot(i, toolMenu);

    const auto tabColour = layout.tabColours.find(layout.currentTab);
    const CL_Vec2<float> backgroundAt(MapXFrom1024(30.0f) + layout.tabColumnWidth +
                                          (GetExistingApp() ? GetExistingApp()->GetLeftUIOffset() : 0.0f),
                                      layout.toolBarHeight);
    // A current tab without a colour of its own falls back to the ordinary border colour.
    Entity* background = CreatePanelRect(panel, "InventoryBGMenu", backgroundAt,
                                         {layout.inventoryBGWidth, layout.inventoryBGHeight}, kPanelBorderImage,
                                         tabColour != layout.tabColours.end() ? tabColour->second : kPanelBorder);
    if (!background)
        return AbandonInventoryPanel(panel);
    // Connected before the panel gets its place at the end of this function, so moves from that
    // one onwards reach OnItemsParentMoved.
    panel->GetVar("pos2d")->GetChangedSignal()->connect([](Variant*) { OnItemsParentMoved(); });

    const bool tabs = AreInventoryTabsEnabled();
    if (tabs) {
        // The negative x hangs the tabs to the left of the background, in the room that
        // backgroundAt leaves by adding the tab column's width.
        CreateInventoryTabs(background, -layout.tabColumnWidth, MapYFrom768(6.0f), layout.tabColumnWidth,
                            layout.tabColumnWidth);
        const float inset = SearchInset(layout);
        const CL_Vec2<float> switchSize(layout.buttonColumnWidth - 14.0f,
                                        2.0f * MapYFrom768(10.0f) + layout.actionButtonHeight);
        const float line = GetExistingApp() ? GetExistingApp()->GetFont(0)->GetLineHeight(GetHudFontScale()) : 0.0f;
        // Centres the search row on the height of the search switch, then adds the inset. With a
        // switch 60 high, a text line of 24 and 16 of padding, the row starts at 10 plus the
        // inset.
        const CL_Vec2<float> searchAt(MapXFrom1024(40.0f) + inset,
                                      (switchSize.y - (line + MapYFrom768(16.0f))) * 0.5f + inset);
        CreateInventorySearchBox(searchAt, inset, switchSize, &layout.searchBoxHeight, background);
    }

    const CL_Vec2<float> gridSize(layout.gridWidth, layout.gridHeight);
    ScrollParams params;
    params.size = gridSize;
    params.fingerTracking = true;
    auto* scroll = static_cast<Scroll*>(background->AddEntity(new Scroll("scroll", &params)));
    // The grid component goes on the scroll area's child, not on the scroll area, so the cells
    // move with the content. This child is also the entity that the grid's touch handlers name
    // when they claim a touch.
    Entity* content = scroll->GetScrollChild();
    if (!content)
        return AbandonInventoryPanel(panel);
    PlaceInventoryScroll(scroll, tabs && layout.searchBoxShown, {0.0f, layout.gridTopPadding * 0.5f}, gridSize);
    InventoryComponent* inventory = content->AddComponent(MakeInventoryComponent());
    content->AddComponent(MakeTouchHandlerComponent());

    // Needs the grid component, which is handed the handle entity.
    if (!CreateInventoryHandle(panel, inventory))
        return AbandonInventoryPanel(panel);
    if (tabs)
        ShowInventorySearchBox(layout.searchBoxShown, true, true);
    if (!CreateInventoryButtonColumn(panel, background))
        return AbandonInventoryPanel(panel);

    // Puts the panel's top so that its greatest height just reaches the screen's bottom: y 268 for
    // a screen of 768 and a height of 500. PlaceConsoleAndInventory runs after this and has the
    // last word on the position.
    SetPos2DEntity(panel, {0.0f, screenH - layout.panelMaxHeight});
    PlaceConsoleAndInventory(true, false);
    KillConsoleInput(false);
    return panel;
}

Entity* CreateToolSlot(int32_t index, Entity* toolMenu)
{
    if (!toolMenu)
        return nullptr;
    const InventoryLayout& layout = GetInventoryLayout();
    Entity* slot = toolMenu->AddEntity(new Entity("Tool" + std::to_string(index)));
    slot->AddComponent(MakeToolSelectComponent());
    const float i = static_cast<float>(index);
    SetSize2DEntity(slot, {layout.slotSize, layout.slotSize});
    // Each slot is one slot size and one spacing further right. With a size of 50, a spacing of 10
    // and a margin of 5, slot 2 starts at x 125.
    SetPos2DEntity(slot, {i * layout.slotSize + layout.toolMarginX + i * layout.slotSpacing, layout.toolMarginY});
    // Only the first slot is bound to a key here, and it goes without one if the registry has no
    // such entry.
    if (index == 0) {
        if (const std::shared_ptr<HotkeyWrapper> hotkey = GetHotkey(kFirstToolHotkey))
            hotkey->Bind(slot);
    }
    return slot;
}

Entity* CreateInventoryActionButton(const std::string& name, const std::string& text, int32_t row, Entity* column)
{
    if (!column)
        return nullptr;
    const InventoryLayout& layout = GetInventoryLayout();
    const float r = static_cast<float>(row);
    // This is the button's centre, matching the centred label. With a height of 40 and a margin of
    // 5, row 0 is centred at y 25 and row 1 at 70.
    const CL_Vec2<float> at(layout.columnMarginX + layout.actionButtonWidth * 0.5f,
                            layout.actionButtonHeight * 0.5f + (layout.columnMarginY + layout.actionButtonHeight) * r +
                                layout.columnMarginY);
    // Made with the longest text so that the box behind gets its final size.
    Entity* label = CreateTextLabelEntity(column, "TEXT_" + name, at.x, at.y, "RECYCLE");
    if (!label)
        return nullptr;
    // The same scale goes to the label and to the box behind it, so the two keep fitting each
    // other.
    const float scale = ClampFontScaleToLinesPerScreenHeight(1, 1.0f, ActionButtonLinesPerScreen());
    SetupTextEntity(label, 1, scale);
    SetAlignmentEntity(label, kAlignCenter);
    Entity* box = AddBGRectBehindEntity(label, kPanelBorder, kPanelBorder, MapXFrom1024(10.0f), true, scale, 1);
    if (!box) {
        // The label already hangs in the column, so it must be removed too or its text would
        // remain without a button.
        label->TagForDeletion();
        return nullptr;
    }
    box->AddComponent(MakeTouchHandlerComponent());
    box->AddComponent(MakeButton2DComponent());
    box->GetFunction("OnButtonSelected")->sig_function.connect(&OnHudButton);
    SetTouchPaddingEntity(box, CL_Rect<float>());
    // The box takes the plain name because it is the part that is pressed; the label carries the
    // "TEXT_" prefix, which keeps the two apart in lookups.
    box->SetName(name);
    SetTextEntity(label, text);
    SetButtonStyleEntity(box, 1);
    return box;
}

Entity* CreateInventoryIconButton(Entity* column, const std::string& name, const std::string& texture,
                                  CL_Vec2<float> size, int32_t row, std::pair<int32_t, int32_t> frame)
{
    if (!column)
        return nullptr;
    const InventoryLayout& layout = GetInventoryLayout();
    // Uses the same row step as the action buttons but starts at a fixed inset, so row 0 stands 6
    // pixels below the column's top.
    const float y = (layout.columnMarginY + layout.actionButtonHeight) * static_cast<float>(row) + kIconButtonInset;
    Entity* button = CreateOverlayButtonEntity(column, name, texture, kIconButtonInset, y);
    if (!button)
        return nullptr;
    SetupAnimEntity(button, 4, 4, frame.first, frame.second);
    // The scaling call takes the size by address, so it is given a copy.
    CL_Vec2<float> scaled = size;
    SetScaleBySizeEntity(button, &scaled, false, false);
    button->GetFunction("OnButtonSelected")->sig_function.connect(&OnHudButton);
    SetButtonStyleEntity(button, 1);
    SetTouchPaddingEntity(button, CL_Rect<float>());
    // Read after the scaling, because the icon's place and size come from the button's real size.
    // A button of 60 by 50 gets its icon centred at 30, 25, with 48 by 40 as the size to fit.
    const CL_Vec2<float> buttonSize = GetSize2DEntity(button);
    Entity* icon = CreateOverlayEntity(button, name + "_icon", texture, buttonSize.x * 0.5f, buttonSize.y * 0.5f);
    if (!icon) {
        button->TagForDeletion();
        return nullptr;
    }
    // The sheet holds each icon one column to the left of its button face: a face at column 3, row
    // 1 takes the icon at column 2, row 1.
    SetupAnimEntity(icon, 4, 4, frame.first - 1, frame.second);
    SetAlignmentEntity(icon, kAlignCenter);
    CL_Vec2<float> iconSize = buttonSize * 0.8f;
    SetScaleBySizeEntity(icon, &iconSize, true, true);
    return button;
}
