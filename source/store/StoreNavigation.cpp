// Store navigation, the selection highlight, confirmations and buying; see StoreNavigation.h.
#include "source/store/StoreNavigation.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/platform/LaunchURL.h"
#include "engine/util/NumberText.h"
#include "engine/util/TextUtils.h"
#include "source/App.h"
#include "source/backgrounds/Background.h"
#include "source/hud/PopUpMenu.h"
#include "source/hud/PopUpTitledMenu.h"
#include "source/hud/PurchaseMenu.h"
#include "source/hud/TrackingEvents.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ServerProtocolVersion.h"
#include "source/store/IAPPurchaseMenu.h"
#include "source/store/MenuSheets.h"
#include "source/store/ServerTextAction.h"
#include "source/store/StoreLayoutChoice.h"
#include "source/store/StoreMenu.h"
#include "source/store/StoreState.h"
#include "source/world/WorldRenderer.h"

#include <cstdlib>

namespace {

// Passed to the real-money purchase screen. The shorter delay below goes to the waiting panel
// raised before a purchase request to the server.
constexpr int32_t kStoreIAPCancelDelayMs = 10000;
constexpr uint32_t kStoreWaitCancelDelayMs = 5000;
// Below this version an item without an in-game price goes straight to the real-money screen. From
// it on, such an item is confirmed first or follows its "url".
constexpr int32_t kTabbedStoreProtocol = 92;
// "pveCost" is read only from this version on; see ReadStoreItem.
constexpr int32_t kExtendedProtocol = 999999;
constexpr uint32_t kHighlightFadeOutMs = 400;
constexpr uint32_t kHighlightFadeInMs = 300;

// The order here carries no meaning: CurrencyKind gives each value its number for the pop-up, so
// the enumerators can be moved without changing what the pop-up receives.
enum class StoreCurrency { DungeonTokens, Vouchers, VideoCredits, Tokens, RealMoney, Gems };

// The popped-up confirmations' currency kinds.
int32_t CurrencyKind(StoreCurrency currency)
{
    switch (currency) {
    case StoreCurrency::Gems: return 1;
    case StoreCurrency::Tokens: return 2;
    case StoreCurrency::VideoCredits: return 3;
    case StoreCurrency::RealMoney: return 4;
    case StoreCurrency::DungeonTokens: return 5;
    case StoreCurrency::Vouchers: return 6;
    }
    return 0;
}

// The item variables the buying steps read; a missing number reads as 0.
struct StoreItem {
    std::string name;
    // The sign chooses the currency: above zero is a price in gems, below zero a price in tokens,
    // and zero means no price in either.
    int32_t gemCost = 0;
    int32_t vCost = 0;
    int32_t pveCost = 0;
    int32_t voucherCost = 0;
    int32_t unlocked = 0;
    int32_t popupImageX = 0;
    int32_t popupImageY = 0;
    std::string displayName;
    // Shown as text for priced items. When money is the currency it is instead a link to launch or
    // an argument of the purchase screen, and the confirmation shows `descriptionIAP`.
    std::string description;
    std::string descriptionIAP;
    // Stands in the money confirmation where the other currencies show their price.
    std::string textOverlay;
    std::string popupImagePath;
    std::string disabledText;
    std::string url;
    std::string urlPrompt;
};

// The type is checked before the value is read, so a variable of another type also counts as 0,
// which for a cost means "no price in this currency".
int32_t IntVar(Entity* entity, const char* name)
{
    Variant* value = entity->GetShared()->GetVarIfExists(name);
    return value && value->GetType() == kVariantInt32 ? value->GetInt32() : 0;
}

std::string TextVar(Entity* entity, const char* name)
{
    Variant* value = entity->GetShared()->GetVarIfExists(name);
    return value && value->GetType() == kVariantString ? value->GetString() : std::string();
}

// Copies the variables out of the entity, so the result stays usable after the entity is gone. The
// entity's own name becomes the item id sent in "action|buy".
StoreItem ReadStoreItem(Entity* entity)
{
    StoreItem item;
    item.name = entity->GetName();
    item.gemCost = IntVar(entity, "gemCost");
    item.vCost = IntVar(entity, "vCost");
    // With the cost forced to 0 on lower versions, dungeon tokens can't be chosen there, and an
    // item priced only in them counts as having no price.
    item.pveCost = GetServerProtocolVersion() >= kExtendedProtocol ? IntVar(entity, "pveCost") : 0;
    item.voucherCost = IntVar(entity, "voucherCost");
    item.unlocked = IntVar(entity, "unlocked");
    item.popupImageX = IntVar(entity, "popupImageX");
    item.popupImageY = IntVar(entity, "popupImageY");
    item.displayName = TextVar(entity, "displayName");
    item.description = TextVar(entity, "description");
    item.descriptionIAP = TextVar(entity, "descriptionIAP");
    item.textOverlay = TextVar(entity, "textOverlay");
    item.popupImagePath = TextVar(entity, "popupImagePath");
    item.disabledText = TextVar(entity, "disabledtext");
    item.url = TextVar(entity, "url");
    item.urlPrompt = TextVar(entity, "urlPrompt");
    return item;
}

// "Free" means no in-game price, which includes items sold for real money: CurrencyOf answers
// RealMoney for the same four zeros.
bool IsFree(const StoreItem& item)
{
    return item.pveCost == 0 && item.voucherCost == 0 && item.vCost == 0 && item.gemCost == 0;
}

// The first cost of at least 1 wins, in the order dungeon tokens, vouchers, video credits; gemCost
// decides only when none of them is set. With voucherCost 5 and gemCost 100 the result is Vouchers
// at 5.
StoreCurrency CurrencyOf(const StoreItem& item, int32_t* price)
{
    if (item.pveCost >= 1) {
        *price = item.pveCost;
        return StoreCurrency::DungeonTokens;
    }
    if (item.voucherCost >= 1) {
        *price = item.voucherCost;
        return StoreCurrency::Vouchers;
    }
    if (item.vCost >= 1) {
        *price = item.vCost;
        return StoreCurrency::VideoCredits;
    }
    // A gemCost of -250 becomes Tokens with a price of 250, so callers always get the price
    // without its sign.
    if (item.gemCost < 0) {
        *price = -item.gemCost;
        return StoreCurrency::Tokens;
    }
    *price = item.gemCost;
    return item.gemCost == 0 ? StoreCurrency::RealMoney : StoreCurrency::Gems;
}

std::string PriceWithCommas(int32_t price) { return FloatToGroupedString(static_cast<float>(price), 0); }

Entity* FindUnderStoreRoot(const char* name)
{
    Entity* root = GetEntityRoot();
    return root ? root->GetEntityByName(name) : nullptr;
}

// Tested before any press is handled, so a second press can't act on the store behind an open
// question.
bool IsConfirmationOpen() { return FindUnderStoreRoot("ConfirmMenu") || IsPopUpStanding(); }

void SendStoreText(const std::string& text) { SendServerTextAction(text); }

// The child of `parent` named `name` (not a deeper entity of that name).
Entity* FindStoreChild(Entity* parent, const char* name)
{
    for (Entity* child : parent->GetChildren()) {
        if (child->GetName() == name)
            return child;
    }
    return nullptr;
}

void SendStoreNavigate()
{
    const StoreState& state = GetStoreState();
    SendStoreText("action|storenavigate\nitem|" + state.backTarget + "\nselection|" + state.backFocus + "\n");
}

void SendKillStore() { SendStoreText("action|killstore\nitem|" + GetStoreState().backTarget + "\n"); }

void SendBuy(const std::string& item) { SendStoreText("action|buy\nitem|" + item + "\n"); }

// The store's container: the parent of "StoreMenu".
Entity* StoreContainer()
{
    // The container is found through the open menu, so it is null once the store is closed.
    // Callers that need it must fetch it before closing.
    Entity* menu = FindUnderStoreRoot("StoreMenu");
    return menu ? menu->GetParent() : nullptr;
}

// An advertising offer silences the world and the store's sounds until the store closes.
void SilenceStore()
{
    WorldRenderer* renderer = GetWorldRenderer();
    if (auto* background = renderer ? dynamic_cast<Background*>(renderer->GetBackground()) : nullptr)
        background->OnEnterBackground(nullptr);
    if (AudioManager* audio = GetAudioManager()) {
        // Both steps are undone through the store's closing: KillStoreMenu brings the sound back.
        audio->StopMusic();
        audio->SetSoundEnabled(false);
    }
}

void TrackStoreAdInteraction(const char* placement)
{
    App* app = GetExistingApp();
    if (app)
        TrackAdInteractionEvent(app->GetTrackHandler(), placement, "clicked");
}

void OnStoreBackPress(const std::string& name)
{
    // Back is ignored while the real-money screen is open, so the store can't vanish beneath a
    // running purchase.
    if (FindUnderStoreRoot("IAPPurchaseMenu") || !FindUnderStoreRoot("StoreMenu"))
        return;
    // Remembers that this press has already closed the store, so the "CLOSE_" path below doesn't
    // close it a second time.
    bool closed = false;
    // With a back target the server is asked for that page and the panel stays up; without one
    // there is nowhere to return to, so the store closes.
    if (!GetStoreState().backTarget.empty()) {
        SendStoreNavigate();
    } else {
        SendKillStore();
        KillStoreMenu();
        closed = true;
    }
    if (!StringStartsWith(name, "CLOSE_"))
        return;
    // Skips the six characters of "CLOSE_". For "CLOSE_gems_menu" the rest is "gems_menu", the
    // "_menu" is found at 4, and "gems" is requested after the store's own back or close message.
    const std::string rest = name.substr(6);
    if (const size_t page = rest.find("_menu"); page != std::string::npos)
        SendBuy(rest.substr(0, page));
    if (!closed)
        KillStoreMenu();
}

void OpenIAPPurchase(const StoreItem& item)
{
    Entity* container = StoreContainer();
    // A description that starts with "http" is the address to open, and no purchase screen is
    // created for it.
    if (StringStartsWith(item.description, "http")) {
        LaunchURL(item.description);
        return;
    }
    CreateIAPPurchaseMenu(container, kStoreIAPCancelDelayMs, item.description, item.displayName, item.name);
}

void OnStoreItemPress(Entity* button)
{
    const StoreItem item = ReadStoreItem(button);
    // In the classic layout this only highlights the item, because StoreBuyButtonPressed reacts
    // there to the "Buy" button alone. In the tabbed layout the same two calls go on to the
    // confirmation.
    if (!IsFree(item)) {
        StoreMenuSelectButton(button);
        StoreBuyButtonPressed(button);
        return;
    }
    if (GetServerProtocolVersion() < kTabbedStoreProtocol) {
        OpenIAPPurchase(item);
        return;
    }
    // No link means a money item: it takes the same confirmation path, and StoreBuyConfirmed later
    // turns to the real-money screen.
    if (item.url.empty()) {
        StoreMenuSelectButton(button);
        StoreBuyButtonPressed(button);
        return;
    }
    // "OPENDIALOG" is the one value acted on here; any other leaves the store as it is.
    if (item.url != "OPENDIALOG")
        return;
    // Only a prompt of a single piece is sent: "news" gives "action|news", while "news/today"
    // splits in two and sends nothing. The store closes in both cases.
    const std::vector<std::string> pieces = SplitString(item.urlPrompt, "/");
    if (pieces.size() == 1 && !pieces[0].empty())
        SendStoreText("action|" + pieces[0] + "\n");
    SendKillStore();
    KillStoreMenu();
}

}  // namespace

// Sorts a press by the button's name, from the fixed names to the general case: back and close,
// "Buy", pages, advertising offers, and finally items. The order matters, since the tests overlap.
void OnStoreButtonSelected(VariantList* list)
{
    Entity* button = list ? list->Get(1).GetEntity() : nullptr;
    if (IsConfirmationOpen() || !button)
        return;
    const std::string name = button->GetName();
    LogMessage("Clicked %s entity at %s", name.c_str(), list->Get(1).Print().c_str());
    // Must come before the page test: "CLOSE_gems_menu" also contains "_menu" and would otherwise
    // be taken for a page button.
    if (name == "Back" || StringStartsWith(name, "CLOSE_")) {
        OnStoreBackPress(name);
        return;
    }
    if (name == "Buy") {
        if (!FindUnderStoreRoot("IAPPurchaseMenu"))
            ShowStoreBuyConfirmation();
        return;
    }
    // Set only after the back and "Buy" branches have returned, so pressing those never replaces
    // the selected name.
    GetStoreState().selection = name;
    // "gems_menu" asks for "gems" with the same "action|buy" message that buys an item; the server
    // tells pages and items apart by the name.
    if (const size_t page = name.find("_menu"); page != std::string::npos) {
        if (!FindUnderStoreRoot("StoreMenu"))
            return;
        StoreMenuSelectButton(button);
        const std::string pageName = name.substr(0, page);
        LogMessage("Loading menu %s", pageName.c_str());
        SendBuy(pageName);
        return;
    }
    if (name == "tapjoy") {
        if (App* app = GetExistingApp())
            app->GetAdManager()->RequestStorePlacement();
        TrackStoreAdInteraction("BRAM_Store_Placement_01");
        SilenceStore();
        return;
    }
    // The three offers share one placement, so neither the request nor the tracking event tells
    // which was pressed.
    if (name == "video_tapjoy" || name == "video_tapjoy_3d" || name == "video_tapjoy_14d") {
        if (App* app = GetExistingApp())
            app->GetAdManager()->RequestPlacement("Sub_01");
        TrackStoreAdInteraction("Sub_01");
        SilenceStore();
        return;
    }
    OnStoreItemPress(button);
}

void StoreMenuSelectButton(Entity* button)
{
    Entity* parent = button ? button->GetParent() : nullptr;
    if (!parent)
        return;
    const bool tabbed = UseNewStoreButtons();
    // Page buttons get no highlight in the tabbed layout.
    if (tabbed && button->GetName().find("_menu") != std::string::npos)
        return;
    const std::string path = ResolveMenuFile(tabbed ? "interface/large/store_buttons/store_buttons.hxtex"
                                                    : "interface/large/store_buttons.hxtex");
    // Loaded before the old highlight is touched, so a failed load leaves the present one
    // standing.
    if (!LoadMenuSheet(path, 256, tabbed ? 160 : 128))
        return;
    if (Entity* old = FindStoreChild(parent, "SelectedOverlay")) {
        // One highlight fades at a time: a page that selects again and again (or quick presses)
        // would otherwise pile fading highlights up under the page.
        parent->RemoveEntitiesByNameNow("OldCrap", false);
        // The new name frees "SelectedOverlay" for the highlight created below; the next selection
        // then finds that one and not the one fading out.
        old->SetName("OldCrap");
        FadeOutAndKillEntity(old, true, kHighlightFadeOutMs, 0, GetTiming());
    }
    // Placed at the button's position plus half its size: a button at (100, 40) sized 64 by 32
    // puts it at (132, 56).
    Entity* highlight = CreateMenuSheetEntity(parent, "SelectedOverlay", path,
                                              GetPos2DEntity(button) + GetSize2DEntity(button) / 2.0f, false);
    if (!highlight)
        return;
    SetAlignmentEntity(highlight, 1);
    SetScale2DEntity(highlight, GetScale2DEntity(button));
    FadeInEntity(highlight, false, kHighlightFadeInMs, 0, 1.0f, GetTiming());
    const std::string description = TextVar(button, "description");
    // A link is meant for OpenIAPPurchase, not for reading, so the description area keeps its
    // former text.
    if (!StringStartsWith(description, "http"))
        SetStoreDescriptionText(parent, description);
}

// The tabbed layout confirms whatever button is passed, even null, because the confirmation reads
// the store's page and not the button.
void StoreBuyButtonPressed(Entity* button)
{
    if (UseNewStoreButtons()) {
        ShowStoreBuyConfirmation();
        return;
    }
    if (button && button->GetName() == "Buy" && !FindUnderStoreRoot("IAPPurchaseMenu"))
        ShowStoreBuyConfirmation();
}

// The item's variables are read from the entity GetStoreMenuPage returns. Without that entity or
// an open store no question appears.
void ShowStoreBuyConfirmation()
{
    Entity* page = GetStoreMenuPage();
    Entity* container = StoreContainer();
    if (!page || !container)
        return;
    const StoreItem item = ReadStoreItem(page);
    int32_t price = 0;
    const StoreCurrency currency = CurrencyOf(item, &price);
    // On these versions money items reach the purchase screen directly from OnStoreItemPress,
    // without a question.
    if (currency == StoreCurrency::RealMoney && GetServerProtocolVersion() < kTabbedStoreProtocol)
        return;
    const bool tabbed = UseNewStoreButtons();
    // Money uses the titled pop-up in either layout; the plain question further down has wording
    // for in-game currencies only.
    if (tabbed || currency == StoreCurrency::RealMoney) {
        const bool money = currency == StoreCurrency::RealMoney;
        CreateTitledPopUpMenu(container, item.displayName, money ? item.descriptionIAP : item.description,
                              "OnStoreBuyConfirm", money ? item.textOverlay : PriceWithCommas(price), "cancel",
                              item.popupImagePath, item.popupImageX, item.popupImageY, true, item.unlocked,
                              item.disabledText, CurrencyKind(currency), 3, false);
        return;
    }
    std::string message;
    // Dungeon tokens and vouchers have no classic wording, so they end at the default and open
    // nothing.
    switch (currency) {
    case StoreCurrency::VideoCredits:
        message = "Spend `$" + PriceWithCommas(price) + "`` video credits to purchase a " + item.displayName + "?\n";
        break;
    case StoreCurrency::Tokens:
        message = "Buy " + item.displayName + " for `$" + PriceWithCommas(price) + "`` Bramtokens?\n";
        break;
    case StoreCurrency::Gems:
        message = "Buy " + item.displayName + " for `$" + PriceWithCommas(price) + "`` Gems?\n";
        break;
    default: return;
    }
    CreatePopUpMenu(container, message, "", "cancel", "`wCancel", "OnStoreBuyConfirm", "`wBuy", true, "", "", 3, "");
}

// Reads the page afresh and keeps nothing from the time the question opened. If the store has
// closed meanwhile, nothing is sent.
void StoreBuyConfirmed(VariantList*)
{
    Entity* page = GetStoreMenuPage();
    Entity* container = StoreContainer();
    if (!page || !container)
        return;
    const StoreItem item = ReadStoreItem(page);
    // An item named "1d" goes to the server even with all costs at 0, and so does every item below
    // the tabbed protocol.
    const bool realMoney = GetServerProtocolVersion() >= kTabbedStoreProtocol && item.gemCost == 0 &&
                           item.name != "1d" && item.pveCost == 0 && item.voucherCost == 0 && item.vCost == 0;
    if (realMoney) {
        OpenIAPPurchase(item);
        return;
    }
    // The waiting panel goes up before the request is sent, so it already covers the store when
    // the answer comes.
    CreatePurchaseMenu(container, kStoreWaitCancelDelayMs);
    SendBuy(item.name);
}
