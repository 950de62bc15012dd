// The purchase manager over the running application: the built-in products, the product ids and
// the currency patterns give the store's price texts; a purchase goes to the platform as a request
// and ends with the platform's answer or, when none comes, with the failure reply after 3,000 ms;
// item states, history entries and item details from the platform, and the unexpected purchases
// they raise, which the application records as orders.
#include "engine/core/Message.h"
#include "engine/core/VariantList.h"
#include "source/store/DefaultProductList.h"
#include "tests/source/store/StoreAppTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PurchaseManagerTest : public StoreAppTest {
protected:
    PurchaseManagerTest()
    {
        StartClient();
        TakeRequests();
        Manager().m_onPurchaseResult.connect([this](VariantList* list) { m_results.push_back(*list); });
        Manager().m_onUnexpectedPurchase.connect([this](VariantList* list) { m_unexpected.push_back(*list); });
        Manager().m_onHistoryComplete.connect([this](VariantList*) { ++m_historyEnds; });
    }

    // The requests of `type` now waiting, by their first texts.
    std::vector<std::string> Requests(int32_t type)
    {
        std::vector<std::string> texts;
        for (const OSMessage& request : TakeRequests()) {
            if (request.m_type == type)
                texts.push_back(request.m_string);
        }
        return texts;
    }

    std::vector<VariantList> m_results;
    std::vector<VariantList> m_unexpected;
    int m_historyEnds = 0;
};

TEST_F(PurchaseManagerTest, PricesComeFromTheProductsAndTheCurrencyPatterns)
{
    EXPECT_EQ(DefaultProductListText().size(), 3467u);
    EXPECT_EQ(Manager().GetProducts().size(), 20u);
    EXPECT_EQ(Manager().GetProductIdMap().at("365d"), "hx_vitka_subs_bundle02");
    EXPECT_EQ(Manager().GetProductIdMap().size(), 14u);
    Manager().ParseProductList(R"([{"id":"eu_pack","currency_iso":"EUR","price":"0.99"},)"
                               R"({"id":"sek_pack","currency_iso":"SEK","price":"10"},)"
                               R"({"id":"long_pack","currency_iso":"LONG","price":"12.50"},)"
                               R"({"id":"pct_pack","currency_iso":"PCT","price":"1"},)"
                               R"({"id":"odd_pack","currency_iso":"XXX","price":"1"},)"
                               R"({"id":"num_pack","currency_iso":"USD","price":2.5}])");
    struct Case {
        const char* key;
        const char* price;
    };
    const Case cases[] = {
        {"gems_bag", "$0.99"},                // by its product id, in the built-in list
        {"hx_vitka_gem_bundle06", "$49.99"},  // by the product id itself
        {"30d", "$5.99"},
        {"eu_pack", "EUR 0.99"},        // the euro sign is not shown
        {"sek_pack", "10 kronor"},      //
        {"long_pack", "Price 12.50 do"},  // cut to 14 characters
        {"pct_pack", "PCT 1"},          // the pattern is text, never a format
        {"odd_pack", ""},               // no pattern for the currency
        {"num_pack", "$"},              // a price that is no string reads as empty
        {"gems_unknown", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Manager().GetPriceText(c.key), c.price) << c.key;
}

TEST_F(PurchaseManagerTest, APurchaseWithoutAnAnswerFailsAfterThreeSeconds)
{
    Manager().BuyItem("hx_vitka_gem_bag", "77");
    const std::vector<OSMessage> placed = TakeRequests();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].m_type, OS_MESSAGE_IAP_PURCHASE);
    EXPECT_EQ(placed[0].m_string, "hx_vitka_gem_bag");
    EXPECT_EQ(placed[0].m_string2, "77");
    EXPECT_EQ(Manager().m_awaitingReply, 1);
    RunFor(2990);
    EXPECT_EQ(Manager().m_purchaseResult, PurchaseResult::None);
    RunFor(100);
    EXPECT_EQ(Manager().m_purchaseResult, PurchaseResult::Failed);
    EXPECT_EQ(Manager().GetReplyText(), "Faked order for testing: error");
    EXPECT_EQ(Manager().m_awaitingReply, 0);
    const std::string log = m_system.DebugOutput().Text();
    ASSERT_NE(log.find("Calling sendPurchaseMessage()"), std::string::npos);
    EXPECT_GT(log.find("Doing fake reply"), log.find("Calling sendPurchaseMessage()"));
    ASSERT_EQ(m_results.size(), 1u);
    EXPECT_EQ(m_results[0].Get(2).GetString(), "hx_vitka_gem_bag");
}

// The platform's purchase results by (outcome, detail); a real answer is never followed by the
// failure reply, which would overwrite it. A pending purchase stays open until its final answer: no
// other purchase starts before.
TEST_F(PurchaseManagerTest, ThePlatformsAnswerEndsThePurchase)
{
    struct Case {
        float outcome;
        float detail;
        PurchaseResult result;
        uint32_t flag;
    };
    const Case cases[] = {
        {0.0f, 0.0f, PurchaseResult::Purchased, 0}, {0.0f, 5.0f, PurchaseResult::Pending, 0},
        {1.0f, 0.0f, PurchaseResult::Failed, 1},    {7.9f, 0.0f, PurchaseResult::AlreadyOwned, 0},
        {6.0f, 5.0f, PurchaseResult::Failed, 0},    {-3.0f, 0.0f, PurchaseResult::Failed, 0},
    };
    for (const Case& c : cases) {
        m_results.clear();
        ASSERT_NE(Manager().BuyItem("hx_vitka_gem_rain", "1"), 0u) << c.outcome;
        RunFor(1000);
        Answer(28, c.outcome, c.detail, "receipt");
        EXPECT_EQ(Manager().m_purchaseResult, c.result) << c.outcome;
        EXPECT_EQ(Manager().GetReplyText(), "receipt");
        RunFor(3000);
        EXPECT_EQ(Manager().m_purchaseResult, c.result) << "the answer stands";
        ASSERT_EQ(m_results.size(), 1u);
        EXPECT_EQ(m_results[0].Get(0).GetUint32(), static_cast<uint32_t>(c.result));
        EXPECT_EQ(m_results[0].Get(1).GetString(), "receipt");
        EXPECT_EQ(m_results[0].Get(3).GetUint32(), c.flag);
        EXPECT_EQ(Manager().IsPurchaseOpen(), c.result == PurchaseResult::Pending);
        if (c.result == PurchaseResult::Pending) {
            EXPECT_EQ(Manager().BuyItem("hx_vitka_gem_bag", "1"), 0u);
            EXPECT_TRUE(Logged("The purchase of hx_vitka_gem_rain still waits for the store's answer; "
                               "hx_vitka_gem_bag is not bought"));
            Answer(28, 0.0f, 0.0f, "final receipt");
            EXPECT_EQ(Manager().m_purchaseResult, PurchaseResult::Purchased);
            EXPECT_FALSE(Manager().IsPurchaseOpen());
        }
    }
    EXPECT_FALSE(Logged("Doing fake reply"));
}

// Item states end a purchase while one is awaited and are unexpected purchases otherwise, which the
// application keeps as DELAYED orders; cancels and refunds only tell.
TEST_F(PurchaseManagerTest, ItemStatesEndThePurchaseOrComeUnexpected)
{
    Answer(29, 0.0f, 0.0f, "hx_vitka_gem_chest");
    ASSERT_EQ(m_unexpected.size(), 1u);
    EXPECT_EQ(m_unexpected[0].Get(0).GetUint32(), 2u);
    EXPECT_EQ(m_unexpected[0].Get(1).GetString(), "");
    EXPECT_EQ(m_unexpected[0].Get(2).GetString(), "hx_vitka_gem_chest");
    EXPECT_EQ(Manager().m_purchaseResult, PurchaseResult::None);
    EXPECT_EQ(m_app->GetVar("order_1")->GetString(), "type|DELAYED\r\nid|gems_chest\r\ncount|1|\r\nextra|\r\n");

    Answer(29, 2.0f, 0.0f, "hx_vitka_sponsored_bundle01");
    EXPECT_TRUE(Logged("Got item refund message. item: hx_vitka_sponsored_bundle01"));
    ASSERT_EQ(m_unexpected.size(), 2u);
    EXPECT_EQ(m_unexpected[1].Get(0).GetUint32(), 4u);
    EXPECT_EQ(m_app->GetShared()->GetVarIfExists("order_3"), nullptr);
    Answer(29, -1.0f, 0.0f, "");
    EXPECT_TRUE(Logged("END_OF_LIST while getting an item update state?"));

    // A state answers the open purchase only when it names that one's product.
    Manager().BuyItem("hx_vitka_gem_bag", "1");
    Answer(29, 0.0f, 0.0f, "hx_vitka_gem_rain");
    EXPECT_EQ(Manager().m_purchaseResult, PurchaseResult::None);
    ASSERT_EQ(m_unexpected.size(), 3u);
    EXPECT_EQ(m_unexpected[2].Get(2).GetString(), "hx_vitka_gem_rain");
    Answer(29, 0.0f, 0.0f, "hx_vitka_gem_bag");
    EXPECT_EQ(Manager().m_purchaseResult, PurchaseResult::Purchased);
    // Its caller never recorded its order: the next purchase ends that watch, and it is ordered.
    Manager().BuyItem("hx_vitka_gem_bag", "1");
    ASSERT_EQ(m_unexpected.size(), 4u);
    EXPECT_EQ(m_unexpected[3].Get(0).GetUint32(), 2u);
    EXPECT_EQ(m_unexpected[3].Get(2).GetString(), "hx_vitka_gem_bag");
    Answer(29, 1.0f, 0.0f, "hx_vitka_gem_bag");
    EXPECT_EQ(Manager().m_purchaseResult, PurchaseResult::Failed);
    EXPECT_EQ(m_unexpected.size(), 4u);
}

// The purchase history: entries raise unexpected purchases, whichever list brings them (an entry whose
// receipt has its order already raises none), and each product is finished once its list has ended
// (a list read in part may leave out a payment of it), as is then the product a purchase menu remembered.
TEST_F(PurchaseManagerTest, TheHistoryRaisesItsEntriesAndFinishesThem)
{
    Answer(45, 0.0f, 0.0f, "hx_vitka_gem_chest|receipt8");
    ASSERT_EQ(m_unexpected.size(), 1u) << "an entry of a list asked for earlier";
    EXPECT_EQ(m_unexpected[0].Get(2).GetString(), "hx_vitka_gem_chest");
    m_unexpected.clear();
    TakeRequests();

    // As the session asks when the server wants the purchases restored.
    Manager().SyncPurchases();
    EXPECT_EQ(Requests(OS_MESSAGE_IAP_HISTORY).size(), 1u);
    EXPECT_TRUE(Logged("Syncing purchases..."));
    Answer(45, 0.0f, 0.0f, "hx_vitka_gem_rain|receipt9|hx_vitka_gem_rain|x");
    ASSERT_EQ(m_unexpected.size(), 1u);
    EXPECT_EQ(m_unexpected[0].Get(0).GetUint32(), 3u);
    EXPECT_EQ(m_unexpected[0].Get(1).GetString(), "receipt9|x");
    EXPECT_EQ(m_unexpected[0].Get(2).GetString(), "hx_vitka_gem_rain");
    // The same entry again: its receipt has its order, which is not made twice.
    Answer(45, 0.0f, 0.0f, "hx_vitka_gem_rain|receipt9|hx_vitka_gem_rain|x");
    EXPECT_EQ(m_unexpected.size(), 1u);
    EXPECT_EQ(m_app->GetShared()->GetVarIfExists("order_3"), nullptr);
    Answer(45, 2.0f, 0.0f, "x");
    EXPECT_TRUE(Logged("Got canceled or refunded (2) when asking about previous purchases.  That's weird."));
    EXPECT_TRUE(Requests(OS_MESSAGE_IAP_FINISH_ITEM).empty()) << "finished once its list has ended";

    Manager().SyncAndFinishItem("hx_vitka_gem_bag");
    TakeRequests();
    Answer(45, -1.0f, 0.0f, "");
    EXPECT_EQ(m_historyEnds, 1);
    EXPECT_EQ(Requests(OS_MESSAGE_IAP_FINISH_ITEM),
              (std::vector<std::string>{"hx_vitka_gem_chest", "hx_vitka_gem_rain", "hx_vitka_gem_bag"}));
    // That end is the list's being read when the history was asked: the asked list is still awaited.
    EXPECT_TRUE(Manager().IsSyncingHistory());
    Answer(45, -1.0f, 0.0f, "");
    EXPECT_EQ(m_historyEnds, 2);
    EXPECT_FALSE(Manager().IsSyncingHistory());
}

TEST_F(PurchaseManagerTest, ItemDetailsAreTheCommaSeparatedFields)
{
    struct Case {
        const char* text;
        std::vector<std::string> details;
    };
    const Case cases[] = {
        {"a,,b,", {"a", "", "b"}},
        {"USD", {"USD"}},
        {"", {}},
        {",x", {"", "x"}},
        {"%s%n,2", {"%s%n", "2"}},
    };
    for (const Case& c : cases) {
        Answer(54, 0.0f, 0.0f, c.text);
        EXPECT_EQ(Manager().m_itemDetails, c.details) << c.text;
    }
    Manager().getItemDetailsForTracking("hx_vitka_gem_bag");
    Manager().SendPurchaseTracking("a", "b", "c");
    const std::vector<OSMessage> requests = TakeRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].m_type, OS_MESSAGE_IAP_ITEM_DETAILS);
    EXPECT_EQ(requests[0].m_string, "hx_vitka_gem_bag");
    EXPECT_EQ(requests[1].m_type, OS_MESSAGE_IAP_TRACKING);
    EXPECT_EQ(requests[1].m_string + requests[1].m_string2 + requests[1].m_string3, "abc");
}

// The manager's entity lets a platform report an unexpected purchase directly.
TEST_F(PurchaseManagerTest, TheEntityFunctionRaisesAnUnexpectedPurchase)
{
    VariantList report = VariantListFromThree(VariantFromUint32(3), VariantFromString("e"), VariantFromString("p"));
    Manager().GetEntity()->GetFunction("OnUnexpectedPurchase")->Call(&report);
    ASSERT_EQ(m_unexpected.size(), 1u);
    EXPECT_EQ(m_unexpected[0].Get(2).GetString(), "p");
}

class CurrencyFileTest : public StoreAppTest {
protected:
    explicit CurrencyFileTest(const std::string& text) : StoreAppTest(text) {}
};

class EmptyCurrencyFileTest : public CurrencyFileTest {
protected:
    EmptyCurrencyFileTest() : CurrencyFileTest("") {}
};

TEST_F(EmptyCurrencyFileTest, AnEmptyFileLeavesThePricesOut)
{
    StartClient();
    EXPECT_TRUE(Logged("ERROR: IAPManager::LoadCurrenciesConfig() text.empty"));
    EXPECT_EQ(Manager().GetPriceText("gems_bag"), "");
    EXPECT_TRUE(Logged("m_currencyFormats.empty"));
}

TEST_F(EmptyCurrencyFileTest, AMissingFileIsAnError)
{
    std::filesystem::remove(m_program.Path() / "interface/currencies.json");
    StartClient();
    EXPECT_TRUE(Logged("ERROR: Could not find interface/currencies.json"));
}

class BrokenCurrencyFileTest : public CurrencyFileTest {
protected:
    BrokenCurrencyFileTest() : CurrencyFileTest(R"([{"code":"USD","format":"$%s"},{"code":)") {}
};

TEST_F(BrokenCurrencyFileTest, TextThatDoesNotParseAddsNothing)
{
    StartClient();
    EXPECT_TRUE(Manager().GetCurrencyFormats().empty());
}

}  // namespace
