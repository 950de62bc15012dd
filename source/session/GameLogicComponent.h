// The game's central component, one for the whole run, on the entity "GameLogic". It owns the
// in-world state (the world and its renderer, the networked objects, the floating texts and HUD
// indicators, the inventory, the item effects, the packet watcher, the trade window, the PvE
// manager), services the connection and fires due timers once per frame, draws the world, keeps the
// small pieces of session state the server sends, dispatches the server's zezu packets and holds the
// server-callable functions in its own VariantDB. Game thread only.
//
// The member functions live in several files by job: GameLogicComponent.cpp (life cycle, frame work,
// accessors), GameLogicZezuDispatch.cpp (received records, pings, senders of records),
// GameLogicFunctionCalls.cpp (function-call records and posted calls), GameLogicFunctions.cpp (the
// registration of the server-callable functions), GameLogicUtilities.cpp (selection, clock,
// dialog checkbox groups) and ClientSettingsActions.cpp (the settings sent as action texts).
#pragma once

#include "engine/core/CL_Vec2.h"
#include "engine/core/EntityComponent.h"
#include "source/avatar/NetObjectManager.h"
#include "source/items/PlayerItems.h"
#include "source/items/TeamGameState.h"
#include "source/particles/EffectManager.h"
#include "source/session/ActivatedTiles.h"
#include "source/session/GameBattleHost.h"
#include "source/session/GameInventoryHost.h"
#include "source/session/GameItemIconHost.h"
#include "source/session/NetMessage.h"
#include "source/session/PacketWatcher.h"
#include "source/session/ServerCallQueue.h"
#include "source/session/SessionPlace.h"
#include "source/world/HudIndicatorManager.h"
#include "source/world/TextManager.h"

#include <boost/signals2/signal.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

class GameWorldSession;
class ItemInfo;
class NetAvatar;
class PveNpcManager;
class Tile;
class TradeMenu;
class Variant;
class VariantList;
class World;
class WorldCamera;
class WorldObject;
class WorldRenderer;
class WorldTileMap;
struct ZezuUpdatePacket;

// The camera lock of a world: locked, set, the lock point handed to the renderer as its fixed
// camera point, and the zoom in multiples of the default zoom.
struct CameraLock {
    uint8_t locked = 0;
    uint8_t set = 0;
    float x = 0.0f;
    float y = 0.0f;
    float zoomX = 1.0f;
    float zoomY = 1.0f;
};

// The event progress bar.
struct ProgressState {
    int32_t current = 0;
    int32_t target = 0;
    int32_t kind = 0;
    uint8_t active = 0;
    int32_t reserved = 0;
    uint8_t visible = 0;
    uint8_t withoutAnimation = 0;
};

// One member of the party panel; id -1 is an empty slot.
struct PartySlot {
    int32_t id = -1;
    std::string name;
    float value = 0.0f;
    float scale = 1.0f;
};

class GameLogicComponent : public EntityComponent {
public:
    static constexpr uint32_t kNetworkWarningDelayMs = 500;
    static constexpr uint32_t kProgressBlinkPeriodMs = 1100;

    GameLogicComponent();
    ~GameLogicComponent() override;

    // Sets up the managers, binds the parent's "pos2d", "scale2d" and "size2d", makes the PvE
    // manager, connects the parent's "OnRender", "OnUpdate" and "OnPinchMod" and registers the
    // server-callable functions.
    void OnAdd(Entity* parent) override;

    // Once per frame, in a fixed order; the connection is serviced before anything of the world moves.
    void OnUpdate(VariantList* list);
    // Draws the world at item 0 of the list plus "pos2d", once the camera has been laid out.
    void OnRender(VariantList* list);

    // Accessors; the world-related ones are null outside a world.
    WorldRenderer* GetWorldRenderer() { return m_pWorldRenderer.get(); }
    WorldCamera* GetWorldCamera();
    WorldTileMap* GetTileMap();
    World* GetWorld() { return m_pWorld.get(); }
    const World* GetWorld() const { return m_pWorld.get(); }
    NetAvatar* GetLocalPlayer() const { return m_pLocalPlayer; }
    // The item in quick slot 0-3.
    int32_t GetQuickSlotItem(int index) const;
    NetObjectManager* GetNetObjectManager() { return &m_netObjectManager; }
    EffectManager* GetEffectManager() { return &m_effectManager; }
    PlayerItems* GetPlayerItems() { return &m_playerItems; }
    HudIndicatorManager* GetHudIndicatorManager() { return &m_hudIndicatorManager; }
    TextManager* GetTextManager() { return &m_textManager; }
    // The bounded queue every delayed call or message a server asks for waits in.
    ServerCallQueue* GetServerCallQueue() { return &m_serverCalls; }
    // Where the session is: the connection and what it shows.
    SessionPlace& GetSessionPlace() { return m_sessionPlace; }
    TeamGameState* GetTeamGameState() { return &m_teamGameState; }
    const ActivatedTiles& GetActivatedTiles() const { return m_activatedTiles; }
    // The tutorial message the world-select menu shows; empty until the server sends one.
    const std::string& GetWorldMenuTutorialMessage() const { return m_worldMenuTutorialMessage; }

    // Zoom and reach.
    float GetMinZoom() const;
    float GetMaxZoom() const { return 8.8f; }
    // Zooms the world view by `delta` within the zoom limits, at once or over 400 ms, and keeps
    // the new zoom in "zoomSave".
    void AdjustZoom(float delta, bool immediate);
    // The limits follow the screen's size: the view's zoom, and the zoom it is on its way to, are
    // held to those of the size now. The player's saved zoom stays as chosen.
    void HoldZoomToLimits();
    float GetPunchRangePixels() const { return static_cast<float>(m_extraPunchRange + 2) * 32.0f; }
    float GetBuildRangePixels() const { return static_cast<float>(m_extraBuildRange + 2) * 32.0f; }

    // Predicates.
    bool IsRecycleMode() const { return m_statusFlag1 != 0; }
    bool GetStatusFlag2() const { return m_statusFlag2 != 0; }
    bool IsTutorialRestricted() const;
    // A seed (item type 19), or a planter (type 112) standing for a seed; false for no item.
    bool IsSeedItem(const ItemInfo* item) const;
    // Item types 18, 22, 23 and 28, or a planter standing for one of them; false for no item.
    bool IsPlacementGroupItem(const ItemInfo* item) const;
    bool IsTrading() const { return m_pTradeMenu != nullptr; }
    // The count of item 6802 times 100 plus the count of item 1486.
    int32_t GetTokenCount() const;

    // Actions.
    void RemoveTouchHandler();
    void CloseTradeMenu();
    void ClearPurchaseReportPending() { m_purchaseReportPending = 0; }
    // The account's unlocks the server granted: the skin colours, the role skins and titles, and the
    // recycle status.
    void ResetAccountFlags();
    // A ZEZU_PVE_HIT record with the two values at +20 and +44.
    void SendPveHitReport(int32_t npcValue, int32_t value);
    void CountTabOpened(const std::string& name);
    std::string GetTabStatisticsText();
    void ClearTabStatistics() { m_tabStatistics.clear(); }
    void UpdateOnlineStatusCheckboxes();
    void UpdateEventsButton();
    void UpdateProgressIconBlink();
    // Plays `file` at a world position, quieter with the distance from the view's centre.
    void PlayPositionedSound(const CL_Vec2<float>& position, std::string file);

    // Received records (one per frame's connection service) and the records the game logic sends.
    void HandleZezuPacket(ZezuUpdatePacket* packet);
    // Sends a 56-byte record without extra data, reliably; a game record only where the server hears it.
    void SendRecord(const ZezuUpdatePacket& packet, ServerMessageFrom from = ServerMessageFrom::kGame);
    void SendPing();
    void RequestPurchaseReport();
    // Sends the stored purchase report when one is pending and a world is shown, then clears the flag.
    void ReportPendingPurchase();
    void SetNetworkWarning(bool show);
    // The player's action or ping went to the server: its answer is awaited (SessionPlace.h).
    void MarkFirstActionTick();
    void SendItemActivateRequest(int32_t itemID);
    void SendTileActivateRequest(const Tile* tile);
    void SendTileStepReport(const Tile* tile, int32_t value);
    // The local player touches a dropped object: asks the server for it once (record 11), when the
    // object lies where the player may take it and the inventory has room; else says why on its tile.
    void OnObjectTouched(WorldObject& object);
    // The local player's request to put `item` at the tile or to punch it (with `withValue`, at
    // strength `value`); in offline mode applied to the world at once instead of sent.
    void SendTileChangeRequest(const Tile* tile, int32_t item, bool withValue, float value);
    void SendWorldNpcAction(uint8_t byte3, uint8_t byte2, uint8_t byte1, const CL_Vec2<float>& first,
                            const CL_Vec2<float>& second, int32_t value40, int32_t value44, int32_t value48);
    void SendPveNpcAction(uint8_t byte3, uint8_t byte2, uint8_t byte1, const CL_Vec2<float>& first,
                          const CL_Vec2<float>& second, int32_t value40, int32_t value44, int32_t value48);
    void SendPetBattleAction(uint8_t byte3, int32_t value44, int32_t netID, int32_t targetNetID, int32_t value48,
                             int32_t value20, int32_t value40);

    // Function calls queued for the game logic itself.
    void PostConsoleMessage(const std::string& text, uint32_t delayMs);
    void PostParticleEffect(uint32_t effectID, const CL_Vec2<float>& position, float a, float b, uint32_t delayMs);
    void PostParticleEffectV2(uint32_t effectID, const CL_Vec2<float>& position, float a, float b, uint32_t delayMs);
    void PostItemEffect(uint32_t kind, int32_t i1, int32_t i2, const CL_Vec2<float>& first, const CL_Vec2<float>& second,
                        int32_t i3, uint32_t delayMs, int32_t netIDValue);

    // Selection, modes and the server clock.
    void SetSelectedItem(int32_t itemID);
    void SetItemPickMode(int32_t mode);
    void SetMusicOverride(bool on) { m_musicOverride = on ? 1 : 0; }
    bool HasMusicOverride() const { return m_musicOverride != 0; }
    bool HasTutorialStateFlag();
    void UpdateCurrencyDisplay();
    int32_t GetServerTimeOfDaySeconds() const;
    void GetServerClock(int32_t* hour, int32_t* minute, int32_t* second, bool* afternoon) const;
    void UpdateDialogCheckboxGroups();
    // The radio-button rule of one checkbox group of a server dialog; the choice is kept per group.
    void EnforceDialogCheckboxGroup(const std::string& dialogName, const std::vector<std::string>& checkboxNames,
                                    const std::string& suffix);

    // The server's action texts (GameLogicGameText.cpp).
    void HandleGameText(const std::string& text);
    // Closes the menus of a session when the connection is lost (GameLogicServerSwitching.cpp).
    void OnDisconnectedCleanup();
    // Starts a new world with its renderer (the given loaded world, else an empty one), keeping the
    // GUI when it replaces another world, and ends one: its networked objects, NPCs, activated tiles
    // and item locator go with it, and without `keepGUI` the world's GUI too.
    void CreateWorld();
    void CreateWorld(std::unique_ptr<World> world);
    void DestroyWorld(bool keepGUI);
    PveNpcManager* GetPveNpcManager() const { return m_pPveNpcManager.get(); }
    // The local player's avatar (owned by the networked-object manager); set by the spawn function.
    void SetLocalPlayer(NetAvatar* avatar) { m_pLocalPlayer = avatar; }

    // The names a server's call reaches on the game logic, in registration order.
    static std::vector<std::string> GetServerFunctionNames();

    // Fired by the world touch component when the local player taps another avatar.
    boost::signals2::signal<void(VariantList*)> AvatarTouchedSignal;

    int32_t m_markedItemID = 0;
    int32_t m_planterSeedID = 0;
    std::array<uint32_t, 2> m_planterValues{};
    int32_t m_compassItemID = 0;
    int32_t m_serverUserValue = 0;
    uint8_t m_fasterLavaCheck = 0;
    uint8_t m_gdprOnce = 0;
    uint8_t m_dialogOpen = 0;
    int32_t m_itemPickMode = 0;
    uint8_t m_offlineMode = 0;
    CameraLock m_cameraLock;
    CameraLock m_nextCameraLock;
    int32_t m_todayDay = 0;
    int32_t m_todayMonth = 0;
    int32_t m_zodiacMode = -1;
    int32_t m_selectedItem = 0;
    uint8_t m_hasAccountID = 0;
    uint8_t m_accountSecured = 0;
    int32_t m_gems = 0;
    int32_t m_eventCurrency = 0;
    uint8_t m_networkWarningShown = 0;
    int32_t m_interfaceHoldDeadline = 0;
    uint8_t m_statusFlag1 = 0;
    uint8_t m_statusFlag2 = 0;
    uint8_t m_musicOverride = 0;
    // In tiles, from the local player's character state.
    int32_t m_extraPunchRange = 0;
    int32_t m_extraBuildRange = 0;
    uint8_t m_purchaseReportPending = 0;
    int32_t m_timeOfDay = 0;
    uint8_t m_timeOfDayKnown = 0;
    uint32_t m_timeOfDayStamp = 0;
    uint32_t m_serverTimeBase = 0;
    uint32_t m_serverTimeStamp = 0;
    int32_t m_serverTimeNow = 0;
    int32_t m_activeHoliday = 0;
    int32_t m_wingWeekDay = 0;
    uint32_t m_serverTick = 0;
    uint32_t m_serverTickStamp = 0;
    uint8_t clashEventActive = 0;
    int32_t m_dialogState = 0;
    uint8_t m_ftueWorldSwitch = 0;
    uint8_t ftueBeginningState = 0;
    uint8_t ftueLastState = 0;
    // The tutorial's share of the inventory panel's height shown above the screen's bottom edge.
    float m_inventoryHeightPercent = 0.0f;
    std::array<uint8_t, 2> m_skinColorFlags{};
    std::array<uint8_t, 12> m_roleFlags{};
    uint32_t m_progressBlinkPeriod = kProgressBlinkPeriodMs;
    uint32_t m_nextProgressBlink = 0;
    ProgressState m_progress;
    std::array<PartySlot, 3> m_partySlots;
    uint8_t m_bigBackpack = 0;
    // The server's "usingIgnoreSeal" switch: a picked-up seal (item 9186) stays out of the inventory.
    uint8_t m_usingIgnoreSeal = 0;
    uint32_t m_onlineStatus = 0;
    // Game tick of the last dialog close; 0 at start.
    uint32_t m_lastDialogCloseTick = 0;
    int32_t m_gameMode = 0;

private:
    using ServerFunction = void (GameLogicComponent::*)(VariantList*);
    struct PacketHandler {
        uint8_t type;
        void (GameLogicComponent::*handle)(ZezuUpdatePacket*);
    };

    // A name and its function; a null function stands for the parent's pinch gesture, which takes its
    // place in the order but is no server's to call.
    struct ServerFunctionEntry {
        const char* name;
        ServerFunction function;
    };
    static std::span<const ServerFunctionEntry> GetServerFunctionTable();
    void RegisterServerFunctions();
    void ConnectServerFunction(const char* name, ServerFunction function);
    // The parent's bound variables; null before OnAdd.
    CL_Vec2<float> GetScale() const;
    // The record of the item a planter stands for; null when the database has none.
    const ItemInfo* GetPlanterSeedItem() const;

    // Records handled here.
    void HandleAvatarStatePacket(ZezuUpdatePacket* packet);
    void HandleActivityStatePacket(ZezuUpdatePacket* packet);
    void HandleCharacterStatePacket(ZezuUpdatePacket* packet);
    void HandleAvatarOptionsPacket(ZezuUpdatePacket* packet);
    void HandlePingPacket(ZezuUpdatePacket* packet);
    void HandleTeamJoinPacket(ZezuUpdatePacket* packet);
    void HandleAvatarWarpPacket(ZezuUpdatePacket* packet);
    void HandleCallFunctionPacket(ZezuUpdatePacket* packet);
    void HandleParticleEffectPacket(ZezuUpdatePacket* packet);
    void HandleParticleEffectV2Packet(ZezuUpdatePacket* packet);
    void HandleTileHighlightPacket(ZezuUpdatePacket* packet);
    void HandleItemEffectPacket(ZezuUpdatePacket* packet);
    // The battles' commands, handed to the battle lists while a world is shown.
    void HandlePetBattlePacket(ZezuUpdatePacket* packet);
    void HandleCardBattlePacket(ZezuUpdatePacket* packet);
    // "OnCardBattleDialogRequest": argument 0 the card battle dialog's mark-up, shown with its clock.
    void HandleCardBattleDialogRequest(VariantList* list);
    // World events (GameLogicTeamGame.cpp for the team game, GameLogicWorldEvents.cpp for the rest).
    void HandleGameModePacket(ZezuUpdatePacket* packet);
    void HandleTilePointingPacket(ZezuUpdatePacket* packet);
    void HandleMechanismPacket(ZezuUpdatePacket* packet);
    void HandleWorldNpcPacket(ZezuUpdatePacket* packet);
    void HandleActivatedTilesPacket(ZezuUpdatePacket* packet);
    void HandleItemLocatorPacket(ZezuUpdatePacket* packet);
    // The server's world and its changes, the item database and the tribute
    // (GameLogicWorldPackets.cpp).
    void HandleWorldDataPacket(ZezuUpdatePacket* packet);
    void HandleWorldChangePacket(ZezuUpdatePacket* packet);
    void HandleItemDatabasePacket(ZezuUpdatePacket* packet);
    void HandleTributePacket(ZezuUpdatePacket* packet);
    // Confirmed tile changes, hits and whole tile records, with their sounds (GameLogicTilePackets.cpp).
    void HandleTileChangePacket(ZezuUpdatePacket* packet);
    // The renderer's outline lists follow a tile whose foreground was or is an outlined item.
    void RefreshRangeOutlines(int32_t oldForeground, int32_t newForeground);
    // Ten of the effect at the point, each at a random angle (0-360) and speed (16-48).
    void SpawnScatteredEffects(int32_t effect, CL_Vec2<float> point);
    void HandleTileHitPacket(ZezuUpdatePacket* packet);
    void HandleTileUpdatePacket(ZezuUpdatePacket* packet);
    void HandleTileUpdatesPacket(ZezuUpdatePacket* packet);
    // The inventory and the dropped objects (GameLogicInventoryPackets.cpp).
    void HandleInventoryPacket(ZezuUpdatePacket* packet);
    void HandleInventoryChangePacket(ZezuUpdatePacket* packet);
    void HandleObjectChangePacket(ZezuUpdatePacket* packet);
    void HandleQuickSlotItemPacket(ZezuUpdatePacket* packet);
    void HandlePveNpcPacket(ZezuUpdatePacket* packet);
    void QueueOwnCall(const char* name, const VariantList& list, uint32_t delayMs);

    // Server-callable functions with bodies of this issue.
    void OnTutorialArrow(VariantList* list);
    void OnClearTutorialArrow(VariantList* list);
    void OnClearAllTutorialArrows(VariantList* list);
    // Texts for the player (GameLogicMessageFunctions.cpp).
    void OnConsoleMessage(VariantList* list);
    void ShowConsoleMessage(VariantList* list);
    void OnTalkBubble(VariantList* list);
    void ShowTalkBubble(VariantList* list);
    // The persistent message of a world NPC, set, set with the text for the input in use, released.
    void OnPersistentNPCMessage(VariantList* list);
    void OnPersistentNPCMessageInputDependent(VariantList* list);
    void OnClearNPCMessage(VariantList* list);
    void OnSDBroadcast(VariantList* list);
    void OnEmoticonDataChanged(VariantList* list);
    // A banner, or a pop-up when element 3 is non-zero: picture, text and sound (elements 0 to 2).
    void OnAddNotification(VariantList* list);
    void OnReconnect(VariantList* list);
    // The logon accept (GameLogicLogonFunctions.cpp): the file checks, then the server variables.
    void OnLogonAccepted(VariantList* list);
    void ApplyServerVariable(const std::string& key, const std::string& value);
    void OnSetHasBramID(VariantList* list);
    void OnSetHasAccountSecured(VariantList* list);
    void OnSetShowChatOnlyFromFriends(VariantList* list);
    void OnOverrideGDPRFromServer(VariantList* list);
    // The saved tab counters as a tracking event, then forgotten.
    void SendInventoryTabStatistics();
    // The game logic's own functions (GameLogicCoreFunctions.cpp).
    void OnFTUESetBeginingState(VariantList* list);
    void OnFTUESetLastState(VariantList* list);
    void OnBramIDChanged(VariantList* list);
    void OnRequestWorldSelectMenu(VariantList* list);
    void OnTextOverlay(VariantList* list);
    void OnTradeStatus(VariantList* list);
    void OnZoomCamera(VariantList* list);
    // Values for the HUD and other parts (GameLogicHudFunctions.cpp).
    void OnSetBux(VariantList* list);
    void OnSetDungeonToken(VariantList* list);
    void OnProgressUISet(VariantList* list);
    void OnProgressUIUpdateValue(VariantList* list);
    void OnPartyUIUpdate(VariantList* list);
    void OnDailyRewardRequest(VariantList* list);
    void OnWinterRallyRequest(VariantList* list);
    void OnShowStartFTUEPopup(VariantList* list);
    void OnStartTrade(VariantList* list);
    void OnForceTradeEnd(VariantList* list);
    void OnPlanterActivated(VariantList* list);
    void OnMagicCompassTrackingItemIDChanged(VariantList* list);
    void OnPaw2018SkinColor1Changed(VariantList* list);
    void OnPaw2018SkinColor2Changed(VariantList* list);
    void OnSetRoleSkinsAndTitles(VariantList* list);
    void OnClashEventIsActiveChanged(VariantList* list);
    void OnTodaysDate(VariantList* list);
    void OnReceivedZodiacMode(VariantList* list);
    void OnActivatePVENPCManager(VariantList* list);
    void OnDeactivatePVENPCManager(VariantList* list);
    void OnUpdatePVENPC(VariantList* list);
    // Effects, weather and the tutorial camera (GameLogicEffectFunctions.cpp).
    void OnParticleEffect(VariantList* list);
    void OnParticleEffectV2(VariantList* list);
    void OnItemEffect(VariantList* list);
    void OnSetBaseWeather(VariantList* list);
    void OnSetCurrentWeather(VariantList* list);
    void OnFTUECameraLock(VariantList* list);
    void OnFTUEWorldSwitchSetActive(VariantList* list);
    // Moves to another server (GameLogicServerSwitching.cpp).
    void OnSendToServer(VariantList* list);
    void OnRedirectServer(VariantList* list);
    void OnSetBetaMode(VariantList* list);
    void OnToggleBetaMode(VariantList* list);
    void OnSetBetaSilent(VariantList* list);
    // Ends the world and the connection and shows the online menu with its music; that menu.
    Entity* LeaveForOnlineMenu();
    // Avatars entering and leaving the world (GameLogicSpawnFunctions.cpp).
    void OnSpawn(VariantList* list);
    // "OnRemove" (EntityComponent has an OnRemove of its own).
    void OnRemoveAvatar(VariantList* list);
    // Menus outside the world's GUI (GameLogicMenuRequests.cpp).
    void OnShowCaptcha(VariantList* list);
    void OnSendIAPConfirmation(VariantList* list);
    void OnAutoSetChatToWorldRequest(VariantList* list);
    void OnFailedToEnterWorld(VariantList* list);
    void OnWorldMenuFTUEMessageRequest(VariantList* list);
    // The server sliding the inventory panel and the console away and back.
    void OnHideMenusRequest(VariantList* list);
    void OnHideInventoryRequest(VariantList* list);
    void OnHideChatRequest(VariantList* list);
    void OnActivateMenusRequest(VariantList* list);
    void OnShowInventoryRequest(VariantList* list);
    void OnShowChatRequest(VariantList* list);
    void OnResetInventoryPosRequest(VariantList* list);
    // The server's answer to a purchase, shown in place of the store's waiting screen.
    void OnStorePurchaseResult(VariantList* list);
    // Argument 0 the share of the inventory panel's height left on screen; the panel moves there.
    void OnFTUESetInventoryUIHeightPercent(VariantList* list);
    // The store subsystem's requests (GameLogicStoreRequests.cpp): argument 0 the mark-up of the
    // store, survey, help menu, community hub or club rewards menu.
    void OnStoreRequest(VariantList* list);
    void OnSurveyRequest(VariantList* list);
    void OnHelpRequest(VariantList* list);
    void OnCommunityHubRequest(VariantList* list);
    void OnCorclubRequest(VariantList* list);
    void OnRestorePurchases(VariantList* list);
    void OnDisableRemoveIAPScreen(VariantList* list);
    // Argument 0 the name of an advertising placement whose content the platform is asked for.
    void OnOpenTapjoyTV(VariantList* list);
    // Argument 0 the dialog mark-up (DialogRequest.cpp, with the dialogs).
    void OnDialogRequest(VariantList* list);
    // Registered so that the call is absorbed.
    void IgnoreCall(VariantList* list);
    // The parent's pinch gesture; built with the camera functions.
    void OnPinchMod(VariantList* list);

    Variant* m_pPos2d = nullptr;
    Variant* m_pScale2d = nullptr;
    Variant* m_pSize2d = nullptr;
    std::unique_ptr<World> m_pWorld;
    std::unique_ptr<WorldRenderer> m_pWorldRenderer;
    NetObjectManager m_netObjectManager;
    NetAvatar* m_pLocalPlayer = nullptr;
    TextManager m_textManager;
    HudIndicatorManager m_hudIndicatorManager;
    // Declared before the inventory, which asks it, so that it outlives the inventory.
    GameInventoryHost m_inventoryHost{*this};
    PlayerItems m_playerItems;
    EffectManager m_effectManager;
    std::unique_ptr<TradeMenu> m_pTradeMenu;
    TeamGameState m_teamGameState;
    // What the battles and the item icons ask of the game; installed while the component lives.
    GameBattleHost m_battleHost{*this};
    GameItemIconHost m_itemIconHost{*this};
    // The local player's activated tiles, kept for the world it is in.
    ActivatedTiles m_activatedTiles;
    std::string m_worldMenuTutorialMessage;
    PacketWatcher m_packetWatcher;
    // The delayed calls the server's records ask for, bounded in delay and number.
    ServerCallQueue m_serverCalls;
    std::map<std::string, int32_t> m_tabStatistics;
    std::unique_ptr<PveNpcManager> m_pPveNpcManager;
    // What the world model asks of the session; installed from OnAdd until destruction.
    std::unique_ptr<GameWorldSession> m_pWorldSession;
    std::map<std::string, int32_t> m_checkboxGroups;
    // The step counter of the progress icon's blink.
    uint32_t m_progressBlinkStep = 0;
    SessionPlace m_sessionPlace;
    // The captcha dialog open, forgotten when it is destroyed: a new captcha replaces it.
    Entity* m_captchaDialog = nullptr;
    boost::signals2::scoped_connection m_captchaDialogWatch;
};

// The avatar overlay stage of the world's drawing: for each drawn avatar its card battle's health
// bars and, for the local player, the scoreboard of a running team game while it is in no pet
// battle, else the HUD of the pet battle it fights in.
void DrawAvatarOverlays();
// The input handed to the session place of the application's game logic, or only asked whether it
// would be taken; false (refused) without a game logic.
bool TakeSessionInput(SessionInput input);
bool SessionTakes(SessionInput input);
// Shortcuts through the application's game logic; null (or nothing) without one.
WorldRenderer* GetWorldRenderer();
WorldCamera* GetWorldCamera();
WorldTileMap* GetWorldTileMap();
NetObjectManager* GetNetObjectManager();
EffectManager* GetEffectManager();
// The default world zoom for the screen.
float GetDefaultZoom();
bool IsFTUEStateActive();
// The first avatar, in the networked objects' order (those marked for removal left out), whose
// rectangle centre lies within (radius + 0.5) tiles of the world point; null for none.
NetAvatar* GetAvatarNearPoint(const CL_Vec2<float>& point, float radius);
// Plays an instrument or music-block note at the music volume.
void PlayNoteSound(std::string file, float volume);
// Makes the child `name` of "WorldSpecificGUI" visible.
void ShowWorldGUIChild(const std::string& name);
// Starts the first community file request not started yet.
void StartNextCommunityDownload();

// The player's settings sent to the server as action texts.
void SendSkinColor();
void SendDeathAnimation();
void SendRespawnAnimation();
void SendRoleIcon();
void SendRoleSkin();
void SendOnlyFriendsChat();
void SendSwearFilterSetting();
void SendChatFilterSetting();
void SendGdprSetting();
void SendPlasmaGlobeLocalHour();
void SendDeathRespawnAnimationsRequest();
