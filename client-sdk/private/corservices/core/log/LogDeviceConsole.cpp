// Lines to the console through Log::print.
#include "corservices/core/log/LogDeviceConsole.h"

#include "corservices/core/log/Log.h"

#include <corservices/core/types/String.h>

namespace corservices {

void LogDeviceConsole::output(const String& text, std::uint32_t, const String&, std::uint32_t)
{
    Log::print("%s\n", text.getUtf8());
}

}  // namespace corservices
