// The logon's list of item files to fetch, from a database well beyond the size of the server's
// catalogue: every file named with a hash is listed once, where the first item names it, when its
// local copy differs, and the list is worked off from its end.
#include "source/session/ItemFileUpdates.h"

#include "engine/util/HashUtils.h"
#include "source/items/ItemInfoManager.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/game/ItemsDatBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// An item and its seed share a sheet; every tenth item names one of fifty sounds; one sheet in a
// thousand is on disk as the database has it.
constexpr int32_t kItemCount = 40000;
constexpr int32_t kSheetCount = kItemCount / 2;
constexpr int32_t kSoundCount = 50;
constexpr int32_t kCurrentSheetEvery = 1000;

std::string SheetName(int32_t sheet) { return "sheet_" + std::to_string(sheet) + ".hxtex"; }
std::string SoundName(int32_t sound) { return "audio/sound_" + std::to_string(sound) + ".wav"; }

class ItemFileUpdatesTest : public testsupport::HeadlessTest {
protected:
    std::string Resolve(const std::string& name) const { return (m_program.Path() / name).string(); }
};

TEST_F(ItemFileUpdatesTest, EveryFileOfALargeDatabaseIsListedOnceWhereTheFirstItemNamesIt)
{
    std::filesystem::create_directories(m_program.Path() / "game");
    testsupport::ItemsDatBuilder items;
    items.SetCount(kItemCount);
    for (int32_t id = 0; id < kItemCount; ++id) {
        ItemInfo& item = items.Item(id);
        const int32_t sheet = id / 2;
        item.textureFile = SheetName(sheet);
        item.textureHash = sheet + 1;
        if (sheet % kCurrentSheetEvery == 0) {
            const std::string content = "pixels of " + item.textureFile;
            testsupport::WriteBytes(Resolve("game/" + item.textureFile),
                                    std::vector<uint8_t>(content.begin(), content.end()));
            item.textureHash = static_cast<int32_t>(HashString(content.data(), static_cast<int32_t>(content.size())));
        }
        if (id % 10 == 0) {
            item.extraFile = SoundName(id / 10 % kSoundCount);
            item.extraFileHash = 7;
        }
    }
    ItemInfoManager database;
    ASSERT_TRUE(items.LoadInto(database));

    ItemFileUpdates updates;
    updates.Build(database, [this](const std::string& name) { return Resolve(name); });
    const int32_t staleSheets = kSheetCount - kSheetCount / kCurrentSheetEvery;
    ASSERT_EQ(updates.GetTotal(), staleSheets + kSoundCount);
    const std::vector<ItemFileUpdates::Entry>& entries = updates.GetEntries();
    std::set<std::string> names;
    for (const ItemFileUpdates::Entry& entry : entries) {
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name << " listed twice";
        EXPECT_EQ(entry.localPath, Resolve(entry.name));
    }
    // Item 0's sheet is current; item 0 names the first sound, item 2 the next sheet, item 10 the next
    // sound.
    ASSERT_GE(entries.size(), 7u);
    const std::vector<std::string> first = {entries[0].name, entries[1].name, entries[2].name, entries[3].name,
                                            entries[4].name, entries[5].name, entries[6].name};
    EXPECT_EQ(first, (std::vector<std::string>{SoundName(0), "game/" + SheetName(1), "game/" + SheetName(2),
                                               "game/" + SheetName(3), "game/" + SheetName(4),
                                               "game/" + SheetName(5), SoundName(1)}));
    EXPECT_EQ(entries[0].expectedHash, 7);
    EXPECT_EQ(entries[1].expectedHash, 2);

    const ItemFileUpdates::Entry last = updates.TakeLast();
    EXPECT_EQ(last.name, "game/" + SheetName(kSheetCount - 1));
    EXPECT_EQ(updates.GetLeft(), updates.GetTotal() - 1);
}

}  // namespace
