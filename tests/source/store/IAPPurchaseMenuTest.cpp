// The real-money purchase's waiting screen over the running application: it starts the purchase
// half a second after it opens (details asked first, the buyer's id sent along), shows the result in
// a pop-up and closes; bought and already owned products become NORMAL orders numbered on from the
// machine's counter, and a bought one with a receipt is reported with its three details. Cancel
// works only once its button has faded in, and a purchase that completes after the screen has
// gone, whatever closed it, still becomes an order with its receipt.
#include "engine/core/EntityComponent.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "source/store/IAPPurchaseMenu.h"
#include "tests/source/store/StoreAppTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int32_t kCancelDelayMs = 10000;

class IAPPurchaseMenuTest : public StoreAppTest {
protected:
    IAPPurchaseMenuTest()
    {
        StartClient();
        TakeRequests();
        m_parent = Find("WorldSpecificGUI");
    }

    Entity* Open(const std::string& product = "hx_vitka_gem_bag", const std::string& item = "gems_bag")
    {
        Entity* menu = CreateIAPPurchaseMenu(m_parent, kCancelDelayMs, product, "Bag of Gems", item);
        EXPECT_NE(menu, nullptr);
        RunFor(600);
        return menu;
    }

    static std::string TextOf(Entity* entity)
    {
        if (!entity)
            return "(none)";
        for (const char* name : {"TextRender", "TextBoxRender"}) {
            if (EntityComponent* render = entity->GetComponentByName(name))
                return render->GetVar("text")->GetString();
        }
        return "(no text)";
    }

    // The Escape key, as the window procedure reports it; it presses the Cancel button.
    void PressEscape()
    {
        VariantList key = VariantListFromTwo(VariantFromUint32(500000), VariantFromUint32(1));
        m_app->RawKeySignal(&key);
        RunFor(100);
    }

    void ClosePopUp()
    {
        for (const char* name : {"PopUpMenu", "pop_up_darken"}) {
            if (Entity* entity = Find(name))
                entity->GetParent()->RemoveEntityByName(name);
        }
        RunFor(100);
    }

    int RequestsOf(int32_t type)
    {
        int count = 0;
        for (const OSMessage& request : TakeRequests())
            count += request.m_type == type ? 1 : 0;
        return count;
    }

    Entity* m_parent = nullptr;
};

TEST_F(IAPPurchaseMenuTest, WithoutAPaymentSystemThePurchaseFailsAndTheScreenCloses)
{
    ASSERT_NE(CreateIAPPurchaseMenu(m_parent, kCancelDelayMs, "hx_vitka_gem_bag", "Bag of Gems", "gems_bag"), nullptr);
    EXPECT_EQ(TextOf(Find("statusMsg")).substr(0, 11), "Please wait");
    RunFor(400);
    EXPECT_TRUE(TakeRequests().empty()) << "the purchase starts after half a second";
    RunFor(200);
    const std::vector<OSMessage> started = TakeRequests();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].m_type, OS_MESSAGE_IAP_ITEM_DETAILS);
    EXPECT_EQ(started[1].m_type, OS_MESSAGE_IAP_PURCHASE);
    EXPECT_EQ(started[1].m_string2, "0") << "no local player: the buyer's id is 0";
    EXPECT_EQ(m_app->GetVar("forceIAPsync")->GetUint32(), 1u);
    RunFor(3100);
    EXPECT_EQ(TextOf(Find("pop_up_text")), "`oTry again later?");
    RunFor(600);
    EXPECT_EQ(Find("IAPPurchaseMenu"), nullptr);
    EXPECT_EQ(m_app->GetShared()->GetVarIfExists("order_1"), nullptr);
}

// Results as the platform gives them: which become orders, what the pop-up says, which are reported.
TEST_F(IAPPurchaseMenuTest, EachResultIsToldAndBoughtProductsBecomeOrders)
{
    struct Case {
        float outcome;
        float detail;
        const char* receipt;
        const char* details;
        const char* popUp;
        const char* order;  // null: no order
        bool reported;
    };
    const Case cases[] = {
        {0.0f, 0.0f, "r1", "d0,USD,d2", "`oBag of Gems purchased! You should receive your items within a few minutes!",
         "type|NORMAL\r\nid|gems_bag\r\ncount|1|\r\nextra|r1\r\ncurrency|USD\r\n", true},
        {0.0f, 0.0f, "", "d0,USD,d2", "`oBag of Gems purchased! You should receive your items within a few minutes!",
         "type|NORMAL\r\nid|gems_bag\r\ncount|2|\r\nextra|\r\ncurrency|USD\r\n", false},
        {7.0f, 0.0f, "r3", "d0,EUR,d2",
         "`oBag of Gems was already purchased! You should receive your gems within a few minutes!",
         "type|NORMAL\r\nid|gems_bag\r\ncount|3|\r\nextra|r3\r\ncurrency|EUR\r\n", false},
        {0.0f, 0.0f, "r\r\nid|x", "d0", "`oBag of Gems purchased! You should receive your items within a few minutes!",
         "type|NORMAL\r\nid|gems_bag\r\ncount|4|\r\nextra|ridx\r\ncurrency|\r\n", false},
        {0.0f, 5.0f, "r5", "", "`oBag of Gems purchase process is pending. You'll be notified once your purchase is "
                               "processed.", nullptr, false},
        {2.0f, 0.0f, "r6", "", "`oTry again later?", nullptr, false},
    };
    int orders = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popUp);
        Open();
        Answer(54, 0.0f, 0.0f, c.details);
        TakeRequests();
        Answer(28, c.outcome, c.detail, c.receipt);
        EXPECT_EQ(TextOf(Find("pop_up_text")), c.popUp);
        if (c.order) {
            ++orders;
            EXPECT_EQ(m_app->GetVar("order_" + std::to_string(orders))->GetString(), c.order);
            EXPECT_EQ(m_app->GetShared()->GetVarIfExists("forceIAPsync"), nullptr);
        }
        EXPECT_EQ(RequestsOf(OS_MESSAGE_IAP_TRACKING), c.reported ? 1 : 0);
        RunFor(600);
        EXPECT_EQ(Find("IAPPurchaseMenu"), nullptr);
        ClosePopUp();
    }
    EXPECT_TRUE(Logged("Exception caught : "));
    EXPECT_EQ(m_app->GetMachineVar("trans")->GetInt32(), 4);
}

TEST_F(IAPPurchaseMenuTest, AnUnknownResultIsLoggedAndTheScreenWaitsOn)
{
    Open();
    Manager().m_purchaseResult = static_cast<PurchaseResult>(4);
    Frame();
    EXPECT_TRUE(Logged("HUH?! Unknown IAP return state"));
    EXPECT_EQ(Manager().m_purchaseResult, PurchaseResult::None);
    RunFor(600);
    EXPECT_NE(Find("IAPPurchaseMenu"), nullptr);
}

TEST_F(IAPPurchaseMenuTest, CancelWorksOnceItsButtonShowsAndAPurchaseAfterItIsKept)
{
    Open();
    PressEscape();
    RunFor(600);
    ASSERT_NE(Find("IAPPurchaseMenu"), nullptr) << "Cancel waits for its delay";
    Answer(28, 1.0f, 0.0f, "refused");
    RunFor(600);
    ASSERT_EQ(Find("IAPPurchaseMenu"), nullptr);
    ClosePopUp();
    ASSERT_NE(CreateIAPPurchaseMenu(m_parent, 1000, "hx_vitka_gem_bag", "Bag of Gems", "gems_bag"), nullptr);
    RunFor(1600);
    PressEscape();
    RunFor(600);
    EXPECT_EQ(Find("IAPPurchaseMenu"), nullptr);
    EXPECT_EQ(m_app->GetShared()->GetVarIfExists("order_1"), nullptr);
    Answer(28, 0.0f, 0.0f, "late receipt");
    EXPECT_EQ(m_app->GetVar("order_1")->GetString(),
              "type|DELAYED\r\nid|gems_bag\r\ncount|1|\r\nextra|late receipt\r\n");
    EXPECT_EQ(Find("pop_up_text"), nullptr);
}

// Whatever closed the screen (the fake failure after three seconds, or its parent going), a purchase
// that the platform completes later becomes an order with its receipt, and the next screen's own
// purchase is told and recorded as usual.
TEST_F(IAPPurchaseMenuTest, APurchaseCompletedAfterTheScreenClosedIsKept)
{
    struct Case {
        const char* closedBy;
        float outcome;
    };
    const Case cases[] = {{"fake failure", 0.0f}, {"fake failure", 7.0f}, {"parent removed", 0.0f}};
    int orders = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closedBy);
        Open();
        if (std::string(c.closedBy) == "fake failure") {
            RunFor(3100);
            EXPECT_EQ(TextOf(Find("pop_up_text")), "`oTry again later?");
            RunFor(600);
            ClosePopUp();
        } else {
            m_parent->RemoveEntityByName("IAPPurchaseMenu");
            RunFor(100);
        }
        ASSERT_EQ(Find("IAPPurchaseMenu"), nullptr);
        Answer(28, c.outcome, 0.0f, "receipt " + std::to_string(orders + 1));
        ++orders;
        EXPECT_EQ(m_app->GetVar("order_" + std::to_string(orders))->GetString(),
                  "type|DELAYED\r\nid|gems_bag\r\ncount|" + std::to_string(orders) + "|\r\nextra|receipt " +
                      std::to_string(orders) + "\r\n");
        EXPECT_EQ(Manager().m_purchaseResult, PurchaseResult::None);

        Open();
        Answer(54, 0.0f, 0.0f, "d0,USD,d2");
        Answer(28, 0.0f, 0.0f, "own receipt");
        ++orders;
        EXPECT_EQ(TextOf(Find("pop_up_text")),
                  "`oBag of Gems purchased! You should receive your items within a few minutes!");
        EXPECT_EQ(m_app->GetVar("order_" + std::to_string(orders))->GetString(),
                  "type|NORMAL\r\nid|gems_bag\r\ncount|" + std::to_string(orders) +
                      "|\r\nextra|own receipt\r\ncurrency|USD\r\n");
        RunFor(600);
        ClosePopUp();
    }
}

}  // namespace
