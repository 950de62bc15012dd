// Level names.
#include <corservices/core/log/LogLevel.h>

#include "corservices/core/types/EnumNameTable.h"
#include "corservices/core/types/EnumValueFromName.h"

namespace corservices {

namespace {

constexpr const char* kNames[] = {"Debug", "Info", "Warning", "Error", "Always"};
constexpr int kCount = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
static_assert(kCount == LogLevel::Always + 1, "one name per level");

}  // namespace

const char* LogLevel::getString(Enum value)
{
    return enumName(kNames, value, "INVALID_ENUM_VALUE");
}

LogLevel::Enum LogLevel::getEnumValue(const char* text)
{
    return enumValueFromName<LogLevel>(text, 0, kCount);
}

}  // namespace corservices
