// The numeric fields of an item database ("items.dat": u16 version, i32 count, the records) for the
// type-end mutation (TypeEndMutation.h): the header's two, then each record's as the record's own
// function lists them, for as many records as read in a row.
#pragma once

#include "fuzz/game/TypeEndMutation.h"
#include "items/ItemInfo.h"

#include <cstring>

inline ListedFields ListItemDatabaseFields(const uint8_t* data, size_t size)
{
    constexpr int kHeaderSize = 6;
    ListedFields listed;
    if (size < static_cast<size_t>(kHeaderSize) || size > static_cast<size_t>(INT32_MAX))
        return listed;
    listed.bytes.assign(data, data + size);
    uint16_t version = 0;
    int32_t count = 0;
    std::memcpy(&version, data, sizeof(version));
    std::memcpy(&count, data + 2, sizeof(count));
    listed.fields.push_back({FieldKind::kU16, 0, 2, {}});
    listed.fields.push_back({FieldKind::kI32, 2, 4, {}});
    int offset = kHeaderSize;
    for (int32_t i = 0; i < count; ++i) {
        ItemInfo item;
        const int start = offset;
        if (!item.Serialize(listed.bytes.data(), static_cast<int>(size), &offset, false, version))
            break;
        ListedFields record;
        int measured = 0;
        AppendVisitedFields(record, start, [&] { item.Serialize(nullptr, 0, &measured, true, version); });
        // A record written otherwise than it was read would put its fields elsewhere.
        if (start + measured != offset)
            break;
        listed.fields.insert(listed.fields.end(), record.fields.begin(), record.fields.end());
    }
    return listed;
}
