// A zezu record as a received message holds it: the record, marked as carrying extra data when
// there is any, with the extra bytes behind it. Header only, like RecordBytes, so that the
// benchmarks use it too.
#pragma once

#include "source/session/ZezuUpdatePacket.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace testsupport {

inline std::vector<uint8_t> ZezuRecordBytes(const ZezuUpdatePacket& record, const std::vector<uint8_t>& extra = {})
{
    ZezuUpdatePacket copy = record;
    if (!extra.empty()) {
        copy.flags |= kZezuFlagExtraData;
        copy.extraDataLength = static_cast<uint32_t>(extra.size());
    }
    std::vector<uint8_t> bytes(kZezuPacketSize + extra.size());
    std::memcpy(bytes.data(), &copy, kZezuPacketSize);
    std::copy(extra.begin(), extra.end(), bytes.begin() + kZezuPacketSize);
    return bytes;
}

}  // namespace testsupport
