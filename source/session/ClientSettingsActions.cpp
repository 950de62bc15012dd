// The player's settings mirrored to the server as action texts (message type 2), read from the
// application's saved settings; an unset setting is first made its type with the value 0. Without
// an application there is nothing to read and no connection to send over.
#include "source/session/GameLogicComponent.h"

#include "engine/platform/SystemTime.h"
#include "engine/util/NumberText.h"
#include "source/App.h"
#include "source/session/ENetClient.h"
#include "source/session/NetMessage.h"

#include <functional>

namespace {

// Builds the action from the settings and sends it to the current peer.
void SendAction(const std::function<std::string(App&)>& build)
{
    App* app = GetExistingApp();
    if (!app)
        return;
    ENetClient* connection = app->GetENetClient();
    SendPacket(NET_MESSAGE_TEXT, build(*app), connection ? connection->peer : nullptr);
}

std::string Unsigned(App& app, const char* name) { return std::to_string(app.GetVar(name)->GetUint32()); }

std::string Float(App& app, const char* name) { return FloatToString(app.GetVar(name)->GetFloat()); }

}  // namespace

void SendSkinColor()
{
    SendAction([](App& app) { return "action|setSkin\ncolor|" + Unsigned(app, "skinColor") + "\n"; });
}

void SendDeathAnimation()
{
    SendAction([](App& app) { return "action|setDeath\nanimDeath|" + Float(app, "deathAnim") + "\n"; });
}

void SendRespawnAnimation()
{
    SendAction([](App& app) { return "action|setRespawn\nanimRespawn|" + Float(app, "respawnAnim") + "\n"; });
}

void SendRoleIcon()
{
    SendAction([](App& app) { return "action|setRoleIcon\nroleType|" + Unsigned(app, "roleIcon") + "\n"; });
}

void SendRoleSkin()
{
    SendAction([](App& app) { return "action|setRoleSkin\nroleType|" + Unsigned(app, "roleSkin") + "\n"; });
}

void SendOnlyFriendsChat()
{
    SendAction([](App& app) { return "action|setOnlyFriendsChat\nshow|" + Unsigned(app, "onlyFriendsChat") + "\n"; });
}

void SendSwearFilterSetting()
{
    SendAction([](App& app) {
        return "action|setFilter\nfiltering|" + Unsigned(app, "swearFilter") + "\ncbits|" +
               std::to_string(app.GetClientFlags()) + "\n";
    });
}

void SendChatFilterSetting()
{
    SendAction([](App& app) { return "action|setchatFilter\nfiltering|" + std::to_string(app.GetClientChatFlags()) + "\n"; });
}

void SendGdprSetting()
{
    SendAction([](App& app) {
        return "action|setGDPR\nGDPR|" + std::to_string(static_cast<int32_t>(app.GetConsentState())) + "\n";
    });
}

void SendPlasmaGlobeLocalHour()
{
    SendAction([](App&) {
        int month = 0;
        int day = 0;
        int year = 0;
        int hour = 0;
        int minute = 0;
        int second = 0;
        GetDateAndTime(month, day, year, hour, minute, second);
        return "action|PlasmaGlobeHeartLocalHour\nlocalHour|" + std::to_string(hour) + "\n";
    });
}

void SendDeathRespawnAnimationsRequest()
{
    SendAction([](App&) { return std::string("action|getDRAnimations\n"); });
}
