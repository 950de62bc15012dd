// The report of a failed argument check.
#include "corservices/core/helpers/ServiceRequirements.h"

#include "corservices/core/log/LogStatement.h"

namespace corservices {

ErrorDetails reportInvalidArgument(const char* message, const String& valueText, LogCategory::Enum category,
                                   Errors::ErrorCode code)
{
    CORSERVICES_LOG(LogLevel::Error, category, message << " " << valueText);
    return ErrorDetails(code, String(message), CORSERVICES_HERE);
}

}  // namespace corservices
