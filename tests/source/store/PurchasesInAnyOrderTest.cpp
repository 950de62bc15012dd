// Real-money purchases whose answers come in any order, through the purchase screen, the platform's
// answers as the frame loop delivers them and the game server's calls over the loopback server: an
// "already owned" answer that names an earlier order's receipt is told and orders nothing; a history
// entry of an earlier purchase ends no other; a purchase no word reaches holds buying up only until
// it lapses, and its late answer is still ordered under its product; a purchase the last run left
// waiting still waits, and its answer, with a receipt or without, is its own. Every ordered pair of the platform's words in one frame (the platform model's,
// whose history answers whenever the client asks), after a purchase of the same product was bought
// before, gives the orders the payments call for, the screen tells only its own purchase's word, and
// the next purchase starts.
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "source/store/PendingOrders.h"
#include "source/store/PurchaseOrderRecord.h"
#include "tests/support/game/PurchasePlatformModel.h"
#include "tests/source/store/PurchaseScreenTest.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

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
        EXPECT_EQ(TextOf(Find("pop_up_text")), kBagBought);
        RunFor(600);
        ClosePopUp();
    }

    // The pending orders by the product they name (the item names the store sells them under read as
    // their products) and the receipt they carry.
    std::vector<testsupport::PurchaseOrder> OrdersByProduct()
    {
        const std::map<std::string, std::string> productOfItem = {{"gems_bag", "hx_vitka_gem_bag"},
                                                                  {"gems_rain", "hx_vitka_gem_rain"}};
        std::vector<testsupport::PurchaseOrder> orders;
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
    EXPECT_EQ(TextOf(Find("pop_up_text")), kBagOwned);
    RunFor(600);
    EXPECT_EQ(Find("IAPPurchaseMenu"), nullptr);
    ClosePopUp();
    EXPECT_EQ(Orders(), first);
    EXPECT_TRUE(PurchaseStarts("hx_vitka_gem_rain"));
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
        {"declined", 2.0f, "declined", kTryAgain},
        {"bought", 0.0f, "R-rain-2", kRainBought},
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
        EXPECT_EQ(TextOf(Find("pop_up_text")), kTryAgain);
        RunFor(600);
        ClosePopUp();
        EXPECT_FALSE(PurchaseStarts("hx_vitka_gem_rain"));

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
        EXPECT_TRUE(PurchaseStarts("hx_vitka_gem_rain"));
        Answer(28, 2.0f, 0.0f, "declined");
        RunFor(600);
        ClosePopUp();
        m_app->GetShared()->DeleteVariablesWithPrefix("order_");
    }
}

// A purchase the last run left waiting still waits after the restart: another is refused, and its answer, with the platform's receipt or
// with none, is ordered under its product; then the bag is bought with its own order (without a
// receipt, once the history tells it from the chest's answer said again).
TEST_F(PurchasesInAnyOrderTest, APurchaseAnEarlierRunLeftWaitingStillWaitsAndItsAnswerIsItsOwn)
{
    struct Case {
        const char* what;
        bool askedOnItsScreen;
        const char* receipt;
    };
    const Case cases[] = {
        {"kept by this version", true, "late receipt 1"},
        {"kept by this version, no receipt", true, ""},
        {"the only purchase the last run kept", false, "late receipt 2"},
        {"the only purchase the last run kept, no receipt", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case on a client that has bought nothing before.
        ASSERT_TRUE(VariantDB().Save("save.dat"));
        Restart();
        if (c.askedOnItsScreen) {
            Open("hx_vitka_gem_chest", "gems_chest");
            Restart();
        } else {
            ASSERT_NO_FATAL_FAILURE(RestartWithPurchaseOpen("hx_vitka_gem_chest"));
        }
        EXPECT_EQ(SavedOpenPurchase(), "hx_vitka_gem_chest");
        EXPECT_FALSE(PurchaseStarts("hx_vitka_gem_bag"));

        Answer(28, 0.0f, 0.0f, c.receipt);
        ASSERT_EQ(Orders().size(), 1u);
        const int32_t number = Orders().begin()->first;
        EXPECT_EQ(Orders().begin()->second, MakeDelayedOrderRecord(number, "hx_vitka_gem_chest", c.receipt));
        const std::string bagReceipt = *c.receipt ? std::string("bag receipt, ") + c.what : "";
        Open();
        Answer(54, 0.0f, 0.0f, "d0,USD,d2");
        Answer(28, 0.0f, 0.0f, bagReceipt);
        // Without a receipt the bag's answer could be the chest's said again: the history tells.
        if (bagReceipt.empty())
            ListHistory({"hx_vitka_gem_chest", "hx_vitka_gem_bag"});
        EXPECT_EQ(TextOf(Find("pop_up_text")), kBagBought);
        RunFor(600);
        ClosePopUp();
        EXPECT_EQ(Orders(), (std::map<int32_t, std::string>{
                                {number, MakeDelayedOrderRecord(number, "hx_vitka_gem_chest", c.receipt)},
                                {number + 1, MakeNormalOrderRecord(number + 1, "gems_bag", bagReceipt, "USD")}}));
        m_app->GetShared()->DeleteVariablesWithPrefix("order_");
    }
}

// Every ordered pair of the platform's words, both in one frame, on a purchase of the bag (the
// platform model's words, its history answered whenever the client asks for it): the screen hears
// only its purchase's word, and hears it when it could be no other's; the orders are those the
// payments call for; the next purchase starts once the last has a word it could not mistake. The
// pairs run one after the other on the same client, each pair's purchase the check that buying is
// free, after the bag was bought once.
TEST_F(PurchasesInAnyOrderTest, EveryPairOfWordsInOneFrameOrdersEachPaymentOnce)
{
    using testsupport::PurchaseEvent;
    using S = testsupport::PurchaseStep;
    const std::vector<PurchaseEvent> words = {{S::AnswerBought, 0},   {S::AnswerOwned, 0},     {S::AnswerPending, 0},
                                              {S::AnswerFailed, 0},   {S::AnswerCancelled, 0}, {S::ItemBought, 0},
                                              {S::ItemCancelled, 0},  {S::HistoryThisReceipt, 0},
                                              {S::SameAnswerAgain, 0}};
    testsupport::PurchasePlatformModel platform({"hx_vitka_gem_bag", "hx_vitka_gem_rain"});
    struct Installed {
        platform::store::IPurchaseStore* before;
        ~Installed() { platform::store::InstallPurchaseStore(before); }
    } installed{platform::store::InstallPurchaseStore(&platform)};
    std::string fault;
    const auto note = [&](const std::string& found) {
        if (fault.empty())
            fault = found;
    };
    Manager().m_onPurchaseResult.connect([&](VariantList* told) {
        note(platform.ScreenTold(static_cast<PurchaseResult>(told->Get(0).GetUint32()), told->Get(1).GetString()));
    });
    bool watching = false;
    const auto frames = [&](int count) {
        for (int frame = 0; frame < count; ++frame) {
            Frame();
            ServeTheStore();
            if (watching && !Find("IAPPurchaseMenu")) {
                watching = false;
                platform.ScreenGone();
            }
        }
    };
    const auto buyTheBag = [&] {
        const bool opened =
            CreateIAPPurchaseMenu(m_parent, kCancelDelayMs, "hx_vitka_gem_bag", "Bag of Gems", "gems_bag") != nullptr;
        note(platform.Asked(!opened));
        ClosePopUp();
        if (!opened)
            return;
        frames(40);
        watching = true;
        platform.ScreenOpened();
    };
    const auto say = [&](const PurchaseEvent& event) {
        platform.Play(event);
        if (testsupport::RestoresPurchases(event.step))
            m_server.SendCall(VariantListFromOne(VariantFromString("OnRestorePurchases")));
    };
    buyTheBag();
    say({S::AnswerBought, 0});
    frames(40);
    ClosePopUp();
    for (const std::vector<PurchaseEvent>& pair : testsupport::AllSequences(words, 2)) {
        SCOPED_TRACE(platform.Describe(pair));
        buyTheBag();
        for (const PurchaseEvent& event : pair)
            say(event);
        frames(40);
        note(platform.CheckStep(OrdersByProduct()));
        ASSERT_EQ(fault, "");
        ClosePopUp();
        // A purchase still waiting is refused, so that the next pair's purchase starts.
        say({S::AnswerFailed, 0});
        frames(40);
        note(platform.CheckStep(OrdersByProduct()));
        ASSERT_EQ(fault, "");
        ClosePopUp();
    }
}

}  // namespace
