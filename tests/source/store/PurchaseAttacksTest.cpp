// The purchase flow under a hostile platform and an impatient player, through the purchase screen,
// the platform's answers as the frame loop delivers them, the frames and save.dat: what the player is
// told of a purchase being checked with the history holds past a restart and past the ledger's size.
#include "engine/platform/PurchaseRequests.h"
#include "tests/source/store/PurchaseScreenTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char* kChestChecked = "`oThe store's answer on Gem Chest is being checked with your purchase history. "
                                      "You'll be told once it is settled.``";

class PurchaseAttacksTest : public PurchaseScreenTest {
protected:
    PurchaseAttacksTest() { StartStore(); }

    // The bag's purchase lapses unanswered, and the chest's purchase then hears a bought answer either
    // could own: it is kept for the history, and the chest's screen says it is being checked.
    void CheckTheChest()
    {
        Open();
        LetThePurchaseLapse();
        ClosePopUp();
        Open("hx_vitka_gem_chest", "gems_chest", "Gem Chest");
        Answer(28, 0.0f, 0.0f, "chest receipt");
        ASSERT_EQ(TextOf(Find("statusMsg")), kChestChecked);
        ASSERT_TRUE(Orders().empty());
    }

    // A purchase of the rain is lapsed by a failure that may be another's; its screen hears the
    // failure reply and closes.
    void LapseARainByAFailure()
    {
        Open("hx_vitka_gem_rain", "gems_rain", "Gem Rain");
        Answer(28, 2.0f, 0.0f, "declined");
        RunFor(IAPManager::kFakeReplyDelayMs + 100);
        ClosePopUp();
    }
};

// The player was told the chest's purchase is being checked and that the outcome would follow. How the
// history settles it, paid (it lists the kept answer's receipt for the chest) or not (a complete list
// names no payment), is told on the console wherever its screen went: at its time, at its Cancel, or at a
// restart (the word given outlasts it in save.dat).
struct CheckedOutcome {
    const char* name;
    enum class Gone { AtItsTime, ByCancel, AtARestart } gone;
    std::vector<std::string> entries;
    const char* told;
    size_t orders;
};

class PurchaseCheckedOutcomeTest : public PurchaseAttacksTest, public testing::WithParamInterface<CheckedOutcome> {};

TEST_P(PurchaseCheckedOutcomeTest, ACheckedPurchasesOutcomeIsToldOnceItsScreenHasGone)
{
    const CheckedOutcome& c = GetParam();
    CheckTheChest();
    // The screen goes (as its purchase's time is up, at its Cancel, or at a restart), and the purchase
    // lapses (one read back waits anew).
    if (c.gone == CheckedOutcome::Gone::ByCancel) {
        RunFor(kCancelDelayMs);
        PressEscape();
        ASSERT_EQ(Find("IAPPurchaseMenu"), nullptr);
    } else if (c.gone == CheckedOutcome::Gone::AtARestart) {
        Restart();
    }
    LetThePurchaseLapse();
    ClosePopUp();
    ASSERT_EQ(Find("IAPPurchaseMenu"), nullptr);
    // The history answers every list asked, in the order asked.
    Manager().SyncPurchases();
    AnswerEveryRequest(c.entries);
    EXPECT_EQ(Orders().size(), c.orders);
    EXPECT_EQ(ConsoleLinesWith(c.told), 1u);
}

constexpr const char* kChestConfirmed = "The store confirmed your purchase of hx_vitka_gem_chest";
constexpr const char* kChestNotPaid = "The store says your purchase of hx_vitka_gem_chest was not paid";
using Gone = CheckedOutcome::Gone;

INSTANTIATE_TEST_SUITE_P(
    Outcomes, PurchaseCheckedOutcomeTest,
    testing::Values(CheckedOutcome{"Paid", Gone::AtItsTime, {"hx_vitka_gem_chest|chest receipt"}, kChestConfirmed, 1},
                    CheckedOutcome{"PaidCancelled", Gone::ByCancel, {"hx_vitka_gem_chest|chest receipt"},
                                   kChestConfirmed, 1},
                    CheckedOutcome{"PaidRestarted", Gone::AtARestart, {"hx_vitka_gem_chest|chest receipt"},
                                   kChestConfirmed, 1},
                    CheckedOutcome{"Unpaid", Gone::AtItsTime, {}, kChestNotPaid, 0},
                    CheckedOutcome{"UnpaidCancelled", Gone::ByCancel, {}, kChestNotPaid, 0},
                    CheckedOutcome{"UnpaidRestarted", Gone::AtARestart, {}, kChestNotPaid, 0}),
    [](const testing::TestParamInfo<CheckedOutcome>& info) { return std::string(info.param.name); });

// The chest's purchase is being checked when its time is up, and its screen closes. More lapsed
// purchases follow than the ledger keeps, so it forgets the chest's lapsed purchase (its late word is
// still counted); nothing says it was not paid. The history then lists the chest's payment with the
// kept answer's receipt: it is ordered, and the player is never told it was not paid.
TEST_F(PurchaseAttacksTest, ACheckedPurchaseTheLedgerForgetsIsNotToldUnpaid)
{
    CheckTheChest();
    LetThePurchaseLapse();
    ClosePopUp();
    for (size_t i = 0; i < PurchaseLedger::kMaxRecords; ++i)
        LapseARainByAFailure();
    EXPECT_EQ(ConsoleLinesWith("was not paid"), 0u) << "the ledger forgot it, which pays nothing and declines nothing";
    RequestsOf(OS_MESSAGE_IAP_HISTORY);
    Manager().SyncPurchases();
    ListHistory({"hx_vitka_gem_chest|chest receipt"});
    EXPECT_EQ(Orders().size(), 1u);
    EXPECT_EQ(ConsoleLinesWith("was not paid"), 0u);
}

// A hostile hand writes the purchases told they are being checked into save.dat: purchases that are
// settled (the bag, bought and ordered), unknown, or no purchase at all. None of
// them is taken for a purchase whose outcome the player still waits for, so the history's list tells
// no outcome; only the lapsed chest, which is, is told once a list settles it.
TEST_F(PurchaseAttacksTest, AHostileSaveTellsNoOutcomeOfAPurchaseNeverCheckedOrSettled)
{
    Open();
    Answer(28, 0.0f, 0.0f, "bag receipt");
    RunFor(600);
    ClosePopUp();
    ASSERT_EQ(Orders().size(), 1u);
    Open("hx_vitka_gem_chest", "gems_chest", "Gem Chest");
    LetThePurchaseLapse();
    ClosePopUp();
    // Written after the ledger's own lines, as its own "checking" lines are.
    const std::vector<std::string> hostile = {
        "checking|1", "checking|7", "checking|0", "checking|4294967297", "checking|x", "checking|1|extra",
        "checking|", "checking", "checking|2",
    };
    VariantDB saved;
    ASSERT_TRUE(saved.Load("save.dat"));
    std::string text = saved.GetVar(PurchaseLedger::kSavedLedgerVar)->GetString();
    for (const std::string& line : hostile)
        text += line + "\n";
    saved.GetVar(PurchaseLedger::kSavedLedgerVar)->SetString(text);
    ASSERT_TRUE(saved.Save("save.dat"));
    Restart();
    const std::vector<PurchaseLedger::Record>& records = Manager().GetLedger().Records();
    ASSERT_EQ(std::count_if(records.begin(), records.end(), [](const PurchaseLedger::Record& r) { return r.checking; }),
              1)
        << "the lapsed chest's line alone";
    LetThePurchaseLapse();
    for (int list = 0; list < 2; ++list) {
        RequestsOf(OS_MESSAGE_IAP_HISTORY);
        Manager().SyncPurchases();
        ListHistory({"hx_vitka_gem_bag|bag receipt"});
    }
    EXPECT_EQ(ConsoleLinesWith("hx_vitka_gem_bag"), 0u);
    EXPECT_EQ(ConsoleLinesWith("The store says your purchase of hx_vitka_gem_chest was not paid"), 1u);
    EXPECT_EQ(Orders().size(), 1u) << "the bag's one order, nothing more";
}

// The chest's purchase lapses while the history does not answer: its lists, asked for the kept answer and
// again past their deadlines, come after the lapse in the order asked, naming nothing. Asked before the
// lapse, they say nothing of the lapsed purchase, whose outcome the player still waits for; the client
// asked the history again at the lapse, and that list settles it unpaid.
TEST_F(PurchaseAttacksTest, ACheckedPurchaseThatLapsedIsSettledOnlyByAListAskedAfterItsLapse)
{
    CheckTheChest();
    LetThePurchaseLapse();
    ClosePopUp();
    const int asked = RequestsOf(OS_MESSAGE_IAP_HISTORY);
    ASSERT_GE(asked, 2) << "asked for the kept answer, and again at the lapse";
    for (int list = 1; list < asked; ++list)
        Answer(45, -1.0f, 0.0f, "");
    EXPECT_EQ(ConsoleLinesWith("hx_vitka_gem_chest"), 0u) << "nothing known of it yet";
    Answer(45, -1.0f, 0.0f, "");
    EXPECT_EQ(ConsoleLinesWith(kChestNotPaid), 1u);
    EXPECT_TRUE(Orders().empty());
    RunFor(PurchaseFlow::kMaxHistoryWaitMs);
    EXPECT_EQ(RequestsOf(OS_MESSAGE_IAP_HISTORY), 0) << "nothing left to ask the history for";
}

// The history does not answer while the chest's purchase is being checked: the client asks again past
// each deadline for `silentMinutes`, and the game restarts, `restarts` times ten minutes apart, the
// platform answering every history request at once from the first start on. A request dies with the
// run that made it: the first list this run asks for is its own, and, naming no payment of the chest,
// settles it unpaid, so the player hears the outcome within one deadline of the first start.
struct SilentHistory {
    const char* name;
    uint32_t silentMinutes;
    int restarts;
};

class PurchaseSilentHistoryTest : public PurchaseAttacksTest, public testing::WithParamInterface<SilentHistory> {
protected:
    // Frames for `ms`, the history asked for and never answered.
    void PassSilently(uint32_t ms)
    {
        const uint32_t end = GetTick(TIMER_SYSTEM) + ms;
        while (GetTick(TIMER_SYSTEM) != end) {
            Frame(std::min(kLongFrameMs, end - GetTick(TIMER_SYSTEM)));
            RequestsOf(OS_MESSAGE_IAP_HISTORY);
        }
        ClosePopUp();
    }

    // Frames for up to `ms`, each history request answered at once with `entries`, until the console
    // tells `told`: the time it took, or `ms` where it never did.
    uint32_t AnswerAtOnceUntilTold(uint32_t ms, const std::vector<std::string>& entries, const std::string& told)
    {
        const uint32_t start = GetTick(TIMER_SYSTEM);
        for (uint32_t passed = 0; passed < ms; passed = GetTick(TIMER_SYSTEM) - start) {
            for (int asked = RequestsOf(OS_MESSAGE_IAP_HISTORY); asked > 0; --asked) {
                for (const std::string& entry : entries)
                    Answer(45, 0.0f, 0.0f, entry);
                Answer(45, -1.0f, 0.0f, "");
            }
            if (ConsoleLinesWith(told) > 0)
                return passed;
            Frame(kLongFrameMs);
        }
        return ms;
    }
};

TEST_P(PurchaseSilentHistoryTest, AfterARestartTheFirstListSettlesACheckedPurchase)
{
    const SilentHistory& c = GetParam();
    constexpr uint32_t kTenMinutesMs = 10 * 60 * 1000;
    CheckTheChest();
    PassSilently(c.silentMinutes * 60 * 1000 + PurchaseLedger::kLapseMs);
    uint32_t toldAfter = kTenMinutesMs;
    for (int run = 0; run < c.restarts && toldAfter == kTenMinutesMs; ++run) {
        Restart();
        toldAfter = AnswerAtOnceUntilTold(kTenMinutesMs, {}, kChestNotPaid);
        EXPECT_LE(toldAfter, IAPManager::kHistoryWaitMs) << "told " << toldAfter << " ms after start " << run + 1;
    }
    EXPECT_EQ(ConsoleLinesWith(kChestNotPaid), 1u);
    EXPECT_TRUE(Orders().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Silences, PurchaseSilentHistoryTest,
    testing::Values(SilentHistory{"NothingSilent", 0, 1}, SilentHistory{"TwoSilentMinutes", 2, 1},
                    SilentHistory{"SeventeenSilentMinutes", 17, 1},
                    SilentHistory{"RestartedEveryTenMinutes", 17, 3}),
    [](const testing::TestParamInfo<SilentHistory>& info) { return std::string(info.param.name); });

}  // namespace
