// A purchase told it is being checked, through the purchase screen, the platform's answers as the frame
// loop delivers them and restarts on one save.dat: however often the game restarts while the history
// settles it, each payment is ordered once and the player hears one outcome, never a false one, and
// buying is free again.
#include "tests/source/store/PurchaseScreenTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The parameter: how many times the game restarts, a few seconds apart, while the purchase is checked.
class PurchaseRestartStormTest : public PurchaseScreenTest, public testing::WithParamInterface<int> {
protected:
    PurchaseRestartStormTest() { StartStore(); }
};

// The bag is bought and ordered, its payment unfinished at the platform, and bought again: an item state
// of the bag could be either's, so the second purchase is checked. Each start's history is answered at
// once, listing both bags, and the platform finishes them; the player logs on again later, which asks the
// history. After a restart the second bag's entry may be a payment the run before never wrote, so
// whether this purchase was paid is not known: the player is told once that it is settled, never that it
// was not paid.
TEST_P(PurchaseRestartStormTest, ACheckedPurchaseHearsItIsSettledHoweverOftenTheGameRestarts)
{
    const std::vector<std::string> bothBags = {"hx_vitka_gem_bag|bag receipt 1", "hx_vitka_gem_bag|bag receipt 2"};
    const int restarts = GetParam();
    ASSERT_NO_FATAL_FAILURE(BuyTheBagAgainAndHaveItChecked());
    if (restarts == 0) {
        AnswerEveryRequest(bothBags);
        EXPECT_EQ(TextOf(Find("pop_up_text")), kBagBought) << "told on its screen";
    }
    for (int restart = 0; restart < restarts; ++restart) {
        RunFor(4000);
        Restart();
        AnswerEveryRequest(bothBags);
    }
    LetThePurchaseLapse();
    ClosePopUp();
    AnswerEveryRequest(bothBags);
    // The platform has finished both: its lists name them no more.
    Manager().SyncPurchases();
    AnswerEveryRequest({});
    EXPECT_EQ(Orders().size(), 2u);
    EXPECT_EQ(ConsoleLinesWith("The store says your purchase of hx_vitka_gem_bag was not paid"), 0u);
    EXPECT_EQ(ConsoleLinesWith("The store has settled your purchase of hx_vitka_gem_bag") +
                  ConsoleLinesWith("The store confirmed your purchase of hx_vitka_gem_bag"),
              restarts == 0 ? 0u : 1u);
    EXPECT_TRUE(PurchaseStarts("hx_vitka_gem_rain"));
}

INSTANTIATE_TEST_SUITE_P(Restarts, PurchaseRestartStormTest, testing::Values(0, 1, 8));

}  // namespace
