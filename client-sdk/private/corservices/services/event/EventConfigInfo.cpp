// The event-name table.
#include "corservices/services/event/EventConfigInfo.h"

#include "corservices/core/errors/SdkAssert.h"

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

}  // namespace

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
