// The inventory's operations: adding and removing units, wearing clothes, the quick slots of the
// tool bar, the worn light and the dungeon balance.
#include "items/PlayerItems.h"

#include "tests/source/items/InventoryTest.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace inventory;
using PlayerItemsTest = InventoryTest;

// Takes one inventory, m_items, through its public operations and checks the returned counts, worn
// flags, clothing slots, quick slots and logged errors. QuickSlots copies the four slots of the
// bar into one array, so a failed comparison shows the whole bar at once. Steps within a test
// build on each other, so their order matters. The host's flags decide what the inventory is told
// about the player and the lock. The server protocol version is raised midway in some tests to
// compare the same calls before and after.
std::array<uint16_t, 4> QuickSlots(const PlayerItems& items)
{
    return {items.GetQuickSlot(0), items.GetQuickSlot(1), items.GetQuickSlot(2), items.GetQuickSlot(3)};
}

TEST_F(PlayerItemsTest, GemsAreNeverHeld)
{
    // The 0 returned here is the number of units moved, not a refusal: CanAddItem still answers
    // true for the same item.
    EXPECT_EQ(m_items.AddItem(kGemsItem, 5), 0);
    EXPECT_EQ(m_items.RemoveItem(kGemsItem, 5), 0);
    EXPECT_TRUE(m_items.CanAddItem(kGemsItem));
    EXPECT_TRUE(m_items.GetItems().empty());
}

TEST_F(PlayerItemsTest, AddingStopsAtTheStackSize)
{
    // AddItem returns how many units went in, not the new total. With 198 held and a limit of 200,
    // adding 5 returns 2, and the next unit returns 0.
    EXPECT_EQ(m_items.AddItem(kDirt, 198), 198);
    EXPECT_EQ(m_items.AddItem(kDirt, 5), 2);
    EXPECT_EQ(m_items.GetItemCount(kDirt), 200);
    EXPECT_EQ(m_items.AddItem(kDirt, 1), 0);
    EXPECT_EQ(m_items.GetItems().size(), 1u);

    // A stack size of 0 holds one unit, however many are added.
    EXPECT_EQ(m_items.AddItem(kSingleUnit, 1), 1);
    EXPECT_EQ(m_items.GetItemCount(kSingleUnit), 1);
    EXPECT_EQ(m_items.AddItem(kSingleUnit, 3), 0);
    EXPECT_EQ(m_items.GetItemCount(kSingleUnit), 1);

    // Nothing to add makes no entry.
    EXPECT_EQ(m_items.AddItem(kRock, 0), 0);
    EXPECT_EQ(m_items.AddItem(kRock, -4), 0);
    EXPECT_EQ(m_items.FindItem(kRock), nullptr);

    // The id one past the alternative fist has no item info. The add must end with a logged error
    // and 0 instead of reading through the null pointer.
    EXPECT_EQ(m_items.AddItem(kAlternativeFistItem + 1, 1), 0);
    EXPECT_TRUE(Logged("ERROR: PlayerItems::AddItem() nullptr == pItemInfo itemID=9639"));
}

TEST_F(PlayerItemsTest, The478thDistinctItemIsRefused)
{
    // Consecutive ids make each add a new entry. The assertion stops the test if one fails, since
    // the checks below mean nothing unless the inventory is exactly full.
    for (int32_t i = 0; i < static_cast<int32_t>(kMaxInventoryEntries); ++i)
        ASSERT_EQ(m_items.AddItem(kFirstPlain + i, 1), 1);
    EXPECT_EQ(m_items.AddItem(kDirt, 1), 0);
    EXPECT_TRUE(Logged("inventory overload"));
    EXPECT_EQ(m_items.GetItems().size(), kMaxInventoryEntries);
    // The limit counts entries, not units: a full inventory still lets a stack it already holds
    // grow from 1 to 4.
    EXPECT_EQ(m_items.AddItem(kFirstPlain, 3), 3);
    EXPECT_EQ(m_items.GetItemCount(kFirstPlain), 4);
}

TEST_F(PlayerItemsTest, RemovingMoreThanHeldRemovesTheEntryAndItsQuickSlots)
{
    m_items.AddItem(kRedHat, 2);
    m_items.AddItem(kDirt, 10);
    // The hat is both worn and on the bar before it is removed, so the two traces can be checked
    // separately afterwards: the quick slot is cleared, the clothing slot is not.
    ASSERT_TRUE(m_items.ToggleClothing(kRedHat));
    m_items.SetQuickSlot(2, kRedHat);

    // RemoveItem returns what is left, unlike AddItem, which returns what moved: 10 held less 4
    // gives 6.
    EXPECT_EQ(m_items.RemoveItem(kDirt, 4), 6);
    // Asking for 3 of the 2 held logs the error but still takes everything.
    EXPECT_EQ(m_items.RemoveItem(kRedHat, 3), 0);
    EXPECT_TRUE(Logged("Error, can't remove all 3 items of type 48 from inventory"));
    EXPECT_EQ(m_items.FindItem(kRedHat), nullptr);
    EXPECT_EQ(m_items.GetQuickSlot(2), 0);
    // The removed hat stays in its clothing slot, as the server will say otherwise if it must.
    EXPECT_EQ(m_items.GetClothing(0), kRedHat);
    // An item that is not held also returns 0, so the result alone does not tell an emptied stack
    // from one that was not there.
    EXPECT_EQ(m_items.RemoveItem(kRock, 1), 0);
}

TEST_F(PlayerItemsTest, WearingTogglesAndReplacesTheSlotsItem)
{
    m_items.AddItem(kRedHat, 1);
    m_items.AddItem(kBlueHat, 1);
    m_items.AddItem(kShirt, 1);
    m_items.AddItem(kSlotlessClothes, 1);

    ASSERT_TRUE(m_items.ToggleClothing(kRedHat));
    EXPECT_EQ(m_items.GetClothing(0), kRedHat);
    // Both hats share slot 0. Wearing the second must also clear the worn flag in the first one's
    // entry, or two entries would claim the same slot.
    ASSERT_TRUE(m_items.ToggleClothing(kBlueHat));
    EXPECT_EQ(m_items.GetClothing(0), kBlueHat);
    EXPECT_EQ(m_items.FindItem(kRedHat)->flags & kInventoryFlagWorn, 0);
    EXPECT_EQ(m_items.FindItem(kBlueHat)->flags & kInventoryFlagWorn, kInventoryFlagWorn);
    // Toggling the item already worn takes it off and leaves 0 in the slot.
    ASSERT_TRUE(m_items.ToggleClothing(kBlueHat));
    EXPECT_EQ(m_items.GetClothing(0), 0);

    // The cape was not added above, and an item that is not held cannot be worn.
    EXPECT_FALSE(m_items.ToggleClothing(kCape));
    EXPECT_TRUE(Logged("Can't toggle item 24 as clothing, don't have it"));
    // A clothing slot outside the nine is never written.
    EXPECT_FALSE(m_items.ToggleClothing(kSlotlessClothes));

    // This sets all nine slots in one call, with the position in the list as the slot number and 0
    // for an empty slot.
    m_items.SetWornClothes({kRedHat, kShirt, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(m_items.GetClothing(0), kRedHat);
    EXPECT_EQ(m_items.GetClothing(1), kShirt);
    m_items.UnequipAll();
    for (int slot = 0; slot < kBodyPartCount; ++slot)
        EXPECT_EQ(m_items.GetClothing(slot), 0);
    // Taking everything off must reach the entries too, not just the slots, so no worn flag is
    // left behind on the shirt.
    EXPECT_EQ(m_items.FindItem(kShirt)->flags, 0);
    // Slot numbers just outside 0 to 8 on either side read as 0, the same answer as an empty slot.
    EXPECT_EQ(m_items.GetClothing(-1), 0);
    EXPECT_EQ(m_items.GetClothing(9), 0);
}

TEST_F(PlayerItemsTest, TheWornLightNeedsTheFaceItemAndFuelOrTheLock)
{
    m_items.AddItem(kLightFace, 1);
    // Holding the light is not enough for a radius; it has to be worn. The radius is then 2 even
    // while the light is not active, so the two questions must be asked separately.
    EXPECT_EQ(m_items.GetWornLightRadius(), 0);
    m_items.ToggleClothing(kLightFace);
    EXPECT_EQ(m_items.GetWornLightRadius(), 2);

    EXPECT_FALSE(m_items.IsWornLightActive());  // no local player
    m_host.localPlayer = true;
    // A local player who wears the light but has neither lock access nor fuel still gets no light.
    EXPECT_FALSE(m_items.IsWornLightActive());
    m_host.lockAccess = true;
    EXPECT_TRUE(m_items.IsWornLightActive());
    // Lock access is withdrawn before the fuel is added, so the next true can come from the fuel
    // alone.
    m_host.lockAccess = false;
    m_items.AddItem(kLightFuel, 1);
    EXPECT_TRUE(m_items.IsWornLightActive());
    // Fuel is still held here, so the false that follows comes from taking off the face item.
    m_items.ToggleClothing(kLightFace);
    EXPECT_FALSE(m_items.IsWornLightActive());
}

TEST_F(PlayerItemsTest, PickupsFillTheToolBarAndShiftItWhenFull)
{
    for (const int32_t id : {kDirt, kRock, kDirtSeed, kFirstPlain})
        m_items.AddItem(id, 1);
    // Slot 0 keeps the fist, and the three pickups fill slots 1 to 3 in the order they arrive.
    for (const int32_t id : {kDirt, kRock, kDirtSeed})
        m_items.AssignQuickSlotForPickup(id);
    EXPECT_EQ(QuickSlots(m_items), (std::array<uint16_t, 4>{kFistItem, kDirt, kRock, kDirtSeed}));
    // With the bar full, the oldest pickup, dirt in slot 1, drops out. Rock and the seed move one
    // slot down and the new item takes slot 3, while slot 0 stays out of the shift.
    m_items.AssignQuickSlotForPickup(kFirstPlain);
    EXPECT_EQ(QuickSlots(m_items), (std::array<uint16_t, 4>{kFistItem, kRock, kDirtSeed, kFirstPlain}));

    // Already placed, clothing, pets and the ignored items stay off the bar.
    for (const int32_t id : {kRock, kRedHat, kCape, kPetItem, kGemsItem, 0, 980, 6336})
        m_items.AssignQuickSlotForPickup(id);
    EXPECT_EQ(QuickSlots(m_items), (std::array<uint16_t, 4>{kFistItem, kRock, kDirtSeed, kFirstPlain}));

    // Tools go to slot 0 and replace the one there instead of shifting the other slots.
    m_items.AssignQuickSlotForPickup(kWrenchItem);
    EXPECT_EQ(m_items.GetQuickSlot(0), kWrenchItem);
    // During the tutorial, picking up the alternative fist puts the plain fist in slot 0.
    m_host.tutorial = true;
    m_items.AssignQuickSlotForPickup(kAlternativeFistItem);
    EXPECT_EQ(m_items.GetQuickSlot(0), kFistItem);
}

TEST_F(PlayerItemsTest, EmptyQuickSlotsTakeTheFirstItemsTheBarCanHold)
{
    for (const int32_t id : {kRedHat, kTypeOneItem, kDirt, kType44Item, kCape, kRock, kFistItem})
        m_items.AddItem(id, 1);
    // Slot 0 is emptied first, so it counts as a gap to fill like the others. Dirt lands there,
    // and slots 1 and 3 stay 0 because no other held item qualifies.
    m_items.SetQuickSlot(0, 0);
    m_items.SetQuickSlot(2, kRock);
    m_items.FillEmptyQuickSlots();
    // Clothing and types 0, 1 and 44 are skipped, and the rock already has a slot.
    EXPECT_EQ(QuickSlots(m_items), (std::array<uint16_t, 4>{kDirt, 0, kRock, 0}));

    m_items.RemoveEntry(kDirt);
    // SetQuickSlot takes an item that is not held. It is ValidateQuickSlots that clears such
    // slots, while the rock, which is held, keeps slot 2.
    m_items.SetQuickSlot(3, kFirstPlain);  // not held
    m_items.ValidateQuickSlots();
    EXPECT_EQ(QuickSlots(m_items), (std::array<uint16_t, 4>{0, 0, kRock, 0}));
    EXPECT_EQ(m_items.GetQuickSlotIndex(kRock), 2);
    // An item that is not on the bar gives -1, since 0 is a valid slot.
    EXPECT_EQ(m_items.GetQuickSlotIndex(kDirt), -1);
}

TEST_F(PlayerItemsTest, TheFirstSlotCyclesItsToolsAndRefreshesThePunchButtonOnExtendedServers)
{
    // The tools lie in the order wrench, fist, alternative fist; true steps forward and false
    // steps back. None of them was added to the inventory, so cycling does not depend on holding
    // them.
    m_items.CycleFirstQuickSlot(false);
    EXPECT_EQ(m_items.GetQuickSlot(0), kWrenchItem);
    m_items.CycleFirstQuickSlot(true);
    EXPECT_EQ(m_items.GetQuickSlot(0), kFistItem);
    m_items.CycleFirstQuickSlot(true);
    EXPECT_EQ(m_items.GetQuickSlot(0), kAlternativeFistItem);
    m_items.CycleFirstQuickSlot(false);
    EXPECT_EQ(m_items.GetQuickSlot(0), kFistItem);
    // Four changes of slot 0 on the ordinary protocol refresh nothing.
    EXPECT_EQ(m_host.punchButtonUpdates, 0);

    SetServerProtocolVersion(kExtendedServerProtocolVersion);
    m_items.CycleFirstQuickSlot(false);
    // A change to slot 1 refreshes the button as well, so the count reaches 2 with the cycle
    // before it.
    m_items.SetQuickSlot(1, kDirt);
    EXPECT_EQ(m_host.punchButtonUpdates, 2);

    // Dirt is not one of the tools that cycle, so there is no next step: the slot keeps it and an
    // error is logged.
    m_items.SetQuickSlot(0, kDirt);
    m_items.CycleFirstQuickSlot(false);
    EXPECT_EQ(m_items.GetQuickSlot(0), kDirt);
    EXPECT_TRUE(Logged("ERROR: Inappropriate item ID in the first QuickSlotItem"));
}

TEST_F(PlayerItemsTest, PickingUpChecksStackBackpackAndDungeonBalance)
{
    // Three entries are held: dirt at its full 200, rock with room left, and one pet. A new entry
    // therefore needs a capacity of at least 4, which is why the shirt passes at 4 and fails at 3.
    // Rock passes even at 0 because it joins an existing stack. Dirt and the pet fail at 99
    // because their stacks are full, whatever the space.
    const std::vector<InventoryEntry> held = {{kDirt, 200, 0}, {kRock, 3, 0}, {kPetItem, 1, 0}};
    struct Case {
        int32_t id;
        uint32_t capacity;
        bool can;
    };
    const Case cases[] = {
        {kGemsItem, 0, true}, {1626, 0, true},      {5996, 0, true},      {0, 4, true},
        {0, 3, false},        {kDirt, 99, false},   {kRock, 0, true},     {kPetItem, 99, false},
        {kShirt, 4, true},    {kShirt, 3, false},   {kAlternativeFistItem + 1, 99, false},
    };
    for (const Case& c : cases) {
        // Each case loads the inventory again with its own capacity. If the record were not read,
        // the answer would belong to another capacity, so the test stops there.
        ASSERT_TRUE(ReadRecord(Record(0, c.capacity, held)));
        EXPECT_EQ(m_items.CanAddItem(c.id), c.can) << c.id << " with capacity " << c.capacity;
    }

    // A dungeon item is taken only while the dungeon balance is below 0.
    SetServerProtocolVersion(kExtendedServerProtocolVersion);
    EXPECT_FALSE(m_items.CanAddItem(kDungeonItem));
}

TEST_F(PlayerItemsTest, TheDungeonBalanceCountsOnlyOnExtendedServers)
{
    // On the ordinary protocol, adding and removing a dungeon item neither moves the balance nor
    // logs anything.
    m_items.AddItem(kDungeonItem, 1);
    m_items.RemoveEntry(kDungeonItem);
    EXPECT_EQ(m_items.GetDungeonItemBalance(), 0);
    EXPECT_FALSE(Logged("DungeonItem()"));

    SetServerProtocolVersion(kExtendedServerProtocolVersion);
    m_items.AddItem(kDungeonItem, 1);
    // The error reports the excess but does not block the add: the balance still goes from 0 to 1.
    EXPECT_EQ(m_items.GetDungeonItemBalance(), 1);
    EXPECT_TRUE(Logged("ERROR: PlayerItems::IncreaseDungeonItem() should not be, you have used more than you can use "
                       "for PVE items, you need to check before you want to add PVE items."));
    m_items.RemoveEntry(kDungeonItem);
    EXPECT_EQ(m_items.GetDungeonItemBalance(), 0);
    // Reducing by 2 from 0 ends at 0, not at -2, and logs an error.
    m_items.ReduceDungeonItem(2);
    EXPECT_EQ(m_items.GetDungeonItemBalance(), 0);
    EXPECT_TRUE(Logged("ERROR: PlayerItems::ReduceDungeonItem() should not be, there must be some error."));

    m_items.AddItem(kDungeonItem, 1);
    // The recount replaces the running balance instead of adding to it: it was 1 after the add and
    // becomes 0 while the unit is still held.
    m_items.RecountDungeonItems();
    EXPECT_EQ(m_items.GetDungeonItemBalance(), 0);
}

}  // namespace
