// Reading tracking texts; see TrackHandlerComponent.h.
#include "source/hud/TrackHandlerComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Log.h"
#include "engine/core/OSMessage.h"
#include "engine/platform/PlatformInfo.h"
#include "source/session/KeyValueGetters.h"

#include <algorithm>
#include <exception>

namespace {

// The one type whose text goes on to the app as an OS message. 3, 4, anything above 5 and negative
// types are logged as unsupported.
constexpr int32_t kTrackTypeToPlatform = 5;
constexpr int32_t kLastLocalTrackType = 2;

struct TrackLine {
    std::string key;
    std::string value;
};

// Key before the first "|", value up to the second; a line too long for the reader is empty.
TrackLine SplitTrackLine(const std::string& line)
{
    // The longest line read has 4047 characters. A longer one still adds a bare "|" line to the
    // parameters, because HandleTrackPacket appends whatever key and value it gets.
    if (line.size() >= TrackHandlerComponent::kMaxTrackLineLength)
        return {};
    const size_t bar = line.find('|');
    if (bar == std::string::npos)
        return {line, {}};
    const size_t end = line.find('|', bar + 1);
    // In "a|b|c" the first bar is at 1 and the second at 3, so 3 - 1 - 1 = 1 character is taken:
    // the value is "b" and "c" is dropped.
    return {line.substr(0, bar), line.substr(bar + 1, end == std::string::npos ? std::string::npos : end - bar - 1)};
}

int32_t ReadEventType(const std::string& value)
{
    const size_t start = value.find_first_not_of(" \t");
    // A missing or blank value reads as 0, which is one of the types that end here.
    return start == std::string::npos ? 0 : ParseLeadingInt(value.substr(start));
}

}  // namespace

TrackHandlerComponent::TrackHandlerComponent() { SetName("TrackHandlerComp"); }

TrackHandlerComponent::~TrackHandlerComponent() = default;

void TrackHandlerComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    RegisterFunction("GetCurrentNetworkType", &GetNoneText);
    RegisterFunction("GetOSVersion", &GetPlatformText);
    RegisterFunction("GetHardware", &GetDeviceTypeText);
}

void TrackHandlerComponent::RegisterFunction(const std::string& name, std::string (*function)())
{
    // The lookup creates an empty entry for a new name. A name registered again keeps its signal
    // and gains a second function; the signal then returns the result of the last one connected.
    std::unique_ptr<TrackFunction>& signal = m_functions[name];
    if (!signal)
        signal = std::make_unique<TrackFunction>();
    signal->connect(function);
}

std::string TrackHandlerComponent::CallFunction(const std::string& name)
{
    const auto found = m_functions.find(name);
    if (found == m_functions.end())
        return "Funcnotfound";
    try {
        // A signal without a connected function returns an empty optional, which becomes an empty
        // value.
        const boost::optional<std::string> result = (*found->second)();
        return result ? *result : std::string();
    } catch (const std::exception& error) {
        LogError("%s", error.what());
        // A function that throws costs only its own value: the parameter then carries the
        // function's name and the rest of the text is still read.
        return name;
    }
}

void TrackHandlerComponent::HandleTrackPacket(const std::string& text)
{
    int32_t eventType = 0;
    std::string eventName;
    std::string parameters;
    size_t start = 0;
    // With "<=" a text ending in a line break gets one more round with an empty line, which is
    // skipped. Without a final break, start ends at size + 1 and stops the loop.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        start = end + 1;
        std::erase(line, '\r');
        if (line.empty())
            continue;
        TrackLine entry = SplitTrackLine(line);
        // The reserved keys may stand on any line, and a repeated one overwrites the earlier
        // value. They never reach the parameters, and a "*" in their values is not looked up.
        if (entry.key == "eventType") {
            eventType = ReadEventType(entry.value);
        } else if (entry.key == "eventName") {
            eventName = entry.value;
        } else {
            if (!entry.value.empty() && entry.value[0] == '*')
                entry.value = CallFunction(entry.value.substr(1));
            parameters += entry.key + "|" + entry.value + "\n";
        }
    }
    if (eventName.empty()) {
        LogError("Bad Track Packet , eventName not defined");
        return;
    }
    // Sent before the type is judged, so listeners also receive events of unsupported types.
    m_sig_eventRead(eventType, eventName, parameters);
    if (eventType >= 0 && eventType <= kLastLocalTrackType)
        return;
    if (eventType != kTrackTypeToPlatform) {
        LogError("Un supported Tracking type ");
        return;
    }
    BaseApp* app = GetBaseApp();
    if (!app)
        return;
    OSMessage message;
    message.m_type = OS_MESSAGE_TRACKING;
    message.m_string = eventName;
    message.m_string2 = parameters;
    app->AddOSMessage(message);
}
