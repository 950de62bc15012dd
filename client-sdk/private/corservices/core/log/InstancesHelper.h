// The log front door of the whole library: the gate every statement asks first and the hand-over of composed
// lines to the library's log. Both are silent while no library instance exists, so code that runs before
// configureSdk or after uninitializeSdk may log safely.
#pragma once

#include <corservices/core/log/LogCategory.h>
#include <corservices/core/log/LogLevel.h>

#include <cstdint>

namespace corservices {

class String;

namespace InstancesHelper {

bool isLogEnabled(LogLevel::Enum level, LogCategory::Enum category);
void outputLog(LogLevel::Enum level, LogCategory::Enum category, const String& text, const char* file,
               std::uint32_t line);

}  // namespace InstancesHelper

}  // namespace corservices
