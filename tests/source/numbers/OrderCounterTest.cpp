// The machine's order counter "trans" read back from a hand-edited "save.dat" at the end of its range,
// below 0 or of another kind: the next purchase the platform pays starts counting again at 0 (its
// order is number 1, with a log line), and the one after it goes on from there; a counter within its
// range goes on by one.
#include "engine/core/Variant.h"
#include "engine/core/VariantDB.h"
#include "source/store/PurchaseOrderRecord.h"
#include "tests/source/store/PurchaseRestart.h"
#include "tests/source/store/PurchaseScreenTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>

namespace {

class OrderCounterTest : public PurchaseScreenTest {
protected:
    OrderCounterTest() { StartStore(); }

    // save.dat holds `counter` as the machine's "trans"; the client reads it back.
    void SaveCounter(const Variant& counter)
    {
        *m_app->GetMachineVar("trans") = counter;
        EXPECT_TRUE(m_app->SaveVariables());
        RestartPurchases(*m_app);
    }

    // A purchase of the bag of gems that the platform pays.
    void BuyBag(const std::string& receipt)
    {
        Open();
        Answer(54, 0.0f, 0.0f, "d0,USD,d2");
        TakeRequests();
        Answer(28, 0.0f, 0.0f, receipt);
        RunFor(600);
        ClosePopUp();
    }
};

TEST_F(OrderCounterTest, ACounterAtItsEndStartsAgainAtZero)
{
    const struct {
        const char* what;
        Variant counter;
    } cases[] = {
        {"the int's largest", VariantFromInt32(std::numeric_limits<int32_t>::max())},
        {"the int's lowest", VariantFromInt32(std::numeric_limits<int32_t>::min())},
        {"below 0", VariantFromInt32(-1)},
        {"no whole number", VariantFromFloat(3.5f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveCounter(c.counter);
        const size_t logged = CountLogged("The order counter in save.dat");
        // Each payment has a receipt of its own.
        const std::string first = std::string(c.what) + " 1";
        const std::string second = std::string(c.what) + " 2";
        BuyBag(first);
        BuyBag(second);
        EXPECT_EQ(CountLogged("The order counter in save.dat"), logged + 1);
        EXPECT_EQ(Orders(), (std::map<int32_t, std::string>{{1, MakeNormalOrderRecord(1, "gems_bag", first, "USD")},
                                                            {2, MakeNormalOrderRecord(2, "gems_bag", second, "USD")}}));
        EXPECT_EQ(m_app->GetMachineVar("trans")->GetInt32(), 2);
        m_app->GetShared()->DeleteVariablesWithPrefix("order_");
    }
    SaveCounter(VariantFromInt32(std::numeric_limits<int32_t>::max() - 1));
    BuyBag("r3");
    EXPECT_EQ(Orders().count(std::numeric_limits<int32_t>::max()), 1u) << "a counter within its range goes on";
}

}  // namespace
