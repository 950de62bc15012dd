// Store prices at the ends of the int's range, from the server's store mark-up through the whole
// client: the price label shows the magnitude to the last digit, the int's lowest included (whose
// magnitude the int cannot hold, so no sanitizer sees it go wrong), and the store is drawn.
#include "engine/core/VariantList.h"
#include "tests/source/store/StoreMenuTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class StorePriceTest : public StoreMenuTest {
protected:
    StorePriceTest()
    {
        DrawEachFrame([this] {
            m_app->Draw();
            m_renderer.FinishFrame();
        });
    }

    // The price label of an item costing `price`, as the server's store request shows it.
    std::string ShownPrice(const std::string& price)
    {
        const std::string markup = "add_button|item|Item|interface/test_items.hxtex|about|0|0|" + price + "\n";
        m_server.SendCall(VariantListFromTwo(VariantFromString("OnStoreRequest"), VariantFromString(markup)));
        EXPECT_TRUE(RunUntil([&] { return Content() && Content()->GetEntityByName("item"); })) << price;
        RunFor(100);
        Entity* item = Content() ? Content()->GetEntityByName("item") : nullptr;
        return item ? TextOf(item->GetEntityByName("text")) : "(no item)";
    }
};

TEST_F(StorePriceTest, PricesShowTheirWholeMagnitude)
{
    EXPECT_EQ(ShownPrice("150"), "150");
    EXPECT_EQ(ShownPrice("-150"), "150");
    EXPECT_EQ(ShownPrice("2147483647"), "2,147,483,647");
    EXPECT_EQ(ShownPrice("-2147483648"), "2,147,483,648");
    EXPECT_EQ(ShownPrice("-2147483647"), "2,147,483,647");
}

}  // namespace
