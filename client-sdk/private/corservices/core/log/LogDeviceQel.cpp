// Lines to the host's output slot with the library's category and the host's severity.
#include "corservices/core/log/LogDeviceQel.h"

#include "corservices/core/host/QelLogSlots.h"

#include <corservices/core/log/LogLevel.h>
#include <corservices/core/memory/AllocationKind.h>
#include <corservices/core/types/String.h>

namespace corservices {

std::uint32_t LogDeviceQel::getSeverity(std::uint32_t level)
{
    switch (level) {
    case LogLevel::Debug:
    case LogLevel::Info:
        return 1;
    case LogLevel::Warning:
        return 2;
    case LogLevel::Error:
    case LogLevel::Always:
        return 4;
    default:
        return 0;
    }
}

void LogDeviceQel::output(const String& text, std::uint32_t level, const String& file, std::uint32_t line)
{
    QelLogOutput(LibraryCategory, getSeverity(level), text.getUtf8(), file.getUtf8(), line);
}

}  // namespace corservices
