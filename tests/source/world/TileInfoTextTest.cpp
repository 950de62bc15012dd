// The info texts shown above tiles: exact texts for trees, roots, the giving tree, silkworms,
// ovens, trophies, sewing, storage, forges, engines, solar collectors, eggs and providers.
#include "tests/source/world/WorldTest.h"

#include <string>

namespace {

// Compares whole info texts, colour codes and line breaks included, for tiles in known states. The
// constructor names the items and sets the times that the texts are worked out from, then loads
// them and makes a small world. Put places an item on tile (1, 1) and sees that it has an extra;
// the test sets the extra's fields or moves the clock and asks for the text. Put reuses the same
// tile, so a reference from an earlier call shows the newer item.
class TileInfoTextTest : public WorldTest {
protected:
    TileInfoTextTest()
    {
        // Returns the item so that a caller can add the times its text needs in the same line.
        auto name = [this](int32_t id, int32_t type, const char* text) -> ItemInfo& {
            ItemInfo& item = m_items.Place(id, type);
            item.name = text;
            item.collisionType = 0;
            return item;
        };
        name(40, 17, "Apple");
        name(41, 19, "Apple Seed").matureTime = 3700;
        name(8624, 17, "Root A");
        name(8626, 17, "Root B");
        name(3200, 19, "Giving Tree").animInterval = 600;
        name(3316, 72, "Silkworm");
        name(50, 98, "Oven");
        name(51, 17, "Carrot").cookingTime = 200;
        name(52, 17, "Steak").cookingTime = -100;
        name(53, 17, "Salt").cookingTime = 0;
        name(54, 17, "Pebble");  // no cooking time: never listed
        name(3810, 17, "Trophy");
        name(60, 64, "Trout");
        name(3354, 17, "Sewing Machine");
        name(3724, 17, "Spirit Storage");
        name(65, 65, "Solar Collector");
        name(610, 17, "Egg");
        name(70, 38, "Chicken").matureTime = 120;
        LoadItems();
        m_world = MakeWorld(4, 4);
    }

    Tile& Put(int32_t item)
    {
        Tile& tile = *m_world->GetTileMap()->GetTile(1, 1);
        tile.SetForeground(item, 0, m_world.get(), false);
        // Item types that make no extra of their own get a bare one, so that tests can set its
        // fields on any tile.
        if (!tile.m_extra)
            tile.m_extra = std::make_unique<TileExtra>();
        return tile;
    }
};

TEST_F(TileInfoTextTest, TreesRootsAndTheGivingTree)
{
    Tile& tree = Put(41);
    // 3700 seconds are 3600 + 60 + 40. The text names the tree after its seed, with the last word
    // exchanged.
    EXPECT_EQ(tree.GetTreeText(1, m_world.get()), "`9Apple Tree\n`w1 hour, 1 min, 40 secs to harvest````");
    // Exactly the time to maturity: the tree is ready at that moment, not a second later.
    AdvanceMs(3700000);
    EXPECT_EQ(tree.GetTreeText(1, m_world.get()), "`9Apple Tree\n`w(Punch to harvest)````");

    Tile& root = Put(8624);
    // The flags pick the state shown by the same root item. The item placed below reads as ready
    // to harvest with no flags set by the test.
    root.m_flags = TILEFLAG_ON | TILEFLAG_FLIPPED;
    EXPECT_EQ(root.GetRootText(1, m_world.get()), "`9Root A```w Level 3``");
    root.m_flags = TILEFLAG_BIT512 | TILEFLAG_FLIPPED;
    EXPECT_EQ(root.GetRootText(1, m_world.get()), "`9Root A```w (Inactive)``");
    Tile& harvestable = Put(8626);
    EXPECT_EQ(harvestable.GetRootText(1, m_world.get()), "`9Root B``\n`w(Punch to harvest root)``");
    // An item that is no root gives an empty text, not its name.
    EXPECT_EQ(Put(40).GetRootText(1, m_world.get()), "");

    Tile& giving = Put(3200);
    giving.m_extra->m_byteValue = 40;
    // The percentage is m_byteValue as it stands, and the 10 minutes are the 600 seconds of
    // animInterval.
    EXPECT_EQ(giving.GetGivingTreeText(1, m_world.get()), "`7Giving Tree\n40% Decorated\n10 mins to gift!``");
    AdvanceMs(600000);
    EXPECT_EQ(giving.GetGivingTreeText(1, m_world.get()), "`7Giving Tree\n40% Decorated (`wPunch to nab a gift!``)``");
    giving.m_extra->m_flags = 1;
    EXPECT_EQ(giving.GetGivingTreeText(1, m_world.get()), "");

    Tile& empty = Put(0);
    EXPECT_EQ(empty.GetTreeText(1, m_world.get()), "Blank");
    EXPECT_EQ(empty.GetRootText(1, m_world.get()), "");
}

TEST_F(TileInfoTextTest, Silkworms)
{
    Tile& worm = Put(3316);
    TileExtra& e = *worm.m_extra;
    e.m_name = "Wiggle";
    e.m_owner = 1000000;
    struct Case {
        uint32_t food;
        uint32_t water;
        uint32_t illness;
        int32_t silk;
        std::string tail;
    };
    // Each row has one condition out of the ordinary. 50000 of food or water is neither too little
    // nor too much, 100 is too little and 300000 too much; 86400 is the full amount of silk.
    const Case cases[] = {
        {50000, 50000, 5, 0, "\n`2Feeling ill.``"},
        {100, 50000, 0, 0, "\n`5Hungry!``"},
        {50000, 100, 0, 0, "\n`1Thirsty!``"},
        {300000, 50000, 0, 0, "\n`5Stuffed full!``"},
        {50000, 300000, 0, 0, "\n`1Bloated!``"},
        {50000, 50000, 0, 86400, "\n`9(Punch to collect silk)``"},
    };
    for (const Case& c : cases) {
        // All the fields that the text depends on are set again in every round, so no row inherits
        // from the one before.
        e.m_flags = 0;
        e.m_silkworm->m_food = c.food;
        e.m_silkworm->m_water = c.water;
        e.m_silkworm->m_illness = c.illness;
        e.m_value = c.silk;
        EXPECT_EQ(worm.GetSilkwormText(1, m_world.get()), "`7Wiggle the Silkworm``" + c.tail);
    }

    e.m_flags = 1;
    e.m_seconds = 2 * 86400;
    // The cause of death is read from what had run out: both needs at 0 mean neglect, and water
    // alone means thirst.
    e.m_silkworm->m_food = 0;
    e.m_silkworm->m_water = 0;
    e.m_silkworm->m_illness = 90000;
    EXPECT_EQ(worm.GetSilkwormText(1, m_world.get()),
              "`7Wiggle the Silkworm``\n`7R.I.P.``\n`7Died at 2 days of neglect.``");
    e.m_silkworm->m_food = 5;
    EXPECT_EQ(worm.GetSilkwormText(1, m_world.get()), "`7Wiggle the Silkworm``\n`7R.I.P.``\n`7Died at 2 days of thirst.``");
    // 20 days of age come before the other causes: the water is still at 0, yet the text says old
    // age.
    e.m_seconds = 1728000;
    EXPECT_EQ(worm.GetSilkwormText(1, m_world.get()), "`7Wiggle the Silkworm``\n`7R.I.P.``\n`7Died at 20 days of old age.``");
}

TEST_F(TileInfoTextTest, OvensTrophiesAndSewing)
{
    Tile& oven = Put(50);
    EXPECT_EQ(oven.GetCookingText(), "");
    oven.m_extra->m_value = 6;
    // Pairs of an item and its value. The carrot's cooking time is 200, and 190 still counts as
    // perfect while 188 is only cooked. Salt, with a time of 0, shows its bare name. Items 54, 726
    // and 99999 add no line.
    oven.m_extra->m_list = {51, 190, 51, 188, 52, 100, 53, 1, 54, 5, 726, 5, 99999, 3};
    // The elapsed time comes from the wall clock in seconds, not from the game tick.
    oven.m_extra->m_startTime = m_wallSeconds - 30;
    EXPECT_EQ(oven.GetCookingText(), "`wCooking on ```9Medium``\n`8Perfect Carrot``\n`6Cooked Carrot``"
                                     "\n`#Overcooked Steak``\n`8Salt``\nElapsed Sec:30");

    Tile& trophy = Put(3810);
    EXPECT_EQ(trophy.GetTrophyText(), "");
    trophy.m_extra->m_value = 60;
    trophy.m_extra->m_byteValue = 200;
    EXPECT_EQ(trophy.GetTrophyText(), "A `9Perfect 200lb.`` Trout");
    // A name adds the quoted first line and turns the article from A to The.
    trophy.m_extra->m_name = "Bob";
    InstallView();
    // The view supplies the weight to compare with: 200 is perfect, and a pound more is massive.
    m_view.fishWeights[60] = 200;
    EXPECT_EQ(trophy.GetTrophyText(), "\"Bob\"\nThe `9Perfect 200lb.`` Trout");
    trophy.m_extra->m_byteValue = 201;
    EXPECT_EQ(trophy.GetTrophyText(), "\"Bob\"\nThe `9Massive 201lb.`` Trout");
    // Item 40 is not a fish, so the text drops the weight although m_byteValue still holds 201.
    trophy.m_extra->m_value = 40;
    EXPECT_EQ(trophy.GetTrophyText(), "\"Bob\"\nThe `9Real Nice`` Apple");

    Tile& sewing = Put(3354);
    EXPECT_EQ(sewing.GetSewingText(1, m_world.get()), "");
    sewing.m_extra->m_list = {40};
    EXPECT_EQ(sewing.GetSewingText(1, m_world.get()), "Current project:\nApple");
    // A stitch with no item after it is an unfinished pair and empties the whole text. Complete
    // lists have an odd length: an item, then a stitch and an item for each further piece.
    sewing.m_extra->m_list = {40, 3};
    EXPECT_EQ(sewing.GetSewingText(1, m_world.get()), "");
    sewing.m_extra->m_list = {40, 3, 51};
    EXPECT_EQ(sewing.GetSewingText(1, m_world.get()), "Current project:\nApple\nzigzag stitched to\nCarrot");
}

TEST_F(TileInfoTextTest, StorageEnginesCollectorsEggsAndProviders)
{
    Tile& storage = Put(3724);
    // Each unit is 5 percent, so 20 is exactly full and gives no warning; 21 makes 105 percent and
    // does.
    storage.m_extra->m_value = 20;
    EXPECT_EQ(storage.GetSpiritStorageText(), "`2Spirit Storage``\n100% of Capacity");
    storage.m_extra->m_value = 21;
    EXPECT_EQ(storage.GetSpiritStorageText(), "`2Spirit Storage``\n`4105% of Capacity``\n`4RISK OF EXPLOSION``");

    Tile& forge = Put(40);
    forge.m_extra->m_seconds = 300;
    // With the stamp at the present tick no time has passed, so the heat stays at the 300 set
    // above.
    forge.m_extra->m_lastTick = m_gameTick;
    EXPECT_EQ(forge.GetForgeText(1, m_world.get()), "`4Forge``\n300 degrees``");
    EXPECT_EQ(forge.GetSteamEngineText(1, m_world.get()), "`4Steam Engine``\n300 degrees``");

    Tile& solar = Put(65);
    // A full charge takes 86400 seconds, so this is half. The flags are still those the item type
    // gave; 0x08 alone adds the splicing line, and 0 reads as disabled.
    solar.m_extra->m_seconds = 43200;
    EXPECT_EQ(solar.GetSolarCollectorText(1, m_world.get()), "`2Solar Collector\n50% charged``");
    solar.m_extra->m_flags = 0x08;
    solar.m_extra->m_seconds = 90000;
    EXPECT_EQ(solar.GetSolarCollectorText(1, m_world.get()),
              "`2Solar Collector\n`1Only works when splicing``\nFully charged!``");
    solar.m_extra->m_flags = 0;
    EXPECT_EQ(solar.GetSolarCollectorText(1, m_world.get()), "`2Solar Collector\n`4Disabled.``\nFully charged!``");

    Tile& egg = Put(610);
    egg.m_extra->m_lastTick = m_gameTick;
    // 1000 seconds are the 100 percent mark, so 1500 show 150. At 2000 another text takes over,
    // without a percentage.
    egg.m_extra->m_seconds = 1500;
    EXPECT_EQ(egg.GetEggText(1, m_world.get()), "`7Massive Bunny Egg!\n150% of maximum size``");
    egg.m_extra->m_seconds = 2000;
    EXPECT_EQ(egg.GetEggText(1, m_world.get()), "`7Bunny Egg\nBiggest egg in the world!``");

    Tile& provider = Put(70);
    EXPECT_EQ(provider.GetProviderText(1, m_world.get()), "`7Chicken\nReady in 2 mins``");
    // 120 seconds is the provider's whole time to maturity, so nothing is left to wait for.
    AdvanceMs(120000);
    EXPECT_EQ(provider.GetProviderText(1, m_world.get()), "`7Chicken (`wPunch to collect``)``");

    ItemInfo& beehive = m_items.Place(10656, 38);
    beehive.name = "Beehive";
    beehive.matureTime = 600;
    beehive.collisionType = 0;
    // The beehive was placed after the fixture's own load, so the items are loaded again before it
    // is put on a tile.
    LoadItems();
    Tile& hive = Put(10656);
    hive.m_extra->m_value = 4;
    // Without a lock in the world the hive shows its name but not how full it is.
    EXPECT_EQ(hive.GetProviderText(1, m_world.get()), "`7Beehive``");
    Tile& lock = *m_world->GetTileMap()->GetTile(3, 3);
    lock.SetForeground(kWorldLock, 0, m_world.get(), false);
    // An owned world lock on another tile is enough to bring out the count. SetForeground has made
    // the lock's extra, which this line relies on.
    lock.m_extra->m_owner = 1;
    EXPECT_EQ(hive.GetProviderText(1, m_world.get()), "`7Beehive\n(4/10)``");
    // 10 of 10 is full, and the count gives way to the collect text.
    hive.m_extra->m_value = 10;
    EXPECT_EQ(hive.GetProviderText(1, m_world.get()), "`7Beehive\n(`wPunch to collect``)``");
}

}  // namespace
