// Real-money purchases whose answers come in any order, through the purchase screen, the platform's
// answers as the frame loop delivers them and the game server's calls over the loopback server: an
// "already owned" answer that names an earlier order's receipt is told and orders nothing; a history
// entry of an earlier purchase ends no other; a purchase no word reaches holds buying up only until
// it lapses, and its late answer is still ordered under its product; a purchase an earlier run left
// waiting (as this version or an earlier one kept it) still waits, and its answer, with a receipt or
// without, is its own. Every ordered pair of the platform's words in one frame, after a purchase of
// the same product was bought before, gives the orders the payments call for, the screen tells its
// own purchase's word, and the next purchase starts.
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "source/store/PendingOrders.h"
#include "source/store/PurchaseOrderRecord.h"
#include "tests/source/store/PlatformPurchases.h"
#include "tests/source/store/PurchaseScreenTest.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using purchasetest::Event;
using purchasetest::PlatformPurchases;

constexpr const char* kBought = "`oBag of Gems purchased! You should receive your items within a few minutes!";
constexpr const char* kOwned =
    "`oBag of Gems was already purchased! You should receive your gems within a few minutes!";
constexpr const char* kFailed = "`oTry again later?";
constexpr const char* kStillWaiting =
    "`oYour last purchase is still waiting for the store's answer. You can buy again once it has come.``";

class PurchasesInAnyOrderTest : public PurchaseScreenTest {
protected:
    PurchasesInAnyOrderTest()
    {
        StartStore(&m_server);
        EXPECT_TRUE(RunUntil([&] { return m_server.FindText("requestedName|") != nullptr; }));
        m_server.SendLogonAccept("proto=150");
        RunFor(100);
        m_server.TakeReceived();
    }

    void ServerCall(const VariantList& call)
    {
        m_server.SendCall(call);
        RunFor(100);
    }

    // The server has the purchases restored: the session asks the platform, whose history lists `entries`.
    void RestorePurchases(const std::vector<std::string>& entries)
    {
        ServerCall(VariantListFromOne(VariantFromString("OnRestorePurchases")));
        EXPECT_EQ(RequestsOf(OS_MESSAGE_IAP_HISTORY), 1);
        for (const std::string& entry : entries)
            Answer(45, 0.0f, 0.0f, entry);
        Answer(45, -1.0f, 0.0f, "");
    }

    // A purchase of the bag told as bought with `receipt`: its NORMAL order is recorded.
    void BuyTheBag(const std::string& receipt)
    {
        Open();
        Answer(54, 0.0f, 0.0f, "d0,USD,d2");
        Answer(28, 0.0f, 0.0f, receipt);
        EXPECT_EQ(TextOf(Find("pop_up_text")), kBought);
        RunFor(600);
        ClosePopUp();
    }

    // Whether a screen for `productId` opens and its purchase goes to the platform.
    bool PurchaseStarts(const std::string& productId, const std::string& item)
    {
        TakeRequests();
        if (!CreateIAPPurchaseMenu(m_parent, kCancelDelayMs, productId, "Gems", item)) {
            EXPECT_EQ(TextOf(Find("pop_up_text")), kStillWaiting);
            ClosePopUp();
            return false;
        }
        RunFor(600);
        return PurchasesAsked() == std::vector<std::string>{productId};
    }

    // The pending orders by the product they name (the item names the store sells them under read as
    // their products) and the receipt they carry.
    std::vector<purchasetest::Order> OrdersByProduct()
    {
        const std::map<std::string, std::string> productOfItem = {{"gems_bag", "hx_vitka_gem_bag"},
                                                                  {"gems_rain", "hx_vitka_gem_rain"}};
        std::vector<purchasetest::Order> orders;
        for (const auto& [number, record] : Orders()) {
            const size_t start = record.find("\r\nid|") + 5;
            const std::string id = record.substr(start, record.find("\r\n", start) - start);
            const auto product = productOfItem.find(id);
            orders.push_back({product == productOfItem.end() ? id : product->second, OrderRecordExtra(record)});
        }
        return orders;
    }

    testsupport::LoopbackGameServer m_server;
};

// The platform answers a second purchase of the bag with the receipt of the first, whose order waits
// for the server: the player hears at once that it was owned, no second order is made, and buying is
// free again.
TEST_F(PurchasesInAnyOrderTest, AnAlreadyOwnedAnswerWithAnEarlierReceiptIsToldAndOrdersNothing)
{
    BuyTheBag("R-first");
    const std::map<int32_t, std::string> first = Orders();
    ASSERT_EQ(first.size(), 1u);

    Open();
    Answer(28, 7.0f, 0.0f, "R-first");
    EXPECT_EQ(TextOf(Find("pop_up_text")), kOwned);
    RunFor(600);
    EXPECT_EQ(Find("IAPPurchaseMenu"), nullptr);
    ClosePopUp();
    EXPECT_EQ(Orders(), first);
    EXPECT_TRUE(PurchaseStarts("hx_vitka_gem_rain", "gems_rain"));
}

// Gem Rain is bought and credited, then bought again; while the second waits, the restored history
// lists the first one's receipt. That ends nothing: the second purchase ends with its own answer,
// declined (nothing ordered) or bought (ordered with its own receipt).
TEST_F(PurchasesInAnyOrderTest, AHistoryEntryOfAnEarlierPurchaseEndsNoOther)
{
    struct Case {
        const char* what;
        float outcome;
        const char* receipt;
        const char* popUp;
    };
    const Case cases[] = {
        {"declined", 2.0f, "declined", kFailed},
        {"bought", 0.0f, "R-rain-2", "`oGem Rain purchased! You should receive your items within a few minutes!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(CreateIAPPurchaseMenu(m_parent, kCancelDelayMs, "hx_vitka_gem_rain", "Gem Rain", "gems_rain"),
                  nullptr);
        RunFor(600);
        const std::string firstReceipt = std::string("R-rain-1 ") + c.what;
        Answer(28, 0.0f, 0.0f, firstReceipt);
        RunFor(600);
        ClosePopUp();
        ASSERT_EQ(Orders().size(), 1u);
        const int32_t firstOrder = Orders().begin()->first;
        ServerCall(VariantListFromTwo(VariantFromString("OnSendIAPConfirmation"), VariantFromInt32(firstOrder)));
        ASSERT_TRUE(Orders().empty()) << "the first order confirmed";

        ASSERT_NE(CreateIAPPurchaseMenu(m_parent, kCancelDelayMs, "hx_vitka_gem_rain", "Gem Rain", "gems_rain"),
                  nullptr);
        RunFor(600);
        RestorePurchases({"hx_vitka_gem_rain|" + firstReceipt});
        EXPECT_EQ(Find("pop_up_text"), nullptr) << "nothing is told of the waiting purchase";
        EXPECT_NE(Find("IAPPurchaseMenu"), nullptr);
        EXPECT_TRUE(Orders().empty());

        Answer(28, c.outcome, 0.0f, c.receipt);
        EXPECT_EQ(TextOf(Find("pop_up_text")), c.popUp);
        std::map<int32_t, std::string> expected;
        if (c.outcome == 0.0f)
            expected[firstOrder + 1] = MakeNormalOrderRecord(firstOrder + 1, "gems_rain", c.receipt, "");
        EXPECT_EQ(Orders(), expected);
        RunFor(600);
        ClosePopUp();
        m_app->GetShared()->DeleteVariablesWithPrefix("order_");
    }
}

// A purchase the platform never answers holds buying up until it lapses, not a moment longer; a late
// answer after that is ordered under its product, and either way the next purchase starts.
TEST_F(PurchasesInAnyOrderTest, APurchaseNoWordReachesLapsesAndALateAnswerIsStillItsOwn)
{
    for (const bool lateAnswer : {true, false}) {
        SCOPED_TRACE(lateAnswer ? "a late answer" : "no answer");
        Open();
        const uint32_t asked = Manager().m_sentTime;
        RunFor(3100);
        EXPECT_EQ(TextOf(Find("pop_up_text")), kFailed);
        RunFor(600);
        ClosePopUp();
        EXPECT_FALSE(PurchaseStarts("hx_vitka_gem_rain", "gems_rain"));

        // Just short of the lapse it still waits; at the lapse it no longer does.
        RunToTick(asked + PurchaseLedger::kLapseMs - 1);
        EXPECT_TRUE(Manager().IsPurchaseOpen());
        Frame(1);
        EXPECT_FALSE(Manager().IsPurchaseOpen());
        if (lateAnswer) {
            Answer(28, 0.0f, 0.0f, "late receipt");
            ASSERT_EQ(Orders().size(), 1u);
            EXPECT_EQ(Orders().begin()->second,
                      MakeDelayedOrderRecord(Orders().begin()->first, "hx_vitka_gem_bag", "late receipt"));
        }
        EXPECT_TRUE(PurchaseStarts("hx_vitka_gem_rain", "gems_rain"));
        Answer(28, 2.0f, 0.0f, "declined");
        RunFor(600);
        ClosePopUp();
        m_app->GetShared()->DeleteVariablesWithPrefix("order_");
    }
}

// A purchase the last run left waiting (kept by this version, or only its product by an earlier one)
// still waits after the restart: another is refused, and its answer, with the platform's receipt or
// with none, is ordered under its product; then the bag is bought with its own order.
TEST_F(PurchasesInAnyOrderTest, APurchaseAnEarlierRunLeftWaitingStillWaitsAndItsAnswerIsItsOwn)
{
    struct Case {
        const char* what;
        bool keptByThisVersion;
        const char* receipt;
    };
    const Case cases[] = {
        {"kept by this version", true, "late receipt 1"},
        {"kept by this version, no receipt", true, ""},
        {"kept by an earlier version", false, "late receipt 2"},
        {"kept by an earlier version, no receipt", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.keptByThisVersion) {
            Open("hx_vitka_gem_chest", "gems_chest");
            Restart();
        } else {
            ASSERT_NO_FATAL_FAILURE(RestartWithPurchaseOpen("hx_vitka_gem_chest"));
        }
        EXPECT_EQ(SavedOpenPurchase(), "hx_vitka_gem_chest");
        EXPECT_FALSE(PurchaseStarts("hx_vitka_gem_bag", "gems_bag"));

        Answer(28, 0.0f, 0.0f, c.receipt);
        ASSERT_EQ(Orders().size(), 1u);
        const int32_t number = Orders().begin()->first;
        EXPECT_EQ(Orders().begin()->second, MakeDelayedOrderRecord(number, "hx_vitka_gem_chest", c.receipt));
        const std::string bagReceipt = *c.receipt ? std::string("bag receipt, ") + c.what : "";
        BuyTheBag(bagReceipt);
        EXPECT_EQ(Orders(), (std::map<int32_t, std::string>{
                                {number, MakeDelayedOrderRecord(number, "hx_vitka_gem_chest", c.receipt)},
                                {number + 1, MakeNormalOrderRecord(number + 1, "gems_bag", bagReceipt, "USD")}}));
        m_app->GetShared()->DeleteVariablesWithPrefix("order_");
    }
}

// Every ordered pair of the platform's words, both in one frame, on a purchase of the bag that was
// bought before: the orders are those the payments call for, the screen tells what its purchase's
// word was (or still waits, when neither was a word on it), and the next purchase starts. The pairs
// run one after the other on the same client, each pair's purchase the check that buying is free.
TEST_F(PurchasesInAnyOrderTest, EveryPairOfWordsInOneFrameOrdersEachPaymentOnce)
{
    const std::vector<Event> words = {Event::AnswerBought,         Event::AnswerOwned, Event::AnswerFailed,
                                      Event::AnswerCancelled,      Event::ItemBought,  Event::HistoryThisReceipt,
                                      Event::HistoryEarlierReceipt};
    const std::map<PurchaseResult, std::string> told = {{PurchaseResult::None, "(none)"},
                                                        {PurchaseResult::Purchased, kBought},
                                                        {PurchaseResult::AlreadyOwned, kOwned},
                                                        {PurchaseResult::Failed, kFailed}};
    PlatformPurchases platform("hx_vitka_gem_bag", "hx_vitka_gem_rain");
    const auto play = [&](Event event) {
        for (const platform::store::StoreAnswer& word : platform.Words(event))
            GetMessageManager()->SendInputEventWithText(word.type, word.first, word.second, 0, word.text, 0,
                                                        TIMER_SYSTEM);
    };
    const auto buyTheBag = [&] {
        ASSERT_NE(CreateIAPPurchaseMenu(m_parent, kCancelDelayMs, "hx_vitka_gem_bag", "Bag of Gems", "gems_bag"),
                  nullptr)
            << "the purchase is refused";
        RunFor(600);
        platform.Asked("hx_vitka_gem_bag");
    };
    ASSERT_NO_FATAL_FAILURE(buyTheBag());
    play(Event::AnswerBought);
    Frame();
    ClosePopUp();
    for (const std::vector<Event>& pair : purchasetest::AllSequences(words, 2)) {
        SCOPED_TRACE(purchasetest::Describe(pair));
        ASSERT_NO_FATAL_FAILURE(buyTheBag());
        m_server.SendCall(VariantListFromOne(VariantFromString("OnRestorePurchases")));
        ASSERT_TRUE(RunUntil([&] { return Manager().m_syncingHistory; }));
        for (Event event : pair)
            play(event);
        GetMessageManager()->SendInputEventWithText(45, -1.0f, 0.0f, 0, "", 0, TIMER_SYSTEM);
        Frame();
        EXPECT_EQ(TextOf(Find("pop_up_text")), told.at(platform.WordOnNewest()));
        EXPECT_EQ(platform.CheckOrders(OrdersByProduct()), "");
        if (platform.WordOnNewest() == PurchaseResult::None) {
            EXPECT_NE(Find("IAPPurchaseMenu"), nullptr) << "the screen still waits";
            play(Event::AnswerFailed);
            Frame();
        }
        ClosePopUp();
    }
}

}  // namespace
