// The products the purchase manager finishes at the store after the history's entries, at the bound
// of the payments it keeps apart as not taken: past it no product is finished, however many entries a
// store lists, until a complete list asked since has ended.
#include "source/store/PurchaseFinishes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PurchaseFinishesTest, PastItsBoundOfUntakenPaymentsNoProductIsFinishedTillACompleteListAskedSince)
{
    PurchaseFinishes finishes;
    for (size_t i = 0; i <= PurchaseFinishes::kMaxUntaken; ++i)
        finishes.OnEntry("hx_vitka_gem_rain", "rain receipt " + std::to_string(i), false, false);
    finishes.OnEntry("hx_vitka_gem_bag", "bag receipt", true, false);
    EXPECT_TRUE(finishes.TakeListed().empty()) << "a payment past the bound may be the bag's list's too";

    // The end of a list asked before lets nothing go.
    finishes.OnListEnd(true);
    EXPECT_TRUE(finishes.TakeListed().empty());

    finishes.OnHistoryAsked(true);
    finishes.OnListEnd(true);
    EXPECT_EQ(finishes.TakeListed(), (std::vector<std::string>{"hx_vitka_gem_bag"}))
        << "the complete list asked since names no rain payment any more";
    finishes.OnEntry("hx_vitka_gem_rain", "rain receipt 0", true, false);
    EXPECT_EQ(finishes.TakeListed(), (std::vector<std::string>{"hx_vitka_gem_rain"}));
}

}  // namespace
