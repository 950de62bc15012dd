// The server moving the player: "OnSendToServer" (and "OnSendToCaptcha", the same move) leaves this
// game server and connects to the one it names, and "OnRedirectServer" sends the player back to the
// online menu with a new server to ask; the beta switches choose the beta servers for the next
// connect. The named server is outside data: a host that is no host name or address, or a port
// outside 1 to 65535, is refused with a console line and the session stays; a moved-to server that
// refuses the connection, does not answer, refuses the logon or ends the connection before it sends
// the player back to the one the session came from (ENetClient::LeaveFailedMove, and LogonFlow.h for
// a redirect), as does one that lets the player in and never sends its world. A move, a redirect or a
// beta switch that comes while the session has no connection a server speaks through (its flow asks
// for the server, it stopped, a reconnect is due) was sent or delayed by one the client has left, and
// is refused (SessionPlace.h).
#include "source/session/GameLogicComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/util/TextUtils.h"
#include "source/App.h"
#include "source/hud/ConsoleLog.h"
#include "source/hud/ChatTabs.h"
#include "source/hud/ConsoleLogPanel.h"
#include "source/hud/InventorySliding.h"
#include "source/hud/PauseMenu.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/menus/OnlineMenu.h"
#include "source/session/ENetClient.h"
#include "source/session/LogonFlow.h"
#include "source/session/NetMessage.h"
#include "source/session/ServerDataReply.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/store/StoreMenu.h"
#include "source/world/World.h"

#include <utility>

namespace {

constexpr uint32_t kMenuMusicDelayMs = 200;

// A server's integer argument, sent as a signed or an unsigned 32-bit value.
int32_t SwitchArgument(VariantList* list, int index)
{
    Variant& value = list->Get(index);
    return value.GetType() == kVariantUint32 ? static_cast<int32_t>(value.GetUint32()) : value.GetInt32();
}

}  // namespace

void GameLogicComponent::OnSendToServer(VariantList* list)
{
    App* app = GetExistingApp();
    ENetClient* connection = app ? app->GetENetClient() : nullptr;
    if (!list || !connection)
        return;
    const int32_t port = SwitchArgument(list, 0);
    const int32_t token = SwitchArgument(list, 1);
    const int32_t user = SwitchArgument(list, 2);
    const std::string address = list->Get(3).GetString();
    const std::string host = GetDelimitedField(address, 0, '|');
    const std::string door = GetDelimitedField(address, 1, '|');
    if (!IsAcceptableGameServer(host, port)) {
        ConsoleLogAddText("`4The server asked to move to a server that does not exist.``");
        LogError("Server move refused: host \"%.64s\", port %d", host.c_str(), port);
        return;
    }
    // Without a connection of the session (its flow finds its server, or a reconnect is due) the move
    // came from a connection the client has left.
    if (!m_sessionPlace.Take(SessionInput::kMoved))
        return;
    m_serverUserValue = user;
    connection->logonMode = SwitchArgument(list, 4);
    // The player's actions of the left world are owed no answer (the move forgot them), and the panels
    // its server showed over it have none to send theirs to: they close (so that what stands during the
    // move is what the moved-to server shows, which holds the move's wait).
    GetScreensOverWorld().CloseSessionPanels();
    SendRecord(MakeZezuPacket(ZEZU_LEAVE_SERVER), ServerMessageFrom::kSession);
    // Sends the leave record at once. Only sends: a service here would dispatch the messages after
    // this one from inside it, each move a call deeper, until a server's moves in a row overflow the
    // stack. The host this runs under is retired, not destroyed, by the connect below, which also
    // ends the old connection's messages still waiting.
    connection->SendWaiting();
    connection->reconnectFlag = 0;
    connection->SetUserAndToken(user, token);
    // A refused connect (at once over TCP) leaves the move with no connection and nothing that would
    // end it: it goes back as a lost move does.
    if (!connection->Connect(host, static_cast<uint32_t>(port), door)) {
        connection->LeaveFailedMove(ENetClient::MoveFailure::kConnectRefused);
        return;
    }
    if (app->IsBetaMode() || app->IsBeta2Mode())
        ConsoleLogPrintf("Logon mode is: %d", connection->logonMode);
}

void GameLogicComponent::OnRedirectServer(VariantList* list)
{
    App* app = GetExistingApp();
    ENetClient* connection = app ? app->GetENetClient() : nullptr;
    if (!list || !connection)
        return;
    const std::string host = list->Get(0).GetString();
    const int32_t port = SwitchArgument(list, 1);
    if (!IsAcceptableGameServer(host, port)) {
        ConsoleLogAddText("`4The server asked to move to a server that does not exist.``");
        LogError("Server move refused: host \"%.64s\", port %d", host.c_str(), port);
        return;
    }
    if (!m_sessionPlace.Takes(SessionInput::kSentToOnlineMenu))
        return;
    // A redirect that comes before the last one's server showed its world goes back, when it fails, to
    // where the last one came from: the server that showed the player a world.
    const SessionServer* under = m_sessionPlace.GetRedirectOrigin();
    SessionServer origin = under ? *under : SessionServer{app->GetServerOverride(), app->GetServerPort()};
    app->SetServerOverride(host);
    app->SetServerPort(port);
    if (m_pWorld)
        app->GetVar("lastworld")->SetString(m_pWorld->GetName());
    SendPacket(NET_MESSAGE_GAME_TEXT, "action|quit_to_exit", connection->peer, ServerMessageFrom::kSession);
    // The connection the redirect leaves ends here, and its server learns it at once: the new server's
    // connect below would otherwise drop the old host unsaid, and leave its server a client for good.
    connection->Abandon();
    // The server sends the player on: the online menu's Connect is pressed for them, so no server
    // can leave the client without a connection that nothing will make again. It is the menu just
    // shown: the one the player's Connect left may still be sliding away.
    OnlineMenuOnConnect(LeaveForOnlineMenu());
    // The flow just begun is the redirect's; the place keeps where the session came from until the
    // new server shows its world.
    m_sessionPlace.TakeRedirect(std::move(origin));
}

Entity* GameLogicComponent::LeaveForOnlineMenu()
{
    App* app = GetExistingApp();
    m_sessionPlace.Take(SessionInput::kSentToOnlineMenu);
    // A flow the server sends back to the online menu (its logon refused) ends with its screen.
    KillConnectMenu();
    DestroyWorld(false);
    RemoveTouchHandler();
    KillConsoleLogParent();
    if (app && app->GetENetClient())
        app->GetENetClient()->Disconnect();
    m_serverCalls.DropWaiting();
    Entity* root = GetEntityRoot();
    Entity* menu = CreateOnlineMenu(root ? root->GetEntityByName("GUI") : nullptr);
    GetMessageManager()->SendGUIString(MESSAGE_TYPE_PLAY_MUSIC_STREAMED, "audio/mp3/theme.mp3", kMenuMusicDelayMs,
                                       TIMER_SYSTEM);
    return menu;
}

void GameLogicComponent::OnSetBetaMode(VariantList* list)
{
    App* app = GetExistingApp();
    if (!list || !app || !m_sessionPlace.Takes(SessionInput::kSentToOnlineMenu))
        return;
    const bool on = SwitchArgument(list, 0) != 0;
    app->SetBetaMode(on);
    ConsoleLogAddText(on ? "Beta mode has been turned on.  Quit and re-logon to try it."
                         : "Beta mode has been turned off.  Quit and re-logon to enter the normal server.");
    KillPauseMenu(GetScreensOverWorld().Find(OverWorldScreen::kPauseMenu));
    LeaveForOnlineMenu();
}

void GameLogicComponent::OnToggleBetaMode(VariantList* list)
{
    App* app = GetExistingApp();
    if (!list || !app || !m_sessionPlace.Takes(SessionInput::kSentToOnlineMenu))
        return;
    const bool second = SwitchArgument(list, 0) == 1;
    app->SetBetaMode(!second);
    app->SetBeta2Mode(second);
    ConsoleLogAddText(second ? "Beta2 mode has been turned on.  Quit and re-logon to try it."
                             : "Beta mode has been turned on.  Quit and re-logon to try it.");
    KillPauseMenu(GetScreensOverWorld().Find(OverWorldScreen::kPauseMenu));
    LeaveForOnlineMenu();
}

void GameLogicComponent::OnSetBetaSilent(VariantList* list)
{
    App* app = GetExistingApp();
    if (!list || !app || app->IsBetaMode() || app->IsBeta2Mode())
        return;
    const bool on = SwitchArgument(list, 0) != 0;
    switch (SwitchArgument(list, 1)) {
    case 0: app->SetBetaMode(on); break;
    case 1: app->SetBeta2Mode(on); break;
    default: return;
    }
    app->SetSilentBeta(true);
}

void GameLogicComponent::OnDisconnectedCleanup()
{
    RestoreStoreSound();
    // Every panel the lost session opened closes with it (the help, club rewards and community hub
    // menus, the in-world options, the chat filter, ...): the owner's table says which.
    GetScreensOverWorld().CloseScreensOfTheSession();
    LogMessage("Chat Tab -- Removing OnDisconnected");
    RemoveChatTabsIfAny();
    // The console to its start place and the inventory panel off screen, as the menus want them.
    PlaceConsoleAndInventory(false, false);
}
