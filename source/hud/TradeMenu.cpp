// The trade window; see TradeMenu.h.
#include "source/hud/TradeMenu.h"

#include "engine/core/Alignment.h"
#include "engine/core/BaseApp.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/Variant.h"
#include "engine/core/VariantList.h"
#include "engine/gui/BackgroundRect.h"
#include "engine/gui/Button2DComponent.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/FontFitting.h"
#include "engine/gui/GuiConnect.h"
#include "engine/gui/TouchHandlerComponent.h"
#include "engine/renderer/HXFont.h"
#include "engine/util/ScreenUtils.h"
#include "engine/util/TextUtils.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/hud/FloatingTextLabel.h"
#include "source/hud/HudButtons.h"
#include "source/hud/InventoryLayout.h"
#include "source/hud/MakeRoomForChild.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/hud/TradeSelectComponent.h"
#include "source/session/GameLogicComponent.h"

#include <algorithm>

namespace {

constexpr uint32_t kTradePanelColor = 0x9F7D27A0;
constexpr uint32_t kTradeBorderColor = 0xCCB887FF;
constexpr uint32_t kTradeCancelColor = 0x0000C8FF;
constexpr uint32_t kTradeAcceptedColor = 0x00C800FF;
constexpr uint32_t kTradeCloseMs = 400;
// Closed trade windows fading out at once: a server that starts trades many times a frame would keep
// them all alive; the oldest beyond this go at once.
constexpr size_t kMaxClosingTradeWindows = 4;
constexpr const char* kClosingTradeName = "TradeMenuOLD";
constexpr uint32_t kTradeButtonFadeMs = 300;
// The label starts after its button and is fully shown at 150 + 300 = 450 ms, the button at 300
// ms.
constexpr uint32_t kTradeLabelFadeDelayMs = 150;
constexpr uint32_t kTradeAcceptPulseMs = 250;
constexpr uint32_t kTradeAcceptLockMs = 2000;
constexpr uint32_t kTradeAcceptReturnMs = 1800;

bool IsTradeFixedLayoutScreen()
{
    // Matches exactly these two sizes, upright or lying. Whole numbers this small are exact in a
    // float, so the plain comparison is reliable.
    const CL_Vec2<float> size = GetScreenSize();
    return (size.x == 1024.0f && size.y == 768.0f) || (size.x == 768.0f && size.y == 1024.0f);
}

// What a side's data says besides its slots. The defaults hold when the lines are missing, so data
// without an "accepted" line means not accepted.
struct TradeData {
    bool resetLocks = false;
    bool accepted = false;
};

// The number in piece `index` of a data line, noted by its line's key and place (OutsideNumberReads.h).
int32_t TradeNumber(const std::vector<std::string>& fields, size_t index, const NumberSource& where = {})
{
    // Reads the first piece, so the list must not be empty; ParseTradeData checks that. An index
    // past the end gives 0, so a bare "accepted" line counts as not accepted.
    const std::string key = fields[0] + "|" + std::to_string(index);
    return index < fields.size() ? StringToInt(fields[index], where.WithKey(key)) : 0;
}

// A slot holds no fewer than none of its item, and no more than an inventory's count carries.
int32_t SlotCount(int32_t count)
{
    constexpr int32_t kMostInASlot = 255;
    // A count of 300 becomes 255 and one of -4 becomes 0; both are logged, and the slot keeps its
    // item.
    const int32_t held = std::clamp(count, 0, kMostInASlot);
    if (held != count)
        LogMessage("Trade data: a slot's count of %d is shown as %d", count, held);
    return held;
}

// Fills the side's slots from the data's "add_slot" lines in order; lines short of their fields
// are skipped and lines past the fourth slot are ignored.
TradeData ParseTradeData(TradeMenuSide* side, const std::string& text)
{
    // Each text describes the whole offer, not a change to it: slots it does not name stay empty.
    side->ClearSlots();
    TradeData data;
    size_t slot = 0;
    for (const std::string& line : SplitString(text, "\n")) {
        const std::vector<std::string> fields = SplitString(line, "|");
        if (fields.empty())
            continue;
        const std::string& keyword = fields[0];
        if (keyword == "add_slot") {
            // A short line takes no slot, so the next good line moves up into its place.
            if (fields.size() < 3) {
                LogMessage("Trade data line without item and count: %s", line.c_str());
                continue;
            }
            if (slot < TradeMenuSide::kSlotCount) {
                if (TradeSelectComponent* component = side->slotComponents[slot])
                    component->SetItem(TradeNumber(fields, 1), SlotCount(TradeNumber(fields, 2)));
            }
            // Counts even when the slot has no component, so later lines keep their own slots.
            ++slot;
        } else if (keyword == "reset_locks") {
            data.resetLocks = true;
        } else if (keyword == "accepted") {
            data.accepted = TradeNumber(fields, 1) != 0;
        }
    }
    return data;
}

void SendTradeAction(const std::string& text) { SendHudAction(text); }

// The menu built last, or null. Buttons, slots and delayed layout calls ask for it when they run,
// so that those of a closed window have no effect.
TradeMenu* g_openTradeMenu = nullptr;

}  // namespace

void TradeMenuSide::SetStatusText(const std::string& text)
{
    // Null until the side's panel is built and again once the window's entity is deleted; the text
    // is then dropped.
    if (statusText)
        SetTextEntity(statusText, text);
}

void TradeMenuSide::ClearSlots()
{
    for (TradeSelectComponent* component : slotComponents) {
        // Item 0 stands for an empty slot here, in OnSlotTouched and in GetOtherSideItemList.
        if (component)
            component->SetItem(0, 0);
    }
}

TradeMenu* GetOpenTradeMenu() { return g_openTradeMenu; }

TradeMenu::TradeMenu() { g_openTradeMenu = this; }

TradeMenu::~TradeMenu()
{
    // A new menu may already have registered itself before the old one is destroyed; its entry
    // must then stay.
    if (g_openTradeMenu == this)
        g_openTradeMenu = nullptr;
    // m_pGUI is null when the entity went first and OnGUIDeleted ran; there is nothing left to
    // fade.
    if (!GetExistingApp() || !m_pGUI)
        return;
    // Closing, the window stands no more: the touch controls come back.
    GetScreensOverWorld().Close(m_pGUI);
    if (!m_pGUI->IsTaggedForDeletion()) {
        DisableAllButtonsEntity(m_pGUI, true);
        // The entity outlives this object by the length of the fade, and the deletion handler
        // holds a plain pointer to the menu. Left connected, it would write into a destroyed
        // object.
        m_guiDeletedConnection.disconnect();
        FadeOutAndKillEntity(m_pGUI, true, kTradeCloseMs, 0, TIMER_SYSTEM);
        // The new name is the one CreateTradeGUI passes to MakeRoomForChild, and it keeps a fading
        // window from being found as "TradeGUI".
        m_pGUI->SetName(kClosingTradeName);
    }
}

namespace {

void PlaceTradeWindowOnInventory(VariantList*)
{
    // Looks the menu up instead of receiving a pointer, because the trade may end before this call
    // is delivered.
    if (TradeMenu* trade = GetOpenTradeMenu())
        trade->PositionGUI();
}

// A new size moves both sides and the buttons where the screen's width puts them, keeping the offers
// and the buttons' states; the window stands on the inventory panel once the HUD is built anew for
// the size, after the screens over the world.
void LayOutTradeWindowAnew()
{
    TradeMenu* trade = GetOpenTradeMenu();
    App* app = GetExistingApp();
    if (!trade || !app)
        return;
    trade->ApplyUIOffsets(app->GetLeftUIOffset(), app->GetRightUIOffset());
    GetMessageManager()->CallStaticFunction(&PlaceTradeWindowOnInventory, 0, nullptr, TIMER_SYSTEM);
}

}  // namespace

// Builds the window in a fixed order: root entity, font and panel size, both sides, buttons, then
// the measured height that PositionGUI needs. After some failures the menu still holds its root
// entity, and the destructor then fades it out, so a caller that gets false must still dispose of
// the menu.
bool CreateTradeGUI(TradeMenu* menu, const std::string&, int32_t otherNetID)
{
    Entity* root = GetEntityRoot();
    Entity* worldGUI = root ? root->GetEntityByName("WorldSpecificGUI") : nullptr;
    GameLogicComponent* logic = GetGameLogic();
    App* app = GetExistingApp();
    if (!menu || !worldGUI || !logic || !app)
        return false;
    MakeRoomForChild(worldGUI, kClosingTradeName, kMaxClosingTradeWindows);
    menu->m_pGUI = worldGUI->AddEntity(new Entity("TradeGUI"));
    if (!menu->m_pGUI) {
        LogMessage("Trade window not built: its parent refused it");
        return false;
    }
    // The window's entity can be deleted without the menu's doing, for instance together with its
    // parent. The handler then clears each pointer into it.
    menu->m_guiDeletedConnection = menu->m_pGUI->GetDeletionSignal().connect(
        [menu](Entity* entity) { menu->OnGUIDeleted(entity); });
    NetAvatar* local = logic->GetLocalPlayer();
    if (!local)
        return false;
    if (!root->GetEntityByName("ItemsParent")) {
        menu->m_pGUI->TagForDeletion();
        return false;
    }
    NetAvatar* other = logic->GetNetObjectManager()->GetObjectByNetID(otherNetID);
    if (!other) {
        LogMessage("other player doesn't exist!");
        return false;
    }

    // The handler captures nothing and asks for the open menu when it runs, so the registered
    // screen holds no pointer to this one.
    GetScreensOverWorld().Open(OverWorldScreen::kTrade, menu->m_pGUI, [](Entity*) { LayOutTradeWindowAnew(); });
    // Has to come before the panel height, which includes one line of this font.
    FitFontToLinesPerScreenHeight(&menu->m_fontId, &menu->m_fontScale, IsTabletSize() ? 29.0f : 26.0f);
    const InventoryLayout& layout = GetInventoryLayout();
    menu->m_panelWidth = layout.toolBarWidth + 20.0f + MapXFrom1024(10.0f);
    menu->m_panelHeight =
        layout.toolBarHeight + 20.0f + app->GetFont(static_cast<int>(menu->m_fontId))->GetLineHeight(menu->m_fontScale);
    if (IsLargeScreen())
        menu->m_panelHeight += MapYFrom768(8.0f);
    const float leftOffset = app->GetLeftUIOffset();
    const float rightOffset = app->GetRightUIOffset();

    // Must be set before BuildSidePanel, which hands the net id to each slot it makes.
    menu->m_mySide.netID = local->m_netID;
    menu->BuildSidePanel(&menu->m_mySide, layout.buttonMarginX / 2.0f + leftOffset);
    // Only after the build: before it there is no text entity and the status would be lost.
    menu->m_mySide.SetStatusText("`oSelect an item from the inventory.");
    menu->m_otherSide.netID = otherNetID;
    // Measured back from the right edge. With a screen width of 1024, a margin of 20, a panel
    // width of 400 and no offset, x is 1024 - 10 - 400 = 614.
    menu->BuildSidePanel(&menu->m_otherSide,
                         GetScreenWidthF() - layout.buttonMarginX / 2.0f - menu->m_panelWidth + rightOffset);
    menu->m_otherSide.SetStatusText("Waiting for " + other->GetName());

    // Both button sizes must be known before PlaceButtons, which reads them through
    // PlacesOfButtons.
    menu->m_buttonWidth = 0.3f * layout.toolMenuWidth;
    menu->m_buttonHeight = 0.5f * layout.toolBarHeight;
    menu->PlaceButtons(leftOffset, rightOffset);

    CL_Vec2<float> size;
    // Taken once both sides and the buttons exist, since the height has to cover them all.
    const CL_Rect<float> bounds = MeasureEntityAndChildren(menu->m_pGUI, &size, false);
    menu->m_guiWidth = bounds.right - bounds.left;
    menu->m_guiHeight = bounds.bottom - bounds.top;
    if (IsLargeScreen()) {
        // PositionGUI subtracts this height from the inventory's top, so what is added here lifts
        // the window, and the 10 taken off below lowers it again.
        menu->m_guiHeight += layout.toolMenuHeight / 2.0f;
        if (IsTradeFixedLayoutScreen())
            menu->m_guiHeight -= 10.0f;
    }
    menu->PositionGUI();
    // Sent last, so that a window that could not be built announces no trade.
    SendTradeAction("action|trade_started\nnetid|" + std::to_string(otherNetID) + "\n");
    return true;
}

void ForceTradeEnd()
{
    if (GameLogicComponent* logic = GetGameLogic())
        logic->CloseTradeMenu();
    LogMessage("Trade force canceled");
}

void TradeMenu::BuildSidePanel(TradeMenuSide* side, float x)
{
    // A side may be built again. Its old panel goes first and the pointers are cleared at once, so
    // a failure further down leaves none pointing at removed entities.
    if (side->panel) {
        side->panel->GetParent()->RemoveEntityByAddress(side->panel);
        side->panel = nullptr;
        side->statusText = nullptr;
        side->slots.fill(nullptr);
        side->slotComponents.fill(nullptr);
    }
    Entity* panel = CreateRectEntity(m_pGUI, {x, 0.0f}, {m_panelWidth, m_panelHeight}, kTradePanelColor);
    if (!panel)
        return;
    if (EntityComponent* rect = panel->GetComponentByName("RectRender")) {
        rect->GetVar("bmpBorderFileName")->SetString("game/gui_box_white.hxtex");
        rect->GetVar("borderColor")->SetUint32(kTradeBorderColor);
    }
    const InventoryLayout& layout = GetInventoryLayout();
    const float slotY = MapYFrom768(15.0f) + 10.0f;
    for (size_t j = 0; j < TradeMenuSide::kSlotCount; ++j) {
        Entity* slot = panel->AddEntity(new Entity("Tool"));
        TradeSelectComponent* component = slot->AddComponent(MakeTradeSelectComponent());
        component->SetSideNetID(side->netID);
        slot->GetVar("size2d")->SetVector2({layout.slotSize, layout.slotSize});
        // With a margin of 10, slots of 40 and a spacing of 5, the slots stand at x = 10, 55, 100
        // and so on.
        slot->GetVar("pos2d")->SetVector2(
            {layout.buttonMarginX + static_cast<float>(j) * (layout.slotSize + layout.slotSpacing), slotY});
        side->slots[j] = slot;
        side->slotComponents[j] = component;
    }
    Entity* text = CreateTextBoxEntity(panel, "text", {layout.buttonMarginX, slotY + layout.slotSize + layout.slotSpacing / 2.0f},
                                       {m_panelWidth - MapXFrom1024(10.0f) - 20.0f, m_panelHeight}, "", m_fontScale);
    // A side without its status text is given up as a whole. Its slots go with the panel, so their
    // pointers are cleared, and side->panel stays null for the later null tests.
    if (!text) {
        panel->TagForDeletion();
        side->slots.fill(nullptr);
        side->slotComponents.fill(nullptr);
        return;
    }
    SetupTextEntity(text, m_fontId, m_fontScale);
    side->panel = panel;
    side->statusText = text;
}

// Makes a label and a rectangle behind it that takes the touches. Only the height in `size` is
// used, to fit the font; the rectangle is built around the label with its padding. Returns null if
// either part fails.
Entity* TradeMenu::AddLabelButton(const std::string& name, const std::string& text, CL_Vec2<float> position,
                                  CL_Vec2<float> size)
{
    if (!m_pGUI)
        return nullptr;
    uint32_t font = 0;
    float scale = 1.0f;
    FitFontToPixelHeight(&font, &scale, size.y);
    Entity* label = CreateTextLabelEntity(m_pGUI, "LABEL_" + name, position.x, position.y, text);
    if (!label)
        return nullptr;
    SetupTextEntity(label, font, scale);
    SetAlignmentEntity(label, kAlignCenter);
    Entity* button = AddBGRectBehindEntity(label, kTradeBorderColor, kTradeBorderColor, MapXFrom1024(10.0f), true,
                                           scale, font);
    if (!button) {
        // Without its button the label would stay on screen as text that cannot be pressed.
        label->TagForDeletion();
        return nullptr;
    }
    button->AddComponent(MakeTouchHandlerComponent());
    button->AddComponent(MakeButton2DComponent());
    GuiConnectFunction(button->GetFunction("OnButtonSelected"), this, &TradeMenu::OnButtonSelected);
    SetTouchPaddingEntity(button, {0.0f, 0.0f, 0.0f, 0.0f});
    SetButtonStyleEntity(button, 1);
    // The name ties the parts together: GetButtonLabel finds the label as "LABEL_" plus this name,
    // and OnButtonSelected tells the buttons apart by it.
    button->SetName(name);
    FadeInEntity(button, false, kTradeButtonFadeMs, 0, 1.0f, TIMER_SYSTEM);
    FadeInEntity(label, false, kTradeButtonFadeMs, kTradeLabelFadeDelayMs, 1.0f, TIMER_SYSTEM);
    return button;
}

Entity* TradeMenu::GetButtonLabel(Entity* button) const
{
    Entity* parent = button ? button->GetParent() : nullptr;
    // Searches from the button's parent, because the label is not among the button's own children.
    return parent ? parent->GetEntityByName("LABEL_" + button->GetName()) : nullptr;
}

Entity* TradeMenu::GetAcceptLabel() const { return GetButtonLabel(m_pAcceptButton); }

Entity* TradeMenu::GetCancelLabel() const { return GetButtonLabel(m_pCancelButton); }

void TradeMenu::RecreateAcceptButton(CL_Vec2<float> position, CL_Vec2<float> size)
{
    // The label is found through the button's name and parent, so it is fetched while the button
    // still exists. With m_pAcceptButton null there is no label and nothing is removed.
    if (Entity* label = GetAcceptLabel()) {
        label->GetParent()->RemoveEntityByAddress(label);
        m_pAcceptButton->GetParent()->RemoveEntityByAddress(m_pAcceptButton);
    }
    m_pAcceptButton = AddLabelButton("AcceptTrade", "Accept", position, size);
}

void TradeMenu::RecreateCancelButton(CL_Vec2<float> position, CL_Vec2<float> size)
{
    if (Entity* label = GetCancelLabel()) {
        label->GetParent()->RemoveEntityByAddress(label);
        m_pCancelButton->GetParent()->RemoveEntityByAddress(m_pCancelButton);
    }
    m_pCancelButton = AddLabelButton("CancelTrade", "Cancel", position, size);
    if (!m_pCancelButton)
        return;
    // AddLabelButton gives both buttons the border colour; Cancel gets its own for border and face
    // afterwards, on each rebuild.
    if (EntityComponent* rect = m_pCancelButton->GetComponentByName("RectRender"))
        rect->GetVar("borderColor")->SetUint32(kTradeCancelColor);
    m_pCancelButton->GetVar("color")->SetUint32(kTradeCancelColor);
}

TradeMenu::ButtonPlaces TradeMenu::PlacesOfButtons(float leftOffset, float rightOffset) const
{
    const InventoryLayout& layout = GetInventoryLayout();
    // Relative to the window: with panels 120 high and a tool menu height of 40, the buttons' row
    // is at 20 + 120 = 140.
    const float rowY = layout.toolMenuHeight / 2.0f + m_panelHeight;
    float cancelX = 1.3f * layout.buttonMarginX + m_buttonWidth + leftOffset;
    if (IsTradeFixedLayoutScreen())
        cancelX += 25.0f;
    return {{cancelX, rowY},
            {GetScreenWidthF() - layout.toolBarX / 3.0f + rightOffset, rowY},
            {m_buttonWidth, IsTabletSize() ? 0.8f * m_buttonHeight : m_buttonHeight}};
}

void TradeMenu::PlaceButtons(float leftOffset, float rightOffset)
{
    const ButtonPlaces places = PlacesOfButtons(leftOffset, rightOffset);
    RecreateCancelButton(places.cancel, places.size);
    RecreateAcceptButton(places.accept, places.size);
}

void TradeMenu::MoveButton(Entity* button, CL_Vec2<float> labelPosition)
{
    Entity* label = GetButtonLabel(button);
    if (!label)
        return;
    // The rectangle starts at another point than its label, so both move by the same distance: a
    // label going from 100 to 130 takes its rectangle from 90 to 120.
    const CL_Vec2<float> shift = labelPosition - GetPos2DEntity(label);
    SetPos2DEntity(label, labelPosition);
    SetPos2DEntity(button, GetPos2DEntity(button) + shift);
}

void TradeMenu::ApplyUIOffsets(float leftOffset, float rightOffset)
{
    const InventoryLayout& layout = GetInventoryLayout();
    // Changes x only, and skips a side whose panel was not built.
    const auto moveTo = [](Entity* panel, float x) {
        if (panel)
            panel->GetVar("pos2d")->SetVector2({x, panel->GetVar("pos2d")->GetVector2().y});
    };
    moveTo(m_mySide.panel, layout.buttonMarginX / 2.0f + leftOffset);
    moveTo(m_otherSide.panel, GetScreenWidthF() - layout.buttonMarginX / 2.0f - m_panelWidth + rightOffset);
    // Moved, not built again: a rebuilt Accept would lose its lock after a changed offer and its
    // accepted look, and then show the opposite of what a press sends.
    const ButtonPlaces places = PlacesOfButtons(leftOffset, rightOffset);
    MoveButton(m_pCancelButton, places.cancel);
    MoveButton(m_pAcceptButton, places.accept);
}

void TradeMenu::PositionGUI()
{
    // Puts the window's bottom on the inventory's top edge: with that edge at 500 and a height of
    // 180, y is 320. Needs m_guiHeight, so it must follow the measuring in CreateTradeGUI.
    if (m_pGUI)
        m_pGUI->GetVar("pos2d")->SetVector2({0.0f, GetInventoryLayout().inventoryTopOnScreen - m_guiHeight});
}

void TradeMenu::OnSlotTouched(int32_t itemID)
{
    // A slot of a window fading out after its trade ended offers and takes back nothing.
    if (!GetOpenTradeMenu())
        return;
    // A filled slot asks to take its item back, an empty one offers the item selected in the
    // inventory. The slots themselves change only when trade data arrives in OnTradeStatus.
    if (itemID != 0) {
        SendTradeAction("action|rem_trade\nitemID|" + std::to_string(itemID) + "\n");
        return;
    }
    GameLogicComponent* logic = GetGameLogic();
    const int32_t inHand = logic ? logic->m_selectedItem : 0;
    if (inHand == 0) {
        ShowFloatingTextLabel(GetScreenSize() * 0.5f, "Select one of your items first!");
        return;
    }
    SendTradeAction("action|mod_trade\nitemID|" + std::to_string(inHand) + "\n");
}

// Lists the other side's offer as this window shows it, one line per filled slot: 5 of item 2 give
// "item|2|5". It goes out with each press of Accept.
std::string TradeMenu::GetOtherSideItemList() const
{
    std::string list;
    for (const TradeSelectComponent* component : m_otherSide.slotComponents) {
        if (component && component->GetItemID() != 0)
            list += "item|" + std::to_string(component->GetItemID()) + "|" + std::to_string(component->GetCount()) + "\n";
    }
    return list;
}

void TradeMenu::OnButtonSelected(VariantList* list)
{
    // The pressed entity is read from place 1 of the list.
    Entity* button = list ? list->Get(1).GetEntity() : nullptr;
    GameLogicComponent* logic = GetGameLogic();
    // A window that is fading out is no longer the open menu, so a late press on it sends nothing.
    if (!button || !logic || GetOpenTradeMenu() != this)
        return;
    if (button->GetName() == "CancelTrade") {
        SendTradeAction("action|trade_cancel\n");
        LogMessage("Trade canceled");
        // Deletes this object: nothing may follow.
        logic->CloseTradeMenu();
    } else if (button->GetName() == "AcceptTrade") {
        // Sends the state the press leads to, so it must read m_accepted before SetAccepted turns
        // it over: 1 when not yet accepted, 0 to take the acceptance back.
        SendTradeAction(std::string("action|trade_accept\nstatus|") + (m_accepted ? "0" : "1") + "\n" +
                        GetOtherSideItemList());
        LogMessage("Trade accepted");
        // Without animation, so the player's own press never locks the button.
        SetAccepted(!m_accepted, false);
    }
}

// Sets the acceptance and the Accept label's look. The lock at the end applies only when the state
// really changes and `animate` is set; otherwise the button stays usable.
void TradeMenu::SetAccepted(bool accepted, bool animate)
{
    if (!m_pGUI)
        return;
    const bool old = m_accepted;
    // Stored before the label is looked up, so the next press sends the right status even if the
    // label is missing.
    m_accepted = accepted;
    Entity* label = m_pGUI->GetEntityByName("LABEL_AcceptTrade");
    if (!label)
        return;
    // Ends an earlier pulse and resets the tint first; otherwise a label no longer accepted could
    // keep the accepted colour.
    label->RemoveComponentByName("ColorModIC");
    label->GetVar("colorMod")->SetUint32(0xFFFFFFFF);
    if (accepted)
        PulseColorModEntity(label, false, kTradeAcceptedColor, kTradeAcceptPulseMs);
    else
        SetTextEntity(label, "Accept");
    if (old == accepted || !animate || !m_pAcceptButton)
        return;
    label->RemoveComponentByName("Interpolate");
    // Drops calls still waiting from an earlier lock. An old enable call would otherwise arrive
    // during the new lock and end it too soon.
    GetMessageManager()->RemoveEntityMessages(m_pAcceptButton);
    if (EntityComponent* button = m_pAcceptButton->GetComponentByName("Button2D"))
        GetMessageManager()->RemoveComponentMessages(button);
    FadeOutEntity(label, false, kTradeButtonFadeMs, 0, TIMER_SYSTEM);
    // The other side changed the offer: Accept waits, so the player sees the change first.
    DisableComponentByName(m_pAcceptButton, "Button2D", 0);
    // Measured from now: the label begins to return at 1800 ms, the button works again at 2000 ms
    // and the label is fully shown at 2100 ms.
    EnableComponentByName(m_pAcceptButton, "Button2D", kTradeAcceptLockMs);
    FadeInEntity(label, false, kTradeButtonFadeMs, kTradeAcceptReturnMs, 1.0f, TIMER_SYSTEM);
}

// Takes in one side's new state, chosen by net id: status text, slots and acceptance. Locks reset
// by either side's data withdraw the player's acceptance.
void TradeMenu::OnTradeStatus(int32_t netID, const std::string& myText, const std::string& otherText,
                              const std::string& data)
{
    GameLogicComponent* logic = GetGameLogic();
    NetAvatar* local = logic ? logic->GetLocalPlayer() : nullptr;
    if (!local) {
        LogMessage("Ignoring trade data, no local player (%d, %s, %s)", netID, myText.c_str(), otherText.c_str());
        return;
    }
    if (netID == local->m_netID) {
        // An empty text keeps the status shown, but the data is still read, and empty data clears
        // the side's slots.
        if (!myText.empty())
            m_mySide.SetStatusText(myText);
        const TradeData parsed = ParseTradeData(&m_mySide, data);
        if (parsed.resetLocks) {
            // A reset wins over an "accepted" line in the same data and withdraws both sides'
            // acceptance.
            SetAccepted(false, true);
            m_otherAccepted = false;
        } else {
            // The received state replaces the one OnButtonSelected set at the press, without a
            // lock.
            SetAccepted(parsed.accepted, false);
        }
    } else if (netID == m_otherSide.netID) {
        if (!otherText.empty())
            m_otherSide.SetStatusText(otherText);
        const TradeData parsed = ParseTradeData(&m_otherSide, data);
        m_otherAccepted = parsed.accepted;
        // Locks Accept only if the player had accepted; otherwise the state does not change and
        // SetAccepted returns early.
        if (parsed.resetLocks)
            SetAccepted(false, true);
    } else {
        // A net id of neither side changes no slots and no acceptance, only the other side's
        // status text.
        m_otherSide.SetStatusText("Error occured.  Just cancel.");
    }
}

void TradeMenu::OnGUIDeleted(Entity*)
{
    // Panels, slots and buttons go with the window's entity, so all pointers to them are cleared
    // together. Later calls find null and do nothing, and the destructor skips the fade.
    m_pGUI = nullptr;
    m_pCancelButton = nullptr;
    m_pAcceptButton = nullptr;
    for (TradeMenuSide* side : {&m_mySide, &m_otherSide}) {
        side->panel = nullptr;
        side->statusText = nullptr;
        side->slots.fill(nullptr);
        side->slotComponents.fill(nullptr);
    }
}
