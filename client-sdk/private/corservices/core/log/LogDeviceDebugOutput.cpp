// Lines to the debugger output.
#include "corservices/core/log/LogDeviceDebugOutput.h"

#include "corservices/core/log/DebuggerOutput.h"

#include <corservices/core/types/String.h>

namespace corservices {

void LogDeviceDebugOutput::output(const String& text, std::uint32_t, const String&, std::uint32_t)
{
    writeDebuggerOutput(text.getUtf8());
    writeDebuggerOutput("\n");
}

}  // namespace corservices
