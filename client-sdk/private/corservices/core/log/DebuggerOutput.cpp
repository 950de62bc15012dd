// Debugger output as writes to the standard error stream.
#include "corservices/core/log/DebuggerOutput.h"

#include <cstdio>

namespace corservices {

void writeDebuggerOutput(const char* text)
{
    std::fputs(text, stderr);
    std::fflush(stderr);
}

}  // namespace corservices
