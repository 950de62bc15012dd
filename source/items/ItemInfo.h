// One item of the game as the item database ("items.dat") describes it, its binary form in every
// version of that file, and the names and inventory weight derived from it.
#pragma once

#include "world/PveNpcParams.h"

#include <array>
#include <cstdint>
#include <string>

class PetAbilityTable;
class ResourceFileList;

// The particle an item shows where its wearer punches: an emitter type, its colour (0..255 per
// channel), whether it plays its sound, an offset (mirrored when facing left) and whether it starts
// at the avatar (aimed at the tile) instead of at the tile.
struct ItemPunchParticle {
    int32_t emitterType = 0;
    int32_t red = 255;
    int32_t green = 255;
    int32_t blue = 255;
    uint8_t playSound = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    uint8_t atAvatar = 0;
};

// The newest version of the item database file; a file of a later version is read as this one.
inline constexpr int kLatestItemsDatVersion = 14;

// Bit of `flags`: the item belongs to a name family and shows the family's name.
inline constexpr uint16_t kItemFlagNameFamily = 0x800;
// Bit of `flags2`: a dungeon item (counted against the dungeon balance of the inventory).
inline constexpr uint32_t kItemFlag2Dungeon = 0x80000;

// Clothing slots, the values of `bodyPart`.
inline constexpr int kBodyPartCount = 9;
// How many command values a record carries.
inline constexpr int kItemCommandValueCount = 15;

class ItemInfo {
public:
    ItemInfo() = default;

    // Reads (`write` false) or writes one record at `*offset` of a buffer of `bufferSize` bytes in
    // the form of database `version`, and advances the offset past it. Writing with a null buffer
    // only advances the offset, which measures the record. False when the record does not fit the
    // buffer (a read then leaves the record partly filled; callers throw it away).
    bool Serialize(uint8_t* buffer, int bufferSize, int* offset, bool write, int version);
    // Reads one record as Serialize does, with the same result, offset and refusals, but tests the
    // buffer's bounds once for the record's fixed fields and once per text when the bytes left
    // can hold the record's smallest form.
    bool Read(const uint8_t* buffer, int bufferSize, int* offset, int version);
    // Moves the offset past the record there as Read would, reading none of it; false, with the
    // offset unmoved, where Read would refuse the record.
    static bool Skip(const uint8_t* buffer, int bufferSize, int* offset, int version);
    // The bytes of a record of `version` whose texts are all empty: the fewest any record takes.
    static int SmallestRecordSize(int version);

    // Gives the battle-pet row of this item the pet texts read from a database of `version`: only
    // when the record has a pet name and the table has an enabled row for its id.
    void CopyPetTextsTo(PetAbilityTable& table, int version) const;

    // Appends this item's texture sheet and extra file to the list of resource files to check.
    void CollectResourceFiles(ResourceFileList& list) const;

    // The display name: with `decorated` clear both the block and the seed of a name family show the
    // family's name; with it set the block shows its own stored name.
    std::string GetName(bool decorated) const;
    // The name of the tree that this seed or block grows into.
    std::string GetTreeName() const;
    // The weight by which the inventory orders items, ascending.
    int32_t GetSortKey() const;

    bool HasFlag0x2() const { return (flags & 0x2) != 0; }
    // Only servers of the extended protocol have dungeon items.
    bool IsDungeonItem() const;
    bool HasNoMaxAmount() const { return maxAmount == 0; }

    int32_t id = -1;
    int32_t type = 17;
    int32_t material = 0;
    std::string name;
    int32_t textureHash = 0;
    std::string textureFile;
    int32_t visualEffect = 0;
    int32_t cookingTime = -1;
    uint8_t textureX = 0;
    uint8_t textureY = 0;
    int32_t spreadType = 2;
    uint8_t reservedByte = 0;
    int32_t collisionType = 1;
    uint8_t breakHits = 0;
    uint16_t flags = 0;
    uint32_t flags2 = 0;
    // Not in the file (no database version carries it): the drawing's third flag word. Bits 0x1
    // (frame list while on), 0x2 (back and forth), 0x20 (second frame list while off) and 0x1000
    // (pulsing glow).
    uint32_t flags3 = 0;
    std::array<int32_t, kItemCommandValueCount> commandValues{};
    int32_t healTime = 0;
    int32_t bodyPart = 0;
    uint8_t seedBase = 0;
    uint8_t seedOverlay = 0;
    uint8_t treeBase = 0;
    uint8_t treeLeaves = 0;
    uint32_t baseColor = 0xFFFFFFFF;
    uint32_t overlayColor = 0xFFFFFFFF;
    int32_t matureTime = 0;
    uint16_t rarity = 0;
    uint8_t maxAmount = 200;
    std::string extraFile;
    int32_t extraFileHash = 0;
    // Not in the file: the sound the item plays (an instrument's music, the sound of its punches and
    // reactions) and the particle its wearer's punches show. The file carries neither, so every item
    // of a loaded database has no sound and no punch particle.
    std::string soundName;
    bool hasPunchParticle = false;
    ItemPunchParticle punchParticle;
    int32_t animInterval = 400;
    int32_t prototypeItemId = 0;
    std::string petName;
    std::string petNamePrefix;
    std::string petNameSuffix;
    std::string petAbilityName;
    uint32_t renderFlags = 0;
    std::string frameList;
    std::string secondaryFrameList;
    std::string overlayTexture;
    int64_t reservedWide = 0;
    int32_t lightRadius = 0;
    int32_t effectRange = 0;
    int32_t reservedValue = 0;
    std::array<int32_t, kBodyPartCount> bodyPartValues{9, 9, 9, 9, 9, 9, 9, 9, 9};
    int32_t reservedValue2 = 0;
    std::string visualOptions;
    // Not in the file: on the record after a pet item, the size in percent at which pets of some kinds
    // are drawn (a value outside 21..150 keeps their own size).
    int32_t sizePercentage = 0;
    // Not in the file: bit 0x1, a hand item held at the end of the turned arm rather than at the
    // shoulder.
    uint8_t holdFlags = 0;
    // Not in the file: the defaults of the three behaviour blocks that a spawner tile of this item
    // copies into its NPC record.
    std::array<PveNpcParams, 3> npcSettings{};
};
