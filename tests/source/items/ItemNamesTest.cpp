// Item display names, name families, tree names, clothing slot and role tag names, and the weight
// that orders the inventory.
#include "items/ItemNames.h"

#include "tests/source/items/ItemsTest.h"

#include <gtest/gtest.h>

namespace {

// Checks the names and sort weights derived from item records. The fixture loads a small database
// whose family items carry stored names like "stored 584", so a result shows whether it came from
// the family table or from the record. The name tests look items up in that database, and tree
// names may also depend on an item's neighbour there. The last two tests need no database: one
// calls plain lookup functions, the other fills loose records.
class ItemNamesTest : public ItemsTest {
protected:
    ItemNamesTest()
    {
        testsupport::ItemsDatBuilder builder;
        for (const int32_t id : {583, 584, 585, 1259, 4311, 5807, 600, 601})
            builder.Place(id, 20, kItemFlagNameFamily).name = "stored " + std::to_string(id);
        builder.Place(586, 20).name = "Plain hat";   // in a family range, but without the flag
        // 3000 and 3001 are a block and its seed on neighbouring ids, which the tree names rely
        // on.
        builder.Place(3000, 2).name = "Brick";
        builder.Place(3001, 19).name = "Brick Seed";
        builder.Place(2035, 19).name = "Cosmic seed";
        LoadItems(builder);
    }
};

TEST_F(ItemNamesTest, FamiliesShowTheirNameUnlessTheBlockIsDecorated)
{
    struct Case {
        int32_t id;
        const char* plain;
        const char* decorated;
    };
    // With the family flag, an odd id shows the family name either way, while an even id goes back
    // to its stored name when decorated. 584 gives "Wizard Hat" or "stored 584". Without the flag,
    // as for 586, the stored name is used both times.
    const Case cases[] = {
        {583, "Wizard Hat Seed", "Wizard Hat Seed"},
        {584, "Wizard Hat", "stored 584"},
        {4311, "Surgical Tool Seed", "Surgical Tool Seed"},  // the family's second range
        {5807, "Didezeda Seed", "Didezeda Seed"},
        // The family flag outside every family.
        {600, "WHAT!?!", "stored 600"},
        {601, "WHAT!?!", "WHAT!?!"},
        {586, "Plain hat", "Plain hat"},
        {3000, "Brick", "Brick"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Item(c.id).GetName(false), c.plain) << c.id;
        EXPECT_EQ(Item(c.id).GetName(true), c.decorated) << c.id;
    }
}

TEST_F(ItemNamesTest, TreesAreNamedAfterTheirBlock)
{
    EXPECT_EQ(Item(585).GetTreeName(), "Wizard Hat Tree");
    EXPECT_EQ(Item(584).GetTreeName(), "Wizard Hat Tree");
    // The seed's own name would give "Brick Seed Tree"; the name comes from block 3000 instead.
    EXPECT_EQ(Item(3001).GetTreeName(), "Brick Tree");
    EXPECT_EQ(Item(3000).GetTreeName(), "Brick Tree");
    // Some ids have a fixed, coloured tree name that ignores the stored "Cosmic seed".
    EXPECT_EQ(Item(2035).GetTreeName(), "`6Cosmic Tree``");

    ItemInfo outside;
    // No database record stands behind this id, so the record's own name is used. The two ids
    // after it show fixed names winning over "Lone".
    outside.id = 77777;
    outside.name = "Lone";
    EXPECT_EQ(outside.GetTreeName(), "Lone Tree");
    outside.id = 4454;
    EXPECT_EQ(outside.GetTreeName(), "`2Mutated Tree``");
    outside.id = 2037;
    EXPECT_EQ(outside.GetTreeName(), "`6Galactic Tree``");
}

TEST(ItemNameTables, SlotAndRoleNames)
{
    const char* slots[] = {"HAT", "SHIRT", "PANTS", "SHOES", "FACE", "HAND", "BACKPACK", "HAIR", "CHEST", "NUM_BODY_PARTS"};
    for (int slot = 0; slot < 10; ++slot)
        EXPECT_EQ(GetBodyPartName(slot), slots[slot]);
    // Slots one past either end give an empty text, not a read outside the table.
    EXPECT_EQ(GetBodyPartName(10), "");
    EXPECT_EQ(GetBodyPartName(-1), "");

    // The suffix brings its own leading space, so it can be appended straight to a name.
    EXPECT_EQ(GetRoleTagSuffix(1), " `9(GE)``");
    EXPECT_EQ(GetRoleTagSuffix(2), " `6(GC)``");
    EXPECT_EQ(GetRoleTagSuffix(3), " `e(GL)``");
    EXPECT_EQ(GetRoleTagSuffix(0), "");
    EXPECT_EQ(GetRoleTagSuffix(4), "");
}

TEST(ItemSortKey, WeightsFollowTypeRarityAndTheSpecialNames)
{
    struct Case {
        int32_t id;
        int32_t type;
        uint16_t rarity;
        const char* name;
        int32_t key;
    };
    // Many keys are a base for the type plus the rarity: type 20 with rarity 5 gives 143000 + 5.
    // Certain ids and names override that and drop the rarity, as 6336 does with 2000. The
    // prefixes must match exactly: "Cosmic Powe" and lower-case "superpower" fall back to 143009.
    const Case cases[] = {
        {10, 20, 5, "Hat", 143005},
        {10, 44, 0, "Thing", 1001},
        {6336, 20, 9, "Special", 2000},
        {10, 56, 300, "Stop", 18999},
        {611, 3, 300, "Stop by id", 18999},
        {10, 2, 7, "Block", 2007},
        {10, 112, 1, "Planter", 5001},
        {10, 90, 0, "Other", 17000},
        {10, 130, 2, "Machine", 12002},
        {10, 64, 0, "Pet", 37000},
        {10, 129, 0, "Crystal", 129000},
        {10, 83, 1, "Tool", 10001},
        {10, 0, 4, "Fist", 4},
        {2446, 20, 9, "Superpower Fire", 17925},
        {2628, 20, 9, "Superpower Ice", 17926},
        {2300, 20, 9, "Superpower X", 17904},
        {2299, 20, 9, "Superpower Y", 17903},
        {3152, 20, 9, "Cosmic Power Z", 17992},
        {3152, 20, 9, "Cosmic Powe", 143009},
        {10, 20, 9, "superpower", 143009},
    };
    for (const Case& c : cases) {
        ItemInfo item;
        item.id = c.id;
        item.type = c.type;
        item.rarity = c.rarity;
        item.name = c.name;
        EXPECT_EQ(item.GetSortKey(), c.key) << c.name;
    }
}

}  // namespace
