// The server's records about what the player holds and what lies in the world: the whole inventory,
// items added or removed, dropped objects added, changed or collected (the local player's pick-ups
// reach the inventory; pick-ups and throws fly as item effects), and an item offered for a free quick
// slot.
#include "source/session/GameLogicComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/FloatToInt.h"
#include "engine/core/Log.h"
#include "source/avatar/NetAvatar.h"
#include "source/hud/InventoryComponent.h"
#include "source/items/ItemInfo.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/World.h"
#include "source/world/WorldObject.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int32_t kQuickSlotItemType = 112;
constexpr int32_t kNotForQuickSlotType = 20;
constexpr int32_t kNewObject = -1;
constexpr int32_t kCollectedByNobody = -2;
constexpr int32_t kModifiedObject = -3;
constexpr uint32_t kSpawnSoundGapMs = 150;
constexpr int kFirstOfferedQuickSlot = 1;
constexpr int kLastQuickSlot = 3;

// Process-wide: object spawn sounds of all worlds share one gap.
uint32_t g_nextObjectSpawnSoundTick = 0;

int32_t InventoryItemType(int32_t itemID)
{
    const ItemInfo* item = GetItemInfoManager()->GetItem(itemID);
    return item ? item->type : -1;
}

}  // namespace

void GameLogicComponent::HandleInventoryPacket(ZezuUpdatePacket* packet)
{
    uint8_t* extra = const_cast<uint8_t*>(GetExtraData(packet));
    int offset = 0;
    int overflowOffset = 0;
    if (!extra || !m_playerItems.Serialize(extra, static_cast<int>(packet->extraDataLength), nullptr, &offset,
                                           &overflowOffset, false, false)) {
        LogMessage("The inventory from the server could not be read; the current one stays");
        return;
    }
    m_playerItems.SortItems();
    m_playerItems.ValidateQuickSlots();
    m_playerItems.FillEmptyQuickSlots();
    m_markedItemID = packet->value;
    RefreshInventoryUI();
}

void GameLogicComponent::HandleInventoryChangePacket(ZezuUpdatePacket* packet)
{
    const int32_t item = packet->value;
    if (packet->byte2 != 0) {
        // The grid loses a cell only when the last of the item goes.
        if (m_playerItems.RemoveItem(item, packet->byte2) == 0)
            RefreshInventoryUI();
        return;
    }
    const size_t kindsBefore = m_playerItems.GetItems().size();
    m_playerItems.AddItem(item, packet->byte3);
    if (InventoryItemType(item) == kQuickSlotItemType) {
        m_playerItems.SetQuickSlot(1, item);
        SetSelectedItem(item);
        if (InventoryComponent* panel = GetInventoryComponent())
            panel->SelectItem(item);
    }
    if (m_playerItems.GetItems().size() != kindsBefore)
        RefreshInventoryUI();
}

void GameLogicComponent::HandleObjectChangePacket(ZezuUpdatePacket* packet)
{
    if (!m_pWorld)
        return;
    const int32_t who = packet->netID;
    // The local player picked up a kind of item the inventory did not hold: the grid grows a cell.
    bool newKind = false;
    if (who >= 0 || who == kCollectedByNobody) {
        const WorldObject* object = m_pWorld->GetObjectMap().FindObject(static_cast<uint32_t>(packet->value));
        if (!object) {
            LogMessage("Bad object change request: %d", packet->value);
            return;
        }
        const CL_Vec2<float> where{object->x, object->y};
        if (m_pLocalPlayer && who == m_pLocalPlayer->m_netID) {
            m_effectManager.AddPickupEffect(object->itemID, object->count, where);
            if (object->itemID == kGemsItem) {
                // Held at the int's end, which a wallet the server set there would pass.
                m_gems = static_cast<int32_t>(std::min<int64_t>(INT32_MAX, int64_t{m_gems} + object->count));
            } else if (!(object->itemID == kSealItem && m_usingIgnoreSeal)) {
                newKind = m_playerItems.GetItemCount(object->itemID) == 0;
                m_playerItems.AddItem(object->itemID, object->count);
                if (newKind)
                    m_playerItems.SortItems();
            }
            m_playerItems.AssignQuickSlotForPickup(object->itemID);
        } else if (m_pLocalPlayer && m_netObjectManager.GetObjectByNetID(who)) {
            m_effectManager.AddPickupByOther(object->itemID, object->count, where, who);
        }
    }
    if (who == kNewObject || who == kModifiedObject) {
        const uint32_t now = GetTick(GetTiming());
        if (static_cast<int32_t>(now - g_nextObjectSpawnSoundTick) >= 0) {
            PlayPositionedSound({packet->posX, packet->posY}, "audio/object_spawn2.wav");
            g_nextObjectSpawnSoundTick = now + kSpawnSoundGapMs;
        }
    }
    // A thrown item flies from the thrower to where it lands; nothing flies without the thrower.
    if (packet->targetNetID != -1 && who != kModifiedObject)
        m_effectManager.AddAvatarToPoint(packet->value, TruncateToInt(packet->valueF), packet->targetNetID,
                                         {packet->posX, packet->posY});
    m_pWorld->ApplyZezuPacket(*packet);
    if (newKind)
        RefreshInventoryUI();
}

void GameLogicComponent::HandleQuickSlotItemPacket(ZezuUpdatePacket* packet)
{
    if (InventoryItemType(packet->value) == kNotForQuickSlotType)
        return;
    for (int slot = kFirstOfferedQuickSlot; slot <= kLastQuickSlot; ++slot) {
        if (m_playerItems.GetQuickSlot(slot) == 0) {
            m_playerItems.SetQuickSlot(slot, packet->value);
            return;
        }
    }
}
