/*
 * Sends a text to the game server over the app's connection and quietly drops it when app or
 * connection is absent.
 */
#include "source/store/ServerTextAction.h"

#include "source/App.h"
#include "source/session/ENetClient.h"
#include "source/session/NetMessage.h"

void SendServerTextAction(const std::string& text)
{
    App* app = GetExistingApp();
    if (ENetClient* connection = app ? app->GetENetClient() : nullptr)
        SendPacket(NET_MESSAGE_TEXT, text, connection->peer);
}
