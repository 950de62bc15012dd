// Tile extras: defaults by item type, the clock-driven counters, list operations and lock rules;
// the stored form is in TileExtraSerialize.cpp.
#include "world/TileExtra.h"

#include "world/ILocalPlayer.h"
#include "world/IWorldSession.h"
#include "world/PveNpc.h"
#include "world/Tile.h"
#include "world/WorldClock.h"
#include "world/WorldLinks.h"

#include "avatar/AvatarData.h"
#include "items/ItemInfo.h"
#include "items/PetAbilityTable.h"

#include "engine/util/RandomUtils.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <array>

namespace {

// Start value of m_word11 and m_word15 in extra type 42 and of m_word15 in type 80. A newly
// constructed extra holds 0 in both fields, so those rows have to write it.
constexpr uint32_t kAllOnes = 0xFFFFFFFF;

// Two name parts joined, the part drawn second coming first.
std::string RandomTwoPartName()
{
    IWorldSession& session = GetWorldSession();
    // The two draws are separate statements because C++ leaves the evaluation order inside one
    // expression open; this way the first draw reliably becomes the second half of the name.
    const std::string first = session.GetRandomNamePart();
    const std::string second = session.GetRandomNamePart();
    return second + first;
}

// Types whose only state is a clock started when the object is placed.
void RestartClock(TileExtra& e, uint32_t now)
{
    // Both fields belong together: UpdateTime counts from m_lastTick, so a stale tick would add
    // time from before the placement. For the countdown kinds among the users (27, 38 and 50) zero
    // seconds means the countdown has already run out until SetSeconds gives it a length.
    e.m_lastTick = now;
    e.m_seconds = 0;
}

// Gives a silkworm its record and resets the general fields that AdvanceSilkworm reuses: m_owner
// is a countdown in seconds here, not a user id, m_byteValue is cleared when that countdown ends,
// m_value is the silk and bit 0x01 of m_flags means dead.
void InitSilkworm(TileExtra& e, uint32_t now)
{
    auto silkworm = std::make_unique<SilkwormRecord>();
    // Six hours of food and of water, in seconds. Illness stays 0 until one of the two has run
    // out.
    silkworm->m_food = 21600;
    silkworm->m_water = 21600;
    silkworm->m_illness = 0;
    const uint32_t r = static_cast<uint32_t>(RandomInt(256));
    const uint32_t g = static_cast<uint32_t>(RandomInt(256));
    const uint32_t b = static_cast<uint32_t>(RandomInt(256));
    // Packs red, green and blue into the three upper bytes and a full 0xFF into the lowest: r
    // 0x12, g 0x34, b 0x56 give 0x123456FF. The additions work like ORs as long as each channel
    // stays below 256.
    silkworm->m_colour = (r << 24) + (g << 16) + (b << 8) + 0xFF;
    e.m_silkworm = std::move(silkworm);
    e.m_name = RandomTwoPartName();
    e.m_flags = 0;
    e.m_lastTick = now;
    e.m_seconds = 0;
    e.m_byteValue = 0;
    e.m_owner = 0;
    e.m_value = 0;
}

// A new pet display takes its trainer's name and abilities from the battle-pet table.
void InitBattlePet(TileExtra& e, uint32_t now)
{
    GetPetAbilityTable().FillTrainer(e);
    // Set after FillTrainer, so the clock starts at the placement whatever that call leaves in
    // these two fields.
    e.m_lastTick = now;
    e.m_seconds = 0;
}

// Shared by extra types 69, 70 and 71; type 71 adds a slot record and two more fields on top.
void InitType69(TileExtra& e)
{
    e.m_word14 = 0;
    e.m_word15 = 0;
    e.m_value = 0;
    e.m_word17 = 0;
}

using InitFn = void (*)(TileExtra&, uint32_t now);

// One table row. Several item types may share an extra type and differ only in what init writes:
// extra type 7 starts with m_flags 0 for item type 34 and 8 for item type 50, and type 60 tells
// its four item types apart by m_byteValue2. An item type itself may appear once only, because
// BuildRowIndex keeps just the last row for it.
struct ExtraByItemType {
    int32_t itemType;
    uint8_t extraType;
    InitFn init;  // the further values on top of the construction values; null for none
};

// The extras that foregrounds of each item type get, with their further values.
constexpr ExtraByItemType kExtrasByItemType[] = {
    {2, 1, nullptr},
    {3, 3, nullptr},
    {10, 2, nullptr},
    {13, 1, nullptr},
    {15, 42,
     [](TileExtra& e, uint32_t) {
         // Many of these writes repeat the construction values. The ones that differ are m_word1
         // to m_word3 (1 instead of 0), m_word4 (0 instead of 1), the two all-ones words, and the
         // list, which starts with a single -1 that FindFirstNegative reports as index 0.
         e.m_byteValue = 0;
         e.m_word1 = e.m_word2 = e.m_word3 = 1;
         e.m_word4 = 0;
         e.m_word5 = e.m_word6 = e.m_word7 = e.m_word8 = e.m_word9 = e.m_word10 = 0;
         e.m_word11 = kAllOnes;
         e.m_word12 = e.m_word13 = 0;
         e.m_startTime = 0;
         e.m_word22 = 0;
         e.m_word16 = 0;
         e.m_word15 = kAllOnes;
         e.m_list.assign(1, -1);
     }},
    {19, 4,
     [](TileExtra& e, uint32_t now) {
         e.m_lastTick = now;
         e.m_seconds = 0;
         e.m_byteValue = 3;
     }},
    {26, 1, nullptr},
    {30, 5, [](TileExtra& e, uint32_t) { e.m_flags = 2; }},
    {33, 6, nullptr},
    {34, 7, [](TileExtra& e, uint32_t) { e.m_flags = 0; }},
    {36, 8, [](TileExtra& e, uint32_t) { e.m_byteValue = 0; }},
    {38, 9,
     [](TileExtra& e, uint32_t now) {
         e.m_lastTick = now;
         e.m_seconds = 0;
         e.m_value = 0;
     }},
    {40, 10,
     [](TileExtra& e, uint32_t) {
         e.m_byteValue = 127;
         e.m_owner = 0;
     }},
    {43, 1, nullptr},
    {46, 11, [](TileExtra& e, uint32_t) { e.m_owner = 0; }},
    {47, 12, [](TileExtra& e, uint32_t now) { e.m_lastTick = now; }},
    {48, 13, nullptr},
    {49, 14, [](TileExtra& e, uint32_t) { e.m_avatarData = std::make_unique<AvatarData>(); }},
    {50, 7, [](TileExtra& e, uint32_t) { e.m_flags = 8; }},
    {51, 15, [](TileExtra& e, uint32_t) { e.m_seconds = 0; }},
    {52, 16, [](TileExtra& e, uint32_t) { e.m_byteValue = 4; }},
    {53, 17, nullptr},
    {54, 18,
     [](TileExtra& e, uint32_t) {
         e.m_flags = 0;
         e.m_seconds = 0;
     }},
    {55, 19,
     [](TileExtra& e, uint32_t now) {
         e.m_avatarData = std::make_unique<AvatarData>();
         e.m_lastTick = now;
     }},
    {56, 20, [](TileExtra& e, uint32_t) { e.m_name.clear(); }},
    {57, 21, nullptr},
    {59, 22, [](TileExtra& e, uint32_t) { e.m_owner = 0; }},
    {61, 23,
     [](TileExtra& e, uint32_t now) {
         e.m_owner = 0;
         e.m_lastTick = now;
     }},
    {62, 24,
     [](TileExtra& e, uint32_t) {
         // Type 24 is frozen in UpdateTime, so its tick of 0 is never turned into elapsed time.
         e.m_lastTick = 0;
         e.m_seconds = 0;
         e.m_value = 0;
         e.m_owner = 0;
     }},
    {63, 25, nullptr},
    {65, 26,
     [](TileExtra& e, uint32_t now) {
         e.m_lastTick = now;
         e.m_seconds = 0;
         e.m_flags = 0x18;
     }},
    {66, 27, RestartClock},
    {67, 28,
     [](TileExtra& e, uint32_t now) {
         e.m_lastTick = now;
         e.m_seconds = 0;
         e.m_flags = 0;
         e.m_byteValue = 0;
     }},
    {68, 29, RestartClock},
    {71, 30,
     [](TileExtra& e, uint32_t) {
         e.m_byteValue = 0;
         e.m_owner = 0;
     }},
    {72, 31, InitSilkworm},
    {73, 32, [](TileExtra& e, uint32_t) { e.ClearList(); }},
    {74, 33, [](TileExtra& e, uint32_t) { e.m_name = "us"; }},
    {75, 34,
     [](TileExtra& e, uint32_t) {
         e.m_seconds = 0;
         e.m_value = 0;
     }},
    {76, 35,
     [](TileExtra& e, uint32_t) {
         e.m_value = 0;
         e.m_name.clear();
     }},
    {77, 36,
     [](TileExtra& e, uint32_t) {
         e.m_name.clear();
         e.m_value = 0;
         e.m_lastTick = 0;
         e.m_seconds = 0;
     }},
    {78, 37, InitBattlePet},
    {79, 38, RestartClock},
    {80, 39, RestartClock},
    {81, 40, [](TileExtra& e, uint32_t) { e.m_value = 0x4080FF00; }},
    {82, 41, [](TileExtra& e, uint32_t) { e.m_value = 0; }},
    {83, 43,
     [](TileExtra& e, uint32_t) {
         e.m_value = 0;
         e.m_lastTick = 0;
         e.m_seconds = 0;
         e.m_owner = 0;
     }},
    {84, 44, [](TileExtra& e, uint32_t) { e.m_owner = 0; }},
    {85, 45,
     [](TileExtra& e, uint32_t) {
         e.m_name.clear();
         e.m_lastTick = 0;
         e.m_seconds = 0;
         e.m_value = 0;
         e.m_flags = 1;
         e.m_byteValue = 0;
         e.m_owner = 0;
     }},
    {86, 33, [](TileExtra& e, uint32_t) { e.m_name.clear(); }},
    {87, 47,
     [](TileExtra& e, uint32_t) {
         e.m_byteValue = 0;
         e.m_value = 0;
         e.m_name.clear();
     }},
    {88, 48,
     [](TileExtra& e, uint32_t) {
         e.m_avatarData = std::make_unique<AvatarData>();
         e.m_name.clear();
         e.m_value = 0;
         e.m_lastTick = 0;
         e.m_seconds = 0;
     }},
    {89, 49,
     [](TileExtra& e, uint32_t) {
         e.m_flags = 0;
         e.m_value = 2;
         e.m_owner = 50;
     }},
    {91, 50, RestartClock},
    {92, 51, [](TileExtra& e, uint32_t) { e.ClearList(); }},
    {93, 52,
     [](TileExtra& e, uint32_t) {
         e.m_flags = 1;
         e.m_byteValue = 10;
         e.m_value = 100;
         e.m_lastTick = 0;
     }},
    {96, 53,
     [](TileExtra& e, uint32_t) {
         e.m_value = 0;
         e.m_owner = 0;
     }},
    {97, 54,
     [](TileExtra& e, uint32_t) {
         e.m_name.clear();
         e.m_lastTick = 0;
     }},
    {98, 55,
     [](TileExtra& e, uint32_t now) {
         // An oven: with m_value 0, AdvanceOven leaves the list alone and m_seconds just
         // accumulates until m_value becomes positive.
         e.m_value = 0;
         e.m_lastTick = now;
         e.m_seconds = 0;
         e.ClearList();
         e.m_owner = 0;
     }},
    {99, 56,
     [](TileExtra& e, uint32_t) {
         e.m_text.clear();
         e.m_value = 0;
     }},
    {100, 57, RestartClock},
    {101, 58,
     [](TileExtra& e, uint32_t) {
         e.m_byteValue = 0;
         e.m_value = 0;
         e.m_name.clear();
     }},
    {102, 59,
     [](TileExtra& e, uint32_t) {
         e.m_text.clear();
         e.m_name = "The Tomb Robber";
         e.m_flags = 0;
     }},
    {103, 60, [](TileExtra& e, uint32_t) { e.m_byteValue2 = 0; }},
    {104, 60, [](TileExtra& e, uint32_t) { e.m_byteValue2 = 1; }},
    {105, 60, [](TileExtra& e, uint32_t) { e.m_byteValue2 = 2; }},
    {106, 60, [](TileExtra& e, uint32_t) { e.m_byteValue2 = 3; }},
    {109, 61,
     [](TileExtra& e, uint32_t now) {
         e.m_lastTick = now;
         // AdvanceProducer works on this record; UpdateTime tests the pointer first and treats a
         // producer without a record as a plain seconds counter.
         e.m_producer = std::make_unique<ProducerRecord>();
         e.m_producer->m_batchID = 1;
     }},
    {111, 62,
     [](TileExtra& e, uint32_t) {
         e.m_slot = std::make_unique<SlotRecord>();
         e.m_value = 0;
     }},
    {113, 63,
     [](TileExtra& e, uint32_t now) {
         e.m_lastTick = now;
         e.m_entries.clear();
         e.m_value = 0;
     }},
    {115, 64,
     [](TileExtra& e, uint32_t) {
         e.m_text.clear();
         e.m_value = 0;
     }},
    {116, 66, nullptr},
    {117, 67,
     [](TileExtra& e, uint32_t) {
         e.m_value = 0;
         e.ClearList();
     }},
    {118, 68,
     [](TileExtra& e, uint32_t) {
         e.m_value = 0;
         e.ClearList();
     }},
    {123, 69, [](TileExtra& e, uint32_t) { InitType69(e); }},
    {124, 70, [](TileExtra& e, uint32_t) { InitType69(e); }},
    {125, 71,
     [](TileExtra& e, uint32_t) {
         InitType69(e);
         // InitType69 does not touch the records, so the slot is made here.
         e.m_slot = std::make_unique<SlotRecord>();
         e.m_word16 = 0;
         e.m_owner = 0;
     }},
    {126, 72,
     [](TileExtra& e, uint32_t) {
         e.m_word19 = 1;
         e.m_word18 = 0;
         e.m_word20 = 0;
     }},
    {127, 73, [](TileExtra& e, uint32_t) { e.m_value = 0; }},
    {130, 74,
     [](TileExtra& e, uint32_t) {
         e.m_name.clear();
         e.m_text.clear();
         e.m_text2.clear();
         e.m_lastTick = 0;
     }},
    {131, 75,
     [](TileExtra& e, uint32_t) {
         e.m_value = 0;
         e.m_text2.clear();
     }},
    {133, 76, [](TileExtra& e, uint32_t) { e.m_npcRecord = std::make_unique<PveNpc>(); }},
    {134, 77, nullptr},
    {137, 78, [](TileExtra& e, uint32_t) { e.m_value = 0; }},
    {140, 79, [](TileExtra& e, uint32_t) { e.m_value = 0; }},
    {141, 80,
     [](TileExtra& e, uint32_t) {
         e.m_value = 0;
         e.m_word15 = kAllOnes;
     }},
    {142, 81,
     [](TileExtra& e, uint32_t) {
         e.m_value = 1;
         e.m_owner = 0;
     }},
};

// Item types are stored in a byte: the row of every type, found at compile time.
constexpr int kItemTypeCount = 256;

// Turns the table into a direct lookup from item type to row number, with -1 for types that have
// no row. Since it is evaluated at compile time, a table entry outside 0 to 255 stops the build
// instead of writing past the array.
constexpr std::array<int16_t, kItemTypeCount> BuildRowIndex()
{
    std::array<int16_t, kItemTypeCount> index{};
    index.fill(-1);
    for (size_t row = 0; row < std::size(kExtrasByItemType); ++row)
        index[static_cast<size_t>(kExtrasByItemType[row].itemType)] = static_cast<int16_t>(row);
    return index;
}

constexpr std::array<int16_t, kItemTypeCount> kRowIndex = BuildRowIndex();

// Null for a type without a row and for numbers outside a byte; the range is tested first, so the
// index is never read out of bounds. Item type 2 leads to row 0 and thus extra type 1, while item
// type 1 has no row.
const ExtraByItemType* FindExtraRow(int32_t itemType)
{
    if (itemType < 0 || itemType >= kItemTypeCount || kRowIndex[static_cast<size_t>(itemType)] < 0)
        return nullptr;
    return &kExtrasByItemType[kRowIndex[static_cast<size_t>(itemType)]];
}

// Kinds whose counters never advance.
bool IsFrozenType(uint8_t type)
{
    // These are extra types, not item types. UpdateTime returns for them before it reads the
    // clock, so m_lastTick stands still as well as m_seconds.
    switch (type) {
    case 14: case 15: case 18: case 24: case 36: case 43: case 45: case 48: case 52: case 63:
        return true;
    default:
        return false;
    }
}

// Kinds whose seconds count down.
bool IsCountdownType(uint8_t type) { return type == 27 || type == 38 || type == 50; }

// Set once this thread's kept storage is released (the thread ends): extras freed after that, by
// objects that outlive it, go straight back to the heap. A plain flag, so it outlives the store.
thread_local bool t_freedExtrasGone = false;

// The storage of freed extras of this thread, for the next ones made. Under AddressSanitizer a kept
// block stays poisoned until it is handed out again, so a use after free is still reported.
class FreedExtras {
public:
    // A world's worth of extras; beyond it a freed extra's storage goes back to the heap.
    static constexpr size_t kKept = 16384;

    // The flag is raised before the blocks go, so an extra made or freed later on this thread uses
    // the heap and does not touch the destroyed vector. Each block is unpoisoned before the heap
    // gets it back.
    ~FreedExtras()
    {
        t_freedExtrasGone = true;
        for (void* storage : m_blocks) {
            ASAN_UNPOISON_MEMORY_REGION(storage, sizeof(TileExtra));
            ::operator delete(storage);
        }
    }
    // Hands out the block freed last, or a fresh one from the heap when none is kept. Both come
    // from ::operator new with the same size, so Keep and the destructor can release either kind
    // alike.
    void* Take()
    {
        if (m_blocks.empty())
            return ::operator new(sizeof(TileExtra));
        void* storage = m_blocks.back();
        m_blocks.pop_back();
        ASAN_UNPOISON_MEMORY_REGION(storage, sizeof(TileExtra));
        return storage;
    }
    // Takes ownership of raw storage whose object is already destroyed. The block's address is
    // held in m_blocks and nothing is written into the block, so it can be poisoned as a whole.
    void Keep(void* storage)
    {
        if (m_blocks.size() >= kKept) {
            ::operator delete(storage);
            return;
        }
        m_blocks.push_back(storage);
        ASAN_POISON_MEMORY_REGION(storage, sizeof(TileExtra));
    }

private:
    std::vector<void*> m_blocks;
};

// One store per thread, so no lock is needed. An extra freed on another thread than the one that
// made it simply joins the freeing thread's store.
thread_local FreedExtras t_freedExtras;

}  // namespace

// The store holds blocks of exactly sizeof(TileExtra). A larger derived class inherits this
// operator, and the size test sends it to the heap.
void* TileExtra::operator new(size_t size)
{
    return size == sizeof(TileExtra) && !t_freedExtrasGone ? t_freedExtras.Take() : ::operator new(size);
}

// The virtual destructor makes `size` that of the complete object even when it is deleted through
// a base pointer, so this test makes the same choice by size as operator new did.
void TileExtra::operator delete(void* storage, size_t size)
{
    if (size == sizeof(TileExtra) && !t_freedExtrasGone)
        t_freedExtras.Keep(storage);
    else
        ::operator delete(storage);
}

// Constructor and destructor are defined here, not in the header, because the unique_ptr members
// need the full AvatarData and PveNpc, which the header only declares.
TileExtra::TileExtra() = default;

TileExtra::~TileExtra() = default;

// Renew gives back the plain values at once and every other member by name: a member that is
// neither would keep the last tile's value.
static_assert(sizeof(TileExtra) == sizeof(void*) + sizeof(TileExtraValues) + 3 * sizeof(std::string) +
                                       sizeof(std::vector<int32_t>) + sizeof(std::vector<TileExtraEntry>) +
                                       5 * sizeof(std::unique_ptr<SlotRecord>),
              "every member of TileExtra is renewed by TileExtra::Renew");

// clear() keeps the capacity of the texts and lists, while reset() frees the records, so a renewed
// extra has null record pointers and type 0. A new member must be added to TileExtraValues or
// given its own line here.
void TileExtra::Renew()
{
    static_cast<TileExtraValues&>(*this) = TileExtraValues{};
    m_name.clear();
    m_text.clear();
    m_text2.clear();
    m_list.clear();
    m_avatarData.reset();
    m_silkworm.reset();
    m_producer.reset();
    m_slot.reset();
    m_entries.clear();
    m_npcRecord.reset();
}

bool TileExtra::MakesExtraForItemType(int32_t itemType) { return FindExtraRow(itemType) != nullptr; }

bool TileExtra::MakesExtraByItemType(const ItemInfo& item, int32_t itemID)
{
    // The table has rows for types 15 and 30 too, so MakesExtraForItemType alone would say yes to
    // both; they are narrowed here for placing only, and InitForItemType still accepts them.
    return MakesExtraForItemType(item.type) && item.type != 30 && (item.type != 15 || itemID == 3760 || itemID == 6546);
}

bool TileExtra::MakesExtraByItemFlag(const ItemInfo& item) { return (item.flags2 & 0x200) != 0; }

// The item type is asked first, then the flag. Type 30 without flag 0x200 gives 0, and with it the
// table's 5. Type 15 with another id but the flag gives 42, and a flagged item whose type has no
// row gives 65.
uint8_t TileExtra::TypeForPlacedItem(const ItemInfo& item, int32_t itemID)
{
    const ExtraByItemType* row = FindExtraRow(item.type);
    const uint8_t byType = row != nullptr ? row->extraType : 0;
    if (MakesExtraByItemType(item, itemID))
        return byType;
    if (MakesExtraByItemFlag(item))
        return byType != 0 ? byType : kItemFlagExtraType;
    return 0;
}

// Expects a new or renewed extra, since a row writes only what it names: the tree row, for one,
// leaves m_value as it finds it. A type without a row changes nothing.
void TileExtra::InitForItemType(int32_t itemType)
{
    const ExtraByItemType* row = FindExtraRow(itemType);
    if (row == nullptr)
        return;
    // Set before init runs, so the row's function and whatever it calls see an extra that already
    // has its type.
    m_type = row->extraType;
    if (row->init != nullptr)
        row->init(*this, GetWorldTick());
}

// Turns elapsed time into whole seconds and passes them to the rule of the kind: producer,
// silkworm, countdown, or a plain count up, with an extra step for ovens. An override advances the
// counters without moving m_lastTick, and one below 1000 ms counts as zero seconds.
void TileExtra::UpdateTime(uint32_t overrideMs)
{
    if (IsFrozenType(m_type))
        return;

    uint32_t secs = 0;
    uint32_t newLastTick = m_lastTick;
    if (overrideMs == 0) {
        const uint32_t now = GetWorldTick();
        // Unsigned subtraction, so the result stays right when the tick wraps past its 32-bit end.
        const uint32_t elapsed = now - m_lastTick;
        secs = elapsed / 1000;
        // Keeps the part of a second not yet counted, so frequent calls lose no time: with
        // m_lastTick 2000 and now 5700, 3 seconds are counted and the new tick is 5000, leaving
        // 700 ms for the next call.
        newLastTick = now - elapsed % 1000;
    } else {
        secs = overrideMs / 1000;
    }

    if (m_type == kExtraProducer && m_producer) {
        // A full or paused producer leaves here with m_seconds and m_lastTick untouched too. A
        // running one goes on to the shared count at the end.
        if (m_producer->m_full != 0 || m_producer->m_paused != 0)
            return;
        AdvanceProducer(secs);
    } else if (m_type == kExtraSilkworm && m_silkworm) {
        // Silkworms set m_lastTick here and return, because AdvanceSilkworm adds to m_seconds
        // itself and the shared count below would age the worm twice.
        AdvanceSilkworm(secs, overrideMs != 0);
        m_lastTick = newLastTick;
        return;
    } else if (IsCountdownType(m_type)) {
        // Stops at 0; a plain unsigned subtraction would wrap to a huge remaining time.
        m_seconds = m_seconds > secs ? m_seconds - secs : 0;
        m_lastTick = newLastTick;
        return;
    }

    m_seconds += secs;
    m_lastTick = newLastTick;
    if (m_type == kExtraOven)
        AdvanceOven();
}

void TileExtra::AdvanceProducer(uint32_t secs)
{
    ProducerRecord& p = *m_producer;
    // Widened to 64 bits because the rate times a long absence can exceed 32 bits. A rate of 0
    // makes this 0, which the next test always catches, so the division below never sees a zero
    // rate.
    const uint64_t need = uint64_t{p.m_rate} * secs;
    if (p.m_countdown >= need) {
        p.m_countdown -= static_cast<uint32_t>(need);
        return;
    }
    // What exceeds the countdown becomes whole units: rate 4 over 10 seconds is 40, a countdown of
    // 25 leaves 15, and 15 / 4 adds 3.
    p.m_produced += static_cast<uint32_t>((need - p.m_countdown) / p.m_rate);
    p.m_countdown = 0;
    if (p.m_produced > p.m_capacity)
        p.m_full = 1;
}

void TileExtra::AdvanceSilkworm(uint32_t secs, bool overridden)
{
    SilkwormRecord& worm = *m_silkworm;
    // Read before this step can set the dead flag, so a worm that dies during the step still ages
    // through it and only later steps are skipped.
    const bool wasDead = (m_flags & 0x01) != 0;

    uint32_t starved = 0;
    if (worm.m_food > secs) {
        worm.m_food -= secs;
    } else {
        // Seconds of this step spent without food. With food 100, water 40 and 60 seconds, food
        // falls to 40 and water runs dry 20 seconds early, so starved is 20; the longer of the two
        // shortages counts.
        starved = secs - worm.m_food;
        worm.m_food = 0;
    }
    if (worm.m_water > secs) {
        worm.m_water -= secs;
    } else {
        starved = std::max(starved, secs - worm.m_water);
        worm.m_water = 0;
    }

    if (worm.m_illness != 0) {
        // Once begun, illness grows by the whole step even if food and water are there again;
        // nothing in this function lowers it.
        worm.m_illness += secs;
    } else if (starved != 0) {
        // Illness starts at the time already starved, and m_value is credited with the fed part of
        // the step: 60 seconds with 20 starved add 40. The silk gain at the end needs illness 0,
        // so the step is not credited twice.
        worm.m_illness = starved;
        if (starved < secs)
            m_value = static_cast<int32_t>(std::min<int64_t>(int64_t{m_value} + (secs - starved), INT32_MAX));
    }
    if (worm.m_illness > kDaySeconds)
        m_flags |= 0x01;

    // The m_owner countdown, computed in 64 bits so that a long step cannot overflow it. An
    // overridden step ends it at once, whatever its length.
    const int64_t owner = overridden ? 0 : int64_t{m_owner} - secs;
    if (owner <= 0) {
        m_owner = 0;
        m_byteValue = 0;
    } else {
        m_owner = static_cast<int32_t>(owner);
    }

    // A dead worm's age and silk stand still.
    if (wasDead) {
        m_byteValue = 0;
        return;
    }

    const uint32_t oldAge = m_seconds;
    m_seconds += secs;
    if (m_seconds > kSilkwormLifeSeconds)
        m_flags |= 0x01;
    if (worm.m_illness == 0 && m_seconds >= kDaySeconds) {
        // Only time past the first day yields silk. Going from age 86000 to 87000 crosses 86400,
        // so the gain is 600 and not 1000; the total is capped at one day's worth.
        const uint32_t gain = oldAge < kDaySeconds ? m_seconds - kDaySeconds : secs;
        m_value = static_cast<int32_t>(std::min<int64_t>(int64_t{m_value} + gain, kDaySeconds));
    }
}

// Adds the seconds gathered times m_value to every second list entry, the ones at odd indices: 30
// seconds at m_value 2 add 60 to each. Entries at even indices stay as they are.
void TileExtra::AdvanceOven()
{
    if (m_seconds == 0 || m_value <= 0)
        return;
    // Multiplied and added as unsigned, where overflow wraps by rule; in signed arithmetic it
    // would be undefined.
    const uint32_t added = m_seconds * static_cast<uint32_t>(m_value);
    for (size_t i = 1; i < m_list.size(); i += 2)
        m_list[i] = static_cast<int32_t>(static_cast<uint32_t>(m_list[i]) + added);
    // The seconds are used up now; kept, they would be added again at the next update.
    m_seconds = 0;
}

uint32_t TileExtra::GetTreeAge()
{
    UpdateTime(0);
    return m_seconds;
}

void TileExtra::SetSeconds(uint32_t seconds)
{
    // Moves m_lastTick up to the present first. Otherwise the next update would add the time that
    // passed before this call to the new value.
    UpdateTime(0);
    m_seconds = seconds;
}

bool TileExtra::RemoveListValue(int32_t value)
{
    const auto it = std::find(m_list.begin(), m_list.end(), value);
    if (it == m_list.end())
        return false;
    // Only the first match goes, and the rest keep their order: removing 5 from 5, 7, 5 leaves 7,
    // 5.
    m_list.erase(it);
    return true;
}

int32_t TileExtra::FindFirstNegative() const
{
    for (size_t i = 0; i < m_list.size(); ++i) {
        if (m_list[i] < 0)
            return static_cast<int32_t>(i);
    }
    return -1;
}

uint32_t TileExtra::GetSilkwormFood()
{
    // Tested before UpdateTime, so asking an extra of another kind does not advance its clock.
    if (m_type != kExtraSilkworm)
        return 0;
    UpdateTime(0);
    return m_silkworm ? m_silkworm->m_food : 0;
}

uint32_t TileExtra::GetSilkwormWater()
{
    if (m_type != kExtraSilkworm)
        return 0;
    // Water falls only when the extra is updated, so the stored value may be old until this call.
    UpdateTime(0);
    return m_silkworm ? m_silkworm->m_water : 0;
}

uint32_t TileExtra::GetSilkwormIllness()
{
    if (m_type != kExtraSilkworm)
        return 0;
    // The update itself can start the illness, when food or water ran out since the last look.
    UpdateTime(0);
    return m_silkworm ? m_silkworm->m_illness : 0;
}

// Access comes from the first rule that fits: a public tile, the owner, the guild in m_word1 (0
// for none), then the list of user ids. A guild rule that does not fit refuses nobody; the list is
// still searched.
bool TileExtra::HasAccess(int32_t userID, const Tile* tile) const
{
    if (tile != nullptr && (tile->m_flags & TILEFLAG_PUBLIC) != 0)
        return true;
    if (userID == m_owner)
        return true;
    if (m_word1 != 0) {
        const ILocalPlayer* player = GetLocalPlayerLink();
        // The guild and role are the local player's, whatever `userID` was passed; without a
        // player both are -1.
        const int32_t guild = player != nullptr ? player->GetGuildID() : -1;
        const int32_t role = player != nullptr ? player->GetGuildRole() : -1;
        if (static_cast<int32_t>(m_word1) == guild) {
            // The two bits form one setting: both admit any role, 0x80 alone roles 1 and 2, 0x40
            // alone only role 2, and neither admits nobody through the guild. GetGroupAccessLevel
            // numbers the same four cases 0 to 3.
            const bool any = (m_flags & 0x40) != 0;
            const bool officers = (m_flags & 0x80) != 0;
            if (any && officers)
                return true;
            if (officers && (role == 1 || role == 2))
                return true;
            if (any && !officers && role == 2)
                return true;
        }
    }
    return std::find(m_list.begin(), m_list.end(), userID) != m_list.end();
}

bool TileExtra::HasAccessOrOwnerFriend(int32_t userID, const Tile* tile) const
{
    if (HasAccess(userID, tile))
        return true;
    const ILocalPlayer* player = GetLocalPlayerLink();
    // The wider rule needs m_value to be exactly 1. Like the guild rule it judges the local player
    // and not `userID`.
    return m_value == 1 && player != nullptr && player->IsFriendOfWorldOwner();
}

int32_t TileExtra::GetGroupAccessLevel(const TileExtra* extra)
{
    if (extra == nullptr)
        return 3;
    const bool bit40 = (extra->m_flags & 0x40) != 0;
    const bool bit80 = (extra->m_flags & 0x80) != 0;
    if (bit40 && bit80)
        return 0;
    if (bit80)
        return 1;
    if (bit40)
        return 2;
    return 3;
}
