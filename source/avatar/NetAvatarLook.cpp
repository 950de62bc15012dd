// What the server decides about an avatar's look: the nine worn items and the displayed set that the
// transmutation links make of them, the skin colour, the death and respawn animations and the ones
// the player owns, the role skin and icon, the disguise, the name and the checkpoint it respawns at.
// Several values are also kept as the application's settings, so the menus show them.
#include "avatar/NetAvatar.h"

#include "App.h"
#include "avatar/AvatarHost.h"
#include "avatar/IdValueLists.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemPredicates.h"
#include "items/ItemsAccess.h"
#include "session/GameLogicComponent.h"
#include "world/Tile.h"
#include "world/WorldTileMap.h"

#include "engine/core/Log.h"
#include "engine/core/Variant.h"
#include "engine/core/VariantList.h"

#include <cmath>

namespace {

// Applies look changes to an avatar and keeps its copies of them in step. Most handlers write the
// same value to m_avatarData, to m_renderData and, through the Store helpers, to a named setting.
// Clothes exist twice: m_wornClothes holds the ids as received, and m_clothes holds what
// ApplyTransmuteLinks makes of them. The tint is derived from the displayed pants and the skin
// colour, so UpdateTintColor has to run after either one changes.
constexpr int32_t kCheckpointType = 27;
constexpr int32_t kTransmuteTextCount = 5;

// Returns null while there is no application, and the Store helpers below then skip the write
// without any message.
Variant* LookSetting(const char* name)
{
    App* app = GetExistingApp();
    return app ? app->GetVar(name) : nullptr;
}

void StoreUint32Setting(const char* name, uint32_t value)
{
    if (Variant* setting = LookSetting(name))
        setting->SetUint32(value);
}

void StoreFloatSetting(const char* name, float value)
{
    if (Variant* setting = LookSetting(name))
        setting->SetFloat(value);
}

void StoreInt32Setting(const char* name, int32_t value)
{
    if (Variant* setting = LookSetting(name))
        setting->SetInt32(value);
}

// Whether the owned-animation mask has the animation `id`; animation 0 (the default) is never in it.
bool MaskOwnsAnimation(int32_t mask, int32_t id)
{
    if (id <= 0)
        return false;
    // Animation 1 is bit 0, so id 5 tests bit 4. The modulus keeps the shift within 0 to 31, and
    // the unsigned cast keeps a mask with its top bit set from shifting as a negative number.
    return ((static_cast<uint32_t>(mask) >> ((id - 1) % 32)) & 1u) != 0;
}

uint16_t ClothingIdFromFloat(float value)
{
    // An id outside the slot's range reads as an empty slot.
    if (!std::isfinite(value) || value < 0.0f || value > 65535.0f)
        return 0;
    // Drops the fraction, so 48.9 gives 48. The range check above must stay first, because
    // converting a float that does not fit the target type is undefined.
    return static_cast<uint16_t>(value);
}

// Returns 0 for an item without a link, so callers need no separate lookup, and a missing entry is
// not added to the map as operator[] would do.
int32_t LinkOf(const std::map<int32_t, int32_t>& links, int32_t item)
{
    const auto found = links.find(item);
    return found == links.end() ? 0 : found->second;
}

}  // namespace

int32_t NetAvatar::GetTransmuteLink(int32_t item) const { return LinkOf(m_transmuteLinks, item); }

int32_t NetAvatar::GetDisplayedTransmuteLink(int32_t item) const { return LinkOf(m_transmuteLinksDisplayed, item); }

// Unpacks nine ids from three vectors in slot order: the y of vector 1 lands in slot 1 * 3 + 1 =
// 4. The worn set must be complete before the links are applied, and the displayed set before the
// tint, the leg check and the render data use it.
void NetAvatar::OnSetClothing(VariantList* args)
{
    for (int vector = 0; vector < 3; ++vector) {
        const CL_Vec3 ids = GetListItemOrUnset(args, vector).GetVector3();
        m_wornClothes[static_cast<size_t>(vector * 3)] = ClothingIdFromFloat(ids.x);
        m_wornClothes[static_cast<size_t>(vector * 3 + 1)] = ClothingIdFromFloat(ids.y);
        m_wornClothes[static_cast<size_t>(vector * 3 + 2)] = ClothingIdFromFloat(ids.z);
    }
    ApplyTransmuteLinks(m_wornClothes.data(), m_transmuteLinks, m_clothes.data());
    const uint32_t skin = GetListItemOrUnset(args, 3).GetUint32();
    const CL_Vec3 extra = GetListItemOrUnset(args, 4).GetVector3();
    // The bounds of two thousand million lie inside the int32 range, so the cast stays defined for
    // huge values; a value that is not finite counts as 0.
    m_clothingScore = std::isfinite(extra.x) ? static_cast<int32_t>(std::clamp(extra.x, -2.0e9f, 2.0e9f)) : 0;
    m_avatarData.SetClothes(m_wornClothes.data());
    m_avatarData.SetSkinColor(static_cast<int32_t>(skin));
    m_renderData.m_skinColor = skin;
    StoreUint32Setting("skinColor", skin);
    UpdateTintColor();
    if (extra.y != 0.0f)
        PlayPositionedSound("audio/change_clothes.wav");
    if (IsLocal()) {
        if (GameLogicComponent* game = GetGameLogic())
            game->GetPlayerItems()->SetWornClothes(m_wornClothes);
    }
    // Tests the displayed items, not the worn ones, so a link that changes what hand or feet show
    // also decides whether the boost stays.
    if (!IsLegExtendingItem(m_clothes[kSlotHand]) && !IsLegExtendingItem(m_clothes[kSlotFeet]))
        m_serverValues.swimBoost = false;
    m_punchCooldown = 0.0f;
    ResetChargedPunch();
    // Comes last because it is handed the whole avatar, whose clothes, skin and tint are up to
    // date by now.
    m_renderData.SetClothes(*this);
}

void NetAvatar::OnTransmutateLinkDataModified(VariantList* args)
{
    // The pieces are joined before parsing, so an entry may be cut in two at the border between
    // them.
    std::string joined;
    for (int i = 0; i < kTransmuteTextCount; ++i)
        joined += GetListItemOrUnset(args, i).GetString();
    IdValueMap displayed;
    // Starts at -1 so that a refused list can be told from a parsed one. An empty text passes the
    // check below even with -1, and its result replaces the old links.
    int32_t count = -1;
    IdValueMap links = ParseIdValueLists(joined, ',', ':', ';', '|', &displayed, &count);
    // A refused list leaves the count untouched: the links stay as they were.
    if (!joined.empty() && count == -1)
        return;
    // Displayed links win over plain ones for the same item, and after this loop the full map
    // holds each displayed link too.
    for (const auto& [item, link] : displayed)
        links[item] = link;
    m_transmuteLinks = std::move(links);
    m_transmuteLinksDisplayed = std::move(displayed);
}

void NetAvatar::UpdateTintColor()
{
    const uint16_t pants = m_clothes[kSlotPants];
    // The pants' colour is read from the item with the next id: pants 100 take the base colour of
    // item 101. Without pants, or when that item is not found, the skin colour is used.
    const ItemInfo* colour = pants != 0 ? GetItemInfoManager()->GetItem(pants + 1) : nullptr;
    m_tintColor = colour ? colour->baseColor : static_cast<uint32_t>(m_avatarData.GetSkinColor());
    m_renderData.m_bodyColor = m_tintColor;
}

void NetAvatar::OnChangeSkin(uint32_t color)
{
    // Must be stored before UpdateTintColor, which reads the skin colour back from m_avatarData
    // when no pants colour applies.
    m_avatarData.SetSkinColor(static_cast<int32_t>(color));
    m_renderData.m_skinColor = color;
    StoreUint32Setting("skinColor", color);
    UpdateTintColor();
}

void NetAvatar::OnChangeDeathAnim(float id)
{
    m_avatarData.SetDeathAnim(id);
    // The render data needs a whole number, so the id is clamped and cut here, while the setting
    // below gets the float that m_avatarData reports back.
    m_renderData.m_deathAnimId = std::isfinite(id) ? static_cast<int32_t>(std::clamp(id, -2.0e9f, 2.0e9f)) : 0;
    StoreFloatSetting("deathAnim", m_avatarData.GetDeathAnim());
}

void NetAvatar::OnChangeRespawnAnim(float id)
{
    m_avatarData.SetRespawnAnim(id);
    m_renderData.m_respawnAnimId = std::isfinite(id) ? static_cast<int32_t>(std::clamp(id, -2.0e9f, 2.0e9f)) : 0;
    StoreFloatSetting("respawnAnim", m_avatarData.GetRespawnAnim());
}

void NetAvatar::UpdateOwnedDeathAnim(int32_t mask)
{
    StoreInt32Setting("OwnedDeathAnim", mask);
    // Checks the animation in use against the new mask: one that is no longer owned falls back to
    // 0. The default 0 is never in a mask, so it takes the same path and is simply written again.
    if (MaskOwnsAnimation(mask, m_renderData.m_deathAnimId))
        return;
    m_avatarData.SetDeathAnim(0.0f);
    m_renderData.m_deathAnimId = 0;
    StoreFloatSetting("deathAnim", m_avatarData.GetDeathAnim());
}

void NetAvatar::UpdateOwnedRespawnAnim(int32_t mask)
{
    StoreInt32Setting("OwnedRespawnAnim", mask);
    if (MaskOwnsAnimation(mask, m_renderData.m_respawnAnimId))
        return;
    m_avatarData.SetRespawnAnim(0.0f);
    m_renderData.m_respawnAnimId = 0;
    StoreFloatSetting("respawnAnim", m_avatarData.GetRespawnAnim());
}

void NetAvatar::OnChangeRoleSkin(uint32_t roleSkin)
{
    m_avatarData.SetRoleSkin(roleSkin);
    m_renderData.SetSkinType(roleSkin);
    // Runs after SetSkinType, so the clothes are applied again on top of the new skin.
    m_renderData.SetClothes(*this);
    StoreUint32Setting("roleSkin", roleSkin);
}

void NetAvatar::OnChangeRoleIcon(uint32_t roleIcon)
{
    m_roleIcon = roleIcon;
    StoreUint32Setting("roleIcon", roleIcon);
}

void NetAvatar::OnSetRoleSkinsAndIcons(uint32_t roleSkin, uint32_t roleIcon, int32_t reapply)
{
    m_avatarData.SetRoleSkin(roleSkin);
    m_renderData.SetSkinType(roleSkin);
    m_roleIcon = roleIcon;
    // With reapply at 0 the new skin type is set but the clothes are not applied again by this
    // call.
    if (reapply != 0)
        m_renderData.SetClothes(*this);
    StoreUint32Setting("roleSkin", roleSkin);
    StoreUint32Setting("roleIcon", roleIcon);
}

void NetAvatar::OnEquipNewItem(int32_t item) { m_renderData.OnEquipNewItem(item); }

void NetAvatar::OnDisguiseChanged(int32_t item)
{
    // Item 0 means no disguise and goes through EndDisguise; another id turns both render flags on
    // together with the item.
    if (item == 0) {
        EndDisguise();
        return;
    }
    m_disguise = item;
    m_renderData.m_isDisguised = 1;
    m_renderData.m_disguiseActive = 1;
}

void NetAvatar::OnNameChanged(const std::string& name)
{
    SetName(name);
    // The code's own rules give "lg" to a legend's name and take it back ("us") from any other.
    SetCountryCode(m_country);
}

void NetAvatar::SetRespawnPos(uint32_t tileIndex)
{
    WorldTileMap* map = GetTileMap();
    if (!map)
        return;
    const int32_t index = static_cast<int32_t>(tileIndex);
    if (index == m_respawnTileIndex)
        return;
    // An index beyond the map touches no tile and is not kept.
    Tile* tile = map->GetTileByIndex(index);
    if (!tile)
        return;
    // Only the local player's checkpoints light up. The old one goes dark before the new one is
    // lit, and -1 means there was no old one.
    if (IsLocal()) {
        Tile* old = m_respawnTileIndex != -1 ? map->GetTileByIndex(m_respawnTileIndex) : nullptr;
        const ItemInfo* oldItem = old ? GetItemInfoManager()->GetItem(old->m_foreground) : nullptr;
        // The old tile may hold another block by now, so its flag is cleared only if it is still a
        // checkpoint.
        if (oldItem && oldItem->type == kCheckpointType)
            old->ClearFlags(TILEFLAG_ON);
        tile->SetFlags(TILEFLAG_ON);
        const std::string sound = GetAvatarHost().GetItemSound(tile->m_foreground);
        if (!sound.empty())
            PlayPositionedSound(sound);
    }
    // Kept only after the tile was found, so the next call can trust the stored index when it
    // compares for a repeat.
    m_respawnTileIndex = index;
}
