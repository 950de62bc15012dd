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
        const int before = offset;
        bool ok = false;
        switch (field.kind) {
        case Field::kString:
            ok = MemSerializeString(field.text, buffer.data(), bufferSize, &offset, false) >= 0;
            break;
        case Field::kXorString:
            field.keyStart = step * 7 - 20;
            ok = MemSerializeStringXor(field.text, buffer.data(), bufferSize, &offset, false,
                                       field.keyStart, kKey) >= 0;
            break;
        case Field::kRaw:
            field.rawCount = step % 9;
            ok = MemSerializeRaw(field.raw, buffer.data(), bufferSize, field.rawCount, &offset, false);
            break;
        }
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
    for (ReadField& f : fields) {
        if (f.kind == Field::kString)
            MemSerializeString(f.text, nullptr, 0, &measured, true);
        else if (f.kind == Field::kXorString)
            MemSerializeStringXor(f.text, nullptr, 0, &measured, true, f.keyStart, kKey);
        else
            MemSerializeRaw(f.raw, nullptr, 0, f.rawCount, &measured, true);
    }
    if (measured != offset)
        std::abort();
    std::vector<uint8_t> written(static_cast<size_t>(measured));
    int at = 0;
    for (ReadField& f : fields) {
        if (f.kind == Field::kString)
            MemSerializeString(f.text, written.data(), measured, &at, true);
        else if (f.kind == Field::kXorString)
            MemSerializeStringXor(f.text, written.data(), measured, &at, true, f.keyStart, kKey);
        else
            MemSerializeRaw(f.raw, written.data(), measured, f.rawCount, &at, true);
    }
    if (at != measured)
        std::abort();
    if (measured > 0 && std::memcmp(written.data(), buffer.data(), written.size()) != 0)
        std::abort();
    return 0;
}
