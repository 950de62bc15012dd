// The inventory record of the server: its narrow and wide counts, entries the client may not hold,
// worn clothes, records cut short or lying about their count, and the writer's split into the
// overflow buffer with the counts it cannot express refused.
#include "items/PlayerItems.h"

#include "engine/util/LittleEndian.h"
#include "tests/source/items/InventoryTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace inventory;
using Bytes = std::vector<uint8_t>;
using InventoryRecordTest = InventoryTest;

// Exercises PlayerItems::Serialize in both directions on the inventory's byte record. A record is
// a version byte, a 32-bit little-endian capacity, a count of 8 or 16 bits, and four bytes per
// entry: 16-bit id, count, flags. Reading replaces items, clothes and quick slots, but only once
// the whole record has proved readable. Writing can move the entries after the 245th to a second
// buffer, and a refused write leaves offsets and buffers as they were.
TEST_F(InventoryRecordTest, ReadsTheNarrowRecord)
{
    const Bytes record = {0x01, 0x05, 0x00, 0x00, 0x00, 0x02, 0x12, 0x00, 0x01, 0x00, 0x02, 0x00, 0xC8, 0x00};
    m_items.SetQuickSlot(0, kWrenchItem);
    ASSERT_TRUE(ReadRecord(record));
    EXPECT_EQ(m_items.GetCapacity(), 5u);
    ASSERT_EQ(m_items.GetItems().size(), 2u);
    EXPECT_EQ(m_items.GetItemCount(kFistItem), 1);
    EXPECT_EQ(m_items.GetItemCount(kDirt), 200);
    EXPECT_EQ(m_items.GetQuickSlot(0), kFistItem);
    EXPECT_EQ(m_items.GetRecordVersion(), 0);
}

TEST_F(InventoryRecordTest, TheBigBackpackCountsInSixteenBitsFromVersion1)
{
    std::vector<InventoryEntry> many;
    // 300 is 0x012C, so an 8-bit count would see only 44 and take the high byte for the start of
    // the first entry.
    for (int32_t i = 0; i < 300; ++i)
        many.push_back({static_cast<uint16_t>(kFirstPlain + i), 1, 0});
    m_host.bigBackpack = true;
    ASSERT_TRUE(ReadRecord(Record(1, 500, many, true)));
    EXPECT_EQ(m_items.GetItems().size(), 300u);
    EXPECT_EQ(m_items.GetRecordVersion(), 1);

    // Version 0 keeps the narrow count even with the big backpack.
    ASSERT_TRUE(ReadRecord(Record(0, 500, {{kDirt, 4, 0}})));
    EXPECT_EQ(m_items.GetItemCount(kDirt), 4);
    // Reading a version 0 record does not lower the version remembered from the record before.
    EXPECT_EQ(m_items.GetRecordVersion(), 1);
}

TEST_F(InventoryRecordTest, EntriesTheClientMayNotHoldAreSkippedAtTheirOffsets)
{
    // Five of the eight entries are dropped: id 0, an id past the alternative fist, a count of 0,
    // item 1 and the guild lock. A dropped entry's four bytes must still be consumed, or the
    // wrench and rocks behind it would be read from the wrong place.
    const std::vector<InventoryEntry> entries = {
        {0, 1, 0},          {kAlternativeFistItem + 1, 1, 0}, {kDirt, 0, 0},  {1, 5, 0}, {kGuildLock, 1, 0},
        {kWrenchItem, 7, 0}, {kRock, 9, 0},                    {kRock, 2, 0},
    };
    ASSERT_TRUE(ReadRecord(Record(0, 10, entries)));
    for (const char* line : {"Illegal item 0 in player inventory, skipping", "Illegal item 9639 in player inventory",
                             "Illegal item 2 in player inventory", "[Removing Illegal Item] [Glitch] 1 for player",
                             "[ILLEGAL_GUILD_LOCK] removing guild lock for player"})
        EXPECT_TRUE(Logged(line)) << line;
    ASSERT_EQ(m_items.GetItems().size(), 3u);
    EXPECT_EQ(m_items.GetItems()[0].itemID, kWrenchItem);
    // The record says 7, but a tool is held as a single unit.
    EXPECT_EQ(m_items.GetItems()[0].count, 1);
    // Entries are not merged; operations act on the first of them.
    EXPECT_EQ(m_items.GetItems()[2].count, 2);
    EXPECT_EQ(m_items.GetItemCount(kRock), 9);
}

TEST_F(InventoryRecordTest, WornEntriesDressTheirSlotWhenTheyAreClothes)
{
    // The shirt and the quick slot are set beforehand to show that reading clears what the record
    // does not mention.
    m_items.AddItem(kShirt, 1);
    m_items.ToggleClothing(kShirt);
    m_items.AddItem(kDirt, 1);
    m_items.SetQuickSlot(1, kDirt);
    ASSERT_TRUE(ReadRecord(Record(0, 10, {{kRedHat, 1, 0x81}, {kRock, 1, 1}, {kSlotlessClothes, 1, 1}})));
    EXPECT_EQ(m_items.GetClothing(0), kRedHat);
    EXPECT_EQ(m_items.GetClothing(1), 0);
    // Bit 0x01 marks the entry as worn; the other flag bits are kept as they came.
    EXPECT_EQ(m_items.FindItem(kRedHat)->flags, 0x81);
    // An entry that cannot be worn dresses no slot, yet it stays in the inventory with its flag.
    EXPECT_EQ(m_items.FindItem(kRock)->flags, 1);
    EXPECT_TRUE(Logged("Tried to equipment item 10, a non clothes item?"));
    EXPECT_TRUE(Logged("Tried to equipment item 54, a non clothes item?"));
    EXPECT_EQ(m_items.GetQuickSlot(1), 0);
}

TEST_F(InventoryRecordTest, ARecordCutShortOrLyingIsRefusedAndChangesNothing)
{
    ASSERT_TRUE(ReadRecord(Record(0, 7, {{kDirt, 3, 0}})));
    const Bytes good = Record(0, 9, {{kRock, 1, 0}, {kDirtSeed, 2, 0}});
    Bytes lying = good;
    lying[5] = 3;
    // The good record is 14 bytes. The cases are no bytes, a cut inside the capacity, a header
    // claiming two entries with none following, a last entry without its flags byte, and a count
    // of 3 that would need 18 bytes.
    const Bytes cases[] = {
        {}, Bytes(good.begin(), good.begin() + 4), Bytes(good.begin(), good.begin() + 6), Bytes(good.begin(), good.end() - 1),
        lying,
    };
    for (const Bytes& record : cases) {
        // Cleared for each case, so a refusal logged by an earlier one cannot satisfy the check
        // below.
        m_system.DebugOutput().Clear();
        EXPECT_FALSE(ReadRecord(record)) << record.size() << " bytes";
        EXPECT_TRUE(Logged("Inventory record refused")) << record.size() << " bytes";
        ASSERT_EQ(m_items.GetItems().size(), 1u);
        EXPECT_EQ(m_items.GetItemCount(kDirt), 3);
        // The refused records carry capacity 9, so a 7 here shows that not even the header was
        // taken over.
        EXPECT_EQ(m_items.GetCapacity(), 7u);
    }

    // Bytes after the record are left for whoever reads on.
    Bytes longer = good;
    longer.push_back(0xAB);
    int offset = 0;
    ASSERT_TRUE(m_items.Serialize(longer.data(), static_cast<int>(longer.size()), nullptr, &offset, nullptr, false, false));
    EXPECT_EQ(offset, static_cast<int>(good.size()));
    EXPECT_EQ(m_items.GetItemCount(kDirtSeed), 2);
}

TEST_F(InventoryRecordTest, WrittenRecordsSplitIntoTheOverflowBufferAfter245Entries)
{
    std::vector<InventoryEntry> entries;
    // The counts run from 1 to 200: they fit one byte and are never 0, which the reader would
    // skip.
    for (int32_t i = 0; i < 300; ++i)
        entries.push_back({static_cast<uint16_t>(kFirstPlain + i), static_cast<uint8_t>(i % 200 + 1), 0});
    m_host.bigBackpack = true;
    ASSERT_TRUE(ReadRecord(Record(1, 400, entries, true)));

    Bytes record(7 + 245 * 4 + 8, 0xEE);
    Bytes overflow(kInventoryOverflowBufferSize, 0xEE);
    int offset = 0;
    // The overflow entries start wherever this offset points, so 55 entries of four bytes move it
    // from 8 to 228.
    int overflowOffset = 8;
    ASSERT_TRUE(m_items.Serialize(record.data(), static_cast<int>(record.size()), overflow.data(), &offset,
                                  &overflowOffset, true, false));
    EXPECT_EQ(offset, 7 + 245 * 4);
    EXPECT_EQ(overflowOffset, 8 + 55 * 4);
    // The count covers both buffers, 300 and not the 245 stored here, so a reader needs the
    // overflow entries as well.
    EXPECT_EQ(ReadU16LE(record.data() + 5), 300);
    const Bytes whole = Record(1, 400, entries, true);
    EXPECT_EQ(Bytes(record.begin(), record.begin() + offset), Bytes(whole.begin(), whole.begin() + offset));
    for (int32_t i = 0; i < 55; ++i) {
        EXPECT_EQ(ReadU16LE(overflow.data() + 8 + 4 * i), kFirstPlain + 245 + i);
        EXPECT_EQ(overflow[static_cast<size_t>(8 + 4 * i + 2)], (245 + i) % 200 + 1);
    }
    // No entry covers the first or last byte, so the 0xEE filler is gone because the writer
    // cleared the buffer.
    EXPECT_EQ(overflow[0], 0);
    EXPECT_EQ(overflow.back(), 0);

    // Measuring advances the offsets as far as writing does.
    int measured = 0;
    int measuredOverflow = 0;
    // With no buffer the size of 0 is not held against the write. The last argument true turns the
    // split off, so all 300 entries count towards the main record.
    ASSERT_TRUE(m_items.Serialize(nullptr, 0, nullptr, &measured, &measuredOverflow, true, true));
    EXPECT_EQ(measured, 7 + 300 * 4);
}

TEST_F(InventoryRecordTest, CountsTheRecordCannotExpressAreRefused)
{
    std::vector<InventoryEntry> entries;
    for (int32_t i = 0; i < 510; ++i)
        entries.push_back({static_cast<uint16_t>(kFirstPlain + i % kPlainCount), 1, 0});
    m_host.bigBackpack = true;
    ASSERT_TRUE(ReadRecord(Record(1, 600, entries, true)));

    Bytes record(4096);
    Bytes overflow(kInventoryOverflowBufferSize, 0xEE);
    // Starts above 0 so that an offset reset by a refused write would show.
    int offset = 3;
    int overflowOffset = 0;
    // 265 entries beyond the split do not fit the overflow buffer's 1024 bytes.
    EXPECT_FALSE(m_items.Serialize(record.data(), 4096, overflow.data(), &offset, &overflowOffset, true, false));
    EXPECT_EQ(offset, 3);
    // The filler is still there: the refusal comes before the overflow buffer is cleared.
    EXPECT_EQ(overflow[0], 0xEE);
    // Nor do 510 entries fit a record of 1000 bytes, nor a narrow count.
    EXPECT_FALSE(m_items.Serialize(record.data(), 1000, nullptr, &offset, nullptr, true, true));
    EXPECT_TRUE(m_items.Serialize(record.data(), 4096, nullptr, &offset, nullptr, true, true));
    m_host.bigBackpack = false;
    offset = 0;
    // Cut to 8 bits, 510 would become 254 and a reader would miss 256 entries, so the write is
    // refused instead.
    EXPECT_FALSE(m_items.Serialize(record.data(), 4096, nullptr, &offset, nullptr, true, true));
    EXPECT_TRUE(Logged("its 8-bit count cannot say 510 entries"));
    EXPECT_EQ(offset, 0);
}

TEST_F(InventoryRecordTest, WrittenRecordsReadBackWithToolsHoldingOneUnit)
{
    m_items.AddItem(kDirt, 50);
    m_items.AddItem(kRedHat, 1);
    m_items.ToggleClothing(kRedHat);
    m_items.AddItem(kWrenchItem, 5);

    Bytes record(64);
    int offset = 0;
    ASSERT_TRUE(m_items.Serialize(record.data(), 64, nullptr, &offset, nullptr, true, false));
    record.resize(static_cast<size_t>(offset));
    // The writer puts version 1 in the record although the inventory's own version is still 0, and
    // the worn hat carries flag 1.
    EXPECT_EQ(record, Record(1, 0, {{kDirt, 50, 0}, {kRedHat, 1, 1}, {kWrenchItem, 1, 0}}));
    EXPECT_EQ(m_items.GetItemCount(kWrenchItem), 1);
    EXPECT_EQ(m_items.GetRecordVersion(), 0);

    PlayerItems copy;
    int readOffset = 0;
    ASSERT_TRUE(copy.Serialize(record.data(), offset, nullptr, &readOffset, nullptr, false, false));
    EXPECT_EQ(copy.GetItemCount(kDirt), 50);
    // The worn flag alone dresses the copy; ToggleClothing was never called on it.
    EXPECT_EQ(copy.GetClothing(0), kRedHat);
}

}  // namespace
