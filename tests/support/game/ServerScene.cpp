// The loopback server's scene player; see ServerScene.h.
#include "tests/support/game/ServerScene.h"

#include "engine/util/TextUtils.h"
#include "source/session/NetMessage.h"
#include "source/session/ZezuUpdatePacket.h"
#include "tests/support/game/ItemsDatBuilder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testsupport {

namespace {

// Turns a scene text into a list of steps and plays them against the loopback server, a bit
// further on each call of Run. Parse tries out each step with the same helpers that RunStep uses
// later to build the real messages, so a malformed argument fails when the scene is loaded and not
// in the middle of play. Run keeps its place in m_next; a step that cannot finish yet returns
// false and is tried again on the next call, so nothing blocks. The wait steps read the server's
// received messages through m_seen, which moves forward until Restart sets it again.
const char* const kCommands[] = {"hello", "wait", "accept", "call", "avatarcall", "console",
                                 "text",  "packet", "items", "ping", "flood", "sleep", "drop"};

// "s:text", "u:12", "i:-3", "f:1.5", "v:1,2" into list element `index`.
bool SetArgument(VariantList& list, int index, const std::string& word)
{
    // The size check comes before word[1] is read, and the index check keeps Get inside the list.
    // A bare "s:" passes and gives an empty string.
    if (index >= VariantList::kSize || word.size() < 2 || word[1] != ':')
        return false;
    const std::string value = word.substr(2);
    Variant& element = list.Get(index);
    switch (word[0]) {
    case 's': element.SetString(UnescapeSceneText(value)); return true;
    case 'u': element.SetUint32(static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 10))); return true;
    case 'i': element.SetInt32(StringToInt(value)); return true;
    case 'f': element.SetFloat(StringToFloat(value)); return true;
    case 'v': {
        // The second number may be left out: "v:1,2" gives (1, 2) and "v:3" gives (3, 0).
        const std::vector<std::string> parts = SplitString(value, ",");
        element.SetVector2({StringToFloat(parts[0]), parts.size() > 1 ? StringToFloat(parts[1]) : 0.0f});
        return true;
    }
    default: return false;
    }
}

// The word at `first` is the function name and goes into element 0; the words after it fill the
// elements from 1 on. For "avatarcall 2 OnTalk s:hi" `first` is 1, so the net id is skipped,
// "OnTalk" is element 0 and "hi" element 1. A false return can leave the list partly filled.
bool BuildCall(const std::vector<std::string>& words, size_t first, VariantList* list)
{
    if (words.size() <= first)
        return false;
    list->Get(0).SetString(words[first]);
    for (size_t i = first + 1; i < words.size(); ++i) {
        if (!SetArgument(*list, static_cast<int>(i - first), words[i]))
            return false;
    }
    return true;
}

// The assignment splits at its first equals sign, so "x=1.5" sets posX to 1.5. An unknown field
// name or a word without an equals sign returns false, which makes Parse refuse the line. The byte
// fields keep the low eight bits: "b1=257" stores 1.
bool SetPacketField(ZezuUpdatePacket& packet, const std::string& assignment)
{
    const size_t equals = assignment.find('=');
    if (equals == std::string::npos)
        return false;
    const std::string name = assignment.substr(0, equals);
    const std::string value = assignment.substr(equals + 1);
    if (name == "net")
        packet.netID = StringToInt(value);
    else if (name == "target")
        packet.targetNetID = StringToInt(value);
    else if (name == "value")
        packet.value = StringToInt(value);
    else if (name == "x")
        packet.posX = StringToFloat(value);
    else if (name == "y")
        packet.posY = StringToFloat(value);
    else if (name == "tilex")
        packet.tileX = StringToInt(value);
    else if (name == "tiley")
        packet.tileY = StringToInt(value);
    else if (name == "b1")
        packet.byte1 = static_cast<uint8_t>(StringToInt(value));
    else if (name == "b2")
        packet.byte2 = static_cast<uint8_t>(StringToInt(value));
    else if (name == "b3")
        packet.byte3 = static_cast<uint8_t>(StringToInt(value));
    else
        return false;
    return true;
}

// A step whose command exists and whose words can be played.
bool IsValidStep(const ServerScene::Step& step)
{
    if (std::find(std::begin(kCommands), std::end(kCommands), step.command) == std::end(kCommands))
        return false;
    // The prefix of "wait text" may be missing; an empty prefix then matches the next text,
    // whatever it says.
    if (step.command == "wait")
        return !step.words.empty() && (step.words[0] == "login" || step.words[0] == "text" || step.words[0] == "packet");
    if (step.command == "call" || step.command == "avatarcall") {
        // The list is thrown away; building it is the check. An avatarcall has its net id in word
        // 0, so its function name is looked for at word 1.
        VariantList list;
        return BuildCall(step.words, step.command == "avatarcall" ? 1 : 0, &list);
    }
    if (step.command == "packet") {
        ZezuUpdatePacket packet{};
        // The emptiness check must come first, as begin() + 1 needs at least one word. A record
        // with a type and no fields is valid, because all_of is true for an empty range.
        return !step.words.empty() && std::all_of(step.words.begin() + 1, step.words.end(),
                                                  [&](const std::string& word) { return SetPacketField(packet, word); });
    }
    if (step.command == "items")
        return step.words.size() == 1 && StringToInt(step.words[0]) > 0;
    if (step.command == "flood")
        return step.words.size() >= 2 && StringToInt(step.words[0]) > 0;
    // Of the commands left, "text" is the one refused without words, since its first word is the
    // message type.
    return step.command != "text" || !step.words.empty();
}

}  // namespace

// A scene is read line by line, so a line feed inside a text has to be written as a backslash and
// an n.
std::string UnescapeSceneText(const std::string& text)
{
    std::string result = text;
    StringReplaceAll("\\n", "\n", &result);
    return result;
}

bool ServerScene::Parse(const std::string& text, std::string* error)
{
    // The old steps go first, so a scene object can be parsed again. When a line is refused, the
    // steps before it stay in the list and Restart is not reached.
    m_steps.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Trimming the carriage return lets a file with Windows line ends give the same steps.
        const std::string trimmed = TrimLeft(TrimRight(line, " \t\r"), " \t");
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        Step step;
        step.lineNumber = number;
        std::istringstream words(trimmed);
        words >> step.command;
        for (std::string word; words >> word;)
            step.words.push_back(word);
        // The words lose the blanks between them, so texts are taken from here instead: "console a
        // b" keeps both blanks in `rest`.
        const size_t space = trimmed.find(' ');
        step.rest = space == std::string::npos ? std::string() : TrimLeft(trimmed.substr(space + 1), " \t");
        if (!IsValidStep(step)) {
            *error = "line " + std::to_string(number) + ": not a step: " + trimmed;
            return false;
        }
        m_steps.push_back(step);
    }
    Restart();
    return true;
}

bool ServerScene::LoadFile(const std::string& path, std::string* error)
{
    std::ifstream file(path);
    if (!file) {
        *error = "cannot read " + path;
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str(), error);
}

// The caller passes the count of messages already received to keep a new client's waits from
// matching an earlier client's texts. Clearing m_sleeping makes a sleep that was cut short start
// over with its full length.
void ServerScene::Restart(size_t firstMessage)
{
    m_next = 0;
    m_seen = firstMessage;
    m_sleeping = false;
}

// Several steps can run in one call; it stops at the first that has to wait. A scene without steps
// is finished at once.
bool ServerScene::Run(LoopbackGameServer& server, uint64_t nowMs)
{
    while (m_next < m_steps.size() && RunStep(m_steps[m_next], server, nowMs))
        ++m_next;
    return m_next >= m_steps.size();
}

std::string ServerScene::Waiting() const
{
    if (m_next >= m_steps.size())
        return {};
    const Step& step = m_steps[m_next];
    return "line " + std::to_string(step.lineNumber) + ": " + step.command + " " + step.rest;
}

bool ServerScene::RunStep(const Step& step, LoopbackGameServer& server, uint64_t nowMs)
{
    const std::vector<ReceivedMessage>& received = server.GetReceived();
    if (step.command == "wait") {
        const std::string kind = step.words.empty() ? std::string() : step.words[0];
        // What follows the kind, with its inner blanks kept: "wait text action|quit" gives the
        // kind "text" and the argument "action|quit".
        const std::string argument = step.rest.size() > kind.size() ? TrimLeft(step.rest.substr(kind.size()), " ") : "";
        // Messages that do not match are passed over for good, so waits have to stand in the order
        // in which the client sends. When none matches, the next call goes on with the messages
        // that are new.
        for (; m_seen < received.size(); ++m_seen) {
            const ReceivedMessage& message = received[m_seen];
            const bool text = message.type == NET_MESSAGE_TEXT || message.type == NET_MESSAGE_GAME_TEXT;
            const bool matches =
                (kind == "login" && text && message.Text().find("requestedName|") != std::string::npos) ||
                (kind == "text" && text && message.Text().compare(0, argument.size(), UnescapeSceneText(argument)) == 0) ||
                (kind == "packet" && message.type == NET_MESSAGE_ZEZU_PACKET &&
                 message.Packet().packetType == StringToInt(argument));
            if (matches) {
                // Steps past the match, so that a second identical wait needs a second message.
                ++m_seen;
                return true;
            }
        }
        return false;
    }
    if (step.command == "sleep") {
        // The end time is set on the first visit alone; setting it on each retry would push it
        // ahead forever. A "sleep 500" first reached at 1000 returns false until nowMs is 1500.
        if (!m_sleeping) {
            m_sleeping = true;
            m_sleepUntil = nowMs + static_cast<uint64_t>(StringToInt(step.rest));
        }
        if (nowMs < m_sleepUntil)
            return false;
        m_sleeping = false;
        return true;
    }
    // The other steps speak to a client; they wait for one.
    if (!server.HasClient())
        return false;
    if (step.command == "hello") {
        server.SendHello();
    } else if (step.command == "accept") {
        server.SendLogonAccept(step.rest);
    } else if (step.command == "call" || step.command == "avatarcall") {
        VariantList list;
        const bool avatar = step.command == "avatarcall";
        // The net id is word 0 of an avatarcall; a plain call passes -1 in its place.
        if (BuildCall(step.words, avatar ? 1 : 0, &list))
            server.SendCall(list, avatar ? StringToInt(step.words[0]) : -1);
    } else if (step.command == "console") {
        server.SendCall(VariantListFromTwo(VariantFromString("OnConsoleMessage"),
                                           VariantFromString(UnescapeSceneText(step.rest))));
    } else if (step.command == "text" && !step.words.empty()) {
        const std::string text = TrimLeft(step.rest.substr(step.words[0].size()), " ");
        server.SendText(static_cast<uint32_t>(StringToInt(step.words[0])), UnescapeSceneText(text));
    } else if (step.command == "packet" && !step.words.empty()) {
        // The record starts from its type, and the assignments are laid over it in order, so a
        // field named twice keeps the later value.
        ZezuUpdatePacket packet = MakeZezuPacket(static_cast<ZezuPacketType>(StringToInt(step.words[0])));
        for (size_t i = 1; i < step.words.size(); ++i)
            SetPacketField(packet, step.words[i]);
        server.SendPacket(packet);
    } else if (step.command == "items") {
        ItemsDatBuilder items;
        items.SetCount(StringToInt(step.words[0]));
        server.SendItemDatabase(items);
    } else if (step.command == "ping") {
        server.SendPing(static_cast<uint32_t>(std::strtoul(step.rest.c_str(), nullptr, 10)));
    } else if (step.command == "flood") {
        // Cuts off the count and sends the rest as bare bytes: "flood 3 abc" gives three messages
        // of three bytes each.
        const std::string text = UnescapeSceneText(TrimLeft(step.rest.substr(step.words[0].size()), " "));
        const std::vector<uint8_t> message(text.begin(), text.end());
        for (int32_t i = StringToInt(step.words[0]); i > 0; --i)
            server.SendMessage(message);
    } else if (step.command == "drop") {
        server.DropClient();
    }
    return true;
}

}  // namespace testsupport
