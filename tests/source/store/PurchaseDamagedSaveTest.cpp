// A damaged or hostile save.dat under the purchase journal, through a restart, the platform's history
// answers as the frame loop delivers them and the purchase screen: whatever the lines before it, a
// purchase saved waiting is ordered once when the history lists its payment (a line left out asks the
// history at the start), and buying is free again once the history has settled what the save held, also
// where the platform drops the ask that a refusal for the ledger's bound made.
#include "engine/platform/PurchaseRequests.h"
#include "source/store/PurchaseFlow.h"
#include "tests/source/store/PurchaseScreenTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class PurchaseDamagedSaveTest : public PurchaseScreenTest {
protected:
    static constexpr const char* kLedgerFull = "`oToo many of your purchases are waiting for the store's purchase "
                                               "history to settle them. You can buy again once it has.``";

    PurchaseDamagedSaveTest() { StartStore(); }

    // Whether a purchase of Gem Rain goes to the platform within `tries` presses a purchase's time
    // apart, every history request answered at once with an empty list between them. A refusal's pop-up
    // (one waits, or the ledger is full, which asks the history) is closed.
    bool RainStartsWithin(int tries)
    {
        for (int i = 0; i < tries; ++i) {
            TakeRequests();
            if (CreateIAPPurchaseMenu(m_parent, kCancelDelayMs, "hx_vitka_gem_rain", "Gem Rain", "gems_rain")) {
                RunFor(600);
                if (PurchasesAsked() == std::vector<std::string>{"hx_vitka_gem_rain"})
                    return true;
            }
            ClosePopUp();
            LetThePurchaseLapse();
            AnswerEveryRequest({});
        }
        return false;
    }
};

std::string Repeated(const std::string& line, size_t times)
{
    std::string text;
    for (size_t i = 0; i < times; ++i)
        text += line + "\n";
    return text;
}

// Before a bag purchase saved waiting (id 3): truncated and mis-fielded lines, numbers past any id, a
// wrapped id, an id said twice, a kept answer whose receipt is not its digest, floods of forgotten
// purchases an earlier form counted, a second purchase saved waiting, an endless line and more lines than
// the bound reads.
TEST_F(PurchaseDamagedSaveTest, ASavedPurchaseIsOrderedOnceAndBuyingIsFreedWhateverTheLinesRoundIt)
{
    const std::string bag = "hx_vitka_gem_bag";
    const std::string rain = "hx_vitka_gem_rain";
    const std::string key = PurchaseLedger::ReceiptKey("other receipt");
    // The lines go before the saved purchase, but for those past the bound the reading stops at.
    struct Case {
        const char* what;
        std::string lines;
        bool purchaseFirst = false;
    };
    const Case cases[] = {
        {"truncated", "4|ord\n"},
        {"too few fields", "4|ordered|" + bag + "\n"},
        {"an id past any number", "99999999999999999999|ordered|" + bag + "|" + key + "||\n"},
        {"the largest id", "4294967295|lapsed|" + rain + "|||\n"},
        {"its id said twice", "3|lapsed|" + rain + "|||\n"},
        {"a kept receipt its digest does not name", "4|unsettled||" + key + "||4142\n"},
        {"a count of forgotten lapsed purchases", "lapsed-forgotten|128\n"},
        {"counts of forgotten lapsed purchases of a product", Repeated("lapsed-forgotten-of|" + rain + "|128", 8)},
        {"a second purchase saved waiting", "4|asked|" + rain + "|||\n"},
        {"a second purchase saved waiting with a moment past any clock's",
         "4|asked|" + rain + "||||999999999999999\n"},
        {"a moment on a paid line", "4|ordered|" + rain + "|" + key + "||1388534400000\n"},
        {"a field past the moment", "4|asked|" + rain + "||||1388534400000|7\n"},
        {"a purchase being checked with a damaged moment", "4|asked|" + rain + "||c||13x8\n"},
        {"a line of a megabyte", std::string(1 << 20, '7') + "\n"},
        {"more lines than are read", Repeated("history-owed", 3000), true},
        {"a flood of lapsed purchases", [&] {
             std::string flood;
             for (int id = 10; id < 10 + 2 * static_cast<int>(PurchaseLedger::kMaxHeldRecords); ++id)
                 flood += std::to_string(id) + "|lapsed|" + rain + "|||\n";
             return flood;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VariantDB lastRun;
        const std::string purchase = "3|asked|" + bag + "|||\n";
        lastRun.GetVar(PurchaseLedger::kSavedLedgerVar)->SetString(c.purchaseFirst ? purchase + c.lines : c.lines + purchase);
        ASSERT_TRUE(lastRun.Save("save.dat"));
        Restart();
        m_app->GetShared()->DeleteVariablesWithPrefix("order_");
        AnswerEveryRequest({bag + "|bag receipt"});
        EXPECT_EQ(Orders().size(), 1u) << "the saved purchase's payment, once";
        AnswerEveryRequest({});
        EXPECT_TRUE(RainStartsWithin(3)) << "buying is free once the history has settled the save";
        Answer(28, 2.0f, 0.0f, "declined");
        RunFor(IAPManager::kFakeReplyDelayMs + 100);
        ClosePopUp();
    }
}

// save.dat holds a ledger's bound of lapsed purchases: a purchase is refused for the bound, and the
// history the refusal asks for is dropped by the platform. The client asks again past its deadline, and
// the list, naming no payment, frees buying.
TEST_F(PurchaseDamagedSaveTest, ALedgerFullOfLapsedPurchasesAsksAgainAnAskTheRefusalMadeThatWasDropped)
{
    std::string lapsed;
    for (size_t id = 1; id <= PurchaseLedger::kMaxHeldRecords; ++id)
        lapsed += std::to_string(id) + "|lapsed|hx_vitka_gem_bag|||\n";
    VariantDB lastRun;
    lastRun.GetVar(PurchaseLedger::kSavedLedgerVar)->SetString(lapsed);
    ASSERT_TRUE(lastRun.Save("save.dat"));
    Restart();
    TakeRequests();
    ASSERT_NE(CreateIAPPurchaseMenu(m_parent, kCancelDelayMs, "hx_vitka_gem_rain", "Gem Rain", "gems_rain"), nullptr);
    RunFor(600);
    EXPECT_EQ(TextOf(Find("pop_up_text")), kLedgerFull);
    ClosePopUp();
    EXPECT_EQ(RequestsOf(OS_MESSAGE_IAP_HISTORY), 1) << "the refusal asks the history, which the platform drops";
    const uint32_t end = GetTick(TIMER_SYSTEM) + PurchaseFlow::kMaxHistoryWaitMs;
    while (GetTick(TIMER_SYSTEM) != end) {
        Frame(std::min(kLongFrameMs, end - GetTick(TIMER_SYSTEM)));
        AnswerEveryRequest({});
    }
    EXPECT_TRUE(PurchaseStarts("hx_vitka_gem_rain"));
}

}  // namespace
