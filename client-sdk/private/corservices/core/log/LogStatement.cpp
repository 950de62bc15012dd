// The start of the standard log line.
#include "corservices/core/log/LogStatement.h"

namespace corservices {

void writeLogLineStart(StringStream& stream, LogLevel::Enum level, LogCategory::Enum category)
{
    stream << "[CorServices - " << LogLevel::getString(level) << "| " << LogCategory::getString(category) << "]: ";
}

}  // namespace corservices
