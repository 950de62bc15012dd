// The built-in battle-pet table checked against the rows and counts the game's balance sheet gives,
// the weighted pick with its filters, new pet displays and the element colour codes.
#include "items/PetAbilityTable.h"

#include "world/IWorldSession.h"
#include "world/TileExtra.h"
#include "world/WorldLinks.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Checks the pet table in two ways. The built-in rows are compared with fixed counts, positions
// and sample rows, through one shared table that BuiltIn fills once and never changes. The random
// pick is tested on that table and on small tables made by PickRow, where few rows can pass. The
// trainer test joins both parts: it fills a tile's name and ability list from random name pieces
// and picks.
const PetAbilityTable& BuiltIn()
{
    static const PetAbilityTable table = [] {
        PetAbilityTable t;
        AddBuiltInPetAbilities(t);
        return t;
    }();
    return table;
}

// Looks in a second static copy, because BuiltIn gives a const table and this one is searched as a
// mutable one. Being static, the copy keeps the returned references valid for the whole run. An
// unknown id fails the test and gives an empty row.
const PetAbility& RowOf(int32_t id)
{
    static PetAbilityTable table = BuiltIn();
    const PetAbility* row = table.Find(id);
    EXPECT_NE(row, nullptr) << id;
    static const PetAbility kNone;
    return row ? *row : kNone;
}

TEST(PetAbilityTableTest, HoldsTheBuiltInRowsWithTheirTotalWeight)
{
    const PetAbilityTable& table = BuiltIn();
    ASSERT_EQ(table.GetRowCount(), PetAbilityTable::kBuiltInRowCount);
    // This agrees with the weight counts further down: 25 rows of 100, 28 of 90, 65 of 6 and so on
    // add up to 8644.
    EXPECT_EQ(table.GetTotalWeight(), 8644);
    std::set<int32_t> ids;
    for (size_t i = 0; i < table.GetRowCount(); ++i) {
        const PetAbility& row = table.GetRow(i);
        EXPECT_EQ(row.itemId % 2, 0) << row.itemId;
        EXPECT_GE(row.itemId, 870);
        EXPECT_LE(row.itemId, 5572);
        EXPECT_TRUE(row.enabled);
        EXPECT_TRUE(row.reservedText.empty());
        EXPECT_EQ(row.reservedValue, 0);
        EXPECT_GE(row.weight, 1);
        EXPECT_LE(row.weight, 100);
        EXPECT_LE(row.power, 40);
        // 999 stands apart from the normal range of up to 60; row 2484 is one that has it.
        EXPECT_TRUE(row.cooldown <= 60 || row.cooldown == 999) << row.itemId;
        EXPECT_LE(row.effectId, 58);
        ids.insert(row.itemId);
    }
    // A set drops duplicates, so equal sizes mean that no id occurs twice. Find stops at the first
    // row of an id, so a second one could not be reached by id.
    EXPECT_EQ(ids.size(), table.GetRowCount());
}

// Where rows stand in table order: the first block, the dinosaurs family by family (the first two
// families list Grey before Brown), the last block.
TEST(PetAbilityTableTest, RowsStandInTableOrder)
{
    // From index 76 the dinosaurs take 64 rows: four families of four colours with four pets each.
    // Ids follow another pattern: 3952 plus 32 per colour, 8 per family and 2 per pet. The last
    // one, Grey Triceratops, is 3952 + 96 + 24 + 6 = 4078 at index 76 + 63 = 139. In the third
    // family Brown (116) stands before Grey (120), so sorting by id would not give this order for
    // the first two families.
    const struct {
        size_t index;
        int32_t itemId;
        const char* petName;
    } cases[] = {
        {0, 870, "Calf"},
        {74, 3596, "Pinata Pal"},
        {75, 3886, "Lil' Sheepers"},
        {76, 3952, "Red Pteranodon"},
        {79, 3958, "Red Pteratops"},
        {80, 3984, "Green Pteranodon"},
        {84, 4048, "Grey Pteranodon"},
        {88, 4016, "Brown Pteranodon"},
        {108, 3968, "Red Tyranodon"},
        {116, 4032, "Brown Tyranodon"},
        {120, 4064, "Grey Tyranodon"},
        {139, 4078, "Grey Triceratops"},
        {140, 4110, "Flowersaurus Rex"},
        {158, 4760, "a"},
        {172, 5540, "a"},
    };
    const PetAbilityTable& table = BuiltIn();
    for (const auto& c : cases) {
        EXPECT_EQ(table.GetRow(c.index).itemId, c.itemId) << c.index;
        EXPECT_EQ(table.GetRow(c.index).petName, c.petName) << c.index;
    }
}

// How values spread over the rows.
TEST(PetAbilityTableTest, ValuesSpreadAsTheBalanceSheetCounts)
{
    // Indexing a map creates a missing count as 0, so each value found in the rows gets an entry.
    // Comparing whole maps then also fails on a value that should not occur at all.
    std::map<int32_t, int> elements, kinds, animations, weights, flags;
    int noUseSound = 0;
    int noHitSound = 0;
    const PetAbilityTable& table = BuiltIn();
    for (size_t i = 0; i < table.GetRowCount(); ++i) {
        const PetAbility& row = table.GetRow(i);
        ++elements[row.element];
        ++kinds[row.kind];
        ++animations[row.animation];
        ++weights[row.weight];
        ++flags[row.flags];
        noUseSound += row.useSound.empty() ? 1 : 0;
        noHitSound += row.hitSound.empty() ? 1 : 0;
    }
    // The counts in each of these maps add up to the 173 rows, here 42 + 43 + 45 + 43.
    EXPECT_EQ(elements, (std::map<int32_t, int>{{0, 42}, {1, 43}, {2, 45}, {3, 43}}));
    EXPECT_EQ(kinds, (std::map<int32_t, int>{{0, 108}, {1, 3}, {2, 20}, {3, 8}, {4, 3}, {5, 24}, {6, 5}, {7, 1},
                                             {8, 1}}));
    EXPECT_EQ(animations, (std::map<int32_t, int>{{0, 12}, {1, 59}, {2, 33}, {3, 4}, {4, 2}, {5, 21}, {6, 2},
                                                  {8, 20}, {9, 8}, {10, 9}, {11, 1}, {12, 2}}));
    EXPECT_EQ(weights, (std::map<int32_t, int>{{100, 25}, {90, 28}, {80, 11}, {70, 22}, {60, 6}, {50, 2}, {40, 4},
                                               {30, 4}, {20, 3}, {10, 1}, {6, 65}, {3, 1}, {1, 1}}));
    // Rows are counted by their whole flags value, not by single bits: a row with bits 1 and 2
    // counts under 3 only.
    EXPECT_EQ(flags, (std::map<int32_t, int>{{0, 142}, {1, 4}, {2, 3}, {3, 17}, {4, 1}, {8, 2}, {16, 3}, {32, 1}}));
    EXPECT_EQ(noUseSound, 12);
    EXPECT_EQ(noHitSound, 74);
}

// The rows that the balance sheet names for a kind, animation or flag.
TEST(PetAbilityTableTest, NamedRowsCarryTheirKindsAnimationsAndFlags)
{
    const struct {
        const char* what;
        // A pointer to member names the column to search, so one loop serves kinds, animations,
        // flags and weights.
        int32_t PetAbility::*field;
        int32_t value;
        std::vector<int32_t> ids;
    } cases[] = {
        {"kind 1", &PetAbility::kind, 1, {878, 3736, 4938}},
        {"passive", &PetAbility::kind, 3, {1350, 1376, 1586, 1670, 4150, 4332, 4528, 4608}},
        {"kind 4", &PetAbility::kind, 4, {1400, 3238, 3678}},
        {"kind 6", &PetAbility::kind, 6, {1868, 2854, 3634, 3648, 3886}},
        {"kind 7", &PetAbility::kind, 7, {2222}},
        {"kind 8", &PetAbility::kind, 8, {2484}},
        {"animation 6", &PetAbility::animation, 6, {1400, 4294}},
        {"animation 11", &PetAbility::animation, 11, {2066}},
        {"animation 12", &PetAbility::animation, 12, {2222, 2484}},
        {"silent", &PetAbility::flags, kPetAbilityFlagSilent, {3596, 4252, 5122}},
        {"flag 4", &PetAbility::flags, 4, {1540}},
        {"weight 10", &PetAbility::weight, 10, {1782}},
    };
    const PetAbilityTable& table = BuiltIn();
    for (const auto& c : cases) {
        std::vector<int32_t> found;
        for (size_t i = 0; i < table.GetRowCount(); ++i) {
            // Compares the whole value. A row that had the silent bit together with another one
            // would not be found.
            if (table.GetRow(i).*c.field == c.value)
                found.push_back(table.GetRow(i).itemId);
        }
        // Compared as sets, so the order of rows in the table does not matter here.
        EXPECT_EQ(std::set<int32_t>(found.begin(), found.end()), std::set<int32_t>(c.ids.begin(), c.ids.end()))
            << c.what;
    }
}

TEST(PetAbilityTableTest, SampleRowsCarryEveryValue)
{
    const struct {
        int32_t itemId;
        int32_t weight;
        const char* texts[6];  // pet name, fragments, ability, use and hit sounds
        // The order must match the values array built in the loop below, as the texts must match
        // its texts array; nothing but the position ties a number to its field.
        int32_t values[12];     // element, power, cooldown, kind, effect id and values, flags, animation,
                                // action effect, land effect, action emitter
    } cases[] = {
        {870, 100, {"Calf", "moo", "calf", "Trample", "audio/moo.wav", "audio/punch_organic.wav"},
         {0, 10, 7, 0, 1, 0, 1, 0, 1, 0, 0, 0}},
        {1400, 80, {"Mini Bramblian", "mini", "blian", "Punch, Build, Bram", "", ""}, {0, 0, 6, 4, 0, 0, 1, 0, 6, 0, 0, 0}},
        {2484, 70, {"Velkor's Genie", "jini", "genie", "Wish", "audio/sungate.wav", "audio/gong.wav"},
         {2, 30, 999, 8, 0, 0, 0, 0, 12, 57, 48, 0}},
        {3596, 80, {"Pinata Pal", "candy", "pal", "Surprise!", "", ""}, {1, 0, 22, 2, 34, 25, 4, 16, 0, 0, 0, 0}},
        {4664, 90, {"Jalape\xC3\xB1o", "jala", "peno", "Pepper", "audio/flame_go.wav", ""},
         {1, 6, 3, 0, 0, 0, 0, 0, 5, 43, 0, 0}},
        {5540, 90, {"a", "a", "a", "a", "audio/wscream.wav", ""}, {1, 0, 30, 0, 9, 100, 10, 0, 2, 60, 6, 0}},
        // The dinosaur rule: Grey Tyranotops.
        {4070, 6, {"Grey Tyranotops", "grey", "tops", "Crushing Beak A", "audio/mlaunch.wav", "audio/ch_slash.wav"},
         {2, 19, 13, 0, 48, 0, 7, 0, 1, 0, 0, 0}},
        {3952 + 32 + 6, 6, {"Green Pteratops", "green", "tops", "Precision Attack W", "audio/swoosh.wav",
                            "audio/punch_organic.wav"},
         {3, 11, 9, 0, 46, 17, 0, 3, 1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const PetAbility& row = RowOf(c.itemId);
        const std::string texts[6] = {row.petName, row.namePrefix, row.nameSuffix,
                                      row.abilityName, row.useSound, row.hitSound};
        for (int i = 0; i < 6; ++i) {
            // 3990 is the id written as 3952 + 32 + 6 above: second colour, first family, fourth
            // pet.
            if (c.itemId == 4070 || c.itemId == 3990) {
                if (i == 1 || i == 2)
                    continue;  // fragments of the dinosaurs are our own
            }
            EXPECT_EQ(texts[i], c.texts[i]) << c.itemId << " text " << i;
        }
        const int32_t values[12] = {row.element,    row.power,      row.cooldown,  row.kind,
                                    row.effectId,   row.effectArg1, row.effectArg2, row.flags,
                                    row.animation,  row.actionEffect, row.landEffect, row.actionEmitter};
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(values[i], c.values[i]) << c.itemId << " value " << i;
        EXPECT_EQ(row.weight, c.weight) << c.itemId;
    }
}

TEST(PetAbilityTableTest, SoundsAreFilesTheGameHas)
{
    // The names are compared as text and no file is opened, so a new sound in the table must be
    // added here too.
    const std::set<std::string> known = {
        "audio/balloon.wav",  "audio/belch4.wav",   "audio/bell.wav",        "audio/bird3.wav",
        "audio/bloop.wav",    "audio/blorb.wav",    "audio/boom.wav",        "audio/bubble_boil.wav",
        "audio/burn.wav",     "audio/ch_slash.wav", "audio/clatter2.wav",    "audio/cumbia_horns.wav",
        "audio/droar.wav",    "audio/fight_loop.wav", "audio/fire_pop.wav",  "audio/firework1.wav",
        "audio/flame_go.wav", "audio/forcefield.wav", "audio/freeze.wav",    "audio/gate_close.wav",
        "audio/getpoint.wav", "audio/gong.wav",     "audio/heart.wav",       "audio/hiss2.wav",
        "audio/hiss3.wav",    "audio/hiss4.wav",    "audio/jump.wav",        "audio/laser.wav",
        "audio/levelup.wav",  "audio/levelup2.wav", "audio/love_in.wav",     "audio/magic.wav",
        "audio/mlaunch.wav",  "audio/moo.wav",      "audio/oracle.wav",      "audio/ouch.wav",
        "audio/peep.wav",     "audio/pop.wav",      "audio/punch_organic.wav", "audio/rock_destroy.wav",
        "audio/sizzle.wav",   "audio/skel.wav",     "audio/slap.wav",        "audio/slash.wav",
        "audio/slot_win.wav", "audio/snd037.wav",   "audio/spell1.wav",      "audio/splat.wav",
        "audio/squish.wav",   "audio/squish_undo.wav", "audio/sungate.wav",  "audio/swoosh.wav",
        "audio/terraform.wav", "audio/trampoline.wav", "audio/weird_hit.wav", "audio/wscream.wav",
    };
    const PetAbilityTable& table = BuiltIn();
    for (size_t i = 0; i < table.GetRowCount(); ++i) {
        // The braces make a list of string copies, so both sounds of a row go through the same
        // check. An empty name means no sound and passes.
        for (const std::string& sound : {table.GetRow(i).useSound, table.GetRow(i).hitSound})
            EXPECT_TRUE(sound.empty() || known.count(sound) == 1) << table.GetRow(i).itemId << " " << sound;
    }
}

TEST(PetAbilityTableTest, FindGivesTheFirstRowOfAnId)
{
    PetAbilityTable table = BuiltIn();
    ASSERT_NE(table.Find(870), nullptr);
    EXPECT_EQ(table.Find(870)->petName, "Calf");
    // Only an exact id matches: 871 does not fall back to its neighbour 870.
    EXPECT_EQ(table.Find(871), nullptr);
    EXPECT_EQ(table.Find(0), nullptr);
}

// Sets just the fields that a pick looks at; the rest keep their defaults.
PetAbility PickRow(int32_t id, int32_t weight, int32_t element, bool enabled = true)
{
    PetAbility row;
    row.itemId = id;
    row.weight = weight;
    row.element = element;
    row.enabled = enabled;
    return row;
}

TEST(PetAbilityTableTest, PickRandomKeepsToItsFilters)
{
    const PetAbilityTable& table = BuiltIn();
    for (int draw = 0; draw < 100; ++draw) {
        // The arguments are the wanted element and two ids to leave out, with -1 meaning no limit.
        // The result -1 means no row could be picked, so it is ruled out before the row is looked
        // up.
        const int32_t earth = table.PickRandom(0, -1, -1);
        ASSERT_NE(earth, -1);
        EXPECT_EQ(RowOf(earth).element, 0) << earth;
        const int32_t other = table.PickRandom(-1, 870, 876);
        EXPECT_NE(other, 870);
        EXPECT_NE(other, 876);
    }
}

TEST(PetAbilityTableTest, PickRandomNeverChoosesDisabledOrUnweightedRows)
{
    PetAbilityTable table;
    table.Add(PickRow(10, 5, 1, false));
    table.Add(PickRow(12, 0, 1));
    table.Add(PickRow(14, 3, 1));
    table.Add(PickRow(16, 2, 2));
    // Only enabled rows count: 0 + 3 + 2. The disabled row's 5 must stay out, or draws would land
    // on a share that belongs to no row that may be picked.
    EXPECT_EQ(table.GetTotalWeight(), 5);
    std::map<int32_t, int> picked;
    for (int draw = 0; draw < 200; ++draw)
        ++picked[table.PickRandom(-1, -1, -1)];
    // count() does not insert, unlike the indexing two lines down, so it can show that an id was
    // never drawn.
    EXPECT_EQ(picked.count(10), 0u);
    EXPECT_EQ(picked.count(12), 0u);
    // Weights 3 and 2 give about 120 and 80 of the 200 draws. Asking only for more than half of
    // the other count, about 40, leaves wide room for chance.
    EXPECT_GT(picked[14], picked[16] / 2);
    for (int draw = 0; draw < 20; ++draw)
        EXPECT_EQ(table.PickRandom(1, -1, -1), 14);
}

// A pick that no row can pass would draw for ever; it answers -1 instead.
TEST(PetAbilityTableTest, PickRandomThatNoRowCanPassAnswersMinusOne)
{
    PetAbilityTable table;
    EXPECT_EQ(table.PickRandom(-1, -1, -1), -1);
    table.Add(PickRow(14, 3, 1));
    table.Add(PickRow(16, 0, 2));
    table.Add(PickRow(18, 4, 3, false));
    // Three ways to leave no candidate: the only row of element 1 is excluded by id, that of
    // element 2 has no weight, and that of element 3 is disabled.
    EXPECT_EQ(table.PickRandom(1, 14, -1), -1);
    EXPECT_EQ(table.PickRandom(2, -1, -1), -1);
    EXPECT_EQ(table.PickRandom(3, -1, -1), -1);
    // Without the exclusion the same table still finds its row, so the -1 answers above came from
    // the filters.
    EXPECT_EQ(table.PickRandom(1, -1, -1), 14);
}

class NamePartSession : public IWorldSession {
public:
    // Gives "Fluff" and "paws" in turn, so the joined name is predictable and shows that two
    // pieces were asked for in order.
    std::string GetRandomNamePart() override { return m_parts[m_next++ % 2]; }

private:
    const char* m_parts[2] = {"Fluff", "paws"};
    int m_next = 0;
};

TEST(PetAbilityTableTest, FillTrainerGivesANameAndTwoGroupsOfThreeDistinctAbilities)
{
    NamePartSession session;
    SetWorldSession(&session);
    TileExtra extra;
    // Two old values are put in first. The list must end with 6 entries and not 8, so filling has
    // to replace what was there.
    extra.AddListValue(1);
    extra.AddListValue(2);
    BuiltIn().FillTrainer(extra);
    // The global pointer refers to a local object, so it is cleared as soon as the call is over.
    // This stands before the first ASSERT, which could leave the test early.
    SetWorldSession(nullptr);
    EXPECT_EQ(extra.m_name, "Fluffpaws");
    ASSERT_EQ(extra.m_list.size(), 6u);
    for (size_t group = 0; group < 2; ++group) {
        // Entries 0 to 2 form the first group and 3 to 5 the second. Ids must differ within a
        // group; the same id in both groups would pass.
        const std::set<int32_t> ids(extra.m_list.begin() + static_cast<std::ptrdiff_t>(group * 3),
                                    extra.m_list.begin() + static_cast<std::ptrdiff_t>(group * 3 + 3));
        EXPECT_EQ(ids.size(), 3u);
        for (const int32_t id : ids)
            EXPECT_NE(RowOf(id).itemId, 0) << id;
    }
}

TEST(PetAbilityTableTest, ElementColorCodes)
{
    // Elements outside 0 to 3 on either side share the code "`w".
    const std::pair<int32_t, const char*> cases[] = {{0, "`2"}, {1, "`4"}, {2, "`9"}, {3, "`1"}, {4, "`w"}, {-1, "`w"}};
    for (const auto& [element, code] : cases)
        EXPECT_EQ(GetElementColorCode(element), code) << element;
}

}  // namespace
