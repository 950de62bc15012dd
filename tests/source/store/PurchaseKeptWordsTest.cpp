// The words the purchase history is to settle, through the purchase screen, the platform's answers as
// the frame loop delivers them and save.dat: a kept word outlasts a restart and is asked of the
// history at the start; an unanswered history request is asked again past its deadline and at a
// world entered, while the screen says the purchase is being checked and fakes no failure; a lapsed
// purchase a complete history does not pay takes no later word; a purchase told bought whose order
// never reached save.dat is ordered when the platform says it again after the restart; a ledger the
// history emptied asks nothing at the next start.
#include "engine/platform/PurchaseRequests.h"
#include "source/store/PurchaseOrderRecord.h"
#include "tests/source/store/PurchaseScreenTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

class PurchaseKeptWordsTest : public PurchaseScreenTest {
protected:
    PurchaseKeptWordsTest() { StartStore(); }

    // The bag is bought and ordered (its payment unfinished at the platform), and bought again: the
    // platform's item state of the bag could be either's word, so it is kept and the history asked.
    void KeepAnItemStateOfTheBag()
    {
        Open();
        Answer(28, 0.0f, 0.0f, "bag receipt 1");
        ExpectTold(kBagBought);
        ASSERT_EQ(Orders().size(), 1u);
        Open();
        RequestsOf(OS_MESSAGE_IAP_HISTORY);
        Answer(29, 0.0f, 0.0f, "hx_vitka_gem_bag");
        EXPECT_EQ(Orders().size(), 1u) << "nothing ordered before the history settles it";
        EXPECT_EQ(RequestsOf(OS_MESSAGE_IAP_HISTORY), 1) << "the history asked at once";
    }

    void ExpectTold(const std::string& text)
    {
        EXPECT_EQ(TextOf(Find("pop_up_text")), text);
        RunFor(600);
        ClosePopUp();
    }

    void ListBothBags()
    {
        Answer(45, 0.0f, 0.0f, "hx_vitka_gem_bag|bag receipt 1");
        Answer(45, 0.0f, 0.0f, "hx_vitka_gem_bag|bag receipt 2");
        Answer(45, -1.0f, 0.0f, "");
    }
};

// The kept item state is in save.dat: the next start asks the history, whose list orders the second
// bag.
TEST_F(PurchaseKeptWordsTest, AKeptWordOutlastsARestartAndIsAskedAtTheStart)
{
    KeepAnItemStateOfTheBag();
    Restart();
    EXPECT_EQ(RequestsOf(OS_MESSAGE_IAP_HISTORY), 1) << "asked at the start";
    ListBothBags();
    const std::map<int32_t, std::string> orders = Orders();
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders.rbegin()->second,
              MakeDelayedOrderRecord(orders.rbegin()->first, "hx_vitka_gem_bag", "bag receipt 2"));
}

// The history does not answer: the screen says the purchase is being checked (no failure is faked
// over it), the history is asked again past each deadline, twice as long each time, and at a world
// entered; its list, when it comes, tells the screen the bag was bought.
TEST_F(PurchaseKeptWordsTest, AnUnansweredHistoryIsAskedAgainWhileTheScreenSaysItIsChecking)
{
    KeepAnItemStateOfTheBag();
    EXPECT_EQ(TextOf(Find("statusMsg")), kBagChecked);
    RunFor(IAPManager::kFakeReplyDelayMs + 100);
    EXPECT_EQ(Find("pop_up_text"), nullptr) << "no failure faked over a purchase being checked";
    RunFor(IAPManager::kHistoryWaitMs - IAPManager::kFakeReplyDelayMs);
    EXPECT_EQ(RequestsOf(OS_MESSAGE_IAP_HISTORY), 1) << "asked again past the deadline";
    RunFor(IAPManager::kHistoryWaitMs + 100);
    EXPECT_EQ(RequestsOf(OS_MESSAGE_IAP_HISTORY), 0) << "the next deadline is twice as long";
    RunFor(IAPManager::kHistoryWaitMs);
    EXPECT_EQ(RequestsOf(OS_MESSAGE_IAP_HISTORY), 1);
    Manager().OnWorldEntered();
    EXPECT_EQ(RequestsOf(OS_MESSAGE_IAP_HISTORY), 1) << "asked again at a world entered";
    // The platform answers each ask, in the order asked: the first list settles the bag.
    ListBothBags();
    ExpectTold(kBagBought);
    for (int list = 1; list < 4; ++list)
        ListBothBags();
    EXPECT_EQ(Orders().size(), 2u);
    RunFor(IAPManager::kMaxHistoryWaitMs + 100);
    EXPECT_EQ(RequestsOf(OS_MESSAGE_IAP_HISTORY), 0) << "nothing awaited once the list came";
}

// A bag purchase lapsed unanswered; a failure that may be its word or the next one's lapses the next
// at once, and a bought answer either may own is then kept for the history: the screen says the
// purchase is being checked, and fakes no failure over it. Nothing else comes for it, so once its
// purchase's time is up it closes as a checked purchase's screen does at its lapse, and buying is free.
TEST_F(PurchaseKeptWordsTest, AScreenBeingCheckedClosesAtItsPurchasesTimeThoughAFailureLapsedItFirst)
{
    Open();
    RunFor(IAPManager::kFakeReplyDelayMs + 100);
    ExpectTold(kTryAgain);
    LetThePurchaseLapse();
    Open();
    Answer(28, 2.0f, 0.0f, "declined");
    Answer(28, 0.0f, 0.0f, "bag receipt");
    EXPECT_EQ(TextOf(Find("statusMsg")), kBagChecked);
    EXPECT_FALSE(Manager().IsPurchaseOpen()) << "the failure lapsed it";
    RunFor(IAPManager::kFakeReplyDelayMs + 100);
    EXPECT_EQ(Find("pop_up_text"), nullptr) << "no failure faked over a purchase being checked";
    LetThePurchaseLapse();
    EXPECT_EQ(Find("IAPPurchaseMenu"), nullptr);
    ExpectTold(kBagChecked);
    EXPECT_TRUE(PurchaseStarts("hx_vitka_gem_rain"));
}

// The bag's purchase lapses unanswered; a complete history names no payment of the bag, so it ended
// unpaid: the next purchase of the bag is told its own answer at once, not kept beside the lapsed one.
TEST_F(PurchaseKeptWordsTest, ALapsedPurchaseTheHistoryDoesNotPayTakesNoLaterWord)
{
    Open();
    RunFor(IAPManager::kFakeReplyDelayMs + 100);
    ExpectTold(kTryAgain);
    LetThePurchaseLapse();
    Manager().SyncPurchases();
    ListHistory({});
    Open();
    Answer(28, 0.0f, 0.0f, "new bag receipt");
    ExpectTold(kBagBought);
    EXPECT_EQ(Orders().size(), 1u);
}

// The bag is told bought and the game stops before its screen records the order: save.dat holds the
// purchase as it stood, and the platform's word on it, said again after the restart, orders it.
TEST_F(PurchaseKeptWordsTest, APurchaseToldBoughtWhoseOrderWasNotSavedIsOrderedAfterARestart)
{
    Open();
    // save.dat as it stood when the screen was told.
    VariantDB crashed;
    Manager().m_onPurchaseResult.connect([&](VariantList*) { EXPECT_TRUE(crashed.Load("save.dat")); });
    Answer(28, 0.0f, 0.0f, "bag receipt");
    ExpectTold(kBagBought);
    ASSERT_EQ(Orders().size(), 1u);
    ASSERT_TRUE(crashed.Save("save.dat"));
    Restart();
    EXPECT_TRUE(Orders().empty()) << "the order never reached save.dat";
    Answer(28, 0.0f, 0.0f, "bag receipt");
    const std::map<int32_t, std::string> orders = Orders();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders.begin()->second,
              MakeDelayedOrderRecord(orders.begin()->first, "hx_vitka_gem_bag", "bag receipt"));
}

// A bag was sold elsewhere, and the history the server restores for it comes late, after the bag is
// asked for here (and its screen has given up): its entry is taken for that purchase's word. The
// purchase's own word may still come, after a restart too: when it does while a chest or another bag
// waits, it is kept and the history asked, which orders a second bag; the waiting screen is not told
// of it, and the chest, once its own answer comes, is ordered with its own receipt.
TEST_F(PurchaseKeptWordsTest, APurchaseTakenForASaleMadeElsewhereStillTakesItsOwnLateWord)
{
    struct Case {
        const char* what;
        bool restart;
        const char* product;
        uint32_t answer;
        float outcome;
        const char* text;
    };
    const Case cases[] = {
        {"its result, the chest waiting", false, "hx_vitka_gem_chest", 28, 0.0f, "bag receipt 2"},
        {"its result after a restart, the chest waiting", true, "hx_vitka_gem_chest", 28, 0.0f, "bag receipt 2"},
        {"already owned with a receipt of its own, the chest waiting", false, "hx_vitka_gem_chest", 28, 7.0f,
         "bag receipt 2"},
        {"its item state, another bag waiting", false, "hx_vitka_gem_bag", 29, 0.0f, "hx_vitka_gem_bag"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case from a client that holds no purchase.
        for (const char* name : {"order_", PurchaseLedger::kSavedLedgerVar})
            m_app->GetShared()->DeleteVariablesWithPrefix(name);
        EXPECT_TRUE(m_app->SaveVariables());
        Restart();
        Manager().SyncPurchases();
        Open();
        RunFor(IAPManager::kFakeReplyDelayMs + 100);
        ExpectTold(kTryAgain);
        ListHistory({"hx_vitka_gem_bag|bag sold elsewhere"});
        std::map<int32_t, std::string> orders = Orders();
        EXPECT_EQ(orders.size(), 1u);
        if (orders.size() != 1u)
            continue;
        const int32_t elsewhere = orders.begin()->first;
        EXPECT_EQ(orders.begin()->second, MakeDelayedOrderRecord(elsewhere, "hx_vitka_gem_bag", "bag sold elsewhere"));
        if (c.restart)
            Restart();
        const bool chest = std::string(c.product) == "hx_vitka_gem_chest";
        if (chest)
            Open(c.product, "gems_chest", "Chest of Gems");
        else
            Open();
        TakeRequests();
        Answer(c.answer, c.outcome, 0.0f, c.text);
        EXPECT_EQ(Find("pop_up_text"), nullptr) << "the waiting screen is told nothing of another's word";
        EXPECT_EQ(Orders().size(), 1u) << "nothing ordered before the history settles it";
        ListHistory({"hx_vitka_gem_bag|bag receipt 2"});
        orders = Orders();
        EXPECT_EQ(orders.size(), 2u);
        if (orders.size() != 2u)
            continue;
        EXPECT_EQ(orders.rbegin()->second,
                  MakeDelayedOrderRecord(orders.rbegin()->first, "hx_vitka_gem_bag", "bag receipt 2"));
        EXPECT_EQ(Find("pop_up_text"), nullptr);
        if (!chest)
            continue;
        Answer(28, 0.0f, 0.0f, "chest receipt");
        ExpectTold("`oChest of Gems purchased! You should receive your items within a few minutes!");
        orders = Orders();
        EXPECT_EQ(orders.size(), 3u);
        if (orders.size() != 3u)
            continue;
        EXPECT_EQ(orders.rbegin()->second,
                  MakeNormalOrderRecord(orders.rbegin()->first, "gems_chest", "chest receipt", ""));
    }
}

// A bag sold elsewhere is listed by part of a list asked again (its end never comes) as the receipt of
// a bag's item state ordered without one, which was another sale: the list may be that of the first
// ask, made before the item state, so the history is asked again, unanswered. The game restarts: the
// history owed is asked at the start, and its list names both sales, the second of which is ordered.
TEST_F(PurchaseKeptWordsTest, AHistoryOwedAtTheStartIsAsked)
{
    Manager().SyncPurchases();
    EXPECT_EQ(RequestsOf(OS_MESSAGE_IAP_HISTORY), 1);
    Answer(29, 0.0f, 0.0f, "hx_vitka_gem_bag");
    ASSERT_EQ(Orders().size(), 1u);
    RunFor(IAPManager::kHistoryWaitMs + 100);
    EXPECT_EQ(RequestsOf(OS_MESSAGE_IAP_HISTORY), 1) << "asked again past the deadline";
    Answer(45, 0.0f, 0.0f, "hx_vitka_gem_bag|bag sold first");
    EXPECT_EQ(RequestsOf(OS_MESSAGE_IAP_HISTORY), 1) << "asked again: the list may be older than the item state";
    Restart();
    ListHistory({"hx_vitka_gem_bag|bag sold first", "hx_vitka_gem_bag|bag sold second"});
    const std::map<int32_t, std::string> orders = Orders();
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders.rbegin()->second,
              MakeDelayedOrderRecord(orders.rbegin()->first, "hx_vitka_gem_bag", "bag sold second"));
}

// Answers two purchases could take fill the ledger to its bound, which the log line names: a history
// entry the ledger cannot take is not finished at the platform, and the complete history, which names
// none of the kept answers, drops them with a log line, so that buying is free again.
TEST_F(PurchaseKeptWordsTest, AtTheBoundNothingUntakenIsFinishedAndTheHistoryFreesIt)
{
    Open();
    RunFor(IAPManager::kFakeReplyDelayMs + 100);
    ExpectTold(kTryAgain);
    LetThePurchaseLapse();
    Open();
    for (size_t i = 0; i < PurchaseLedger::kMaxHeldRecords; ++i)
        Answer(28, 0.0f, 0.0f, "receipt " + std::to_string(i));
    EXPECT_TRUE(Logged("The purchase ledger is at its bound of 128 records it cannot forget"));
    // The history requests the kept answers made, kept apart from the finishes.
    int asked = 0;
    const auto finishes = [&] {
        int finished = 0;
        for (const OSMessage& request : TakeRequests()) {
            asked += request.m_type == OS_MESSAGE_IAP_HISTORY ? 1 : 0;
            finished += request.m_type == OS_MESSAGE_IAP_FINISH_ITEM ? 1 : 0;
        }
        return finished;
    };
    finishes();
    Answer(45, 0.0f, 0.0f, "hx_vitka_gem_chest|chest receipt");
    EXPECT_EQ(finishes(), 0) << "an entry the ledger did not take is not finished";
    // The platform answers each ask, in the order asked, naming none of the kept answers.
    for (int list = 0; list < asked; ++list)
        Answer(45, -1.0f, 0.0f, "");
    AnswerEveryRequest({});
    EXPECT_GT(CountLogged("is named by no entry of the purchase history"), 100u);
    LetThePurchaseLapse();
    ClosePopUp();
    EXPECT_TRUE(PurchaseStarts("hx_vitka_gem_chest"));
}

// Gem Rain is bought and ordered; the bag's screen hears Gem Rain's answer said again, which the bag's
// purchase could take, so it is kept for the history. Once the bag is answered, a new Gem Rain's
// "already owned" names the kept receipt: an order carries it, so it ends the Gem Rain purchase that
// waits, as it would without the kept word, and orders nothing more.
TEST_F(PurchaseKeptWordsTest, AnAlreadyOwnedNamingAKeptReceiptThatAnOrderCarriesEndsItsPurchase)
{
    Open("hx_vitka_gem_rain", "gems_rain", "Gem Rain");
    Answer(28, 0.0f, 0.0f, "rain receipt");
    ExpectTold(kRainBought);
    Open();
    Answer(28, 0.0f, 0.0f, "rain receipt");
    Answer(28, 0.0f, 0.0f, "bag receipt");
    ExpectTold(kBagBought);
    ASSERT_EQ(Orders().size(), 2u);
    Open("hx_vitka_gem_rain", "gems_rain", "Gem Rain");
    Answer(28, 7.0f, 0.0f, "rain receipt");
    ExpectTold("`oGem Rain was already purchased! You should receive your gems within a few minutes!");
    EXPECT_EQ(Orders().size(), 2u) << "the owned payment has its order";
    EXPECT_TRUE(PurchaseStarts("hx_vitka_gem_chest")) << "nothing waits any more";
}

// The bag is bought by its item state and ordered without a receipt; a second bag's screen hears a
// bought answer that may be that payment's receipt or its own, so it is kept and the screen says the
// purchase is being checked, while the history is slow. That purchase's time passes, and the player buys
// the bag again: the platform answers "already owned" with the kept receipt. It may be this purchase's
// word, so its screen too says it is being checked and fakes no failure over it. The history then lists
// both bag payments: each is ordered once, and this purchase's screen is told the bag was owned.
TEST_F(PurchaseKeptWordsTest, AnAlreadyOwnedNamingAKeptReceiptIsCheckedAndToldOnceSettled)
{
    Open();
    Answer(29, 0.0f, 0.0f, "hx_vitka_gem_bag");
    ExpectTold(kBagBought);
    ASSERT_EQ(Orders().size(), 1u);
    Open();
    Answer(28, 0.0f, 0.0f, "bag receipt 2");
    ASSERT_EQ(TextOf(Find("statusMsg")), kBagChecked);
    LetThePurchaseLapse();
    ExpectTold(kBagChecked);
    Open();
    Answer(28, 7.0f, 0.0f, "bag receipt 2");
    EXPECT_EQ(TextOf(Find("statusMsg")), kBagChecked) << "the answer may be this purchase's";
    RunFor(IAPManager::kFakeReplyDelayMs + 100);
    EXPECT_EQ(Find("pop_up_text"), nullptr) << "no failure faked over a purchase being checked";
    RequestsOf(OS_MESSAGE_IAP_HISTORY);
    Manager().SyncPurchases();
    ListHistory({"hx_vitka_gem_bag|bag receipt 1", "hx_vitka_gem_bag|bag receipt 2"});
    ExpectTold(kBagOwned);
    EXPECT_EQ(Orders().size(), 2u) << "the item state's payment and the kept answer's";
    const std::vector<std::string> lines = ConsoleLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("The store confirmed your purchase of hx_vitka_gem_bag") !=
                                       std::string::npos;
                            }),
              1)
        << "the second bag, whose screen has gone";
}

// The bag's purchase lapses unanswered and Gem Rain's waits on its screen. An "already owned" with a
// new receipt could be either's, so it is kept and the screen says it is being checked; a bought answer
// with the same text is kept with it. The history names that text for both products: which answer was
// Gem Rain's is not known, so its screen hears only that it is still checked, both payments are ordered,
// and the player is told on the console that the store confirmed the purchase. (Both are asked once the
// run's first list has ended: one asked before it may take for its payment one an earlier run was told
// and never saved.)
TEST_F(PurchaseKeptWordsTest, APaymentSettledWithAnUnknownWordOnItsScreenIsToldOnTheConsole)
{
    Manager().SyncPurchases();
    ListHistory({});
    Open();
    LetThePurchaseLapse();
    ClosePopUp();
    Open("hx_vitka_gem_rain", "gems_rain", "Gem Rain");
    RequestsOf(OS_MESSAGE_IAP_HISTORY);
    Answer(28, 7.0f, 0.0f, "shared receipt");
    Answer(28, 0.0f, 0.0f, "shared receipt");
    EXPECT_EQ(Orders().size(), 0u) << "both kept for the history";
    EXPECT_EQ(RequestsOf(OS_MESSAGE_IAP_HISTORY), 2) << "asked at each kept answer";
    Answer(45, 0.0f, 0.0f, "hx_vitka_gem_bag|shared receipt");
    Answer(45, 0.0f, 0.0f, "hx_vitka_gem_rain|shared receipt");
    Answer(45, -1.0f, 0.0f, "");
    EXPECT_EQ(Orders().size(), 2u);
    EXPECT_EQ(TextOf(Find("pop_up_text")),
              "`oThe store's answer on Gem Rain is being checked with your purchase history. You'll be told once it "
              "is settled.``")
        << "no word the screen's purchase may not have had";
    const std::vector<std::string> lines = ConsoleLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("The store confirmed your purchase of hx_vitka_gem_rain") !=
                                       std::string::npos;
                            }),
              1);
}

// A bought answer no purchase waits for is the one record the ledger holds; the history is asked and
// its complete list names no payment of it, so it is dropped and the ledger is empty. save.dat keeps
// that empty ledger: the next start has nothing to ask the history for, nor any later one.
TEST_F(PurchaseKeptWordsTest, ALedgerEmptiedByTheHistoryAsksNothingAtTheNextStarts)
{
    RequestsOf(OS_MESSAGE_IAP_HISTORY);
    Answer(28, 0.0f, 0.0f, "stray receipt");
    ASSERT_EQ(Manager().GetLedger().Records().size(), 1u);
    ListHistory({});
    ASSERT_TRUE(Manager().GetLedger().Records().empty()) << "no entry names the kept answer";
    EXPECT_EQ(Orders().size(), 0u);
    // Start after start, each answered by a complete list: none is asked.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        Restart();
        const int asked = RequestsOf(OS_MESSAGE_IAP_HISTORY);
        EXPECT_EQ(asked, 0) << "nothing to ask the history for";
        if (asked > 0)
            Answer(45, -1.0f, 0.0f, "");
    }
}

}  // namespace
