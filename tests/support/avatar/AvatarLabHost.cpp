// The avatar lab's host; see AvatarLabHost.h.
#include "tests/support/avatar/AvatarLabHost.h"

#include "world/Tile.h"
#include "world/WorldObject.h"

namespace testsupport {

bool AvatarLabHost::ReadAppSetting(const std::string& name, float* value) const
{
    // A false return leaves *value untouched, so a default the caller put there survives.
    if (!hasApp)
        return false;
    *value = settings[name];
    return true;
}

AvatarRenderObject* AvatarLabHost::GetRenderObject(int32_t itemId)
{
    // Looks up with find, since operator[] would add a null entry for each unknown id.
    const auto found = renderObjects.find(itemId);
    return found != renderObjects.end() ? found->second : nullptr;
}

AvatarRenderObject* AvatarLabHost::GetCombinedRenderObject(int32_t wornItemId, int32_t extraItemId)
{
    // The key is ordered: an object stored under {5, 9} is not found by asking for (9, 5).
    const auto found = combinedObjects.find({wornItemId, extraItemId});
    return found != combinedObjects.end() ? found->second : nullptr;
}

void AvatarLabHost::Advance(uint32_t ms)
{
    // Adding keeps any offsets between the ticks: 100 and 40 become 116 and 56 after Advance(16).
    nowTick += ms;
    systemTick += ms;
    gameTick += ms;
    deltaMs = static_cast<int32_t>(ms);
}

void AvatarLabHost::SendTileChangeRequest(const Tile* tile, int32_t item)
{
    tileRequests.push_back({tile->m_x, tile->m_y, item});
}

// Shares one log with the change requests, so their relative order is kept.
void AvatarLabHost::SendTileActivateRequest(const Tile* tile) { tileRequests.push_back({tile->m_x, tile->m_y, -1}); }

void AvatarLabHost::RequestObjectPickup(WorldObject& object) { pickupRequests.push_back(object.objectID); }

void AvatarLabHost::SendTileItemNotice(const Tile* tile, int32_t item)
{
    tileItemNotices.push_back({tile->m_x, tile->m_y, item});
}

}  // namespace testsupport
