// The item database: lookups and the fallback record, loads that replace it whole, blobs it refuses
// (leaving the previous database in place), sprite cells, families and the visual options cache.
#include "items/ItemInfoManager.h"

#include "engine/util/LittleEndian.h"
#include "tests/source/items/ItemsTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using ItemInfoManagerTest = ItemsTest;

testsupport::ItemsDatBuilder NamedItems(int32_t count, const std::string& prefix)
{
    testsupport::ItemsDatBuilder builder;
    builder.SetCount(count);
    for (int32_t id = 0; id < count; ++id)
        builder.Item(id).name = prefix + std::to_string(id);
    return builder;
}

// Every serialised field of a record, as the newest format writes it.
Bytes SerializedRecord(const ItemInfo& item)
{
    ItemInfo copy = item;
    Bytes bytes(4096);
    int offset = 0;
    EXPECT_TRUE(copy.Serialize(bytes.data(), static_cast<int>(bytes.size()), &offset, true, kLatestItemsDatVersion));
    bytes.resize(static_cast<size_t>(offset));
    return bytes;
}

// Every record of the database, one after the other, as the newest format writes them.
Bytes SerializedRecords(const ItemInfoManager& items)
{
    Bytes all;
    for (int32_t id = 0; id < items.GetItemCount(); ++id) {
        const Bytes record = SerializedRecord(*items.GetItem(id));
        all.insert(all.end(), record.begin(), record.end());
    }
    return all;
}

TEST_F(ItemInfoManagerTest, LooksItemsUpByIdWithItem2AsTheFallback)
{
    ItemInfoManager items;
    EXPECT_EQ(items.GetItem(0), nullptr);
    EXPECT_EQ(items.GetItemOrFallback(0), nullptr);
    EXPECT_EQ(items.GetVersion(), 0);

    ASSERT_TRUE(NamedItems(3, "three ").LoadInto(items));
    EXPECT_EQ(items.GetItem(1)->name, "three 1");
    EXPECT_EQ(items.GetItem(3), nullptr);
    EXPECT_EQ(items.GetItem(-1), nullptr);
    EXPECT_EQ(items.GetItemOrFallback(3)->name, "three 2");
    EXPECT_EQ(items.GetItemOrFallback(-1)->name, "three 2");
    EXPECT_EQ(items.GetItemOrFallback(1)->name, "three 1");
    EXPECT_EQ(items.GetVersion(), kLatestItemsDatVersion);

    // A smaller database makes the higher ids invalid at once.
    ASSERT_TRUE(NamedItems(2, "two ").LoadInto(items));
    EXPECT_EQ(items.GetItemCount(), 2);
    EXPECT_EQ(items.GetItem(2), nullptr);
    EXPECT_EQ(items.GetItemOrFallback(5), nullptr);
}

TEST_F(ItemInfoManagerTest, RecordsStayAtTheirIndexWhateverIdTheyCarry)
{
    testsupport::ItemsDatBuilder builder(20);  // a later version reads as the newest one
    builder.SetCount(4);
    builder.Item(1).id = 77;
    builder.Item(1).name = "odd one";
    builder.Item(3).id = INT32_MIN;
    ItemInfoManager items;
    ASSERT_TRUE(builder.LoadInto(items));
    // The name was scrambled with the id the record carries, and reads back with it.
    EXPECT_EQ(items.GetItem(1)->name, "odd one");
    EXPECT_EQ(items.GetItem(1)->id, 1);
    EXPECT_EQ(items.GetItem(3)->id, 3);
    EXPECT_EQ(items.GetVersion(), 20);
    EXPECT_EQ(CountLogged("2 records carry an id other than their place (record 1 says 77)"), 1u);
}

TEST_F(ItemInfoManagerTest, BadBlobsAreRefusedAndLeaveThePreviousDatabase)
{
    const Bytes good = NamedItems(3, "item ").Build();
    const auto withCount = [&](uint32_t count) {
        Bytes blob = good;
        WriteU32LE(blob.data() + 2, count);
        return blob;
    };
    Bytes overLong = good;
    overLong.push_back(0);
    Bytes lyingText = good;
    lyingText[6 + 8] = 0xFF;  // the first record's name length

    struct Case {
        const char* what;
        Bytes blob;
        const char* log;
    };
    const Case cases[] = {
        {"nothing", {}, "cannot hold its header"},
        {"half a header", Bytes(good.begin(), good.begin() + 5), "cannot hold its header"},
        {"a negative count", withCount(0xFFFFFFFF), "-1 items cannot fit"},
        {"a count its bytes cannot hold", withCount(1000000), "1000000 items cannot fit"},
        {"a count one higher than its records", withCount(4), "4 items cannot fit in 582 bytes"},
        {"a blob cut short", Bytes(good.begin(), good.end() - 1), "item 2 of 3 runs past the end"},
        {"a text length beyond the data", lyingText, "runs past the end"},
        {"bytes after the last record", overLong, "1 bytes follow the last of its 3 items"},
        {"a count one lower than its records", withCount(2), "follow the last of its 2 items"},
    };
    for (const Case& c : cases) {
        ItemInfoManager items;
        ASSERT_TRUE(NamedItems(5, "previous ").LoadInto(items));
        const Bytes previous = SerializedRecords(items);
        const uint64_t generation = items.GetGeneration();
        m_system.DebugOutput().Clear();
        EXPECT_FALSE(items.LoadFromMem(c.blob.empty() ? nullptr : c.blob.data(), c.blob.size())) << c.what;
        EXPECT_TRUE(Logged(c.log)) << c.what << ": " << m_system.DebugOutput().Text();
        EXPECT_EQ(items.GetItemCount(), 5) << c.what;
        EXPECT_EQ(items.GetItem(4)->name, "previous 4") << c.what;
        EXPECT_EQ(SerializedRecords(items), previous) << c.what;
        EXPECT_EQ(items.GetGeneration(), generation) << c.what;
    }
}

// Loads read over the records of earlier ones: whatever came before (fuller records, fewer records,
// the same database, a refused blob), a database must read exactly as it does in a manager that
// never held another.
TEST_F(ItemInfoManagerTest, ALoadReadsAsInAFreshManagerWhateverCameBefore)
{
    testsupport::ItemsDatBuilder full;
    full.SetCount(6);
    for (int32_t id = 0; id < 6; ++id) {
        ItemInfo& item = full.Item(id);
        item.name = "A long name of item " + std::to_string(id);
        item.petName = "Pet";
        item.petAbilityName = "Ability";
        item.frameList = "0,1|1,1";
        item.visualOptions = "ONPUNCHSTART;op_particle1:12";
        item.bodyPartValues.fill(3);
        item.lightRadius = 40;
        item.rarity = 999;
    }
    testsupport::ItemsDatBuilder older(6);  // before pet texts, frame lists and every later field
    older.SetCount(4);
    for (int32_t id = 0; id < 4; ++id)
        older.Item(id).name = "old " + std::to_string(id);
    const Bytes fullBlob = full.Build();
    Bytes refused = fullBlob;
    refused.resize(refused.size() - 1);  // refused at its last record

    const Bytes smaller = NamedItems(2, "small ").Build();

    // An older version leaves fields out; the newest one, whose records carry every field, is read over the
    // previous records without resetting them first, with names short enough to be held in the record and
    // names too long for that.
    for (const Bytes& last :
         {older.Build(), NamedItems(4, "new ").Build(), NamedItems(4, "a name longer than the record holds, ").Build()}) {
        const struct {
            const char* what;
            std::vector<const Bytes*> before;
        } cases[] = {
            {"after a fuller database", {&fullBlob}},
            {"after a refused blob", {&refused}},
            {"after a fuller database and a refused blob", {&fullBlob, &refused}},
            {"after itself", {&last}},
            {"after a fuller database and itself", {&fullBlob, &last}},
            {"after a smaller database", {&smaller}},
        };
        ItemInfoManager fresh;
        ASSERT_TRUE(fresh.LoadFromMem(last.data(), last.size()));
        for (const auto& c : cases) {
            ItemInfoManager items;
            // A refused blob leaves the database before it, which is what the case is about.
            for (const Bytes* blob : c.before)
                (void)items.LoadFromMem(blob->data(), blob->size());
            items.SetItemSpriteCell(1, 1, 5, 5);
            if (ItemInfo* edited = items.EditItem(2)) {
                edited->soundName = "audio/edited.wav";
                edited->hasPunchParticle = true;
            }
            ASSERT_TRUE(items.LoadFromMem(last.data(), last.size())) << c.what;
            ASSERT_EQ(items.GetItemCount(), 4) << c.what;
            for (int32_t id = 0; id < 4; ++id) {
                EXPECT_EQ(SerializedRecord(*items.GetItem(id)), SerializedRecord(*fresh.GetItem(id)))
                    << c.what << ", item " << id;
            }
            EXPECT_TRUE(items.GetItem(0)->petName.empty()) << c.what;
            // Values the file does not carry are gone with the database they were given in.
            EXPECT_TRUE(items.GetItem(2)->soundName.empty()) << c.what;
            EXPECT_FALSE(items.GetItem(2)->hasPunchParticle) << c.what;
            EXPECT_EQ(items.GetItem(3)->bodyPartValues[0], 9) << c.what;
        }
    }
}

TEST_F(ItemInfoManagerTest, SpriteCellsChangeOnlyValidItemsUntilTheNextLoad)
{
    ItemInfoManager items;
    ASSERT_TRUE(NamedItems(3, "").LoadInto(items));
    items.SetItemSpriteCell(1, 1, 0, 3);
    items.SetItemSpriteCell(3, 1, 0, 3);
    items.SetItemSpriteCell(-1, 1, 0, 3);
    EXPECT_EQ(items.GetItem(1)->spreadType, 1);
    EXPECT_EQ(items.GetItem(1)->textureX, 0);
    EXPECT_EQ(items.GetItem(1)->textureY, 3);
    EXPECT_EQ(items.GetItem(2)->spreadType, 2);
}

TEST_F(ItemInfoManagerTest, FamilyBaseIdsNeedTheFamilyFlag)
{
    testsupport::ItemsDatBuilder builder;
    for (const int32_t id : {583, 584, 4311, 5805, 5807, 600})
        builder.Place(id, 20, kItemFlagNameFamily);
    builder.Place(1260, 20);
    ItemInfoManager items;
    ASSERT_TRUE(builder.LoadInto(items));

    const struct {
        int32_t id;
        int32_t base;
    } cases[] = {
        {583, 583}, {584, 582}, {4311, 1259}, {5805, 5805}, {5807, 5805},
        {1260, 1260},  // no family flag
        {600, 600},  // flagged, but in no family
        {-3, -3},      {20000, 20000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(items.GetFamilyBaseId(c.id), c.base) << c.id;
}

TEST_F(ItemInfoManagerTest, VisualOptionsAreParsedOnceAndDroppedWithTheDatabase)
{
    testsupport::ItemsDatBuilder builder;
    builder.Item(1).visualOptions = "op_particle1:5";
    builder.SetCount(3);
    ItemInfoManager items;
    ASSERT_TRUE(builder.LoadInto(items));

    const ItemVisualOptions& first = items.GetItemVisualOptions(1);
    EXPECT_EQ(first.particle1, 5);
    EXPECT_EQ(&items.GetItemVisualOptions(1), &first);

    // Items without options and invalid ids share the one zero record.
    const ItemVisualOptions& none = items.GetItemVisualOptions(2);
    EXPECT_EQ(&items.GetItemVisualOptions(-4), &none);
    EXPECT_EQ(none.particle1, 0);
    EXPECT_FALSE(none.onPunchStart);

    builder.Item(1).visualOptions = "op_particle1:7";
    ASSERT_TRUE(builder.LoadInto(items));
    EXPECT_EQ(items.GetItemVisualOptions(1).particle1, 7);

    items.ClearVisualOptionsCache();
    EXPECT_EQ(items.GetItemVisualOptions(1).particle1, 7);
}

}  // namespace
