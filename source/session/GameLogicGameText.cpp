// The server's action texts (messages of type 3): console lines, music and sound effects,
// notifications, the verdict on a logon, buttons with web addresses on the connect screen, and the
// verdict on a world name. One row per action; any other action is ignored.
//
// A refused logon leaves the player where a way out is: a connect flow stops under its screen, which
// says so and has its Cancel; a server move (which has neither) goes back to the session's server,
// whatever its logon mode; a session whose logon was accepted already (it may stand in a world, or in
// the one a move kept), or one moved with a logon mode, is dropped and reconnected as a lost one is.
#include "source/session/GameLogicComponent.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/renderer/TextReplacementDictionary.h"
#include "engine/util/TextUtils.h"
#include "source/App.h"
#include "source/hud/ConsoleLog.h"
#include "source/hud/WorldSelectMenu.h"
#include "source/session/ENetClient.h"
#include "source/session/KeyValueGetters.h"
#include "source/session/LogonFlow.h"

#include <enet/enet.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

// A delay from the server; a negative one means at once. The queue refuses one beyond its bound.
int32_t GameTextDelay(const std::string& text)
{
    int32_t delay = 0;
    GetKeyValueInt(text, "delayMS|", &delay);
    return std::max(delay, 0);
}

std::string GameTextValue(const std::string& text, const char* key)
{
    std::string value;
    GetKeyValueString(text, key, &value);
    return value;
}

ENetClient* GameTextConnection()
{
    App* app = GetExistingApp();
    return app ? app->GetENetClient() : nullptr;
}

void GameTextLog(GameLogicComponent&, const std::string& text)
{
    ConsoleLogAddText(ApplyTextReplacements(GetTextReplacementDictionary(), GameTextValue(text, "msg|"), false));
}

void GameTextPlayMusic(GameLogicComponent& gameLogic, const std::string& text)
{
    const std::string file = GameTextValue(text, "file|");
    if (file == "stop") {
        gameLogic.SetMusicOverride(false);
        GetAudioManager()->StopMusic();
        return;
    }
    gameLogic.GetServerCallQueue()->PostGuiString(MESSAGE_TYPE_PLAY_MUSIC, file, GameTextDelay(text), TIMER_GAME,
                                                  "play_music");
}

void GameTextPlaySound(GameLogicComponent& gameLogic, const std::string& text)
{
    gameLogic.GetServerCallQueue()->PostGuiString(MESSAGE_TYPE_PLAY_SOUND, GameTextValue(text, "file|"),
                                                  GameTextDelay(text), TIMER_GAME, "play_sfx");
}

void GameTextAddNotification(GameLogicComponent& gameLogic, const std::string& text)
{
    VariantList list = VariantListFromThree(VariantFromString(GameTextValue(text, "imageFile|")),
                                            VariantFromString(GameTextValue(text, "msg|")),
                                            VariantFromString(GameTextValue(text, "audioFile|")));
    gameLogic.GetServerCallQueue()->Post(&gameLogic, GameTextDelay(text), "OnAddNotification", list, GetTiming());
}

void GameTextLogoff(GameLogicComponent&, const std::string&)
{
    ENetClient* connection = GameTextConnection();
    if (connection && connection->peer)
        enet_peer_disconnect(connection->peer, 0);
}

void GameTextLogonFail(GameLogicComponent& gameLogic, const std::string&)
{
    ENetClient* connection = GameTextConnection();
    if (!connection)
        return;
    SessionPlace& place = gameLogic.GetSessionPlace();
    if (place.IsMoveWaiting()) {
        connection->LeaveFailedMove(ENetClient::MoveFailure::kLogonRefused);
        return;
    }
    if (connection->logonMode != 0 || place.IsLoggedOn()) {
        connection->Reconnect(false);
        return;
    }
    // Without a flow that logs on (one that finds its server, has stopped or waits for its reconnect)
    // the verdict came from a connection the client has left.
    if (!place.Take(SessionInput::kLogonRefused))
        return;
    connection->Disconnect();
    ConsoleLogAddText("`4The game server refused the logon.`` Click `5Cancel`` to go back.");
}

void GameTextSetUrl(GameLogicComponent&, const std::string& text)
{
    // The button opens its address only as an http(s) page (LaunchURL refuses anything else).
    AddConnectMenuURLButton(GameTextValue(text, "url|"), GameTextValue(text, "label|"));
}

void GameTextWorldValidated(GameLogicComponent&, const std::string& text)
{
    // Held to the int's range, where atoi's result beyond it is undefined.
    OnWorldValidated(GameTextValue(text, "world_name|"), StringToInt(GameTextValue(text, "available|"), "available"));
}

struct GameTextAction {
    const char* action;
    void (*handle)(GameLogicComponent& gameLogic, const std::string& text);
};
constexpr GameTextAction kGameTextActions[] = {
    {"log", &GameTextLog},
    {"play_music", &GameTextPlayMusic},
    {"play_sfx", &GameTextPlaySound},
    {"add_notification", &GameTextAddNotification},
    {"logoff", &GameTextLogoff},
    {"logon_fail", &GameTextLogonFail},
    {"set_url", &GameTextSetUrl},
    {"world_validated", &GameTextWorldValidated},
};

}  // namespace

void GameLogicComponent::HandleGameText(const std::string& text)
{
    std::string action;
    if (!GetKeyValueString(text, "action|", &action)) {
        LogMessage("bad net game message");
        return;
    }
    if (text.find("OnPersistentNPCMessageInputDependent") != std::string::npos)
        LogMessage("Found tutorial packet");
    const auto row = std::find_if(std::begin(kGameTextActions), std::end(kGameTextActions),
                                  [&action](const GameTextAction& entry) { return action == entry.action; });
    if (row != std::end(kGameTextActions))
        row->handle(*this, text);
}
