// The log front door of the whole library: the gate every statement asks first and the hand-over of composed
// lines to the library's log. Both are silent while no library instance exists, so code that runs before
// configureSdk or after uninitializeSdk may log safely. Also the hand-over of one text to a facade's remote log,
// and the instance's application id.
#pragma once

#include <corservices/core/log/LogCategory.h>
#include <corservices/core/log/LogLevel.h>
#include <corservices/core/types/GuidBasedIds.h>

#include <cstdint>

namespace corservices {

class FacadeInternal;
class Json;
class String;

namespace InstancesHelper {

bool isLogEnabled(LogLevel::Enum level, LogCategory::Enum category);
void outputLog(LogLevel::Enum level, LogCategory::Enum category, const String& text, const char* file,
               std::uint32_t line);
// Queues `text` as one of the facade's library records, with `fields` when it has members; it does not test the
// level (the caller asked RemoteLoggerHelper::isRemoteLogEnabled).
void sendRemoteLog(FacadeInternal& facade, LogLevel::Enum level, LogCategory::Enum category, const String& text,
                   const Json& fields);
// Empty (after a failed check) without an instance.
ApplicationId getApplicationId();

}  // namespace InstancesHelper

}  // namespace corservices
