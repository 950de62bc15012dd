// The fixture of the inventory tests: a database of the items the inventory treats specially, loaded
// once per suite, and an inventory whose game around it the test sets.
#pragma once

#include "items/PlayerItems.h"

#include "engine/util/LittleEndian.h"

#include "tests/source/items/ItemsTest.h"
#include "tests/source/items/TestInventoryHost.h"

#include <vector>

namespace inventory {

inline constexpr int32_t kDirt = 2;
inline constexpr int32_t kDirtSeed = 3;
inline constexpr int32_t kRock = 10;
inline constexpr int32_t kTypeOneItem = 20;
inline constexpr int32_t kType44Item = 22;
inline constexpr int32_t kCape = 24;  // type 107 clothing
inline constexpr int32_t kRedHat = 48;
inline constexpr int32_t kBlueHat = 50;
inline constexpr int32_t kShirt = 52;
inline constexpr int32_t kSlotlessClothes = 54;
inline constexpr int32_t kSingleUnit = 100;  // a stack size of 0
inline constexpr int32_t kPetItem = 300;     // type 64
inline constexpr int32_t kDungeonItem = 400;
inline constexpr int32_t kLightFuel = 3306;
inline constexpr int32_t kLightFace = 3576;
inline constexpr int32_t kGuildLock = 5814;
// Plain items of type 17, enough for a full backpack, none of them forbidden in an inventory.
inline constexpr int32_t kFirstPlain = 4000;
inline constexpr int32_t kPlainCount = 600;

}  // namespace inventory

class InventoryTest : public ItemsTest {
protected:
    static void SetUpTestSuite()
    {
        using namespace inventory;
        testsupport::ItemsDatBuilder builder;
        builder.SetCount(kAlternativeFistItem + 1);
        builder.Place(kDirt, 2).name = "Dirt";
        builder.Place(kDirtSeed, 19).name = "Dirt Seed";
        builder.Place(kRock, 2).name = "Rock";
        builder.Place(kTypeOneItem, 1).name = "Sign";
        builder.Place(kType44Item, 44).name = "Thing";
        builder.Place(kCape, 107).name = "Cape";
        builder.Place(kFistItem, 0).name = "Fist";
        builder.Place(kWrenchItem, 0).name = "Wrench";
        builder.Place(kAlternativeFistItem, 0).name = "Other Fist";
        builder.Place(kGemsItem, 9).name = "Gems";
        builder.Place(kRedHat, 20).name = "Red Hat";
        builder.Place(kBlueHat, 20).name = "Blue Hat";
        builder.Place(kShirt, 20).name = "Shirt";
        builder.Item(kShirt).bodyPart = 1;
        builder.Place(kSlotlessClothes, 20).bodyPart = 200;
        builder.Place(kSingleUnit, 2).maxAmount = 0;
        builder.Place(kPetItem, 64).name = "Pet";
        builder.Place(kDungeonItem, 2).flags2 = kItemFlag2Dungeon;
        builder.Place(kLightFuel, 2).name = "Fuel";
        builder.Place(kLightFace, 20).bodyPart = 4;
        builder.Item(kLightFace).lightRadius = 2;
        builder.Place(kGuildLock, 3).name = "Guild Lock";
        LoadItems(builder);
    }

    InventoryTest() { m_items.SetHost(&m_host); }

    // An inventory record written byte by byte: u8 version, u32 capacity, a u8 count (u16 when
    // `wideCount`) and the entries.
    static std::vector<uint8_t> Record(uint8_t version, uint32_t capacity, const std::vector<InventoryEntry>& entries,
                                       bool wideCount = false)
    {
        std::vector<uint8_t> record{version};
        AppendU32LE(record, capacity);
        if (wideCount)
            AppendU16LE(record, static_cast<uint16_t>(entries.size()));
        else
            record.push_back(static_cast<uint8_t>(entries.size()));
        for (const InventoryEntry& entry : entries) {
            AppendU16LE(record, entry.itemID);
            record.push_back(entry.count);
            record.push_back(entry.flags);
        }
        return record;
    }

    // Reads the record into the inventory from its start to its end.
    bool ReadRecord(std::vector<uint8_t> record)
    {
        int offset = 0;
        const bool read = m_items.Serialize(record.data(), static_cast<int>(record.size()), nullptr, &offset, nullptr,
                                            false, false);
        EXPECT_EQ(offset, read ? static_cast<int>(record.size()) : 0);
        return read;
    }

    TestInventoryHost m_host;
    PlayerItems m_items;
};
