// The store and the community hub in a running client against the bundled server's demo over the
// loopback game server, with the generated game folder: the HUD's store button opens the store on
// its gem page with the wallet in its header, a tab pages, an item bought with gems is confirmed,
// waited for and answered (the wallet and the counters follow; an item the wallet cannot pay is
// refused), the item sold for money goes to the purchase screen for its product, which this client's
// platform store fails (a purchase whose screen went early keeps no later one waiting; one left
// pending ends with the restored purchase history), pending orders are sent until confirmed and
// credited once (for the product they name), and the friends button leads to the hub, whose tab
// pages and whose featured world moves the player. The HUD's gem counter shows the wallet from the
// first frame in the world, and console lines carry the time the server gives, or none.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/MessageManager.h"
#include "engine/core/OSMessage.h"
#include "engine/core/VariantList.h"
#include "engine/util/ScreenUtils.h"
#include "platform/store/IPurchaseStore.h"
#include "platform/store/ScriptedPurchaseStore.h"
#include "source/avatar/NetAvatar.h"
#include "source/hud/HudButtons.h"
#include "source/hud/RenderBuxComponent.h"
#include "source/hud/WorldSelectMenu.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"
#include "source/store/CommunityHubMenu.h"
#include "source/store/PendingOrders.h"
#include "source/store/PurchaseOrderRecord.h"
#include "source/store/StoreMenu.h"
#include "tests/source/store/DemoStoreTest.h"
#include "tests/source/store/PurchaseRestart.h"
#include "tests/support/engine/ShownText.h"
#include "tests/support/engine/TestRenderer.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/GeneratedGameData.h"
#include "tests/support/game/ItemsDatBuilder.h"

#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <string>
#include <vector>

namespace {

using StoreSessionTest = DemoStoreTest;
using testsupport::DemoGameSession;
using testsupport::DemoStore;

TEST_F(StoreSessionTest, TheStoreOpensPagesAndSellsForGems)
{
    EnterDemo();
    OpenStoreFromHud();
    ASSERT_TRUE(Play([&] { return Find("StoreMenu") != nullptr; }));
    ASSERT_EQ(GameLogic()->m_gems, DemoStore::kStartingGems) << "the wallet comes with the store";
    EXPECT_TRUE(WasSent("action|store\nlocation|bottommenu\n"));
    for (const char* name : {"main_menu", "items_menu", "locks_menu", "gems_rain", "demo_token_bag"})
        EXPECT_NE(Find(name), nullptr) << name;
    EXPECT_EQ(TextOf(Find("gemInfo")->GetEntityByName("text")), "2,500");
    PlayFor(1100);

    // A tab asks for its page, which replaces the items.
    Press("items_menu");
    ASSERT_TRUE(Play([&] { return Find("demo_seed_pack") != nullptr; }));
    EXPECT_TRUE(WasSent("action|buy\nitem|items\n"));
    EXPECT_EQ(Find("gems_rain"), nullptr);

    // An item bought with gems: confirmed, waited for, answered.
    Press("demo_seed_pack");
    ASSERT_NE(Find("OnStoreBuyConfirm"), nullptr);
    Press("OnStoreBuyConfirm");
    EXPECT_NE(Find("PurchaseMenu"), nullptr);
    ASSERT_EQ(WaitForResult(), "Thank you for your purchase!");
    EXPECT_TRUE(WasSent("action|buy\nitem|demo_seed_pack\n"));
    EXPECT_EQ(TextOf(Find("pop_up_text")).rfind("You've purchased `oSeed Pack``", 0), 0u);
    EXPECT_EQ(GameLogic()->m_gems, 2400);
    EXPECT_EQ(TextOf(Find("gemInfo")->GetEntityByName("text")), "2,400") << "the header follows the wallet";
    Continue();

    // More than the wallet holds: refused, and nothing is taken.
    Press("locks_menu");
    ASSERT_TRUE(Play([&] { return Find("demo_world_lock") != nullptr; }));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        Press("demo_world_lock");
        Press("OnStoreBuyConfirm");
        const bool refused = i == 1;
        EXPECT_EQ(WaitForResult(), refused ? "Purchase Unsuccessful." : "Thank you for your purchase!");
        Continue();
    }
    EXPECT_EQ(GameLogic()->m_gems, 400);
    EXPECT_EQ(m_demo.GetStore().GetBought(), (std::vector<std::string>{"demo_seed_pack", "demo_world_lock"}));

    Press("Back");
    ASSERT_TRUE(Play([&] { return Find("StoreContainer") == nullptr; }));
    EXPECT_TRUE(WasSent("action|killstore\nitem|\n"));
}

// The gem pack sold for money goes to the purchase screen, which asks the platform store for its
// product; with no payment system the platform store never answers, and the screen gives up with the
// purchase manager's failure.
TEST_F(StoreSessionTest, TheItemSoldForMoneyFailsWithoutAPaymentSystem)
{
    EnterDemo();
    OpenStoreFromHud();
    ASSERT_TRUE(Play([&] { return Find("gems_rain") != nullptr; }));
    PlayFor(1100);
    Press("gems_rain");
    EXPECT_EQ(TextOf(Find("pop_up_text")).rfind("`oA shower of 200 gems, sold for money.``", 0), 0u);
    Press("OnStoreBuyConfirm");
    ASSERT_NE(Find("IAPPurchaseMenu"), nullptr);
    PlayFor(600);
    std::vector<std::string> purchases;
    for (const OSMessage& request : *m_app->GetOSMessages()) {
        if (request.m_type == OS_MESSAGE_IAP_PURCHASE)
            purchases.push_back(request.m_string);
    }
    EXPECT_EQ(purchases, std::vector<std::string>{"hx_vitka_gem_rain"});
    ASSERT_TRUE(Play([&] { return Find("IAPPurchaseMenu") == nullptr; }, 400));
    EXPECT_TRUE(m_demo.GetStore().GetBought().empty());
    EXPECT_EQ(GameLogic()->m_gems, DemoStore::kStartingGems);
}

// With no payment system nothing can answer a purchase whose screen went before its failure was
// told (the player changed worlds, or the server took the store away): the next purchase is not
// refused as if the first still waited.
TEST_F(StoreSessionTest, APurchaseWhoseScreenWentEarlyLeavesTheNextOneFree)
{
    const auto buyGemRain = [&] {
        OpenStoreFromHud();
        ASSERT_TRUE(Play([&] { return Find("gems_rain") != nullptr; })) << "the store's gem page";
        PlayFor(1100);
        Press("gems_rain");
        Press("OnStoreBuyConfirm");
    };
    struct Case {
        const char* what;
        std::function<void()> closeTheScreen;
        // Past the time the failure would have been told.
        uint32_t waitMs;
    };
    const Case cases[] = {
        {"the server removes the store",
         [&] { m_server.SendCall(VariantListFromOne(VariantFromString("OnDisableRemoveIAPScreen"))); }, 3500},
        {"a world change", [&] { JoinWorld("MARKET"); }, 0},
    };
    EnterDemo();
    size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        buyGemRain();
        ASSERT_NE(Find("IAPPurchaseMenu"), nullptr);
        ASSERT_TRUE(Play([&] { return PlatformRequests(OS_MESSAGE_IAP_PURCHASE) == asked + 1; }))
            << "the purchase going to the platform";
        ++asked;
        c.closeTheScreen();
        ASSERT_TRUE(Play([&] { return Find("IAPPurchaseMenu") == nullptr && Find("StoreContainer") == nullptr; }))
            << "the purchase screen going with the store";
        PlayFor(c.waitMs);
        ASSERT_TRUE(Play([&] { return GameLogic()->GetLocalPlayer() != nullptr; })) << "the player in a world";
        PlayFor(300);

        buyGemRain();
        EXPECT_FALSE(Logged("Your last purchase is still waiting for the store's answer"));
        ASSERT_NE(Find("IAPPurchaseMenu"), nullptr) << "the next purchase's screen";
        ASSERT_TRUE(Play([&] { return PlatformRequests(OS_MESSAGE_IAP_PURCHASE) == asked + 1; }))
            << "the next purchase going to the platform";
        ++asked;
        ASSERT_TRUE(Play([&] { return TextOf(Find("pop_up_text")) == "`oTry again later?"; }, 400))
            << "the next purchase's failure";
        Continue();
        Press("Back");
        ASSERT_TRUE(Play([&] { return Find("StoreContainer") == nullptr; })) << "the store closing";
    }
}

// With a payment system that leaves a purchase pending and never answers it again, the purchase ends
// when the server has the purchases restored and the platform's history lists its product: the order
// goes to the server and is credited, and the next purchase starts. (The session's first restore, at
// its start, lists nothing: a purchase asked before a run's first list has ended may take for its
// payment one an earlier run was told and never saved.)
TEST_F(StoreSessionTest, APendingPurchaseEndsWhenTheRestoredHistoryListsIt)
{
    platform::store::ScriptedPurchaseStore paymentSystem;
    struct Installed {
        platform::store::IPurchaseStore* before;
        ~Installed() { platform::store::InstallPurchaseStore(before); }
    } installed{platform::store::InstallPurchaseStore(&paymentSystem)};
    // The platform's answer, as the frame loop delivers it.
    const auto answer = [&](uint32_t type, float first, float second, const std::string& text) {
        GetMessageManager()->SendInputEventWithText(type, first, second, 0, text, 0, TIMER_SYSTEM);
        PlayFor(100);
    };
    const auto buyGemRain = [&] {
        PlayFor(1100);
        Press("gems_rain");
        PlayFor(600);
        Press("OnStoreBuyConfirm");
    };
    EnterDemo();
    m_server.SendCall(VariantListFromOne(VariantFromString("OnRestorePurchases")));
    ASSERT_TRUE(Play([&] { return PlatformRequests(OS_MESSAGE_IAP_HISTORY) == 1; }))
        << "the history asked of the platform at the start";
    answer(45, -1.0f, 0.0f, "");
    OpenStoreFromHud();
    ASSERT_TRUE(Play([&] { return Find("gems_rain") != nullptr; })) << "the store's gem page";
    buyGemRain();
    ASSERT_TRUE(Play([&] { return PlatformRequests(OS_MESSAGE_IAP_PURCHASE) == 1; }))
        << "the purchase going to the platform";
    answer(28, 0.0f, 5.0f, "pending");
    EXPECT_EQ(TextOf(Find("pop_up_text")),
              "`oGem Rain purchase process is pending. You'll be notified once your purchase is processed.");
    Continue();
    buyGemRain();
    PlayFor(600);
    EXPECT_EQ(TextOf(Find("pop_up_text")),
              "`oYour last purchase is still waiting for the store's answer. You can buy again once it has come.``");
    Continue();

    m_server.SendCall(VariantListFromOne(VariantFromString("OnRestorePurchases")));
    ASSERT_TRUE(Play([&] { return PlatformRequests(OS_MESSAGE_IAP_HISTORY) == 2; }))
        << "the history asked of the platform";
    answer(45, 0.0f, 0.0f, "hx_vitka_gem_rain|receipt of the pending purchase");
    answer(45, -1.0f, 0.0f, "");
    const std::string order = MakeDelayedOrderRecord(1, "hx_vitka_gem_rain", "receipt of the pending purchase");
    ASSERT_EQ(m_app->GetVar("order_1")->GetString(), order);
    JoinWorld("MARKET");
    ASSERT_TRUE(Play([&] { return GameLogic()->m_gems == DemoStore::kStartingGems + 200; }))
        << "the pending purchase's order credited";
    EXPECT_TRUE(WasSent(MakePurchaseText(order)));

    ASSERT_TRUE(Play([&] {
        return m_demo.GetWorldName() == "MARKET" && GameLogic()->GetLocalPlayer() && !Find("StoreContainer");
    })) << "the player in MARKET, the store gone with START";
    PlayFor(300);
    OpenStoreFromHud();
    ASSERT_TRUE(Play([&] { return Find("gems_rain") != nullptr; })) << "the store's gem page";
    buyGemRain();
    ASSERT_NE(Find("IAPPurchaseMenu"), nullptr) << "the next purchase's screen";
    ASSERT_TRUE(Play([&] { return PlatformRequests(OS_MESSAGE_IAP_PURCHASE) == 2; }))
        << "the next purchase going to the platform";
    answer(28, 0.0f, 0.0f, "receipt of the next purchase");
    EXPECT_EQ(TextOf(Find("pop_up_text")),
              "`oGem Rain purchased! You should receive your items within a few minutes!");
    EXPECT_EQ(OrderRecordExtra(m_app->GetVar("order_2")->GetString()), "receipt of the next purchase");
}

// An order left from an earlier session goes to the server with the first world and again with each
// later world until the server confirms it; a damaged record beside it is never sent.
TEST_F(StoreSessionTest, APendingOrderIsSentUntilTheServerConfirmsIt)
{
    EnterDemo([&] {
        VariantDB& settings = *m_app->GetShared();
        StorePendingOrder(settings, 7, MakeNormalOrderRecord(7, "gems_rain", "receipt", "USD"));
        settings.GetVar("order_8")->SetString("type|NORMAL\r\nid|gems_rain\r\n");
    });
    ASSERT_TRUE(Play([&] { return m_app->GetShared()->GetVarIfExists("order_7") == nullptr; }));
    ASSERT_TRUE(Play([&] { return GameLogic()->m_gems == DemoStore::kStartingGems + 200; }));

    JoinWorld("MARKET");
    ASSERT_TRUE(Play([&] { return m_demo.GetWorldName() == "MARKET" && GameLogic()->GetLocalPlayer(); }));
    PlayFor(300);
    EXPECT_EQ(CountSent("action|chaching"), 0u) << "confirmed, the order is not sent with the next world";
    EXPECT_TRUE(Logged("order_8"));
    EXPECT_EQ(m_app->GetShared()->GetVarIfExists("order_8"), nullptr) << "the damaged record is dropped";
}

// The ping that asks the server for a record to send a new order after is no action the server must
// answer: the demo sends none, and the session stays, its order waiting for the next record.
TEST_F(StoreSessionTest, AnUnansweredPurchaseReportKeepsTheSession)
{
    EnterDemo();
    GameLogic()->RequestPurchaseReport();
    PlayFor(kUnansweredActionMs + 2000);
    EXPECT_NE(GameLogic()->GetLocalPlayer(), nullptr);
    EXPECT_EQ(Find("GenericDialog"), nullptr) << "logged on again, the demo's welcome stands over the world";
}

// Orders are sent again until confirmed, and a client may hold one purchase under two numbers: the
// demo confirms every order it is sent, but credits each order number and each receipt of a product once.
TEST_F(StoreSessionTest, TheDemoCreditsAResentOrderOnce)
{
    EnterDemo([&] {
        VariantDB& settings = *m_app->GetShared();
        StorePendingOrder(settings, 7, MakeNormalOrderRecord(7, "gems_rain", "receipt", "USD"));
        StorePendingOrder(settings, 9, MakeDelayedOrderRecord(9, "hx_vitka_gem_rain", "receipt"));
    });
    // One order goes with each world.
    ASSERT_TRUE(Play([&] { return m_app->GetShared()->GetVarIfExists("order_7") == nullptr; }));
    JoinWorld("MARKET");
    ASSERT_TRUE(Play([&] { return m_app->GetShared()->GetVarIfExists("order_9") == nullptr; }));
    PlayFor(500);
    EXPECT_EQ(GameLogic()->m_gems, DemoStore::kStartingGems + 200);

    // Sent again after its confirmation (a confirmation lost on the way).
    StorePendingOrder(*m_app->GetShared(), 7, MakeNormalOrderRecord(7, "gems_rain", "receipt", "USD"));
    m_sent.clear();
    m_app->SendPendingOrder();
    ASSERT_TRUE(Play([&] { return m_app->GetShared()->GetVarIfExists("order_7") == nullptr; }));
    PlayFor(500);
    EXPECT_EQ(CountSent("action|chaching"), 1u);
    EXPECT_EQ(GameLogic()->m_gems, DemoStore::kStartingGems + 200);

    // An order without a receipt (an item state from the platform) is known by its number alone.
    for (int sent = 0; sent < 2; ++sent) {
        SCOPED_TRACE(sent);
        StorePendingOrder(*m_app->GetShared(), 11, MakeDelayedOrderRecord(11, "hx_vitka_gem_rain", ""));
        m_app->SendPendingOrder();
        ASSERT_TRUE(Play([&] { return m_app->GetShared()->GetVarIfExists("order_11") == nullptr; }));
        PlayFor(500);
        EXPECT_EQ(GameLogic()->m_gems, DemoStore::kStartingGems + 400);
    }
    EXPECT_EQ(m_demo.GetStore().GetGems(), DemoStore::kStartingGems + 400);

    // An order naming nothing the demo sells for money is confirmed and credits nothing.
    StorePendingOrder(*m_app->GetShared(), 12, MakeDelayedOrderRecord(12, "hx_vitka_gem_fountain", "receipt"));
    m_app->SendPendingOrder();
    ASSERT_TRUE(Play([&] { return m_app->GetShared()->GetVarIfExists("order_12") == nullptr; }));
    EXPECT_EQ(m_demo.GetStore().GetGems(), DemoStore::kStartingGems + 400);

    // One receipt text paying for two products is two payments: both are credited, each once.
    for (int sent = 0; sent < 2; ++sent) {
        SCOPED_TRACE(sent);
        StorePendingOrder(*m_app->GetShared(), 13, MakeNormalOrderRecord(13, "gems_bag", "shared receipt", "USD"));
        StorePendingOrder(*m_app->GetShared(), 14, MakeDelayedOrderRecord(14, "hx_vitka_gem_chest", "shared receipt"));
        for (const char* order : {"order_13", "order_14"}) {
            m_app->SendPendingOrder();
            ASSERT_TRUE(Play([&] { return m_app->GetShared()->GetVarIfExists(order) == nullptr; })) << order;
        }
        EXPECT_EQ(m_demo.GetStore().GetGems(), DemoStore::kStartingGems + 400 + 100 + 500);
    }
}

// The demo remembers a bounded number of credited orders, but every order it confirms is credited:
// a client deletes an order once it is confirmed, so one confirmed and not credited would be lost.
TEST_F(StoreSessionTest, TheDemoCreditsEveryOrderItConfirmsPastTheOnesItRemembers)
{
    EnterDemo();
    const auto sendOrder = [&](int32_t number) {
        const std::string text = "action|chaching\nid|gems_rain\ncount|" + std::to_string(number) +
                                 "|\nextra|receipt" + std::to_string(number) + "\n";
        testsupport::ReceivedMessage message;
        message.client = 1;
        message.type = NET_MESSAGE_GAME_TEXT;
        message.payload.assign(text.begin(), text.end());
        m_demo.Answer(m_server, message);
    };
    constexpr int32_t kOrders = 1100;
    for (int32_t number = 1; number <= kOrders; ++number)
        sendOrder(number);
    EXPECT_EQ(m_demo.GetStore().GetGems(), DemoStore::kStartingGems + kOrders * 200);
    // The newest is still known when it comes again.
    sendOrder(kOrders);
    EXPECT_EQ(m_demo.GetStore().GetGems(), DemoStore::kStartingGems + kOrders * 200);
    // An order that came again is among those that can still come: a thousand newer ones later it is
    // still known.
    constexpr int32_t kRepeated = kOrders - 999;
    sendOrder(kRepeated);
    for (int32_t number = kOrders + 1; number < kOrders + 1000; ++number)
        sendOrder(number);
    constexpr int32_t kAllOrders = kOrders + 999;
    sendOrder(kRepeated);
    EXPECT_EQ(m_demo.GetStore().GetGems(), DemoStore::kStartingGems + kAllOrders * 200);
    ASSERT_TRUE(Play([&] { return GameLogic()->m_gems == DemoStore::kStartingGems + kAllOrders * 200; }))
        << "the client's counter following the wallet";
}

TEST_F(StoreSessionTest, TheFriendsButtonLeadsToTheHubAndItsWorlds)
{
    EnterDemo();
    RequestFriendsMenu(0);
    ASSERT_TRUE(Play([&] { return Find("GenericDialog") != nullptr; }));
    PlayFor(900);
    Press(Find("GenericDialog")->GetEntityByName("_button_community_hub"));
    ASSERT_TRUE(Play([&] { return Find("CommunityHubMenu") != nullptr; }));
    for (const char* name : {"community_main", "community_communityworlds", "welcome", "_button_OPENWORLD",
                             "_button_start", "_button_garden"})
        EXPECT_NE(Find(name), nullptr) << name;
    PlayFor(1100);

    Press("community_communityworlds");
    ASSERT_TRUE(Play([&] { return Find("CommunityHubMenu")->GetEntityByName("_button_MARKET") != nullptr; }));
    EXPECT_TRUE(WasSent("action|communitytabs\ntype|community_communityworlds\n"));
    Press(Find("CommunityHubMenu")->GetEntityByName("_button_MARKET"));
    ASSERT_TRUE(Play([&] { return m_demo.GetWorldName() == "MARKET"; }));

    Press("community_main");
    ASSERT_TRUE(Play([&] { return Find("_button_garden") != nullptr; }));
    Press("_button_garden");
    ASSERT_TRUE(Play([&] { return m_demo.GetWorldName() == "GARDEN"; }));
    EXPECT_TRUE(Play([&] { return Find("CommunityHubContainer") == nullptr; }))
        << "joining a featured world closes the hub";
}

// The HUD's gem counter shows the wallet the server gave from the first frame in the world on, not
// 0 until the store opens.
TEST_F(StoreSessionTest, TheGemCounterShowsTheWalletFromTheFirstFrameInTheWorld)
{
    // The counter shows once the welcome dialog is answered; what it first shows is kept.
    std::string firstShown;
    const auto watch = [&] {
        RenderBuxComponent* counter = GetRenderBuxComponent();
        if (firstShown.empty() && counter)
            firstShown = counter->GetText();
        return counter != nullptr;
    };
    StartClient(&m_server);
    ASSERT_TRUE(Play([&] {
        watch();
        return GameLogic() && GameLogic()->GetLocalPlayer() && Find("GenericDialog");
    }));
    for (uint32_t passed = 0; passed < 900; passed += kFrameMs) {
        Frame();
        Serve();
        watch();
    }
    Press(Find("GenericDialog")->GetEntityByName("_button_play"));
    ASSERT_TRUE(Play(watch));
    EXPECT_EQ(firstShown, "2,500");
    PlayFor(500);
    EXPECT_EQ(GetRenderBuxComponent()->GetText(), "2,500");
}

// A console line carries the time the server gives: none from a server that gives no clock, and
// the local time of day from the bundled server (which gives its machine's clock).
TEST_F(StoreSessionTest, ConsoleLinesCarryTheServersRealTimeOrNone)
{
    const auto localSeconds = [] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    };
    const auto boughtLine = [&]() -> std::string {
        const std::vector<std::string> lines = ConsoleLines();
        const auto last = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& line) {
            return line.find("Bought Token Bag") != std::string::npos;
        });
        return last == lines.rend() ? std::string() : *last;
    };
    for (const bool realClock : {false, true}) {
        SCOPED_TRACE(realClock ? "real clock" : "no clock");
        if (realClock)
            m_demo.UseRealClock();
        const int before = localSeconds();
        if (!GameLogic())
            EnterDemo();
        else
            JoinWorld("MARKET");
        ASSERT_TRUE(Play([&] { return GameLogic()->GetLocalPlayer() != nullptr; }));
        PlayFor(300);
        OpenStoreFromHud();
        ASSERT_TRUE(Play([&] { return Find("demo_token_bag") != nullptr; }));
        PlayFor(1100);
        Press("demo_token_bag");
        Press("OnStoreBuyConfirm");
        ASSERT_EQ(WaitForResult(), "Thank you for your purchase!");
        ASSERT_TRUE(Play([&] { return m_demo.GetStore().GetBought().size() == (realClock ? 2u : 1u); }));
        PlayFor(100);
        const std::string line = boughtLine();
        std::smatch time;
        ASSERT_EQ(std::regex_search(line, time, std::regex(R"(\[(\d\d):(\d\d):(\d\d)\] )")), realClock) << line;
        if (realClock) {
            const int stamp = std::stoi(time[1]) * 3600 + std::stoi(time[2]) * 60 + std::stoi(time[3]);
            // Ahead of the clock read before by the frames' and the machine's time since: minutes at most.
            const int ahead = ((stamp - before) % 86400 + 86400) % 86400;
            EXPECT_LE(ahead, 600) << line << " against " << before << " s into the day";
        }
        Continue();
        Press("Back");
        ASSERT_TRUE(Play([&] { return Find("StoreContainer") == nullptr; }));
    }
}

}  // namespace
