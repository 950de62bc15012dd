// save.dat cannot be written (a folder in its place, as a full disk refuses it) during a purchase,
// through the purchase screen and the platform's answers as the frame loop delivers them: a purchase
// whose record cannot be written does not go to the platform, and its screen says why; one bought while
// the writes fail is told and ordered, but finished at the platform only once save.dat holds its order,
// which the purchases write at their next try once the disk takes it; and where the game stops before
// that, the next start's purchase history orders it, once. A word the disk never took is one no start
// can tell was said: the player is told no outcome it may contradict. A finish the disk held back does not
// go out while a word that may be a payment of its product, left untaken at the ledger's bound or kept, waits
// for a list.
#include "engine/core/VariantDB.h"
#include "engine/platform/PurchaseRequests.h"
#include "source/store/PurchaseFlow.h"
#include "tests/source/store/PurchaseScreenTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kNotSaved =
    "`oYour purchases could not be saved, so nothing is bought. Free some space on the disk and try again.``";

class PurchaseFailedWriteTest : public PurchaseScreenTest {
protected:
    PurchaseFailedWriteTest() { StartStore(); }

    std::string SaveDat() const { return m_save.File("save.dat"); }
    void BlockSaveDat()
    {
        std::filesystem::remove_all(SaveDat());
        std::filesystem::create_directories(SaveDat() + "/in-the-way");
    }
    void FreeSaveDat() { std::filesystem::remove_all(SaveDat()); }

    // The game stops while save.dat cannot be written; the disk is freed, holding what it last took.
    void RestartWithSaveDatAsBefore(VariantDB& beforeTheFailure)
    {
        FreeSaveDat();
        ASSERT_TRUE(beforeTheFailure.Save("save.dat"));
        TakeRequests();
        Restart();
    }

    // The console lines that tell the outcome of a purchase of `productId` being checked.
    size_t OutcomesTold(const std::string& productId)
    {
        const std::vector<std::string> lines = ConsoleLines();
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find("The store confirmed your purchase of " + productId) != std::string::npos ||
                   line.find("The store says your purchase of " + productId) != std::string::npos;
        }));
    }

    // The pending orders save.dat holds, as the next start reads them.
    static size_t SavedOrders()
    {
        VariantDB saved;
        EXPECT_TRUE(saved.Load("save.dat"));
        size_t orders = 0;
        saved.RewindCursor();
        std::string name;
        while (saved.NextVariable(&name))
            orders += name.starts_with("order_") ? 1 : 0;
        return orders;
    }
};

// Once the disk takes it again, the next try writes save.dat, and buying is free again: the try at its
// time, or the player's next press, which the screen told them to make, at once.
TEST_F(PurchaseFailedWriteTest, APurchaseWhoseRecordCannotBeWrittenDoesNotStartAndItsScreenSaysWhy)
{
    for (const bool waits : {true, false}) {
        SCOPED_TRACE(waits ? "the next try at its time" : "the player's next press");
        BlockSaveDat();
        TakeRequests();
        Open();
        EXPECT_TRUE(PurchasesAsked().empty()) << "nothing asked of the platform";
        EXPECT_EQ(TextOf(Find("pop_up_text")), kNotSaved);
        ClosePopUp();
        FreeSaveDat();
        if (waits) {
            RunFor(PurchaseFlow::kWriteRetryMs + 100);
            EXPECT_TRUE(std::filesystem::is_regular_file(SaveDat()));
        }
        Open();
        EXPECT_EQ(PurchasesAsked(), std::vector<std::string>{"hx_vitka_gem_bag"});
        EXPECT_EQ(Find("pop_up_text"), nullptr);
        EXPECT_EQ(SavedOpenPurchase(), "hx_vitka_gem_bag");
        Answer(28, 2.0f, 0.0f, "declined");
        RunFor(600);
        ClosePopUp();
    }
}

TEST_F(PurchaseFailedWriteTest, APaymentToldWhileWritesFailIsFinishedOnlyOnceItsOrderIsOnTheDisk)
{
    for (const bool stops : {false, true}) {
        SCOPED_TRACE(stops ? "the game stops before the disk takes a write" : "the disk takes the next write");
        TakeRequests();
        Open();
        ASSERT_EQ(PurchasesAsked(), std::vector<std::string>{"hx_vitka_gem_bag"});
        VariantDB beforeTheFailure;
        ASSERT_TRUE(beforeTheFailure.Load("save.dat"));
        const size_t ordersBefore = Orders().size();

        BlockSaveDat();
        Answer(28, 0.0f, 0.0f, "bag receipt " + std::to_string(stops));
        EXPECT_EQ(TextOf(Find("pop_up_text")), kBagBought);
        RunFor(600);
        ClosePopUp();
        EXPECT_EQ(Orders().size(), ordersBefore + 1) << "ordered for the run";
        Manager().SyncPurchases();
        ListHistory({"hx_vitka_gem_bag|bag receipt " + std::to_string(stops)});
        RunFor(PurchaseFlow::kWriteRetryMs + 100);
        EXPECT_EQ(RequestsOf(OS_MESSAGE_IAP_FINISH_ITEM), 0) << "not finished while save.dat lacks its order";

        if (!stops) {
            FreeSaveDat();
            RunFor(PurchaseFlow::kWriteRetryMs + 100);
            EXPECT_EQ(SavedOrders(), ordersBefore + 1) << "the next try wrote the order";
            EXPECT_EQ(RequestsOf(OS_MESSAGE_IAP_FINISH_ITEM), 1) << "finished once its order is on the disk";
            Restart();
            AnswerEveryRequest({});
            EXPECT_EQ(Orders().size(), ordersBefore + 1) << "after a restart, as before it";
            continue;
        }
        // save.dat is as it was before the writes failed: the order never reached it, and the start
        // asks the history, which still lists the payment.
        FreeSaveDat();
        ASSERT_TRUE(beforeTheFailure.Save("save.dat"));
        TakeRequests();
        Restart();
        EXPECT_EQ(Orders().size(), ordersBefore) << "the order never reached save.dat";
        ListHistory({"hx_vitka_gem_bag|bag receipt 1"});
        const std::map<int32_t, std::string> orders = Orders();
        EXPECT_EQ(orders.size(), ordersBefore + 1);
        EXPECT_EQ(std::count_if(orders.begin(), orders.end(),
                                [](const auto& order) { return order.second.find("bag receipt 1") != std::string::npos; }),
                  1);
        EXPECT_EQ(RequestsOf(OS_MESSAGE_IAP_FINISH_ITEM), 1) << "finished once its order is on the disk";
        AnswerEveryRequest({});
        EXPECT_EQ(Orders().size(), ordersBefore + 1);
    }
}

// The bag is bought and ordered (its payment unfinished at the platform) and bought again; an item state
// of the bag could be either's, so the second purchase is checked, which save.dat holds. With the disk
// full, the platform answers it "already owned" naming no payment, and the game stops. The next start
// cannot tell that word from none: once the history lists no bag, the player is told neither that it was
// paid nor that it was not.
TEST_F(PurchaseFailedWriteTest, AnAlreadyOwnedAnswerTheDiskNeverTookIsToldNoOutcomeAfterTheRestart)
{
    Open();
    Answer(28, 0.0f, 0.0f, "bag receipt 1");
    ASSERT_EQ(TextOf(Find("pop_up_text")), kBagBought);
    RunFor(600);
    ClosePopUp();
    Open();
    Answer(29, 0.0f, 0.0f, "hx_vitka_gem_bag");
    ASSERT_EQ(TextOf(Find("statusMsg")), kBagChecked);
    VariantDB beforeTheFailure;
    ASSERT_TRUE(beforeTheFailure.Load("save.dat"));

    BlockSaveDat();
    Answer(28, 7.0f, 0.0f, "");
    EXPECT_EQ(TextOf(Find("pop_up_text")), kBagOwned);
    RestartWithSaveDatAsBefore(beforeTheFailure);
    ListHistory({"hx_vitka_gem_bag|bag receipt 1"});
    LetThePurchaseLapse();
    AnswerEveryRequest({});
    EXPECT_EQ(OutcomesTold("hx_vitka_gem_bag"), 0u);
    EXPECT_EQ(Orders().size(), 1u);
}

// With the disk full, a bag bought on another device is told by its item state and ordered for the run,
// and the game stops. At the next start another is bought elsewhere and ordered, and the bag is bought
// here: an item state of the bag could be either's, so the purchase is checked, and lapses. The history
// lists two bags, one of which may be the payment the disk never took: the purchase is not told it was
// paid, and each payment is ordered once.
TEST_F(PurchaseFailedWriteTest, APaymentTheDiskNeverTookIsNotToldAsTheNextStartsPurchase)
{
    VariantDB beforeTheFailure;
    ASSERT_TRUE(beforeTheFailure.Load("save.dat"));
    BlockSaveDat();
    Answer(29, 0.0f, 0.0f, "hx_vitka_gem_bag");
    EXPECT_EQ(Orders().size(), 1u) << "ordered for the run";
    RestartWithSaveDatAsBefore(beforeTheFailure);
    EXPECT_EQ(Orders().size(), 0u) << "the order never reached save.dat";

    Answer(29, 0.0f, 0.0f, "hx_vitka_gem_bag");
    EXPECT_EQ(Orders().size(), 1u);
    Open();
    Answer(29, 0.0f, 0.0f, "hx_vitka_gem_bag");
    ASSERT_EQ(TextOf(Find("statusMsg")), kBagChecked);
    LetThePurchaseLapse();
    ClosePopUp();
    ASSERT_GE(RequestsOf(OS_MESSAGE_IAP_HISTORY), 1);
    Answer(45, 0.0f, 0.0f, "hx_vitka_gem_bag|bag receipt 1");
    Answer(45, 0.0f, 0.0f, "hx_vitka_gem_bag|bag receipt 2");
    Answer(45, -1.0f, 0.0f, "");
    RunFor(PurchaseFlow::kMaxHistoryWaitMs);
    AnswerEveryRequest({});
    EXPECT_EQ(OutcomesTold("hx_vitka_gem_bag"), 0u);
    EXPECT_EQ(Orders().size(), 2u);
}

// A list names more chest sales than the ledger holds, each ordered, while the disk is full: their
// finish waits for the disk. An item state then tells of another chest sale, which the ledger, at its
// bound, leaves for the platform to tell again, and the history is asked. The disk takes writes again:
// the platform finishes every chest payment its lists showed, that sale's too once a list naming it is on
// its way, so the chest is finished only once a list asked after the item state has ended, its sale
// ordered and on the disk.
// A word the ledger could not take at its bound (an item state), or kept for the history (a result that
// names no product), may be a payment a list already on its way names: a finish of it sent before such a
// list is read would have the platform forget a payment a restart then loses.
TEST_F(PurchaseFailedWriteTest, AFinishHeldForTheDiskWaitsForAListAfterAWordLeftUntakenOrKept)
{
    struct Case {
        const char* name;
        size_t salesBefore;
        uint32_t wordType;
        float outcome;
        const char* wordText;
        const char* logged;
    };
    const Case cases[] = {
        {"an item state the bound left untaken", PurchaseLedger::kMaxHeldRecords, 29, 0.0f, "hx_vitka_gem_chest",
         "The purchase ledger is at its bound of 128 records it cannot forget"},
        {"a result naming no product, kept", 1, 28, 0.0f, "chest sale told by its word",
         "it is kept for the purchase history to settle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each from a first start.
        FreeSaveDat();
        Restart();
        std::vector<std::string> sales;
        for (size_t i = 0; i < c.salesBefore; ++i)
            sales.push_back(std::string("hx_vitka_gem_chest|") + c.name + " sale " + std::to_string(i));
        Manager().SyncPurchases();
        BlockSaveDat();
        ListHistory(sales);
        ASSERT_EQ(Orders().size(), sales.size());
        Answer(c.wordType, c.outcome, 0.0f, c.wordText);
        ASSERT_TRUE(Logged(c.logged));

        const auto finishesAndAsks = [this] {
            std::pair<int, int> counts;
            for (const OSMessage& request : TakeRequests()) {
                counts.first += request.m_type == OS_MESSAGE_IAP_FINISH_ITEM ? 1 : 0;
                counts.second += request.m_type == OS_MESSAGE_IAP_HISTORY ? 1 : 0;
            }
            return counts;
        };
        FreeSaveDat();
        RunFor(PurchaseFlow::kWriteRetryMs + 100);
        auto [finishes, asks] = finishesAndAsks();
        EXPECT_EQ(SavedOrders(), sales.size()) << "the next try wrote the orders";
        EXPECT_EQ(finishes, 0) << "not finished while the sale the word told may be on its way in a list";
        ASSERT_GE(asks, 1) << "the history asked after the word";

        sales.push_back("hx_vitka_gem_chest|chest sale told by its word");
        for (; asks > 0 && finishes == 0; --asks) {
            for (const std::string& entry : sales)
                Answer(45, 0.0f, 0.0f, entry);
            Answer(45, -1.0f, 0.0f, "");
            RunFor(100);
            const std::pair<int, int> after = finishesAndAsks();
            finishes = after.first;
            asks += after.second;
        }
        EXPECT_EQ(finishes, 1) << "finished once a list asked after the word has ended";
        EXPECT_EQ(SavedOrders(), sales.size()) << "its sale ordered, and on the disk, before the finish";
    }
}

}  // namespace
