// Item records: their binary form, pet texts, resource files, names and inventory weight.
#include "items/ItemInfo.h"

#include "items/ItemInfoManager.h"
#include "items/ItemNames.h"
#include "items/ItemsAccess.h"
#include "items/PetAbilityTable.h"
#include "items/ResourceFileList.h"
#include "session/ServerProtocolVersion.h"
#include "session/SessionConstants.h"

#include "engine/util/FastFieldReader.h"
#include "engine/util/FieldMover.h"
#include "engine/util/ScrambleKey.h"

#include <algorithm>
#include <bit>

// Numbers are moved with their bytes as they lie in memory; the file is little-endian.
static_assert(std::endian::native == std::endian::little, "the item database is read in place");

namespace {

// The first version that stores item names scrambled.
constexpr int kScrambledNameVersion = 3;
constexpr int kPetTextsVersion = 4;
constexpr int kPetAbilityNameVersion = 5;

constexpr ScrambleKey kItemNameKey(kItemNameScrambleKey);

// Moves the fields of `item` in the order of database version `v` (at most the latest) through a
// FieldMover, a FastFieldReader or a FastFieldSkipper (over a const item): one field list serves
// every direction and every walk.
template <typename Item, typename Mover>
void MoveItemFields(Item& item, Mover& f, int v)
{
    f.Value(item.id);
    f.Value(item.flags);
    f.Byte(item.type);
    f.Byte(item.material);
    // The key position follows the id; a negative id counts back from the key's end, so no id can
    // reach outside the key.
    if (v >= kScrambledNameVersion)
        f.TextXor(item.name, item.id, kItemNameKey);
    else
        f.Text(item.name);
    f.Text(item.textureFile);
    f.Value(item.textureHash);
    f.Byte(item.visualEffect);
    f.Value(item.cookingTime);
    f.Value(item.textureX);
    f.Value(item.textureY);
    f.Byte(item.spreadType);
    f.Value(item.reservedByte);
    f.Byte(item.collisionType);
    f.Value(item.breakHits);
    f.Value(item.healTime);
    f.Byte(item.bodyPart);
    f.Value(item.rarity);
    f.Value(item.maxAmount);
    f.Text(item.extraFile);
    f.Value(item.extraFileHash);
    f.Value(item.animInterval);
    if (v >= kPetTextsVersion) {
        f.Text(item.petName);
        f.Text(item.petNamePrefix);
        f.Text(item.petNameSuffix);
    }
    if (v >= kPetAbilityNameVersion)
        f.Text(item.petAbilityName);
    f.Value(item.seedBase);
    f.Value(item.seedOverlay);
    f.Value(item.treeBase);
    f.Value(item.treeLeaves);
    f.Value(item.baseColor);
    f.Value(item.overlayColor);
    // Two words no version uses; written as 0.
    uint16_t unused = 0;
    f.Value(unused);
    unused = 0;
    f.Value(unused);
    f.Value(item.matureTime);
    if (v >= 7) {
        f.Value(item.renderFlags);
        f.Text(item.frameList);
    }
    if (v >= 8) {
        f.Text(item.overlayTexture);
        f.Text(item.secondaryFrameList);
        f.Value(item.reservedWide);
    }
    if (v >= 9) {
        f.Value(item.flags2);
        f.Array(item.commandValues);
    }
    if (v >= 10) {
        f.Value(item.effectRange);
        f.Value(item.reservedValue);
    }
    if (v >= 11)
        f.Text(item.visualOptions);
    if (v >= 12) {
        f.Value(item.reservedValue2);
        f.ByteArray(item.bodyPartValues);
    }
    if (v >= 13)
        f.Value(item.lightRadius);
    if (v >= 14)
        f.Value(item.prototypeItemId);
}

// The bytes of a record of each version whose texts are all empty, by version.
const std::array<int, kLatestItemsDatVersion + 1>& SmallestRecordSizes()
{
    static const auto sizes = [] {
        std::array<int, kLatestItemsDatVersion + 1> measured{};
        for (int v = 0; v <= kLatestItemsDatVersion; ++v) {
            ItemInfo empty;
            empty.Serialize(nullptr, 0, &measured[static_cast<size_t>(v)], true, v);
        }
        return measured;
    }();
    return sizes;
}

// Walks the record at `*offset` with `Walk` (a FastFieldReader or FastFieldSkipper) and moves the
// offset past it; false, with the offset unmoved, when the bytes left cannot hold the record. The
// walk needs no other bounds tests, as the bytes left hold at least the record's smallest size.
template <typename Walk, typename Item>
bool WalkFast(Item& item, const uint8_t* buffer, int bufferSize, int* offset, int version)
{
    const int v = std::clamp(version, 0, kLatestItemsDatVersion);
    const int64_t remaining = int64_t{bufferSize} - *offset;
    const int smallest = SmallestRecordSizes()[static_cast<size_t>(v)];
    if (buffer == nullptr || *offset < 0 || remaining < smallest)
        return false;
    Walk f(buffer + *offset, static_cast<size_t>(remaining - smallest));
    MoveItemFields(item, f, v);
    if (!f.Ok())
        return false;
    *offset += static_cast<int>(f.Consumed());
    return true;
}

}  // namespace

bool ItemInfo::Serialize(uint8_t* buffer, int bufferSize, int* offset, bool write, int version)
{
    FieldMover f(buffer, bufferSize, offset, write);
    MoveItemFields(*this, f, std::min(version, kLatestItemsDatVersion));
    return f.Ok();
}

bool ItemInfo::Read(const uint8_t* buffer, int bufferSize, int* offset, int version)
{
    if (WalkFast<FastFieldReader>(*this, buffer, bufferSize, offset, version))
        return true;
    // Reading never writes to the buffer; the serialiser takes one pointer for both directions.
    return Serialize(const_cast<uint8_t*>(buffer), bufferSize, offset, false, version);
}

bool ItemInfo::Skip(const uint8_t* buffer, int bufferSize, int* offset, int version)
{
    static const ItemInfo kUnread;
    return WalkFast<FastFieldSkipper>(kUnread, buffer, bufferSize, offset, version);
}

int ItemInfo::SmallestRecordSize(int version)
{
    return SmallestRecordSizes()[static_cast<size_t>(std::clamp(version, 0, kLatestItemsDatVersion))];
}

void ItemInfo::CopyPetTextsTo(PetAbilityTable& table, int version) const
{
    if (version < kPetTextsVersion || petName.empty())
        return;
    PetAbility* row = table.Find(id);
    if (row == nullptr || !row->enabled)
        return;
    row->petName = petName;
    row->namePrefix = petNamePrefix;
    row->nameSuffix = petNameSuffix;
    if (version >= kPetAbilityNameVersion)
        row->abilityName = petAbilityName;
}

void ItemInfo::CollectResourceFiles(ResourceFileList& list) const
{
    if (!textureFile.empty() && textureHash != 0)
        list.AddFile("game/" + textureFile, textureHash);
    if (!extraFile.empty() && extraFileHash != 0)
        list.AddFile(extraFile, extraFileHash);
}

std::string ItemInfo::GetName(bool decorated) const
{
    const bool seed = (id & 1) != 0;
    if ((flags & kItemFlagNameFamily) == 0 || (decorated && !seed))
        return name;
    const ItemFamily* family = FindItemFamily(id);
    if (family == nullptr)
        return "WHAT!?!";
    return seed ? std::string(family->name) + " Seed" : std::string(family->name);
}

std::string ItemInfo::GetTreeName() const
{
    if (const char* fixed = FindFixedTreeName(id))
        return fixed;
    // A seed takes the name of its block, the record one below it.
    const ItemInfo* block = this;
    if ((id & 1) != 0) {
        if (const ItemInfo* below = GetItemInfoManager()->GetItem(id - 1))
            block = below;
    }
    return block->GetName(false) + " Tree";
}

int32_t ItemInfo::GetSortKey() const
{
    const std::string display = GetName(true);
    if (display.compare(0, 10, "Superpower") == 0)
        return SuperpowerSortKey(id);
    if (display.compare(0, 12, "Cosmic Power") == 0)
        return (id - 3148) / 2 + 17990;
    if (id == 611)
        return kSortKeyStopWeight;
    const SortWeight weight = SortWeightOfType(type);
    if (weight.stop)
        return weight.value;
    if (id == 6336)
        return 2000;
    return weight.value + rarity;
}

bool ItemInfo::IsDungeonItem() const
{
    return IsExtendedServerProtocol() && (flags2 & kItemFlag2Dungeon) != 0;
}
