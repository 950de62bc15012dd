// What a newcomer buys in the demo's store, in a running client against the bundled server's demo:
// each gem pack sold for money shows its own tile with its price over it, and its purchase question's
// buy button says the price; an item bought with gems reaches the inventory (the grid shows it, and
// the tokens count in the store's header), and stays there in the next world.
#include "engine/core/Entity.h"
#include "source/hud/HudButtons.h"
#include "source/hud/InventoryComponent.h"
#include "source/items/PlayerItems.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"
#include "source/world/World.h"
#include "tests/source/store/DemoStoreTest.h"
#include "tests/support/game/DemoWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using DemoShopTest = DemoStoreTest;
using testsupport::DemoItems;

struct GemPack {
    const char* page;
    const char* name;
    const char* price;
};
constexpr GemPack kGemPacks[] = {
    {"main_menu", "gems_rain", "$9.99"}, {"items_menu", "gems_bag", "$0.99"}, {"items_menu", "gems_chest", "$1.99"}};

TEST_F(DemoShopTest, EachGemPackShowsItsPriceOnItsTileAndItsBuyButton)
{
    EnterDemo();
    OpenStoreFromHud();
    ASSERT_TRUE(Play([&] { return Find("gems_rain") != nullptr; }));
    PlayFor(1100);
    for (const GemPack& pack : kGemPacks) {
        SCOPED_TRACE(pack.name);
        Press(pack.page);
        ASSERT_TRUE(Play([&] { return Find(pack.name) != nullptr; }));
        PlayFor(600);
        Entity* tile = Find(pack.name);
        EXPECT_EQ(TextOf(tile->GetEntityByName("text")), pack.price) << "the tile's price";
        Press(tile);
        Entity* buy = Find("OnStoreBuyConfirm");
        ASSERT_NE(buy, nullptr);
        EXPECT_EQ(TextOf(buy->GetParent()->GetEntityByName("label")), std::string("`w") + pack.price)
            << "the buy button's label";
        Press(Find("PopUpMenu")->GetEntityByName("cancel"));
        ASSERT_TRUE(Play([&] { return Find("PopUpMenu") == nullptr; }));
        PlayFor(600);
    }
}

// The ids of the items the grid shows.
std::vector<int32_t> GridItems()
{
    std::vector<int32_t> items;
    if (const InventoryComponent* grid = GetInventoryComponent()) {
        for (const InventoryComponent::Entry& entry : grid->GetEntries())
            items.push_back(entry.itemID);
    }
    return items;
}

bool GridShows(int32_t item)
{
    const std::vector<int32_t> items = GridItems();
    return std::find(items.begin(), items.end(), item) != items.end();
}

TEST_F(DemoShopTest, WhatIsBoughtWithGemsReachesTheInventoryAndStaysInTheNextWorld)
{
    EnterDemo();
    OpenStoreFromHud();
    ASSERT_TRUE(Play([&] { return Find("demo_token_bag") != nullptr; }));
    PlayFor(1100);
    const auto buy = [&](const char* page, const char* item) {
        Press(page);
        ASSERT_TRUE(Play([&] { return Find(item) != nullptr; }));
        PlayFor(600);
        Press(item);
        Press("OnStoreBuyConfirm");
        ASSERT_EQ(WaitForResult(), "Thank you for your purchase!");
        Continue();
    };
    buy("main_menu", "demo_token_bag");
    buy("items_menu", "demo_rain_boots");
    PlayerItems& items = *GameLogic()->GetPlayerItems();
    EXPECT_EQ(items.GetItemCount(DemoItems::kToken), 10);
    EXPECT_EQ(items.GetItemCount(DemoItems::kRainBoots), 1);
    EXPECT_EQ(TextOf(Find("tokenInfo")->GetEntityByName("text")), "10") << "the header counts the tokens";
    Press("Back");
    ASSERT_TRUE(Play([&] { return Find("StoreContainer") == nullptr; }));
    PlayFor(600);
    EXPECT_TRUE(GridShows(DemoItems::kToken));
    EXPECT_TRUE(GridShows(DemoItems::kRainBoots));

    SendPacket(NET_MESSAGE_GAME_TEXT, "action|join_request\nname|MARKET\ninvitedWorld|0\n", Connection()->peer);
    ASSERT_TRUE(Play([&] { return GameLogic()->GetWorld() && GameLogic()->GetWorld()->GetName() == "MARKET"; }));
    PlayFor(600);
    EXPECT_EQ(items.GetItemCount(DemoItems::kToken), 10);
    EXPECT_EQ(items.GetItemCount(DemoItems::kRainBoots), 1);
    EXPECT_TRUE(GridShows(DemoItems::kRainBoots));
}

}  // namespace
