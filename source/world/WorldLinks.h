// Where the world model finds the subsystems around it: the game session (always present, a
// do-nothing one until the game logic installs its own), the world renderer's side (null outside
// a world) and the local player (null while there is none). Game thread only; the installer keeps
// the object alive until it installs another or null.
#pragma once

class ILocalPlayer;
class IWorldSession;
class IWorldView;
class Tile;
class WorldTileMap;

IWorldSession& GetWorldSession();
IWorldView* GetWorldView();
ILocalPlayer* GetLocalPlayerLink();

// Null puts back the do-nothing session.
void SetWorldSession(IWorldSession* session);
void SetWorldView(IWorldView* view);
void SetLocalPlayerLink(ILocalPlayer* player);

// The tile under the centre of the local player's box, or null.
Tile* GetTileUnderAvatar(const ILocalPlayer& player, WorldTileMap& map);
// Whether the local player stands on the tile that keeps robots and their shots from touching it.
bool IsOnNoTouchTile(const ILocalPlayer& player, WorldTileMap& map);
