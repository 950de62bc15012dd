// The library's holder of small static helpers.
#pragma once

#include <corservices/core/log/LogCategory.h>
#include <corservices/core/log/LogLevel.h>

#include <cstdarg>
#include <cstdint>

namespace corservices {

class StringStream;

class Helper {
public:
    // The length, without the terminator, of the text vsnprintf would make of `format` and `arguments`, measured on
    // a copy of the list, so the caller's list is not advanced. A formatting error comes back as a negative length,
    // sign-extended.
    static std::uint64_t getStringWithArgsLength(const char* format, va_list& arguments);

    // Blocks the calling thread for the given milliseconds; 0 gives up the rest of the time slice.
    static void sleep(std::uint64_t milliseconds);

    // One complete log statement whose message is the content of `message`: nothing unless the level and category
    // pass the library's log filter. The line carries this helper's source position, not its caller's.
    static void helpersCsLog(LogLevel::Enum level, LogCategory::Enum category, StringStream& message);

    Helper& operator=(const Helper&) { return *this; }
    Helper& operator=(Helper&&) { return *this; }
};

}  // namespace corservices
