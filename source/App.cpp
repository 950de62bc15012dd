// The application's life cycle: construction, start-up, the first update that builds the game's
// entities, each frame's update and draw, background and foreground, messages and shutdown.
#include "source/App.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/ClientStackTrace.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantSignal.h"
#include "engine/gui/Button2DComponent.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/GuiGameLink.h"
#include "engine/input/GamepadManager.h"
#include "engine/input/GamepadProviderDirectX.h"
#include "engine/input/KeyBindingTable.h"
#include "engine/platform/AppWindowSystem.h"
#include "engine/platform/BaseAppPath.h"
#include "engine/platform/FileActions.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/platform/SystemTime.h"
#include "engine/renderer/RenderGlue.h"
#include "engine/renderer/VideoModeManager.h"
#include "engine/util/FileNameUtils.h"
#include "engine/util/NumberText.h"
#include "engine/util/ScreenUtils.h"
#include "platform/system/IFolders.h"
#include "platform/system/SystemServices.h"
#include "platform/window/InstanceLock.h"
#include "platform/window/WindowSystem.h"
#include "source/DamagedSaveFile.h"
#include "source/SavedNumbers.h"
#include "source/avatar/AvatarRenderer.h"
#include "source/avatar/NetAvatar.h"
#include "source/dialogs/DialogButtonHandler.h"
#include "source/hud/ChatInput.h"
#include "source/hud/ChatTabs.h"
#include "source/hud/ConsoleLog.h"
#include "source/hud/GameMenu.h"
#include "source/hud/InputMenu.h"
#include "source/hud/OpenScreensLayout.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/hud/TrackHandlerComponent.h"
#include "source/hud/TrackingEvents.h"
#include "source/hud/WorldSelectMarkup.h"
#include "source/menus/MainMenu.h"
#include "source/menus/OptionsMenu.h"
#include "source/session/ChatLineFormat.h"
#include "source/session/CommandLineParms.h"
#include "source/session/DatagramExtraHeader.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ServerProtocolVersion.h"
#include "source/session/SessionConstants.h"
#include "source/store/AdChannelManager.h"
#include "source/store/PendingOrders.h"

#include <cerrno>
#include <cstring>

namespace {

App* g_pApp = nullptr;

constexpr float kFrameRateCap = 60.0f;
constexpr uint32_t kResumeWindowMs = 20000;
constexpr uint32_t kConsentCheckDelayMs = 5000;
constexpr uint32_t kLostConnectionDelayMs = 2000;
constexpr float kBannerWidth = 480.0f;
constexpr float kBannerHeight = 72.0f;
constexpr int32_t kBannerMode = 2;
constexpr int32_t kPlatformAndroid = 4;
// Long enough to read the two lines about a damaged "save.dat".
constexpr uint32_t kDamagedSaveNoticeMs = 10000;

// Messages of class 0 the application answers itself.
constexpr uint32_t kMessagePlaySound = 15;
constexpr uint32_t kMessagePlayMusic = 20;
constexpr uint32_t kMessageLongWindowMove = 50;
constexpr uint32_t kMessagePlayMusicStreamed = 51;
// Class 1: the move-down input only players with the right flags may send. A paste shares its type
// and carries its text; the move-down input carries none.
constexpr uint32_t kMessageMoveDown = 10;

struct FontFiles {
    const char* first;
    const char* second;
};
constexpr FontFiles kLargeScreenFonts = {"interface/font_century_gothicx2.hxfont",
                                         "interface/font_century_gothic_bigx2.hxfont"};
constexpr FontFiles kFonts = {"interface/font_century_gothic.hxfont", "interface/font_century_gothic_big.hxfont"};

int ShowBox(const std::string& text, const std::string& caption)
{
    platform::window::WindowSystem* window = GetAppWindowSystem();
    if (!window) {
        LogMessage("%s: %s", caption.c_str(), text.c_str());
        return platform::window::kMessageBoxAnswerOk;
    }
    return window->ShowMessageBox(text, caption, platform::window::kMessageBoxOk);
}

// Platform ids 2 and 4 never switch orientation; 7 (and 6 on a screen that is not exactly 1024 x 768
// either way round, which is then handled as 7) fixes the screen to the current mode; the others switch.
void SetOrientationSwitchForPlatform()
{
    int32_t id = GetEmulatedPlatformID();
    if (id == 6) {
        const int32_t w = GetScreenWidth();
        const int32_t h = GetScreenHeight();
        if ((w == 1024 && h == 768) || (w == 768 && h == 1024))
            id = 7;
    }
    switch (id) {
    case 2:
    case 4: SetOrientationSwitch(false); break;
    case 7: {
        SetOrientationSwitch(false);
        const VideoModeManager* modes = GetVideoModeManager();
        SetupScreenInfo(static_cast<int32_t>(modes->GetCurrentWidth()), static_cast<int32_t>(modes->GetCurrentHeight()),
                        kOrientationPortrait);
        break;
    }
    default: SetOrientationSwitch(true); break;
    }
}

// What the GUI library reaches of the game through the application.
GuiGameLink MakeGuiGameLink()
{
    GuiGameLink link;
    link.parseChatLine = [](const std::string& line, std::string* shown) -> uint32_t {
        ChatLine parsed = ParseChatLine(line, g_pApp && g_pApp->IsMessageIconEnabled());
        *shown = std::move(parsed.text);
        return parsed.channel;
    };
    link.printToChatLog = [](const std::string& text) { ConsoleLogPrintf("%s", text.c_str()); };
    link.removeChatTabsIfAny = &RemoveChatTabsIfAny;
    link.returnToOptionsMenu = &ReturnToOptionsMenu;
    link.isUnderANewerScreen = [](Entity* entity) { return GetScreensOverWorld().IsUnderANewerScreen(entity); };
    link.getClientChatFlags = [] { return g_pApp ? g_pApp->GetClientChatFlags() : 0xFFFFFFFFu; };
    link.resolveFilePath = [](const std::string& name) { return g_pApp ? g_pApp->ResolveFilePath(name) : std::string(); };
    link.getLeftUIOffset = [] { return g_pApp ? g_pApp->GetLeftUIOffset() : 0.0f; };
    link.isBehindAScreen = &IsInTheChatBehindAScreen;
    return link;
}

}  // namespace

void TranslatedPointList::Assign(const CL_Vec2<int>& base, int32_t newId, const std::vector<CL_Vec2<int>>& relativePoints)
{
    id = newId;
    for (const CL_Vec2<int>& point : relativePoints)
        points.push_back(point + base);
}

App::App()
{
    m_bConsentCheckPending = true;
    ResetPacketSettings();
    GetAudioManager()->preferOgg = true;
    m_pFullscreenSetting = m_sharedDB.GetVarWithDefault("fullscreen", VariantFromUint32(0));
    m_pBorderlessSetting = m_sharedDB.GetVarWithDefault("isBorderlessWindowMode", VariantFromUint32(0));
    m_pSavedVideoMode = m_sharedDB.GetVarWithDefault("savedVideoMode", VariantFromString(""));
    m_pSavedSettings = &m_sharedDB;
    SetHotkeySettings(&m_sharedDB);
    AttachGuiToGame(MakeGuiGameLink());
    // The version the menus show is the one the client announces to the server.
    SetVersionString("V" + FloatToString(kClientVersion));
}

App::~App()
{
    // Before the entity tree goes: its components must not reach back into a dying application.
    DetachGuiFromGame();
    if (GetHotkeySettings() == &m_sharedDB)
        SetHotkeySettings(nullptr);
    m_pENetClient.reset();
    m_pAdChannelManager.reset();
    // What the run kept beside the application goes with it: the server's protocol was this run's
    // session's, the dialogs' last press was on this application's clock, and the screens over the world
    // stood in its tree, and the world select menu's row limit was set by this run's servers. One made
    // after it has spoken to no server yet, and its menus show what a client before its first logon shows.
    SetServerProtocolVersion(0);
    ForgetLastDialogClick();
    GetScreensOverWorld().ForgetTheApplication();
    ResetWorldSelectRowLimit();
    if (g_pApp == this)
        g_pApp = nullptr;
}

bool App::Init()
{
    GetClientStackTrace();
    SetDefaultButtonStyle(0);
    SetFPSLimit(kFrameRateCap);
    SetOrientationSwitchForPlatform();
    if (IsInitialized())
        return true;

    if (!ClaimSingleInstance())
        return false;
    if (!BaseApp::Init())
        return false;

    const std::string savePath = GetSavePath();
    LogMessage("Save path is %s", savePath.c_str());
    CreateDirectoryRecursively("", savePath);
    SetDataFolderPath(savePath);

    GetFont(0)->GetSurface().SetBlendingMode(Surface::kBlendPremultipliedAlpha);
    GetFont(1)->GetSurface().SetBlendingMode(Surface::kBlendPremultipliedAlpha);
    const FontFiles& fonts = IsLargeScreen() ? kLargeScreenFonts : kFonts;
    if (!GetFont(0)->Load(fonts.first) || !GetFont(1)->Load(fonts.second))
        return false;

    LoadSavedSettings();
    InitSavedVariables();
    GetGamepadManager()->AddProvider(new GamepadProviderDirectX);
    ParseCommandLine(*this);
    const std::string screenSize = std::to_string(GetScreenWidth()) + "x" + std::to_string(GetScreenHeight());
    LogMessage("Current locale is %s, screen size is %s", GetRegionString().c_str(), screenSize.c_str());
    return true;
}

bool App::PreInitVideo()
{
    if (!BaseApp::PreInitVideo())
        return false;
    // Alt+Enter does nothing in this game: full screen is an option of the options menu.
    SetAltEnterFullscreenShortcut(false);
    return true;
}

void App::Draw()
{
    GetRenderKit().SetViewClear(platform::render::kClearColor | platform::render::kClearStencil, 0x00000000, 1.0f, 0);
    SetupOrthoProjection();
    BaseApp::Draw();
    m_adManager.DrawBanner();
}

void App::Update()
{
    if (!IsInitialized())
        return;
    BaseApp::Update();
    GetGamepadManager()->Update();
    m_adManager.Update();
    m_iapManager.Update();
    if (!m_bFirstUpdateDone) {
        FirstUpdate();
        return;
    }
    CheckConsentOnce();
}

void App::FirstUpdate()
{
    SetPixelSnap(true);
    m_iapManager.Init();
    m_purchaseConnection = m_iapManager.m_onUnexpectedPurchase.connect([this](VariantList* list) { OnPurchaseResult(list); });
    // A world on screen takes the new size as the menus do, without a trip through the server: the
    // screens open over it first, so that its HUD finds them open.
    m_openScreensConnection = RecreateSignal.connect(&LayOutOpenScreensForScreen);
    m_worldHudConnection = RecreateSignal.connect(&LayOutWorldHudForScreen);
    m_adManager.SetBannerPlacement({kBannerWidth, kBannerHeight}, kBannerMode);

    m_pENetClient = std::make_unique<ENetClient>();
    if (!m_pENetClient->InitENet())
        LogMessage("An error occurred while initializing ENet.");
    m_pENetClient->tcpMode = m_useTCP ? 1 : 0;
    m_pENetClient->tcpLog = m_logTCP ? 1 : 0;

    Entity* root = GetEntityRoot();
    Entity* gameLogic = root->AddEntity(new Entity("GameLogic"));
    m_pGameLogic = gameLogic->AddComponent(std::make_unique<GameLogicComponent>());
    Entity* trackHandler = root->AddEntity(new Entity("TrackHandler"));
    m_pTrackHandler = trackHandler->AddComponent(std::make_unique<TrackHandlerComponent>());
    // The whole tree under the root (the game logic's frame work and drawing included) is updated,
    // drawn and given input through the root's focus components.
    AddFocusEntity(root, false, 0, 0);
    CreateInputMenu(root);
    Entity* gui = root->AddEntity(new Entity("GUI"));
    gui->AddEntity(new Entity("WorldSpecificGUI"));

    CreateDirectoryRecursively(GetDataFolderPath(), "cache");
    m_cacheFolder = GetDataFolderPath() + "cache/";
    CreateMainMenu(gui);
    if (!m_damagedSaveNotice.empty()) {
        ShowTextMessage(m_damagedSaveNotice, kDamagedSaveNoticeMs, 0);
        m_damagedSaveNotice.clear();
    }
    if (GetEmulatedPlatformID() == kPlatformAndroid)
        GetVar("forceIAPsync")->SetUint32(1);
    m_bFirstUpdateDone = true;
}

void App::CheckConsentOnce()
{
    if (!m_bConsentCheckPending || GetTick(TIMER_SYSTEM) <= kConsentCheckDelayMs)
        return;
    const int32_t stored = m_sharedDB.GetVarWithDefault("GDPR", VariantFromInt32(-1))->GetInt32();
    if (stored != 0 && stored != -1) {
        m_consentState = static_cast<uint32_t>(stored);
        m_playerAge = m_sharedDB.GetVarWithDefault("player_age", VariantFromInt32(0))->GetInt32();
    } else {
        TrackPlayerInfoEvent(m_pTrackHandler);
    }
    m_bConsentCheckPending = false;
}

void App::Kill()
{
    if (m_bKilled) {
        LogMessage("Don't call App::Kill() again.");
        return;
    }
    m_bKilled = true;
    if (m_sessionStartValue != 0)
        TrackSessionCompleteEvent(m_pTrackHandler, m_sessionStartValue);
    m_iapManager.Kill();
    if (m_pENetClient && m_pENetClient->IsConnected()) {
        if (m_pENetClient->HasServerPeer())
            m_pENetClient->DisconnectServerPeer();
        m_pENetClient->Service();
    }
    // The last save of the run: one that fails has logged why, and the file keeps what it held.
    (void)SaveVariables();
    m_pENetClient.reset();
    ReleaseAvatarRenderer();
    if (m_pAdChannelManager)
        m_pAdChannelManager->Shutdown();
    BaseApp::Kill();
    g_pApp = nullptr;
}

void App::OnEnterBackground()
{
    // One that fails has logged why; the settings stay for the next save that can.
    (void)SaveVariables();
    if (m_pENetClient && m_pENetClient->IsConnected())
        m_resumeDeadline = GetTickCountMs() + kResumeWindowMs;
    if (m_pAdChannelManager)
        m_pAdChannelManager->SetActive(false);
    BaseApp::OnEnterBackground();
}

void App::OnEnterForeground()
{
    if (GetVideoModeManager()->GetCurrentWidth() == 0)
        return;
    if (m_pENetClient && m_pENetClient->IsLoggedOn()) {
        if (static_cast<int32_t>(GetTickCountMs() - m_resumeDeadline) <= 0) {
            if (m_pGameLogic)
                m_pGameLogic->SendPing();
        } else if (!IsStoreMenuOpen()) {
            m_pENetClient->Reconnect(false);
        }
    }
    if (m_pAdChannelManager)
        m_pAdChannelManager->SetActive(true);
    BaseApp::OnEnterForeground();
}

void App::OnScreenSizeChange()
{
    ReleaseArcadeInputKeys();
    BaseApp::OnScreenSizeChange();
}

void App::LoadSavedSettings()
{
    VariantFileDamage damage;
    if (!m_sharedDB.Load("save.dat", nullptr, true, &damage))
        KeepDamagedSaveFile(damage);
    HoldSavedNumbers(m_sharedDB);
    m_iapManager.ReadPurchases(m_sharedDB);
    ConnectFullscreenSetting();
    ConnectBorderlessSetting();
}

// Before anything is saved over it.
void App::KeepDamagedSaveFile(const VariantFileDamage& damage)
{
    const KeptDamagedFile kept = KeepDamagedFileAside(GetSavePath(), "save.dat", damage, m_sharedDB);
    m_saveFileHeld = !kept.keptAside;
    m_damagedSaveNotice = kept.keptAside ? "`4Saved settings damaged``\nWhat could be read is kept.\nThe file is now " +
                                               kept.keptAs + "."
                                         : "`4Saved settings damaged``\nThey are not saved this run,\nso the file "
                                           "stays as it was.";
}

void App::SetSavedVideoMode(const std::string& name) { m_pSavedVideoMode->SetString(name); }

void App::GetSavedVideoMode(std::string* name) { *name = m_pSavedVideoMode->GetString(); }

// Both connections replace the one made by an earlier load, so a later change is answered once.
void App::ConnectBorderlessSetting()
{
    m_borderlessConnection = VariantSignalConnect(*m_pBorderlessSetting->GetChangedSignal(), [this](Variant*) {
        OSMessage message;
        message.m_type = OS_MESSAGE_WINDOW_MODE_CHANGE;
        AddOSMessage(message);
    });
}

void App::ConnectFullscreenSetting()
{
    m_fullscreenConnection = VariantSignalConnect(*m_pFullscreenSetting->GetChangedSignal(),
                                                  [this](Variant* changed) { OnFullscreenChanged(changed); });
}

void App::SetFullscreen(bool on)
{
    if (IsFullscreen() != on)
        m_pFullscreenSetting->SetUint32(on ? 1 : 0);
}

void App::SetBorderlessWindowMode(bool on)
{
    if (IsBorderlessWindowMode() != on)
        m_pBorderlessSetting->SetUint32(on ? 1 : 0);
}

void App::ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

void App::OnMessage(Message& message)
{
    m_iapManager.OnMessage(message);
    m_adManager.OnMessage(message);
    if (message.GetClass() == MESSAGE_CLASS_GUI) {
        switch (message.GetType()) {
        case kMessagePlaySound:
            GetAudioManager()->Play(ResolveFilePath(message.GetVarName()), false, false, false, false);
            return;
        case kMessagePlayMusic:
        case kMessagePlayMusicStreamed: PlayRequestedMusic(message); return;
        case kMessageLongWindowMove:
            if (m_pENetClient && m_pENetClient->IsConnected())
                m_pENetClient->ScheduleReconnect(false, kLostConnectionDelayMs);
            break;
        default: break;
        }
    }
    if (message.GetClass() == MESSAGE_CLASS_INPUT && message.GetType() == kMessageMoveDown &&
        message.GetVariant().GetType() != kVariantString) {
        NetAvatar* player = m_pGameLogic ? m_pGameLogic->GetLocalPlayer() : nullptr;
        if (!player || !player->HasMoveDownFlags())
            return;
    }
    BaseApp::OnMessage(message);
}

void App::PlayRequestedMusic(Message& message)
{
    if (m_pGameLogic)
        m_pGameLogic->SetMusicOverride(true);
    AudioManager* audio = GetAudioManager();
    audio->SetMusicVolume(GetVar("music_vol")->GetFloat());
    audio->startMusicFactor = GetVar("start_vol")->GetFloat();
    const std::string name = AdjustAudioFileName(ResolveFilePath(message.GetVarName()));
    audio->Play(name, true, true, false, message.GetType() == kMessagePlayMusicStreamed);
}

void App::OnTrackingEvent(Message& message)
{
    if (!m_pTrackHandler)
        return;
    const std::string& source = message.GetStringParm();
    switch (message.GetType()) {
    case MESSAGE_TYPE_TRACK_ATT_POPUP:
        TrackAttPopupEvent(m_pTrackHandler, source, static_cast<int32_t>(message.GetParm1()));
        break;
    case MESSAGE_TYPE_TRACK_PRE_POPUP: TrackPrePopupNullEvent(m_pTrackHandler, source); break;
    case MESSAGE_TYPE_TRACK_PRE_POPUP_ANSWER:
        TrackPrePopupEvent(m_pTrackHandler, source, static_cast<int32_t>(message.GetParm3()));
        break;
    default: break;
    }
}

AdChannelManager* App::GetAdChannelManager()
{
    if (!m_pAdChannelManager)
        CreateAdChannelManager();
    return m_pAdChannelManager.get();
}

void App::CreateAdChannelManager()
{
    m_pAdChannelManager = std::make_unique<AdChannelManager>();
    m_pAdChannelManager->Init();
}

void App::RequestExit()
{
    LogMessage("Exiting the app");
    OSMessage message;
    message.m_type = OS_MESSAGE_FINISH_APP;
    AddOSMessage(message);
}

App* GetApp()
{
    if (!g_pApp)
        g_pApp = new App;
    return g_pApp;
}

App* GetExistingApp() { return g_pApp; }

const char* GetAppName() { return "Bramblia"; }

namespace {

// A lock of the single-instance claim, held while its folder stays the one the system services name:
// when they are replaced with others naming another folder, the claim moves there.
struct FolderClaim {
    platform::window::InstanceLock lock;
    std::string folder;

    // False, errno saying why, when it cannot be taken.
    bool Take(const std::string& named, const std::string& name)
    {
        if (lock.IsHeld() && folder == named)
            return true;
        lock.Release();
        CreateDirectoryRecursively("", named);
        if (!lock.Acquire(named, name))
            return false;
        folder = named;
        return true;
    }
};

}  // namespace

bool ClaimSingleInstance()
{
    // The claim lasts as long as the process: in the runtime folder, one copy a session; and in the save
    // folder, so that two copies whose runtime folders differ (one started without XDG_RUNTIME_DIR) never
    // share a "save.dat", each saving over the other's changes and taking the other's file for damaged.
    // Only another holder refuses the save folder's: one where no lock can be made plays without it.
    static FolderClaim session;
    static FolderClaim saves;
    bool claimed = session.Take(platform::GetSystemServices().folders->RuntimeFolder(), GetAppName());
    if (claimed && !saves.Take(GetSavePath(), "save.dat")) {
        const int error = errno;
        claimed = error != EWOULDBLOCK;
        if (claimed)
            LogMessage("The save folder %s takes no lock (%s); it is used without one", GetSavePath().c_str(),
                       std::strerror(error));
    }
    if (claimed)
        return true;
    session.lock.Release();
    ShowBox("An instance of Bramblia is already running!  Go play that one.", GetAppName());
    return false;
}

GameLogicComponent* GetGameLogic() { return g_pApp ? g_pApp->GetGameLogic() : nullptr; }

TileSheetManager* GetTileSheetManager() { return g_pApp ? g_pApp->GetTileSheetManager() : nullptr; }
