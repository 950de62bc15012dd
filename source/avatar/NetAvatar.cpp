// The avatar's construction, wiring, teardown and small queries.
#include "avatar/NetAvatar.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarPacketReceiver.h"
#include "avatar/AvatarPacketSender.h"
#include "avatar/NetAvatarWorldLink.h"
#include "avatar/NetControllerBase.h"
#include "engine/core/EntityComponent.h"
#include "world/Tile.h"
#include "world/World.h"
#include "world/WorldLinks.h"
#include "world/WorldTileMap.h"

#include <cmath>

NetAvatar::NetAvatar()
{
    m_pFunctionComponent->SetName("NetAvatarFunctions");
    // The render state's own update gives the drawing scale its value.
    m_renderData.m_scale = {};
    // The render state answers for its owner from the start (sounds of triggers before the first frame).
    m_renderData.m_pNetAvatar = this;
}

// Members go in reverse order after this: the queues and the controller before the maps and the
// render state, whose going stops every pool emitter started for this avatar (its punch's too).
NetAvatar::~NetAvatar()
{
    // Also when the registry is cleared without a removal: the tile shows its own background again.
    if (m_pDisguiseTile)
        EndDisguise();
    if (m_pWorldLink && GetLocalPlayerLink() == m_pWorldLink.get())
        SetLocalPlayerLink(nullptr);
}

void NetAvatar::AttachController(std::unique_ptr<NetControllerBase> controller)
{
    m_pController = std::move(controller);
    if (!m_pController)
        return;
    m_pController->SetAvatar(this);
    m_pWorldLink = std::make_unique<NetAvatarWorldLink>(*this);
    SetLocalPlayerLink(m_pWorldLink.get());
}

void NetAvatar::AttachReceiver(std::unique_ptr<AvatarPacketReceiver> receiver)
{
    m_pPacketReceiver = std::move(receiver);
    if (m_pPacketReceiver)
        m_pPacketReceiver->SetAvatar(this);
}

void NetAvatar::AttachSender(std::unique_ptr<AvatarPacketSender> sender)
{
    m_pPacketSender = std::move(sender);
    if (m_pPacketSender)
        m_pPacketSender->SetAvatar(this);
}

void NetAvatar::MarkForRemoval()
{
    m_bMarkedForRemoval = true;
    m_renderData.NotifyObjectsOnRemove();
    // The tile it was disguised as shows its own blocks again.
    EndDisguise();
}

CL_Vec2<float> NetAvatar::GetCenter() const
{
    if (m_renderData.m_animState == kAnimDying)
        return m_renderData.m_pos;
    return GetRect().GetCenter();
}

FunctionObject* NetAvatar::GetFunction(const std::string& name) { return m_pFunctionComponent->GetFunction(name); }

Tile* NetAvatar::GetTileAt(int32_t tileX, int32_t tileY) const
{
    WorldTileMap* map = GetTileMap();
    return map ? map->GetTile(tileX, tileY) : nullptr;
}

bool NetAvatar::IsSwitchTileOn() const
{
    WorldTileMap* map = GetTileMap();
    const World* world = map ? map->GetWorld() : nullptr;
    const Tile* tile = world ? world->GetTile4992() : nullptr;
    return tile && (tile->m_flags & TILEFLAG_ON) != 0;
}

Tile* GetTileUnderAvatar(const NetAvatar& avatar)
{
    WorldTileMap* map = GetAvatarHost().GetTileMap();
    return map ? map->GetTileAtPixel(avatar.GetRect().GetCenter()) : nullptr;
}

Tile* GetGroundTileUnderAvatar(const NetAvatar& avatar)
{
    WorldTileMap* map = GetAvatarHost().GetTileMap();
    if (!map)
        return nullptr;
    const CL_Rect<float> rect = avatar.GetRect();
    const float below = rect.bottom + 1.0f;
    Tile* centre = map->GetTileAtPixel({rect.GetCenter().x, below});
    Tile* left = map->GetTileAtPixel({rect.left, below});
    Tile* right = map->GetTileAtPixel({rect.right - 1.0f, below});
    // Solidity for the avatar is decided by its user id, as everywhere else.
    const auto solid = [&](const Tile* tile) { return tile && tile->IsSolidFor(avatar.m_userID, map->GetWorld(), false); };
    if (solid(centre))
        return centre;
    if (solid(left))
        return left;
    if (solid(right))
        return right;
    return centre;
}

CL_Vec2<float> ClipPointToRect(CL_Vec2<float> point, const CL_Rect<float>& rect)
{
    if (point.x > rect.left && point.x < rect.right && point.y > rect.top && point.y < rect.bottom)
        return point;
    const CL_Vec2<float> centre = rect.GetCenter();
    const CL_Vec2<float> d = centre - point;
    const float edgeX = point.x < centre.x ? rect.left : rect.right;
    if (d.x != 0.0f) {
        const float t = (edgeX - point.x) / d.x;
        const float y = point.y + d.y * t;
        if (t >= 0.0f && t <= 1.0f && y >= rect.top && y <= rect.bottom)
            return {edgeX, y};
    }
    const float edgeY = point.y < centre.y ? rect.top : rect.bottom;
    if (d.y != 0.0f) {
        const float t = (edgeY - point.y) / d.y;
        const float x = point.x + d.x * t;
        if (t >= 0.0f && t <= 1.0f && x >= rect.left && x <= rect.right)
            return {x, edgeY};
    }
    return point;
}

void NetAvatar::UpdatePet(float dt)
{
    // The clothes are read every frame: putting the same pet on again changes nothing.
    m_pet.UpdateFromClothes(m_renderData.GetClothes(true), &m_renderData);
    m_pet.Update(&m_renderData, dt);
}

bool NetAvatar::IsActingOnTile(const Tile* tile) const
{
    if (!tile)
        return false;
    const int32_t index = tile->m_index;
    return m_actingOnTiles[0] == index || m_actingOnTiles[1] == index;
}
