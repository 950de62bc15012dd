// Fuzzes the tile-extra reader: the first byte picks the stored form and the item the tile shows
// (which selects fields and the trailer), the rest is one extra record. Nothing is read past the
// record; an extra that reads is written back with its measured size equal to the written one, and
// what was written reads back whole. Half its mutations put the extra's numbers at the ends of
// their types (TypeEndMutation.h).
#include "world/Tile.h"
#include "world/TileExtra.h"

#include "fuzz/engine/QuietLog.h"
#include "fuzz/game/TypeEndMutation.h"
#include "fuzz/game/WorldFuzzSupport.h"

#include <cstdlib>
#include <vector>

namespace {

int32_t PickItem(uint8_t selector)
{
    const std::vector<int32_t>& special = FuzzSpecialItems();
    const size_t choice = selector >> 1;
    return choice < special.size() ? special[choice] : static_cast<int32_t>(choice);
}

// The input as the target reads it: the selector's form and tile, and the record after it.
struct SelectedExtra {
    uint8_t form = 0;
    Tile tile;
    std::vector<uint8_t> record;
};

void Select(const uint8_t* data, size_t size, SelectedExtra& selected)
{
    selected.form = data[0] & 1;
    selected.tile.SetForegroundRaw(static_cast<uint16_t>(PickItem(data[0])));
    selected.record.assign(data + 1, data + size);
}

bool ReadSelected(SelectedExtra& selected, TileExtra& extra, int* offset)
{
    return extra.Serialize(selected.record.data(), static_cast<int>(selected.record.size()), offset, false, nullptr,
                           selected.form, selected.tile, 20);
}

// The selector and an extra the reader takes, as the extra's own function writes it back, with the
// fields it visits.
ListedFields ExtraFields(const uint8_t* data, size_t size)
{
    ListedFields listed;
    if (size < 1)
        return listed;
    SelectedExtra selected;
    Select(data, size, selected);
    TileExtra extra;
    int offset = 0;
    if (!ReadSelected(selected, extra, &offset))
        return listed;
    const auto write = [&](uint8_t* buffer, int bufferSize, int* at) {
        return extra.Serialize(buffer, bufferSize, at, true, nullptr, selected.form, selected.tile, 20);
    };
    int measured = 0;
    AppendVisitedFields(listed, 1, [&] { write(nullptr, 0, &measured); });
    listed.bytes.assign(1, data[0]);
    listed.bytes.resize(1 + static_cast<size_t>(measured));
    int written = 0;
    if (!write(listed.bytes.data() + 1, measured, &written))
        listed.fields.clear();
    return listed;
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    return MutateTypeEnd(data, size, maxSize, seed, &ExtraFields);
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietLog();
    LoadFuzzItems();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    SelectedExtra selected;
    Select(data, size, selected);
    const uint8_t form = selected.form;
    Tile& tile = selected.tile;
    const std::vector<uint8_t>& record = selected.record;

    TileExtra extra;
    int offset = 0;
    if (!ReadSelected(selected, extra, &offset)) {
        Check(offset <= static_cast<int>(record.size()));
        return 0;
    }
    Check(offset <= static_cast<int>(record.size()));

    int measured = 0;
    Check(extra.Serialize(nullptr, 0, &measured, true, nullptr, form, tile, 20));
    std::vector<uint8_t> written(static_cast<size_t>(measured));
    int writtenSize = 0;
    Check(extra.Serialize(written.data(), measured, &writtenSize, true, nullptr, form, tile, 20));
    Check(writtenSize == measured);

    // The client form writes these kinds as other kinds with no trailer of their own; read back
    // on a tile whose item has a trailer they would be short of it, so they are not read back.
    const bool substituted = form == kFormClient && (extra.m_type == 6 || extra.m_type == 7 || extra.m_type == 12 ||
                                                     extra.m_type == 13 || extra.m_type == 64);
    if (substituted)
        return 0;
    TileExtra again;
    int readBack = 0;
    Check(again.Serialize(written.data(), measured, &readBack, false, nullptr, form, tile, 20));
    Check(readBack == measured);
    return 0;
}
