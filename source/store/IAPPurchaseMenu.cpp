// The real-money purchase's waiting screen; see IAPPurchaseMenu.h.
#include "source/store/IAPPurchaseMenu.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/FontFitting.h"
#include "engine/gui/SelectButtonWithCustomInputComponent.h"
#include "engine/util/ScreenUtils.h"

#include <algorithm>
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/hud/PopUpMenu.h"
#include "source/hud/PurchaseMenu.h"
#include "source/session/GameLogicComponent.h"
#include "source/store/IAPManager.h"
#include "source/store/PendingOrders.h"
#include "source/store/PurchaseOrderRecord.h"

namespace {

constexpr uint32_t kIAPScreenColor = 0x000000B4;
constexpr uint32_t kIAPFadeMs = 500;
constexpr uint32_t kIAPStartDelayMs = 500;
constexpr uint32_t kIAPBackKey = 500000;
constexpr int32_t kIAPMenuAndroidPlatform = 4;

constexpr const char* kIAPMenuName = "IAPPurchaseMenu";
// A closing screen's name, so that it is neither found as the live screen nor in its way.
constexpr const char* kIAPClosingMenuName = "IAPPurchaseMenuClosing";
// The variable of the screen holding the number of the purchase it watches.
constexpr const char* kIAPPurchaseVar = "purchase";

void StopWatchingPurchaseOf(Entity* menu)
{
    if (IAPManager* manager = GetIAPManager())
        manager->StopWatching(menu->GetVar(kIAPPurchaseVar)->GetUint32());
}

Entity* FindIAPPurchaseMenu()
{
    Entity* root = GetEntityRoot();
    return root ? root->GetEntityByName(kIAPMenuName) : nullptr;
}

void ShowIAPOutcome(Entity* menu, const std::string& message)
{
    CreatePopUpMenu(menu ? menu->GetParent() : nullptr, message, "", "cancel", "Continue", "", "", false, "", "", 3,
                    "");
}

std::string OutcomeMessage(PurchaseResult result, const std::string& displayName)
{
    switch (result) {
    case PurchaseResult::Purchased:
        return "`o" + displayName + " purchased! You should receive your items within a few minutes!";
    case PurchaseResult::AlreadyOwned:
        return "`o" + displayName + " was already purchased! You should receive your gems within a few minutes!";
    case PurchaseResult::Pending:
        return "`o" + displayName +
               " purchase process is pending. You'll be notified once your purchase is processed.";
    case PurchaseResult::Checking:
        return "`oThe store's answer on " + displayName +
               " is being checked with your purchase history. You'll be told once it is settled.``";
    default: return "`oTry again later?";
    }
}

void ShowIAPRefusal(Entity* parent, const std::string& message)
{
    LogMessage("%s", message.c_str());
    CreatePopUpMenu(parent, message, "", "cancel", "Continue", "", "", false, "", "", 3, "");
}

void RefuseWhilePurchaseOpen(Entity* parent)
{
    const IAPManager* manager = GetIAPManager();
    const PurchaseRefusal refusal = manager ? manager->RefusalOfNewPurchase() : PurchaseRefusal::OneWaits;
    if (refusal == PurchaseRefusal::LedgerFull) {
        ShowIAPRefusal(parent, "`oToo many of your purchases are waiting for the store's purchase history to settle "
                               "them. You can buy again once it has.``");
        return;
    }
    if (refusal == PurchaseRefusal::NotSaved) {
        ShowIAPRefusal(parent, "`oYour purchases could not be saved, so nothing is bought. Free some space on the "
                               "disk and try again.``");
        return;
    }
    ShowIAPRefusal(parent, "`oYour last purchase is still waiting for the store's answer. You can buy again once "
                           "it has come.``");
}

// A bought (or already owned) product becomes the next order for the game server.
void RecordOrder(App& app, IAPManager& manager, Entity* menu, const std::string& reply,
                 const std::vector<std::string>& details)
{
    std::string currency;
    if (details.size() >= 2)
        currency = details[1];
    else
        LogMessage("Exception caught : %s ", "the store gave no currency among the item details");
    // An answer that named an earlier purchase's receipt is told, but that purchase has its order.
    if (manager.BeginOrder(menu->GetVar(kIAPPurchaseVar)->GetUint32())) {
        const int32_t number = TakeNextOrderNumber(app);
        StorePendingOrder(*app.GetShared(), number,
                          MakeNormalOrderRecord(number, menu->GetVar("itemName")->GetString(), reply, currency));
    } else {
        LogMessage("The purchase of %s has its order already; no second order", manager.m_productId.c_str());
    }
    // A failed write is logged; the writes the purchases owe the file are the purchase ledger's to keep.
    (void)app.SaveVariables();
    if (GetEmulatedPlatformID() == kIAPMenuAndroidPlatform)
        manager.SyncAndFinishItem(manager.m_productId);
    app.GetShared()->DeleteVariable("forceIAPsync");
    if (GameLogicComponent* logic = app.GetGameLogic())
        logic->RequestPurchaseReport();
}

}  // namespace

Entity* CreateIAPPurchaseMenu(Entity* parent, int32_t cancelDelayMs, const std::string& productId,
                              const std::string& displayName, const std::string& itemName)
{
    IAPManager* manager = GetIAPManager();
    if (!parent || !manager)
        return nullptr;
    if (!IAPManager::IsProductId(productId)) {
        ShowIAPRefusal(parent, "`o" + displayName + " can't be bought here: the store names no product for it.``");
        return nullptr;
    }
    // An answer names no product: a second purchase would take the first one's answer as its own.
    if (manager->IsPurchaseOpen() || FindIAPPurchaseMenu()) {
        RefuseWhilePurchaseOpen(parent);
        return nullptr;
    }
    manager->Reset();
    Entity* menu = CreateRectEntity(parent, {0.0f, 0.0f}, GetScreenSize(), kIAPScreenColor, 0);
    if (!menu)
        return nullptr;
    menu->SetName(kIAPMenuName);
    // However the screen goes (its own close, or removed with its parent), a purchase that
    // completes after it is no longer waited for and is kept by the manager.
    menu->GetDeletionSignal().connect([](Entity* gone) { StopWatchingPurchaseOf(gone); });
    menu->GetVar("displayName")->SetString(displayName);
    menu->GetVar("itemName")->SetString(itemName);
    menu->GetVar("itemID")->SetString(productId);
    menu->GetFunction("IAPStart")->sig_function.connect(&IAPPurchaseMenuOnStart);
    VariantList start = VariantListFromTwo(VariantFromString(productId), VariantFromEntity(menu));
    GetMessageManager()->CallEntityFunction(menu, kIAPStartDelayMs, "IAPStart", &start, GetTiming());

    CreateWaitMessage(menu);
    FadeInEntity(menu, true, kIAPFadeMs, 0, 1.0f, GetTiming());

    const float scale = ClampFontScaleToLinesPerScreenHeight(1, 1.0f, 6.6f);
    const uint32_t delay = static_cast<uint32_t>(std::max(cancelDelayMs, 0));
    if (Entity* back = CreateTextButtonEntity(menu, "back", MapXFrom480(5.0f),
                                              GetScreenHeightF() - MapYFrom320(40.0f), "Cancel")) {
        back->GetFunction("OnButtonSelected")->sig_function.connect(&IAPPurchaseMenuOnSelect);
        SetupTextEntity(back, 1, scale);
        AddHotKeyToButtonEntity(back, kIAPBackKey);
        DisableComponentByName(back, "Button2D", 0);
        FadeInEntity(back, false, kIAPFadeMs, delay, 1.0f, GetTiming());
        EnableComponentByName(back, "Button2D", delay + kIAPFadeMs);
    }
    menu->GetFunction("OnUpdate")->sig_function.connect(&IAPPurchaseMenuOnUpdate);
    return menu;
}

void LayOutIAPPurchaseMenuForScreen()
{
    if (Entity* menu = FindIAPPurchaseMenu())
        PlaceWaitScreenParts(menu);
}

void IAPPurchaseMenuOnStart(VariantList* list)
{
    App* app = GetExistingApp();
    IAPManager* manager = GetIAPManager();
    if (!list || !app || !manager)
        return;
    const std::string productId = list->Get(0).GetString();
    Entity* menu = list->Get(1).GetType() == kVariantEntity ? list->Get(1).GetEntity() : nullptr;
    if (!menu || menu != FindIAPPurchaseMenu()) {
        LogMessage("The purchase screen of %s closed before its purchase started; nothing is bought",
                   productId.c_str());
        return;
    }
    app->GetVar("forceIAPsync")->SetUint32(1);
    LogMessage("Hey, Buying %s", productId.c_str());
    LogMessage("Calling getItemDetailsForTracking");
    manager->getItemDetailsForTracking(productId);
    GameLogicComponent* logic = app->GetGameLogic();
    NetAvatar* player = logic ? logic->GetLocalPlayer() : nullptr;
    const int32_t userId = player ? player->m_userID : 0;
    LogMessage("Calling BuyItem");
    // A purchase that starts writes save.dat with its record, the flag above included.
    const uint32_t purchase = manager->BuyItem(productId, std::to_string(userId));
    if (purchase == 0) {
        // A failed write is logged; the writes the purchases owe the file are the purchase ledger's to keep.
        (void)app->SaveVariables();
        RefuseWhilePurchaseOpen(menu->GetParent());
        KillIAPPurchaseMenu(menu);
        return;
    }
    menu->GetVar(kIAPPurchaseVar)->SetUint32(purchase);
}

void IAPPurchaseMenuOnUpdate(VariantList*)
{
    App* app = GetExistingApp();
    IAPManager* manager = GetIAPManager();
    Entity* menu = FindIAPPurchaseMenu();
    if (!app || !manager || !menu)
        return;
    const PurchaseResult result = manager->m_purchaseResult;
    if (result == PurchaseResult::None)
        return;
    // The result is taken before the screen closes, so that closing does not hand it on as well.
    const std::string reply = manager->GetReplyText();
    const std::vector<std::string> details = manager->m_itemDetails;
    manager->Reset();
    const std::string displayName = menu->GetVar("displayName")->GetString();
    switch (result) {
    case PurchaseResult::Checking:
        // First the screen says so and waits on; told again (its purchase lapsed unsettled), it closes
        // with the message, and the outcome is told once it is settled.
        if (menu->GetVar("checking")->GetUint32() == 0) {
            menu->GetVar("checking")->SetUint32(1);
            if (Entity* status = menu->GetEntityByName("statusMsg"))
                ShowWaitMessage(status, OutcomeMessage(result, displayName));
            break;
        }
        ShowIAPOutcome(menu, OutcomeMessage(result, displayName));
        KillIAPPurchaseMenu(menu);
        break;
    case PurchaseResult::Failed:
    case PurchaseResult::Pending:
        ShowIAPOutcome(menu, OutcomeMessage(result, displayName));
        KillIAPPurchaseMenu(menu);
        break;
    case PurchaseResult::Purchased:
    case PurchaseResult::AlreadyOwned:
        RecordOrder(*app, *manager, menu, reply, details);
        ShowIAPOutcome(menu, OutcomeMessage(result, displayName));
        if (result == PurchaseResult::Purchased && !reply.empty()) {
            if (details.size() >= 3)
                manager->SendPurchaseTracking(details[0], details[1], details[2]);
            else
                LogMessage("AppsFlyer Tracking failed and exception caught is %s", "fewer than three item details");
        }
        KillIAPPurchaseMenu(menu);
        break;
    default: LogMessage("HUH?! Unknown IAP return state"); break;
    }
}

void IAPPurchaseMenuOnSelect(VariantList* list)
{
    if (!list)
        return;
    Variant& pressed = list->Get(1);
    if (pressed.GetType() == kVariantUnset)
        pressed.SetEntity(nullptr);
    Entity* entity = pressed.GetEntity();
    const std::string name = entity ? entity->GetName() : std::string();
    LogMessage("Clicked %s entity at %s", name.c_str(), pressed.Print().c_str());
    if (name != "back")
        return;
    // The purchase goes on; what it buys after all is recorded without the screen.
    KillIAPPurchaseMenu(FindIAPPurchaseMenu());
}

void KillIAPPurchaseMenu(Entity* menu)
{
    if (!menu || menu->GetName() != kIAPMenuName)
        return;
    // From now on the screen is only fading out: a result that comes in the meantime is the
    // manager's to keep, not the closing screen's, and its update and a purchase it has not started
    // yet are no more.
    StopWatchingPurchaseOf(menu);
    menu->SetName(kIAPClosingMenuName);
    menu->GetFunction("OnUpdate")->sig_function.disconnect(&IAPPurchaseMenuOnUpdate);
    DisableAllButtonsEntity(menu, true);
    FadeOutEntity(menu, true, kIAPFadeMs, 0, GetTiming());
    GetMessageManager()->CallEntityFunction(menu, kIAPFadeMs, "OnDelete", nullptr, GetTiming());
}
