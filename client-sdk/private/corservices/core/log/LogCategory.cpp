// Category names.
#include <corservices/core/log/LogCategory.h>

#include "corservices/core/types/EnumNameTable.h"
#include "corservices/core/types/EnumValueFromName.h"

namespace corservices {

namespace {

constexpr const char* kNames[] = {
    "ApplicationUsed", "ApplicationInformation", "Async", "Authentication", "Club", "Configuration", "Connection",
    "Core", "CoreNotification", "Entity", "Event", "Friend", "Http", "HttpEngine", "Job", "Leaderboard",
    "Localization", "MobileExtension", "News", "Notification", "Population", "PrimaryStore", "Profile", "RemoteLog",
    "Scheduler", "SecondaryStore", "SocialFeed", "Stats", "Task", "Test", "User", "UserContent", "Websocket",
};
constexpr int kCount = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
static_assert(kCount == LogCategory::Websocket + 1, "one name per category");

}  // namespace

const char* LogCategory::getString(Enum value)
{
    return enumName(kNames, value, "INVALID_ENUM_VALUE");
}

LogCategory::Enum LogCategory::getEnumValue(const char* text)
{
    return enumValueFromName<LogCategory>(text, 0, kCount);
}

}  // namespace corservices
