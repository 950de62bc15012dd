// The connect flow's start.
#include "source/session/LogonFlow.h"

#include "engine/core/Log.h"
#include "source/App.h"
#include "source/session/ENetClient.h"
#include "source/session/SessionConstants.h"

bool BeginConnection()
{
    App* app = GetExistingApp();
    ENetClient* connection = app ? app->GetENetClient() : nullptr;
    if (!connection)
        return false;
    if (app->GetServerOverride().empty()) {
        LogMessage("No server given: the server-data request comes with the logon flow");
        return false;
    }
    const uint32_t port = app->GetServerPort() > 0 ? static_cast<uint32_t>(app->GetServerPort()) : kDefaultGameServerPort;
    return connection->Connect(app->GetServerOverride(), port, "");
}
