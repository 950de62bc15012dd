// The platform's words that a purchase cannot be told apart by, through the purchase screen, the
// platform's answers as the frame loop delivers them and the purchase history the client asks for:
// a repeated delivery of an ordered result ends nothing; a paid receipt outlasts any number of later
// tries; a late answer that two purchases could take, or one receipt text two products carry, is kept
// until the history names its product, and the waiting screen hears only its own word; receipts built
// to collide in a 64-bit fingerprint are told apart; ids of any length read back, and run round past the
// largest; a pending purchase lapses too; an "already owned" naming no receipt orders no second gems.
#include "engine/core/VariantDB.h"
#include "source/store/PendingOrders.h"
#include "source/store/PurchaseOrderRecord.h"
#include "tests/source/store/PurchaseScreenTest.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

class PurchaseWordsTest : public PurchaseScreenTest {
protected:
    PurchaseWordsTest() { StartStore(); }

    Entity* OpenRain() { return Open("hx_vitka_gem_rain", "gems_rain", "Gem Rain"); }

    // The pop-up tells `text`; it is closed once the screen has gone.
    void ExpectTold(const std::string& text)
    {
        EXPECT_EQ(TextOf(Find("pop_up_text")), text);
        RunFor(600);
        EXPECT_EQ(Find("IAPPurchaseMenu"), nullptr);
        ClosePopUp();
    }

    // Nothing was told: the screen still waits, with no pop-up over it.
    void ExpectStillWaiting()
    {
        EXPECT_EQ(Find("pop_up_text"), nullptr);
        EXPECT_NE(Find("IAPPurchaseMenu"), nullptr);
    }

    static std::string Normal(int32_t number, const std::string& item, const std::string& receipt)
    {
        return MakeNormalOrderRecord(number, item, receipt, "");
    }
    static std::string Delayed(int32_t number, const std::string& product, const std::string& receipt)
    {
        return MakeDelayedOrderRecord(number, product, receipt);
    }
};

// Gem Rain is bought and ordered; while it is bought again, the platform delivers the first result
// again, as it does with a transaction never finished: that ends nothing and orders nothing, and the
// second purchase's own answer is its own order, naming its product.
TEST_F(PurchaseWordsTest, ARepeatedDeliveryEndsNoOtherPurchase)
{
    OpenRain();
    Answer(28, 0.0f, 0.0f, "RECEIPT-FIRST");
    ExpectTold(kRainBought);

    OpenRain();
    Answer(28, 0.0f, 0.0f, "RECEIPT-FIRST");
    ExpectStillWaiting();
    EXPECT_EQ(Orders().size(), 1u);
    Answer(28, 0.0f, 0.0f, "RECEIPT-SECOND");
    ExpectTold(kRainBought);
    EXPECT_EQ(Orders(), (std::map<int32_t, std::string>{{1, Normal(1, "gems_rain", "RECEIPT-FIRST")},
                                                        {2, Normal(2, "gems_rain", "RECEIPT-SECOND")}}));
}

// The bag is bought, ordered and its order confirmed by the server, then many tries are declined,
// more than the ledger keeps: the bag's receipt is kept (it is paid and the history has not finished
// it), so the platform's next words on it (its result again, its history entry, an "already owned"
// answer) order nothing.
TEST_F(PurchaseWordsTest, ThePaidReceiptOutlastsAnyNumberOfLaterTries)
{
    Open();
    Answer(28, 0.0f, 0.0f, "bag receipt");
    ExpectTold(kBagBought);
    // As the session does when the server confirms it.
    DeletePendingOrder(*m_app->GetShared(), 1);
    for (size_t i = 0; i <= PurchaseLedger::kMaxRecords; ++i) {
        SCOPED_TRACE(i);
        OpenRain();
        Answer(28, 2.0f, 0.0f, "declined");
        ASSERT_EQ(TextOf(Find("pop_up_text")), kTryAgain);
        RunFor(600);
        ClosePopUp();
    }
    const std::map<int32_t, std::string> ordered;
    Answer(28, 0.0f, 0.0f, "bag receipt");
    EXPECT_EQ(Orders(), ordered) << "its result again";
    Manager().SyncPurchases();
    ListHistory({"hx_vitka_gem_bag|bag receipt"});
    EXPECT_EQ(Orders(), ordered) << "its history entry";
    Open();
    Answer(28, 7.0f, 0.0f, "bag receipt");
    ExpectTold(kBagOwned);
    EXPECT_EQ(Orders(), ordered) << "an already-owned answer naming it";
}

// The bag is bought and ordered (told with its receipt, or by its item state without one), and bought
// again before the platform has finished that payment: the platform answers "already owned" naming no
// receipt (as one that sends no purchase with that answer does), in the same run or after a restart.
// The payment it owns is the one ordered, or another the history then lists: the screen is told it was
// owned, no second order is made for the first payment, and a payment the history lists beside it is
// ordered once.
TEST_F(PurchaseWordsTest, AnAlreadyOwnedAnswerWithoutAReceiptOrdersNoSecondGemsForTheOrderedPayment)
{
    struct Case {
        const char* what;
        bool byItemState;
        bool restarts;
        const char* elsewhere;
    };
    const Case cases[] = {{"in the same run", false, false, ""},
                          {"after a restart", false, true, "bag bought elsewhere"},
                          {"told by its item state", true, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // On a client that bought nothing before.
        ASSERT_TRUE(VariantDB().Save("save.dat"));
        Restart();
        const std::string receipt = std::string("bag receipt ") + c.what;
        Open();
        if (c.byItemState)
            Answer(29, 0.0f, 0.0f, "hx_vitka_gem_bag");
        else
            Answer(28, 0.0f, 0.0f, receipt);
        ExpectTold(kBagBought);
        std::map<int32_t, std::string> ordered = Orders();
        if (c.restarts)
            Restart();
        if (!c.byItemState)
            AnswerEveryRequest({"hx_vitka_gem_bag|" + receipt});
        Open();
        Answer(28, 7.0f, 0.0f, "");
        ExpectTold(kBagOwned);
        EXPECT_EQ(Orders(), ordered);
        std::vector<std::string> listed = {"hx_vitka_gem_bag|" + receipt};
        if (*c.elsewhere)
            listed.push_back(std::string("hx_vitka_gem_bag|") + c.elsewhere);
        AnswerEveryRequest(listed);
        if (*c.elsewhere) {
            const int32_t number = ordered.rbegin()->first + 1;
            ordered[number] = Delayed(number, "hx_vitka_gem_bag", c.elsewhere);
        }
        EXPECT_EQ(Orders(), ordered);
    }
}

// The bag is bought and ordered, and a chest bought elsewhere is told by its item state, without a
// receipt. While the bag is bought again, the first bag's result comes again: its receipt may be the
// chest's, so it is kept for the history. The platform then answers the new purchase "already owned"
// with that receipt: the screen is told so at once (nothing new was paid, nothing more is ordered),
// and the history, listing both payments, settles the kept answer.
TEST_F(PurchaseWordsTest, AnAlreadyOwnedAnswerNamingAKeptReceiptEndsThePurchaseItAnswers)
{
    Open();
    Answer(28, 0.0f, 0.0f, "bag receipt");
    ExpectTold(kBagBought);
    Answer(29, 0.0f, 0.0f, "hx_vitka_gem_chest");
    const std::map<int32_t, std::string> ordered = {{1, Normal(1, "gems_bag", "bag receipt")},
                                                    {2, Delayed(2, "hx_vitka_gem_chest", "")}};
    EXPECT_EQ(Orders(), ordered);
    Open();
    TakeRequests();
    Answer(28, 0.0f, 0.0f, "bag receipt");
    EXPECT_EQ(Find("pop_up_text"), nullptr);
    Answer(28, 7.0f, 0.0f, "bag receipt");
    ExpectTold(kBagOwned);
    EXPECT_EQ(Orders(), ordered);
    EXPECT_EQ(RequestsOf(OS_MESSAGE_IAP_HISTORY), 2) << "asked for the kept answer, and again at the answer naming it";
    for (const char* entry : {"hx_vitka_gem_bag|bag receipt", "hx_vitka_gem_chest|chest receipt", ""})
        Answer(45, *entry ? 0.0f : -1.0f, 0.0f, entry);
    EXPECT_EQ(Orders(), ordered);
    EXPECT_TRUE(PurchaseStarts("hx_vitka_gem_bag"));
}

// The bag's purchase lapses without a word and Gem Rain is bought; the bag's late answer, which
// names no product, could be either's: it is kept, the history names the bag, and the bag is ordered
// with it, while Gem Rain's screen hears only its own answer, bought or declined.
TEST_F(PurchaseWordsTest, ALateAnswerTwoPurchasesCouldTakeIsSettledByTheHistory)
{
    struct Case {
        const char* what;
        float outcome;
        const char* receipt;
        const char* told;
    };
    const Case cases[] = {{"Gem Rain bought", 0.0f, "receipt-of-rain", kRainBought},
                          {"Gem Rain declined", 2.0f, "declined", kTryAgain}};
    int32_t number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        RunFor(3100);
        ExpectTold(kTryAgain);
        LetThePurchaseLapse();
        OpenRain();
        const std::string bagReceipt = std::string("receipt-of-bag, ") + c.what;
        Answer(28, 0.0f, 0.0f, bagReceipt);
        ExpectStillWaiting();
        EXPECT_TRUE(Orders().empty());
        ListHistory({"hx_vitka_gem_bag|" + bagReceipt});
        ++number;
        std::map<int32_t, std::string> expected = {{number, Delayed(number, "hx_vitka_gem_bag", bagReceipt)}};
        EXPECT_EQ(Orders(), expected);
        ExpectStillWaiting();

        Answer(28, c.outcome, 0.0f, c.receipt);
        ExpectTold(c.told);
        if (c.outcome == 0.0f) {
            ++number;
            expected[number] = Normal(number, "gems_rain", c.receipt);
        }
        EXPECT_EQ(Orders(), expected);
        m_app->GetShared()->DeleteVariablesWithPrefix("order_");
    }
}

// Two receipts built so that the 64-bit fingerprints the build before this one saved some receipts by
// are equal: the second is a payment of its own, told and ordered.
TEST_F(PurchaseWordsTest, ReceiptsWithOneFingerprintAreToldApart)
{
    Open();
    Answer(28, 0.0f, 0.0f, "RECEIPT-466e629e3aeae714");
    ExpectTold(kBagBought);
    Open();
    Answer(28, 0.0f, 0.0f, "RECEIPT-64804eadf8bf90d3");
    ExpectTold(kBagBought);
    EXPECT_EQ(Orders(), (std::map<int32_t, std::string>{{1, Normal(1, "gems_bag", "RECEIPT-466e629e3aeae714")},
                                                        {2, Normal(2, "gems_bag", "RECEIPT-64804eadf8bf90d3")}}));
}

// Gem Rain was bought with a receipt text that the bag's purchase then brings too: it could be Gem
// Rain's result again or the bag's own, so it is kept; the history lists both products with it, and
// the bag is told and ordered.
TEST_F(PurchaseWordsTest, OneReceiptTextForTwoProductsIsSettledByTheHistory)
{
    OpenRain();
    Answer(28, 0.0f, 0.0f, "SHARED");
    ExpectTold(kRainBought);
    Open();
    Answer(28, 0.0f, 0.0f, "SHARED");
    ExpectStillWaiting();
    ListHistory({"hx_vitka_gem_rain|SHARED", "hx_vitka_gem_bag|SHARED"});
    ExpectTold(kBagBought);
    EXPECT_EQ(Orders(), (std::map<int32_t, std::string>{{1, Normal(1, "gems_rain", "SHARED")},
                                                        {2, Normal(2, "gems_bag", "SHARED")}}));
    EXPECT_TRUE(PurchaseStarts("hx_vitka_gem_chest"));
}

// The ledger's ids reach the largest a record's id holds: the next purchase's id runs round to the
// smallest free one, and the purchase is read back at the next start, the platform's word on it again
// ordering nothing.
TEST_F(PurchaseWordsTest, IdsRunRoundPastTheLargest)
{
    VariantDB lastRun;
    lastRun.GetVar(PurchaseLedger::kSavedLedgerVar)->SetString("4294967295|declined|hx_vitka_gem_chest|||\n");
    ASSERT_TRUE(lastRun.Save("save.dat"));
    Restart();
    Open();
    Answer(28, 0.0f, 0.0f, "bag receipt");
    ExpectTold(kBagBought);
    ASSERT_NE(Manager().GetLedger().Find(1u), nullptr);
    EXPECT_EQ(Manager().GetLedger().Find(1u)->productId, "hx_vitka_gem_bag");
    Restart();
    ASSERT_NE(Manager().GetLedger().Find(1u), nullptr) << Manager().GetLedger().Serialize();
    ASSERT_NE(Manager().GetLedger().Find(4294967295u), nullptr) << Manager().GetLedger().Serialize();
    Answer(28, 0.0f, 0.0f, "bag receipt");
    EXPECT_EQ(Orders(), (std::map<int32_t, std::string>{{1, Normal(1, "gems_bag", "bag receipt")}}));
}

// A purchase the platform answers "pending" holds buying up only until it lapses, in this run or after
// a restart, never longer.
TEST_F(PurchaseWordsTest, APendingPurchaseLapsesToo)
{
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "after a restart" : "in this run");
        // On a client that bought nothing before: a lapsed purchase could take the pending word.
        ASSERT_TRUE(VariantDB().Save("save.dat"));
        Restart();
        Open();
        Answer(28, 0.0f, 5.0f, "pending");
        ExpectTold("`oBag of Gems purchase process is pending. You'll be notified once your purchase is processed.");
        if (restart)
            Restart();
        EXPECT_FALSE(PurchaseStarts("hx_vitka_gem_rain"));
        LetThePurchaseLapse();
        EXPECT_TRUE(PurchaseStarts("hx_vitka_gem_rain"));
        // The decline could be the lapsed purchase's: the new one stops holding buying up, and its
        // screen hears the failure reply.
        Answer(28, 2.0f, 0.0f, "declined");
        EXPECT_FALSE(Manager().IsPurchaseOpen());
        RunFor(3100);
        ExpectTold(kTryAgain);
    }
}

}  // namespace
