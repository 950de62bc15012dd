// The library's holder of small static helpers.
#pragma once

#include <corservices/Export.h>

#include <cstdarg>
#include <cstdint>

namespace corservices {

class CORSERVICES_API Helper {
public:
    // The length, without the terminator, of the text vsnprintf would make of `format` and `arguments`, measured on
    // a copy of the list, so the caller's list is not advanced. A formatting error comes back as a negative length,
    // sign-extended.
    static std::uint64_t getStringWithArgsLength(const char* format, va_list& arguments);
};

}  // namespace corservices
