// The application's saved settings and the services other subsystems call on it: defaults, saving,
// protected texts (sealed under the per-user key), machine-bound names, flag words, resource paths,
// the region query and consent state, purchase reports and the screen-side offsets.
#include "source/App.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/HTTPComponent.h"
#include "engine/input/HotkeyWrapper.h"
#include "engine/input/KeyBindingTable.h"
#include "engine/platform/BaseAppPath.h"
#include "engine/platform/FileActions.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/util/FileNameUtils.h"
#include "engine/util/FileSystem.h"
#include "engine/util/HashUtils.h"
#include "engine/util/LineTextParser.h"
#include "engine/util/ScreenUtils.h"
#include "engine/util/TextUtils.h"
#include "platform/system/IFolders.h"
#include "platform/system/SystemServices.h"
#include "source/SavedNumbers.h"
#include "source/SecretBox.h"
#include "source/hud/ChatTabs.h"
#include "source/hud/ConsoleLogPanel.h"
#include "source/hud/HudBar.h"
#include "source/hud/InventoryPanel.h"
#include "source/hud/TouchControls.h"
#include "source/hud/TradeMenu.h"
#include "source/menus/OptionsMenu.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"
#include "source/session/ServerProtocolVersion.h"
#include "source/store/PendingOrders.h"
#include "source/store/PurchaseOrderRecord.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The key of scrambled (not secret) texts; secrets are sealed, never scrambled.
constexpr uint32_t kScrambledStringKey = 0x2C3D9A71;

// The servers the game asks first: the server-data script and the game configuration.
constexpr const char* kGameServerDataHost = "www.bramblia.example";
// Serves twice: as the port GetDefaultServer gives out and as the one StartRegionQuery uses when
// the configured port is 0.
constexpr uint32_t kHttpPort = 80;
constexpr const char* kRegionQueryPath = "profile/?epoch=1";
constexpr uint32_t kRegionQueryDelayMs = 1000;
// Matched exactly, case included, against the text before a header line's colon.
constexpr const char* kRegionHeader = "Corvane-Zone";
constexpr size_t kMaxRegionLength = 16;

// The bound itself counts as a child: 12 takes the child branch of UpdateConsentState, 13 does
// not.
constexpr int32_t kChildAge = 12;
constexpr uint32_t kClientFlagChild = 16;
// One count of a side offset is this share of the screen's width: 2 counts on a width of 1000 move
// a panel by 100.
constexpr float kUIOffsetUnit = 0.05f;

// Compared whole and case-sensitively in UpdateConsentState, with a region that comes either from
// the server's header or from the system, hence the several spellings.
constexpr const char* kUSRegions[] = {"en_US", "en_us", "US", "USA"};

// A name from outside may only name a file inside the game's folders.
bool IsSafeRelativeName(const std::string& name)
{
    // An absolute path would ignore the folder it is joined to, a backslash can be a separator
    // too, and a NUL would end the name early once it is handed on as a C string.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return false;
    // Part by part, in place: the game asks this of every sheet it draws, each frame.
    for (size_t start = 0; start <= name.size();) {
        // Without a further "/" find gives npos; min turns that into the end of the name, so the
        // last part is measured like the others.
        const size_t end = std::min(name.find('/', start), name.size());
        // Just a whole part equal to ".." is refused: "a/../b" fails at its second part (start 2,
        // end 4), while "a..b/c" passes.
        if (name.compare(start, end - start, "..") == 0)
            return false;
        // After the last part start becomes size + 1, which ends the loop.
        start = end + 1;
    }
    return true;
}

// A region code is letters, digits, "_" or "-"; anything else from the server is not one.
bool IsRegionCode(const std::string& text)
{
    if (text.empty() || text.size() > kMaxRegionLength)
        return false;
    for (char c : text) {
        // The ranges are spelled out rather than asked of isalnum, whose answer depends on the C
        // locale.
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!allowed)
            return false;
    }
    return true;
}

// Works on a copy, so the caller's text stays as it was. The sum from ScrambleBytes is handed out
// only when checkSum is not null.
std::string ScrambleText(const std::string& text, uint32_t key, int32_t* checkSum)
{
    std::string bytes = text;
    const int32_t sum = ScrambleBytes(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size(), key);
    if (checkSum)
        *checkSum = sum;
    return bytes;
}

// Takes the key ScrambleText was given. A wrong key is not reported as an error here: the caller
// must compare the sum with the stored one, as GetSecureString does.
std::string UnscrambleText(const std::string& text, uint32_t key, int32_t* checkSum)
{
    std::string bytes = text;
    const int32_t sum = UnscrambleBytes(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size(), key);
    if (checkSum)
        *checkSum = sum;
    return bytes;
}

void OnRegionQueryError(VariantList*)
{
    LogMessage("Region query returned error!");
}

// A box is made anew for each use from the config folder, so nothing about the key is held in App.
SecretBox UserSecretBox() { return SecretBox(platform::GetSystemServices().folders->ConfigFolder()); }

// Writes the three settings of the sealed form together. The "_chk" setting has to go, because
// GetSecureString looks at it first and would try to unscramble the sealed text. "_chk2" holds the
// machine's serial hash here, not a sum of the text. This changes the settings in memory; the file
// follows with SaveVariables.
void StoreSealed(App& app, const std::string& name, const std::string& sealed)
{
    app.GetVar(name)->SetString(sealed);
    app.GetVar(name + "_chk2")->SetInt32(static_cast<int32_t>(app.GetVolumeSerialHash()));
    app.GetShared()->DeleteVariable(name + "_chk");
}

}  // namespace

// Returns true only when the file was written. `why` may be null; on a refusal for a held file it
// gets a fixed text, otherwise it is passed on to the save.
bool App::SaveVariables(std::string* why)
{
    // Tested before anything touches the disk: a save would write over the one copy of the damaged
    // file. The settings in memory stay usable.
    if (m_saveFileHeld) {
        LogMessage("save.dat is not saved: the damaged file there could not be kept aside");
        if (why)
            *why = "the damaged save.dat could not be kept aside";
        return false;
    }
    // A save folder removed while the game runs (a clean-up of the player's files) is made again, as
    // the start makes it: the settings held in memory would otherwise never be written.
    CreateDirectoryRecursively("", GetSavePath());
    if (m_sharedDB.Save("save.dat", true, why))
        return true;
    LogMessage("Save save.dat failed!");
    return false;
}

void App::InitSavedVariables()
{
    // Comes before the reads below, so that numbers it creates are already there when they are
    // asked for.
    CreateMissingSavedNumbers(m_sharedDB);
    m_graphicDetail = GetVar("graphic_detail")->GetFloat();

    // Both start again at 0 in memory, whatever the file holds. UpdateConsentState treats state 0
    // as not answered yet, and age 0 as a child's, so the real age must be set before it is
    // called.
    m_consentState = 0;
    m_playerAge = 0;
    if (m_pGameLogic)
        m_pGameLogic->ResetAccountFlags();

    // A key file and folder restored from a backup may come back readable by others.
    UserSecretBox().CheckKeyFile();
    // "pass_update" marks the one-time sealing of the password. It becomes 1 only after the sealed
    // text is stored; without the mark the next start would seal the already sealed text again.
    if (m_sharedDB.GetVarWithDefault("pass_update", VariantFromUint32(0))->GetUint32() == 0) {
        // Until it is sealed the plain value stays where it is, and the update is tried again at the next start.
        if (const std::optional<std::string> sealed = UserSecretBox().Seal(GetVar("tankid_password")->GetString())) {
            StoreSealed(*this, "tankid_password", *sealed);
            GetVar("pass_update")->SetUint32(1);
        }
    }

    AudioManager* audio = GetAudioManager();
    audio->SetMusicVolume(GetVar("music_vol")->GetFloat());
    audio->effectsVolume = GetVar("sfx_vol")->GetFloat();
    audio->startMusicFactor = GetVar("start_vol")->GetFloat();
    audio->Preload("audio/click.wav", false, false, true, false);
    if (IsDesktop())
        audio->SetStreamMusic(false);

    // The member's present value is the default for a missing setting. The first ApplyUIOffsets
    // still works with the left count from before this call; the second one, after both are
    // loaded, gives the final places.
    m_rightUIOffset = m_sharedDB.GetVarWithDefault("right_uis_offset", VariantFromUint32(m_rightUIOffset))->GetUint32();
    ApplyUIOffsets();
    m_leftUIOffset = m_sharedDB.GetVarWithDefault("left_uis_offset", VariantFromUint32(m_leftUIOffset))->GetUint32();
    ApplyUIOffsets();

    // Every hotkey's two key settings, with their default keys when missing.
    for (const auto& [id, hotkey] : GetKeyBindingTable()) {
        hotkey->GetPrimaryKey();
        hotkey->GetSecondaryKey();
    }

    // The result is not needed: the call makes sure the setting exists, with 0 as its default.
    m_sharedDB.GetVarWithDefault("air_balloon_style", VariantFromUint32(0));
    m_bMessageIconEnabled = m_sharedDB.GetVarWithDefault("enable_msg_icon", VariantFromUint32(0))->GetUint32() != 0;
}

// Returns true when the text was sealed into the settings, false when it lives in m_secretsThisRun
// alone and is gone after the run. IsSecureStringThisRunOnly tells the two apart later.
bool App::SetSecureString(const std::string& name, const std::string& text)
{
    const std::optional<std::string> sealed = UserSecretBox().Seal(text);
    if (sealed) {
        StoreSealed(*this, name, *sealed);
        // GetSecureString asks this map first, so an entry left from an earlier failure would hide
        // the newly sealed text.
        m_secretsThisRun.erase(name);
        return true;
    }
    // Never in the clear in the file, and never lost for the run: the player's logon uses it.
    LogMessage("Could not protect the setting %s; it is kept for this run only", name.c_str());
    // Value and checks go together. If the old ones stayed, the next start would bring back the
    // previous text in place of the one just given.
    for (const std::string& stored : {name, name + "_chk", name + "_chk2"})
        m_sharedDB.DeleteVariable(stored);
    m_secretsThisRun[name] = text;
    return false;
}

bool App::IsSecureStringThisRunOnly(const std::string& name) const { return m_secretsThisRun.count(name) != 0; }

// Reads each form a protected text can be stored in, chosen by which check setting exists: kept
// for this run, "_chk" (scrambled under the serial number), "_chk2" (sealed, or scrambled under
// the serial hash), or no check at all (scrambled under the fixed key). A check that does not
// match, or a box that does not open, gives an empty string, which callers cannot tell from a
// stored empty text.
std::string App::GetSecureString(const std::string& name)
{
    if (const auto kept = m_secretsThisRun.find(name); kept != m_secretsThisRun.end())
        return kept->second;
    Variant* legacyCheck = m_sharedDB.GetVarIfExists(name + "_chk");
    Variant* check = m_sharedDB.GetVarIfExists(name + "_chk2");
    // Without a check there is no sum to compare, so whatever the fixed key yields is returned.
    if (!legacyCheck && !check)
        return GetScrambledString(name);
    Variant* value = m_sharedDB.GetVarIfExists(name);
    const std::string stored = value ? value->GetString() : std::string();
    int32_t sum = 0;
    // When both checks exist this one decides, which is why StoreSealed deletes it.
    if (legacyCheck) {
        const std::string text = UnscrambleText(stored, static_cast<uint32_t>(GetVolumeSerialNumber()), &sum);
        return sum == legacyCheck->GetInt32() ? text : std::string();
    }
    // check is not null from here on: with neither check, or with the "_chk" one, the method has
    // already returned.
    if (SecretBox::IsSealed(stored)) {
        // For a sealed text the check names the machine. Settings copied from a machine with
        // another serial hash give an empty text, and the box is not opened.
        if (check->GetInt32() != static_cast<int32_t>(GetVolumeSerialHash()))
            return {};
        return UserSecretBox().Open(stored).value_or(std::string());
    }
    // For a text that is not sealed the same "_chk2" setting holds the sum of the text, so the two
    // meanings must not be mixed: IsSealed has to be asked first.
    const std::string text = UnscrambleText(stored, GetVolumeSerialHash(), &sum);
    return sum == check->GetInt32() ? text : std::string();
}

void App::SetScrambledString(const std::string& name, const std::string& text)
{
    GetVar(name)->SetString(ScrambleText(text, kScrambledStringKey, nullptr));
}

// Looks the setting up without creating it; a missing one gives an empty string. No sum is kept
// for these texts, so a damaged one is not noticed here.
std::string App::GetScrambledString(const std::string& name)
{
    Variant* value = m_sharedDB.GetVarIfExists(name);
    if (!value)
        return {};
    return UnscrambleText(value->GetString(), kScrambledStringKey, nullptr);
}

// The serial hash in decimal goes in front of the name: with hash 123, "temp_1" is stored as
// "123temp_1". Settings copied to another machine are therefore not found there under their plain
// names.
Variant* App::GetMachineVar(const std::string& name) { return GetVar(std::to_string(GetVolumeSerialHash()) + name); }

// Builds the same front part as GetMachineVar, so the two must change together. With hash 123 and
// "temp_", names starting with "123temp_" go and those of other machines stay.
void App::DeleteMachineVars(const std::string& prefix)
{
    m_sharedDB.DeleteVariablesWithPrefix(std::to_string(GetVolumeSerialHash()) + prefix);
}

int32_t App::GetVolumeSerialNumber() const
{
    // strtoul stops at the first character that is not a digit and gives 0 when there is none at
    // the start. A serial above the int32 range turns negative (4294967295 becomes -1);
    // GetSecureString casts it back to the same 32 bits for its key.
    return static_cast<int32_t>(std::strtoul(GetVolumeSerialString().c_str(), nullptr, 10));
}

// The result is a scrambling key, the check of sealed texts and the front of machine-bound names
// at once. Any change to how it is computed makes all three unreadable in existing settings.
uint32_t App::GetVolumeSerialHash() const
{
    const std::string serial = GetVolumeSerialString();
    return HashString(serial.data(), static_cast<int32_t>(serial.size()));
}

uint32_t App::GetClientFlags() { return m_sharedDB.GetVarWithDefault("Client", VariantFromUint32(0))->GetUint32(); }

// A mask of several bits is answered with true when at least one of them is set.
bool App::HasClientFlag(uint32_t mask) { return (GetClientFlags() & mask) != 0; }

void App::SetClientFlag(uint32_t mask, bool on)
{
    // Other bits are kept: with flags 17 and mask 16, switching off leaves 1.
    const uint32_t flags = on ? (GetClientFlags() | mask) : (GetClientFlags() & ~mask);
    GetVar("Client")->SetUint32(flags);
}

uint32_t App::GetClientChatFlags()
{
    // Unlike the "Client" word this one starts with all bits set, so a chat flag is on until it is
    // cleared.
    return m_sharedDB.GetVarWithDefault("ClientChat", VariantFromUint32(0xFFFFFFFF))->GetUint32();
}

bool App::HasClientChatFlag(uint32_t mask) { return (GetClientChatFlags() & mask) != 0; }

void App::SetClientChatFlag(uint32_t mask, bool on)
{
    const uint32_t flags = on ? (GetClientChatFlags() | mask) : (GetClientChatFlags() & ~mask);
    GetVar("ClientChat")->SetUint32(flags);
}

// Looks in three places in order: the beta variant, the cache folder, the base folder. The last
// path is returned without asking whether the file exists, so the caller must still expect opening
// to fail. A refused name gives an empty string.
std::string App::ResolveFilePath(const std::string& name)
{
    if (!IsSafeRelativeName(name)) {
        LogMessage("Refusing the file name %s: it leaves the game's folders", name.c_str());
        return {};
    }
    const std::string extension = GetFileExtension(name);
    if (m_useBetaFiles && !extension.empty()) {
        // The extra 1 drops the dot: "gui/a.png" gives the stem "gui/a" and the beta name
        // "gui/a_beta.png". This name does not go through AdjustAudioFileName, as the other two
        // do.
        const std::string stem = name.substr(0, name.size() - extension.size() - 1);
        const std::string beta = GetBaseAppPath() + stem + "_beta." + extension;
        if (FileExists(beta))
            return beta;
    }
    const std::string cached = GetCacheFilePath(name);
    if (!cached.empty() && FileExists(cached))
        return cached;
    return GetBaseAppPath() + AdjustAudioFileName(name);
}

std::string App::GetCacheFilePath(const std::string& name)
{
    // Checked here as well, since this method can be called without ResolveFilePath before it.
    if (!IsSafeRelativeName(name)) {
        LogMessage("Refusing the file name %s: it leaves the game's folders", name.c_str());
        return {};
    }
    // Joined as it is: m_cacheFolder has to bring its own separator at the end.
    return m_cacheFolder + AdjustAudioFileName(name);
}

// Both pointers are written without a test and must not be null.
void App::GetDefaultServer(std::string* host, uint32_t* port) const
{
    *host = kGameServerDataHost;
    *port = kHttpPort;
}

void App::StartRegionQuery()
{
    Entity* root = GetEntityRoot();
    if (!root)
        return;
    // This game has no configuration server of its own: without one given there is nobody to ask,
    // which is no fault, and the consent check takes the system's locale.
    if (m_configurationHost.empty()) {
        LogMessage("No configuration server set; the region comes from the system's locale");
        return;
    }
    // A missing component and one of another type both end as null, and a new one is added.
    auto* http = dynamic_cast<HTTPComponent*>(root->GetComponentByName("HTTP"));
    if (!http) {
        http = root->AddComponent(NewHTTPComponent());
        if (!http)
            return;
        // The handlers are connected only when the component is made. Connecting them on each
        // query would run OnRegionQueryFinish several times for one answer.
        http->GetFunction("OnError")->sig_function.connect(&OnRegionQueryError);
        FunctionObjectSignalConnect(http->GetFunction("OnFinish"), [this](VariantList* list) { OnRegionQueryFinish(list); });
        http->GetFunction("OnStatusUpdate");
    }
    VariantList request;
    request.Get(0).SetString(m_configurationHost);
    // Slot 1 is the port, between host and path; 0 stands for not given.
    request.Get(1).SetUint32(m_configurationPort == 0 ? kHttpPort : m_configurationPort);
    request.Get(2).SetString(kRegionQueryPath);
    GetMessageManager()->CallComponentFunction(http, kRegionQueryDelayMs, "Init", &request, GetTiming());
}

// Takes effect at the next StartRegionQuery; an empty host turns the query off.
void App::SetConfigurationServer(const std::string& host, uint32_t port)
{
    m_configurationHost = host;
    m_configurationPort = port;
}

// Searches the answer's header text, in slot 2, for the region line. Without such a line m_region
// stays as it was, and while it is empty UpdateConsentState uses the system's region.
void App::OnRegionQueryFinish(VariantList* list)
{
    if (!list)
        return;
    const LineTextParser header = LineTextParser::FromText(list->Get(2).GetString());
    for (size_t i = 0; i < header.GetLineCount(); ++i) {
        const std::string line = header.GetLine(static_cast<int>(i));
        const size_t colon = line.find(':');
        // The whole name before the colon must match. "Corvane-Zone: en_US" has its colon at 12
        // and yields "en_US" after trimming; a line without a colon, such as the status line, is
        // passed over.
        if (colon == std::string::npos || line.compare(0, colon, kRegionHeader) != 0)
            continue;
        const std::string region = TrimRight(TrimLeft(line.substr(colon + 1), " \t"), " \t");
        // A value that is no code ends the search: a later line of the same name is not tried.
        if (!IsRegionCode(region)) {
            LogMessage("Region query gave no region code");
            return;
        }
        m_region = region;
        LogMessage("Region found: %s", m_region.c_str());
        return;
    }
}

// Derives the consent state from age and region, so both should be known before the call. Up to
// age 12 the region alone decides, and an answer given through SetConsentAnswer is replaced. Above
// that, an answer already given is kept and only an open state becomes accepted.
void App::UpdateConsentState()
{
    if (m_playerAge <= kChildAge) {
        std::string region = m_region;
        if (region.empty()) {
            LogMessage("Failed to get region from tellaro, falling back to OS location!");
            region = GetRegionString();
        }
        LogMessage("Player age = %d, region = %s", m_playerAge, region.c_str());
        // The starting value for the loop below: "USA" turns it into kConsentChildUS, "GB" matches
        // nothing and stays declined.
        m_consentState = kConsentDeclined;
        for (const char* us : kUSRegions) {
            if (region == us)
                m_consentState = kConsentChildUS;
        }
        // Set here and not cleared in the other branch, so the bit outlasts a later call with a
        // higher age.
        SetClientFlag(kClientFlagChild, true);
    } else if (m_consentState == 0 || m_consentState == kConsentUnset) {
        m_consentState = kConsentAccepted;
    }
    GetVar("GDPR")->SetInt32(static_cast<int32_t>(m_consentState));
    GetVar("player_age")->SetInt32(m_playerAge);
}

// Changes the member alone; the "GDPR" setting follows when UpdateConsentState runs.
void App::SetConsentAnswer(bool accepted) { m_consentState = accepted ? kConsentAccepted : kConsentDeclined; }

void App::OnPurchaseResult(VariantList* list)
{
    if (!list)
        return;
    const int32_t result = static_cast<int32_t>(list->Get(0).GetUint32());
    const std::string extra = list->Get(1).GetString();
    const std::string product = list->Get(2).GetString();
    // Result 4 ends without a log line; 2 and 3 both become a stored order, and other values are
    // just logged.
    if (result == 4)
        return;
    if (result != 2 && result != 3) {
        LogMessage("Unexpected message (%d) about item %s (extra: %s)", result, product.c_str(), extra.c_str());
        return;
    }
    // The order is stored before the save and before the report is requested, because
    // SendPendingOrder takes its record from m_sharedDB.
    const int32_t number = TakeNextOrderNumber(*this);
    StorePendingOrder(m_sharedDB, number, MakeDelayedOrderRecord(number, product, extra));
    m_sharedDB.DeleteVariable("forceIAPsync");
    // The order stays in memory and goes to the server now; a failed write is logged and owed to the
    // next save that can.
    (void)SaveVariables();
    if (m_pGameLogic)
        m_pGameLogic->RequestPurchaseReport();
}

// Sends at most one order, the first pending one, and does not remove it from the settings.
void App::SendPendingOrder()
{
    // Returns before the pending mark is cleared, so that a report asked for while offline stays
    // due.
    if (!m_pENetClient || !m_pENetClient->IsConnected())
        return;
    if (m_pGameLogic)
        m_pGameLogic->ClearPurchaseReportPending();
    int32_t number = 0;
    std::string record;
    if (GetFirstPendingOrder(m_sharedDB, &number, &record))
        SendPacket(NET_MESSAGE_GAME_TEXT, MakePurchaseText(record), m_pENetClient->peer);
    // Runs whether or not an order was found.
    DeleteMachineVars("temp_");
    // Nothing of the orders changed here that a failed write could lose; it is logged.
    (void)SaveVariables();
}

void App::SetProtocolVersion(int32_t value) { SetServerProtocolVersion(value); }

int32_t App::GetProtocolVersion() const { return GetServerProtocolVersion(); }

float App::GetLeftUIOffset() const { return static_cast<float>(m_leftUIOffset) * kUIOffsetUnit * GetScreenWidthF(); }

// Negative, so that callers add it to move a right-hand panel inwards: 2 counts on a width of 1000
// give -100.
float App::GetRightUIOffset() const
{
    return -(static_cast<float>(m_rightUIOffset) * kUIOffsetUnit * GetScreenWidthF());
}

void App::SetLeftUIOffset(uint32_t count)
{
    // The count must change before the panels are placed, since GetLeftUIOffset computes from it.
    m_leftUIOffset = count;
    ApplyUIOffsets();
}

void App::SetRightUIOffset(uint32_t count)
{
    m_rightUIOffset = count;
    ApplyUIOffsets();
}

// The touch controls are not moved here yet.
void App::ApplyUIOffsets()
{
    MoveConsoleToUIOffsets();
    MoveChatTabsToUIOffsets();
    MoveHudBarToUIOffsets();
    MoveInventoryToUIOffsets();
    PlaceTouchControlsAcross();
    RelayoutOptionsMenu();
    if (TradeMenu* trade = GetOpenTradeMenu())
        trade->ApplyUIOffsets(GetLeftUIOffset(), GetRightUIOffset());
}

void App::GetChatRect(CL_Vec2<float>* position, CL_Vec2<float>* size) const
{
    *position = MapFrom1024x768(0, 0) + MapFrom1024x768(45, 0);
    *size = IsLargeScreen() ? MapFrom1024x768(884, 350) : MapFrom1024x768(904, 350);
    position->x += GetLeftUIOffset();
    // The right offset is negative, so adding it narrows the area: 884 with offsets 50 and -100
    // leaves 734. The left offset is taken off too, because the position has moved by it.
    size->x = size->x + GetRightUIOffset() - GetLeftUIOffset();
}

void App::SetUIHidden(bool hidden)
{
    if (hidden == m_bUIHidden)
        return;
    // Recorded before the root is looked up, so the state holds even when there are no entities to
    // change yet.
    m_bUIHidden = hidden;
    Entity* root = GetEntityRoot();
    if (!root)
        return;
    // Entities that do not exist at this moment are skipped, and a repeated call with the same
    // value returns above without reaching them.
    for (const char* name : {"CHAT", "MENU", "ConsoleGrab", "InventoryGrab"}) {
        if (Entity* entity = root->GetEntityByName(name))
            entity->GetVar("visible")->SetUint32(hidden ? 0 : 1);
    }
}
