// Draws one world: its background, its tiles in several layers, shadows, dropped objects, water and
// fire, robots, the world's particles and the server's tile highlight, and runs the per-frame clocks
// the tile drawing reads (flicker, rainbow hue, one-second and short ticks) and the ambient music of
// the nearest music source. The game logic makes one for every world that arrives, updates it every frame and
// draws it every frame through its camera.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "engine/renderer/MersenneTwister.h"
#include "engine/renderer/RenderBatcher.h"
#include "source/store/WorldAdRects.h"
#include "source/world/IWorldBackground.h"
#include "source/world/IWorldView.h"
#include "source/world/NoteSequencer.h"
#include "source/world/OutlineLists.h"
#include "source/world/ItemLocator.h"
#include "source/world/RobotList.h"
#include "source/world/RobotShotList.h"
#include "source/world/SteamManager.h"
#include "source/world/TileBoundEffectPool.h"
#include "source/world/TileHighlight.h"
#include "source/world/TileLabelFlags.h"
#include "source/world/WorldTimers.h"
#include "source/world/WorldCamera.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AvatarData;
class AvatarRenderData;
class Background_Mascot;
class GameParticleAvatarDrawer;
class ILocalPlayer;
class ISurfaceFrameDrawer;
class ItemInfo;
class NetObjectManager;
class ParticleManager;
class SurfaceAnim;
struct SilkwormRecord;
class Tile;
struct TileDraw;
struct TreeDrawing;
class TileSheetManager;
class World;
class WorldObject;
class WorldCameraFrameDrawer;
class WorldTileMap;

// Draws the pets of every pet battle at one stage of the world drawing: flag 1 with pass 0 for their
// shadows in the shadow block, then flag 0 with pass 2 (bench pets) before the avatars' bodies and
// flag 0 with pass 1 (active pets) after them.
using WorldPetDrawer = void (*)(int32_t flag, int32_t pass);
// Draws the avatar overlay stage: over the world after the tile highlight, before the avatars' labels.
using WorldAvatarOverlayDrawer = void (*)();

class WorldRenderer : public IWorldView {
public:
    // The colour shadows are drawn in (black at half alpha).
    static constexpr uint32_t kShadowColor = 0x00000080;

    WorldRenderer();
    ~WorldRenderer() override;
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    WorldCamera* GetCamera() { return &m_camera; }
    // The steam pulses the server's steam tile records start.
    SteamManager* GetSteamManager() { return &m_steam; }
    // The world's song of note blocks, its clock run by the update.
    NoteSequencer& GetNoteSequencer() { return m_noteSequencer; }
    // The world's particles: made with the renderer, drawn through its camera, gone with it.
    ParticleManager* GetParticleManager() const { return m_pParticles.get(); }
    // The render record the tile figures (mannequins, avatar displays) are dressed and drawn in.
    AvatarRenderData& GetMannequinData() { return *m_pMannequin; }
    WorldTileMap* GetTileMap();
    // Also gives the world's command tiles their robots.
    void SetWorld(World* world);
    World* GetWorld() const { return m_pWorld; }

    // Once per frame before the draw: clocks, camera, background and the tile clocks.
    void Update(const CL_Vec2<float>& viewSize, const CL_Vec2<float>& zoom);
    // Once per frame: every pass in its order; `origin` is the view's top-left corner on screen.
    void Draw(const CL_Vec2<float>& origin);
    void DrawBackground();

    // The background drawn behind the world: made for a background id by the installed maker
    // (SetWorldBackgroundMaker). Asking again for the current id only refreshes the background;
    // while the lock is set no other id is taken.
    void SelectBackground(int32_t id);
    void SelectBackgroundForWeather();
    // While locked, SelectBackground keeps the current background (a pet battle's arena).
    void SetBackgroundLock(bool locked) { m_bBackgroundLock = locked; }
    // The game logic hands over the pet battles' drawing; null draws no pets.
    void SetPetDrawer(WorldPetDrawer drawer) { m_petDrawer = drawer; }
    // The game logic hands over the avatar overlays (the battles' bars and HUD); null draws none.
    void SetAvatarOverlayDrawer(WorldAvatarOverlayDrawer drawer) { m_avatarOverlayDrawer = drawer; }
    void SetBackground(std::unique_ptr<IWorldBackground> background) { m_pBackground = std::move(background); }
    IWorldBackground* GetBackground() const { return m_pBackground.get(); }
    // Hands the mascot background the settings tile of item 6280 and the items packed into the
    // world lock's extra word; nothing without either (or without a mascot).
    void ApplyMascotSettings(Background_Mascot* mascot);
    // The local player's guild changed: a mascot background takes the lock's items and settings again.
    void RefreshMascotBackground();
    // Right after the world was read: the lock cleared, the ad channels paused, the background of its
    // weather, its robots and its ad boards.
    void OnWorldLoaded();
    // The world's ad boards built again from its ad-board tiles, each with a channel of its shape.
    void RefreshAdPlacements() override;
    const std::vector<WorldAdRect>& GetAdPlacements() const { return m_adPlacements; }

    // Music of avatars' clothing, renewed every frame while it plays; silent 1.5 s after the last.
    void SetPositionalMusic(float x, float y, int32_t itemId);
    void ClearMusicTrack() { m_musicTrack.clear(); }
    const std::string& GetMusicTrack() const { return m_musicTrack; }
    // Tiles whose visible foreground is item 974 with a running timer.
    void CountRunningItem974Tiles();
    int32_t GetRunningItem974Count() const { return m_runningItem974Count; }

    // Tiles drawn with another item in their empty foreground (the carried-block preview).
    void AddOverrideTile(Tile* tile, int32_t itemId);
    void RemoveOverrideTile(Tile* tile);
    bool IsOverrideTile(const Tile* tile) const;

    // False only while the world lock hides backgrounds of item type 28 (its extra's flag 0x20).
    bool IsLockBackgroundShown() const;

    // What the world model asks of the renderer (see IWorldView). Effects and emitters go to the
    // renderer's particle manager, placed and removed tiles of moving items to its pool.
    bool IsTileOverridden(const Tile* tile) const override { return IsOverrideTile(tile); }
    void AddTileEffect(int32_t x, int32_t y) override { m_tileEffects.OnTilePlaced(x, y); }
    void DropTileEffect(int32_t x, int32_t y) override { m_tileEffects.OnTileRemoved(x, y); }
    void SpawnEffect(int32_t effect, CL_Vec2<float> position, float a, float b, int32_t c, int32_t d) override;
    int32_t StartEmitter(int32_t type, CL_Vec2<float> position, int32_t setupValue) override;
    void MoveTaggedParticles(int32_t tag, float dx, float dy) override;
    void DrawSurfaceFrame(SurfaceAnim* surface, int32_t frameX, int32_t frameY, CL_Vec2<float> position,
                          CL_Vec2<float> scale, uint32_t alignment, uint32_t color, float rotation,
                          bool flipX) override;
    SurfaceAnim* GetItemSurface(int32_t itemId) override;
    SurfaceAnim* GetParticleSurface() override;
    int32_t GetFishMaxWeight(int32_t itemId) const override { return GetPerfectWeight(itemId); }
    RobotList* GetRobotList() override { return &m_robots; }
    RobotShotList* GetRobotShots() override { return &m_movingSprites; }

    // The passes of the draw.
    void DrawTileBackgrounds(const std::vector<Tile*>& tiles);
    void DrawShadows(const std::vector<Tile*>& tiles);
    void DrawTreeShadow(Tile* tile, uint32_t color);
    void DrawTilePass(const std::vector<Tile*>& tiles, int32_t pass);
    void DrawTree(Tile* tile);
    // A tree at a world point, through `drawer` (world positions) when given, else batched with the
    // tiles.
    void DrawTree(const TreeDrawing& tree, ISurfaceFrameDrawer* drawer);
    void DrawLiquids(const std::vector<Tile*>& tiles);
    // Shades the tiles of fading backgrounds by last frame's fade, then keeps this frame's.
    void DrawDarkness(const std::vector<Tile*>& tiles);
    // Linked tiles fire particle beams at each other: round their loop in groups of four, else
    // at a random partner.
    void UpdateLinkBeams();
    // Edges along the border of every lock's area among the tiles.
    void DrawLockOutlines(const std::vector<Tile*>& tiles);
    // The range, row and column outlines; built on first use and whenever the tile map is another.
    void DrawRangeOutlines();
    // The game logic calls it when a tile of item 6142 or 9270 comes, goes or changes.
    void RebuildRangeOutlines();
    const OutlineLists& GetOutlineLists() const { return m_outlines; }
    void DrawRowOutlines(const std::vector<OutlineEntry>& list, uint32_t color, SurfaceAnim* sheet);
    void DrawColumnOutlines(const std::vector<OutlineEntry>& list, uint32_t color, SurfaceAnim* sheet);
    // The light step of the late tile pass: lights lower the darkness of the fading backgrounds they
    // can see, while the fade override is below 0.
    void ApplyTileLights(const std::vector<Tile*>& tiles);
    bool CanLightReach(Tile* light, Tile* target, float radius, float* distanceOut);
    // Whether no solid tile stands between two world points, tested every 16 pixels.
    bool IsLineClear(CL_Vec2<float> from, CL_Vec2<float> to);
    // Whether a line runs clear from one corner of `box`, 1 pixel inside it, to the same corner of
    // the tile whose top-left pixel is `tile`.
    bool IsCornerLineClear(const CL_Rect<float>& box, CL_Vec2<float> tile);
    // Whether the tile sheds light on the fading backgrounds around it.
    static bool IsLightTile(const Tile& tile);
    // This frame's darkness of a fading background: last frame's smoothed with its fading
    // neighbours and risen by 0.1, cleared on lights and lowered where the local player sees it.
    // Works only while the fade override is below 0 (about every 0.1 s), and then marks the fades
    // refreshed.
    void UpdateTileFade(Tile* tile);
    // Whether the local player within its sight radius sees the tile past solid tiles;
    // `distanceOut` gets the pixels from the player's top-left corner to the tile's.
    bool IsTileInSight(const Tile* tile, float* distanceOut);
    // The four tile-effect timers and their tile sets.
    WorldTimers& GetWorldTimers() { return m_worldTimers; }
    // The server's highlighted tile (cell 0 of the overlay) and further tiles (cell 1) until the
    // highlight's expiry.
    void DrawTileHighlight();
    TileHighlight& GetTileHighlight() { return m_tileHighlight; }
    // The server's item search; the game logic starts it from its locator record and the local
    // player's state reset stops it (Start(false)).
    ItemLocator& GetItemLocator() { return m_itemLocator; }
    // The items shown moving inside their tiles.
    TileBoundEffectPool& GetTileEffects() { return m_tileEffects; }
    // Marks the searched target or points at it, and stops the search when it is over.
    void UpdateItemLocator();
    // "The target you were scanning no longer exists." over the local player.
    void ReportLocatorTargetLost();
    void DrawDroppedObjectShadows() { DrawDroppedObjectLayer(true); }
    void DrawDroppedObjects() { DrawDroppedObjectLayer(false); }
    // An item as a small picture at world point `position` + `offset`: dropped objects and their
    // shadows, fruit on trees. `color` 0 keeps the item's colours, any other tints every layer.
    // `offset` may move (the shimmer of a shadow); `object` may be null (no hiding, no label).
    void DrawWorldItem(int32_t itemId, const CL_Vec2<float>& position, CL_Vec2<float>& offset, uint8_t objectFlags,
                       float scale, bool asFruit, uint32_t color, WorldObject* object, bool shadow, bool tilted,
                       bool withBox);

    // One layer of one tile at screen point `position` (moved in place for wobbling items).
    // `color` 0 lets the tile choose its colour; `tile` null draws the filler cell `cell`.
    void DrawTile(uint16_t item, int32_t cell, CL_Vec2<float>& position, uint32_t color, Tile* tile,
                  bool isBackground, bool isLatePass);
    // The gadgets the tile drawing hands particular items to. The number tile counts with the system
    // tick (value 1) or shows the number of its second text (value 2).
    void DrawNumberTile(Tile* tile, SurfaceAnim* sheet, CL_Vec2<float> position, bool flip, uint32_t color);
    // Item 10192: its eyes look at the first avatar within five and a half tiles.
    void DrawWatchingTile(SurfaceAnim* sheet, Tile* tile, const ItemInfo& item, CL_Vec2<float> position, bool flip,
                          uint32_t color);
    // The server's time of day on a 12-hour dial; (x, y) the tile's top-left on screen.
    void DrawWallClock(float x, float y, float width, float height);
    void DrawSmallClock(float x, float y, float width, float height);
    // Points at value x 18 degrees, or spins with the game tick for values above 20.
    void DrawDialPointer(float x, float y, int32_t value);
    // The level marks of item 5814, then the items its extra word names, the second one smaller.
    void DrawItemHolderOverlay(Tile* tile, CL_Vec2<float> position, uint32_t color);
    // Tiles of visual type 46 join the emitter tile set while switched on and leave it when off.
    void TrackEmitterTile(Tile* tile, const ItemInfo& item);
    // The creature of a tile of item 3316 (its extra of type 31), at the tile's world centre.
    void DrawCreatureTile(CL_Vec2<float> centre, uint32_t color, Tile* tile);
    // The creature at world point `position` (moved down 16 pixels, and jittered for the glowing
    // copy); `color` 0 for its own colours; `speed` below 0 to walk at the pace of its age.
    void DrawCreature(CL_Vec2<float>& position, uint32_t color, uint8_t flags, uint32_t age,
                      const SilkwormRecord* record, uint8_t kind, float scale, float speed, bool half, bool extra);

    // The sheet cell of a tile's layer; plays the sounds and sets the flags of stateful tiles.
    int32_t GetTileCell(Tile* tile, bool background);
    // The same when the caller already has the layer item's sheet: `columns` are its frames across.
    int32_t GetTileCell(Tile* tile, bool background, int32_t columns);
    // Spread type 6: one of four cells per tile index, the same every time.
    static int32_t GetSpreadVariant(uint16_t index);

    // The item sheets tiles draw from: the App's manager, or the caller's.
    void SetTileSheetManager(TileSheetManager* sheets);
    // Frames across the item's sheet; 0 without one.
    int32_t GetSheetColumns(uint16_t item);

    // Where the world is drawn from: the sheets the constructor loaded (null when missing).
    SurfaceAnim* GetPageOneSheet() const { return m_pPageOneSheet; }

    // Clocks and levels the tile drawing reads.
    float m_wavePhase = 0.0f;
    float m_runningSeconds = 0.0f;
    int32_t m_flickerLevel = 200;
    float m_rainbowHue = 0.0f;
    bool m_bOneSecondTick = false;
    bool m_bShortTick = false;
    float m_fadeOverride = 0.0f;
    bool m_bFadeRefreshed = false;
    CL_Vec2<float> m_wobbleOffset{0.0f, 0.0f};
    int32_t m_lockAccessLevel = 0;
    bool m_bFillerFlag = false;
    Tile* m_pRandomTile = nullptr;
    float m_randomTileCountdown = 0.0f;
    float m_musicDistance = 0.0f;
    int32_t m_currentBackgroundId = 23;
    bool m_bBackgroundLock = false;

private:
    void LoadSheets();
    // The searched item's point in the world (ItemLocatorUpdate.cpp); false when the target is gone.
    bool FindLocatorTarget(CL_Vec2<float> player, CL_Vec2<float>* target);
    void StopItemLocator();
    // The arrow at the edge of the square of `halfSide` around the player, towards `target` (screen).
    void DrawLocatorArrow(CL_Vec2<float> player, CL_Vec2<float> target, float halfSide);
    void UpdateClocks(float seconds);
    void UpdateFlicker();
    void UpdateRandomTile(float seconds);
    void ComputeLockAccessLevel();
    void DrawPets(int32_t flag, int32_t pass) const;
    void DrawShadowBlock(const std::vector<Tile*>& tiles, NetObjectManager* objects);
    void UpdateAmbientMusic(const std::string& previousTrack);
    void DrawDroppedObjectLayer(bool shadow);
    void DrawTileShadowLayers(Tile* tile);
    void DrawCrack(Tile& tile, CL_Vec2<float> p);
    // Pass 0's effects of the update's periodic ticks; true for a marker tile, which shows nothing else.
    bool EmitPeriodicTileEffects(const Tile& tile);
    void DrawDamageMark(const Tile& tile, CL_Vec2<float> p, float health);
    void DrawHitEffect(const Tile& tile, CL_Vec2<float> p);
    static bool HasDarkenedTiles(const std::vector<Tile*>& tiles);
    void FireLinkBeam(const Tile& from, const Tile& to);
    void DrawOutlineEdge(SurfaceAnim* sheet, const Tile& tile, int32_t side, uint32_t color);
    // The edges of a row or column outline list; `sideCaps` is the cap an end side needs (0 for a
    // long side, drawn always).
    void DrawLineOutlines(const std::vector<OutlineEntry>& list, uint32_t color, SurfaceAnim* sheet,
                          const uint8_t sideCaps[4]);
    // The water sheet of the tile's item: dark blue and green waters while their tile is on.
    SurfaceAnim* GetWaterSheet(const Tile& tile) const;
    // The Blocks filler's cell before the per-tile variant of spread type 6.
    int32_t GetFillerCell(int32_t blockItem) const;
    void DrawItemLabel(const ItemInfo& item, const WorldObject& object, const CL_Vec2<float>& at);
    // Recomputes the neighbour codes of the tile and the 3 x 3 block around it.
    void RefreshNeighbourCells(Tile* tile);
    // The frame-list, attachment and item rules of GetTileCell.
    int32_t GetBaseCell(const Tile& tile, const ItemInfo& item, int32_t code, int32_t columns) const;
    int32_t ApplyAttachment(Tile& tile, const ItemInfo& item, int32_t cell, bool background);
    int32_t ApplyBackgroundRules(Tile& tile, const ItemInfo& item, int32_t cell);
    // `decided` is set when the rule's cell is final (no common ending).
    int32_t ApplyForegroundRules(Tile& tile, const ItemInfo& item, int32_t cell, int32_t columns, bool* decided);
    int32_t ApplyForegroundTypeRule(Tile& tile, const ItemInfo& item, int32_t cell, int32_t columns, bool* decided);
    // The type-122 rule: switches that blink while on, or play a frame list on or off; `columns`
    // 0 without a sheet.
    int32_t GetSwitchedItemCell(Tile& tile, const ItemInfo& item, int32_t columns, int32_t cell,
                                const ILocalPlayer* player);
    int32_t ApplyCommonEnding(Tile& tile, const ItemInfo& item, int32_t cell, int32_t columns) const;
    // Visual type 44: the cell's source moves down through the sheet over the item's period, drawn
    // additively.
    void DrawScrollingLight(SurfaceAnim* sheet, int32_t cell, const CL_Vec2<float>& position, uint32_t color,
                            int32_t period);
    void OfferMusicTile(const Tile& tile, const ItemInfo& item);
    // The item cases of DrawTile, in the order it tries them; a case that returns true has drawn the
    // tile (or decided it shows nothing).
    void ApplyEarlyItemCases(TileDraw& d);
    bool DrawFlagTile(TileDraw& d);
    bool DrawSheetCellTile(TileDraw& d);
    bool DrawItemCase(TileDraw& d);
    void DrawDeathTrap(TileDraw& d);
    // The die: its blank face, and while its timer runs the outcome the tile rolled (or was made
    // to show, for items 5470 to 5478); false for other tiles.
    bool DrawRollTile(TileDraw& d);
    // Item 10202 glows and sparkles only while an avatar is near.
    void DrawNearAvatarGlow(TileDraw& d);
    bool DrawMachineTile(TileDraw& d);
    // Mannequins and avatar displays dress the mannequin record in the tile's clothes and draw it
    // through the avatar renderer (TileFigures.cpp).
    bool DrawMannequinTile(TileDraw& d);
    void DrawAvatarDisplay(TileDraw& d);
    void PrepareMannequin(const Tile& tile, AvatarData& clothes, bool facingLeft);
    void FinishMannequin();
    bool DrawTeamTile(TileDraw& d);
    bool DrawLatePassMotion(TileDraw& d);
    void ApplyLatePassOffsets(TileDraw& d);
    // The main cell at the draw point (at once over the Blocks scenery), and what stands on it: the
    // carried display block's upper half, the lit cell over background 5258.
    void DrawMainCell(TileDraw& d);
    void PlayPendingTileSound(TileDraw& d);
    // The overlays drawn after the item (TileItemOverlays.cpp).
    void DrawItemOverlays(TileDraw& d);
    void DrawHolderMarks(TileDraw& d);
    void DrawPlanterSeed(TileDraw& d);
    void DrawSeedSparkles(TileDraw& d);
    void DrawIconTile(TileDraw& d);
    void DrawStemOverlay(TileDraw& d);
    void DrawAgingGlow(TileDraw& d);
    // Items of types 69 and 71: the connection cell of item 3260's sheet over the tile.
    void DrawNeighbourOverlay(TileDraw& d);
    // The picture a flag tile names by its label, with `position` moved onto it for the overlays after.
    void DrawLabelFlag(const Tile& tile, CL_Vec2<float>& position, uint32_t color);
    void PlayTileSound(const Tile& tile, const std::string& file) const;
    // The fade stage of DrawTile; true when the tile lies fully dark under the darkness overlay and
    // is not drawn.
    bool ApplyFadeHook(Tile* tile, const ItemInfo& item, uint32_t color, bool isBackground);
    // The colour stage of DrawTile; false when the item is not drawn with this colour at all.
    bool ChooseTileColor(const ItemInfo& item, uint32_t color, const Tile* tile, bool isBackground,
                         uint32_t* chosen) const;

    World* m_pWorld = nullptr;
    TileSheetManager* m_pSheets = nullptr;
    WorldPetDrawer m_petDrawer = nullptr;
    WorldAvatarOverlayDrawer m_avatarOverlayDrawer = nullptr;
    SteamManager m_steam{this};
    NoteSequencer m_noteSequencer;
    OutlineLists m_outlines;
    WorldCamera m_camera;
    std::unique_ptr<IWorldBackground> m_pBackground;
    // Declared after the camera and the two drawers the manager draws through, so it goes first.
    std::unique_ptr<WorldCameraFrameDrawer> m_pParticleFrameDrawer;
    std::unique_ptr<GameParticleAvatarDrawer> m_pParticleAvatarDrawer;
    std::unique_ptr<ParticleManager> m_pParticles;
    // The figure of mannequins and avatar displays, one record for all of them.
    std::unique_ptr<AvatarRenderData> m_pMannequin;

    SurfaceAnim* m_pSpecialCrackSheet = nullptr;
    SurfaceAnim* m_pCrackSheet = nullptr;
    SurfaceAnim* m_pNumberSheet = nullptr;
    SurfaceAnim* m_pWaterSheet = nullptr;
    SurfaceAnim* m_pFireSheet = nullptr;
    SurfaceAnim* m_pDarkBlueWaterSheet = nullptr;
    SurfaceAnim* m_pGreenWaterSheet = nullptr;
    SurfaceAnim* m_pRainbowSheet = nullptr;
    SurfaceAnim* m_pPageOneSheet = nullptr;
    SurfaceAnim* m_pChemicalColorSheet = nullptr;
    SurfaceAnim* m_pLockOutlineSheet = nullptr;
    SurfaceAnim* m_pVendOutlineSheet = nullptr;
    SurfaceAnim* m_pPickupBoxSheet = nullptr;
    SurfaceAnim* m_pCreatureSheet = nullptr;
    SurfaceAnim* m_pParticleSheets[4] = {nullptr, nullptr, nullptr, nullptr};

    std::string m_musicTrack;
    int32_t m_runningItem974Count = 0;
    float m_recountTime = 0.0f;
    float m_oneSecondTime = 0.0f;
    float m_shortTickTime = 0.0f;
    CL_Vec2<float> m_positionalMusicPoint{0.0f, 0.0f};
    int32_t m_positionalMusicItem = 0;
    uint32_t m_positionalMusicExpiry = 0;
    std::vector<Tile*> m_overrideTiles;
    std::vector<WorldAdRect> m_adPlacements;
    RenderBatcher m_fireBatcher;
    RobotList m_robots;
    RobotShotList m_movingSprites;
    TileHighlight m_tileHighlight;
    ItemLocator m_itemLocator;
    TileLabelFlags m_labelFlags;
    // Reseeded per tile by the patterns that must look the same every frame.
    MersenneTwister m_tileRandom;
    TileBoundEffectPool m_tileEffects{*this};
    // Last, so that its timers leave the game's list before anything they reach goes.
    WorldTimers m_worldTimers{*this};
};

// How far the local player sees in the dark, in pixels (whole tiles): from the worn items, at most
// six tiles unless the HAND slot holds item 8962 (ten).
float GetSightRadius();

// A creature's size (0.2 new-born to 1 from a day old) and its walking pace by its age in seconds.
float GetCreatureSize(uint32_t age);
float GetCreaturePace(uint32_t age, bool small, uint8_t kind);

// The earliest time of the next dry tick, shared by every tile of every renderer; back to none.
void ResetNextDryTickTime();
