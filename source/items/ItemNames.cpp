// Item name and inventory order tables; see ItemNames.h.
#include "items/ItemNames.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// In the order the families are looked up; a family with two id ranges has one row per range.
constexpr ItemFamily kItemFamilies[] = {
    {582, 591, "Wizard Hat", 582},
    {616, 619, "Cuddly Bunny", 616},
    {626, 649, "Tangram", 626},
    {742, 749, "Card Block", 742},
    {802, 813, "Vizeruzoz", 802},
    {1258, 1271, "Surgical Tool", 1258},
    {4308, 4319, "Surgical Tool", 1258},
    {2074, 2193, "Superhero Uniform", 2074},
    {2194, 2203, "Super Logo", 2194},
    {2292, 2301, "Fire Superpower Card", 2292},
    {2308, 2317, "Ice Superpower Card", 2308},
    {2320, 2329, "Muscle Superpower Card", 2320},
    {2332, 2341, "Lightning Superpower Card", 2332},
    {2648, 2659, "Fashionable", 2648},
    {2660, 2671, "Stylin'", 2660},
    {2684, 2695, "Purse", 2684},
    {2672, 2683, "High Heels", 2672},
    {2814, 2833, "Number Block", 2814},
    {2834, 2853, "Number", 2834},
    {3500, 3511, "Crayon", 3500},
    {3478, 3493, "Paint Bucket", 3478},
    {4784, 4791, "Statue", 4784},
    {5672, 5681, "Command - Move", 5672},
    {5682, 5689, "Command - Basic Shot", 5682},
    {5690, 5697, "Command - Improved Shot", 5690},
    {5698, 5705, "Command - Long Shot", 5698},
    {5770, 5779, "Didezeda", 5770},
    {5804, 5813, "Didezeda", 5804},
    {5834, 5853, "Guild Flag - Tatters", 5834},
    {5854, 5873, "Guild Flag - Arrow", 5854},
    {5874, 5893, "Guild Flag - Wave", 5874},
    {5894, 5913, "Guild Flag - Peak", 5894},
    {5914, 5933, "Guild Flag - Shield", 5914},
    {6518, 6541, "Star Tool", 6518},
    {8392, 8399, "Mutant Mixers", 8392},
};

// The lookup matches one exact id, so an even id and the odd id after it need a row each. The
// backtick codes are part of the text handed out.
struct FixedTreeName {
    int32_t id;
    const char* name;
};

constexpr FixedTreeName kFixedTreeNames[] = {
    {2034, "`6Cosmic Tree``"}, {2035, "`6Cosmic Tree``"},   {4454, "`2Mutated Tree``"},
    {4455, "`2Mutated Tree``"}, {2036, "`6Galactic Tree``"}, {2037, "`6Galactic Tree``"},
};

// Indexed by slot. It has ten entries, one more than kBodyPartCount, so slot 9 also has a text.
constexpr const char* kBodyPartNames[] = {
    "HAT", "SHIRT", "PANTS", "SHOES", "FACE", "HAND", "BACKPACK", "HAIR", "CHEST", "NUM_BODY_PARTS",
};

struct SuperpowerKey {
    int32_t id;
    int32_t key;
};

// These ids lie outside the run that SuperpowerSortKey computes. Their keys carry on after it: id
// 2341 computes to 17924 and 2446 is given 17925, where the formula would yield 17977. 2518 and
// 2628 share a key.
constexpr SuperpowerKey kSuperpowerKeys[] = {{2446, 17925}, {2518, 17926}, {2628, 17926}, {2726, 17927}};

// One rule of the inventory weight: the types it covers and the weight it sets. Rules are applied
// in order, a later one overriding an earlier one; a stopping rule's weight is the whole key.
struct SortWeightRule {
    std::vector<int32_t> types;
    SortWeight weight;
};

// Built on the first call and kept for the life of the process, so the reference stays valid.
const std::vector<SortWeightRule>& SortWeightRules()
{
    // No type stands in two rows at present, so the row order changes no result. Adding a type to
    // a second row makes the later one win, except for 56, whose stopping rule ends the walk.
    static const std::vector<SortWeightRule> rules = {
        {{112}, {5000, false}},
        {{21, 69, 71, 76, 79, 82, 90}, {17000, false}},
        {{29, 74, 85, 86}, {17000, false}},
        {{45}, {6000, false}},
        {{25, 70, 93, 126, 136}, {16000, false}},
        {{24, 108}, {7000, false}},
        {{26, 43, 84, 142}, {2000, false}},
        {{38}, {11000, false}},
        {{56}, {kSortKeyStopWeight, true}},
        {{27, 31, 32, 35, 36, 39, 41, 42, 46, 52, 53, 54, 59, 60, 61, 62, 63, 65, 66, 67, 72, 73, 75, 77, 81,
          89, 91, 92, 95, 96, 97, 98, 99, 101, 102, 109, 130},
         {12000, false}},
        {{22, 23, 28}, {18000, false}},
        {{64}, {37000, false}},
        {{129}, {129000, false}},
        {{33, 34, 47, 48, 49, 50, 55, 58, 83, 87, 88}, {10000, false}},
        {{20}, {143000, false}},
    };
    return rules;
}

// This type starts from 1001 instead of the 44000 that its number would give.
constexpr int32_t kTypeWithOwnWeight = 44;

}  // namespace

const ItemFamily* FindItemFamily(int32_t id)
{
    // A negative id turns into a huge unsigned number, -1 into 4294967295, which lies above every
    // row and so finds nothing.
    const auto key = static_cast<uint32_t>(id);
    // The rows are not sorted by id (3500 stands before 3478), so the search has to be linear. For
    // an id in a second range the row still names the first range's base: 4310 gives 1258.
    for (const ItemFamily& family : kItemFamilies) {
        if (key >= family.first && key <= family.last)
            return &family;
    }
    return nullptr;
}

const char* FindFixedTreeName(int32_t id)
{
    for (const FixedTreeName& entry : kFixedTreeNames) {
        if (entry.id == id)
            return entry.name;
    }
    return nullptr;
}

std::string GetBodyPartName(int slot)
{
    // The bound is the table's own size, so a name added to the table is reachable without a
    // change here.
    if (slot < 0 || slot >= static_cast<int>(std::size(kBodyPartNames)))
        return std::string();
    return kBodyPartNames[slot];
}

std::string GetRoleTagSuffix(int role)
{
    switch (role) {
    case 1:
        return " `9(GE)``";
    case 2:
        return " `6(GC)``";
    case 3:
        return " `e(GL)``";
    default:
        return std::string();
    }
}

// Looks for a key of the id's own first, because the formula accepts any id and would give those
// cards a different place.
int32_t SuperpowerSortKey(int32_t id)
{
    for (const SuperpowerKey& entry : kSuperpowerKeys) {
        if (entry.id == id)
            return entry.key;
    }
    // The integer division gives an even id and the odd one after it the same key: 2308 and 2309
    // both become 17908.
    return (id - 2292) / 2 + 17900;
}

SortWeight SortWeightOfType(int32_t type)
{
    // A type that no rule names keeps its number times 1000: type 17 weighs 17000.
    SortWeight weight{type == kTypeWithOwnWeight ? 1001 : type * 1000, false};
    for (const SortWeightRule& rule : SortWeightRules()) {
        if (std::find(rule.types.begin(), rule.types.end(), type) == rule.types.end())
            continue;
        // The rule's weight replaces the starting one and is not added to it: type 27 goes from
        // 27000 to 12000.
        weight = rule.weight;
        if (weight.stop)
            return weight;
    }
    return weight;
}
