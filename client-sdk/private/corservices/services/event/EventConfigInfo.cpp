// The events configuration's reading and filter, and the event-name table.
#include "corservices/services/event/EventConfigInfo.h"

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/json/ExtractionHelper.h"
#include "corservices/core/log/LogStatement.h"

namespace corservices {

namespace {

// By kind number; null: no such kind. "%s" takes the custom part.
constexpr const char* kEventNames[] = {
    "player.achievement",       "player.achievement",      "game.start",          "game.suspendedMode.start",
    "game.suspendedMode.stop",  "hardwareSpecs.%s",        "player.start",        nullptr,
    "context.start.%s",         "context.stop.%s",         "game.localization",   "player.progression.%s",
    "player.progression.%s",    "player.position",         "player.dlc",          "player.primaryStore.pc",
    "player.news.action",       "player.news.impression",  "player.stats.playtime", "custom.%s",
    "service.%s",
};
static_assert(sizeof(kEventNames) / sizeof(kEventNames[0]) == EventType::Service + 1, "one row per kind");

// The hardware-specs event names the platform; this build's platform has no specs to report.
constexpr const char* kHardwarePlatformWord = "notSupported";

constexpr double kEventMinimumSendPeriodSeconds = 1.0;
// "playtimeEventPeriodSeconds" absent, or given as -1, which the service uses for the same.
constexpr std::int32_t kEventNoPlaytimePeriod = -1;

bool readEventPublicConfig(const Json& member, void* content)
{
    EventConfigInfo& config = *static_cast<EventConfigInfo*>(content);
    config.m_hmacEnabled = false;
    double sendPeriod = 30.0;
    std::int32_t playtimePeriod = kEventNoPlaytimePeriod;
    const JsonFieldBinding fields[] = {
        {&sendPeriod, "sendPeriodSeconds", JsonFieldType::Double, JsonFieldPresence::Mandatory},
        {&playtimePeriod, "playtimeEventPeriodSeconds", JsonFieldType::Integer, JsonFieldPresence::Optional},
        {&config.m_hmacEnabled, "hmacEnabled", JsonFieldType::Boolean, JsonFieldPresence::Optional},
    };
    if (!ExtractionHelper::ExtractContent(fields, member.getItems(), nullptr))
        return false;
    if (sendPeriod < kEventMinimumSendPeriodSeconds) {
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Configuration,
                        "Event config value sendPeriodSeconds cannot be below: " << 1);
        config.m_sendPeriodSeconds = 1;
    } else {
        // Beyond what 32 bits of milliseconds hold the period is kept at the largest one they do.
        constexpr double kLongestPeriodSeconds = 4294967.0;
        config.m_sendPeriodSeconds =
            static_cast<std::uint32_t>(sendPeriod < kLongestPeriodSeconds ? sendPeriod : kLongestPeriodSeconds);
    }
    if (playtimePeriod != kEventNoPlaytimePeriod)
        config.m_playtimeEventPeriodSeconds = playtimePeriod;
    return true;
}

bool readEventTypes(const Json& member, void* content)
{
    EventConfigInfo& config = *static_cast<EventConfigInfo*>(content);
    for (const Json& element : member.getValueArray()) {
        if (!element.isTypeString()) {
            CORSERVICES_LOG(LogLevel::Error, LogCategory::Configuration,
                            "ConfigInfoEvents: List of types should only contain strings");
            continue;
        }
        config.m_types.insert(element.getValueString());
    }
    return true;
}

}  // namespace

EventConfigInfo::EventConfigInfo() : m_sendPeriodSeconds(30), m_hmacEnabled(false) {}

EventConfigInfo::EventConfigInfo(const EventConfigInfo& other)
    : RefCountedObject(),
      m_sendPeriodSeconds(other.m_sendPeriodSeconds),
      m_types(other.m_types),
      m_playtimeEventPeriodSeconds(other.m_playtimeEventPeriodSeconds),
      m_hmacEnabled(other.m_hmacEnabled)
{
}

EventConfigInfo& EventConfigInfo::operator=(const EventConfigInfo& other)
{
    m_sendPeriodSeconds = other.m_sendPeriodSeconds;
    m_types = other.m_types;
    m_playtimeEventPeriodSeconds = other.m_playtimeEventPeriodSeconds;
    m_hmacEnabled = other.m_hmacEnabled;
    return *this;
}

bool EventConfigInfo::parseJson(const Json& document)
{
    if (!document.isValid() || !document.isTypeObject()) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Configuration,
                        "Couldn't parse the events config. The given json is invalid");
        return false;
    }
    const JsonFieldBinding fields[] = {
        {fieldTarget(readEventPublicConfig), "publicConfig", JsonFieldType::ObjectCallback,
         JsonFieldPresence::Mandatory},
        {fieldTarget(readEventTypes), "types", JsonFieldType::ArrayCallback, JsonFieldPresence::Mandatory},
    };
    // Read into a copy: a refused document leaves the configuration in use as it was.
    EventConfigInfo read(*this);
    if (!ExtractionHelper::ExtractContent(fields, document.getItems(), &read) || read.m_types.empty())
        return false;
    *this = read;
    return true;
}

bool EventConfigInfo::isEventAllowed(const String& eventName) const
{
    if (!isAvailable() || m_types.count(eventName) != 0)
        return true;
    for (const String& type : m_types) {
        if (type.isEqualCaseInsensitive(eventName)) {
            CORSERVICES_LOG(LogLevel::Warning, LogCategory::Event,
                            "Event \"" << eventName << "\" has been rejected but only differs by case from the "
                                                       "configuration.");
            break;
        }
    }
    CORSERVICES_LOG(LogLevel::Info, LogCategory::Event,
                    "The event " << eventName
                                 << " is filtered by the Event Service Config. If this unintended please validate the "
                                    "tag name in the CorServices portal.");
    return false;
}

String buildEventName(EventType::Enum type, const String& name)
{
    const bool known = type >= 0 && type <= EventType::Service && kEventNames[type];
    CORSERVICES_CHECK(known, "Unknown EventType", "false");
    if (!known)
        return String();
    const char* pattern = kEventNames[type];
    if (type == EventType::HardwareSpecs)
        return String::formatText(pattern, kHardwarePlatformWord);
    return String(pattern).replace("%s", name);
}

}  // namespace corservices
