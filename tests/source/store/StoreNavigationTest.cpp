// Pressing the store's buttons: Back and the "CLOSE_" buttons navigate or close, page buttons ask for
// their page, the gem counter asks for the gem page, items are confirmed in their currency and then
// bought with one "action|buy" (or, sold for money, through the real-money purchase screen, which an
// item naming no product does not reach), an "OPENDIALOG" item asks for its dialog, the offers
// request their placements and silence the store until it closes, and presses wait while a
// confirmation is open.
#include "engine/audio/AudioManager.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "source/store/IAPManager.h"
#include "tests/source/store/StoreMenuTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

class StoreNavigationTest : public StoreMenuTest {
protected:
    // An item line of 25 fields with its costs and description (field 23, dungeon tokens, 0).
    static std::string Item(const std::string& name, int32_t gemCost, int32_t vCost, const std::string& description,
                            int32_t voucherCost = 0)
    {
        return "add_button|" + name + "|The " + name + "|interface/test_items.hxtex|" + description + "|0|0|" +
               std::to_string(gemCost) + "|" + std::to_string(vCost) +
               "||||||||Buy it for real|1||||||0|" + std::to_string(voucherCost) + "\n";
    }
    // The confirmation's confirm button pressed.
    void Confirm() { Press("OnStoreBuyConfirm"); }
};

TEST_F(StoreNavigationTest, BackNavigatesToItsTargetOrClosesTheStore)
{
    ASSERT_NE(OpenStore("set_back_target|main\nset_back_focus|gems\n" + Item("a", 5, 0, "x")), nullptr);
    Press("Back");
    EXPECT_EQ(Sent(), Texts{"action|storenavigate\nitem|main\nselection|gems_menu\n"});
    EXPECT_NE(Find("StoreMenu"), nullptr);

    HandleStoreRequest(GameLogic(), Item("a", 5, 0, "x"));
    Press("Back");
    EXPECT_EQ(Sent(), Texts{"action|killstore\nitem|\n"});
    EXPECT_EQ(Find("StoreMenu"), nullptr);
}

TEST_F(StoreNavigationTest, ACloseButtonClosesOnceAndAsksForItsPage)
{
    ASSERT_NE(OpenStore("add_image_button|x|interface/test_picture.hxtex||a|b\n"), nullptr);
    Entity* close = Find("_button_x");
    ASSERT_NE(close, nullptr);
    close->SetName("CLOSE_vip_menu");
    Press(close);
    EXPECT_EQ(Sent(), (Texts{"action|killstore\nitem|\n", "action|buy\nitem|vip\n"}));
    EXPECT_EQ(Find("StoreMenu"), nullptr);
}

TEST_F(StoreNavigationTest, APageTabAsksForItsPageWithoutAHighlight)
{
    ASSERT_NE(OpenStore("add_tab_button|weapons_menu|Weapons|interface/test_tabs.hxtex|Sharp|1|0|0\n"), nullptr);
    Press("weapons_menu");
    EXPECT_TRUE(Logged("Loading menu weapons"));
    EXPECT_EQ(Sent(), Texts{"action|buy\nitem|weapons\n"});
    EXPECT_EQ(Find("SelectedOverlay"), nullptr);
    EXPECT_EQ(GetStoreSelection(), "weapons_menu");
}

TEST_F(StoreNavigationTest, TheGemCounterAsksForTheGemPageUnlessAConfirmationIsOpen)
{
    ASSERT_NE(OpenStore(Item("a", 5, 0, "x")), nullptr);
    Press("gemInfo");
    EXPECT_EQ(Sent(), Texts{"action|storenavigate\nitem|main\nselection|gems_rain\n"});
    Press("a");
    ASSERT_NE(Find("PopUpMenu"), nullptr);
    Press("gemInfo");
    Press("Back");
    EXPECT_TRUE(Sent().empty());
    EXPECT_NE(Find("StoreMenu"), nullptr);
}

// The tabbed store confirms every item in its currency; confirming buys it through the server, or a
// product sold for money through the purchase screen.
TEST_F(StoreNavigationTest, ConfirmingATabbedItemBuysItInItsCurrency)
{
    struct Case {
        std::string line;
        const char* item;
        const char* cost;
        bool throughServer;
    };
    const Case cases[] = {
        {Item("sword", 1500, 0, "A sword"), "sword", "1,500", true},
        {Item("token_hat", -250, 0, "A hat"), "token_hat", "250", true},
        {Item("video_cape", 0, 5, "A cape"), "video_cape", "5", true},
        {Item("voucher_pack", 0, 0, "Seeds", 3), "voucher_pack", "3", true},
        {Item("1d", 0, 0, "hx_vitka_subs_bundle01"), "1d", "", true},
        {Item("30d", 0, 0, "hx_vitka_subs_bundle01"), "30d", "$5.99", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_NE(OpenStore(c.line), nullptr);
        Press(c.item);
        EXPECT_EQ(TextOf(Find("pop_up_title")), std::string("The ") + c.item);
        EXPECT_NE(Find("SelectedOverlay"), nullptr);
        if (*c.cost) {
            Entity* confirm = Find("OnStoreBuyConfirm");
            ASSERT_NE(confirm, nullptr);
            EXPECT_NE(TextOf(confirm->GetParent()->GetEntityByName("label")).find(c.cost), std::string::npos);
        }
        Confirm();
        if (c.throughServer) {
            EXPECT_EQ(Sent(), Texts{std::string("action|buy\nitem|") + c.item + "\n"});
            EXPECT_NE(Find("PurchaseMenu"), nullptr);
        } else {
            EXPECT_TRUE(Sent().empty());
            ASSERT_NE(Find("IAPPurchaseMenu"), nullptr);
            EXPECT_EQ(Find("IAPPurchaseMenu")->GetVar("itemID")->GetString(), "hx_vitka_subs_bundle01");
            EXPECT_EQ(Find("IAPPurchaseMenu")->GetVar("itemName")->GetString(), "30d");
        }
        RunFor(6000);
        ClosePopUp();
        KillStoreMenu();
        RunFor(600);
        for (const char* name : {"PurchaseMenu", "IAPPurchaseMenu", "StoreMenu"})
            ASSERT_EQ(Find(name), nullptr) << name;
    }
}

// The classic store: an item press only selects it (highlight, description); Buy confirms it with
// the plain pop-up of its currency.
TEST_F(StoreNavigationTest, TheClassicStoreSelectsFirstAndBuysThroughItsBuyButton)
{
    SetStoreTabsEnabled(false);
    struct Case {
        std::string line;
        const char* item;
        const char* question;
    };
    const Case cases[] = {
        {Item("sword", 100, 0, "Sharp"), "sword", "Buy The sword for `$100`` Gems?\n"},
        {Item("hat", -2500, 0, "Warm"), "hat", "Buy The hat for `$2,500`` Bramtokens?\n"},
        {Item("cape", 0, 7, "Red"), "cape", "Spend `$7`` video credits to purchase a The cape?\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_NE(OpenStore(c.line), nullptr);
        Press(c.item);
        EXPECT_EQ(Find("PopUpMenu"), nullptr);
        EXPECT_NE(Find("SelectedOverlay"), nullptr);
        EXPECT_EQ(TextOf(Find("DescriptionText")), Content()->GetEntityByName(c.item)->GetVar("description")->GetString());
        Press("Buy");
        EXPECT_EQ(TextOf(Find("pop_up_text")), c.question);
        Confirm();
        EXPECT_EQ(Sent(), Texts{std::string("action|buy\nitem|") + c.item + "\n"});
        RunFor(6000);
        ClosePopUp();
        KillStoreMenu();
        RunFor(600);
    }
}

// An item sold for money names its product in its description: without a product there, confirming
// it opens no purchase screen and asks the platform for nothing, and a pop-up tells the player.
TEST_F(StoreNavigationTest, AnItemSoldForMoneyWithoutAProductIsRefused)
{
    const std::string descriptions[] = {"", "A shower of gems, sold for money.", "`ogems``", "gems rain",
                                        std::string(101, 'g')};
    for (const std::string& description : descriptions) {
        SCOPED_TRACE(description);
        ASSERT_NE(OpenStore(Item("shower", 0, 0, description)), nullptr);
        TakeRequests();
        Press("shower");
        Confirm();
        EXPECT_EQ(Find("IAPPurchaseMenu"), nullptr);
        RunFor(600);
        EXPECT_EQ(TextOf(Find("pop_up_text")), "`oThe shower can't be bought here: the store names no product for it.``");
        for (const OSMessage& request : TakeRequests())
            EXPECT_NE(request.m_type, OS_MESSAGE_IAP_PURCHASE);
        EXPECT_TRUE(Sent().empty());
        ClosePopUp();
        KillStoreMenu();
        RunFor(600);
    }
}

TEST_F(StoreNavigationTest, DialogAndWebItemsOpenTheirDialogOrPage)
{
    ASSERT_NE(OpenStore(Item("pass", 0, 0, "OPENDIALOG&battle_pass")), nullptr);
    EXPECT_EQ(Content()->GetEntityByName("pass")->GetVar("url")->GetString(), "OPENDIALOG");
    Press("pass");
    EXPECT_EQ(Sent(), (Texts{"action|battle_pass\n", "action|killstore\nitem|\n"}));
    EXPECT_EQ(Find("StoreMenu"), nullptr);
    RunFor(600);

    ASSERT_NE(OpenStore(Item("odd", 0, 0, "OPENDIALOG&a/b")), nullptr);
    Press("odd");
    EXPECT_EQ(Sent(), Texts{"action|killstore\nitem|\n"}) << "a dialog name with a slash is not asked for";
    RunFor(600);

    ASSERT_NE(OpenStore(Item("site", 0, 0, "https://example.org/shop"), kClassicProtocol), nullptr);
    Press("site");
    ASSERT_EQ(m_system.WebPages().Opened().size(), 1u);
    EXPECT_EQ(m_system.WebPages().Opened()[0], "https://example.org/shop");
}

TEST_F(StoreNavigationTest, AnOfferSilencesTheStoreUntilItCloses)
{
    ASSERT_NE(OpenStore("add_image_button|x|interface/test_picture.hxtex||a|b\n"), nullptr);
    Entity* offer = Find("_button_x");
    offer->SetName("tapjoy");
    Press(offer);
    bool placementAsked = false;
    for (const OSMessage& request : TakeRequests())
        placementAsked = placementAsked || (request.m_type == 19 && request.m_string == "Bram_Store_Placement_01");
    EXPECT_TRUE(placementAsked);
    EXPECT_FALSE(GetAudioManager()->IsSoundEnabled());
    KillStoreMenu();
    EXPECT_TRUE(GetAudioManager()->IsSoundEnabled());
}

TEST_F(StoreNavigationTest, BackAndBuyWaitWhileARealMoneyPurchaseRuns)
{
    SetStoreTabsEnabled(false);
    ASSERT_NE(OpenStore(Item("gems_bag", 0, 0, "hx_vitka_gem_bag"), kClassicProtocol), nullptr);
    Press("gems_bag");
    ASSERT_NE(Find("IAPPurchaseMenu"), nullptr) << "at protocol 91 a press opens the purchase screen at once";
    Press("Back");
    Press("Buy");
    EXPECT_TRUE(Sent().empty());
    EXPECT_NE(Find("StoreMenu"), nullptr);
    EXPECT_EQ(Find("PopUpMenu"), nullptr);
}

}  // namespace
