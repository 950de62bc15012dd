/*
 * Picks the position by falling through three sources in order: the owner's stored checkpoint
 * tile, the world's door, and a default vector when there is no tile map or world.
 */
#include "avatar/RespawnPoint.h"

#include "avatar/AvatarHost.h"
#include "avatar/NetAvatar.h"
#include "world/Tile.h"
#include "world/World.h"
#include "world/WorldTileMap.h"

namespace {

constexpr uint16_t kCheckpointItem = 410;

}  // namespace

CL_Vec2<float> GetRespawnPoint(const NetAvatar* owner)
{
    WorldTileMap* map = GetAvatarHost().GetTileMap();
    if (!map)
        return {};
    const Tile* checkpoint =
        owner && owner->m_respawnTileIndex >= 0 ? map->GetTileByIndex(owner->m_respawnTileIndex) : nullptr;
    // Tested on every call, because the stored index can outlive the checkpoint.
    if (checkpoint && checkpoint->GetVisibleForeground() == kCheckpointItem)
        return checkpoint->GetPixelPos();
    const World* world = map->GetWorld();
    return world ? world->FindDoorPosition("") : CL_Vec2<float>();
}
