// The inventory grid's input: taps on its cells, the fist key, the selection operations other
// parts of the HUD call, the item-name label and the drag handle's upkeep.
#include "source/hud/InventoryComponent.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/TouchTrackInfo.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/GuiConnect.h"
#include "engine/gui/OverlayRenderComponent.h"
#include "engine/renderer/ResourceManager.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/hud/FloatingTextLabel.h"
#include "source/hud/HudButtons.h"
#include "source/hud/InventoryLayout.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/items/PlayerItems.h"
#include "source/session/GameLogicComponent.h"
#include "source/world/World.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// Turns touches and the fist key into selections, activations and HUD actions for the grid.
// OnTouchStart claims a touch and OnTouchEnd acts on it: a first tap on an item puts it in hand
// and selects it, and a second tap may activate it and return to the fist. The item in hand
// belongs to the game logic, while the framed one is m_selectedItem; the two are set by separate
// calls, so a change to one leaves the other as it was. SelectItem tells the listeners and
// SetSelectedItem does not. OnUpdate, apart from all this, keeps the drag handle's state in step
// with its place on screen.
constexpr uint32_t kFistKeyMessage = 56;
constexpr uint32_t kActivationGapMs = 333;
constexpr uint16_t kUnratedRarity = 999;
constexpr const char* kInventoryHandleImage = "interface/handle_big.hxtex";
constexpr const char* kUpgradeBackpackAction = "action|storenavigate\nitem|locks\nselection|upgrade_backpack\n";

// Items a second tap wears or uses, besides clothes (types 20 and 107).
constexpr std::array<int32_t, 25> kActivatedBySecondTap = {
    242,  980,  1486, 1796, 4298, 4300, 4354, 4356, 4450, 4452, 4612, 4614, 4844,
    4846, 4848, 4850, 4852, 4854, 6336, 6418, 6734, 6802, 7188, 8530, 8532,
};

// The tick from which the next activation is accepted. It is shared by all items, so activating
// one item also holds back a different one.
uint32_t g_nextActivationTick = 0;

// Without an item record the type test is skipped and the list alone decides.
bool IsActivatedBySecondTap(int32_t itemID)
{
    const ItemInfoManager* items = GetItemInfoManager();
    const ItemInfo* item = items ? items->GetItem(itemID) : nullptr;
    if (item && (item->type == 20 || item->type == 107))
        return true;
    return std::find(kActivatedBySecondTap.begin(), kActivatedBySecondTap.end(), itemID) != kActivatedBySecondTap.end();
}

bool InAltFistWorld(GameLogicComponent* logic) { return logic->GetWorld() && logic->GetWorld()->HasAltFistFlag(); }

// Battle IDs from 0 upwards count as a running battle, so 0 is a real ID and only negative values
// mean none. Without a local player there is no battle.
bool InBattle(const GameLogicComponent* logic)
{
    const NetAvatar* player = logic->GetLocalPlayer();
    return player && (player->m_petBattleID >= 0 || player->m_cardBattleID >= 0);
}

// Puts the fist (or the alternative fist) back in hand and quick slot 0 and selects it quietly.
void ReturnToFist(GameLogicComponent* logic, InventoryComponent* inventory, int32_t fist)
{
    logic->SetSelectedItem(fist);
    logic->GetPlayerItems()->SetQuickSlot(0, fist);
    // The grid's frame is set directly, because SelectItem would call the "OnItemClicked"
    // listeners.
    inventory->SetSelectedItem(fist);
}

}  // namespace

void InventoryComponent::OnTouchStart(VariantList* list)
{
    GameLogicComponent* logic = GetGameLogic();
    BaseApp* app = GetBaseApp();
    // Only a battle leaves the touch unclaimed; a missing game logic does not stop the claim.
    if (!list || !app || (logic && InBattle(logic)))
        return;
    TouchTrackInfo* touch = app->GetTouch(static_cast<int>(list->Get(2).GetUint32()));
    if (!touch || touch->WasHandled())
        return;
    // Claimed wherever it lands on the grid, so the world never gets it.
    touch->MarkHandled(true, GetParent());
}

void InventoryComponent::OnTouchEnd(VariantList* list)
{
    GameLogicComponent* logic = GetGameLogic();
    BaseApp* app = GetBaseApp();
    if (!list || !app || !logic)
        return;
    TouchTrackInfo* touch = app->GetTouch(static_cast<int>(list->Get(2).GetUint32()));
    // A touch that another entity claimed is left alone. One that is still free, or that
    // OnTouchStart claimed for this same parent, goes on.
    if (!touch || (touch->WasHandled() && touch->GetEntityThatHandledIt() != GetParent()))
        return;
    touch->MarkHandled(true, GetParent());
    const Entry* entry = GetSlotAt(list->Get(0).GetVector2());
    // The padding boxes are entries too, with item 0, so a tap on one ends here without a click
    // sound.
    if (!entry || entry->itemID == 0)
        return;
    const ItemInfoManager* items = GetItemInfoManager();
    if (entry->itemID == kBackpackUpgradeItem) {
        if (items && items->GetItem(kBackpackUpgradeItem))
            SendHudAction(kUpgradeBackpackAction);
        // The upgrade cell leaves before the code below, so it is never put in hand, selected or
        // added to the quick slots by a tap.
        return;
    }
    const int32_t itemID = entry->itemID;
    const ItemInfo* item = items ? items->GetItem(itemID) : nullptr;
    PlayClickAndRememberItem(item);
    ShowItemNameLabel({entry->x, entry->y}, item, true);
    // A first tap changes the hand and then goes on to SelectItem. A second tap that activates
    // must return instead, because ReturnToFist has already moved the selection and SelectItem
    // would put it back on the used item.
    if (itemID != m_selectedItem)
        logic->SetSelectedItem(itemID);
    else if (ActivateSelectedItem(itemID))
        return;
    SelectItem(itemID == kWrenchItem && logic->IsTutorialRestricted() ? kFistItem : itemID);
}

bool InventoryComponent::ActivateSelectedItem(int32_t itemID)
{
    GameLogicComponent* logic = GetGameLogic();
    BaseApp* app = GetBaseApp();
    if (!logic || !app || !IsActivatedBySecondTap(itemID))
        return false;
    const uint32_t now = app->GetTick(app->GetActiveTimingSystem());
    // One activation per 333 ms: a quicker tap does nothing more.
    if (now < g_nextActivationTick)
        return true;
    // An activation at tick 1000 sets this to 1333: a tap at 1200 is swallowed and one at 1333
    // goes through.
    g_nextActivationTick = now + kActivationGapMs;
    logic->SendItemActivateRequest(itemID);
    PlayerItems* held = logic->GetPlayerItems();
    // The alternative fist wins only when the world has its flag and the player holds it;
    // otherwise the ordinary fist is tried.
    if (InAltFistWorld(logic) && held->FindItem(kAlternativeFistItem)) {
        ReturnToFist(logic, this, kAlternativeFistItem);
        return true;
    }
    if (held->FindItem(kFistItem)) {
        ReturnToFist(logic, this, kFistItem);
        return true;
    }
    // With neither fist held the request has still gone out, and false lets OnTouchEnd keep the
    // item selected.
    return false;
}

void InventoryComponent::OnInput(VariantList* list)
{
    GameLogicComponent* logic = GetGameLogic();
    if (!list || !logic || list->Get(0).GetUint32() != kFistKeyMessage)
        return;
    // The cycling has to come first, since quick slot 0 is read back just below to learn which
    // item is now in front.
    logic->GetPlayerItems()->CycleFirstQuickSlot(InAltFistWorld(logic));
    const int32_t first = logic->GetQuickSlotItem(0);
    logic->SetSelectedItem(first);
    SelectItem(first);
}

void InventoryComponent::SelectItem(int32_t itemID)
{
    // Set before the game logic is looked up, so the frame moves even without one and listeners
    // that ask the grid already see the new item.
    m_selectedItem = itemID;
    GameLogicComponent* logic = GetGameLogic();
    if (!logic)
        return;
    VariantList args = VariantListFromOne(VariantFromInt32(itemID));
    logic->GetFunction("OnItemClicked")->Call(&args);
}

void InventoryComponent::FindHandleParts()
{
    // Climbs from the grid's parent and stops at the first ancestor that finds the handle, whether
    // or not both components are on it.
    for (Entity* level = GetParent(); level; level = level->GetParent()) {
        Entity* handle = level->GetEntityByName("InventoryGrab");
        if (!handle)
            continue;
        for (EntityComponent* component : handle->GetComponents()) {
            if (component->GetName() == "TouchDrag")
                m_pGrabDrag = component;
            else if (component->GetName() == "OverlayRender")
                m_pGrabOverlay = dynamic_cast<OverlayRenderComponent*>(component);
        }
        // The image is fetched only once both parts are known. It may stay null, which is why
        // OnUpdate tests it separately.
        if (m_pGrabDrag && m_pGrabOverlay) {
            App* app = GetExistingApp();
            ResourceManager* resources = GetResourceManager();
            if (app && resources)
                m_pGrabImage = resources->GetSurfaceAnim(app->ResolveFilePath(kInventoryHandleImage), false);
        }
        return;
    }
}

void InventoryComponent::OnUpdate(VariantList*)
{
    // The panel builder adds the handle after this component, so the search is repeated on each
    // update until both parts are found.
    if (!m_pGrabDrag || !m_pGrabOverlay) {
        FindHandleParts();
        if (!m_pGrabDrag || !m_pGrabOverlay)
            return;
    }
    // The handle counts as raised once its bottom is more than two tool bars above the screen's
    // bottom edge.
    const float bottom = GetScreenPositionEntity(m_pGrabDrag->GetParent(), {}).y + GetInventoryLayout().grabHeight;
    // Y grows downwards: on a screen 768 high with a tool menu 60 high, the handle is raised while
    // its bottom is above 648.
    const bool raised = bottom < GetScreenHeightF() - 2.0f * GetInventoryLayout().toolMenuHeight;
    m_pGrabDrag->GetVar("tapExpanded")->SetUint32(raised ? 1 : 0);
    if (m_pGrabImage)
        m_pGrabOverlay->SetSurface(m_pGrabImage, false);
}

void SelectQuickSlotItem(int slot)
{
    InventoryComponent* inventory = GetInventoryComponent();
    GameLogicComponent* logic = GetGameLogic();
    if (!inventory || !logic)
        return;
    const int32_t itemID = logic->GetQuickSlotItem(slot);
    // An item that is no longer held becomes 0, which clears the frame and is also what the
    // listeners receive. The hand is not changed here.
    inventory->SelectItem(logic->GetPlayerItems()->FindItem(itemID) ? itemID : 0);
}

void SelectFistIfOwned()
{
    GameLogicComponent* logic = GetGameLogic();
    if (!logic || !logic->GetPlayerItems()->FindItem(kFistItem))
        return;
    // The hand changes even when no grid exists; the frame follows only if there is one.
    logic->SetSelectedItem(kFistItem);
    if (InventoryComponent* inventory = GetInventoryComponent())
        inventory->SetSelectedItem(kFistItem);
}

void PlayClickAndRememberItem(const ItemInfo* item)
{
    if (AudioManager* audio = GetAudioManager())
        audio->Play("audio/click.wav", false, false, false, false);
    GameLogicComponent* logic = GetGameLogic();
    // A null item still makes the click sound but joins no quick slot.
    if (logic && item)
        logic->GetPlayerItems()->AssignQuickSlotForPickup(item->id);
}

void ShowItemNameLabel(CL_Vec2<float> point, const ItemInfo* item, bool transmutePrefix)
{
    if (!item)
        return;
    std::string text = (transmutePrefix && IsShownAsTransmuted(item->id) ? "Transmuted " : "") + item->GetName(true);
    // A rarity of 12 is added to the label; 999 and above adds nothing.
    if (item->rarity < kUnratedRarity)
        text += " (Rarity: `$" + std::to_string(item->rarity) + "``)";
    ShowFloatingTextLabel(point, text);
}
