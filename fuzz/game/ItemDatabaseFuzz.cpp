// Fuzzes the item database reader with whole "items.dat" blobs: whatever the header and the records
// claim, nothing is read past the data, a refused blob leaves the previous database in place, an
// accepted one holds exactly as many bytes as its records measure, and read again over its own
// records it gives the same ones. The records' names, tree names, inventory weights and option
// texts are asked for, as the game would. Half its mutations put records' numbers at the ends of
// their types (TypeEndMutation.h).
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"

#include "fuzz/engine/QuietLog.h"
#include "fuzz/game/ItemDatabaseFields.h"
#include "tests/support/game/ItemsDatImage.h"

#include <cstdlib>
#include <vector>

namespace {

// Two plain records, so that a refused blob can be told from an empty database.
const std::vector<uint8_t>& Previous()
{
    static const std::vector<uint8_t> blob = [] {
        std::vector<ItemInfo> records(2);
        records[0].id = 0;
        records[1].id = 1;
        return testsupport::ItemsDatImage(records, 1);
    }();
    return blob;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietLog();
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    return MutateTypeEnd(data, size, maxSize, seed, &ListItemDatabaseFields);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ItemInfoManager& items = *GetItemInfoManager();
    if (!items.LoadFromMem(Previous().data(), Previous().size()) || items.GetItemCount() != 2)
        std::abort();

    if (!items.LoadFromMem(data, size)) {
        if (items.GetItemCount() != 2)
            std::abort();
        return 0;
    }

    // Every record as the newest form writes it, so that a second load can be compared field by field.
    const auto records = [&items] {
        std::vector<uint8_t> all;
        for (int32_t id = 0; id < items.GetItemCount(); ++id) {
            ItemInfo item = *items.GetItem(id);
            int size = 0;
            item.Serialize(nullptr, 0, &size, true, kLatestItemsDatVersion);
            all.resize(all.size() + static_cast<size_t>(size));
            int offset = static_cast<int>(all.size()) - size;
            item.Serialize(all.data(), static_cast<int>(all.size()), &offset, true, kLatestItemsDatVersion);
        }
        return all;
    };
    const std::vector<uint8_t> loaded = records();

    size_t measured = 6;
    for (int32_t id = 0; id < items.GetItemCount(); ++id) {
        ItemInfo item = *items.GetItem(id);
        int offset = 0;
        item.Serialize(nullptr, 0, &offset, true, items.GetVersion());
        measured += static_cast<size_t>(offset);
        item.GetName(true);
        item.GetTreeName();
        item.GetSortKey();
        items.GetFamilyBaseId(id);
        items.GetItemVisualOptions(id);
    }
    if (measured != size)
        std::abort();

    // Read again over its own records, the blob gives the same ones.
    if (!items.LoadFromMem(data, size) || records() != loaded)
        std::abort();
    return 0;
}
