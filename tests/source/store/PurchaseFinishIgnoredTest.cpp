// A platform that ignores the client's finish requests, through the purchase screen and the platform's
// answers as the frame loop delivers them: a purchase being checked whose product's listed payment is
// never finished makes the client ask the history again at the history's deadline, never at every
// list's end.
#include "tests/source/store/PurchaseScreenTest.h"

#include <gtest/gtest.h>

#include <string>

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
        Asked asked;
        for (uint32_t passed = 0; passed < ms; passed += frameMs) {
            Frame(frameMs);
            int lists = 0;
            for (const OSMessage& request : TakeRequests()) {
                lists += request.m_type == OS_MESSAGE_IAP_HISTORY ? 1 : 0;
                asked.finishes += request.m_type == OS_MESSAGE_IAP_FINISH_ITEM ? 1 : 0;
            }
            asked.history += lists;
            for (; lists > 0; --lists) {
                Answer(45, 0.0f, 0.0f, entry);
                Answer(45, -1.0f, 0.0f, "");
            }
        }
        return asked;
    }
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

}  // namespace
