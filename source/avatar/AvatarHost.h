// What an avatar's render state asks of the world around it: the clocks, the frame time, the tile
// map, the settings of its animations and the server connection. The game's answers come from the
// application and the session; a record built outside a world (menus, previews) gets neutral ones
// from the same calls (no tile map, nothing sent). Tests install their own host to drive the clocks
// and record what is sent. Game thread only; the installer keeps its host alive until it installs
// another or null.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>

class ArcadeInputComponent;
class ItemInfo;
class AvatarRenderObject;
class NetAvatar;
class NetObjectManager;
class SurfaceAnim;
class WorldRenderer;
class Tile;
class WorldCamera;
class WorldObject;
class WorldTileMap;
struct ZezuUpdatePacket;

class AvatarHost {
public:
    virtual ~AvatarHost() = default;

    // "Now": the tick in ms of the active timing system (the game timer, the system timer while the
    // game timer is paused).
    virtual uint32_t GetNowTick() const;
    virtual uint32_t GetSystemTick() const;
    virtual uint32_t GetGameTick() const;
    // The smoothed frame time in milliseconds.
    virtual int32_t GetDeltaTickMs() const;
    // Milliseconds of the clock as it runs (the performance clock, low 32 bits): the game's clocks take at
    // most 100 ms a frame, this one every stall and long frame whole, as a server's timer does.
    virtual uint32_t GetRunningClockMs() const;
    // The tile map of the current world; null outside a world.
    virtual WorldTileMap* GetTileMap() const;
    // The application's float setting `name` (created as 0.0 when missing); false without an
    // application, and then nothing is created.
    virtual bool ReadAppSetting(const std::string& name, float* value) const;
    // Sends a client action text (message type 2); nothing without a connection.
    virtual void SendAction(const std::string& text);
    // The shared render object of an item, or null when the item has none.
    virtual AvatarRenderObject* GetRenderObject(int32_t itemId);
    // The object that draws worn item `wornItemId` together with the extra item, or null when the pair
    // has none of its own.
    virtual AvatarRenderObject* GetCombinedRenderObject(int32_t wornItemId, int32_t extraItemId);
    // Plays a sound file at a world position (volume by the distance to the camera); nothing outside a
    // game.
    virtual void PlayPositionedSound(CL_Vec2<float> position, const std::string& file);
    // The world's current weather (its base weather when none is set); 0 outside a world.
    virtual int32_t GetWeather() const;
    // How many of the optional particles to show, 0 to 1 (the graphic detail setting).
    virtual float GetParticleAmount() const;
    // Whether the avatar renderer draws the current pass in render `mode`.
    virtual bool IsRenderModeActive(int32_t mode) const;
    // The sound file named by an item's record; empty when the item has none or does not exist.
    std::string GetItemSound(int32_t itemId) const;
    // Whether `avatar` is the local player's.
    virtual bool IsLocalAvatar(const NetAvatar* avatar) const;
    // Plays a music file in place of the game's own music, until StopMusic; nothing outside a game.
    virtual void PlayMusic(const std::string& file);
    virtual void StopMusic();
    // Notes an instrument the avatar at `at` plays: the world plays its music to the local player
    // while it is renewed; nothing outside a world.
    virtual void NoteInstrumentMusic(CL_Vec2<float> at, int32_t itemId);
    // Plays an instrument's note at the music volume times `volume`; nothing outside a game.
    virtual void PlayNote(const std::string& file, float volume);
    // An item's icon flying from `from` to `to` in the world (an item placed on a tile); nothing
    // outside a game.
    virtual void AddFlyingItem(int32_t itemId, CL_Vec2<float> from, CL_Vec2<float> to);
    // Whether the item plants like a seed (a planter when the seed it holds does); outside a game,
    // items of the seed type.
    virtual bool IsSeedItem(const ItemInfo* item) const;
    // The world renderer's bob offset, by which bobbing floors and the avatars on them move; zero
    // outside a world.
    virtual CL_Vec2<float> GetWorldBobOffset() const;
    // The date the server last sent (month 1..12, day of the month); (0, 0) outside a game or before
    // the server sent one.
    virtual std::pair<int32_t, int32_t> GetServerDate() const;
    // A game is running (its logic exists), whether or not the server has sent a date yet.
    virtual bool HasGameLogic() const;
    // The holiday the server's hello named ("active_holiday"); 0 outside a game.
    virtual int32_t GetActiveHoliday() const;
    // The server's clock in milliseconds: its time at the last world arrival moved on by the local
    // clock since; 0 until a world has brought it.
    virtual uint32_t GetServerClockMs() const;
    // The protocol number the game server announced at logon (0 before one has).
    virtual int32_t GetServerProtocol() const;
    // The world renderer's rainbow counter (degrees of hue it has run through); 0 outside a world.
    virtual float GetRainbowCounter() const;
    // The avatar renderer's colour of the clothes of the avatar it draws (or drew last).
    virtual uint32_t GetClothesColor() const;

    // What the networked avatars ask besides: the local player's avatar (null while there is none),
    // whether a world rectangle is in the camera's view with enough detail to move through tiles,
    // and the records they send to the server (the state packet reliably or not, every other
    // record reliably, tile change and activation requests through the game logic's own rules).
    virtual NetAvatar* GetLocalPlayer() const;
    virtual NetObjectManager* GetNetObjects() const;
    // Whether a modal menu (a server dialog, the store, the pause menu, ...) is open.
    virtual bool IsModalMenuOpen() const;
    // The ad impressions counted since the last call, for the local player's state packet.
    virtual int32_t TakeAdEventCount();
    // Whether the local player's inventory holds the item.
    virtual bool HasInventoryItem(int32_t itemID) const;
    // Whether the light face item the local player wears shines (fuelled by the inventory or by the
    // world's lock); false outside a game.
    virtual bool IsWornLightActive() const;
    virtual bool IsInDetailedView(const CL_Rect<float>& rect) const;
    virtual void SendStatePacket(const ZezuUpdatePacket& packet, bool reliable);
    virtual void SendRecord(const ZezuUpdatePacket& packet);
    // Tells the server that a PvE NPC pushed the local player back (record 43 with the NPC's value).
    virtual void SendPveHitReport(int32_t npcValue, int32_t value);
    virtual void SendTileChangeRequest(const Tile* tile, int32_t item);
    virtual void SendTileActivateRequest(const Tile* tile);
    // The local player touches a dropped object: the game decides whether to ask the server for it.
    virtual void RequestObjectPickup(WorldObject& object);
    // The local player landed on a tile the server wants to hear about (record 46 with `item`).
    virtual void SendTileItemNotice(const Tile* tile, int32_t item);
    // The local player died on its own and waits for the server's respawn: the game notes when the
    // wait began, unless it already has.
    virtual void NoteRespawnWait();
    // A team game score changed: the game picks the team game's leaders again.
    virtual void UpdateTeamLeaders();
    // A punch of the local player leaves the inventory search's text as its placeholder and closes
    // its keyboard.
    virtual void CloseInventorySearchKeyboard();

    // What the overhead labels read: the world's camera and particle sheet (null outside a world),
    // the world's lock tile (null when it has none), whether a team game is on and the item selected
    // in the local player's inventory (0 for none).
    virtual WorldCamera* GetCamera() const;
    // The world's renderer; none outside a world (menus, previews).
    virtual WorldRenderer* GetWorldRenderer() const;
    virtual SurfaceAnim* GetParticleSheet() const;
    // The game logic's game mode (12 shows the star orbits of the mode's players); 0 outside a game.
    virtual int32_t GetGameMode() const;
    // How far the see-hidden view has faded in (above 0 while the local player wears a see-hidden
    // face item); 0 without an application.
    virtual float GetSeeHiddenFade() const;
    virtual const Tile* GetWorldLockTile() const;
    virtual bool IsTeamGameActive() const;
    virtual int32_t GetSelectedItem() const;

    // What entering a door and being released touch of the screen: whether the pause menu is open,
    // the camera's zoom run (to `zoom` over `durationMs`), the server dialog, the loading message.
    virtual bool IsPauseMenuOpen() const;
    virtual void ZoomCamera(float zoom, uint32_t durationMs);
    virtual void CloseServerDialog();
    virtual void ShowLoadingMessage(const std::string& text);
    virtual void KillLoadingMessage();

    // The arcade input whose held directions walk the local player; null before the input menu
    // exists.
    virtual ArcadeInputComponent* GetArcadeInput() const;

    // What the local player's tile overlays and pull read: its reach around its rectangle in pixels
    // (two tiles outside a game), the item a selected planter is loaded with (0 for none) and the
    // world renderer's switched-on pull tiles by index (none outside a world).
    virtual float GetReachPixels() const;
    virtual int32_t GetPlanterItem() const;
    virtual const std::set<uint16_t>& GetPullTiles() const;
};

// The installed host, or the game's when none is installed.
AvatarHost& GetAvatarHost();
// Null puts back the game's host.
void SetAvatarHost(AvatarHost* host);
