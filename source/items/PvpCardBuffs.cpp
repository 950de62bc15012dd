// See PvpCardBuffs.h.
#include "items/PvpCardBuffs.h"

#include "engine/util/FieldMover.h"

namespace {

// Moves buff entries to or from bytes; the count travels outside the data, so the caller passes it
// in.
constexpr int64_t kBuffEntryBytes = 12;

}  // namespace

bool PvpCardBuffs::Serialize(uint8_t* buffer, int bufferSize, int* offset, bool write, uint32_t count)
{
    FieldMover f(buffer, bufferSize, offset, write);
    if (!write) {
        entries.clear();
        // Checked before the resize, so a huge count allocates nothing: 3 entries need 36 bytes.
        if (!f.CountFits(count, kBuffEntryBytes))
            return false;
        entries.resize(count);
    }
    for (PvpCardBuff& entry : entries) {
        f.Value(entry.value);
        f.Value(entry.effect);
        f.Value(entry.show);
    }
    if (!f.Ok() && !write)
        entries.clear();
    return f.Ok();
}
