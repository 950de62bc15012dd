// The clothing change of an avatar's render state: the worn render objects chosen from the clothes,
// the objects that owner-state bits add, the per-avatar logics objects and the item states.
#include "avatar/AvatarRenderData.h"

#include "avatar/AvatarData.h"
#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderObject.h"
#include "avatar/AvatarRenderObjectRegistry.h"
#include "avatar/NetAvatar.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// A full costume: the five pieces worn together are drawn by one object of their own.
struct CostumeSet {
    std::array<uint16_t, kClothingSlots> pieces;  // 0 = any item in that slot
    int32_t objectItem;
};

constexpr CostumeSet kCostumeSetA{{0, 5484, 0, 5486, 5488, 5480, 0, 5482, 0}, 5481};
constexpr CostumeSet kCostumeSetB{{0, 9178, 9180, 9174, 0, 9176, 9172, 0, 0}, 9173};

bool WearsCostume(const CostumeSet& set, const uint16_t* clothes)
{
    for (size_t slot = 0; slot < kClothingSlots; ++slot) {
        if (set.pieces[slot] != 0 && clothes[slot] != set.pieces[slot])
            return false;
    }
    return true;
}

// One row of the objects that owner-state bits add to the worn list.
struct StateObjectRow {
    bool (*isOn)(const AvatarRenderData&);
    int32_t AvatarRenderData::*item;  // the field holding the item id, or null for a fixed one
    int32_t fixedItem;
    uint8_t AvatarRenderData::*shown;
};

template <uint32_t mask>
bool StateWordHasBits(const AvatarRenderData& d)
{
    return (d.m_stateFlags & mask) != 0;
}

bool OwnerGlowBitsOn(const AvatarRenderData& d) { return (d.m_ownerStateFlags & 0xF0000000) != 0; }
bool MadHatterOn(const AvatarRenderData& d) { return (d.m_stateFlags & 0x20000) != 0 && d.m_stateItemA != 0; }
bool BalloonBunnyOn(const AvatarRenderData& d) { return (d.m_stateFlags & 0x4000000) != 0 && d.m_stateItemB != 0; }

const StateObjectRow kStateObjectRows[] = {
    {OwnerGlowBitsOn, nullptr, 5262, &AvatarRenderData::m_stateObject5262Shown},
    {MadHatterOn, &AvatarRenderData::m_stateItemA, 0, &AvatarRenderData::m_stateItemAShown},
    {BalloonBunnyOn, &AvatarRenderData::m_stateItemB, 0, &AvatarRenderData::m_stateItemBShown},
    {StateWordHasBits<0x1>, nullptr, 5406, &AvatarRenderData::m_stateObject5406Shown},
    {StateWordHasBits<0x2>, nullptr, 5408, &AvatarRenderData::m_stateObject5408Shown},
    {StateWordHasBits<0x4>, nullptr, 5410, &AvatarRenderData::m_stateObject5410Shown},
    {StateWordHasBits<0x8>, nullptr, 5412, &AvatarRenderData::m_stateObject5412Shown},
    {StateWordHasBits<0x8000000>, nullptr, 8418, &AvatarRenderData::m_stateObject8418Shown},
    {StateWordHasBits<0x10000000>, nullptr, 8420, &AvatarRenderData::m_stateObject8420Shown},
    {StateWordHasBits<0x40000000>, nullptr, 8422, &AvatarRenderData::m_stateObject8422Shown},
    {StateWordHasBits<0x80000000>, nullptr, 8424, &AvatarRenderData::m_stateObject8424Shown},
};

constexpr int32_t kLauncherFeetItem = 7384;

}  // namespace

void AvatarRenderData::SetClothes(NetAvatar& owner)
{
    // The objects taken off are told so: those of the registry now, made for the clothes still worn.
    RefreshWornObjectsIfStale();
    const uint16_t* worn = owner.GetClothing(false);
    std::copy(worn, worn + kClothingSlots, m_clothes.begin());
    const uint16_t* shown = GetClothes(true);
    UpdateBodyOffset();
    m_extraItemId = owner.m_extraItemId;
    // New clothes start a new trail of hoofprints, even on the tile printed last.
    m_hoovesOfCernouosData = {};
    ChooseWornObjects(true);

    m_instrumentLastTick = GetAvatarHost().GetNowTick();
    if (shown[kSlotFeet] == kLauncherFeetItem)
        m_feetEquipPending = 1.0f;
    else
        m_launcherPunchActive = 0;
    RebuildLogics();
}

void AvatarRenderData::ChooseWornObjects(bool forgetStateItems)
{
    for (AvatarRenderObject* object : m_renderObjects)
        object->OnUnequip(this);
    m_wornObjectFlags = 0;
    const uint16_t* shown = GetClothes(true);
    const CostumeSet* costume = WearsCostume(kCostumeSetA, shown)   ? &kCostumeSetA
                                : WearsCostume(kCostumeSetB, shown) ? &kCostumeSetB
                                                                    : nullptr;
    if (costume) {
        for (AvatarRenderObject* object : m_renderObjects)
            object->OnEquipped(this);
        KeepOnlyPetObjects();
        if (AvatarRenderObject* object = GetAvatarHost().GetRenderObject(costume->objectItem)) {
            m_wornObjectFlags |= object->m_wornObjectFlags;
            m_renderObjects.push_back(object);
        }
    } else {
        m_renderObjects.clear();
        AddWornObjects(shown);
        for (const StateObjectRow& row : kStateObjectRows) {
            this->*row.shown = 0;
            if (row.item && forgetStateItems)
                this->*row.item = 0;
        }
        UpdateStateRenderObjects();
        m_transformCActive = 0;
    }
}

void AvatarRenderData::SetFromAvatarData(AvatarData& data)
{
    std::copy(data.m_clothing.begin(), data.m_clothing.end(), m_clothes.begin());
    const uint16_t pants = m_clothes[kSlotPants];
    const ItemInfo* pantsColor = pants != 0 ? GetItemInfoManager()->GetItem(pants + 1) : nullptr;
    m_bodyColor = pantsColor ? pantsColor->baseColor : m_skinColor;
    m_faceFrame = 25;
    m_itemJumpUsed = 0;
    m_velocity = {};
    m_wornObjectFlags = 0;
    m_armPivot = {m_pos.x - 7 + 14 * m_facingLeft + m_renderOffset.x, m_pos.y - 12 + m_renderOffset.y};

    m_renderObjects.clear();
    AddWornObjects(m_clothes.data());
    m_ownerStateFlags = data.m_specialClothing[0];
    m_stateFlags = data.m_specialClothing[1];
    SetSkinType(data.GetRoleSkin());
    RebuildLogics();
}

void AvatarRenderData::RefreshWornObjectsIfStale()
{
    // Generation 0: the list was never made from the registry, so none of its objects can be gone.
    if (m_wornObjectsGeneration == 0 || m_wornObjectsGeneration == GetAvatarRenderObjectRegistryGeneration())
        return;
    m_renderObjects.clear();
    m_wornObjectFlags = 0;
    for (const StateObjectRow& row : kStateObjectRows)
        this->*row.shown = 0;
    AddWornObjects(GetClothes(true));
    UpdateStateRenderObjects();
    RebuildLogics();
}

void AvatarRenderData::AddWornObjects(const uint16_t* clothes)
{
    m_wornObjectsGeneration = GetAvatarRenderObjectRegistryGeneration();
    AvatarHost& host = GetAvatarHost();
    auto append = [this](AvatarRenderObject* object) {
        m_wornObjectFlags |= object->m_wornObjectFlags;
        m_renderObjects.push_back(object);
    };
    for (size_t slot = 0; slot < kClothingSlots; ++slot) {
        AvatarRenderObject* object = host.GetCombinedRenderObject(clothes[slot], static_cast<int32_t>(m_extraItemId));
        if (!object)
            object = host.GetRenderObject(clothes[slot]);
        if (object)
            append(object);
    }
    if (AvatarRenderObject* extra = host.GetRenderObject(static_cast<int32_t>(m_extraItemId)))
        append(extra);
}

void AvatarRenderData::UpdateStateRenderObjects()
{
    for (const StateObjectRow& row : kStateObjectRows) {
        const int32_t item = row.item ? this->*row.item : row.fixedItem;
        uint8_t& shown = this->*row.shown;
        if (row.isOn(*this)) {
            if (shown)
                continue;
            if (AvatarRenderObject* object = GetAvatarHost().GetRenderObject(item)) {
                m_renderObjects.push_back(object);
                shown = 1;
            }
            continue;
        }
        // A server-given item whose id was cleared (by a clothing change) has nothing left to remove.
        if (!shown || item == 0)
            continue;
        AvatarRenderObject* object = GetAvatarHost().GetRenderObject(item);
        const auto entry = std::find(m_renderObjects.begin(), m_renderObjects.end(), object);
        if (object && entry != m_renderObjects.end())
            m_renderObjects.erase(entry);
        shown = 0;
        if (row.item)
            this->*row.item = 0;
    }
}

void AvatarRenderData::RebuildLogics()
{
    auto isWorn = [this](int32_t itemId) {
        return std::any_of(m_renderObjects.begin(), m_renderObjects.end(),
                           [itemId](const AvatarRenderObject* object) { return object->m_itemId == itemId; });
    };
    for (auto entry = m_logics.begin(); entry != m_logics.end();) {
        if (isWorn(entry->first))
            ++entry;
        else
            entry = m_logics.erase(entry);
    }
    for (AvatarRenderObject* object : m_renderObjects) {
        auto* withLogics = dynamic_cast<AvatarRenderObjectWithLogicsInterFace*>(object);
        if (!withLogics || m_logics.count(object->m_itemId) != 0)
            continue;
        m_logics[object->m_itemId].reset(withLogics->CreateLogics(this));
        object->m_pAvatarRenderData = this;
        withLogics->OnLogicsCreated();
    }
    // The objects are shared by every wearer: each learns which avatar's logics were rebuilt.
    for (AvatarRenderObject* object : m_renderObjects) {
        object->m_pAvatarRenderData = this;
        object->OnLogicsRebuilt();
    }
    m_pizzaPaddleTick = 0;
}

bool AvatarRenderData::IsCostumeSetB(const uint16_t* clothes)
{
    return clothes != nullptr && WearsCostume(kCostumeSetB, clothes);
}

AvatarRenderObjectLogics* AvatarRenderData::FindLogics(int32_t itemId) const
{
    const auto entry = m_logics.find(itemId);
    return entry != m_logics.end() ? entry->second.get() : nullptr;
}

void AvatarRenderData::KeepOnlyPetObjects()
{
    if (m_suppressPet) {
        m_renderObjects.clear();
        return;
    }
    std::erase_if(m_renderObjects, [](AvatarRenderObject* object) { return !object->HasPet(); });
}
