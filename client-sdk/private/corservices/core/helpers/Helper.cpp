// The library's small static helpers.
#include <corservices/core/helpers/Helper.h>

#include <cstdio>

namespace corservices {

std::uint64_t Helper::getStringWithArgsLength(const char* format, va_list& arguments)
{
    va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(length));
}

}  // namespace corservices
