// The connect flow; see LogonFlow.h.
#include "source/session/LogonFlow.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/BackgroundRect.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/FontFitting.h"
#include "engine/gui/HTTPComponent.h"
#include "engine/gui/InterpolateComponent.h"
#include "engine/gui/SelectButtonWithCustomInputComponent.h"
#include "engine/platform/LaunchURL.h"
#include "engine/util/FileSystem.h"
#include "engine/util/HashUtils.h"
#include "engine/util/NumberText.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/avatar/AvatarRenderObjectRegistry.h"
#include "source/avatar/DeathRespawnRenderRegistry.h"
#include "source/hud/ConsoleLog.h"
#include "source/hud/ConsoleLogPanel.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/items/PlayerTribute.h"
#include "source/items/ProfanityFilterList.h"
#include "source/items/ServerDataCache.h"
#include "source/menus/OnlineMenu.h"
#include "source/session/DatagramExtraHeader.h"
#include "source/session/DownloadFileComponent.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ItemFileUpdates.h"
#include "source/session/NetMessage.h"
#include "source/session/ServerDataReply.h"
#include "source/session/SessionConstants.h"
#include "source/session/SessionPlace.h"

#include <boost/bind/bind.hpp>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr const char* kServerDataScript = "bramblia/server_data.php";
constexpr uint32_t kServerDataRequestDelayMs = 1000;
constexpr uint32_t kFakedReplyDelayMs = 10;
constexpr uint32_t kOverlaySlideMs = 500;
constexpr uint32_t kSmoothStepCurve = 1;
// The connect screen's slide in keeps this name until it ends; the screen keeps the tick (on the
// slide's clock) at which it stands in place.
constexpr const char* kEntranceName = "ConnectScreenEntrance";
constexpr const char* kEntranceClockVar = "entranceClock";
constexpr const char* kEntranceEndVar = "entranceEndTick";
constexpr uint32_t kButtonFadeMs = 1000;
constexpr uint32_t kOverlayButtonColor = 0xccb887ff;
constexpr uint32_t kButtonShadowAlpha = 150;
constexpr uint32_t kBackKeyCode = 500000;
constexpr float kConnectMenuLines = 9.0f;
constexpr int32_t kMovedLogonMode = 2;
// The faked reply's first three lines are never read; their values only give them the right length.
constexpr const char* kFakedServerDataReply =
    "key|0000000000000000000000000000000000000000000000000000000000000000\n"
    "iv|00000000000000000000000000000000\n"
    "hkey|00000000000000000000000000000000\n"
    "server|localhost\n"
    "port|16999\n"
    "type|1\n";

enum class ConnectError : uint32_t { kNoWebsite = 1, kTimedOut = 2, kWriteFailed = 3, kNotFound = 4 };

struct ConnectErrorText {
    ConnectError code;
    const char* text;
};
constexpr ConnectErrorText kConnectErrorTexts[] = {
    {ConnectError::kNoWebsite, "`4Can't find website.  Bad url or no internet?"},
    {ConnectError::kTimedOut, "`4Connection timed out.Try Later?"},
    {ConnectError::kWriteFailed, "`4Error writing file.  Out of space?"},
    {ConnectError::kNotFound, "`4Server gave a 404: File not found. Bad url?"},
};
constexpr const char* kOtherConnectErrorText = "`4Unable to connect to the network.``";

// The flow's process-wide state.
struct LogonFlowState {
    std::string serverDataAddress = kDefaultServerDataAddress;
    bool alternateHost = false;
    std::string contentHost;
    std::string contentPath;
    uint32_t itemsHash = 0;
    ItemFileUpdates files;
    // The looks a renewal could not drop while a world drew with them, dropped when it ends; the
    // death and respawn animations go too when the tribute data was renewed.
    bool itemLooksDropDeferred = false;
    bool deathRespawnDropDeferred = false;
    int32_t failedAttempts = 0;
    // The newest attempt's request, only compared: a superseded attempt's reply may still come
    // before its connect screen is gone, and starts nothing.
    const EntityComponent* attemptRequest = nullptr;
};

LogonFlowState& FlowState()
{
    static LogonFlowState state;
    return state;
}

Entity* FindUnderRoot(const std::string& name)
{
    Entity* root = GetEntityRoot();
    return root ? root->GetEntityByName(name) : nullptr;
}

ENetClient* FlowConnection()
{
    App* app = GetExistingApp();
    return app ? app->GetENetClient() : nullptr;
}

void SendFlowText(const std::string& text)
{
    if (ENetClient* connection = FlowConnection())
        SendPacket(NET_MESSAGE_TEXT, text, connection->peer, ServerMessageFrom::kSession);
}

void StyleOverlayButton(Entity* button, uint32_t fontId, float scale)
{
    if (!button)
        return;
    button->GetFunction("OnButtonSelected")->sig_function.connect(1, &OnConnectMenuButton);
    SetupTextEntity(button, fontId, scale);
    AddBGRectBehindEntity(button, kOverlayButtonColor, kOverlayButtonColor, MapYFrom768(20.0f), false, scale, fontId);
    SetTextShadowColorEntity(button, kButtonShadowAlpha);
}

Entity* BuildConnectOverlay()
{
    Entity* gui = FindUnderRoot("GUI");
    if (!gui)
        return nullptr;
    Entity* overlay = CreateOverlayEntity(gui, "InitConnection", "interface/large/generic_menu.hxtex", 0.0f, 0.0f);
    if (!overlay)
        return nullptr;
    CL_Vec2<float> screen = GetScreenSize();
    SetScaleBySizeEntity(overlay, &screen, false, false);
    overlay->GetFunction("OnLegendInput")->sig_function.connect(1, [](VariantList*) {});
    return overlay;
}

void SlideConnectScreenIn(Entity* overlay)
{
    InterpolateComponent* entrance = SlideScreenEntity(overlay, true, kOverlaySlideMs, 0);
    if (!entrance)
        return;
    entrance->SetName(kEntranceName);
    const uint32_t clock = GetTiming();
    overlay->GetVar(kEntranceClockVar)->SetUint32(clock);
    overlay->GetVar(kEntranceEndVar)->SetUint32(GetTick(clock) + kOverlaySlideMs);
}

// How long the connect screen still takes to stand in place; 0 once it stands.
uint32_t EntranceLeftMs(Entity* overlay)
{
    if (!overlay->GetComponentByName(kEntranceName))
        return 0;
    const uint32_t clock = overlay->GetVar(kEntranceClockVar)->GetUint32();
    const int32_t left = static_cast<int32_t>(overlay->GetVar(kEntranceEndVar)->GetUint32() - GetTick(clock));
    return left <= 0 ? 0 : std::min(static_cast<uint32_t>(left), kOverlaySlideMs);
}

// The slide out of a screen whose entrance has just ended, from the place it came to: its entrance may
// not have made its last step yet in this frame.
void SlideOutFromItsPlace(VariantList* list)
{
    Entity* overlay = list ? list->Get(0).GetEntity() : nullptr;
    if (!overlay)
        return;
    overlay->RemoveComponentByName(kEntranceName);
    SetPos2DEntity(overlay, {0.0f, GetPos2DEntity(overlay).y});
    SlideScreenEntity(overlay, false, kOverlaySlideMs, 0);
}

void AddCancelButton(Entity* overlay)
{
    uint32_t fontId = 0;
    float scale = 1.0f;
    FitFontToLinesPerScreenHeight(&fontId, &scale, kConnectMenuLines);
    Entity* cancel = CreateTextButtonEntity(overlay, "Cancel", MapXFrom1024(100.0f), MapYFrom768(630.0f), "Cancel");
    StyleOverlayButton(cancel, fontId, scale);
    AddHotKeyToButtonEntity(cancel, kBackKeyCode);
}

SessionPlace* FlowPlace()
{
    App* app = GetExistingApp();
    GameLogicComponent* gameLogic = app ? app->GetGameLogic() : nullptr;
    return gameLogic ? &gameLogic->GetSessionPlace() : nullptr;
}

// A redirect that has not shown its world when its flow starts again (what failed it said so) or the
// player leaves it: the session goes back to the server it came from, which the place kept, before
// the input that ends the redirect is taken.
void GoBackFromUnfinishedRedirect()
{
    App* app = GetExistingApp();
    const SessionPlace* place = FlowPlace();
    const SessionServer* origin = place ? place->GetRedirectOrigin() : nullptr;
    if (!app || !origin)
        return;
    LogMessage("The redirect to %s port %d did not reach its world; back to the server the session came from",
               ServerTextForLog(app->GetServerOverride()).c_str(), app->GetServerPort());
    app->SetServerOverride(origin->host);
    app->SetServerPort(origin->port);
}

// Whether the server-data request's answer (item 0 its request) is the newest attempt's: an attempt
// another one replaced may still answer before its connect screen is gone.
bool IsOfTheNewestAttempt(const VariantList& answer)
{
    if (answer.Get(0).GetComponent() == FlowState().attemptRequest)
        return true;
    LogMessage("The server-data answer of a connect attempt that a newer one replaced is not used");
    return false;
}

// One attempt: the overlay, then the server-data request or the faked reply.
bool StartConnectionAttempt()
{
    App* app = GetExistingApp();
    if (!app || !app->GetENetClient())
        return false;
    LogonFlowState& state = FlowState();
    ConsoleLogAddText(state.alternateHost ? "Getting `wserver address`` (using alternate) ..."
                                          : "Getting `wserver address``...");
    // One connect screen serves every attempt: one standing or coming in stays where it is, with its
    // Cancel, and only the last attempt's request and download leave it. Built anew for each attempt it
    // would slide in again, its Cancel out of reach, the world gone from the part it has not covered.
    Entity* kept = FindUnderRoot("InitConnection");
    if (kept) {
        kept->RemoveComponentByName("HTTP");
        kept->RemoveEntityByName("Downloader");
    }
    if (GameLogicComponent* gameLogic = app->GetGameLogic())
        gameLogic->DestroyWorld(true);

    Entity* overlay = kept ? kept : BuildConnectOverlay();
    Entity* holder = overlay ? overlay : FindUnderRoot("GUI");
    if (!holder)
        return false;
    HTTPComponent* http = holder->AddComponent(NewHTTPComponent());
    if (!http)
        return false;
    state.attemptRequest = http;
    const auto addField = [http](const char* name, const std::string& value) {
        VariantList field = VariantListFromTwo(VariantFromString(name), VariantFromString(value));
        http->GetFunction("AddPostData")->Call(&field);
    };
    addField("version", FloatToString(kClientVersion));
    addField("platform", std::to_string(GetEmulatedPlatformID()));
    addField("protocol", std::to_string(ClientProtocolVersion));

    http->GetFunction("OnFinish")->sig_function.connect(&OnServerDataReceived);
    if (!app->GetServerOverride().empty()) {
        ConsoleLogAddText(std::string("server override detected, faking .php load to") + kFakedServerDataReply);
        // The faked reply is this attempt's own, and goes with its connect screen.
        VariantList reply = VariantListFromTwo(VariantFromComponent(http), VariantFromString(kFakedServerDataReply));
        GetMessageManager()->CallComponentFunction(http, kFakedReplyDelayMs, "OnFinish", &reply, TIMER_SYSTEM);
    } else {
        ServerDataAddress address;
        std::string error;
        if (!ParseServerDataAddress(state.serverDataAddress, &address, &error)) {
            ConsoleLogAddText("`4The server-data address cannot be asked: " + error);
            return false;
        }
        http->GetFunction("OnError")->sig_function.connect(&OnConnectError);
        http->GetFunction("OnStatusUpdate")->sig_function.connect([](VariantList*) {});
        VariantList init = VariantListFromFour(VariantFromString(address.host), VariantFromUint32(address.port),
                                               VariantFromString(address.path.substr(1) + kServerDataScript),
                                               VariantFromUint32(address.secure ? 1 : 0));
        GetMessageManager()->CallComponentFunction(http, kServerDataRequestDelayMs, "Init", &init, TIMER_SYSTEM);
    }
    if (overlay && !kept) {
        AddCancelButton(overlay);
        SlideConnectScreenIn(overlay);
    }
    return true;
}

// Called through the message queue: the failing HTTP component must not be destroyed while its own
// update runs.
void RetryConnection(VariantList*)
{
    StartConnectionAttempt();
}

void ShowConnectError(uint32_t code)
{
    for (const ConnectErrorText& row : kConnectErrorTexts) {
        if (static_cast<uint32_t>(row.code) == code) {
            ConsoleLogAddText(row.text);
            return;
        }
    }
    ConsoleLogAddText(kOtherConnectErrorText);
}

bool WorldLives(App& app)
{
    GameLogicComponent* gameLogic = app.GetGameLogic();
    return gameLogic && gameLogic->GetWorld();
}

// What is made from the item records: the avatars' render objects, which keep the records'
// addresses, and the items' sheets, chosen by the records' texture names.
void ForgetLooksOfItemRecords(App& app)
{
    app.GetTileSheetManager()->UnloadAll();
    DestroyAvatarRenderObjectRegistry();
}

void DropItemLooksNow(App& app, bool deathRespawnToo)
{
    ForgetLooksOfItemRecords(app);
    if (deathRespawnToo)
        DestroyDeathRespawnRenderRegistry();
    if (AudioManager* audio = GetAudioManager())
        audio->ClearSoundCache(true, true, 0, 0, true);
}

// The server's fresh data replaces what the items' cached sheets, render objects and sounds were
// made from: they are made again from it on their next use. A world keeps them until it ends (a
// logon accept reaches a world when a server sends the player on): its avatars wear the render
// objects, and its background loops and music play from the cache.
void DropItemLooks(App& app, bool deathRespawnToo)
{
    if (!WorldLives(app)) {
        DropItemLooksNow(app, deathRespawnToo);
        return;
    }
    LogonFlowState& state = FlowState();
    if (!state.itemLooksDropDeferred)
        LogMessage("The item looks are made anew from the renewed data when the world ends");
    state.itemLooksDropDeferred = true;
    state.deathRespawnDropDeferred = state.deathRespawnDropDeferred || deathRespawnToo;
}

void EnterGame()
{
    TakeSessionInput(SessionInput::kGameEntered);
    FlowState().failedAttempts = 0;
    SendFlowText("action|enter_game\n");
    LogMessage("Entering game...");
}

}  // namespace

bool SetServerDataAddress(const std::string& address)
{
    ServerDataAddress parsed;
    std::string error;
    if (!ParseServerDataAddress(address, &parsed, &error)) {
        LogError("Server-data address \"%s\" refused: %s", address.c_str(), error.c_str());
        return false;
    }
    FlowState().serverDataAddress = address;
    return true;
}

bool BeginConnection()
{
    RecreateEmptyConsoleLog();
    FlowState().failedAttempts = 0;
    GoBackFromUnfinishedRedirect();
    TakeSessionInput(SessionInput::kConnect);
    if (StartConnectionAttempt())
        return true;
    TakeSessionInput(SessionInput::kFlowStopped);
    return false;
}

void OnServerDataReceived(VariantList* list)
{
    App* app = GetExistingApp();
    ENetClient* connection = FlowConnection();
    if (!list || !app || !connection)
        return;
    if (!IsOfTheNewestAttempt(*list) || !SessionTakes(SessionInput::kServerFound))
        return;
    const ServerDataReply reply = ParseServerDataReply(list->Get(1).GetString());
    app->SetScrambledString("meta", reply.meta);
    const bool beta = app->IsBetaMode();
    const bool beta2 = app->IsBeta2Mode();
    SetDatagramExtraHeader(beta || beta2 || reply.type2 == 1);

    ServerDataEntry plain = reply.plain;
    ServerDataEntry betaEntry = reply.beta;
    if (!app->GetServerOverride().empty()) {
        plain.server = app->GetServerOverride();
        betaEntry.server = app->GetServerOverride();
        if (app->GetServerPort() != 0)
            plain.port = app->GetServerPort();
    }
    // Silent beta keeps the plain entry in every mode.
    ServerDataEntry entry = plain;
    if (!app->IsSilentBeta() && beta)
        entry = betaEntry;
    else if (!app->IsSilentBeta() && beta2)
        entry = reply.beta2;
    connection->logonMode = 0;
    if (!entry.maintenance.empty()) {
        ConsoleLogAddText(entry.maintenance);
        TakeSessionInput(SessionInput::kFlowStopped);
        return;
    }
    if (!IsAcceptableGameServer(entry.server, entry.port)) {
        ConsoleLogAddText("`4The server-data reply names no usable game server.``");
        LogError("Server-data reply refused: server \"%.64s\", port %d", entry.server.c_str(), entry.port);
        TakeSessionInput(SessionInput::kFlowStopped);
        return;
    }
    if (beta)
        ConsoleLogAddText("Located `5beta server``, connecting...``");
    else if (beta2)
        ConsoleLogAddText("Located `5beta2 server``, connecting...``");
    else
        ConsoleLogAddText("Located `wserver``, connecting...``");
    if (connection->Connect(entry.server, static_cast<uint32_t>(entry.port), "")) {
        TakeSessionInput(SessionInput::kServerFound);
        return;
    }
    // A redirect's server that refuses is left as a failed move is; any other is tried again as one that
    // never answers.
    if (SessionPlace* place = FlowPlace(); place && place->IsMoveWaiting()) {
        connection->LeaveFailedMove(ENetClient::MoveFailure::kConnectRefused);
        return;
    }
    ConsoleLogPrintf("`4Error connecting!`` The game server refused the connection. Trying again in `w%d`` seconds.",
                     static_cast<int>(ENetClient::kTimedOutRetryMs / 1000));
    if (GameLogicComponent* gameLogic = app->GetGameLogic()) {
        gameLogic->GetSessionPlace().Take(SessionInput::kReconnectQueued);
        GetMessageManager()->CallComponentFunction(gameLogic, ENetClient::kTimedOutRetryMs, "OnReconnect", nullptr,
                                                   GetTiming());
    }
}

void OnConnectError(VariantList* list)
{
    // An error of a flow that has moved on (or of none) is not this flow's.
    if ((list && !IsOfTheNewestAttempt(*list)) || !SessionTakes(SessionInput::kFlowRetried))
        return;
    LogonFlowState& state = FlowState();
    ShowConnectError(list ? list->Get(1).GetUint32() : 0);
    state.alternateHost = !state.alternateHost;
    if (++state.failedAttempts >= kMaxConnectAttempts) {
        ConsoleLogAddText("`4Giving up after " + std::to_string(state.failedAttempts) +
                          " attempts.  Press Cancel and try again later.``");
        TakeSessionInput(SessionInput::kFlowStopped);
        return;
    }
    TakeSessionInput(SessionInput::kFlowRetried);
    GetMessageManager()->CallStaticFunction(&RetryConnection, 0, nullptr, TIMER_SYSTEM);
}

bool ProcessLogonAccept(int32_t itemsHash, uint32_t tributeHash, const std::string& contentHost,
                        const std::string& contentPath)
{
    if (!TakeSessionInput(SessionInput::kLogonAccepted))
        return false;
    LogMessage("Processing connection...");
    LogonFlowState& state = FlowState();
    state.contentHost = contentHost;
    state.contentPath = contentPath;
    state.itemsHash = static_cast<uint32_t>(itemsHash);
    ENetClient* connection = FlowConnection();
    App* app = GetExistingApp();
    if (!connection || !app)
        return true;
    if (connection->logonMode >= kMovedLogonMode) {
        SendFlowText("action|enter_game\ninvitedWorld|\ncrossplaySetting|0\n");
        TakeSessionInput(SessionInput::kGameEntered);
        return true;
    }
    PlayerTribute* tribute = GetPlayerTribute();
    tribute->hash = static_cast<int32_t>(tributeHash);
    GetProfanityWords()->LoadFromFile(app->GetCacheFilePath("Profanity_Filter_Update.dat"));
    // A missing cache hashes to 0: a server announcing 0 has no database to send.
    const std::string itemsPath = app->GetCacheFilePath("items.dat");
    bool cacheUsable = HashFile(itemsPath) == static_cast<uint32_t>(itemsHash);
    if (cacheUsable) {
        // A load may move the records whose addresses the world's render objects keep: the world
        // keeps the database it was drawn with, the cached one unless a server sent another since.
        if (itemsHash != 0 && WorldLives(*app)) {
            LogMessage("The cached item database is not read while a world uses the current one");
        } else if (itemsHash != 0) {
            ForgetLooksOfItemRecords(*app);
            // A cached copy that cannot be read is no copy: the server's is asked for, as for none.
            cacheUsable = LoadCachedItemDatabase(*GetItemInfoManager(), itemsPath, static_cast<uint32_t>(itemsHash));
            if (!cacheUsable)
                LogMessage("The cached item database could not be loaded; it is asked of the server");
        }
    }
    if (cacheUsable) {
        CheckItemFiles();
    } else {
        SendFlowText("action|refresh_item_data\n");
        DropItemLooks(*app, false);
    }
    if (tributeHash != 0 && !LoadCachedPlayerTribute(*tribute, app->GetCacheFilePath("player_tribute.dat"))) {
        SendFlowText("action|refresh_player_tribute_data\n");
        DropItemLooks(*app, true);
    }
    return true;
}

void MakeWayForItemRecords(int32_t recordCount)
{
    App* app = GetExistingApp();
    if (!app)
        return;
    if (WorldLives(*app)) {
        // As many records as now are each read over the old one in its place, so the world goes on
        // with the looks made from them, which its end drops, however the database came.
        const int32_t current = GetItemInfoManager()->GetItemCount();
        if (recordCount == current) {
            DropItemLooks(*app, false);
            return;
        }
        LogMessage("An item database of %d records arrived in a world drawn from %d; the world ends before it is read",
                   recordCount, current);
        app->GetGameLogic()->DestroyWorld(true);
        // The server is asked for a world again once the item files are current.
        TakeSessionInput(SessionInput::kWorldEndedForItems);
    }
    ForgetLooksOfItemRecords(*app);
}

void DropItemLooksLeftForTheWorldsEnd()
{
    LogonFlowState& state = FlowState();
    const bool deathRespawnToo = std::exchange(state.deathRespawnDropDeferred, false);
    if (!std::exchange(state.itemLooksDropDeferred, false))
        return;
    // At exit the application is gone before its entities: nothing is left to make anew.
    if (App* app = GetExistingApp())
        DropItemLooksNow(*app, deathRespawnToo);
}

void CheckItemFiles()
{
    LogonFlowState& state = FlowState();
    if (!SessionTakes(SessionInput::kGameEntered))
        return;
    App* app = GetExistingApp();
    if (!app)
        return;
    state.files.Build(*GetItemInfoManager(), [app](const std::string& name) { return app->ResolveFilePath(name); });
    LogMessage("We'll need to update %d files.", state.files.GetTotal());
    UpdateNextFile();
}

void UpdateNextFile()
{
    LogonFlowState& state = FlowState();
    if (!SessionTakes(SessionInput::kGameEntered))
        return;
    if (state.files.IsEmpty()) {
        EnterGame();
        return;
    }
    // Each file is a step of a move that waits for its world: the download has a time-out of its own.
    if (SessionPlace* place = FlowPlace())
        place->NoteMoveProgress();
    ConsoleLogPrintf("Updating items... (`w%d``/`w%d``)", state.files.GetTotal() - state.files.GetLeft() + 1,
                     state.files.GetTotal());
    Entity* overlay = FindUnderRoot("InitConnection");
    Entity* parent = overlay ? overlay : FindUnderRoot("GUI");
    if (!parent)
        return;
    // Tagged, not destroyed: this runs after the last download, whose entity is still finishing.
    parent->RemoveEntityByName("Downloader");
    Entity* downloader = parent->AddEntity(new Entity("Downloader"));
    if (!downloader)
        return;
    DownloadFileComponent* download = downloader->AddComponent(std::make_unique<DownloadFileComponent>());
    const ItemFileUpdates::Entry entry = state.files.TakeLast();
    download->StartDownload(entry.name, state.contentHost, state.contentPath + entry.name, entry.expectedHash);
}

void KillConnectMenu(ConnectScreenGivesWayTo next)
{
    Entity* overlay = FindUnderRoot("InitConnection");
    if (!overlay)
        return;
    DisableAllButtonsEntity(overlay, true);
    if (overlay->RemoveComponentByName("HTTP"))
        LogMessage("Canceling http...");
    overlay->SetName("InitConnectionClosing");
    // A screen that has not come all the way in stands between the screen it pushes out to the right
    // and what follows it; a slide out from where it stands, starting from rest, would open a gap
    // behind the pushed screen, or carry the screen across a world that came.
    const uint32_t entering = EntranceLeftMs(overlay);
    uint32_t goneAfterMs = kOverlaySlideMs;
    if (entering == 0) {
        SlideScreenEntity(overlay, false, kOverlaySlideMs, 0);
    } else if (next == ConnectScreenGivesWayTo::kTheWorld) {
        // The world is drawn under it: it goes back the way it came and only ever uncovers the world.
        overlay->RemoveComponentByName(kEntranceName);
        AnimatePositionEntity(overlay, {-GetScreenWidthF(), GetPos2DEntity(overlay).y}, kOverlaySlideMs,
                              kSmoothStepCurve, 0);
    } else {
        // The next screen slides in over it from the left: it comes the rest of the way in beside the
        // screen it pushes out, then slides out under the next one.
        overlay->GetFunction("SlideOutFromItsPlace")->sig_function.connect(1, &SlideOutFromItsPlace);
        VariantList self = VariantListFromOne(VariantFromEntity(overlay));
        GetMessageManager()->CallEntityFunction(overlay, entering, "SlideOutFromItsPlace", &self,
                                                overlay->GetVar(kEntranceClockVar)->GetUint32());
        goneAfterMs += entering;
    }
    GetMessageManager()->CallEntityFunction(overlay, goneAfterMs, "OnDelete", nullptr, TIMER_SYSTEM);
}

void AddConnectMenuURLButton(const std::string& url, const std::string& label)
{
    Entity* overlay = FindUnderRoot("InitConnection");
    if (!overlay)
        return;
    uint32_t fontId = 0;
    float scale = 1.0f;
    FitFontToLinesPerScreenHeight(&fontId, &scale, kConnectMenuLines);
    Entity* button = CreateTextButtonEntity(overlay, url, MapXFrom1024(100.0f), MapYFrom768(430.0f), label);
    StyleOverlayButton(button, fontId, scale);
    FadeInEntity(button, true, kButtonFadeMs, 0, 1.0f, GetTiming());
}

void OnConnectMenuButton(VariantList* list)
{
    Entity* button = list ? list->Get(1).GetEntity() : nullptr;
    if (!button)
        return;
    LogMessage("Clicked %s entity at %s", button->GetName().c_str(), list->Get(0).Print().c_str());
    if (button->GetName() != "Cancel") {
        // LaunchURL opens http and https addresses only, through the desktop's opener.
        LaunchURL(button->GetName());
        return;
    }
    ConsoleLogAddText("Canceled logon.");
    GoBackFromUnfinishedRedirect();
    TakeSessionInput(SessionInput::kLeft);
    if (ENetClient* connection = FlowConnection())
        connection->Disconnect();
    App* app = GetExistingApp();
    if (GameLogicComponent* gameLogic = app ? app->GetGameLogic() : nullptr) {
        gameLogic->DestroyWorld(false);
        gameLogic->RemoveTouchHandler();
        gameLogic->GetServerCallQueue()->DropWaiting();
    }
    KillConnectMenu();
    CreateOnlineMenu(FindUnderRoot("GUI"));
    // The connection's log belongs to the flow: the online menu and the main menu after it stand
    // without it, as after a server's redirect.
    KillConsoleLogParent();
}

uint32_t GetAnnouncedItemsHash() { return FlowState().itemsHash; }

std::string GetContentServerHost() { return FlowState().contentHost; }

std::string GetContentServerPath() { return FlowState().contentPath; }

int32_t GetFailedConnectAttempts() { return FlowState().failedAttempts; }
