// Fuzzes the binary string readers that the world and item readers use on server data: a run of
// reads chosen by the input itself must never pass the end of the buffer, and what was read must
// write back to exactly the bytes it came from.
#include "engine/util/MemSerialize.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum class Field { kString, kXorString, kRaw };

struct ReadField {
    Field kind;
    std::string text;
    int keyStart = 0;
    uint8_t raw[8] = {};
    int rawCount = 0;
};

const std::string kKey = "0123456789abcdef";

// Moves one field either way through the primitive its kind names; whether it fitted.
bool Serialize(ReadField& field, uint8_t* buffer, int bufferSize, int* offset, bool write)
{
    switch (field.kind) {
    case Field::kString: return MemSerializeString(field.text, buffer, bufferSize, offset, write) >= 0;
    case Field::kXorString:
        return MemSerializeStringXor(field.text, buffer, bufferSize, offset, write, field.keyStart, kKey) >= 0;
    case Field::kRaw: return MemSerializeRaw(field.raw, buffer, bufferSize, field.rawCount, offset, write);
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An empty rest would leave no buffer, which the primitives take as measuring.
    if (size < 2 || size > 1 << 20)
        return 0;
    // The first byte picks the fields; the reads run over an exact-size copy of the rest, so any
    // byte read past its end is caught.
    const uint8_t plan = data[0];
    std::vector<uint8_t> buffer(data + 1, data + size);
    const int bufferSize = static_cast<int>(buffer.size());

    std::vector<ReadField> fields;
    int offset = 0;
    for (int step = 0;; ++step) {
        ReadField field;
        field.kind = static_cast<Field>((plan >> (2 * (step % 4))) % 3);
        field.keyStart = step * 7 - 20;
        field.rawCount = step % 9;
        const int before = offset;
        const bool ok = Serialize(field, buffer.data(), bufferSize, &offset, false);
        if (!ok) {
            if (offset != before)
                std::abort();
            break;
        }
        if (offset < before || offset > bufferSize)
            std::abort();
        fields.push_back(field);
    }

    // Measure, write and compare with the bytes that were read.
    int measured = 0;
    for (ReadField& f : fields)
        Serialize(f, nullptr, 0, &measured, true);
    if (measured != offset)
        std::abort();
    std::vector<uint8_t> written(static_cast<size_t>(measured));
    int at = 0;
    for (ReadField& f : fields)
        Serialize(f, written.data(), measured, &at, true);
    if (at != measured)
        std::abort();
    if (measured > 0 && std::memcmp(written.data(), buffer.data(), written.size()) != 0)
        std::abort();
    return 0;
}
