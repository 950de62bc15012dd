// The local player's request to collect a dropped object it touches; see GameLogicComponent.h.
#include "source/session/GameLogicComponent.h"

#include "source/avatar/NetAvatar.h"
#include "source/items/PlayerItems.h"
#include "source/session/NetMessage.h"
#include "source/session/SessionConstants.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/TextManager.h"
#include "source/world/Tile.h"
#include "source/world/WorldClock.h"
#include "source/world/WorldObject.h"
#include "source/world/WorldTileMap.h"

namespace {

// Worn items that keep the player from collecting (face 4260) or limit what it collects.
constexpr uint16_t kNoPickupFace = 4260;
constexpr uint16_t kGemsOnlyPants = 7138;
constexpr uint16_t kCompassHand = 8304;

}  // namespace

void GameLogicComponent::OnObjectTouched(WorldObject& object)
{
    // A nonzero time means this object was already handled, so touching it again sends no second
    // request. The refusals below return before the time is set, so a later touch tries again.
    if (object.pickupTime != 0)
        return;
    NetAvatar* player = m_pLocalPlayer;
    if (!player)
        return;
    const uint16_t* displayed = player->GetDisplayedClothes();
    if (displayed[kSlotFace] == kNoPickupFace)
        return;
    // The point 8 pixels right of and below the object's position, so an object at (96, 64) is
    // judged by the tile at (104, 72). The collect sound plays there too.
    const CL_Vec2<float> point{object.x + 8.0f, object.y + 8.0f};
    WorldTileMap* map = GetTileMap();
    Tile* tile = map ? map->GetTileAtPixel(point) : nullptr;
    if (tile) {
        if (tile->IsSolidFor(player->m_userID, m_pWorld.get(), true))
            return;
        // Objects over items 1422 and 2488 go only to players with access under the tile's lock.
        if (tile->IsForeground1422Or2488() && !player->m_bSeeAllInvisible &&
            !tile->HasAccess(player->m_userID, m_pWorld.get())) {
            return;
        }
        if (displayed[kSlotPants] == kGemsOnlyPants && object.itemID != kGemsItem)
            return;
        // With the compass in hand, gems and the seal item still pass. A compass set to item 2
        // refuses item 10, and one set to 0 limits nothing.
        if (displayed[kSlotHand] == kCompassHand && object.itemID != kGemsItem && object.itemID != kSealItem &&
            m_compassItemID != 0 && object.itemID != m_compassItemID) {
            return;
        }
    }
    // Set before the backpack check, so a full backpack shows its text once and not on every
    // touch.
    object.pickupTime = GetWorldTick();
    if (m_playerItems.CanAddItem(object.itemID)) {
        PlayPositionedSound(point, "audio/object_collect.wav");
        player->AddPendingStateFlags(AvatarStateFlags::kCollected);
        // Only asks: neither the object nor the inventory changes here. tileX carries a check
        // value made from the same position as posX and posY, so the three must change together.
        ZezuUpdatePacket request = MakeZezuPacket(ZEZU_OBJECT_COLLECT);
        request.value = static_cast<int32_t>(object.objectID);
        request.posX = player->m_pos.x;
        request.posY = player->m_pos.y;
        request.tileX = static_cast<int32_t>(PickupCheckValue(player->m_pos.x, player->m_pos.y));
        SendRecord(request);
        return;
    }
    if (!tile)
        return;
    // CanAddItem has refused: a player who holds some of the item has reached its limit, one who
    // holds none has no room for it.
    const bool holdsSome = m_playerItems.GetItemCount(object.itemID) != 0;
    m_textManager.AddTileText(*tile, holdsSome ? "`!(item maxed)``" : "`4(Backpack full)``", true, false, 0, false);
}
