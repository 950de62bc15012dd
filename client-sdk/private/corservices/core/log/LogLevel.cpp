// Level names.
#include <corservices/core/log/LogLevel.h>

#include "corservices/core/types/EnumNameTable.h"
#include "corservices/core/types/EnumValueFromName.h"

namespace corservices {

namespace {

constexpr const char* kLevelNames[] = {"Debug", "Info", "Warning", "Error", "Always"};
constexpr int kLevelCount = static_cast<int>(sizeof(kLevelNames) / sizeof(kLevelNames[0]));
static_assert(kLevelCount == LogLevel::Always + 1, "one name per level");

}  // namespace

const char* LogLevel::getString(Enum value)
{
    return enumName(kLevelNames, value, "INVALID_ENUM_VALUE");
}

LogLevel::Enum LogLevel::getEnumValue(const char* text)
{
    return enumValueFromName<LogLevel>(text, 0, kLevelCount);
}

}  // namespace corservices
