// The item files to fetch again: real texture and extra files in a folder, compared with the hashes
// the item database gives them; shared sheets listed once; names that would leave the folder refused.
#include "items/ResourceFileList.h"

#include "engine/util/HashUtils.h"
#include "tests/source/items/ItemsTest.h"
#include "tests/support/engine/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Places real files in the program folder, gives their hashes to items, and lets
// CollectResourceFiles enter them in a ResourceFileList. The list turns each name into a path
// through the function it was built with and marks the entry stale or current by comparing hashes.
// Names joins each entry's name and state into one string, so a single comparison covers content,
// state and order.
class ResourceFileListTest : public ItemsTest {
protected:
    ResourceFileListTest()
    {
        std::filesystem::create_directories(m_program.Path() / "game");
        std::filesystem::create_directories(m_program.Path() / "audio");
    }

    // A file in the resource folder; returns the hash an item database gives it.
    int32_t Place(const std::string& name, const std::string& content)
    {
        testsupport::WriteBytes(m_program.File(name), std::vector<uint8_t>(content.begin(), content.end()));
        return static_cast<int32_t>(HashString(content.data(), static_cast<int32_t>(content.size())));
    }

    ResourceFileList MakeList()
    {
        // The function holds a pointer to the fixture, so the list must not outlive the test.
        return ResourceFileList([this](const std::string& name) { return m_program.File(name); });
    }

    static std::vector<std::string> Names(const ResourceFileList& list)
    {
        std::vector<std::string> names;
        for (const ResourceFileEntry& entry : list.GetEntries())
            names.push_back(entry.name + (entry.stale ? " stale" : " current"));
        return names;
    }
};

TEST_F(ResourceFileListTest, EachFileIsHashedOnceByTheFirstItemThatNamesIt)
{
    const int32_t sheet = Place("game/tiles_page1.hxtex", "sheet pixels");
    const int32_t sound = Place("audio/moo.wav", "moo");

    ItemInfo first;
    first.textureFile = "tiles_page1.hxtex";
    first.textureHash = sheet;
    first.extraFile = "audio/moo.wav";
    // One off the real hash, so the file exists but counts as stale.
    first.extraFileHash = sound + 1;
    ItemInfo second;
    second.textureFile = "tiles_page1.hxtex";
    second.textureHash = sheet + 1;  // ignored: the sheet is already listed
    ItemInfo missing;
    missing.textureFile = "gone.hxtex";
    // There is no such file, so the entry is stale whatever the hash says.
    missing.textureHash = 5;
    // Both hashes are left unset, which keeps the item's files off the list. It is collected
    // first, so if it did count, gone.hxtex would stand at the front of the list instead of the
    // end.
    ItemInfo noHash;
    noHash.textureFile = "gone.hxtex";
    noHash.extraFile = "audio/gone.wav";

    ResourceFileList list = MakeList();
    for (const ItemInfo* item : {&noHash, &first, &second, &missing})
        item->CollectResourceFiles(list);
    // Texture names get "game/" put in front, while extra files keep the name the item gives.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"game/tiles_page1.hxtex current", "audio/moo.wav stale",
                                                     "game/gone.hxtex stale"}));
    // The lookup goes by the resolved path, so the plain list name is not found.
    EXPECT_TRUE(list.ContainsPath(m_program.File("game/gone.hxtex")));
    EXPECT_FALSE(list.ContainsPath("game/gone.hxtex"));

    list.KeepStale();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"audio/moo.wav stale", "game/gone.hxtex stale"}));
    list.Clear();
    EXPECT_TRUE(list.GetEntries().empty());
}

TEST_F(ResourceFileListTest, NamesThatWouldLeaveTheResourceFolderAreRefused)
{
    ItemInfo item;
    // With "game/" in front, the first ".." leads back to the resource folder and the second one
    // out of it. The extra file tries an absolute path instead.
    item.textureFile = "../../save.dat";
    // Both hashes are set, so the files are not passed over for lack of one and the refusal has to
    // come from the name.
    item.textureHash = 1;
    item.extraFile = "/etc/passwd";
    item.extraFileHash = 1;
    ResourceFileList list = MakeList();
    item.CollectResourceFiles(list);
    EXPECT_TRUE(list.GetEntries().empty());
    EXPECT_TRUE(Logged("Item file name refused: \"game/../../save.dat\""));
    EXPECT_TRUE(Logged("Item file name refused: \"/etc/passwd\""));
}

}  // namespace
