// The avatar lab's stand-in for the world around an avatar's render state: clocks that move only
// when the test moves them (the active, system and game ticks independently, and the frame time),
// application settings the test fills, the tile map the test hands in, and a log of the client
// actions that would have been sent and the sounds that would have played, the render objects the
// test hands out by item id and the render modes it switches on; for the networked avatars, the
// local player, registry, inventory and camera view the test sets, and the records that would have
// gone to the server; for the overhead labels, the camera, sheet, lock tile and selection it sets;
// for door entries, the pause menu and what was asked of the screen; the arcade input it hands in.
// Installed for as long as it lives.
#pragma once

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderTypes.h"
#include "session/ZezuUpdatePacket.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class AvatarLabHost : public AvatarHost {
public:
    AvatarLabHost() { SetAvatarHost(this); }
    ~AvatarLabHost() override { SetAvatarHost(nullptr); }
    AvatarLabHost(const AvatarLabHost&) = delete;
    AvatarLabHost& operator=(const AvatarLabHost&) = delete;

    uint32_t GetNowTick() const override { return nowTick; }
    uint32_t GetSystemTick() const override { return systemTick; }
    uint32_t GetGameTick() const override { return gameTick; }
    int32_t GetDeltaTickMs() const override { return deltaMs; }
    uint32_t GetRunningClockMs() const override { return systemTick; }
    WorldTileMap* GetTileMap() const override { return tileMap; }
    bool ReadAppSetting(const std::string& name, float* value) const override;
    void SendAction(const std::string& text) override { sentActions.push_back(text); }
    AvatarRenderObject* GetRenderObject(int32_t itemId) override;
    AvatarRenderObject* GetCombinedRenderObject(int32_t wornItemId, int32_t extraItemId) override;
    void PlayPositionedSound(CL_Vec2<float> position, const std::string& file) override
    {
        sounds.push_back({position, file});
    }
    bool IsRenderModeActive(int32_t mode) const override { return renderModes.count(mode) != 0; }
    int32_t GetWeather() const override { return weather; }
    float GetParticleAmount() const override { return particleAmount; }
    bool IsLocalAvatar(const NetAvatar* avatar) const override { return avatar != nullptr && avatar == localAvatar; }
    void PlayMusic(const std::string& file) override { musicCalls.push_back("play " + file); }
    void StopMusic() override { musicCalls.push_back("stop"); }
    void NoteInstrumentMusic(CL_Vec2<float> at, int32_t itemId) override { musicSources.push_back({at, itemId}); }
    void PlayNote(const std::string& file, float volume) override
    {
        notes.push_back(file);
        noteVolumes.push_back(volume);
    }
    float GetRainbowCounter() const override { return rainbowCounter; }
    CL_Vec2<float> GetWorldBobOffset() const override { return worldBobOffset; }
    void AddFlyingItem(int32_t itemId, CL_Vec2<float> from, CL_Vec2<float> to) override
    {
        flyingItems.push_back({itemId, from, to});
    }
    uint32_t GetClothesColor() const override { return clothesColor; }
    NetAvatar* GetLocalPlayer() const override { return const_cast<NetAvatar*>(localAvatar); }
    NetObjectManager* GetNetObjects() const override { return netObjects; }
    bool IsModalMenuOpen() const override { return modalMenuOpen; }
    bool HasInventoryItem(int32_t itemID) const override { return inventory.count(itemID) != 0; }
    bool IsWornLightActive() const override { return wornLightActive; }
    std::pair<int32_t, int32_t> GetServerDate() const override { return serverDate; }
    bool HasGameLogic() const override { return gameLogic; }
    int32_t GetActiveHoliday() const override { return activeHoliday; }
    bool IsInDetailedView(const CL_Rect<float>& rect) const override { return viewRect && viewRect->Overlaps(rect); }
    void SendStatePacket(const ZezuUpdatePacket& packet, bool reliable) override
    {
        sentStatePackets.push_back({packet, reliable});
    }
    void SendRecord(const ZezuUpdatePacket& packet) override { sentRecords.push_back(packet); }
    void SendPveHitReport(int32_t npcValue, int32_t value) override { pveHitReports.push_back({npcValue, value}); }
    void SendTileChangeRequest(const Tile* tile, int32_t item) override;
    void SendTileActivateRequest(const Tile* tile) override;
    WorldCamera* GetCamera() const override { return camera; }
    WorldRenderer* GetWorldRenderer() const override { return worldRenderer; }
    SurfaceAnim* GetParticleSheet() const override { return particleSheet; }
    int32_t GetGameMode() const override { return gameMode; }
    float GetSeeHiddenFade() const override { return seeHiddenFade; }
    const Tile* GetWorldLockTile() const override { return worldLockTile; }
    bool IsTeamGameActive() const override { return teamGameActive; }
    int32_t GetSelectedItem() const override { return selectedItem; }
    bool IsPauseMenuOpen() const override { return pauseMenuOpen; }
    void ZoomCamera(float zoom, uint32_t durationMs) override { zoomRuns.push_back({zoom, durationMs}); }
    void CloseServerDialog() override { screenCalls.push_back("close dialog"); }
    void ShowLoadingMessage(const std::string& text) override { screenCalls.push_back("loading " + text); }
    void KillLoadingMessage() override { screenCalls.push_back("kill loading"); }
    ArcadeInputComponent* GetArcadeInput() const override { return arcadeInput; }
    float GetReachPixels() const override { return reachPixels; }
    int32_t GetPlanterItem() const override { return planterItem; }
    const std::set<uint16_t>& GetPullTiles() const override { return pullTiles; }
    void RequestObjectPickup(WorldObject& object) override;
    void SendTileItemNotice(const Tile* tile, int32_t item) override;
    void NoteRespawnWait() override { ++respawnWaitNotes; }
    void UpdateTeamLeaders() override { ++leaderUpdates; }
    void CloseInventorySearchKeyboard() override { ++searchKeyboardCloses; }

    // Moves all three ticks by `ms` and makes it the frame time.
    void Advance(uint32_t ms);

    uint32_t nowTick = 0;
    uint32_t systemTick = 0;
    uint32_t gameTick = 0;
    int32_t deltaMs = 16;
    WorldTileMap* tileMap = nullptr;
    // Without an application no setting can be read (and none is created).
    bool hasApp = false;
    // Settings read while `hasApp` is set; a missing one reads 0 and is created, as the
    // application's are.
    mutable std::map<std::string, float> settings;
    std::vector<std::string> sentActions;
    struct Sound {
        CL_Vec2<float> position;
        std::string file;
    };
    std::vector<Sound> sounds;
    // "play <file>" and "stop", in order.
    std::vector<std::string> musicCalls;
    // The instruments noted as music sources, in order.
    struct MusicSource {
        CL_Vec2<float> at;
        int32_t item = 0;
    };
    std::vector<MusicSource> musicSources;
    // The instruments' note files played, in order.
    std::vector<std::string> notes;
    std::vector<float> noteVolumes;
    std::set<int32_t> renderModes;
    int32_t weather = 0;
    float particleAmount = 1.0f;
    // The render objects by item id, and by (worn item, extra item) for combined ones; not owned.
    std::map<int32_t, AvatarRenderObject*> renderObjects;
    std::map<std::pair<int32_t, int32_t>, AvatarRenderObject*> combinedObjects;
    const NetAvatar* localAvatar = nullptr;
    float rainbowCounter = 0.0f;
    CL_Vec2<float> worldBobOffset;
    // The item icons sent flying, in order.
    struct FlyingItem {
        int32_t item = 0;
        CL_Vec2<float> from;
        CL_Vec2<float> to;
    };
    std::vector<FlyingItem> flyingItems;
    uint32_t clothesColor = 0xFFFFFFFF;
    bool wornLightActive = false;
    // (month, day).
    std::pair<int32_t, int32_t> serverDate;
    // Whether a game is taken to run (the date is then the server's, month 0 before it sent one).
    bool gameLogic = true;
    int32_t activeHoliday = 0;

    // What the networked avatars asked for.
    NetObjectManager* netObjects = nullptr;
    bool modalMenuOpen = false;
    std::set<int32_t> inventory;
    // The camera's view; none: every avatar is off screen.
    std::optional<CL_Rect<float>> viewRect;
    struct StatePacket {
        ZezuUpdatePacket packet;
        bool reliable = false;
    };
    std::vector<StatePacket> sentStatePackets;
    std::vector<ZezuUpdatePacket> sentRecords;
    // The PvE hit reports: the NPC's value and the second value.
    std::vector<std::pair<int32_t, int32_t>> pveHitReports;
    struct TileRequest {
        int32_t x = 0;
        int32_t y = 0;
        // The item put or punched with; -1 for an activation.
        int32_t item = -1;
    };
    std::vector<TileRequest> tileRequests;
    // The object ids of the dropped objects the local player asked to collect, in order.
    std::vector<uint32_t> pickupRequests;
    // The tile notices sent: the tile and the item named.
    std::vector<TileRequest> tileItemNotices;
    int respawnWaitNotes = 0;
    int leaderUpdates = 0;
    int searchKeyboardCloses = 0;

    // What the overhead labels read; not owned.
    WorldCamera* camera = nullptr;
    // None: no world around the avatars.
    WorldRenderer* worldRenderer = nullptr;
    SurfaceAnim* particleSheet = nullptr;
    int32_t gameMode = 0;
    float seeHiddenFade = 0.0f;
    const Tile* worldLockTile = nullptr;
    bool teamGameActive = false;
    int32_t selectedItem = 0;

    // The screen around a door entry: the pause menu the test opens, the zoom runs asked for, and
    // the dialog closes and loading messages shown or faded, in order.
    bool pauseMenuOpen = false;
    std::vector<std::pair<float, uint32_t>> zoomRuns;
    std::vector<std::string> screenCalls;
    // The held directions of the input menu; none: the controller keeps them on the avatar alone.
    ArcadeInputComponent* arcadeInput = nullptr;

    // What the local player's tile overlays and pull read: its reach in pixels, the item the selected
    // planter holds and the switched-on pull tiles.
    float reachPixels = 64.0f;
    int32_t planterItem = 0;
    std::set<uint16_t> pullTiles;
};

}  // namespace testsupport
