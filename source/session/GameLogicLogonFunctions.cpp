// The logon accept and the account-state functions: the accept hands its hashes and content address
// to the connect flow's file checks, which the session's place takes as the logon (the place is what
// says the connection is logged on), and applies the server's variables for the session over their
// defaults.
#include "source/session/GameLogicComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Log.h"
#include "engine/core/OSMessage.h"
#include "engine/core/VariantList.h"
#include "engine/util/OutsideNumberReads.h"
#include "engine/util/TextUtils.h"
#include "source/App.h"
#include "source/hud/ConsoleLog.h"
#include "source/hud/InventoryComponent.h"
#include "source/hud/InventoryTabs.h"
#include "source/hud/TrackHandlerComponent.h"
#include "source/session/ENetClient.h"
#include "source/session/KeyValueGetters.h"
#include "source/session/LogonFlow.h"
#include "source/session/ServerProtocolVersion.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace {

constexpr const char* kDefaultSessionMusic = "audio/mp3/about_theme.mp3";
// From this server protocol on the message icon is switched on, once per run.
constexpr int32_t kMessageIconProtocol = 137;
// The tab counters go out only with one for each of the five tabs a tracking event names.
constexpr size_t kTrackedTabCount = 5;
constexpr const char* kTrackedTabKeys[kTrackedTabCount] = {"taball", "tabblocks", "tabseeds", "tabclothes", "tabothers"};
// The age from which the player counts as grown up for the consent rules.
constexpr int32_t kChildAgeLimit = 13;
constexpr int32_t kConsentShownOsMessage = 1012;
constexpr uint32_t kPersonalisedAdsClientFlag = 0x10;

enum class LogonElement : int { kItemsHash = 0, kContentHost = 1, kContentPath = 2, kServerVariables = 4, kTributeHash = 5 };

Variant& LogonArgument(VariantList* list, LogonElement element) { return list->Get(static_cast<int>(element)); }

// The server's tick in the C conversion with base detection ("0x" hexadecimal, a leading "0" octal).
// The conversion takes a minus sign and gives the negated number, and the tick keeps 32 bits of what
// it reads: a signed value or one beyond the 32 bits is no tick of the server's, so the tick is 0, as
// without the variable.
uint32_t ServerTickOf(const std::string& value, const NumberSource& source = {})
{
    NoteOutsideNumberRead(source.WithKey("server_tick"));
    size_t first = 0;
    while (first < value.size() && std::isspace(static_cast<unsigned char>(value[first])))
        ++first;
    errno = 0;
    const unsigned long long tick = std::strtoull(value.c_str(), nullptr, 0);
    if ((first < value.size() && value[first] == '-') || errno == ERANGE || tick > UINT32_MAX) {
        LogMessage("The logon's server_tick %s is no 32-bit tick: taken as 0", ServerTextForLog(value).c_str());
        return 0;
    }
    return static_cast<uint32_t>(tick);
}

}  // namespace

void GameLogicComponent::OnLogonAccepted(VariantList* list)
{
    App* app = GetExistingApp();
    ENetClient* connection = app ? app->GetENetClient() : nullptr;
    if (!list || !connection)
        return;
    if (!ProcessLogonAccept(static_cast<int32_t>(LogonArgument(list, LogonElement::kItemsHash).GetUint32()),
                            LogonArgument(list, LogonElement::kTributeHash).GetUint32(),
                            LogonArgument(list, LogonElement::kContentHost).GetString(),
                            LogonArgument(list, LogonElement::kContentPath).GetString()))
        return;

    // What holds when the server variables do not say otherwise.
    app->SetUseBetaFiles(false);
    app->SetChosenMusic(kDefaultSessionMusic);
    SetServerProtocolVersion(kDefaultServerProtocolVersion);
    const Variant& variables = LogonArgument(list, LogonElement::kServerVariables);
    if (variables.GetType() == kVariantString) {
        for (const std::string& item : SplitString(variables.GetString(), "|")) {
            const std::vector<std::string> parts = SplitString(item, "=");
            if (!parts.empty())
                ApplyServerVariable(parts[0], parts.size() > 1 ? parts[1] : std::string());
        }
    }
    SendInventoryTabStatistics();
    m_progress = ProgressState{};
    m_progress.reserved = -1;
    m_ftueWorldSwitch = 0;
}

void GameLogicComponent::ApplyServerVariable(const std::string& key, const std::string& value)
{
    App* app = GetExistingApp();
    const bool on = value == "1";
    if (key == "use_beta_files") {
        ConsoleLogAddText("Using beta files");
        app->SetUseBetaFiles(true);
    } else if (key == "use_mod_beta_files") {
        ConsoleLogAddText("Using test server media...");
    } else if (key == "choosemusic") {
        app->SetChosenMusic(value);
    } else if (key == "proto") {
        app->SetProtocolVersion(ParseLeadingInt(value, key));
        if (GetServerProtocolVersion() >= kMessageIconProtocol && !app->HasServerSwitchedMessageIconOn()) {
            app->GetVar("enable_msg_icon")->SetUint32(1);
            app->NoteServerSwitchedMessageIconOn();
        }
    } else if (key == "active_holiday") {
        m_activeHoliday = ParseLeadingInt(value, key);
    } else if (key == "wing_week_day") {
        m_wingWeekDay = ParseLeadingInt(value, key);
    } else if (key == "server_tick") {
        m_serverTick = ServerTickOf(value);
        m_serverTickStamp = GetTick(TIMER_GAME);
    } else if (key == "clash_active") {
        clashEventActive = on ? 1 : 0;
    } else if (key == "drop_lavacheck_faster") {
        m_fasterLavaCheck = on ? 1 : 0;
    } else if (key == "isPayingUser") {
        app->GetVar("isPayingUser")->SetString(on ? "1" : "0");
    } else if (key == "bigBackpack") {
        m_bigBackpack = on ? 1 : 0;
    } else if (key == "enableInventoryTab") {
        SetInventoryTabsEnabled(on);
    } else if (key == "usingIgnoreSeal") {
        m_usingIgnoreSeal = on ? 1 : 0;
    } else if (key == "usingTransmutationIcon") {
        SetTransmutationIconsEnabled(on);
    } else if (key == "exclusiveInventoryTabs") {
        ApplyExclusiveInventoryTabs(value);
    }
}

void GameLogicComponent::OnSetHasBramID(VariantList* list)
{
    App* app = GetExistingApp();
    if (!list || !app)
        return;
    m_hasAccountID = list->Get(0).GetUint32() != 0 ? 1 : 0;
    if (!m_hasAccountID)
        return;
    app->GetVar("tankid_name")->SetString(list->Get(1).GetString());
    // The password is kept sealed under the user's key, never as clear text; one that cannot be sealed
    // is logged and kept for this run, and the online menu says so.
    (void)app->SetSecureString("tankid_password", list->Get(2).GetString());
    app->GetVar("tankid_checkbox")->SetUint32(1);
}

void GameLogicComponent::OnSetHasAccountSecured(VariantList* list)
{
    m_accountSecured = list && list->Get(0).GetUint32() != 0 ? 1 : 0;
}

void GameLogicComponent::OnSetShowChatOnlyFromFriends(VariantList* list)
{
    if (App* app = GetExistingApp(); app && list)
        app->GetVar("onlyFriendsChat")->SetUint32(list->Get(0).GetUint32());
}

void GameLogicComponent::SendInventoryTabStatistics()
{
    App* app = GetExistingApp();
    if (!app)
        return;
    Variant* saved = app->GetShared()->GetVarWithDefault("TabStatics", VariantFromString(""));
    const std::string counters = saved->GetString();
    if (counters.empty())
        return;
    const std::vector<std::string> parts = SplitString(counters, ",");
    if (parts.size() >= GetInventoryTabNames().size() && parts.size() >= kTrackedTabCount && app->GetTrackHandler()) {
        std::string text = "eventType|0\neventName|inventorytab\nbramid|" + std::to_string(m_serverUserValue) + "\n";
        for (size_t i = 0; i < kTrackedTabCount; ++i)
            text += std::string(kTrackedTabKeys[i]) + "|" + parts[i] + "\n";
        app->GetTrackHandler()->HandleTrackPacket(text);
    }
    ClearTabStatistics();
    saved->SetString("");
}

void GameLogicComponent::OnOverrideGDPRFromServer(VariantList* list)
{
    App* app = GetExistingApp();
    if (!list || !app)
        return;
    const int32_t previousAge = app->GetPlayerAge();
    const int32_t age = list->Get(0).GetInt32();
    app->SetPlayerAge(age);
    app->SetConsentState(static_cast<uint32_t>(list->Get(1).GetInt32()));
    if (previousAge <= kChildAgeLimit && age > kChildAgeLimit)
        app->GetVar("player_age")->SetInt32(age);
    if (m_gdprOnce)
        return;
    m_gdprOnce = 1;
    OSMessage shown;
    shown.m_type = kConsentShownOsMessage;
    shown.m_string = list->Get(3).GetInt32() != 0 ? "true" : "false";
    app->AddOSMessage(shown);
    const int32_t consent = list->Get(1).GetInt32();
    if (list->Get(2).GetInt32() != 0 || consent == 2 || consent == 3)
        return;
    app->GetAdManager()->PostMessage35("", "");
    app->SetClientFlag(kPersonalisedAdsClientFlag, false);
}
