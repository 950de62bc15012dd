// The numeric fields of the 56-byte update packet record after its type byte, by their place in it,
// for the sweeps of the numbers from outside and the fuzz targets' mutation of records. A static
// check ties the list to the record's declaration: a field the record gains without a row fails it.
// Header only.
#pragma once

#include "engine/util/FieldMover.h"
#include "source/session/ZezuUpdatePacket.h"

#include <cstddef>

namespace testsupport {

struct ZezuRecordField {
    const char* name;
    size_t offset;
    FieldKind kind;
};

inline constexpr ZezuRecordField kZezuRecordFields[] = {
    {"byte1", 1, FieldKind::kU8},
    {"byte2", 2, FieldKind::kU8},
    {"byte3", 3, FieldKind::kU8},
    {"netID", offsetof(ZezuUpdatePacket, netID), FieldKind::kI32},
    {"targetNetID", offsetof(ZezuUpdatePacket, targetNetID), FieldKind::kI32},
    {"flags", offsetof(ZezuUpdatePacket, flags), FieldKind::kU32},
    {"valueF", offsetof(ZezuUpdatePacket, valueF), FieldKind::kF32},
    {"value", offsetof(ZezuUpdatePacket, value), FieldKind::kI32},
    {"posX", offsetof(ZezuUpdatePacket, posX), FieldKind::kF32},
    {"posY", offsetof(ZezuUpdatePacket, posY), FieldKind::kF32},
    {"speedX", offsetof(ZezuUpdatePacket, speedX), FieldKind::kF32},
    {"speedY", offsetof(ZezuUpdatePacket, speedY), FieldKind::kF32},
    {"valueF2", offsetof(ZezuUpdatePacket, valueF2), FieldKind::kF32},
    {"tileX", offsetof(ZezuUpdatePacket, tileX), FieldKind::kI32},
    {"tileY", offsetof(ZezuUpdatePacket, tileY), FieldKind::kI32},
    {"extraDataLength", offsetof(ZezuUpdatePacket, extraDataLength), FieldKind::kU32},
};

// The list covers every byte of the record after its type, each once.
constexpr bool ZezuRecordFieldsCoverTheRecord()
{
    size_t next = 1;
    for (const ZezuRecordField& field : kZezuRecordFields) {
        if (field.offset != next)
            return false;
        next += field.kind == FieldKind::kU8 ? 1 : 4;
    }
    return next == sizeof(ZezuUpdatePacket);
}
static_assert(ZezuRecordFieldsCoverTheRecord(), "a field of the update packet has no row");

}  // namespace testsupport
