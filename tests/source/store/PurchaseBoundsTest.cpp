// The purchase ledger at its bounds and after a run of the earlier version, through the purchase
// screen, the platform's answers as the frame loop delivers them and save.dat: a payment the history
// finished and the ledger forgot is still known to a list asked before the finish; a kept answer at
// the bound makes the room for the order that settles it; a lapsed purchase forgotten past the size
// may still own a word naming its product; a ledger the earlier version wrote is checked with the
// history, and an entry it may have dropped is no sure word of a purchase read back; a list owed
// before a run of the earlier version is still owed after it, as is a payment's finish. A hostile
// save.dat loses no paid receipt beside what it adds, and the earlier version reads every payment
// ordered here. Past the finished payments it remembers, a purchase is refused while a list owed may
// name them; a purchase told it is being checked is not forgotten past the ledger's size before the
// player hears its outcome, and the finished payments remembered outlast a run of the earlier version.
#include "engine/platform/PurchaseRequests.h"
#include "tests/source/store/PurchaseScreenTest.h"
#include "tests/support/game/EarlierPurchaseSave.h"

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

    // What the earlier version reads of save.dat as it is now, at its start after a downgrade.
    static testsupport::EarlierPurchases SaveAsTheEarlierVersionReadsIt()
    {
        VariantDB saved;
        EXPECT_TRUE(saved.Load("save.dat"));
        return testsupport::ReadAsEarlierVersion(saved);
    }
};

// More sales than the ledger keeps are listed, ordered and finished: the ledger forgets the oldest,
// and asks the history once for them, not again for every record past its size while that list is
// awaited. The orders reach the game server; a copy of the list, asked before the finishes reached
// the platform, comes after, and again after a restart: no sale is ordered again.
TEST_F(PurchaseBoundsTest, AFinishedPaymentTheLedgerForgotIsKnownToALaterList)
{
    const size_t sales = PurchaseLedger::kMaxRecords + 16;
    RequestsOf(OS_MESSAGE_IAP_HISTORY);
    ListSales(sales);
    EXPECT_EQ(OrderCount(), sales);
    EXPECT_LE(RequestsOf(OS_MESSAGE_IAP_HISTORY), 1) << "asked at most once past the ledger's size";
    m_app->GetShared()->DeleteVariablesWithPrefix("order_");
    ListSales(sales);
    EXPECT_EQ(OrderCount(), 0u) << "the late list orders nothing again";
    Restart();
    // (save.dat still holds the orders the server has taken since.)
    m_app->GetShared()->DeleteVariablesWithPrefix("order_");
    ListSales(sales);
    EXPECT_EQ(OrderCount(), 0u) << "nor after a restart";
}

// Purchases lapse one after the other, and an answer each could be the word of any of them is kept:
// the kept answers fill the ledger to its bound, the lapsed purchases forgotten. The history names the
// first of them, of a product no purchase the ledger holds is of: its kept answer makes the room for
// its order, so the payment is ordered rather than dropped with its kept answer. A sale of the same
// product listed before it, which the full ledger could not take, keeps the product unfinished: the
// platform finishes every listed payment of a product.
TEST_F(PurchaseBoundsTest, AtTheBoundAKeptAnswerMakesTheRoomForItsOrder)
{
    LapseBags(1);
    for (size_t i = 0; i <= PurchaseLedger::kMaxHeldRecords; ++i) {
        LapseByAFailure("hx_vitka_gem_bag", "gems_bag");
        Answer(28, 0.0f, 0.0f, "receipt " + std::to_string(i));
    }
    ASSERT_TRUE(Logged("The purchase ledger is at its bound of 128 records it cannot forget"));
    ASSERT_EQ(OrderCount(), 0u);
    RequestsOf(OS_MESSAGE_IAP_FINISH_ITEM);
    // The full ledger cannot take a sale of the chest; then the kept answer's entry.
    Answer(45, 0.0f, 0.0f, "hx_vitka_gem_chest|chest sale");
    Answer(45, 0.0f, 0.0f, "hx_vitka_gem_chest|receipt 0");
    EXPECT_EQ(OrderCount(), 1u);
    const auto& records = Manager().GetLedger().Records();
    EXPECT_TRUE(std::none_of(records.begin(), records.end(), [](const PurchaseLedger::Record& r) {
        return r.state == PurchaseState::Unsettled && r.receiptKey == PurchaseLedger::ReceiptKey("receipt 0");
    })) << "its kept answer is settled";
    RunFor(100);
    Answer(45, -1.0f, 0.0f, "");
    EXPECT_EQ(RequestsOf(OS_MESSAGE_IAP_FINISH_ITEM), 0) << "the chest sale is left for the platform to list again";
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

// A list nobody awaits names a bag payment the ledger could take for neither of two lapsed purchases;
// the session asks the history while that list is being read, so the next end is that list's, not the
// asked one's, and settles nothing it did not name: the payment still holds the bag unfinished when a
// bag sale is taken, until the asked list ends complete without it.
TEST_F(PurchaseBoundsTest, AnEndTheLedgerTakesForAnotherListsLetsNoHeldPaymentGo)
{
    LapseBags(2);
    Answer(45, 0.0f, 0.0f, "hx_vitka_gem_bag");
    ASSERT_TRUE(Logged("could be the word of several purchases; it settles none"));
    Manager().SyncPurchases();
    Answer(45, -1.0f, 0.0f, "");
    ASSERT_TRUE(Logged("which was being read when the history was asked"));
    Answer(45, 0.0f, 0.0f, "hx_vitka_gem_bag|sale 0");
    RunFor(100);
    EXPECT_EQ(OrderCount(), 1u) << "the sale is ordered";
    EXPECT_EQ(RequestsOf(OS_MESSAGE_IAP_FINISH_ITEM), 0) << "the payment left untaken is not finished with it";
    Answer(45, -1.0f, 0.0f, "");
    Answer(45, 0.0f, 0.0f, "hx_vitka_gem_bag|sale 0");
    RunFor(100);
    EXPECT_EQ(RequestsOf(OS_MESSAGE_IAP_FINISH_ITEM), 1) << "the complete list named it no more";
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

// Lapsed purchases fill the ledger past its size, and the oldest, chests, are forgotten. A chest
// purchase then waits, the only chest the ledger holds: neither a history entry of a chest's payment
// nor a chest's cancel is surely its word (either may be a forgotten one's), so its screen hears
// neither, and the payment is ordered all the same.
TEST_F(PurchaseBoundsTest, AForgottenLapsedPurchaseMayOwnAWordOfItsProduct)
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
        ASSERT_GT(Manager().GetLedger().ForgottenLapsed(), 0u);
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

// save.dat was last written by the earlier version, which kept a payment of the bag and left a chest
// purchase open, and dropped what it could not hold: the start asks the history. Its entry of a chest
// payment may be one the earlier version dropped, so it is no sure word of the chest purchase: the
// failure that comes then may be the chest's own, and a bag purchase started since is not told it.
TEST_F(PurchaseBoundsTest, ALedgerTheEarlierVersionWroteIsCheckedWithTheHistory)
{
    VariantDB lastRun;
    lastRun.GetVar(PurchaseLedger::kSavedLedgerVar)
        ->SetString("1|ordered|hx_vitka_gem_bag|" + PurchaseLedger::EarlierReceiptKey("bag receipt") + "\n");
    lastRun.GetVar(PurchaseLedger::kSavedOpenPurchaseVar)->SetString("hx_vitka_gem_chest");
    ASSERT_TRUE(lastRun.Save("save.dat"));
    RequestsOf(OS_MESSAGE_IAP_HISTORY);
    Restart();
    EXPECT_EQ(RequestsOf(OS_MESSAGE_IAP_HISTORY), 1) << "the history asked at the start";
    EXPECT_TRUE(Logged("The saved purchases were written by an earlier version"));
    Answer(45, 0.0f, 0.0f, "hx_vitka_gem_bag|bag receipt");
    Answer(45, 0.0f, 0.0f, "hx_vitka_gem_chest|dropped receipt");
    Answer(45, -1.0f, 0.0f, "");
    EXPECT_EQ(OrderCount(), 1u) << "the chest's payment is ordered, the bag's has its order";
    ASSERT_TRUE(PurchaseStarts("hx_vitka_gem_bag"));
    Answer(28, 1.0f, 0.0f, "cancelled");
    EXPECT_EQ(Find("pop_up_text"), nullptr) << "the bag's screen is not told a failure that may be the chest's";

    // This version's own ledger is not taken for the earlier version's.
    Restart();
    EXPECT_EQ(CountLogged("The saved purchases were written by an earlier version"), 1u);
}

// save.dat holds a paid receipt the platform may list again, beside what a damaged or hostile save
// adds round it: more records than the ledger holds before it, its id said twice, or the ledger's
// remembered finishes after such a flood. The start keeps the paid receipt (or the finish it
// remembers), so the history listing it orders nothing a second time.
TEST_F(PurchaseBoundsTest, APaidReceiptInAHostileSaveIsKeptBesideWhatIsLeftOut)
{
    const std::string bag = "hx_vitka_gem_bag";
    std::string flood;
    for (size_t i = 1; i <= PurchaseLedger::kMaxHeldRecords + 8; ++i)
        flood += std::to_string(i) + "|declined|" + bag + "|\n";
    const std::string paid = "|ordered|" + bag + "|" + PurchaseLedger::EarlierReceiptKey("bag receipt") + "\n";
    struct Case {
        const char* what;
        std::string saved;
    };
    const Case cases[] = {
        {"alone", "1" + paid + "form|2\n"},
        {"past more records than the ledger holds", flood + "9000" + paid + "form|2\n"},
        {"under an id said twice", "5|declined|" + bag + "|\n5" + paid + "form|2\n"},
        {"as a finish remembered after a flood of records",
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

// The earlier version's save.dat names a purchase by the longest id it wrote, nine digits. A bag
// bought here after the upgrade is ordered, and save.dat keeps its receipt in the earlier version's
// form: the earlier version, after a downgrade, knows it has its order.
TEST_F(PurchaseBoundsTest, APaymentAfterTheEarlierVersionsLargestIdIsOneItReads)
{
    VariantDB lastRun;
    lastRun.GetVar(PurchaseLedger::kSavedLedgerVar)->SetString("999999999|declined|hx_vitka_gem_bag|\n");
    ASSERT_TRUE(lastRun.Save("save.dat"));
    Restart();
    ListHistory({});
    Open();
    Answer(28, 0.0f, 0.0f, "bag receipt");
    EXPECT_EQ(TextOf(Find("pop_up_text")), kBagBought);
    RunFor(600);
    ClosePopUp();
    ASSERT_EQ(OrderCount(), 1u);
    EXPECT_TRUE(SaveAsTheEarlierVersionReadsIt().Knows(PurchaseLedger::EarlierReceiptKey("bag receipt")))
        << "the earlier version knows the bag's payment";
}

// A bag's payment is ordered, bought on its screen or listed by the history (and then finished at the
// platform). A list asked before the finish may still name it; the earlier version, after a downgrade,
// knows a paid receipt only by its line in save.dat, in its form, and orders again one it does not know.
// Either way the bag's receipt is one it reads.
TEST_F(PurchaseBoundsTest, EveryPaymentOrderedIsOneTheEarlierVersionReads)
{
    struct Case {
        const char* what;
        bool listed;
    };
    const Case cases[] = {{"bought on its screen", false}, {"listed by the history", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(VariantDB().Save("save.dat"));
        Restart();
        m_app->GetShared()->DeleteVariablesWithPrefix("order_");
        if (c.listed) {
            AskHistoryListing({"hx_vitka_gem_bag|bag receipt"});
        } else {
            Open();
            Answer(28, 0.0f, 0.0f, "bag receipt");
            EXPECT_EQ(TextOf(Find("pop_up_text")), kBagBought);
            RunFor(600);
            ClosePopUp();
        }
        RunFor(100);
        ASSERT_EQ(OrderCount(), 1u);
        EXPECT_TRUE(SaveAsTheEarlierVersionReadsIt().Knows(PurchaseLedger::EarlierReceiptKey("bag receipt")))
            << "the earlier version knows the bag's payment";
    }
}

// A start asks the history, whose list is late; a bag purchase is paid by an item state, without its
// receipt. The game then runs the earlier version, which drops the ledger's lines saying a list is
// owed, and this one again: the late list's end, asked before the payment, comes, and the bag's item
// state is said again. That end settles nothing it does not name, so the item state is the payment
// said again, not a new one: one order.
TEST_F(PurchaseBoundsTest, AListOwedBeforeARunOfTheEarlierVersionIsStillOwedAfterIt)
{
    VariantDB lastRun;
    lastRun.GetVar(PurchaseLedger::kSavedLedgerVar)->SetString("");
    ASSERT_TRUE(lastRun.Save("save.dat"));
    RequestsOf(OS_MESSAGE_IAP_HISTORY);
    Restart();
    ASSERT_EQ(RequestsOf(OS_MESSAGE_IAP_HISTORY), 1) << "the history asked at the start";
    Open();
    Answer(29, 0.0f, 0.0f, "hx_vitka_gem_bag");
    RunFor(600);
    ClosePopUp();
    ASSERT_EQ(OrderCount(), 1u);

    VariantDB saved;
    ASSERT_TRUE(saved.Load("save.dat"));
    testsupport::WriteAsEarlierVersion(testsupport::ReadAsEarlierVersion(saved), saved);
    ASSERT_TRUE(saved.Save("save.dat"));
    Restart();
    m_app->GetShared()->DeleteVariablesWithPrefix("order_");
    Answer(45, -1.0f, 0.0f, "");
    Answer(29, 0.0f, 0.0f, "hx_vitka_gem_bag");
    RunFor(100);
    EXPECT_EQ(OrderCount(), 0u) << "the payment said again is not ordered again";
}

// A bag's sale is listed by the history, ordered and finished at the platform, which says it no more.
// The game then runs the earlier version, which drops the ledger's mark of that finish, and this one
// again, whose start asks the history, which is slow to come. A bag's item state then is no payment
// said again: it is the word of the bag purchase that waits, asked after the restart on its screen or
// left open by the earlier version, and ordered as such; the next purchase is not refused.
TEST_F(PurchaseBoundsTest, AFinishOutlastsARunOfTheEarlierVersion)
{
    struct Case {
        const char* what;
        bool leftOpen;
    };
    const Case cases[] = {{"asked on its screen after the restart", false}, {"left open by the earlier version", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(VariantDB().Save("save.dat"));
        Restart();
        AskHistoryListing({"hx_vitka_gem_bag|sale receipt"});
        RunFor(100);
        ASSERT_EQ(OrderCount(), 1u);

        VariantDB saved;
        ASSERT_TRUE(saved.Load("save.dat"));
        testsupport::EarlierPurchases earlier = testsupport::ReadAsEarlierVersion(saved);
        ASSERT_TRUE(earlier.Knows(PurchaseLedger::EarlierReceiptKey("sale receipt")));
        if (c.leftOpen)
            earlier.openProduct = "hx_vitka_gem_bag";
        testsupport::WriteAsEarlierVersion(earlier, saved);
        ASSERT_TRUE(saved.Save("save.dat"));
        RequestsOf(OS_MESSAGE_IAP_HISTORY);
        Restart();
        // (save.dat still holds the sale's order, which the server has taken since.)
        m_app->GetShared()->DeleteVariablesWithPrefix("order_");
        ASSERT_EQ(RequestsOf(OS_MESSAGE_IAP_HISTORY), 1) << "the history asked at the start";
        if (!c.leftOpen)
            Open();
        Answer(29, 0.0f, 0.0f, "hx_vitka_gem_bag");
        if (!c.leftOpen) {
            EXPECT_EQ(TextOf(Find("pop_up_text")), kBagBought) << "the item state is its purchase's word";
            RunFor(600);
            ClosePopUp();
        }
        RunFor(100);
        EXPECT_EQ(OrderCount(), 1u) << "the bag bought is ordered";
        EXPECT_TRUE(PurchaseStarts("hx_vitka_gem_rain")) << "no purchase waits";
        ClosePopUp();
    }
}

// A list is asked for and comes late; a second ask's list names more sales than the ledger remembers
// finished payments past its size, and orders them. Forgetting one more would lose a receipt the late
// list may name: a new purchase is refused for that bound, with a log line and the player told, rather
// than the oldest forgotten. The late list then orders no sale again. Its end comes while none is
// awaited (it may be a list said twice), so buying is free again only once every list asked has ended:
// after a restart, whose history read ends the earlier run's lists.
TEST_F(PurchaseBoundsTest, PastTheFinishedPaymentsItRemembersALateListOrdersNothingAgain)
{
    const size_t sales = PurchaseLedger::kMaxRememberedPayments + PurchaseLedger::kMaxRecords + 16;
    Manager().SyncPurchases();
    Manager().SyncPurchases();
    ListSales(sales);
    ASSERT_EQ(OrderCount(), sales);
    EXPECT_EQ(Manager().GetLedger().RememberedPayments(), PurchaseLedger::kMaxRememberedPayments);
    EXPECT_EQ(Manager().GetLedger().RefusalOfNewPurchase(), PurchaseRefusal::RememberedFull);
    TakeRequests();
    Open("hx_vitka_gem_chest", "gems_chest", "Gem Chest");
    EXPECT_TRUE(PurchasesAsked().empty()) << "no purchase at the bound";
    EXPECT_EQ(TextOf(Find("pop_up_text")), "`oThe store still owes answers on your earlier purchases. You can buy "
                                           "again once they have come.``");
    EXPECT_TRUE(Logged("The purchase ledger remembers 512 finished payments, its bound"));
    ClosePopUp();

    m_app->GetShared()->DeleteVariablesWithPrefix("order_");
    ListSales(sales);
    EXPECT_EQ(OrderCount(), 0u) << "the late list orders no sale again";
    Restart();
    EXPECT_EQ(RequestsOf(OS_MESSAGE_IAP_HISTORY), 1) << "the history asked at the start";
    Answer(45, -1.0f, 0.0f, "");
    TakeRequests();
    Open("hx_vitka_gem_chest", "gems_chest", "Gem Chest");
    EXPECT_EQ(PurchasesAsked(), std::vector<std::string>{"hx_vitka_gem_chest"}) << "buying is free again";
}

// Gem Rain is bought a ledger's worth of times, its payments unfinished while the history does not
// answer; the bag is bought and ordered, and a second bag purchase's screen is told it is being checked,
// as an item state of the bag could be either's. That purchase lapses, and a purchase of the chest makes
// the ledger forget one record past its size: not the purchase being checked, whose outcome the player
// is still owed. The history then pays it: the console says so (not, as for a purchase forgotten, that
// it was not paid).
TEST_F(PurchaseBoundsTest, APurchaseToldItIsBeingCheckedIsNotForgottenUntilItsOutcomeIsTold)
{
    std::vector<std::string> entries;
    Manager().SyncPurchases();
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
    entries.push_back("hx_vitka_gem_bag|bag receipt 1");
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

// More sales than the ledger keeps are listed and ordered, and the ledger forgets the oldest. The game
// then runs the earlier version, which keeps fewer records and none of the payments remembered, and this
// one again: a copy of the list, asked before the finishes reached the platform, orders no sale again.
TEST_F(PurchaseBoundsTest, TheFinishedPaymentsRememberedOutlastARunOfTheEarlierVersion)
{
    const size_t sales = PurchaseLedger::kMaxRecords + 16;
    ListSales(sales);
    ASSERT_EQ(OrderCount(), sales);
    VariantDB saved;
    ASSERT_TRUE(saved.Load("save.dat"));
    testsupport::WriteAsEarlierVersion(testsupport::ReadAsEarlierVersion(saved), saved);
    ASSERT_TRUE(saved.Save("save.dat"));
    Restart();
    m_app->GetShared()->DeleteVariablesWithPrefix("order_");
    ListSales(sales);
    EXPECT_EQ(OrderCount(), 0u) << "the late list orders no sale again";
}

}  // namespace
