// The library's log statement. The gate is asked first, so a line that would be dropped costs no text at all;
// only then is the standard line built:
//   "[CorServices - " level "| " category "]: " message "\n"
// and handed, with the statement's source position, to the library's log.
//
//   CORSERVICES_LOG(LogLevel::Debug, LogCategory::Core, "Mask: " << hex << mask);
#pragma once

#include "corservices/core/log/InstancesHelper.h"

#include <corservices/core/log/LogCategory.h>
#include <corservices/core/log/LogLevel.h>
#include <corservices/core/memory/SourceLocation.h>
#include <corservices/core/types/String.h>
#include <corservices/core/types/StringStream.h>

namespace corservices {

// Writes the start of the standard line, up to and including "]: ".
void writeLogLineStart(StringStream& stream, LogLevel::Enum level, LogCategory::Enum category);

}  // namespace corservices

// `message` is one or more items joined by <<, written into a StringStream after the start of the line.
#define CORSERVICES_LOG(level, category, message)                                                                   \
    do {                                                                                                            \
        const ::corservices::LogLevel::Enum csLogLevel = (level);                                                   \
        const ::corservices::LogCategory::Enum csLogCategory = (category);                                          \
        if (::corservices::InstancesHelper::isLogEnabled(csLogLevel, csLogCategory)) {                              \
            ::corservices::StringStream csLogLine;                                                                  \
            ::corservices::writeLogLineStart(csLogLine, csLogLevel, csLogCategory);                                 \
            csLogLine << message << ::corservices::endl;                                                            \
            ::corservices::InstancesHelper::outputLog(csLogLevel, csLogCategory, csLogLine.getContent(),            \
                                                      CORSERVICES_HERE);                                            \
        }                                                                                                           \
    } while (false)
