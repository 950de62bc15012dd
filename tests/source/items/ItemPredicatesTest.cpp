// The item tests by id, type and flag, at the edges of their ranges and steps, and the small item
// tables beside them.
#include "items/ItemPredicates.h"
#include "items/ItemTables.h"

#include "tests/source/items/ItemsTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Checks the yes-or-no questions asked about items, and the small lookup tables beside them.
// Questions that need just an id run from tables of accepted and refused ids, without a database.
// Questions that read a record use a fixture with a few placed items, and one of them also depends
// on the server's protocol number. The table tests at the end compare fixed entries and sample the
// random picks.
TEST(ItemPredicates, IdListsAtTheEdgesOfTheirRangesAndSteps)
{
    struct Case {
        const char* name;
        // A std::function lets every predicate share one loop, including those that take an NPC
        // type or a frame number instead of an item id.
        std::function<bool(int32_t)> test;
        std::vector<int32_t> yes;
        std::vector<int32_t> no;
    };
    // The refused ids mostly sit right beside accepted ones, so a range that is one too wide or a
    // step that is ignored fails. For example 8576 and 8582 pass IsBackItemListB while 8575 and
    // 8583 do not. 9674, 9676 and 9678 pass IsPlantListItemC but the odd ids between them do not.
    // Plant lists A and B refuse each other's ids, and C takes ids from both.
    const std::vector<Case> cases = {
        {"IsOffsetFootwear", IsOffsetFootwear, {8289, 766, 3650, 4115, 3442, 760, 9648}, {6298, 9136, 9138, 0, 8288 + 2000}},
        {"IsFootwearOffsetGroupD", IsFootwearOffsetGroupD, {6298, 9136, 11168}, {6297}},
        {"IsFootwearOffsetGroupA", IsFootwearOffsetGroupA, {3650, 3657, 3666, 10990}, {3649, 3667}},
        {"IsFootwearOffsetGroupC", IsFootwearOffsetGroupC, {4112, 4115, 4118, 592}, {4111, 4119}},
        {"IsFootwearOffsetGroupF", IsFootwearOffsetGroupF, {2974}, {2975}},
        {"IsPlantListItemC", IsPlantListItemC, {8624, 8626, 8630, 8632, 8714, 8716, 9674, 9676, 9678},
         {8628, 8634, 9675, 9677, 8718}},
        {"IsPlantListItemA", IsPlantListItemA, {8624, 8714}, {8626, 8720}},
        {"IsPlantListItemB", IsPlantListItemB, {8626, 8716, 9678}, {8624, 8722}},
        {"IsRootingPlantItem", IsRootingPlantItem, {2735, 4753, 8521, 8623, 8629, 8713}, {8719, 8624, 8625}},
        {"IsRootItem", IsRootItem, {8772}, {8771}},
        {"IsPowerCardItem", IsPowerCardItem, {2292, 2300, 2304, 2308, 2342, 3148, 3154, 4696}, {2301, 2303, 2343, 3155}},
        {"IsBackItemListB", IsBackItemListB, {8576, 8582}, {8575, 8583}},
        {"IsRenderListItemC", IsRenderListItemC, {6866, 6878}, {6865, 6879}},
        {"IsSeatItem", IsSeatItem, {106, 11446}, {107}},
        {"IsBedItem", IsBedItem, {280, 10808}, {281}},
        {"IsWorldLockItem", IsWorldLockItem, {242, 11072}, {243}},
        {"IsSeeHiddenItem", IsSeeHiddenItem, {3710, 4552}, {3711}},
        {"IsGhostNpcType", IsGhostNpcType, {1, 4, 6, 7, 11, 12}, {0, 2, 10}},
        {"IsItemNpcType", IsItemNpcType, {2, 10}, {1, 11}},
        {"FrameHasSecondLayer", FrameHasSecondLayer, {0, 2, 4, 6, 10}, {1, 8, 12}},
    };
    for (const Case& c : cases) {
        for (const int32_t id : c.yes)
            EXPECT_TRUE(c.test(id)) << c.name << "(" << id << ")";
        for (const int32_t id : c.no)
            EXPECT_FALSE(c.test(id)) << c.name << "(" << id << ")";
    }
}

TEST(ItemPredicates, ForbiddenInventoryItemsWithAndWithoutTheExtendedList)
{
    struct Case {
        int32_t id;
        bool plain;
        bool extended;
    };
    // The extended list only adds to the plain one. 6546 and 1508 change from allowed to
    // forbidden, and no id here goes the other way.
    const Case cases[] = {
        {6546, false, true}, {6547, true, true}, {1, true, true},      {1508, false, true},
        {8625, true, true},  {8627, true, true}, {8717, true, true},   {8715, true, true},
        {8629, false, false}, {8626, false, false}, {9727, true, true}, {18, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsForbiddenInventoryItem(c.id, false), c.plain) << c.id;
        EXPECT_EQ(IsForbiddenInventoryItem(c.id, true), c.extended) << c.id;
    }
}

// GoogleTest wants one fixture class per suite name, so tests that need the database cannot share
// the ItemPredicates name used with plain TEST.
class ItemRecordPredicatesTest : public ItemsTest {};

TEST_F(ItemRecordPredicatesTest, RecordTestsAnswerForIdsOutsideTheDatabaseAsForDefaults)
{
    testsupport::ItemsDatBuilder builder;
    // 0x2002 joins the bits 0x2000 and 0x2, which two different tests below look at. Item(1)
    // afterwards returns the same record for further changes.
    builder.Place(1, 13).flags = 0x2002;
    builder.Item(1).visualEffect = 41;
    builder.Item(1).material = 2;
    builder.Item(2).visualEffect = 33;
    // A material other than the expected 1, so the check of item 0 below can tell a fixed answer
    // from one read out of the record.
    builder.Item(0).material = 3;
    builder.Place(3, 124).flags2 = kItemFlag2Dungeon;
    builder.Item(3).maxAmount = 0;
    LoadItems(builder);

    EXPECT_TRUE(IsMainDoorItemInfo(&Item(1)));
    EXPECT_FALSE(IsMainDoorItemInfo(&Item(2)));
    // A null record is a valid question, and the answer is no.
    EXPECT_FALSE(IsMainDoorItemInfo(nullptr));
    EXPECT_TRUE(IsFadingTileItem(1));
    EXPECT_TRUE(IsFadingTileItem(2));
    EXPECT_FALSE(IsFadingTileItem(3));
    // Item 99 was never set up, and -2 further down is no valid index. Both must be answered with
    // false.
    EXPECT_FALSE(IsFadingTileItem(99));
    EXPECT_TRUE(HasItemFlag0x2000(1));
    EXPECT_FALSE(HasItemFlag0x2000(-2));
    EXPECT_TRUE(Item(1).HasFlag0x2());
    EXPECT_TRUE(IsTypeGroup123Item(Item(3)));
    EXPECT_FALSE(IsTypeGroup123Item(Item(1)));
    EXPECT_TRUE(Item(3).HasNoMaxAmount());

    EXPECT_EQ(GetItemMaterial(0), 1);  // whatever item 0's record says
    EXPECT_EQ(GetItemMaterial(1), 2);
    // An item nobody placed has material 0, not the 1 that item 0 gets.
    EXPECT_EQ(GetItemMaterial(50), 0);

    // Dungeon items exist only on servers of the extended protocol.
    SetServerProtocolVersion(999998);
    // The flag alone is not enough: at 999998 the item does not count, one higher it does. Item 1
    // lacks the flag and stays false even then. The fixture's destructor sets the number back to
    // 0, so it does not leak into other tests.
    EXPECT_FALSE(Item(3).IsDungeonItem());
    SetServerProtocolVersion(999999);
    EXPECT_TRUE(Item(3).IsDungeonItem());
    EXPECT_FALSE(Item(1).IsDungeonItem());
}

TEST(ItemTables, EffectsTimersCombosAndNpcKinds)
{
    EXPECT_EQ(GetHandItemTileEffect(1710), 74);
    EXPECT_EQ(GetHandItemTileEffect(9620), 370);
    EXPECT_EQ(GetHandItemTileEffect(10526), 388);
    // An item without an effect gives 0.
    EXPECT_EQ(GetHandItemTileEffect(1711), 0);

    EXPECT_EQ(GetTileTimerPeriod(6946), 1500);
    EXPECT_EQ(GetTileTimerPeriod(6954), 3000);
    EXPECT_EQ(GetTileTimerPeriod(6950), 5000);

    // The order of the two ids matters: 3236 with 5128 gives 5126, while a pair with 3236 in
    // second place gives 0. 0 means no combination. The result can also be the second item itself,
    // as for 310 with 5180.
    const struct {
        int32_t first;
        int32_t second;
        int32_t result;
    } combos[] = {
        {3236, 5128, 5126}, {3236, 5134, 5130}, {3790, 5128, 0}, {3124, 9212, 7172},
        {310, 5180, 5180},  {3124, 0, 0},       {0, 0, 0},       {5126, 3236, 0},
    };
    for (const auto& c : combos)
        EXPECT_EQ(GetComboRenderItemId(c.first, c.second), c.result) << c.first << " with " << c.second;

    // at() throws for a missing key, so an absent entry fails the test instead of being inserted
    // as 0. The kinds 2 and 10 are the ones IsItemNpcType accepts, and they are also the keys used
    // on the two value tables.
    EXPECT_EQ(GetNpcKindItemTable().at(3720), 2);
    EXPECT_EQ(GetNpcKindItemTable().at(6082), 10);
    EXPECT_EQ(GetNpcKindValueTableA().at(10), 240);
    EXPECT_EQ(GetNpcKindValueTableB().at(2), 193);
    EXPECT_EQ(GetNpcKindItemTable().size(), 2u);
}

TEST(ItemTables, RandomBurstItemsComeFromTheirListsOnly)
{
    const std::vector<int32_t> listA = {8070, 8072, 8074};
    const std::vector<int32_t> listB = {7314, 7316, 7318};
    std::vector<int32_t> seenA;
    // With even picks from three items, the chance that one of them never shows up in 200 draws is
    // about 2 in 10 to the power 35, so the last loop does not fail by bad luck.
    for (int i = 0; i < 200; ++i) {
        const int32_t a = PickRandomBurstItemA();
        EXPECT_NE(std::find(listA.begin(), listA.end(), a), listA.end()) << a;
        seenA.push_back(a);
        const int32_t b = PickRandomBurstItemB();
        EXPECT_NE(std::find(listB.begin(), listB.end(), b), listB.end()) << b;
    }
    for (const int32_t id : listA)
        EXPECT_NE(std::find(seenA.begin(), seenA.end(), id), seenA.end()) << id << " never picked";
}

}  // namespace
