// The purchase ledger at its bounds, through the purchase screen, the platform's answers as the frame
// loop delivers them and save.dat: a payment the ledger ordered is known to a list asked before its
// finish reached the platform, in this run and the next; a kept answer at the bound makes the room for
// the order that settles it; a payment left untaken keeps its product unfinished until a list asked
// after it ends; a lapsed purchase past the ledger's size may still own a word naming its product; a
// hostile save.dat loses no paid receipt beside what it adds; a purchase told it is being checked is not
// forgotten past the ledger's size before the player hears its outcome.
#include "engine/platform/PurchaseRequests.h"
#include "tests/source/store/PurchaseScreenTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class PurchaseBoundsTest : public PurchaseScreenTest {
protected:
    PurchaseBoundsTest() { StartStore(); }

    size_t OrderCount() { return Orders().size(); }

    // A list of sales made elsewhere, "hx_vitka_gem_bag|sale <i>" for i below `sales`, and its end.
    void ListSales(size_t sales)
    {
        for (size_t i = 0; i < sales; ++i)
            Answer(45, 0.0f, 0.0f, "hx_vitka_gem_bag|sale " + std::to_string(i));
        Answer(45, -1.0f, 0.0f, "");
    }

    // `count` purchases of the bag lapse unanswered: the first waits out its time, each other is
    // lapsed by a failure that may be any of theirs.
    void LapseBags(size_t count)
    {
        Open();
        LetThePurchaseLapse();
        ClosePopUp();
        for (size_t i = 1; i < count; ++i)
            LapseByAFailure("hx_vitka_gem_bag", "gems_bag");
    }

    // A purchase of `product` is lapsed by a failure that may be another's; its screen hears the
    // failure reply and closes.
    void LapseByAFailure(const std::string& product, const std::string& item)
    {
        Open(product, item);
        Answer(28, 2.0f, 0.0f, "declined");
        RunFor(IAPManager::kFakeReplyDelayMs + 100);
        ClosePopUp();
    }

    // The client asks the platform for its purchase history, which lists `entries`, and its end.
    void AskHistoryListing(const std::vector<std::string>& entries)
    {
        RequestsOf(OS_MESSAGE_IAP_HISTORY);
        Manager().SyncPurchases();
        ListHistory(entries);
    }
};

// More sales than the ledger keeps are listed, ordered and finished, while a second list, asked before
// the finishes reached the platform, is still to come: it names them all again, and no sale is ordered
// again. After a restart the platform, its finishes lost, lists them again: nor are they then.
TEST_F(PurchaseBoundsTest, APaymentTheLedgerOrderedIsKnownToALaterList)
{
    const size_t sales = PurchaseLedger::kMaxRecords + 16;
    Manager().SyncPurchases();
    Manager().SyncPurchases();
    RequestsOf(OS_MESSAGE_IAP_HISTORY);
    ListSales(sales);
    EXPECT_EQ(OrderCount(), sales);
    m_app->GetShared()->DeleteVariablesWithPrefix("order_");
    ListSales(sales);
    EXPECT_EQ(OrderCount(), 0u) << "the second list orders nothing again";
    Restart();
    // (save.dat still holds the orders the server has taken since.)
    m_app->GetShared()->DeleteVariablesWithPrefix("order_");
    Manager().SyncPurchases();
    ListSales(sales);
    EXPECT_EQ(OrderCount(), 0u) << "nor after a restart";
}

// Bought answers no purchase waits for are kept for the history, its product unknown, and fill the
// ledger to its bound of records it cannot forget, which the log line names; a purchase is refused for
// it, with the player told. The history's entries are still ordered (an order makes its record past that
// bound): a sale of the chest, and the first kept answer's payment, whose kept answer is settled. The
// answer the bound left untaken may be a chest's, which a list on its way may name: the chest is finished
// once a list asked after that answer has ended, and the kept answers the lists name no payment of are
// dropped.
TEST_F(PurchaseBoundsTest, AtTheHeldBoundAPurchaseIsRefusedAndTheHistoryIsStillOrdered)
{
    for (size_t i = 0; i <= PurchaseLedger::kMaxHeldRecords; ++i)
        Answer(28, 0.0f, 0.0f, "receipt " + std::to_string(i));
    ASSERT_TRUE(Logged("The purchase ledger is at its bound of 128 records it cannot forget"));
    ASSERT_EQ(OrderCount(), 0u);
    // The history asked for the kept answers, answered once they are listed below.
    const int asked = RequestsOf(OS_MESSAGE_IAP_HISTORY);
    Open("hx_vitka_gem_chest", "gems_chest", "Gem Chest");
    EXPECT_TRUE(PurchasesAsked().empty()) << "no purchase at the bound";
    EXPECT_EQ(TextOf(Find("pop_up_text")), "`oToo many of your purchases are waiting for the store's purchase history "
                                           "to settle them. You can buy again once it has.``");
    ClosePopUp();
    Answer(45, 0.0f, 0.0f, "hx_vitka_gem_chest|chest sale");
    Answer(45, 0.0f, 0.0f, "hx_vitka_gem_chest|receipt 0");
    EXPECT_EQ(OrderCount(), 2u);
    const auto& records = Manager().GetLedger().Records();
    EXPECT_TRUE(std::none_of(records.begin(), records.end(), [](const PurchaseLedger::Record& r) {
        return r.state == PurchaseState::Unsettled && r.receiptKey == PurchaseLedger::ReceiptKey("receipt 0");
    })) << "its kept answer is settled";
    RequestsOf(OS_MESSAGE_IAP_FINISH_ITEM);
    Answer(45, -1.0f, 0.0f, "");
    EXPECT_EQ(RequestsOf(OS_MESSAGE_IAP_FINISH_ITEM), 0) << "not while the answer left untaken may be a chest's";
    // The lists of the other asks, in the order asked, name the chest's payments, and none of the rest.
    int finishes = 0;
    int askedSince = 0;
    for (int list = 1; list < asked; ++list) {
        Answer(45, 0.0f, 0.0f, "hx_vitka_gem_chest|chest sale");
        Answer(45, 0.0f, 0.0f, "hx_vitka_gem_chest|receipt 0");
        Answer(45, -1.0f, 0.0f, "");
        for (const OSMessage& request : TakeRequests()) {
            finishes += request.m_type == OS_MESSAGE_IAP_FINISH_ITEM ? 1 : 0;
            askedSince += request.m_type == OS_MESSAGE_IAP_HISTORY ? 1 : 0;
        }
    }
    EXPECT_EQ(finishes, 1) << "the chest, once a list asked after the answer left untaken has ended";
    for (; askedSince > 0; --askedSince)
        Answer(45, -1.0f, 0.0f, "");
    AnswerEveryRequest({});
    EXPECT_EQ(OrderCount(), 2u);
    EXPECT_GT(CountLogged("is named by no entry of the purchase history"), 100u);
    TakeRequests();
    Open("hx_vitka_gem_chest", "gems_chest", "Gem Chest");
    EXPECT_EQ(PurchasesAsked(), std::vector<std::string>{"hx_vitka_gem_chest"}) << "buying is free again";
}

// Two bag purchases lapse; a list names a bag payment without its receipt, which could be either's
// word, so the ledger takes neither and the payment is left for the platform to list again. Its list
// ends; a list asked before it then comes late, with a bag sale the ledger takes: the platform
// finishes every bag payment any list showed, so the bag is not finished while the one left waits,
// though its list's end has passed.
TEST_F(PurchaseBoundsTest, APaymentLeftUntakenKeepsItsProductUnfinishedPastItsListsEnd)
{
    LapseBags(2);
    Answer(45, 0.0f, 0.0f, "hx_vitka_gem_bag");
    ASSERT_TRUE(Logged("could be the word of several purchases; it settles none"));
    RequestsOf(OS_MESSAGE_IAP_FINISH_ITEM);
    Answer(45, -1.0f, 0.0f, "");
    Answer(45, 0.0f, 0.0f, "hx_vitka_gem_bag|sale 0");
    Answer(45, -1.0f, 0.0f, "");
    RunFor(100);
    EXPECT_EQ(OrderCount(), 1u) << "the sale is ordered";
    EXPECT_EQ(RequestsOf(OS_MESSAGE_IAP_FINISH_ITEM), 0) << "the payment left untaken is not finished with it";
}

// A list the session asked for names a bag payment the ledger could take for neither of two lapsed
// purchases; the session asks the history again while that list is being read, so the next end is that
// list's, asked before the payment was seen, and settles nothing it did not name: the payment still
// holds the bag unfinished when a bag sale is taken, until the list asked after it ends without it.
TEST_F(PurchaseBoundsTest, AnEndOfAListAskedBeforeAHeldPaymentLetsItNotGo)
{
    LapseBags(2);
    Manager().SyncPurchases();
    Answer(45, 0.0f, 0.0f, "hx_vitka_gem_bag");
    ASSERT_TRUE(Logged("could be the word of several purchases; it settles none"));
    Manager().SyncPurchases();
    Answer(45, -1.0f, 0.0f, "");
    Answer(45, 0.0f, 0.0f, "hx_vitka_gem_bag|sale 0");
    RunFor(100);
    EXPECT_EQ(OrderCount(), 1u) << "the sale is ordered";
    EXPECT_EQ(RequestsOf(OS_MESSAGE_IAP_FINISH_ITEM), 0) << "the payment left untaken is not finished with it";
    Answer(45, -1.0f, 0.0f, "");
    Answer(45, 0.0f, 0.0f, "hx_vitka_gem_bag|sale 0");
    RunFor(100);
    EXPECT_EQ(RequestsOf(OS_MESSAGE_IAP_FINISH_ITEM), 1) << "the list asked after it named it no more";
}

// The purchase screen asks for its bag to be finished with a history read, as it does on one platform
// once the order is recorded. That list names a bag payment the ledger could take for neither of two
// lapsed purchases, left for the platform to list again; as the platform finishes every listed bag
// payment at once, the finish waits past the list's end (else that payment would be finished
// unordered), and goes once a complete list asked since names the payment no more.
TEST_F(PurchaseBoundsTest, AFinishAskedWithAHistoryReadWaitsWhileAListedPaymentOfItsProductIsHeld)
{
    LapseBags(2);
    const auto finishes = [this] {
        std::vector<std::string> products;
        for (const OSMessage& request : TakeRequests()) {
            if (request.m_type == OS_MESSAGE_IAP_FINISH_ITEM)
                products.push_back(request.m_string);
        }
        return products;
    };
    finishes();
    Manager().SyncAndFinishItem("hx_vitka_gem_bag");
    Answer(45, 0.0f, 0.0f, "hx_vitka_gem_bag");
    ASSERT_TRUE(Logged("could be the word of several purchases; it settles none"));
    Answer(45, -1.0f, 0.0f, "");
    RunFor(100);
    EXPECT_EQ(finishes(), std::vector<std::string>{}) << "the bag payment left untaken is not finished with it";
    EXPECT_TRUE(Logged("The finish of hx_vitka_gem_bag waits: a listed payment of it is still held unfinished"));

    AskHistoryListing({});
    RunFor(100);
    EXPECT_EQ(finishes(), std::vector<std::string>{"hx_vitka_gem_bag"}) << "nothing holds it any more";
    RunFor(100);
    EXPECT_EQ(finishes(), std::vector<std::string>{}) << "finished once";
}

// Lapsed purchases fill the ledger past its size, the oldest of them chests, and none is forgotten (a
// late word of each may still come). A chest purchase then waits: neither a history entry of a chest's
// payment nor a chest's cancel is surely its word (either may be a lapsed one's), so its screen hears
// neither, and the payment is ordered all the same.
TEST_F(PurchaseBoundsTest, ALapsedPurchasePastTheLedgersSizeMayOwnAWordOfItsProduct)
{
    struct Case {
        const char* what;
        float state;
        const char* entry;
    };
    const Case cases[] = {{"a history entry", 0.0f, "hx_vitka_gem_chest|late receipt"},
                          {"a cancel", 1.0f, "hx_vitka_gem_chest"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(VariantDB().Save("save.dat"));
        Restart();
        m_app->GetShared()->DeleteVariablesWithPrefix("order_");
        LapseBags(1);
        for (size_t i = 0; i < 4; ++i)
            LapseByAFailure("hx_vitka_gem_chest", "gems_chest");
        for (size_t i = 0; i < PurchaseLedger::kMaxRecords; ++i)
            LapseByAFailure("hx_vitka_gem_bag", "gems_bag");
        ASSERT_GT(Manager().GetLedger().Records().size(), PurchaseLedger::kMaxRecords);
        Open("hx_vitka_gem_chest", "gems_chest");
        const uint32_t chest = Manager().GetLedger().Watched();
        ASSERT_NE(chest, 0u);
        if (c.state == 0.0f)
            Answer(45, 0.0f, 0.0f, c.entry);
        else
            Answer(29, c.state, 0.0f, c.entry);
        EXPECT_EQ(Find("pop_up_text"), nullptr) << "its screen is told nothing";
        const PurchaseLedger::Record* record = Manager().GetLedger().Find(chest);
        ASSERT_NE(record, nullptr);
        EXPECT_NE(record->state, PurchaseState::Declined);
        EXPECT_EQ(OrderCount(), c.state == 0.0f ? 1u : 0u);
        ClosePopUp();
    }
}

// save.dat holds a paid receipt the platform may list again, beside what a damaged or hostile save
// adds round it: more records than the ledger holds before it, its id said twice, or, as the build before
// this one wrote it, a payment it forgot past its size after such a flood. The start keeps the paid
// receipt, so the history listing it orders nothing a second time.
TEST_F(PurchaseBoundsTest, APaidReceiptInAHostileSaveIsKeptBesideWhatIsLeftOut)
{
    const std::string bag = "hx_vitka_gem_bag";
    std::string flood;
    for (size_t i = 1; i <= PurchaseLedger::kMaxHeldRecords + 8; ++i)
        flood += std::to_string(i) + "|declined|" + bag + "|||\n";
    const std::string paid = "|ordered|" + bag + "|" + PurchaseLedger::ReceiptKey("bag receipt") + "||\n";
    struct Case {
        const char* what;
        std::string saved;
    };
    const Case cases[] = {
        {"alone", "1" + paid},
        {"past more records than the ledger holds", flood + "9000" + paid},
        {"under an id said twice", "5|declined|" + bag + "|||\n5" + paid},
        {"as a payment the build before forgot, after a flood of records",
         flood + "paid-forgotten|" + bag + "|" + PurchaseLedger::ReceiptKey("bag receipt") + "\nform|2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VariantDB lastRun;
        lastRun.GetVar(PurchaseLedger::kSavedLedgerVar)->SetString(c.saved);
        ASSERT_TRUE(lastRun.Save("save.dat"));
        Restart();
        m_app->GetShared()->DeleteVariablesWithPrefix("order_");
        AskHistoryListing({bag + "|bag receipt"});
        EXPECT_EQ(OrderCount(), 0u) << "the bag's payment has its order already";
    }
}

// Gem Rain is bought a ledger's worth of times, its payments unfinished at the platform, which lists them
// at each ask; the bag is bought and ordered, and a second bag purchase's screen is told it is being
// checked, as an item state of the bag could be either's. That purchase lapses, and a purchase of the
// chest makes the ledger forget one record past its size: not the purchase being checked, whose outcome
// the player is still owed. The history then pays it: the console says so (not, as for a purchase
// forgotten, that it was not paid).
TEST_F(PurchaseBoundsTest, APurchaseToldItIsBeingCheckedIsNotForgottenUntilItsOutcomeIsTold)
{
    std::vector<std::string> entries;
    for (size_t i = 0; i < PurchaseLedger::kMaxRecords; ++i) {
        Open("hx_vitka_gem_rain", "gems_rain", "Gem Rain");
        Answer(28, 0.0f, 0.0f, "rain receipt " + std::to_string(i));
        RunFor(600);
        ClosePopUp();
        entries.push_back("hx_vitka_gem_rain|rain receipt " + std::to_string(i));
    }
    Open();
    Answer(28, 0.0f, 0.0f, "bag receipt 1");
    RunFor(600);
    ClosePopUp();
    entries.push_back("hx_vitka_gem_bag|bag receipt 1");
    AnswerEveryRequest(entries);
    Open();
    Answer(29, 0.0f, 0.0f, "hx_vitka_gem_bag");
    ASSERT_EQ(TextOf(Find("statusMsg")), "`oThe store's answer on Bag of Gems is being checked with your purchase "
                                         "history. You'll be told once it is settled.``");
    LetThePurchaseLapse();
    ClosePopUp();
    Open("hx_vitka_gem_chest", "gems_chest", "Gem Chest");
    Answer(28, 2.0f, 0.0f, "declined");
    RunFor(600);
    ClosePopUp();
    const auto told = [&](const std::string& text) {
        const std::vector<std::string> lines = ConsoleLines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_EQ(told("The store says your purchase of hx_vitka_gem_bag was not paid"), 0);
    entries.push_back("hx_vitka_gem_bag|bag receipt 2");
    RequestsOf(OS_MESSAGE_IAP_HISTORY);
    Manager().SyncPurchases();
    for (const std::string& entry : entries)
        Answer(45, 0.0f, 0.0f, entry);
    Answer(45, -1.0f, 0.0f, "");
    EXPECT_EQ(told("The store confirmed your purchase of hx_vitka_gem_bag"), 1);
    EXPECT_EQ(told("The store says your purchase of hx_vitka_gem_bag was not paid"), 0);
    EXPECT_EQ(OrderCount(), PurchaseLedger::kMaxRecords + 2);
}

}  // namespace
