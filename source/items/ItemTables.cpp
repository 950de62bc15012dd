// Small item tables; see ItemTables.h.
#include "items/ItemTables.h"

#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"

#include "engine/util/RandomUtils.h"

#include <array>

namespace {

// One row of the lookup by hand item; an item belongs in one row only, because
// GetHandItemTileEffect returns the first match.
struct HandEffect {
    int32_t item;
    int32_t effect;
};

constexpr HandEffect kHandItemTileEffects[] = {
    {1710, 74}, {1712, 75}, {1714, 76}, {4644, 224}, {7246, 263}, {9618, 371}, {9620, 370}, {10526, 388},
};

struct TimerPeriod {
    int32_t item;
    int32_t periodMs;
};

constexpr TimerPeriod kTileTimerPeriods[] = {{6946, 1500}, {6948, 1500}, {6954, 3000}};
constexpr int32_t kDefaultTileTimerPeriodMs = 5000;

// A pair with fewer than three second items pads the list with 0, which pairs with nothing.
struct ComboRender {
    int32_t first;
    std::array<int32_t, 3> seconds;
    int32_t result;
};

// A `first` item may have several rows, split by which second items share a visual. In each row
// `result` is also the first of the listed seconds, so every second of that row shows as that one.
constexpr ComboRender kComboRenders[] = {
    {3236, {5126, 5128}, 5126},       {3236, {5130, 5132, 5134}, 5130}, {3790, {5144, 5146}, 5144},
    {3790, {5148, 5150, 5152}, 5148}, {4778, {5162, 5164}, 5162},       {4778, {5166, 5168, 5170}, 5166},
    {310, {5180, 5182}, 5180},        {310, {5184, 5186, 5188}, 5184},  {3124, {7168, 7170}, 7168},
    {3124, {7172, 7174, 9212}, 7172},
};

constexpr std::array<int32_t, 3> kBurstItemsA = {8070, 8072, 8074};
constexpr std::array<int32_t, 3> kBurstItemsB = {7314, 7316, 7318};

template <size_t N>
int32_t PickRandom(const std::array<int32_t, N>& items)
{
    // The cast keeps the draw usable as an index only while the upper bound is excluded: for three
    // items the valid indices are 0 to 2.
    return items[static_cast<size_t>(RandomRangeInt(0, static_cast<int32_t>(N)))];
}

}  // namespace

int32_t GetItemMaterial(int32_t id)
{
    // Answered before the database is asked, so item 0 needs no record.
    if (id == 0)
        return 1;
    const ItemInfo* item = GetItemInfoManager()->GetItem(id);
    // An id without a record takes the material of a default-constructed ItemInfo, not a value
    // repeated here.
    return item != nullptr ? item->material : ItemInfo().material;
}

int32_t GetHandItemTileEffect(int32_t id)
{
    for (const HandEffect& entry : kHandItemTileEffects) {
        if (entry.item == id)
            return entry.effect;
    }
    return 0;
}

int32_t GetTileTimerPeriod(int32_t id)
{
    for (const TimerPeriod& entry : kTileTimerPeriods) {
        if (entry.item == id)
            return entry.periodMs;
    }
    return kDefaultTileTimerPeriodMs;
}

int32_t GetComboRenderItemId(int32_t first, int32_t second)
{
    // Without this test the padding would match: 3236 with 0 would hit the third slot of {5126,
    // 5128} and return 5126.
    if (second == 0)
        return 0;
    for (const ComboRender& entry : kComboRenders) {
        if (entry.first != first)
            continue;
        // A miss here goes on to the next row instead of ending the search: 3236 with 5132 fails
        // in its first row, then matches the second and returns 5130.
        for (const int32_t candidate : entry.seconds) {
            if (candidate == second)
                return entry.result;
        }
    }
    return 0;
}

int32_t PickRandomBurstItemA() { return PickRandom(kBurstItemsA); }

int32_t PickRandomBurstItemB() { return PickRandom(kBurstItemsB); }

const std::map<int32_t, int32_t>& GetNpcKindItemTable()
{
    // The kinds given here are the keys of both value tables, so a new kind needs a row in all
    // three. Item 3720 gives kind 2, which leads to 194 in table A and 193 in table B.
    static const std::map<int32_t, int32_t> table{{3720, 2}, {6082, 10}};
    return table;
}

const std::map<int32_t, int32_t>& GetNpcKindValueTableA()
{
    static const std::map<int32_t, int32_t> table{{2, 194}, {10, 240}};
    return table;
}

const std::map<int32_t, int32_t>& GetNpcKindValueTableB()
{
    static const std::map<int32_t, int32_t> table{{2, 193}, {10, 239}};
    return table;
}
