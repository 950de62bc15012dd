// Item records: their binary form, pet texts, resource files, names and inventory weight.
#include "items/ItemInfo.h"

#include "items/ItemInfoManager.h"
#include "items/ItemNames.h"
#include "items/ItemsAccess.h"
#include "items/PetAbilityTable.h"
#include "items/ResourceFileList.h"
#include "session/ServerProtocolVersion.h"
#include "session/SessionConstants.h"

#include "engine/util/FieldMover.h"

#include <algorithm>
#include <bit>

// Numbers are moved with their bytes as they lie in memory; the file is little-endian.
static_assert(std::endian::native == std::endian::little, "the item database is read in place");

namespace {

// The first version that stores item names scrambled.
constexpr int kScrambledNameVersion = 3;
constexpr int kPetTextsVersion = 4;
constexpr int kPetAbilityNameVersion = 5;

}  // namespace

bool ItemInfo::Serialize(uint8_t* buffer, int bufferSize, int* offset, bool write, int version)
{
    const int v = std::min(version, kLatestItemsDatVersion);
    FieldMover f(buffer, bufferSize, offset, write);

    f.Value(id);
    f.Value(flags);
    f.Byte(type);
    f.Byte(material);
    // The key position follows the id; a negative id counts back from the key's end, so no id can
    // reach outside the key.
    static const std::string key(kItemNameScrambleKey);
    if (v >= kScrambledNameVersion)
        f.TextXor(name, id, key);
    else
        f.Text(name);
    f.Text(textureFile);
    f.Value(textureHash);
    f.Byte(visualEffect);
    f.Value(cookingTime);
    f.Value(textureX);
    f.Value(textureY);
    f.Byte(spreadType);
    f.Value(reservedByte);
    f.Byte(collisionType);
    f.Value(breakHits);
    f.Value(healTime);
    f.Byte(bodyPart);
    f.Value(rarity);
    f.Value(maxAmount);
    f.Text(extraFile);
    f.Value(extraFileHash);
    f.Value(animInterval);
    if (v >= kPetTextsVersion) {
        f.Text(petName);
        f.Text(petNamePrefix);
        f.Text(petNameSuffix);
    }
    if (v >= kPetAbilityNameVersion)
        f.Text(petAbilityName);
    f.Value(seedBase);
    f.Value(seedOverlay);
    f.Value(treeBase);
    f.Value(treeLeaves);
    f.Value(baseColor);
    f.Value(overlayColor);
    // Two words no version uses; written as 0.
    uint16_t unused = 0;
    f.Value(unused);
    unused = 0;
    f.Value(unused);
    f.Value(matureTime);
    if (v >= 7) {
        f.Value(renderFlags);
        f.Text(frameList);
    }
    if (v >= 8) {
        f.Text(overlayTexture);
        f.Text(secondaryFrameList);
        f.Value(reservedWide);
    }
    if (v >= 9) {
        f.Value(flags2);
        f.Array(commandValues);
    }
    if (v >= 10) {
        f.Value(effectRange);
        f.Value(reservedValue);
    }
    if (v >= 11)
        f.Text(visualOptions);
    if (v >= 12) {
        f.Value(reservedValue2);
        f.ByteArray(bodyPartValues);
    }
    if (v >= 13)
        f.Value(lightRadius);
    if (v >= 14)
        f.Value(prototypeItemId);
    return f.Ok();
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
