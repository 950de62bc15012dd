// The demo server's store and hub; see DemoStore.h.
#include "tests/support/game/DemoStore.h"

#include "engine/core/CL_Vec3.h"
#include "engine/core/VariantList.h"
#include "source/session/ZezuUpdatePacket.h"
#include "tests/support/game/DemoWorld.h"
#include "tests/support/game/LoopbackGameServer.h"

#include <algorithm>
#include <ctime>

namespace testsupport {

namespace {

constexpr const char* kItemSheet = "interface/large/store_buttons/store_demo_items.hxtex";
constexpr const char* kTabSheet = "interface/large/store_buttons/store_demo_tabs.hxtex";
constexpr const char* kBanner = "interface/large/store_buttons/store_demo_banner.hxtex";
constexpr const char* kHubTabSheet = "interface/large/community_demo_tabs.hxtex";
constexpr const char* kHubWelcome = "interface/large/community_demo_welcome.hxtex";
constexpr const char* kDefaultWorldPicture = "interface/large/social_buttons01.hxtex";
// The seconds since midnight of the machine's local time.
float LocalSecondsOfDay()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<float>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

struct DemoItem {
    const char* page;
    const char* name;
    const char* displayName;
    const char* description;
    int32_t frameX;
    int32_t frameY;
    int32_t gems;  // 0: sold for money
    // Bought with gems: what reaches the inventory.
    DemoInventoryEntry goods = {};
    // Sold for money: the platform store's product, which the item's line gives in place of its
    // description, and its price, the text over its tile and on its buy button.
    const char* productId = nullptr;
    const char* price = nullptr;
};

// Each sheet frame carries its item's name (and a gem pack's amount, which kMoneyProducts credits).
constexpr DemoItem kDemoItems[] = {
    {"main", "gems_rain", "Gem Rain",
     "`oA shower of 200 gems, sold for money.`` This client has no payment system, so the purchase cannot go through.",
     1, 0, 0, {}, "hx_vitka_gem_rain", "$9.99"},
    {"main", "demo_token_bag", "Token Bag", "Ten tokens for 500 gems.", 3, 1, 500, {DemoItems::kToken, 10}},
    {"items", "demo_seed_pack", "Seed Pack", "Ten flowers to plant in your world.", 2, 0, 100,
     {DemoItems::kFlowers, 10}},
    {"items", "gems_bag", "Bag of Gems",
     "`oA bag of 100 gems, sold for money.`` This client has no payment system, so the purchase cannot go through.", 0,
     0, 0, {}, "hx_vitka_gem_bag", "$0.99"},
    {"items", "gems_chest", "Chest of Gems",
     "`oA chest of 500 gems, sold for money.`` This client has no payment system, so the purchase cannot go through.",
     0, 2, 0, {}, "hx_vitka_gem_chest", "$1.99"},
    {"items", "demo_rain_boots", "Rain Boots", "Boots for every puddle.", 1, 1, 750, {DemoItems::kRainBoots, 1}},
    {"items", "demo_magic_hat", "Magic Hat", "A wizard's hat, tall and starry.", 2, 1, 1500, {DemoItems::kMagicHat, 1}},
    {"locks", "demo_lock_pack", "Lock Pack", "Five small locks for your builds.", 3, 0, 300, {DemoItems::kSmallLock, 5}},
    {"locks", "demo_world_lock", "World Lock", "Claim a whole world as your own.", 0, 1, 2000,
     {DemoItems::kWorldLock, 1}},
};

struct DemoTab {
    const char* page;
    const char* displayName;
    const char* description;
};

constexpr DemoTab kDemoTabs[] = {
    {"main", "Gems", "Gem packs and tokens"},
    {"items", "Items", "Things to wear and plant"},
    {"locks", "Locks", "Locks for your worlds"},
};

// The products the demo sells for money, by the name an order gives them, and the gems each credits.
struct MoneyProduct {
    const char* orderedAs;
    int32_t gems;
};
constexpr MoneyProduct kMoneyProducts[] = {{"gems_rain", 200}, {"gems_bag", 100}, {"gems_chest", 500}};
// The credited orders and receipts the demo remembers per client. A client sends an order again only
// until it is confirmed, so the newest, and those that just came again, are the ones that can still
// come again: past this the one longest unseen is forgotten, and every new order is still credited.
constexpr size_t kRememberedCreditedOrders = 1000;

template <typename T>
void RememberNewest(std::vector<T>& list, const T& value)
{
    if (const auto known = std::find(list.begin(), list.end(), value); known != list.end())
        list.erase(known);
    else if (list.size() >= kRememberedCreditedOrders)
        list.erase(list.begin());
    list.push_back(value);
}

constexpr const char* kFriendsDialog = "set_default_color|`o\nadd_label|big|`wFriends``|left|\n"
                                       "add_textbox|Nobody else is online in the demo.|left|\n"
                                       "add_button|community_hub|`wCommunity Hub``|noflags|0|0|\n"
                                       "end_dialog|friends|Close||\n";

std::string TextValue(const std::string& text, const std::string& key)
{
    for (const auto& [name, value] : SplitTextLines(text)) {
        if (name == key)
            return value;
    }
    return {};
}

void SendCallText(LoopbackGameServer& server, const char* name, const std::string& text)
{
    server.SendCall(VariantListFromTwo(VariantFromString(name), VariantFromString(text)));
}

const DemoItem* FindItem(const std::string& name)
{
    const auto found =
        std::find_if(std::begin(kDemoItems), std::end(kDemoItems), [&](const DemoItem& item) { return item.name == name; });
    return found == std::end(kDemoItems) ? nullptr : &*found;
}

bool IsStorePage(const std::string& page)
{
    return std::any_of(std::begin(kDemoTabs), std::end(kDemoTabs), [&](const DemoTab& tab) { return tab.page == page; });
}

std::string HubTabs()
{
    // A row of the sheet each; the hub lights the current page's tab with the sheet's column 1.
    return std::string("add_tab_button|community_main|Home|") + kHubTabSheet + "|The hub's home|0|0|0\n" +
           "add_tab_button|community_communityworlds|Worlds|" + kHubTabSheet + "|Worlds to visit|0|1|0\n";
}

// The order number of a purchase text's "count|<number>|" line.
bool OrderNumber(const std::string& text, int32_t* number)
{
    const size_t at = text.find("\ncount|");
    if (at == std::string::npos)
        return false;
    const std::string digits = text.substr(at + 7, text.find('|', at + 7) - (at + 7));
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *number = std::stoi(digits);
    return true;
}

// The value of a purchase text's "<key>|<value>" line; empty when it has none.
std::string OrderField(const std::string& text, const std::string& key)
{
    const size_t at = text.find("\n" + key + "|");
    if (at == std::string::npos)
        return {};
    const size_t start = at + key.size() + 2;
    return text.substr(start, text.find_first_of("\r\n", start) - start);
}

// An amount of gems as a player reads it: 2,000.
std::string Grouped(int32_t amount)
{
    const std::string digits = std::to_string(amount);
    const size_t sign = amount < 0 ? 1 : 0;
    std::string text = digits.substr(0, sign);
    for (size_t at = sign; at < digits.size(); ++at) {
        if (at > sign && (digits.size() - at) % 3 == 0)
            text += ',';
        text += digits[at];
    }
    return text;
}

// The gems an order of the product it names credits: none for a product the demo does not sell.
int32_t CreditOf(const std::string& orderedAs)
{
    const auto found = std::find_if(std::begin(kMoneyProducts), std::end(kMoneyProducts),
                                    [&](const MoneyProduct& product) { return orderedAs == product.orderedAs; });
    return found == std::end(kMoneyProducts) ? 0 : found->gems;
}

}  // namespace

std::string DemoStorePage(const std::string& page, const std::string& selection)
{
    if (!IsStorePage(page))
        return {};
    std::string markup = "enable_tabs|1\n";
    for (const DemoTab& tab : kDemoTabs) {
        const int32_t column = static_cast<int32_t>(&tab - kDemoTabs);
        const char* row = tab.page == page ? "1" : "0";
        markup += std::string("add_tab_button|") + tab.page + "_menu|" + tab.displayName + "|" + kTabSheet + "|" +
                  tab.description + "|" + std::to_string(column) + "|" + row + "|0|0|\n";
    }
    if (page == "main")
        markup += std::string("add_banner|") + kBanner + "|0|0\n";
    for (const DemoItem& item : kDemoItems) {
        if (item.page != page)
            continue;
        const std::string start = std::string("add_button|") + item.name + "|" + item.displayName + "|" + kItemSheet + "|";
        const std::string frame = "|" + std::to_string(item.frameX) + "|" + std::to_string(item.frameY) + "|";
        if (item.productId) {
            // Fields 8 to 16: no video credits, the price as the text overlay, no texture overlay or
            // pop-up picture, and the description as the purchase's confirmation text.
            markup += start + item.productId + frame + "0|0|" + item.price + "||-1|-1||-1|-1|" + item.description + "\n";
        } else {
            markup += start + item.description + frame + std::to_string(item.gems) + "\n";
        }
    }
    markup += "set_description_text|Pick something to buy.\n";
    if (!selection.empty())
        markup += "select_item|" + selection + "\n";
    return markup;
}

std::string DemoHubPage(const std::string& page)
{
    if (page == "community_main") {
        return "community_hub_type|main\n" + HubTabs() + "add_welcome_image|welcome|Welcome|" + kHubWelcome +
               "|Welcome to the community hub|0|0|x\n"
               "add_cmmnty_wotd_bttn|OPENWORLD|World of the day|" +
               kDefaultWorldPicture +
               "|The busiest market around|1|0|MARKET\n"
               "add_cmmnty_ft_wrld_bttn|start|Back to START|x|OPENWORLD|START\n"
               "add_cmmnty_ft_wrld_bttn|garden|Visit GARDEN|x|OPENWORLD|GARDEN\n"
               "set_description_text|Worlds to visit, picked by the demo server.\n"
               "select_item|community_main\n";
    }
    if (page == "community_communityworlds") {
        std::string markup = "community_hub_type|community_communityworlds\n" + HubTabs() +
                             "set_back_target|community_main\nadd_label|big|`wWorlds``|left|\n";
        for (const char* world : kDemoWorldNames)
            markup += std::string("add_cmmnty_toprated_bttn|") + world + "|" + world + "|noflags|OPENWORLD|" + world + "\n";
        return markup + "select_item|community_communityworlds\n";
    }
    return {};
}

bool DemoStore::Answer(LoopbackGameServer& server, const std::string& action, const std::string& text,
                       DemoInventory& inventory)
{
    if (action == "store") {
        SendWallet(server);
        SendPage(server, "main", "");
    } else if (action == "buy") {
        const std::string item = TextValue(text, "item");
        if (IsStorePage(item))
            SendPage(server, item, "");
        else
            Buy(server, item, inventory);
    } else if (action == "storenavigate") {
        const std::string page = TextValue(text, "item");
        SendPage(server, IsStorePage(page) ? page : "main", TextValue(text, "selection"));
    } else if (action == "killstore") {
    } else if (text.rfind("action|chaching", 0) == 0) {
        ConfirmOrder(server, text);
    } else if (action == "friends") {
        SendCallText(server, "OnDialogRequest", kFriendsDialog);
    } else if (action == "dialog_return" && TextValue(text, "dialog_name") == "friends") {
        if (TextValue(text, "buttonClicked") == "community_hub")
            SendCallText(server, "OnCommunityHubRequest", DemoHubPage("community_main"));
    } else if (action == "communitytabs") {
        const std::string page = DemoHubPage(TextValue(text, "type"));
        if (!page.empty())
            SendCallText(server, "OnCommunityHubRequest", page);
    } else {
        return false;
    }
    return true;
}

void DemoStore::SendWallet(LoopbackGameServer& server) const
{
    VariantList call = VariantListFromFour(VariantFromString("OnSetBux"), VariantFromInt32(m_gems), VariantFromInt32(1),
                                           VariantFromInt32(0));
    if (m_realClock)
        call.Get(4).SetVector3(CL_Vec3(LocalSecondsOfDay(), 0.0f, 0.0f));
    server.SendCall(call);
}

void DemoStore::SendPage(LoopbackGameServer& server, const std::string& page, const std::string& selection) const
{
    SendCallText(server, "OnStoreRequest", DemoStorePage(page, selection));
}

void DemoStore::Buy(LoopbackGameServer& server, const std::string& name, DemoInventory& inventory)
{
    const DemoItem* item = FindItem(name);
    if (!item || item->gems == 0) {
        SendCallText(server, "OnStorePurchaseResult", "You can't buy that here.");
        return;
    }
    if (m_gems < item->gems) {
        SendCallText(server, "OnStorePurchaseResult",
                     std::string("You can't afford `o") + item->displayName + "``!  You're `$" +
                         Grouped(item->gems - m_gems) + "`` Gems short.");
        return;
    }
    if (inventory.Room(item->goods.id, item->goods.count) < item->goods.count) {
        SendCallText(server, "OnStorePurchaseResult",
                     std::string("You don't have enough space in your backpack for `o") + item->displayName + "``.");
        return;
    }
    m_gems -= item->gems;
    m_bought.push_back(item->name);
    inventory.Add(item->goods.id, item->goods.count);
    // As a server hands over what it sold: the inventory's new items, then the wallet.
    ZezuUpdatePacket change = MakeZezuPacket(ZEZU_INVENTORY_CHANGE);
    change.value = item->goods.id;
    change.byte3 = item->goods.count;
    server.SendPacket(change);
    SendWallet(server);
    SendCallText(server, "OnStorePurchaseResult",
                 std::string("You've purchased `o") + item->displayName + "`` for `$" + Grouped(item->gems) +
                     "`` Gems.  You have `$" + Grouped(m_gems) + "`` Gems left.");
    SendCallText(server, "OnConsoleMessage", std::string("`5Bought ") + item->displayName + "``");
}

bool DemoStore::WasCredited(int32_t number, const std::string& paidFor) const
{
    const auto has = [](const auto& list, const auto& value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    };
    return has(m_creditedOrders, number) || (!paidFor.empty() && has(m_creditedReceipts, paidFor));
}

void DemoStore::ConfirmOrder(LoopbackGameServer& server, const std::string& text)
{
    int32_t number = 0;
    if (!OrderNumber(text, &number))
        return;
    // A client sends an order until it is confirmed, so one purchase may come again, under its number
    // or (recorded twice) under its receipt: it is confirmed each time and credited once. A receipt is
    // one payment of the product it names: one text may pay for two products.
    const std::string receipt = OrderField(text, "extra");
    const std::string paidFor = receipt.empty() ? std::string() : OrderField(text, "id") + "\n" + receipt;
    server.SendCall(VariantListFromTwo(VariantFromString("OnSendIAPConfirmation"), VariantFromInt32(number)));
    // An order that names nothing sold for money is confirmed (nothing more can come of it) and credits
    // nothing.
    const int32_t credit = CreditOf(OrderField(text, "id"));
    if (credit == 0) {
        SendCallText(server, "OnConsoleMessage",
                     "`5Your order " + std::to_string(number) + " names nothing sold here; nothing is credited.``");
        return;
    }
    const bool credited = WasCredited(number, paidFor);
    RememberNewest(m_creditedOrders, number);
    if (!paidFor.empty())
        RememberNewest(m_creditedReceipts, paidFor);
    if (credited) {
        SendCallText(server, "OnConsoleMessage", "`5Your order " + std::to_string(number) + " was credited already.``");
        return;
    }
    m_gems += credit;
    SendWallet(server);
    SendCallText(server, "OnConsoleMessage", "`5Your order " + std::to_string(number) + " is credited.``");
}

}  // namespace testsupport
