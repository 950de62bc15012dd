// The world model's links to its neighbours; see WorldLinks.h.
#include "world/WorldLinks.h"

#include "world/ILocalPlayer.h"
#include "world/IWorldSession.h"
#include "world/IWorldView.h"
#include "world/WorldTileMap.h"

namespace {

// Robots and their shots leave a player standing on this item alone.
constexpr int32_t kNoTouchItem = 6;

struct Links {
    IWorldSession* session = nullptr;
    IWorldView* view = nullptr;
    ILocalPlayer* player = nullptr;
};

// Constant-initialised: asked for on every tile lookup of a frame, and valid before any static
// initialiser runs.
constinit Links g_links;

Links& Current() { return g_links; }

}  // namespace

IWorldSession& GetWorldSession()
{
    static IWorldSession doNothing;
    return Current().session != nullptr ? *Current().session : doNothing;
}

IWorldView* GetWorldView() { return Current().view; }

ILocalPlayer* GetLocalPlayerLink() { return Current().player; }

void SetWorldSession(IWorldSession* session) { Current().session = session; }

void SetWorldView(IWorldView* view) { Current().view = view; }

void SetLocalPlayerLink(ILocalPlayer* player) { Current().player = player; }

Tile* GetTileUnderAvatar(const ILocalPlayer& player, WorldTileMap& map) { return map.GetTileAtPixel(player.GetCenter()); }

bool IsOnNoTouchTile(const ILocalPlayer& player, WorldTileMap& map)
{
    const Tile* under = GetTileUnderAvatar(player, map);
    return under != nullptr && under->m_foreground == kNoTouchItem;
}
