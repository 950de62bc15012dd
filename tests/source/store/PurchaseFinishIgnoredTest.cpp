// A platform that ignores the client's finish requests, or honours them, through the purchase screen and
// the platform's answers as the frame loop delivers them: a purchase being checked whose product's listed
// payment is never finished makes the client ask the history again at the history's deadline, never at
// every list's end; once the platform has finished it, the player hears the outcome within one deadline.
#include "tests/source/store/PurchaseScreenTest.h"

#include "source/store/PurchaseFlow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class PurchaseFinishIgnoredTest : public PurchaseScreenTest {
protected:
    PurchaseFinishIgnoredTest() { StartStore(); }

    struct Asked {
        int history = 0;
        int finishes = 0;
    };

    // Frames of `frameMs` for `ms`; each history request answered at once, its list naming `entry`.
    Asked AnswerEachListFor(uint32_t ms, uint32_t frameMs, const std::string& entry)
    {
        m_listed = {entry};
        m_honoursFinish = false;
        return ServeFor(ms, frameMs, [] { return false; });
    }

    // Frames of `frameMs` for up to `ms`, until `done`: each history request answered at once, its list
    // naming the payments in m_listed; where m_honoursFinish, a finish of a product takes its payments
    // off the list.
    template <typename Done> Asked ServeFor(uint32_t ms, uint32_t frameMs, Done done)
    {
        Asked asked;
        for (uint32_t passed = 0; passed < ms && !done(); passed += frameMs) {
            Frame(frameMs);
            int lists = 0;
            for (const OSMessage& request : TakeRequests()) {
                lists += request.m_type == OS_MESSAGE_IAP_HISTORY ? 1 : 0;
                if (request.m_type != OS_MESSAGE_IAP_FINISH_ITEM)
                    continue;
                ++asked.finishes;
                if (m_honoursFinish)
                    std::erase_if(m_listed, [&](const std::string& e) { return e.starts_with(request.m_string + "|"); });
            }
            asked.history += lists;
            for (; lists > 0; --lists) {
                for (const std::string& entry : m_listed)
                    Answer(45, 0.0f, 0.0f, entry);
                Answer(45, -1.0f, 0.0f, "");
            }
        }
        return asked;
    }

    size_t OutcomesTold()
    {
        return ConsoleLinesWith("The store has settled your purchase of hx_vitka_gem_bag") +
               ConsoleLinesWith("The store confirmed your purchase of hx_vitka_gem_bag") +
               ConsoleLinesWith("The store says your purchase of hx_vitka_gem_bag was not paid");
    }

    std::vector<std::string> m_listed;
    bool m_honoursFinish = false;
};

// The bag is bought and ordered, bought again, and an item state of the bag, either's word, is checked;
// the second purchase lapses. Every list then names the first bag's payment, which the platform never
// finishes however often it is asked to.
TEST_F(PurchaseFinishIgnoredTest, AListedPaymentNeverFinishedIsAskedAgainAtTheDeadlineNotAtEveryEnd)
{
    ASSERT_NO_FATAL_FAILURE(BuyTheBagAgainAndHaveItChecked());
    LetThePurchaseLapse();
    const std::string listed = "hx_vitka_gem_bag|bag receipt 1";
    // The asks made while the purchase waited, past each deadline, are answered first.
    for (int asked = RequestsOf(OS_MESSAGE_IAP_HISTORY); asked > 0; --asked) {
        Answer(45, 0.0f, 0.0f, listed);
        Answer(45, -1.0f, 0.0f, "");
    }
    const Asked atOnce = AnswerEachListFor(1000, 16, listed);
    EXPECT_LE(atOnce.history, 3) << "asked again at every list's end";
    // The asks go on, each after a longer wait, up to the longest: the outcome is still sought.
    const Asked later = AnswerEachListFor(400000, 100, listed);
    EXPECT_GE(later.history, 3) << "never asked again";
    EXPECT_LE(later.history, 12) << "asked faster than the history's deadline";
    EXPECT_EQ(Orders().size(), 1u) << "the listed payment is ordered once";
}

// The same checked purchase after a restart: the start's list names both bags, and its entry for the
// second pays the purchase only as a guess. The parameter: whether the platform finishes what it is
// told to. Where it does, nothing more can be learned once the finish has gone, and the player hears
// the outcome within one deadline, with no logon or world entered to ask the history for another
// reason; where it never does, the history is still asked only at its deadline.
class PurchaseFinishAfterRestartTest : public PurchaseFinishIgnoredTest, public testing::WithParamInterface<bool> {};

TEST_P(PurchaseFinishAfterRestartTest, TheOutcomeComesWithinADeadlineOfTheFinishAndAsksStayPacedWithout)
{
    ASSERT_NO_FATAL_FAILURE(BuyTheBagAgainAndHaveItChecked());
    RunFor(4000);
    Restart();
    m_listed = {"hx_vitka_gem_bag|bag receipt 1", "hx_vitka_gem_bag|bag receipt 2"};
    m_honoursFinish = GetParam();
    const Asked toFinish = ServeFor(20000, 16, [&] { return m_listed.size() < 2; });
    ASSERT_GE(toFinish.finishes, 1) << "the listed bags are finished";
    if (m_honoursFinish) {
        ServeFor(PurchaseFlow::kHistoryWaitMs, 16, [&] { return OutcomesTold() != 0; });
        EXPECT_EQ(OutcomesTold(), 1u) << "the outcome told within a deadline of the finish";
        EXPECT_EQ(ConsoleLinesWith("The store says your purchase of hx_vitka_gem_bag was not paid"), 0u);
    } else {
        const Asked atOnce = ServeFor(1000, 16, [] { return false; });
        EXPECT_LE(atOnce.history, 3) << "asked again at every list's end";
        const Asked later = ServeFor(400000, 100, [] { return false; });
        EXPECT_GE(later.history, 3) << "never asked again";
        EXPECT_LE(later.history, 12) << "asked faster than the history's deadline";
        EXPECT_EQ(OutcomesTold(), 0u) << "an outcome told while the payments are still listed";
    }
    EXPECT_EQ(Orders().size(), 2u) << "each bag ordered once";
}

INSTANTIATE_TEST_SUITE_P(PlatformFinishes, PurchaseFinishAfterRestartTest, testing::Bool());

}  // namespace
