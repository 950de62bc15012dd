// The demo session; see DemoGameSession.h.
#include "tests/support/game/DemoGameSession.h"

#include "engine/core/VariantList.h"
#include "source/session/NetMessage.h"
#include "source/session/ZezuUpdatePacket.h"
#include "tests/support/game/LoopbackGameServer.h"

#include <cmath>

namespace testsupport {

namespace {

constexpr const char* kDemoServerVariables = "proto=150";
constexpr const char* kScriptedNames[DemoGameSession::kScriptedPlayerCount] = {"Ada", "Tomas"};
constexpr float kScriptedStartX[DemoGameSession::kScriptedPlayerCount] = {448.0f, 896.0f};
constexpr float kScriptedWalkPixels = 96.0f;
constexpr uint32_t kScriptedWalkSteps = 40;
constexpr uint32_t kFacingLeftFlag = 0x10;
// The dialog a player sees on first entering; "Play!" answers it.
constexpr const char* kWelcomeDialog =
    "set_default_color|`o\nadd_label|big|`wWelcome to Bramblia``|left|\n"
    "add_textbox|Punch blocks away, put them back, and say hello.|left|\n"
    "add_button|play|Play!|noflags|0|0|\nend_dialog|welcome|||\n";

// A key's value in a client text ("key|value" lines), or "" when the key is missing.
std::string DemoTextValue(const std::string& text, const std::string& key)
{
    for (const auto& [name, value] : SplitTextLines(text)) {
        if (name == key)
            return value;
    }
    return {};
}

void SendDemoCall(LoopbackGameServer& server, const std::string& name, const std::string& argument)
{
    server.SendCall(VariantListFromTwo(VariantFromString(name), VariantFromString(argument)));
}

}  // namespace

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

void SendDemoChat(LoopbackGameServer& server, int32_t netID, const std::string& name, const std::string& said)
{
    SendDemoCall(server, "OnConsoleMessage", "<`w" + name + "``> " + said);
    server.SendCall(
        VariantListFromThree(VariantFromString("OnTalkBubble"), VariantFromUint32(static_cast<uint32_t>(netID)),
                             VariantFromString(said)));
}

DemoGameSession::DemoGameSession(int32_t localNetID) : m_localNetID(localNetID), m_items(BuildDemoItems()) {}

void DemoGameSession::Restart()
{
    m_worldName.clear();
    m_store.Reset();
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
        const std::string name = DemoTextValue(text, "requestedName");
        m_playerName = name.empty() ? "Player" : name;
        server.SendLogonAccept(kDemoServerVariables, m_items.Hash(), "127.0.0.1");
    } else if (action == "refresh_item_data") {
        server.SendItemDatabase(m_items);
    } else if (action == "enter_game") {
        EnterWorld(server, "START");
        SendDemoCall(server, "OnDialogRequest", kWelcomeDialog);
    } else if (action == "dialog_return" && DemoTextValue(text, "dialog_name") == "welcome") {
        SendDemoCall(server, "OnConsoleMessage", "Have fun, `w" + m_playerName + "``!");
    } else if (action == "join_request") {
        const std::string name = DemoTextValue(text, "name");
        EnterWorld(server, name.empty() ? "START" : name);
    } else if (action == "input") {
        SendDemoChat(server, m_localNetID, m_playerName, DemoChatLine(text));
    } else {
        m_store.Answer(server, action, text);
    }
}

void DemoGameSession::AnswerRecord(LoopbackGameServer& server, const ReceivedMessage& message)
{
    const ZezuUpdatePacket packet = message.Packet();
    // A punch or a placement: the demo allows every change and confirms it at once.
    if (packet.packetType == ZEZU_TILE_CHANGE && !m_worldName.empty())
        server.SendTileChange(packet.tileX, packet.tileY, packet.value, m_localNetID);
}

void DemoGameSession::EnterWorld(LoopbackGameServer& server, const std::string& name)
{
    m_worldName = name;
    server.SendWorld(BuildDemoWorld(name));
    ZezuUpdatePacket inventory = MakeZezuPacket(ZEZU_INVENTORY);
    server.SendPacket(inventory, BuildDemoInventory());
    SendDemoSpawn(server, m_localNetID, m_playerName, kDemoSpawnX, kDemoSpawnY, true);
    for (int i = 0; i < kScriptedPlayerCount; ++i)
        SendDemoSpawn(server, kFirstScriptedNetID + i, kScriptedNames[i], kScriptedStartX[i], kDemoSpawnY, false);
    SendDemoCall(server, "OnConsoleMessage", "World `w" + name + "`` entered.  There are `w3`` people here.");
}

void DemoGameSession::MoveScriptedPlayers(LoopbackGameServer& server, uint64_t)
{
    // Each walks kScriptedWalkPixels one way over kScriptedWalkSteps steps, then back.
    const uint32_t phase = m_step % (2 * kScriptedWalkSteps);
    const bool back = phase >= kScriptedWalkSteps;
    const float along = static_cast<float>(back ? 2 * kScriptedWalkSteps - phase : phase) / kScriptedWalkSteps;
    for (int i = 0; i < kScriptedPlayerCount; ++i) {
        ZezuUpdatePacket state = MakeZezuPacket(ZEZU_AVATAR_STATE);
        state.netID = kFirstScriptedNetID + i;
        state.posX = kScriptedStartX[i] + std::round(along * kScriptedWalkPixels);
        state.posY = kDemoSpawnY;
        state.speedX = back ? -kScriptedWalkPixels : kScriptedWalkPixels;
        state.flags = back ? kFacingLeftFlag : 0;
        server.SendPacket(state);
    }
    ++m_step;
}

}  // namespace testsupport
