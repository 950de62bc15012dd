// The mutation the structure-aware fuzz targets share: half their mutations are libFuzzer's own, the
// other half put one to four numeric fields of the input to ends of their types (TypeEnds.h). The fields come
// from the target's readers: the input is read as the target reads it, and the serialise functions
// that read it name each field they move while they measure it again (FieldMover's visitor); the
// mutated input is those bytes with the fields changed. A byte mutation would have to hit one field's
// bytes with one of the handful of values at the ends of its type, which took tens of thousands of
// inputs where a seed did not hold them already.
#pragma once

#include "engine/util/FieldMover.h"
#include "tests/support/game/TypeEnds.h"
#include "tests/support/game/ZezuRecordFields.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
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
    std::memcpy(data, listed.bytes.data(), listed.bytes.size());
    return listed.bytes.size();
}
