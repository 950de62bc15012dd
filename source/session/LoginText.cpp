// The login text.
#include "source/session/LoginText.h"

#include "engine/platform/PlatformInfo.h"
#include "engine/platform/RandomID.h"
#include "engine/util/CountryCode.h"
#include "engine/util/NumberText.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/hud/ConsoleLog.h"
#include "source/session/DeviceIdentifiers.h"
#include "source/session/ENetClient.h"
#include "source/session/SessionConstants.h"

namespace {

// Collects the saved settings, device identifiers and connection values into one string, one line
// per call of AddLine. Some lines appear only under a condition: the account pair, the adapter
// hash, and the reconnect, user, token and door lines. Building the text also has side effects: it
// may print the logging-on message and may store a newly made random ID in the app's settings. The
// caller gets an empty string when there is no app.
constexpr char kDefaultCategory[] = "_-5100";

// The key brings its own separator: "lmode|" with "0" appends "lmode|0" and a newline.
void AddLine(std::string& text, const char* key, const std::string& value)
{
    text += key;
    text += value;
    text += '\n';
}

// A logon that asks for no name (a "server=" start that skipped the online menu) lets the server
// choose one: the console then names nobody, rather than an empty "[]".
void ShowLoggingOn(App& app)
{
    // The same checkbox decides below whether the account lines are sent, so the console names the
    // identity that is used to log on.
    const bool withAccount = app.GetVar("tankid_checkbox")->GetUint32() != 0;
    const std::string name = app.GetVar(withAccount ? "tankid_name" : "name")->GetString();
    if (name.empty())
        ConsoleLogAddText("Logging on...");
    else
        ConsoleLogAddText("Logging on " + (withAccount ? name : "[" + name + "]") + "...");
}

// An identifier the system could not make (empty) is not kept, so a later login makes one again.
std::string SavedRandomID(App& app)
{
    // A stored ID is returned as it is, so later logins repeat the same one; a new one is made
    // only when the variable does not exist.
    if (const Variant* rid = app.GetShared()->GetVarIfExists("rid"))
        return rid->GetString();
    const std::string id = GenerateRandomID();
    if (!id.empty())
        app.GetVar("rid")->SetString(id);
    return id;
}

}  // namespace

std::string BuildLoginText(const ENetClient& client)
{
    App* app = GetExistingApp();
    if (!app)
        return {};
    std::string text;
    // With the checkbox off both account lines are left out altogether, not sent with empty
    // values.
    if (app->GetVar("tankid_checkbox")->GetUint32() != 0) {
        AddLine(text, "zezuIDName|", app->GetVar("tankid_name")->GetString());
        AddLine(text, "zezuIDPass|", app->GetSecureString("tankid_password"));
    }
    AddLine(text, "requestedName|", app->GetVar("name")->GetString());
    AddLine(text, "f|", app->GetVar("swearFilter")->Print());
    AddLine(text, "protocol|", std::to_string(ClientProtocolVersion));
    AddLine(text, "game_version|", FloatToString(kClientVersion));
    // Only the console message depends on the mode here; the mode line itself is added in every
    // case.
    if (client.logonMode == 0)
        ShowLoggingOn(*app);
    AddLine(text, "lmode|", std::to_string(client.logonMode));
    AddLine(text, "cbits|", std::to_string(app->GetClientFlags()));
    AddLine(text, "player_age|", std::to_string(app->GetPlayerAge()));
    AddLine(text, "GDPR|", std::to_string(static_cast<int32_t>(app->GetConsentState())));
    AddLine(text, "category|", app->GetShared()->GetVarWithDefault("last_Category", VariantFromString(kDefaultCategory))->GetString());
    const int32_t platformID = GetEmulatedPlatformID();
    // The cast to a signed integer makes a hash with its top bit set print as negative: 4294967295
    // is written as -1. The user and token lines below are converted the same way.
    if (platformID == 0 || platformID == 1)
        AddLine(text, "hash2|", std::to_string(static_cast<int32_t>(GetAdapterHash())));
    AddLine(text, "meta|", app->GetScrambledString("meta"));
    AddLine(text, "rid|", SavedRandomID(*app));
    // Written as unsigned, unlike the hash: a platform ID of -1 would appear as 4294967295.
    AddLine(text, "platformID|", std::to_string(static_cast<uint32_t>(platformID)));
    AddLine(text, "deviceVersion|", FloatToString(GetPlatformVersionNumber()));
    AddLine(text, "country|", GetCountryCode());
    // Kept in a local because it is needed twice: as the hash line's value and as the input from
    // which the network address text is obtained.
    const std::string deviceHash = GetDeviceHashText();
    AddLine(text, "hash|", deviceHash);
    AddLine(text, "mac|", GetNetworkAddressText(deviceHash));
    if (client.reconnectFlag)
        text += "reconnect|1\n";
    // Zero stands for no value in both the user and the token, so neither line is ever sent with
    // 0.
    if (client.user != 0)
        AddLine(text, "user|", std::to_string(static_cast<int32_t>(client.user)));
    if (client.token != 0)
        AddLine(text, "token|", std::to_string(static_cast<int32_t>(client.token)));
    if (!client.doorID.empty())
        AddLine(text, "doorID|", client.doorID);
    AddLine(text, "wk|", GetMachineKeyText());
    return text;
}
