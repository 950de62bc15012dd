// The game's application object: the one subclass of the engine's application base, created on
// first use by GetApp. It owns the game's process-wide services (tile sheets, advertising and
// purchase managers, the saved settings, the game connection), starts the game, builds its entity
// tree on the first update, runs and draws each frame, reacts to the window going to the background,
// plays requested sounds and music and shuts everything down. Its settings and services (defaults,
// protected texts, machine-bound names, file paths, region and consent, purchases, screen-side
// offsets) are defined in AppSettings.cpp. Game thread only.
#pragma once

#include "engine/core/BaseApp.h"
#include "engine/core/Console.h"
#include "engine/core/VariantDB.h"
#include "engine/renderer/SurfaceAnim.h"
#include "source/store/AdManager.h"
#include "source/store/IAPManager.h"
#include "source/world/TileSheetManager.h"

#include <boost/signals2/connection.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AdChannelManager;
class ENetClient;
class GameLogicComponent;
class TrackHandlerComponent;

// A list of integer points with an id, placed relative to a base point.
struct TranslatedPointList {
    // Stores the id and appends every relative point plus the base point.
    void Assign(const CL_Vec2<int>& base, int32_t newId, const std::vector<CL_Vec2<int>>& relativePoints);

    int32_t id = 0;
    std::vector<CL_Vec2<int>> points;
};

class App : public BaseApp {
public:
    // Consent states.
    static constexpr uint32_t kConsentUnset = 0xFFFFFFFF;
    static constexpr uint32_t kConsentAccepted = 1;
    static constexpr uint32_t kConsentDeclined = 2;
    static constexpr uint32_t kConsentChildUS = 3;

    App();
    ~App() override;

    // Life cycle.
    bool Init() override;
    void Kill() override;
    bool PreInitVideo() override;
    void Draw() override;
    void Update() override;
    void OnEnterBackground() override;
    void OnEnterForeground() override;
    void OnScreenSizeChange() override;
    void LoadSavedSettings() override;
    void SetSavedVideoMode(const std::string& name) override;
    void GetSavedVideoMode(std::string* name) override;
    void ConnectBorderlessSetting() override;
    void ConnectFullscreenSetting() override;
    void SetFullscreen(bool on) override;
    void SetBorderlessWindowMode(bool on) override;
    void ToggleFullscreen() override;
    void OnMessage(Message& message) override;

    GameLogicComponent* GetGameLogic() { return m_pGameLogic; }
    TrackHandlerComponent* GetTrackHandler() { return m_pTrackHandler; }
    TileSheetManager* GetTileSheetManager() { return &m_tileSheetManager; }
    ENetClient* GetENetClient() { return m_pENetClient.get(); }
    // The console the HUD's chat log shows.
    Console* GetChatConsole() { return &m_secondConsole; }
    AdManager* GetAdManager() { return &m_adManager; }
    IAPManager* GetIAPManager() { return &m_iapManager; }
    // Made (and initialised) on the first call.
    AdChannelManager* GetAdChannelManager();
    void CreateAdChannelManager();
    // Logs "Exiting the app" and asks the platform layer to close the window.
    void RequestExit();
    bool IsFirstUpdateDone() const { return m_bFirstUpdateDone; }
    bool IsKilled() const { return m_bKilled; }

    // Command-line and session state.
    // "localhost" (exactly) is kept as "127.0.0.1".
    void SetServerOverride(const std::string& server) { m_serverOverride = server == "localhost" ? "127.0.0.1" : server; }
    const std::string& GetServerOverride() const { return m_serverOverride; }
    void SetServerPort(int32_t port) { m_serverPort = port; }
    int32_t GetServerPort() const { return m_serverPort; }
    void SetUseTCP(bool on) { m_useTCP = on; }
    bool GetUseTCP() const { return m_useTCP; }
    void SetLogTCP(bool on) { m_logTCP = on; }
    bool GetLogTCP() const { return m_logTCP; }
    void SetUseBetaFiles(bool on) { m_useBetaFiles = on; }
    // The beta servers: beta and beta2 mode choose the server-data reply's beta entries at the next
    // connect; silent beta keeps the plain entry in use whatever the mode.
    void SetBetaMode(bool on) { m_bBetaMode = on; }
    bool IsBetaMode() const { return m_bBetaMode; }
    void SetBeta2Mode(bool on) { m_bBeta2Mode = on; }
    bool IsBeta2Mode() const { return m_bBeta2Mode; }
    void SetSilentBeta(bool on) { m_bSilentBeta = on; }
    bool IsSilentBeta() const { return m_bSilentBeta; }
    void SetSessionStartValue(uint32_t value) { m_sessionStartValue = value; }
    uint32_t GetResumeDeadline() const { return m_resumeDeadline; }

    // Saved settings.
    VariantDB* GetShared() { return &m_sharedDB; }
    Variant* GetVar(const std::string& name) { return m_sharedDB.GetVar(name); }
    // Writes the settings to "save.dat"; true once the file holds them as they are now. On failure the
    // file is as it was, the settings stay as they are for the next save that can write them, and
    // *why (when given) says why in words for the player ("No space left on device"). A "save.dat"
    // that could not be read whole and could not be kept aside is never written over.
    [[nodiscard]] bool SaveVariables(std::string* why = nullptr);
    void InitSavedVariables();
    void SetGraphicDetail(float value) { m_graphicDetail = value; }
    float GetGraphicDetail() const { return m_graphicDetail; }
    // The server's protocol number (ServerProtocolVersion.h).
    void SetProtocolVersion(int32_t value);
    int32_t GetProtocolVersion() const;
    // The music the server chose for the session.
    void SetChosenMusic(const std::string& fileName) { m_chosenMusic = fileName; }
    const std::string& GetChosenMusic() const { return m_chosenMusic; }

    // Protected texts and machine-bound variables.
    // Seals the text under the user's key into the settings; false when no key is usable: the text
    // is then the value for this run only (GetSecureString gives it), a log line names the setting
    // (never the text), and the value saved before goes, as the text replaces it. The text never
    // reaches the settings in the clear.
    [[nodiscard]] bool SetSecureString(const std::string& name, const std::string& text);
    // Whether the value is one SetSecureString could not seal, kept for this run only.
    bool IsSecureStringThisRunOnly(const std::string& name) const;
    std::string GetSecureString(const std::string& name);
    void SetScrambledString(const std::string& name, const std::string& text);
    std::string GetScrambledString(const std::string& name);
    Variant* GetMachineVar(const std::string& name);
    void DeleteMachineVars(const std::string& prefix);
    int32_t GetVolumeSerialNumber() const;
    uint32_t GetVolumeSerialHash() const;

    // Flag words.
    uint32_t GetClientFlags();
    bool HasClientFlag(uint32_t mask);
    void SetClientFlag(uint32_t mask, bool on);
    uint32_t GetClientChatFlags();
    bool HasClientChatFlag(uint32_t mask);
    void SetClientChatFlag(uint32_t mask, bool on);

    // Files and servers. A name that would leave the game's folders gives an empty path.
    std::string ResolveFilePath(const std::string& name);
    std::string GetCacheFilePath(const std::string& name);
    void GetDefaultServer(std::string* host, uint32_t* port) const;
    const std::string& GetCacheFolder() const { return m_cacheFolder; }

    // Region and consent.
    // Asks the game-configuration server for the player's region (through an HTTP component on the
    // root entity, made on the first query and used again by later ones); without one set, nothing is
    // asked (a log line says the system's locale is used).
    void StartRegionQuery();
    // Where the region query goes (a test points it at its own server).
    void SetConfigurationServer(const std::string& host, uint32_t port);
    // The region query's answer: item 2 the reply's header text.
    void OnRegionQueryFinish(VariantList* list);
    const std::string& GetRegion() const { return m_region; }
    void UpdateConsentState();
    void SetConsentAnswer(bool accepted);
    uint32_t GetConsentState() const { return m_consentState; }
    // Puts back a state read earlier (the consent menu's Back).
    void SetConsentState(uint32_t state) { m_consentState = state; }
    void SetPlayerAge(int32_t age) { m_playerAge = age; }
    int32_t GetPlayerAge() const { return m_playerAge; }

    // Purchases.
    void OnPurchaseResult(VariantList* list);
    void SendPendingOrder();

    // Screen-side offsets and interface.
    float GetLeftUIOffset() const;
    float GetRightUIOffset() const;
    void SetLeftUIOffset(uint32_t count);
    void SetRightUIOffset(uint32_t count);
    void ApplyUIOffsets();
    void GetChatRect(CL_Vec2<float>* position, CL_Vec2<float>* size) const;
    void SetUIHidden(bool hidden);
    bool IsUIHidden() const { return m_bUIHidden; }
    // Chat lines show their channels as the font's icons instead of letters ("enable_msg_icon" as
    // the settings were loaded).
    bool IsMessageIconEnabled() const { return m_bMessageIconEnabled; }
    // A server of a new enough protocol switches the message icon on once a run, so that a player who
    // switches it off keeps it off at the run's later logons.
    bool HasServerSwitchedMessageIconOn() const { return m_bServerSwitchedMessageIconOn; }
    void NoteServerSwitchedMessageIconOn() { m_bServerSwitchedMessageIconOn = true; }

    // Read by the item render objects of faces that see hidden things.
    float m_seeHiddenFade = 0.0f;

protected:
    void OnTrackingEvent(Message& message) override;

private:
    void FirstUpdate();
    void KeepDamagedSaveFile(const VariantFileDamage& damage);
    void CheckConsentOnce();
    void PlayRequestedMusic(Message& message);

    GameLogicComponent* m_pGameLogic = nullptr;
    TrackHandlerComponent* m_pTrackHandler = nullptr;
    TileSheetManager m_tileSheetManager;
    AdManager m_adManager;
    IAPManager m_iapManager;
    std::string m_hudTexts[2];
    uint8_t m_featureSwitches[4] = {1, 1, 0, 1};
    uint8_t m_fifthFeatureSwitch = 1;
    std::unique_ptr<ENetClient> m_pENetClient;
    bool m_bBetaServer = false;
    Console m_secondConsole;
    bool m_bFirstUpdateDone = false;
    VariantDB m_sharedDB;
    // "save.dat" was there but could not be read whole, nor moved aside: it is not written over.
    bool m_saveFileHeld = false;
    // What the player is told once the first screen stands, of a "save.dat" that could not be read.
    std::string m_damagedSaveNotice;
    // Protected texts that could not be sealed, by setting name: they live as long as the run.
    std::map<std::string, std::string> m_secretsThisRun;
    std::string m_serverOverride;
    SurfaceAnim m_animSurfaces[3];
    std::string m_cacheFolder;
    float m_graphicDetail = 1.0f;
    bool m_bUIHidden = false;
    uint32_t m_resumeDeadline = 0;
    int32_t m_serverPort = 0;
    bool m_bBetaMode = false;
    bool m_bBeta2Mode = false;
    bool m_bSilentBeta = false;
    bool m_bAlternateServerMode = false;
    bool m_useBetaFiles = false;
    bool m_useTestServerMedia = false;
    std::string m_sessionTexts[2];
    std::string m_moreTexts[2];
    uint32_t m_consentState = kConsentUnset;
    int32_t m_playerAge = 0;
    std::string m_region;
    std::string m_configurationHost;
    uint32_t m_configurationPort = 0;
    bool m_bKilled = false;
    bool m_bConsentCheckPending = true;
    uint32_t m_sessionStartValue = 0;
    uint32_t m_rightUIOffset = 0;
    uint32_t m_leftUIOffset = 0;
    bool m_useTCP = false;
    bool m_logTCP = false;
    std::unique_ptr<AdChannelManager> m_pAdChannelManager;
    bool m_bMessageIconEnabled = false;
    bool m_bServerSwitchedMessageIconOn = false;
    std::string m_chosenMusic;

    boost::signals2::scoped_connection m_fullscreenConnection;
    boost::signals2::scoped_connection m_borderlessConnection;
    boost::signals2::scoped_connection m_purchaseConnection;
    boost::signals2::scoped_connection m_openScreensConnection;
    boost::signals2::scoped_connection m_worldHudConnection;
};

// The application, created on the first call.
App* GetApp();
// The application as it is: null before the first GetApp and after App::Kill.
App* GetExistingApp();
// "Bramblia": names the single-instance lock and the save folder.
const char* GetAppName();
// Makes this process the one running copy of the game for the user, before anything touches the
// save folder ("log.txt", "save.dat"): takes the lock in the runtime folder, held until the process
// ends; true at once when this process holds it already. When another running copy holds it, shows
// "An instance of Bramblia is already running!  Go play that one." and answers false.
bool ClaimSingleInstance();
GameLogicComponent* GetGameLogic();
TileSheetManager* GetTileSheetManager();
