// The demo session; see DemoGameSession.h.
#include "tests/support/game/DemoGameSession.h"

#include "engine/core/VariantList.h"
#include "source/session/NetMessage.h"
#include "source/session/ZezuUpdatePacket.h"
#include "tests/support/game/DemoWorldNames.h"
#include "tests/support/game/LoopbackGameServer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>

namespace testsupport {

namespace {

// A world select's check of a name, as a server answers it: a name refused, a world there, or one
// that entering would make.
constexpr int kRefusedWorldName = -1;
constexpr int kWorldThere = 0;
constexpr int kWorldToMake = 1;
// The protocol, and the inventory's tabs with its search box (which the panel's switch shows and hides).
constexpr const char* kDemoServerVariables = "proto=150|enableInventoryTab=1";
constexpr uint32_t kFacingLeftFlag = 0x10;
// The dialog a player sees on first entering; "Play!" answers it.
constexpr const char* kWelcomeDialog =
    "set_default_color|`o\nadd_label|big|`wWelcome to Bramblia``|left|\n"
    "add_textbox|Punch blocks away, put them back, and say hello.|left|\n"
    "add_button|play|Play!|noflags|0|0|\nend_dialog|welcome|||\n";
// The help menu a player's "/help" opens: a topic each, its picture the sheet's frame that carries
// its title.
constexpr const char* kHelpCommand = "/help";
constexpr const char* kHelpMenu =
    "add_button|how_to_play|How to play|interface/large/help_demo_topics.hxtex|Walk with the arrow keys or A and D, "
    "and jump with the up arrow or W. Click a block beside you to punch it: a few punches break it.|0|0|\n"
    "add_button|building|Building|interface/large/help_demo_topics.hxtex|Pick a block in the inventory at the "
    "bottom, then click an empty place beside you to put it there.|1|0|\n"
    "add_button|chatting|Chatting|interface/large/help_demo_topics.hxtex|Press the chat button or C, type, and press "
    "Enter: everyone in the world reads it. Say /help for this menu.|0|1|\n"
    "add_button|the_store|The store|interface/large/help_demo_topics.hxtex|Click the gems at the right to open the "
    "store. What you buy with gems goes to your inventory.|1|1|\n"
    "set_description_text|Pick a topic to read about it.|\n";

// What a scripted player says: its greeting to a player who arrives and its answers to what the
// player says, by turns. "$world" stands for the world's name.
struct ScriptedLines {
    const char* greeting;
    const char* answers[2];
};

// The scripted players: each walks to and fro on flat ground, greets a player who arrives and answers
// what the player says (by turns), and one builds a bridge of planks over START's pond, plank by
// plank, and takes it down again. What they say follows the world they stand in: START's pond, cave
// and bridge are START's alone.
struct ScriptedPlayer {
    const char* name;
    int32_t fromColumn;
    int32_t walkPixels;
    DemoOutfit outfit;
    ScriptedLines inStart;
    ScriptedLines elsewhere;
    bool builds;
};
constexpr ScriptedPlayer kScriptedPlayers[DemoGameSession::kScriptedPlayerCount] = {
    {"Ada",
     12,
     48,
     {{DemoItems::kStrawHat, DemoItems::kRedShirt, DemoItems::kJeans, 0, 0, 0, 0, DemoItems::kLongHair, 0}, 0x6E9CDCFF},
     {"Hi! Welcome to $world.", {"Have you seen the cave in the hill?", "Tomas is building a bridge!"}},
     {"Hi! Welcome to $world.", {"START has a cave in its hill, have you seen it?", "$world is a fine place to build."}},
     false},
    {"Tomas",
     20,
     64,
     {{DemoItems::kCap, DemoItems::kGreenShirt, DemoItems::kBrownTrousers, DemoItems::kBoots, 0, DemoItems::kHammer,
       DemoItems::kBackpack, DemoItems::kShortHair, 0},
      0x4A78B4FF},
     {"Building a bridge! Who wants to help?", {"Planks, planks, planks.", "Mind the water!"}},
     {"Hello! $world has room for a house or two.", {"I build bridges in START.", "Bring some planks!"}},
     true},
};

// A scripted player's line in the world `world`.
std::string SpokenIn(const char* line, const std::string& world)
{
    std::string said = line;
    const std::string placeholder = "$world";
    if (const size_t at = said.find(placeholder); at != std::string::npos)
        said.replace(at, placeholder.size(), world);
    return said;
}

const ScriptedLines& LinesIn(const ScriptedPlayer& player, const std::string& world)
{
    return world == "START" ? player.inStart : player.elsewhere;
}

// What each scripted player puts on when the demo shows off the looks of their own (slot, item),
// over its outfit: wings and a goose that follows for Ada, who stays in the newcomer's view, a cape for Tomas.
struct ShowcaseGarment {
    int player;
    size_t slot;
    uint16_t item;
};
constexpr ShowcaseGarment kShowcaseGarments[] = {
    {0, 6, DemoItems::kAquaWings},
    {0, 5, DemoItems::kSpruceGoose},
    {1, 6, DemoItems::kChampionCape},
};
constexpr uint32_t kScriptedWalkSteps = 40;
// Steps (each a tenth of a second) after the arrival when each scripted player greets, the second
// after the first; and every so many steps the builder places or takes a plank.
constexpr uint32_t kGreetingStep = 30;
constexpr uint32_t kBuildEverySteps = 12;
// The bridge's planks, placed from the builder's bank across.
constexpr int32_t kBridgeRow = 14;
constexpr int32_t kBridgeFirstColumn = 19;
constexpr int32_t kBridgeLastColumn = 15;

// Now and then the START world puts on a show through the game's effect calls: a firework rocket
// over the house's roof (low enough that its sparks fall in view below the console, high enough that
// they fade before they reach the ground), and
// sparkles around the spawn point; the first a few seconds after the arrival, once the greetings are
// under way.
constexpr uint32_t kFireworkEverySteps = 50;
constexpr uint32_t kFireworkFirstStep = 48;
constexpr uint32_t kFireworkEffect = 37;
constexpr float kFireworkX = 6.0f * kDemoTileSize;
constexpr float kFireworkY = 6.0f * kDemoTileSize;
constexpr uint32_t kSparklesEverySteps = 30;
constexpr uint32_t kSparklesFirstStep = 30;
constexpr uint32_t kSparkleEffect = 18;
// Around the sign beside the spawn, a tile apart.
constexpr float kSparkleOffsets[][2] = {{-24.0f, -20.0f}, {8.0f, -36.0f}, {40.0f, -16.0f}};

// A key's value in a client text ("key|value" lines), or "" when the key is missing.
std::string DemoTextValue(const std::string& text, const std::string& key)
{
    for (const auto& [name, value] : SplitTextLines(text)) {
        if (name == key)
            return value;
    }
    return {};
}

// A number of a client text's "|key|value" line (an inventory button's item and count); -1 when it
// has none.
int32_t DemoTextNumber(const std::string& text, const std::string& key)
{
    for (const auto& [name, value] : SplitTextLines(text)) {
        if (!name.empty() || value.rfind(key + "|", 0) != 0)
            continue;
        const std::string digits = value.substr(key.size() + 1);
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            return -1;
        return std::stoi(digits);
    }
    return -1;
}

// A dialog of a title and a line of text with a Close button.
std::string DemoNoticeDialog(const std::string& name, const std::string& title, const std::string& text)
{
    return "set_default_color|`o\nadd_label|big|`w" + title + "``|left|\nadd_textbox|" + text +
           "|left|\nend_dialog|" + name + "|Close||\n";
}

void SendDemoCall(LoopbackGameServer& server, const std::string& name, const std::string& argument)
{
    server.SendCall(VariantListFromTwo(VariantFromString(name), VariantFromString(argument)));
}

// What a server tells a player who logged on with a BramID: the account is theirs (with the name and
// password it knows them by) and secured, there being nothing more to secure in the demo.
void SendDemoAccount(LoopbackGameServer& server, const std::string& account, const std::string& password)
{
    server.SendCall(VariantListFromFour(VariantFromString("SetHasBramID"), VariantFromUint32(1),
                                        VariantFromString(account), VariantFromString(password)));
    server.SendCall(VariantListFromTwo(VariantFromString("SetHasAccountSecured"), VariantFromUint32(1)));
}

// The dialog of the pause menu's Get BramID: a name (the player's, to begin with) and a password
// typed twice; `problem`, when not empty, says what was wrong with the last answer.
constexpr size_t kShortestAccountName = 3;
constexpr size_t kLongestAccountField = 18;
constexpr size_t kShortestPassword = 8;
std::string DemoAccountDialog(const std::string& name, const std::string& problem)
{
    std::string markup = "set_default_color|`o\nadd_label|big|`wGet a BramID``|left|\n";
    if (!problem.empty())
        markup += "add_textbox|`4" + problem + "``|left|\n";
    const std::string longest = std::to_string(kLongestAccountField);
    return markup +
           "add_textbox|Choose a name and a password for your BramID. Log on with them next time, on any "
           "computer.|left|\n"
           "add_text_input|account_name|BramID:|" + name + "|" + longest + "|\n"
           "add_text_input_password|account_password|Password:||" + longest + "|\n"
           "add_text_input_password|account_password_again|Password again:||" + longest + "|\n"
           "add_button|make_account|Get my BramID|noflags|0|0|\nend_dialog|bramid|Cancel||\n";
}

// What is wrong with the account the dialog's answer asks for; "" when nothing is.
std::string AccountProblem(const std::string& name, const std::string& password, const std::string& again)
{
    const auto letters = [](const std::string& text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
    };
    if (name.size() < kShortestAccountName || name.size() > kLongestAccountField || !letters(name))
        return "A BramID is 3 to 18 letters and digits.";
    if (password.size() < kShortestPassword || password.size() > kLongestAccountField)
        return "A password is 8 to 18 characters.";
    if (password != again)
        return "The two passwords differ.";
    return {};
}

// The world select menu a server sends a player who leaves a world: the demo's worlds, each with the
// people in it (its two scripted players), the one left as the name offered first.
std::string DemoWorldSelectMarkup(const std::string& leftWorld)
{
    std::string markup = "default|" + leftWorld + "\n";
    for (const char* world : kDemoWorldNames)
        markup += std::string("add_floater|") + world + "|" + std::to_string(DemoGameSession::kScriptedPlayerCount) +
                  "|1.0|0xCCB887FF\n";
    return markup;
}

}  // namespace

std::string DemoShownName(const std::string& name) { return "`w" + name + "``"; }

std::string DemoHelpMenu() { return kHelpMenu; }

std::string DemoSpawnText(int32_t netID, const std::string& name, float x, float y, bool local)
{
    return "spawn|avatar\nnetID|" + std::to_string(netID) + "\nuserID|" + std::to_string(netID) + "\nname|" + name +
           "\ncountry|us\ninvis|0\nmstate|0\nsmstate|0\nposXY|" + std::to_string(static_cast<int>(x)) + "|" +
           std::to_string(static_cast<int>(y)) + "\ncolrect|0|0|20|30\n" + (local ? "type|local\n" : "");
}

void SendDemoSpawn(LoopbackGameServer& server, int32_t netID, const std::string& name, float x, float y, bool local)
{
    SendDemoCall(server, "OnSpawn", DemoSpawnText(netID, name, x, y, local));
}

std::string DemoChatLine(const std::string& clientText)
{
    if (DemoTextValue(clientText, "action") != "input")
        return {};
    // The chat line travels as "|text|..." after the action line.
    const size_t start = clientText.find("|text|");
    return start == std::string::npos ? std::string() : clientText.substr(start + 6);
}

void SendDemoRemoval(LoopbackGameServer& server, int32_t netID)
{
    server.SendCall(
        VariantListFromTwo(VariantFromString("OnRemove"), VariantFromString("netID|" + std::to_string(netID) + "\n")));
}

void SendDemoClothing(LoopbackGameServer& server, int32_t netID, const DemoOutfit& outfit)
{
    VariantList call;
    call.Get(0) = VariantFromString("OnSetClothing");
    for (int vector = 0; vector < 3; ++vector) {
        const auto slot = [&](int i) { return static_cast<float>(outfit.clothes[static_cast<size_t>(vector * 3 + i)]); };
        call.Get(1 + vector) = VariantFromVector3({slot(0), slot(1), slot(2)});
    }
    call.Get(4) = VariantFromUint32(outfit.skin);
    call.Get(5) = VariantFromVector3({0.0f, 0.0f, 0.0f});
    server.SendCall(call, netID);
}

void SendDemoChat(LoopbackGameServer& server, int32_t netID, const std::string& name, const std::string& said)
{
    // Tagged as the world's chat, which the console's World tab shows.
    SendDemoCall(server, "OnConsoleMessage", "CT:[W]_ <`w" + name + "``> " + said);
    server.SendCall(
        VariantListFromThree(VariantFromString("OnTalkBubble"), VariantFromUint32(static_cast<uint32_t>(netID)),
                             VariantFromString(said)));
}

DemoGameSession::DemoGameSession(int32_t localNetID) : m_localNetID(localNetID), m_items(BuildDemoItems()) {}

void DemoGameSession::ShowOff()
{
    m_showOff = true;
    m_items = BuildDemoItems(DemoLooks::Showcase);
}

void DemoGameSession::ShareOwnings(std::shared_ptr<DemoOwnings> owned)
{
    m_owned = std::move(owned);
    if (m_realClock)
        m_owned->store.UseRealClock();
}

void DemoGameSession::Restart()
{
    m_worldName.clear();
    ShareOwnings(std::make_shared<DemoOwnings>());
    m_worldRecords.clear();
    m_step = 0;
    m_nextStepMs = 0;
}

void DemoGameSession::Update(LoopbackGameServer& server, const std::vector<ReceivedMessage>& received,
                             size_t firstNew, uint64_t nowMs)
{
    for (size_t i = firstNew; i < received.size(); ++i)
        Answer(server, received[i]);
    Tick(server, nowMs);
}

void DemoGameSession::Tick(LoopbackGameServer& server, uint64_t nowMs)
{
    m_nowMs = nowMs;
    // Records of the world's changes no one took by now were for no one (a client alone in its world).
    m_worldRecords.clear();
    if (!m_worldName.empty() && nowMs >= m_nextStepMs) {
        MoveScriptedPlayers(server, nowMs);
        m_nextStepMs = nowMs + kScriptedStepMs;
    }
}

void DemoGameSession::Answer(LoopbackGameServer& server, const ReceivedMessage& message)
{
    if (message.type == NET_MESSAGE_TEXT || message.type == NET_MESSAGE_GAME_TEXT)
        AnswerText(server, message.Text());
    else if (message.type == NET_MESSAGE_ZEZU_PACKET)
        AnswerRecord(server, message);
}

void DemoGameSession::AnswerText(LoopbackGameServer& server, const std::string& text)
{
    const std::string action = DemoTextValue(text, "action");
    if (text.rfind("requestedName|", 0) == 0 || text.rfind("zezuIDName|", 0) == 0) {
        // A player with a BramID plays under its name; the demo takes every name and password.
        const std::string account = DemoTextValue(text, "zezuIDName");
        const std::string name = DemoTextValue(text, "requestedName");
        m_playerName = !account.empty() ? account : name.empty() ? "Player" : name;
        server.SendLogonAccept(kDemoServerVariables, m_items.Hash(), "127.0.0.1");
        if (!account.empty())
            SendDemoAccount(server, account, DemoTextValue(text, "zezuIDPass"));
    } else if (action == "refresh_item_data") {
        server.SendItemDatabase(m_items);
    } else if (action == "enter_game") {
        EnterWorld(server, "START");
        SendDemoCall(server, "OnDialogRequest", kWelcomeDialog);
    } else if (action == "dialog_return" && DemoTextValue(text, "dialog_name") == "welcome") {
        SendDemoCall(server, "OnConsoleMessage", "Have fun, `w" + m_playerName + "``!");
    } else if (action == "join_request") {
        const std::string name = DemoWorldName(DemoTextValue(text, "name"));
        if (name.empty())
            EnterWorld(server, "START");
        else if (IsRefusedDemoWorldName(name))
            RefuseWorld(server);
        else
            EnterWorld(server, name);
    } else if (action == "validate_world") {
        AnswerWorldCheck(server, DemoWorldName(DemoTextValue(text, "name")));
    } else if (action == "quit_to_exit") {
        // Back to the world select menu, with the worlds to go to: in no world until the next join, so
        // nothing of this one reaches the menu, and the others see the player go.
        SendDemoCall(server, "OnRequestWorldSelectMenu", DemoWorldSelectMarkup(m_worldName));
        m_worldName.clear();
    } else if (action == "respawn_spike" || action == "respawn") {
        Respawn(server, action == "respawn");
    } else if (action == "info" || action == "trash" || action == "drop") {
        AnswerInventoryButton(server, action, text);
    } else if (action == "bramid" || (action == "dialog_return" && DemoTextValue(text, "dialog_name") == "bramid")) {
        AnswerAccountRequest(server, text);
    } else if (action == "CorclubMenu") {
        SendDemoCall(server, "OnDialogRequest",
                     DemoNoticeDialog("club_rewards", "Club Rewards", "The demo has no club rewards to claim."));
    } else if (action == "input" && DemoChatLine(text) == kHelpCommand) {
        // A command for the server, said to no one.
        SendDemoCall(server, "OnHelpRequest", DemoHelpMenu());
    } else if (action == "input") {
        SendDemoChat(server, m_localNetID, m_playerName, DemoChatLine(text));
        AnswerChat(server);
    } else {
        m_owned->store.Answer(server, action, text, m_owned->inventory);
    }
}

void DemoGameSession::AnswerInventoryButton(LoopbackGameServer& server, const std::string& action,
                                            const std::string& text)
{
    const int32_t id = DemoTextNumber(text, "itemID");
    if (id < 0 || id >= m_items.GetCount())
        return;
    const std::string& known = m_items.Item(id).name;
    const std::string name = known.empty() ? "Item " + std::to_string(id) : known;
    if (action == "info") {
        const int32_t count = DemoTextNumber(text, "count");
        const std::string held = count > 0 ? "You have " + std::to_string(count) + "." : "You have none.";
        SendDemoCall(server, "OnDialogRequest", DemoNoticeDialog("info", name, held));
        return;
    }
    // What a player owns stays with it in the demo, which keeps no world's dropped things either.
    const std::string what = action == "trash" ? "Trashing" : "Dropping";
    SendDemoCall(server, "OnDialogRequest",
                 DemoNoticeDialog(action, name, what + " things isn't part of the demo: what you own stays with you."));
}

void DemoGameSession::AnswerAccountRequest(LoopbackGameServer& server, const std::string& text)
{
    if (DemoTextValue(text, "action") == "bramid") {
        SendDemoCall(server, "OnDialogRequest", DemoAccountDialog(m_playerName, ""));
        return;
    }
    if (DemoTextValue(text, "buttonClicked") != "make_account")
        return;
    const std::string name = DemoTextValue(text, "account_name");
    const std::string password = DemoTextValue(text, "account_password");
    const std::string problem = AccountProblem(name, password, DemoTextValue(text, "account_password_again"));
    if (!problem.empty()) {
        SendDemoCall(server, "OnDialogRequest", DemoAccountDialog(name, problem));
        return;
    }
    // As a server tells a player whose account it made: the account is theirs, kept by the client for
    // its next logon; this session plays on under the name it began with.
    SendDemoAccount(server, name, password);
    SendDemoCall(server, "OnConsoleMessage",
                 "Your BramID `w" + name + "`` is made. The login screen has it for your next visit.");
}

void DemoGameSession::AnswerRecord(LoopbackGameServer& server, const ReceivedMessage& message)
{
    const ZezuUpdatePacket packet = message.Packet();
    if (packet.packetType == ZEZU_TILE_CHANGE)
        AnswerTileChange(server, packet);
    if (packet.packetType == ZEZU_OBJECT_COLLECT)
        AnswerPickUp(server, packet);
    if (packet.packetType == ZEZU_AVATAR_STATE && std::isfinite(packet.posX) && std::isfinite(packet.posY))
        m_localPosition = {packet.posX, packet.posY};
}

bool DemoGameSession::IsLocalPlayerUnderTheBridge() const
{
    const float left = static_cast<float>(kBridgeLastColumn * kDemoTileSize);
    const float right = static_cast<float>((kBridgeFirstColumn + 1) * kDemoTileSize);
    const float bridgeTop = static_cast<float>(kBridgeRow * kDemoTileSize);
    return m_localPosition.x + kDemoAvatarWidth > left && m_localPosition.x < right &&
           m_localPosition.y + kDemoAvatarHeight > bridgeTop;
}

void DemoGameSession::AnswerWorldCheck(LoopbackGameServer& server, const std::string& name)
{
    const int state = IsRefusedDemoWorldName(name) ? kRefusedWorldName : m_worlds->Has(name) ? kWorldThere : kWorldToMake;
    server.SendText(NET_MESSAGE_GAME_TEXT, "action|world_validated\nworld_name|" + name + "\navailable|" +
                                               std::to_string(state) + "\n");
}

void DemoGameSession::RefuseWorld(LoopbackGameServer& server)
{
    SendDemoCall(server, "OnConsoleMessage", "`4That world name is refused: a world's name is letters and digits.``");
    server.SendCall(VariantListFromOne(VariantFromString("OnFailedToEnterWorld")));
}

void DemoGameSession::EnterWorld(LoopbackGameServer& server, const std::string& name)
{
    m_worldName = name;
    m_step = 0;
    m_bridgePlanks = 0;
    m_localPosition = {kDemoSpawnX, DemoSpawnY(name)};
    server.SendWorld(KeptWorld().blob.Build());
    m_owned->store.SendWallet(server);
    ZezuUpdatePacket inventory = MakeZezuPacket(ZEZU_INVENTORY);
    server.SendPacket(inventory, m_owned->inventory.Record());
    SendDemoSpawn(server, m_localNetID, DemoShownName(m_playerName), kDemoSpawnX, DemoSpawnY(name), true);
    SendDemoClothing(server, m_localNetID, kDemoNewPlayerOutfit);
    for (int i = 0; i < kScriptedPlayerCount; ++i) {
        const ScriptedPlayer& player = kScriptedPlayers[i];
        const float x = static_cast<float>(player.fromColumn * kDemoTileSize);
        SendDemoSpawn(server, kFirstScriptedNetID + i, DemoShownName(player.name), x, DemoStandingY(name, player.fromColumn),
                      false);
        DemoOutfit outfit = player.outfit;
        if (m_showOff) {
            for (const ShowcaseGarment& garment : kShowcaseGarments) {
                if (garment.player == i)
                    outfit.clothes[garment.slot] = garment.item;
            }
        }
        SendDemoClothing(server, kFirstScriptedNetID + i, outfit);
    }
    SendDemoCall(server, "OnConsoleMessage", "World `w" + name + "`` entered.  There are `w3`` people here.");
}

void DemoGameSession::Respawn(LoopbackGameServer& server, bool killFirst)
{
    if (m_worldName.empty())
        return;
    // A death on a deadly tile was played by the client as it asked; a respawn the player asks for
    // is a death the server plays.
    if (killFirst) {
        server.SendCall(VariantListFromOne(VariantFromString("OnKilled")), m_localNetID);
        server.SendCall(VariantListFromTwo(VariantFromString("OnSetFreezeState"), VariantFromUint32(2)), m_localNetID);
    }
    // Back at the spawn once the death has been seen. The calls go at once, so the client hears the
    // server answer long before it would take the silence for a lost connection.
    const auto delay = static_cast<int32_t>(kRespawnDelayMs);
    server.SendCall(VariantListFromTwo(VariantFromString("OnSetPos"),
                                       VariantFromVector2({kDemoSpawnX, DemoSpawnY(m_worldName)})),
                    m_localNetID, delay);
    server.SendCall(VariantListFromTwo(VariantFromString("OnSetFreezeState"), VariantFromUint32(0)), m_localNetID,
                    delay);
}

void DemoGameSession::MoveScriptedPlayers(LoopbackGameServer& server, uint64_t)
{
    // Each walks its stretch one way over kScriptedWalkSteps steps, then back.
    const uint32_t phase = m_step % (2 * kScriptedWalkSteps);
    const bool back = phase >= kScriptedWalkSteps;
    const float along = static_cast<float>(back ? 2 * kScriptedWalkSteps - phase : phase) / kScriptedWalkSteps;
    for (int i = 0; i < kScriptedPlayerCount; ++i) {
        const ScriptedPlayer& player = kScriptedPlayers[i];
        const int32_t netID = kFirstScriptedNetID + i;
        ZezuUpdatePacket state = MakeZezuPacket(ZEZU_AVATAR_STATE);
        state.netID = netID;
        state.posX = static_cast<float>(player.fromColumn * kDemoTileSize) + std::round(along * player.walkPixels);
        state.posY = DemoStandingY(m_worldName, player.fromColumn);
        state.speedX = static_cast<float>(back ? -player.walkPixels : player.walkPixels);
        state.flags = back ? kFacingLeftFlag : 0;
        server.SendPacket(state);
        if (m_step == kGreetingStep * static_cast<uint32_t>(i + 1))
            SendDemoChat(server, netID, player.name, SpokenIn(LinesIn(player, m_worldName).greeting, m_worldName));
        if (player.builds && m_worldName == "START" && m_step % kBuildEverySteps == kBuildEverySteps - 1)
            BuildBridge(server, netID);
    }
    if (m_showOff && m_worldName == "START")
        PlayEffects(server);
    ++m_step;
}

void DemoGameSession::PlayEffects(LoopbackGameServer& server)
{
    if (m_step >= kFireworkFirstStep && (m_step - kFireworkFirstStep) % kFireworkEverySteps == 0) {
        server.SendCall(VariantListFromFour(VariantFromString("OnParticleEffect"), VariantFromUint32(kFireworkEffect),
                                            VariantFromVector2({kFireworkX, kFireworkY}), VariantFromFloat(0.0f)));
    }
    if (m_step < kSparklesFirstStep || m_step % kSparklesEverySteps != 0)
        return;
    for (const auto& offset : kSparkleOffsets) {
        server.SendCall(VariantListFromFour(VariantFromString("OnParticleEffect"), VariantFromUint32(kSparkleEffect),
                                            VariantFromVector2({kDemoSpawnX + offset[0], kDemoSpawnY + offset[1]}),
                                            VariantFromFloat(0.0f)));
    }
}

void DemoGameSession::AnswerChat(LoopbackGameServer& server)
{
    if (m_worldName.empty())
        return;
    // The scripted players take turns, each through its answers.
    const int index = static_cast<int>(m_answers % kScriptedPlayerCount);
    const ScriptedPlayer& player = kScriptedPlayers[index];
    const ScriptedLines& lines = LinesIn(player, m_worldName);
    const uint32_t answer = m_answers / kScriptedPlayerCount % std::size(lines.answers);
    SendDemoChat(server, kFirstScriptedNetID + index, player.name, SpokenIn(lines.answers[answer], m_worldName));
    ++m_answers;
}

void DemoGameSession::BuildBridge(LoopbackGameServer& server, int32_t builderNetID)
{
    // Planks go down one by one across the pond, then come away in the same order, round and round.
    constexpr int32_t kPlanks = kBridgeFirstColumn - kBridgeLastColumn + 1;
    int32_t round = m_bridgePlanks % (2 * kPlanks);
    // A player in the pond would be shut in (or caught inside a plank): no plank goes down over it,
    // and those down come away, from the far bank as always.
    if (round < kPlanks && IsLocalPlayerUnderTheBridge()) {
        if (round == 0)
            return;
        m_bridgePlanks += kPlanks - round;
        round = kPlanks;
    }
    const bool placing = round < kPlanks;
    const int32_t column = kBridgeFirstColumn - (placing ? round : round - kPlanks);
    ++m_bridgePlanks;
    // The bridge is built in the world as it stands: over the pond alone, and only its planks come away.
    uint16_t& kept = KeptWorld().blob.Tile(column, kBridgeRow).foreground;
    if (kept != (placing ? 0 : DemoItems::kWood))
        return;
    kept = placing ? DemoItems::kWood : 0;
    // The others in the world see the plank come and go, as they find it when they enter.
    ZezuUpdatePacket plank = MakeZezuPacket(ZEZU_TILE_CHANGE);
    plank.netID = builderNetID;
    plank.value = placing ? DemoItems::kWood : DemoItems::kFist;
    plank.tileX = column;
    plank.tileY = kBridgeRow;
    SendWorldRecord(server, plank);
}

}  // namespace testsupport
