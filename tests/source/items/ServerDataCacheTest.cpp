// The item database and the tribute texts as the server delivers them: unpacking the packet's data,
// checking it against the hash the server announced before it is cached, writing the cache file,
// and loading a cached copy at connect only when it is current.
#include "items/PlayerTribute.h"
#include "items/ServerDataCache.h"

#include "engine/util/HashUtils.h"
#include "engine/util/LittleEndian.h"
#include "tests/source/items/ItemsTest.h"
#include "tests/support/engine/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Runs the receive and load functions against an item table that starts out holding a two-item
// database, then checks the result returned, the database in the table, the log and the cache
// file. One builder makes the starting content and the other what the server sends. A test that
// has already let the sent database in loads the starting one again before its next check. The
// tribute test follows the same pattern with a file of its own, and its announced hash travels
// inside the tribute object.
class ServerDataCacheTest : public ItemsTest {
protected:
    ServerDataCacheTest()
    {
        // The two databases differ in item count (4 against 2) as well as in a name, so a partly
        // replaced table matches neither HoldsSent nor HoldsPrevious.
        m_database.SetCount(4);
        m_database.Item(3).name = "Sent";
        m_previous.SetCount(2);
        m_previous.Item(1).name = "Previous";
        EXPECT_TRUE(m_previous.LoadInto(m_items));
    }

    // The count is compared first, so GetItem(1) is reached only when that index exists.
    bool HoldsPrevious() const { return m_items.GetItemCount() == 2 && m_items.GetItem(1)->name == "Previous"; }
    bool HoldsSent() const { return m_items.GetItemCount() == 4 && m_items.GetItem(3)->name == "Sent"; }

    static uint32_t HashOf(const Bytes& bytes) { return HashString(bytes.data(), static_cast<int32_t>(bytes.size())); }

    // Each text goes in as a 16-bit little-endian length followed by its characters: "Other" and
    // "" give 05 00, five letters, 00 00, nine bytes in all. A text must stay below 65536 bytes
    // for its length to fit.
    static Bytes TributeData(const std::string& body, const std::string& sub)
    {
        Bytes data;
        for (const std::string* text : {&body, &sub}) {
            AppendU16LE(data, static_cast<uint16_t>(text->size()));
            for (const char c : *text)
                data.push_back(static_cast<uint8_t>(c));
        }
        return data;
    }

    testsupport::ItemsDatBuilder m_database;
    testsupport::ItemsDatBuilder m_previous;
    ItemInfoManager m_items;
    const std::string m_cache = m_save.File("items.dat");
};

TEST_F(ServerDataCacheTest, PacketDataIsUsedAsItIsOrInflatedToTheStatedSize)
{
    const Bytes blob = m_database.Build();
    const Bytes packed = m_database.BuildCompressed();
    Bytes out;
    // A stated size of zero or less means the data is not compressed, so it comes out byte for
    // byte.
    for (const int32_t plain : {0, -5}) {
        ASSERT_TRUE(UnpackItemDatabase(blob.data(), blob.size(), plain, &out));
        EXPECT_EQ(out, blob);
    }
    ASSERT_TRUE(UnpackItemDatabase(packed.data(), packed.size(), static_cast<int32_t>(blob.size()), &out));
    EXPECT_EQ(out, blob);

    Bytes damaged = packed;
    // XOR with a non-zero value is certain to change the byte.
    damaged[damaged.size() / 2] ^= 0x5A;
    EXPECT_FALSE(UnpackItemDatabase(damaged.data(), damaged.size(), static_cast<int32_t>(blob.size()), &out));
    // The stream itself is intact here; a stated size one byte too large is enough to refuse it.
    EXPECT_FALSE(UnpackItemDatabase(packed.data(), packed.size(), static_cast<int32_t>(blob.size()) + 1, &out));
    // Refused before anything of that size is allocated.
    m_system.DebugOutput().Clear();
    EXPECT_FALSE(UnpackItemDatabase(packed.data(), packed.size(), kMaxItemDatabaseSize + 1, &out));
    EXPECT_TRUE(Logged("more than the 67108864 allowed"));
}

TEST_F(ServerDataCacheTest, AReceivedDatabaseIsCachedOnlyWhenItIsTheAnnouncedOne)
{
    const Bytes packed = m_database.BuildCompressed();
    const auto inflated = static_cast<int32_t>(m_database.Build().size());

    // A wrong hash does not keep the database out of use, it only keeps it off the disk.
    EXPECT_EQ(ReceiveItemDatabase(m_items, packed.data(), packed.size(), inflated, m_database.Hash() + 1, m_cache),
              ServerDataReceipt::kLoadedNotCached);
    EXPECT_TRUE(HoldsSent());
    EXPECT_FALSE(std::filesystem::exists(m_cache));
    EXPECT_TRUE(Logged("not caching it"));

    // The first receipt left the sent database in the table, so without this reload HoldsSent
    // below would prove nothing about the second.
    ASSERT_TRUE(m_previous.LoadInto(m_items));
    EXPECT_EQ(ReceiveItemDatabase(m_items, packed.data(), packed.size(), inflated, m_database.Hash(), m_cache),
              ServerDataReceipt::kCached);
    EXPECT_TRUE(HoldsSent());
    // The cache holds the inflated bytes, not the packet's compressed ones.
    EXPECT_EQ(testsupport::ReadBytes(m_cache), m_database.Build());
}

TEST_F(ServerDataCacheTest, ABadDatabaseChangesNothingAndIsNotCached)
{
    Bytes cut = m_database.Build();
    cut.pop_back();
    const Bytes packed = m_database.BuildCompressed();
    struct Case {
        const char* what;
        Bytes data;
        int32_t inflatedSize;
    };
    // The stated size for the cut stream is cut.size() + 1, the true size of the whole database,
    // so the missing 12 bytes are its one defect.
    const Case cases[] = {
        {"a blob cut short", cut, 0},
        {"a stream cut short", Bytes(packed.begin(), packed.end() - 12), static_cast<int32_t>(cut.size() + 1)},
        {"no data", {}, 0},
    };
    for (const Case& c : cases) {
        // The hash is taken from the damaged bytes themselves, so the cut blob is refused because
        // it does not read, not because its hash differs.
        EXPECT_EQ(ReceiveItemDatabase(m_items, c.data.data(), c.data.size(), c.inflatedSize, HashOf(c.data), m_cache),
                  ServerDataReceipt::kRefused)
            << c.what;
        EXPECT_TRUE(HoldsPrevious()) << c.what;
        EXPECT_FALSE(std::filesystem::exists(m_cache)) << c.what;
    }
}

TEST_F(ServerDataCacheTest, ACacheThatCannotBeWrittenIsReportedWithTheDatabaseInUse)
{
    const Bytes blob = m_database.Build();
    // The folder is never created, so the file cannot be opened for writing.
    const std::string unwritable = m_save.File("no-such-folder/items.dat");
    EXPECT_EQ(ReceiveItemDatabase(m_items, blob.data(), blob.size(), 0, m_database.Hash(), unwritable),
              ServerDataReceipt::kCacheWriteFailed);
    EXPECT_TRUE(HoldsSent());
    EXPECT_TRUE(Logged("Error writing " + unwritable +
                       ". Out of storage space? Who knows what's going to happen now!"));
}

TEST_F(ServerDataCacheTest, TheCachedDatabaseLoadsAtConnectOnlyWhenItIsCurrent)
{
    const uint32_t hash = m_database.Hash();
    EXPECT_FALSE(LoadCachedItemDatabase(m_items, m_cache, hash));  // no copy yet
    EXPECT_TRUE(HoldsPrevious());

    m_database.WriteFile(m_cache);
    // Flipping the lowest bit gives a hash that is sure to differ. This refusal comes before the
    // successful load, while the table still holds the previous database.
    EXPECT_FALSE(LoadCachedItemDatabase(m_items, m_cache, hash ^ 1));
    EXPECT_TRUE(HoldsPrevious());
    EXPECT_TRUE(LoadCachedItemDatabase(m_items, m_cache, hash));
    EXPECT_TRUE(HoldsSent());

    // A copy that matches the announced hash but does not read is not loaded.
    Bytes cut = m_database.Build();
    cut.pop_back();
    testsupport::WriteBytes(m_cache, cut);
    // The successful load above replaced the table's content, so it is put back before the next
    // refusal is checked.
    ASSERT_TRUE(m_previous.LoadInto(m_items));
    EXPECT_FALSE(LoadCachedItemDatabase(m_items, m_cache, HashOf(cut)));
    EXPECT_TRUE(HoldsPrevious());
}

TEST_F(ServerDataCacheTest, TributeTextsFollowTheSameRules)
{
    const std::string cache = m_save.File("player_tribute.dat");
    const Bytes data = TributeData("Thanks<CR>all", "small print");
    PlayerTribute tribute;
    tribute.hash = static_cast<int32_t>(HashOf(data));

    EXPECT_FALSE(LoadCachedPlayerTribute(tribute, cache));
    Bytes cut = data;
    // The second text still announces 11 characters but only 10 follow. The hash no longer matches
    // either, yet the result is kRefused and not kLoadedNotCached, as unreadable data is never put
    // to use.
    cut.pop_back();
    EXPECT_EQ(ReceivePlayerTribute(tribute, cut.data(), cut.size(), cache), ServerDataReceipt::kRefused);
    EXPECT_FALSE(std::filesystem::exists(cache));

    const Bytes other = TributeData("Other", "");
    EXPECT_EQ(ReceivePlayerTribute(tribute, other.data(), other.size(), cache), ServerDataReceipt::kLoadedNotCached);
    EXPECT_EQ(tribute.texts[0], "Other");
    EXPECT_FALSE(std::filesystem::exists(cache));

    EXPECT_EQ(ReceivePlayerTribute(tribute, data.data(), data.size(), cache), ServerDataReceipt::kCached);
    EXPECT_EQ(testsupport::ReadBytes(cache), data);

    // A new object has none of the received texts, so what it holds after loading must come from
    // the file.
    PlayerTribute atConnect;
    atConnect.hash = tribute.hash;
    EXPECT_TRUE(LoadCachedPlayerTribute(atConnect, cache));
    EXPECT_EQ(atConnect.texts[0], "Thanks<CR>all");
    EXPECT_EQ(atConnect.texts[1], "small print");
    atConnect.hash ^= 1;
    atConnect.Clear();
    EXPECT_FALSE(LoadCachedPlayerTribute(atConnect, cache));
    EXPECT_EQ(atConnect.texts[0], "");
}

}  // namespace
