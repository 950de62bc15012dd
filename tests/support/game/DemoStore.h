// The bundled game server's store and community hub: the client's texts that open, page and buy in
// the store, and those that open the hub and its tabs, answered for one client (DemoGameSession).
//
// The store opens on its gem page (the wallet sent first, for its header), in the tabbed layout,
// with three tabs (gems, items, locks); every item on sale costs gems from the player's wallet (2,500
// at first), but the gem packs sold for money (the platform store's products "hx_vitka_gem_rain" on
// the gem page, 200 gems, and "hx_vitka_gem_bag" and "hx_vitka_gem_chest" on the items page, 100 and
// 500, each tile showing its name, amount and price), which this client cannot sell (it has no
// payment system, so their purchase screen fails).
// Buying with gems puts the item's goods in the player's inventory (the inventory change a server
// sends), when it has room for them, and answers with the purchase's result and the new wallet; a
// pending order's text ("action|chaching") is confirmed each time it comes and the gems of the product
// it names credited once per order number and per product and receipt (an order naming nothing sold
// for money credits nothing). The friends button offers the hub, whose tabs are a home page (welcome
// picture, world of the day, featured worlds) and a list of worlds to join.
#pragma once

#include "tests/support/game/DemoInventory.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

class LoopbackGameServer;

class DemoStore {
public:
    static constexpr int32_t kStartingGems = 2500;

    // Answers a store or hub text (its "action" value given) of the player owning `inventory`; false for
    // any other text.
    bool Answer(LoopbackGameServer& server, const std::string& action, const std::string& text,
                DemoInventory& inventory);
    // The wallet's gems, as the client's counters show them; with the real clock, the call also
    // gives the machine's local time of day, else no time at all (the client's lines then carry none).
    void SendWallet(LoopbackGameServer& server) const;
    // From now on the wallet call gives the local time of day (the bundled server's choice; tests keep
    // their lines free of times that change from run to run).
    void UseRealClock() { m_realClock = true; }

    int32_t GetGems() const { return m_gems; }
    // The items bought, oldest first.
    const std::vector<std::string>& GetBought() const { return m_bought; }

private:
    void SendPage(LoopbackGameServer& server, const std::string& page, const std::string& selection) const;
    void Buy(LoopbackGameServer& server, const std::string& item, DemoInventory& inventory);
    void ConfirmOrder(LoopbackGameServer& server, const std::string& text);
    // Whether order `number`, or the payment `paidFor` ("<item>\n<receipt>", empty for none), was credited.
    bool WasCredited(int32_t number, const std::string& paidFor) const;

    int32_t m_gems = kStartingGems;
    std::vector<std::string> m_bought;
    // The order numbers and payments (item and receipt) credited to this client.
    std::vector<int32_t> m_creditedOrders;
    std::vector<std::string> m_creditedReceipts;
    bool m_realClock = false;
};

// The store page's mark-up ("main", "items" or "locks"; "" for another name), with `selection`
// selected when not empty.
std::string DemoStorePage(const std::string& page, const std::string& selection = "");
// The hub page's mark-up ("community_main" or "community_communityworlds"; "" for another name).
std::string DemoHubPage(const std::string& page);

}  // namespace testsupport
