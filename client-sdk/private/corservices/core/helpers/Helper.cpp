// The library's small static helpers.
#include "corservices/core/helpers/Helper.h"

#include "corservices/core/log/LogStatement.h"

#include <cerrno>
#include <cstdio>
#include <ctime>

#include <sched.h>

namespace corservices {

std::uint64_t Helper::getStringWithArgsLength(const char* format, va_list& arguments)
{
    va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(length));
}

void Helper::sleep(std::uint64_t milliseconds)
{
    if (milliseconds == 0) {
        sched_yield();
        return;
    }
    timespec remaining{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    // A signal handled by the host cuts the sleep short; the rest is slept.
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}

void Helper::helpersCsLog(LogLevel::Enum level, LogCategory::Enum category, StringStream& message)
{
    CORSERVICES_LOG(level, category, message);
}

}  // namespace corservices
