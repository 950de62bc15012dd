// The mutation the structure-aware fuzz targets share: half their mutations are libFuzzer's own, the
// other half put one to four numeric fields of the input to ends of their types (TypeEnds.h), and
// half of those a number written inside one of its texts as well (an option text's, a tile's text, a
// frame list), the text's length moved with it. The fields come
// from the target's readers: the input is read as the target reads it, and the serialise functions
// that read it name each field they move while they measure it again (FieldMover's visitor); the
// mutated input is those bytes with the fields changed. A byte mutation would have to hit one field's
// bytes with one of the handful of values at the ends of its type, which took tens of thousands of
// inputs where a seed did not hold them already.
#pragma once

#include "engine/util/FieldMover.h"
#include "tests/support/game/TypeEnds.h"
#include "tests/support/game/ZezuRecordFields.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

// What the target's readers make of an input: the bytes as they read them (the input itself, or as
// the serialise functions write back what they read) and the numeric fields in them. No fields when
// the input is no record of the target's form.
struct ListedFields {
    std::vector<uint8_t> bytes;
    std::vector<VisitedField> fields;
};

class TypeEndFieldList final : public FieldVisitor {
public:
    explicit TypeEndFieldList(std::vector<VisitedField>* fields, int base) : m_fields(fields), m_base(base) {}
    void Visit(const VisitedField& field) override
    {
        VisitedField moved = field;
        moved.offset += m_base;
        m_fields->push_back(moved);
    }

private:
    std::vector<VisitedField>* m_fields;
    int m_base;
};

// The fields `measure` visits (a record measured from offset 0), moved to start at `base`.
inline void AppendVisitedFields(ListedFields& listed, int base, const std::function<void()>& measure)
{
    TypeEndFieldList visitor(&listed.fields, base);
    ScopedFieldVisitor installed(&visitor);
    measure();
}

// The fields of an update packet record that starts at `base`.
inline void AppendZezuRecordFields(ListedFields& listed, size_t base)
{
    for (const testsupport::ZezuRecordField& field : testsupport::kZezuRecordFields) {
        listed.fields.push_back(
            {field.kind, static_cast<int>(base + field.offset), testsupport::FieldKindSize(field.kind), {}});
    }
}

inline constexpr unsigned kMostFieldsChanged = 4;

// The ends of the types as a text writes them: the integers' (TypeEnds.h) in decimal and the floats'
// as the stream writes them, for the numbers written inside texts (an option text's, a tile's text,
// a frame list).
inline constexpr const char* kTypeEndTexts[] = {"0",   "-1",  "1",    "2147483647", "-2147483648", "4294967295",
                                                "nan", "inf", "-inf", "1e+30",      "-1e+30",      "-0"};

// A number written in a text of the input: where the text's length word lies, and the number's
// characters (a sign, digits, a fraction and an exponent).
struct TextNumber {
    size_t lengthAt;
    size_t start;
    size_t length;
};

inline bool IsNumberCharacter(uint8_t c) { return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E'; }

// The numbers in the texts the readers listed (each text a little-endian length word and its bytes).
inline std::vector<TextNumber> NumbersInTexts(const ListedFields& listed)
{
    std::vector<TextNumber> numbers;
    for (const VisitedField& field : listed.fields) {
        if (field.kind != FieldKind::kTextLength || field.offset < 0 ||
            static_cast<size_t>(field.offset) + 2 > listed.bytes.size())
            continue;
        const size_t first = static_cast<size_t>(field.offset) + 2;
        const size_t end = std::min(listed.bytes.size(), first + (listed.bytes[first - 2] | (listed.bytes[first - 1] << 8)));
        for (size_t at = first; at < end;) {
            const bool sign = listed.bytes[at] == '-' && at + 1 < end && listed.bytes[at + 1] >= '0' && listed.bytes[at + 1] <= '9';
            if (!sign && !(listed.bytes[at] >= '0' && listed.bytes[at] <= '9')) {
                ++at;
                continue;
            }
            size_t last = at + (sign ? 1 : 0);
            while (last < end && IsNumberCharacter(listed.bytes[last]))
                ++last;
            numbers.push_back({static_cast<size_t>(field.offset), at, last - at});
            at = last;
        }
    }
    return numbers;
}

// `number` written over by `text`, its text's length word moved by the difference; false (nothing
// changed) when the text would outgrow its length word.
inline bool PutTextNumber(std::vector<uint8_t>& bytes, const TextNumber& number, const std::string& text)
{
    const size_t oldLength = bytes[number.lengthAt] | (bytes[number.lengthAt + 1] << 8);
    const size_t newLength = oldLength - number.length + text.size();
    if (newLength > 0xffff)
        return false;
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(number.start),
                bytes.begin() + static_cast<std::ptrdiff_t>(number.start + number.length));
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(number.start), text.begin(), text.end());
    bytes[number.lengthAt] = static_cast<uint8_t>(newLength & 0xff);
    bytes[number.lengthAt + 1] = static_cast<uint8_t>(newLength >> 8);
    return true;
}

inline size_t MutateTypeEnd(uint8_t* data, size_t size, size_t maxSize, unsigned int seed,
                            ListedFields (*list)(const uint8_t* data, size_t size))
{
    std::minstd_rand random(seed);
    if (random() % 2 == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    ListedFields listed = list(data, size);
    if (listed.fields.empty() || listed.bytes.size() > maxSize)
        return LLVMFuzzerMutate(data, size, maxSize);
    // One to four fields: what overflows is often a sum of two.
    for (unsigned changed = random() % kMostFieldsChanged; changed < kMostFieldsChanged; ++changed) {
        const VisitedField& field = listed.fields[random() % listed.fields.size()];
        const std::vector<std::vector<uint8_t>> images = testsupport::TypeEndImages(field.kind);
        const std::vector<uint8_t>& image = images[random() % images.size()];
        if (field.offset >= 0 && static_cast<size_t>(field.offset) + image.size() <= listed.bytes.size())
            std::memcpy(listed.bytes.data() + field.offset, image.data(), image.size());
    }
    // Half the time, one number written in a text as well: last, as it moves the bytes after it.
    const std::vector<TextNumber> inTexts = NumbersInTexts(listed);
    if (!inTexts.empty() && random() % 2 == 0) {
        std::vector<uint8_t> withText = listed.bytes;
        const char* end = kTypeEndTexts[random() % std::size(kTypeEndTexts)];
        if (PutTextNumber(withText, inTexts[random() % inTexts.size()], end) && withText.size() <= maxSize)
            listed.bytes = std::move(withText);
    }
    std::memcpy(data, listed.bytes.data(), listed.bytes.size());
    return listed.bytes.size();
}
