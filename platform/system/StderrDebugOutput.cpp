/*
 * Writes by length, because a string_view need not be null-terminated.
 */
#include "platform/system/StderrDebugOutput.h"

#include <cstdio>

namespace platform {

void StderrDebugOutput::Write(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace platform
