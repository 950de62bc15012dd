// The products the purchase flow finishes at the store after the history's entries, once their list has
// ended: a payment not taken holds its product until the end of a list asked after it was seen names it
// no more, and at the bound
// of the payments it keeps apart as not taken no product is finished, however many entries a store
// lists, until a list asked since has ended.
#include "source/store/PurchaseFinishes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PurchaseFinishesTest, AnUntakenPaymentHoldsItsProductTillAListAskedAfterItNamesItNoMore)
{
    PurchaseFinishes finishes;
    // Seen in the list answering this run's first ask, which is not the one asked after it.
    finishes.OnEntry("hx_vitka_gem_rain", "rain receipt", false, false, 1);
    finishes.OnEntry("hx_vitka_gem_rain", "another rain receipt", true, false, 1);
    EXPECT_TRUE(finishes.TakeListed().empty()) << "the rain payment not taken would be finished with it";
    finishes.OnListEnd(1);
    finishes.OnEntry("hx_vitka_gem_rain", "rain receipt", false, false, 2);
    finishes.OnListEnd(2);
    finishes.OnFinishAsked("hx_vitka_gem_rain");
    EXPECT_TRUE(finishes.TakeListed().empty()) << "named again by the list asked after it";
    finishes.OnListEnd(3);
    EXPECT_EQ(finishes.TakeListed(), (std::vector<std::string>{"hx_vitka_gem_rain"}));
}

TEST(PurchaseFinishesTest, PastItsBoundOfUntakenPaymentsNoProductIsFinishedTillAListAskedSince)
{
    PurchaseFinishes finishes;
    for (size_t i = 0; i <= PurchaseFinishes::kMaxUntaken; ++i)
        finishes.OnEntry("hx_vitka_gem_rain", "rain receipt " + std::to_string(i), false, false, 0);
    finishes.OnEntry("hx_vitka_gem_bag", "bag receipt", true, false, 0);
    EXPECT_TRUE(finishes.TakeListed().empty()) << "a payment past the bound may be the bag's list's too";

    // The end of a list that answers no ask lets nothing go.
    finishes.OnListEnd(0);
    EXPECT_TRUE(finishes.TakeListed().empty());

    finishes.OnListEnd(1);
    EXPECT_EQ(finishes.TakeListed(), (std::vector<std::string>{"hx_vitka_gem_bag"}))
        << "the list asked since names no rain payment any more";
    finishes.OnEntry("hx_vitka_gem_rain", "rain receipt 0", true, false, 1);
    EXPECT_TRUE(finishes.TakeListed().empty()) << "finished once its list has ended";
    finishes.OnListEnd(2);
    EXPECT_EQ(finishes.TakeListed(), (std::vector<std::string>{"hx_vitka_gem_rain"}));
}

}  // namespace
