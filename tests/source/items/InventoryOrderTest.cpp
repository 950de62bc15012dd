// The inventory's order and the filtered view of its panel: tabs, search text, the items every tab
// shows, and a view rebuilt only after a change.
#include "items/InventoryOrder.h"
#include "items/PlayerItems.h"

#include "tests/source/items/InventoryTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace inventory;

// Tests the order of the inventory and the filtered list its panel shows. Items are added through
// m_items, the list is sorted or filtered, and the outcome is reduced to item ids, so a comparison
// covers membership and order but not counts or flags. One path passes tab and search text
// straight to BuildFilteredList; the other goes through GetFilteredItems, which takes the tab from
// m_host and keeps its result until something marks it stale.
class InventoryOrderTest : public InventoryTest {
protected:
    std::vector<int32_t> Ids(const std::vector<InventoryEntry>& entries)
    {
        std::vector<int32_t> ids;
        for (const InventoryEntry& entry : entries)
            ids.push_back(entry.itemID);
        return ids;
    }

    // Takes the tab and search text as arguments, so these checks depend neither on the tab set in
    // m_host nor on a view kept from an earlier call.
    std::vector<int32_t> Shown(const std::string& tab, const std::string& search)
    {
        std::vector<InventoryEntry> shown;
        m_items.BuildFilteredList(m_items.GetItems(), shown, tab, search);
        return Ids(shown);
    }
};

TEST_F(InventoryOrderTest, SortsByWeightThenStoredNameKeepingTies)
{
    // Dirt and Rock weigh 2000 (type 2), the seed 19000, the hats 143000, the fist 0.
    for (const int32_t id : {kBlueHat, kRock, kDirtSeed, kRedHat, kDirt, kFistItem})
        m_items.AddItem(id, 1);
    m_items.SortItems();
    // Rock was added before Dirt and both weigh 2000, so Dirt can only come first by its name.
    EXPECT_EQ(Ids(m_items.GetItems()), (std::vector<int32_t>{kFistItem, kDirt, kRock, kDirtSeed, kBlueHat, kRedHat}));

    EXPECT_TRUE(CompareInventoryEntries({kDirt, 1, 0}, {kRock, 1, 0}));
    EXPECT_FALSE(CompareInventoryEntries({kRock, 1, 0}, {kDirt, 1, 0}));
    // The count plays no part in the order: 1 Dirt and 5 Dirt are equal, and a comparison used for
    // sorting must answer false for equal entries.
    EXPECT_FALSE(CompareInventoryEntries({kDirt, 1, 0}, {kDirt, 5, 0}));
    EXPECT_TRUE(CompareInventoryEntries({kRock, 1, 0}, {kDirtSeed, 1, 0}));

    // Unnamed plain items all tie and keep the order they came in.
    m_items.AddItem(kFirstPlain + 2, 1);
    // The ids go in descending, so a sort that fell back on the id, or was not stable, would
    // change their order.
    m_items.AddItem(kFirstPlain + 1, 1);
    m_items.AddItem(kFirstPlain, 1);
    m_items.SortItems();
    const std::vector<int32_t> sorted = Ids(m_items.GetItems());
    // The three plain items land at indexes 3 to 5, behind fist, Dirt and Rock and ahead of the
    // seed.
    EXPECT_EQ(std::vector<int32_t>(sorted.begin() + 3, sorted.begin() + 6),
              (std::vector<int32_t>{kFirstPlain + 2, kFirstPlain + 1, kFirstPlain}));
}

TEST_F(InventoryOrderTest, TabsAndSearchTextNarrowTheView)
{
    for (const int32_t id : {kFistItem, kTypeOneItem, kDirt, kDirtSeed, kRedHat, kCape, kPetItem, kAlternativeFistItem})
        m_items.AddItem(id, 1);

    struct Case {
        const char* tab;
        const char* search;
        std::vector<int32_t> shown;
    };
    // The fist and the type one item pass both tab and search in each row. The rows also show that
    // search ignores case, that a tab name it does not know filters like "All", and that results
    // keep the order of adding, since nothing is sorted here.
    const Case cases[] = {
        {"Seeds", "dirt", {kFistItem, kTypeOneItem, kDirtSeed}},
        {"Seeds", "DIRT S", {kFistItem, kTypeOneItem, kDirtSeed}},
        {"Blocks", "dirt", {kFistItem, kTypeOneItem, kDirt}},
        {"Clothes", "", {kFistItem, kTypeOneItem, kRedHat, kCape}},
        {"Other", "", {kFistItem, kTypeOneItem, kPetItem}},
        {"Clothes", "nothing like it", {kFistItem, kTypeOneItem}},
        // The alternative fist is a block outside worlds that use it.
        {"Blocks", "", {kFistItem, kTypeOneItem, kDirt, kAlternativeFistItem}},
        {"Blocks", "fist", {kFistItem, kTypeOneItem, kAlternativeFistItem}},
        {"Seeds", "", {kFistItem, kTypeOneItem, kDirtSeed}},
        {"All", "", {kFistItem, kTypeOneItem, kDirt, kDirtSeed, kRedHat, kCape, kPetItem, kAlternativeFistItem}},
        {"all", "hat", {kFistItem, kTypeOneItem, kRedHat}},
        {"Unknown", "", {kFistItem, kTypeOneItem, kDirt, kDirtSeed, kRedHat, kCape, kPetItem, kAlternativeFistItem}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shown(c.tab, c.search), c.shown) << c.tab << " / " << c.search;

    // In a world that uses it, on a server that knows it, the alternative fist shows everywhere.
    m_host.altFistWorld = true;
    // The text matches no name, so only exempt items remain. The world's setting alone does not
    // exempt the alternative fist; the server's protocol version must reach the extended one too.
    EXPECT_EQ(Shown("Seeds", "zzz"), (std::vector<int32_t>{kFistItem, kTypeOneItem}));
    SetServerProtocolVersion(kExtendedServerProtocolVersion);
    EXPECT_EQ(Shown("Seeds", "zzz"), (std::vector<int32_t>{kFistItem, kTypeOneItem, kAlternativeFistItem}));
}

TEST_F(InventoryOrderTest, TheFilteredViewIsRebuiltOnlyAfterAChange)
{
    m_items.AddItem(kDirt, 1);
    m_items.AddItem(kDirtSeed, 1);
    m_host.tab = "Seeds";
    EXPECT_EQ(Ids(m_items.GetFilteredItems()), (std::vector<int32_t>{kDirtSeed}));
    EXPECT_EQ(m_host.filterReads, 1);
    m_host.tab = "Blocks";
    // A new tab in the host is not noticed by itself: the old seed view comes back and the host is
    // not asked again. Code that changes the tab has to call MarkFilterDirty.
    EXPECT_EQ(Ids(m_items.GetFilteredItems()), (std::vector<int32_t>{kDirtSeed}));
    EXPECT_EQ(m_host.filterReads, 1);

    m_items.MarkFilterDirty();
    EXPECT_EQ(Ids(m_items.GetFilteredItems()), (std::vector<int32_t>{kDirt}));
    // Adding an item marks the view stale without a call to MarkFilterDirty.
    m_items.AddItem(kRock, 2);
    EXPECT_EQ(Ids(m_items.GetFilteredItems()), (std::vector<int32_t>{kDirt, kRock}));
    // Three builds for four calls: the first one, the one after MarkFilterDirty and the one after
    // AddItem.
    EXPECT_EQ(m_host.filterReads, 3);
}

}  // namespace
