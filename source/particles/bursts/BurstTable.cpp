/*
 * Walks the ops of the catalogue files and maps each listed effect type to the span of ops in its
 * row. The map is a function-local static, built by the first call that needs it and only read
 * afterwards. Lookups and the catalogue check share it, and its spans point straight into the
 * files' arrays, so those arrays must outlive it.
 */
#include "source/particles/bursts/BurstTable.h"

#include <array>

namespace burst {

namespace {

using RowFile = std::span<const Op> (*)();

constexpr RowFile kRowFiles[] = {
    BurstRows0001, BurstRows0050, BurstRows0100, BurstRows0167, BurstRows0248, BurstRows0323,
    BurstRows0398, BurstRows0474, BurstRows0535, BurstRows0602, BurstRows0666, BurstRows0728,
    BurstRows0780, BurstRows0857, BurstRows0917, BurstRows0969,
};

int32_t ParseTypeNumber(const char*& p)
{
    int32_t value = 0;
    while (*p >= '0' && *p <= '9')
        value = value * 10 + (*p++ - '0');
    return value;
}

// Calls add(type) for each type of a row's list ("29, 119", "1-5").
template <typename Add>
void ForEachListedType(const char* p, Add add)
{
    // Only digits, '-', ',' and blanks may appear, because nothing else moves p on. "1-3, 7" gives
    // 1, 2, 3 and 7; a null or empty list gives nothing.
    while (p && *p) {
        const int32_t first = ParseTypeNumber(p);
        int32_t last = first;
        if (*p == '-') {
            ++p;
            last = ParseTypeNumber(p);
        }
        for (int32_t type = first; type <= last; ++type)
            add(type);
        while (*p == ',' || *p == ' ')
            ++p;
    }
}

template <typename Visit>
void ForEachRow(Visit visit)
{
    for (const RowFile file : kRowFiles) {
        const std::span<const Op> ops = file();
        const Op* const end = ops.data() + ops.size();
        for (const Op* op = ops.data(); op < end; ++op) {
            if (op->code != Code::kRow)
                continue;
            // A row runs to the next kRow or the end of its file, so it may be empty but never
            // spans two files.
            const Op* rowEnd = op + 1;
            while (rowEnd < end && rowEnd->code != Code::kRow)
                ++rowEnd;
            visit(op->ptr.text, RowSpan{op + 1, rowEnd});
        }
    }
}

// Slot 0 stays unused so that a type is its own index.
struct BurstIndex {
    std::array<RowSpan, kBurstTypeCount + 1> rows{};
    std::array<uint8_t, kBurstTypeCount + 1> listings{};
};

const BurstIndex& GetIndex()
{
    static const BurstIndex index = [] {
        BurstIndex built;
        ForEachRow([&built](const char* types, RowSpan row) {
            ForEachListedType(types, [&](int32_t type) {
                if (type < 1 || type > kBurstTypeCount)
                    return;
                // The first row to name a type wins; later ones only raise the count, which
                // CheckBurstTable reports as repeated.
                if (built.listings[static_cast<size_t>(type)]++ == 0)
                    built.rows[static_cast<size_t>(type)] = row;
            });
        });
        return built;
    }();
    return index;
}

}  // namespace

const RowSpan* FindBurstRow(int32_t type)
{
    if (type < 1 || type > kBurstTypeCount)
        return nullptr;
    const BurstIndex& index = GetIndex();
    return index.listings[static_cast<size_t>(type)] != 0 ? &index.rows[static_cast<size_t>(type)] : nullptr;
}

BurstTableCheck CheckBurstTable()
{
    const BurstIndex& index = GetIndex();
    BurstTableCheck check;
    for (int32_t type = 1; type <= kBurstTypeCount; ++type) {
        const uint8_t listed = index.listings[static_cast<size_t>(type)];
        // The increment runs for every unlisted type, but only the first one sees 0: with 7 and 9
        // unlisted, missing is 2 and firstMissing is 7.
        if (listed == 0 && check.missing++ == 0)
            check.firstMissing = type;
        if (listed > 1 && check.repeated++ == 0)
            check.firstRepeated = type;
    }
    return check;
}

}  // namespace burst
