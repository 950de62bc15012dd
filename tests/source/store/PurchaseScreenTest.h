// The purchase screen's fixture over the running application: a screen opened and run until its
// purchase went to the platform (or refused), the texts it shows, the pop-up closed, the platform's
// requests, the purchase history listed as the platform lists it once the client asked for it, the
// pending orders by number, the purchase save.dat keeps waiting as the next start reads it, and a
// start whose last run left a purchase waiting and nothing else.
#pragma once

#include "engine/core/EntityComponent.h"
#include "engine/core/VariantDB.h"
#include "engine/core/VariantList.h"
#include "source/store/IAPPurchaseMenu.h"
#include "source/store/PurchaseLedger.h"
#include "tests/source/store/PurchaseRestart.h"
#include "tests/source/store/StoreAppTest.h"
#include "tests/support/engine/ShownText.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

class PurchaseScreenTest : public StoreAppTest {
protected:
    static constexpr int32_t kCancelDelayMs = 10000;
    // The pop-ups' texts for the bag (the screen's default product) and Gem Rain.
    static constexpr const char* kBagBought =
        "`oBag of Gems purchased! You should receive your items within a few minutes!";
    static constexpr const char* kBagOwned =
        "`oBag of Gems was already purchased! You should receive your gems within a few minutes!";
    static constexpr const char* kRainBought =
        "`oGem Rain purchased! You should receive your items within a few minutes!";
    static constexpr const char* kTryAgain = "`oTry again later?";
    static constexpr const char* kBagChecked =
        "`oThe store's answer on Bag of Gems is being checked with your purchase history. You'll be told once it is "
        "settled.``";
    static constexpr const char* kStillWaiting =
        "`oYour last purchase is still waiting for the store's answer. You can buy again once it has come.``";

    // Starts the client (against `server`, when given); screens open under "WorldSpecificGUI".
    void StartStore(testsupport::LoopbackGameServer* server = nullptr)
    {
        StartClient(server);
        TakeRequests();
        m_parent = Find("WorldSpecificGUI");
    }

    Entity* Open(const std::string& product = "hx_vitka_gem_bag", const std::string& item = "gems_bag",
                 const std::string& displayName = "Bag of Gems")
    {
        Entity* menu = CreateIAPPurchaseMenu(m_parent, kCancelDelayMs, product, displayName, item);
        EXPECT_NE(menu, nullptr);
        RunFor(600);
        return menu;
    }

    // Whether a screen for `productId` opens and its purchase goes to the platform; a refusal's pop-up
    // says a purchase still waits, and is closed.
    bool PurchaseStarts(const std::string& productId)
    {
        TakeRequests();
        const bool opened = CreateIAPPurchaseMenu(m_parent, kCancelDelayMs, productId, "Gems", "gems") != nullptr;
        if (opened)
            RunFor(600);
        const bool started = opened && PurchasesAsked() == std::vector<std::string>{productId};
        if (!started) {
            EXPECT_EQ(TextOf(Find("pop_up_text")), kStillWaiting);
            ClosePopUp();
        }
        return started;
    }

    // The client asked the platform for its purchase history, which lists `entries` ("product|receipt").
    void ListHistory(const std::vector<std::string>& entries)
    {
        EXPECT_EQ(RequestsOf(OS_MESSAGE_IAP_HISTORY), 1) << "the purchase history asked for";
        for (const std::string& entry : entries)
            Answer(45, 0.0f, 0.0f, entry);
        Answer(45, -1.0f, 0.0f, "");
    }

    // Every history request the client made is answered, in the order asked, each list naming `entries`,
    // until it asks no more.
    void AnswerEveryRequest(const std::vector<std::string>& entries)
    {
        for (int asked = RequestsOf(OS_MESSAGE_IAP_HISTORY); asked > 0; asked = RequestsOf(OS_MESSAGE_IAP_HISTORY)) {
            for (; asked > 0; --asked) {
                for (const std::string& entry : entries)
                    Answer(45, 0.0f, 0.0f, entry);
                Answer(45, -1.0f, 0.0f, "");
            }
        }
    }

    // The product whose purchase save.dat keeps open, as the next start reads it; "(none)" when it
    // keeps none.
    static std::string SavedOpenPurchase()
    {
        VariantDB saved;
        EXPECT_TRUE(saved.Load("save.dat"));
        PurchaseLedger ledger;
        ledger.ReadBack(saved, 0, 0);
        for (const PurchaseLedger::Record& record : ledger.Records()) {
            if (record.state == PurchaseState::Asked || record.state == PurchaseState::Pending)
                return record.productId;
        }
        return "(none)";
    }

    // A start after a run that left a purchase of `product` waiting for its word, and nothing else: the
    // start asks the history, which names no payment.
    void RestartWithPurchaseOpen(const std::string& product)
    {
        PurchaseLedger lastRun;
        lastRun.Ask(product, 0, 0);
        VariantDB saved;
        saved.GetVar(PurchaseLedger::kSavedLedgerVar)->SetString(lastRun.Serialize());
        ASSERT_TRUE(saved.Save("save.dat"));
        TakeRequests();
        Restart();
        ListHistory({});
    }

    static std::string TextOf(Entity* entity) { return testsupport::ShownText(entity); }

    // The bag is bought ("bag receipt 1") and ordered, then bought again; an item state of the bag, which
    // could be either purchase's word, has the second one's screen say it is being checked.
    void BuyTheBagAgainAndHaveItChecked()
    {
        Open();
        Answer(28, 0.0f, 0.0f, "bag receipt 1");
        RunFor(600);
        ClosePopUp();
        Open();
        Answer(29, 0.0f, 0.0f, "hx_vitka_gem_bag");
        ASSERT_EQ(TextOf(Find("statusMsg")), kBagChecked);
    }

    // The console's lines that hold `text`.
    size_t ConsoleLinesWith(const std::string& text)
    {
        const std::vector<std::string> lines = ConsoleLines();
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }


    // The Escape key, as the window procedure reports it; it presses the Cancel button.
    void PressEscape()
    {
        VariantList key = VariantListFromTwo(VariantFromUint32(500000), VariantFromUint32(1));
        m_app->RawKeySignal(&key);
        RunFor(100);
    }

    void ClosePopUp()
    {
        for (const char* name : {"PopUpMenu", "pop_up_darken"}) {
            if (Entity* entity = Find(name))
                entity->GetParent()->RemoveEntityByName(name);
        }
        RunFor(100);
    }

    int RequestsOf(int32_t type)
    {
        int count = 0;
        for (const OSMessage& request : TakeRequests())
            count += request.m_type == type ? 1 : 0;
        return count;
    }

    // The products of the purchase requests now waiting for the platform.
    std::vector<std::string> PurchasesAsked()
    {
        std::vector<std::string> products;
        for (const OSMessage& request : TakeRequests()) {
            if (request.m_type == OS_MESSAGE_IAP_PURCHASE)
                products.push_back(request.m_string);
        }
        return products;
    }

    // The pending orders' records, by number.
    std::map<int32_t, std::string> Orders()
    {
        std::map<int32_t, std::string> orders;
        VariantDB& settings = *m_app->GetShared();
        settings.RewindCursor();
        std::string name;
        while (Variant* variable = settings.NextVariable(&name)) {
            if (name.starts_with("order_"))
                orders[std::stoi(name.substr(6))] = variable->GetString();
        }
        settings.RewindCursor();
        return orders;
    }

    // The client starts again: its screens and what it held of its purchases in memory are gone, and
    // it reads save.dat back.
    void Restart()
    {
        RestartPurchases(*m_app);
        ClosePopUp();
    }

    // Frames until the system tick is `tick`: the engine's clock moves at most kLongFrameMs a frame.
    void RunToTick(uint32_t tick)
    {
        while (GetTick(TIMER_SYSTEM) != tick)
            Frame(std::min(kLongFrameMs, tick - GetTick(TIMER_SYSTEM)));
    }
    // Time passes, past the longest a purchase may wait for its word.
    void LetThePurchaseLapse() { RunToTick(GetTick(TIMER_SYSTEM) + PurchaseLedger::kLapseMs); }

    static constexpr uint32_t kLongFrameMs = 100;

    Entity* m_parent = nullptr;
};
