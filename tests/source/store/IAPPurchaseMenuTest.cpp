// The real-money purchase's waiting screen over the running application: it starts the purchase
// half a second after it opens (details asked first, the buyer's id sent along), shows the result in
// a pop-up and closes; bought and already owned products become NORMAL orders numbered on from the
// machine's counter, and a bought one with a receipt is reported with its three details. Cancel
// works only once its button has faded in, and a purchase that completes after the screen has
// gone, whatever closed it, still becomes an order with its receipt. Every purchase becomes one
// order: a repeated answer makes none, a second purchase waits until the first has its answer, an
// answer with no purchase open makes one (under the product left open after a restart, else the one
// the history names), an answer that refuses the open purchase leaves its product to no later answer, a pending purchase ends with the platform's later word on its
// product (its history entry too), and a screen closed before its purchase started buys nothing.
#include "engine/core/EntityComponent.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Message.h"
#include "engine/core/VariantDB.h"
#include "engine/core/VariantList.h"
#include "source/store/IAPPurchaseMenu.h"
#include "source/store/PurchaseOrderRecord.h"
#include "tests/source/store/PurchaseScreenTest.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

class IAPPurchaseMenuTest : public PurchaseScreenTest {
protected:
    IAPPurchaseMenuTest() { StartStore(); }
};

std::string Normal(int32_t number, const std::string& item, const std::string& receipt,
                   const std::string& currency = "USD")
{
    return MakeNormalOrderRecord(number, item, receipt, currency);
}

// A store that answers no purchase leaves none waiting: each try fails on its own and the next may start.
TEST_F(IAPPurchaseMenuTest, WithoutAPaymentSystemEachPurchaseFailsAndTheScreenCloses)
{
    TakeThePaymentSystemAway();
    ASSERT_NE(CreateIAPPurchaseMenu(m_parent, kCancelDelayMs, "hx_vitka_gem_bag", "Bag of Gems", "gems_bag"), nullptr);
    EXPECT_EQ(TextOf(Find("statusMsg")).substr(0, 11), "Please wait");
    RunFor(400);
    EXPECT_TRUE(TakeRequests().empty()) << "the purchase starts after half a second";
    RunFor(200);
    const std::vector<OSMessage> started = TakeRequests();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].m_type, OS_MESSAGE_IAP_ITEM_DETAILS);
    EXPECT_EQ(started[1].m_type, OS_MESSAGE_IAP_PURCHASE);
    EXPECT_EQ(started[1].m_string2, "0") << "no local player: the buyer's id is 0";
    EXPECT_EQ(m_app->GetVar("forceIAPsync")->GetUint32(), 1u);
    RunFor(3100);
    EXPECT_EQ(TextOf(Find("pop_up_text")), "`oTry again later?");
    RunFor(600);
    EXPECT_EQ(Find("IAPPurchaseMenu"), nullptr);
    EXPECT_EQ(m_app->GetShared()->GetVarIfExists("order_1"), nullptr);

    ClosePopUp();
    EXPECT_FALSE(Manager().IsPurchaseOpen());
    Open("hx_vitka_gem_pile", "gems_pile");
    EXPECT_EQ(PurchasesAsked(), std::vector<std::string>{"hx_vitka_gem_pile"}) << "the second try is not refused";
    RunFor(3100);
    EXPECT_EQ(TextOf(Find("pop_up_text")), "`oTry again later?");
    EXPECT_EQ(m_app->GetShared()->GetVarIfExists("order_1"), nullptr);
}

// Without a payment system a purchase the last run left waiting (the game closed under its screen), or
// lapsed, can hear no word any more: the next start declines it, so it holds up no purchase and leaves
// nothing in save.dat that the ledger's bound would have to keep.
TEST_F(IAPPurchaseMenuTest, WithoutAPaymentSystemWhatTheLastRunLeftWaitingHoldsUpNoPurchase)
{
    TakeThePaymentSystemAway();
    PurchaseLedger lastRun;
    lastRun.Ask("hx_vitka_gem_chest", 0, 0);
    lastRun.OnClock(PurchaseLedger::kLapseMs);
    lastRun.Ask("hx_vitka_gem_rain", PurchaseLedger::kLapseMs, 0);
    VariantDB saved;
    saved.GetVar(PurchaseLedger::kSavedLedgerVar)->SetString(lastRun.Serialize());
    ASSERT_TRUE(saved.Save("save.dat"));
    Restart();
    RunFor(100);

    EXPECT_TRUE(PurchaseStarts("hx_vitka_gem_bag")) << "no purchase of the last run holds buying up";
    VariantDB back;
    ASSERT_TRUE(back.Load("save.dat"));
    PurchaseLedger read;
    read.ReadBack(back, 0, 0);
    for (const PurchaseLedger::Record& record : read.Records()) {
        if (record.productId != "hx_vitka_gem_bag") {
            EXPECT_EQ(record.state, PurchaseState::Declined) << record.productId;
        }
    }
}

// Results as the platform gives them: which become orders, what the pop-up says, which are reported.
TEST_F(IAPPurchaseMenuTest, EachResultIsToldAndBoughtProductsBecomeOrders)
{
    struct Case {
        float outcome;
        float detail;
        const char* receipt;
        const char* details;
        const char* popUp;
        const char* order;  // null: no order
        bool reported;
    };
    const Case cases[] = {
        {0.0f, 0.0f, "r1", "d0,USD,d2", "`oBag of Gems purchased! You should receive your items within a few minutes!",
         "type|NORMAL\r\nid|gems_bag\r\ncount|1|\r\nextra|r1\r\ncurrency|USD\r\n", true},
        {7.0f, 0.0f, "r3", "d0,EUR,d2",
         "`oBag of Gems was already purchased! You should receive your gems within a few minutes!",
         "type|NORMAL\r\nid|gems_bag\r\ncount|2|\r\nextra|r3\r\ncurrency|EUR\r\n", false},
        {0.0f, 0.0f, "r\r\nid|x", "d0", "`oBag of Gems purchased! You should receive your items within a few minutes!",
         "type|NORMAL\r\nid|gems_bag\r\ncount|3|\r\nextra|ridx\r\ncurrency|\r\n", false},
        // After those with a receipt: the receipt a later answer brings could be this one's.
        {0.0f, 0.0f, "", "d0,USD,d2", "`oBag of Gems purchased! You should receive your items within a few minutes!",
         "type|NORMAL\r\nid|gems_bag\r\ncount|4|\r\nextra|\r\ncurrency|USD\r\n", false},
        {2.0f, 0.0f, "r6", "", "`oTry again later?", nullptr, false},
        // Last: a pending purchase waits on for its final answer.
        {0.0f, 5.0f, "r5", "", "`oBag of Gems purchase process is pending. You'll be notified once your purchase is "
                               "processed.", nullptr, false},
    };
    int orders = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popUp);
        Open();
        Answer(54, 0.0f, 0.0f, c.details);
        TakeRequests();
        Answer(28, c.outcome, c.detail, c.receipt);
        EXPECT_EQ(TextOf(Find("pop_up_text")), c.popUp);
        if (c.order) {
            ++orders;
            EXPECT_EQ(m_app->GetVar("order_" + std::to_string(orders))->GetString(), c.order);
            EXPECT_EQ(m_app->GetShared()->GetVarIfExists("forceIAPsync"), nullptr);
        }
        EXPECT_EQ(RequestsOf(OS_MESSAGE_IAP_TRACKING), c.reported ? 1 : 0);
        RunFor(600);
        EXPECT_EQ(Find("IAPPurchaseMenu"), nullptr);
        ClosePopUp();
    }
    EXPECT_TRUE(Logged("Exception caught : "));
    EXPECT_EQ(m_app->GetMachineVar("trans")->GetInt32(), 4);
}

TEST_F(IAPPurchaseMenuTest, AnUnknownResultIsLoggedAndTheScreenWaitsOn)
{
    Open();
    Manager().m_purchaseResult = static_cast<PurchaseResult>(4);
    Frame();
    EXPECT_TRUE(Logged("HUH?! Unknown IAP return state"));
    EXPECT_EQ(Manager().m_purchaseResult, PurchaseResult::None);
    RunFor(600);
    EXPECT_NE(Find("IAPPurchaseMenu"), nullptr);
}

TEST_F(IAPPurchaseMenuTest, CancelWorksOnceItsButtonShowsAndAPurchaseAfterItIsKept)
{
    Open();
    PressEscape();
    RunFor(600);
    ASSERT_NE(Find("IAPPurchaseMenu"), nullptr) << "Cancel waits for its delay";
    Answer(28, 1.0f, 0.0f, "refused");
    RunFor(600);
    ASSERT_EQ(Find("IAPPurchaseMenu"), nullptr);
    ClosePopUp();
    ASSERT_NE(CreateIAPPurchaseMenu(m_parent, 1000, "hx_vitka_gem_bag", "Bag of Gems", "gems_bag"), nullptr);
    RunFor(1600);
    PressEscape();
    RunFor(600);
    EXPECT_EQ(Find("IAPPurchaseMenu"), nullptr);
    EXPECT_EQ(m_app->GetShared()->GetVarIfExists("order_1"), nullptr);
    Answer(28, 0.0f, 0.0f, "late receipt");
    EXPECT_EQ(m_app->GetVar("order_1")->GetString(),
              "type|DELAYED\r\nid|gems_bag\r\ncount|1|\r\nextra|late receipt\r\n");
    EXPECT_EQ(Find("pop_up_text"), nullptr);
}

// Whatever closed the screen (the fake failure after three seconds, or its parent going, even after
// the answer came and before the screen read it), a purchase that the platform completes becomes an
// order with its receipt, and the next screen's own purchase is told and recorded as usual.
TEST_F(IAPPurchaseMenuTest, APurchaseCompletedAfterTheScreenClosedIsKept)
{
    enum class ClosedBy { FakeFailure, ParentRemoved, RemovedWithTheAnswerUnread };
    struct Case {
        const char* what;
        ClosedBy closedBy;
        float outcome;
    };
    const Case cases[] = {{"fake failure", ClosedBy::FakeFailure, 0.0f},
                          {"fake failure, already owned", ClosedBy::FakeFailure, 7.0f},
                          {"parent removed", ClosedBy::ParentRemoved, 0.0f},
                          {"removed with the answer unread", ClosedBy::RemovedWithTheAnswerUnread, 0.0f}};
    int orders = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        const std::string receipt = "receipt " + std::to_string(orders + 1);
        switch (c.closedBy) {
        case ClosedBy::FakeFailure:
            RunFor(3100);
            EXPECT_EQ(TextOf(Find("pop_up_text")), "`oTry again later?");
            RunFor(600);
            ClosePopUp();
            break;
        case ClosedBy::ParentRemoved:
            m_parent->RemoveEntityByName("IAPPurchaseMenu");
            RunFor(100);
            break;
        case ClosedBy::RemovedWithTheAnswerUnread: {
            // The application hands the answer on, and the screen goes before its next frame.
            Message answer(MESSAGE_CLASS_GUI, TIMER_SYSTEM, 28);
            answer.SetParm1(c.outcome);
            answer.SetStringParm(receipt);
            m_app->OnMessage(answer);
            m_parent->RemoveEntityByName("IAPPurchaseMenu");
            RunFor(100);
            break;
        }
        }
        ASSERT_EQ(Find("IAPPurchaseMenu"), nullptr);
        if (c.closedBy != ClosedBy::RemovedWithTheAnswerUnread)
            Answer(28, c.outcome, 0.0f, receipt);
        ++orders;
        EXPECT_EQ(m_app->GetVar("order_" + std::to_string(orders))->GetString(),
                  "type|DELAYED\r\nid|gems_bag\r\ncount|" + std::to_string(orders) + "|\r\nextra|receipt " +
                      std::to_string(orders) + "\r\n");
        EXPECT_EQ(Manager().m_purchaseResult, PurchaseResult::None);

        Open();
        Answer(54, 0.0f, 0.0f, "d0,USD,d2");
        ++orders;
        Answer(28, 0.0f, 0.0f, "own receipt " + std::to_string(orders));
        EXPECT_EQ(TextOf(Find("pop_up_text")),
                  "`oBag of Gems purchased! You should receive your items within a few minutes!");
        EXPECT_EQ(m_app->GetVar("order_" + std::to_string(orders))->GetString(),
                  "type|NORMAL\r\nid|gems_bag\r\ncount|" + std::to_string(orders) + "|\r\nextra|own receipt " +
                      std::to_string(orders) + "\r\ncurrency|USD\r\n");
        RunFor(600);
        ClosePopUp();
    }
}

// The platform may answer one purchase twice: the repeat, whether it comes before the screen read
// the first, while the screen fades or after it has gone, makes no second order, with a receipt or
// without one.
TEST_F(IAPPurchaseMenuTest, TwoAnswersToOnePurchaseGiveOneOrder)
{
    enum class Repeat { SameFrame, WhileFading, AfterClose };
    struct Case {
        const char* receipt;
        Repeat repeat;
    };
    const Case cases[] = {{"R1", Repeat::SameFrame}, {"R2", Repeat::WhileFading}, {"R3", Repeat::AfterClose},
                          {"", Repeat::AfterClose}};
    int32_t number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("receipt \"") + c.receipt + "\" repeated " + std::to_string(int(c.repeat)));
        Open();
        Answer(54, 0.0f, 0.0f, "d0,USD,d2");
        if (c.repeat == Repeat::SameFrame)
            GetMessageManager()->SendInputEventWithText(28, 0.0f, 0.0f, 0, c.receipt, 0, TIMER_SYSTEM);
        Answer(28, 0.0f, 0.0f, c.receipt);
        if (c.repeat == Repeat::WhileFading) {
            Answer(28, 0.0f, 0.0f, c.receipt);
            RunFor(600);
        } else if (c.repeat == Repeat::AfterClose) {
            RunFor(600);
            ClosePopUp();
            Answer(28, 7.0f, 0.0f, c.receipt);
        }
        RunFor(600);
        ClosePopUp();
        ++number;
        EXPECT_EQ(Orders(), (std::map<int32_t, std::string>{{number, Normal(number, "gems_bag", c.receipt)}}));
        EXPECT_EQ(Manager().m_purchaseResult, PurchaseResult::None);
        m_app->GetShared()->DeleteVariable("order_" + std::to_string(number));
    }
    EXPECT_TRUE(Logged("The store's answer repeats the receipt \"R1\" of a purchase already answered; no second order"));
}

// While a purchase waits for its answer (its screen cancelled), a second one is refused with a word
// to the player, so that the first one's answer cannot be taken for it; each then has its own order
// with its own receipt, and an item state of another product answers neither.
TEST_F(IAPPurchaseMenuTest, OverlappingPurchasesGiveOneOrderEachWithItsOwnReceipt)
{
    ASSERT_NE(CreateIAPPurchaseMenu(m_parent, 1000, "hx_vitka_gem_bag", "Bag of Gems", "gems_bag"), nullptr);
    RunFor(1600);
    EXPECT_EQ(PurchasesAsked(), std::vector<std::string>{"hx_vitka_gem_bag"});
    PressEscape();
    RunFor(1300);
    ASSERT_EQ(Find("IAPPurchaseMenu"), nullptr);

    EXPECT_EQ(CreateIAPPurchaseMenu(m_parent, kCancelDelayMs, "hx_vitka_gem_rain", "Gem Rain", "gems_rain"), nullptr);
    EXPECT_EQ(TextOf(Find("pop_up_text")),
              "`oYour last purchase is still waiting for the store's answer. You can buy again once it has come.``");
    RunFor(2000);
    EXPECT_TRUE(PurchasesAsked().empty());
    EXPECT_EQ(Find("IAPPurchaseMenu"), nullptr);
    ClosePopUp();

    Answer(29, 0.0f, 0.0f, "hx_vitka_gem_chest");
    EXPECT_EQ(Orders(), (std::map<int32_t, std::string>{{1, MakeDelayedOrderRecord(1, "hx_vitka_gem_chest", "")}}));
    EXPECT_EQ(CreateIAPPurchaseMenu(m_parent, kCancelDelayMs, "hx_vitka_gem_rain", "Gem Rain", "gems_rain"), nullptr)
        << "another product's state is no answer to the open purchase";
    ClosePopUp();

    // The bag's answer could be the late result of the chest told only by its item state: the history
    // tells them apart.
    Answer(28, 0.0f, 0.0f, "receipt of A");
    EXPECT_EQ(Orders().size(), 1u);
    ListHistory({"hx_vitka_gem_chest|receipt of the chest", "hx_vitka_gem_bag|receipt of A"});
    Open("hx_vitka_gem_rain", "gems_rain");
    EXPECT_EQ(PurchasesAsked(), std::vector<std::string>{"hx_vitka_gem_rain"});
    Answer(54, 0.0f, 0.0f, "d0,USD,d2");
    Answer(28, 0.0f, 0.0f, "receipt of B");
    EXPECT_EQ(Orders(), (std::map<int32_t, std::string>{
                            {1, MakeDelayedOrderRecord(1, "hx_vitka_gem_chest", "")},
                            {2, MakeDelayedOrderRecord(2, "hx_vitka_gem_bag", "receipt of A")},
                            {3, Normal(3, "gems_rain", "receipt of B")},
                        }));
}

// A bought answer that comes with no purchase open in this run, after a restart (the saved settings
// name the product the last run left open) or sent by the platform on its own, is one DELAYED order,
// under the product left open or, for one that names no purchase, the product the history names;
// its repeat is none, and it leaves nothing for the next screen, whose own purchase is told and
// recorded as usual.
TEST_F(IAPPurchaseMenuTest, AnAnswerWithNoPurchaseOpenBecomesOneOrder)
{
    struct Case {
        const char* what;
        const char* leftOpen;  // null: no saved open purchase
        const char* orderedId;
    };
    const Case cases[] = {{"after a restart", "hx_vitka_gem_chest", "hx_vitka_gem_chest"},
                          {"from the platform on its own", nullptr, "hx_vitka_gem_rain"}};
    int32_t number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.leftOpen) {
            PurchaseLedger lastRun;
            lastRun.Ask(c.leftOpen, 0, 0);
            VariantDB saved;
            saved.GetVar(PurchaseLedger::kSavedLedgerVar)->SetString(lastRun.Serialize());
            saved.GetVar("forceIAPsync")->SetUint32(1);
            ASSERT_TRUE(saved.Save("save.dat"));
            TakeRequests();
            m_app->LoadSavedSettings();
            // The start asks the history for the purchase left waiting; it names no payment.
            ListHistory({});
        }
        const std::string receipt = std::string("late receipt ") + c.what;
        Answer(28, 0.0f, 0.0f, receipt);
        if (!c.leftOpen) {
            EXPECT_EQ(Orders().size(), static_cast<size_t>(number)) << "never ordered under no product";
            ListHistory({std::string(c.orderedId) + "|" + receipt});
        }
        ++number;
        EXPECT_EQ(m_app->GetVar("order_" + std::to_string(number))->GetString(),
                  MakeDelayedOrderRecord(number, c.orderedId, receipt));
        EXPECT_EQ(Manager().m_purchaseResult, PurchaseResult::None);
        EXPECT_FALSE(Manager().IsPurchaseOpen());
        Answer(28, 0.0f, 0.0f, receipt);
        Answer(28, 0.0f, 5.0f, "pending, for nothing");
        Answer(28, 2.0f, 0.0f, "failed, for nothing");
        EXPECT_EQ(Orders().size(), static_cast<size_t>(number));

        Open();
        EXPECT_EQ(SavedOpenPurchase(), "hx_vitka_gem_bag") << "the open purchase outlasts a restart";
        RunFor(1000);
        EXPECT_NE(Find("IAPPurchaseMenu"), nullptr) << "nothing was left for the screen to read";
        Answer(54, 0.0f, 0.0f, "d0,USD,d2");
        Answer(28, 0.0f, 0.0f, std::string("own receipt ") + c.what);
        ++number;
        EXPECT_EQ(m_app->GetVar("order_" + std::to_string(number))->GetString(),
                  Normal(number, "gems_bag", std::string("own receipt ") + c.what));
        EXPECT_EQ(SavedOpenPurchase(), "(none)");
        RunFor(600);
        ClosePopUp();
    }
}

// The product an earlier run left open names only the answer that settles it: a refusal or a
// cancel of it (in this run, or after a restart) takes it out of the saved settings, so a later bought
// answer that no purchase of this client waits for is not ordered under the refused one but under
// the product the history names; a pending answer leaves it for the final one.
TEST_F(IAPPurchaseMenuTest, AnAnswerThatSettlesTheOpenPurchaseLeavesNoProductForLaterOnes)
{
    // In this run: the refusal of the open purchase reaches save.dat as well.
    Open();
    ASSERT_EQ(SavedOpenPurchase(), "hx_vitka_gem_bag");
    Answer(28, 2.0f, 0.0f, "refused");
    EXPECT_EQ(SavedOpenPurchase(), "(none)") << "a refused purchase is no longer open after a restart";
    RunFor(600);
    ClosePopUp();

    struct Case {
        const char* what;
        uint32_t type;
        float first;
        float second;
        const char* text;
        const char* orderedId;  // of the bought answer that follows
    };
    const Case cases[] = {
        {"refused", 28, 2.0f, 0.0f, "declined", "hx_vitka_gem_rain"},
        {"cancelled", 29, 1.0f, 0.0f, "hx_vitka_gem_chest", "hx_vitka_gem_rain"},
        {"still pending", 28, 0.0f, 5.0f, "pending", "hx_vitka_gem_chest"},
    };
    int32_t number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(RestartWithPurchaseOpen("hx_vitka_gem_chest"));
        Answer(c.type, c.first, c.second, c.text);
        EXPECT_TRUE(Orders().empty());
        const bool settled = std::string(c.orderedId) != "hx_vitka_gem_chest";
        EXPECT_EQ(SavedOpenPurchase(), settled ? "(none)" : "hx_vitka_gem_chest");
        const std::string receipt = std::string("later receipt ") + c.what;
        Answer(28, 0.0f, 0.0f, receipt);
        if (settled) {
            EXPECT_TRUE(Orders().empty()) << "no purchase waits for it";
            ListHistory({std::string(c.orderedId) + "|" + receipt});
        }
        ++number;
        EXPECT_EQ(Orders(), (std::map<int32_t, std::string>{{number, MakeDelayedOrderRecord(number, c.orderedId, receipt)}}));
        m_app->GetShared()->DeleteVariable("order_" + std::to_string(number));
    }
}

// A pending purchase ends with the platform's later word on its product, whichever it is: its final
// answer, its item state, or its entry in the purchase history read on the session's request (in
// this run, or after a restart that found it open). Each gives one order, takes the product out of
// save.dat, and lets the next purchase start; a repeat of the entry's receipt makes no second order.
TEST_F(IAPPurchaseMenuTest, APendingPurchaseEndsWithThePlatformsLaterWordOnItsProduct)
{
    // Each case buys a product of its own: an item state names no receipt, so one of a product paid
    // before could be that payment said again.
    struct Case {
        const char* what;
        const char* product;
        bool afterRestart;
        uint32_t type;
        float state;
        const char* text;
        const char* orderExtra;  // null: the word refuses the purchase, no order
    };
    const Case cases[] = {
        {"final answer", "hx_vitka_gem_bag", false, 28, 0.0f, "final receipt", "final receipt"},
        {"item state, bought", "hx_vitka_gem_chest", false, 29, 0.0f, "hx_vitka_gem_chest", ""},
        {"item state, cancelled", "hx_vitka_gem_fountain", false, 29, 1.0f, "hx_vitka_gem_fountain", nullptr},
        {"history entry", "hx_vitka_gem_pile", false, 45, 0.0f, "hx_vitka_gem_pile|history receipt",
         "history receipt"},
        {"history entry after a restart", "hx_vitka_gem_heap", true, 45, 0.0f, "hx_vitka_gem_heap|restart receipt",
         "restart receipt"},
    };
    int32_t number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.afterRestart) {
            ASSERT_NO_FATAL_FAILURE(RestartWithPurchaseOpen(c.product));
        } else {
            Open(c.product, "gems");
            Answer(28, 0.0f, 5.0f, "pending");
            RunFor(600);
            ClosePopUp();
            ASSERT_EQ(Find("IAPPurchaseMenu"), nullptr);
            EXPECT_EQ(CreateIAPPurchaseMenu(m_parent, kCancelDelayMs, "hx_vitka_gem_rain", "Gem Rain", "gems_rain"),
                      nullptr)
                << "the pending purchase still waits";
            ClosePopUp();
        }
        TakeRequests();
        if (c.type == 45) {
            // As the session asks when the server wants the purchases restored.
            Manager().SyncPurchases();
        }
        Answer(c.type, c.state, 0.0f, c.text);
        if (c.type == 45)
            Answer(45, -1.0f, 0.0f, "");
        std::map<int32_t, std::string> expected;
        if (c.orderExtra) {
            ++number;
            expected[number] = MakeDelayedOrderRecord(number, c.product, c.orderExtra);
        }
        EXPECT_EQ(Orders(), expected);
        EXPECT_EQ(SavedOpenPurchase(), "(none)") << "the purchase is settled";
        if (c.orderExtra && *c.orderExtra) {
            Answer(28, 0.0f, 0.0f, c.orderExtra);
            EXPECT_EQ(Orders(), expected) << "the receipt again makes no second order";
        }

        Open("hx_vitka_gem_rain", "gems_rain");
        EXPECT_EQ(PurchasesAsked(), std::vector<std::string>{"hx_vitka_gem_rain"}) << "the next purchase starts";
        Answer(28, 2.0f, 0.0f, "declined");
        RunFor(600);
        ClosePopUp();
        for (const auto& [order, record] : expected)
            m_app->GetShared()->DeleteVariable("order_" + std::to_string(order));
    }
}

// A screen that closes before its purchase started starts none, and a screen opened while it fades
// buys its own product once.
TEST_F(IAPPurchaseMenuTest, AScreenClosedBeforeItsPurchaseStartedStartsNone)
{
    Entity* first = CreateIAPPurchaseMenu(m_parent, kCancelDelayMs, "hx_vitka_gem_bag", "Bag of Gems", "gems_bag");
    ASSERT_NE(first, nullptr);
    RunFor(100);
    KillIAPPurchaseMenu(first);
    ASSERT_NE(CreateIAPPurchaseMenu(m_parent, kCancelDelayMs, "hx_vitka_gem_rain", "Gem Rain", "gems_rain"), nullptr);
    RunFor(1000);
    EXPECT_EQ(PurchasesAsked(), std::vector<std::string>{"hx_vitka_gem_rain"});
    EXPECT_TRUE(Logged("The purchase screen of hx_vitka_gem_bag closed before its purchase started; nothing is bought"));
    EXPECT_NE(Find("IAPPurchaseMenu"), nullptr);
    EXPECT_EQ(Find("pop_up_text"), nullptr);
}

}  // namespace
