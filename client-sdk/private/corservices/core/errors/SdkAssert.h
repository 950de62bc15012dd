// The library's checks. A failed check goes to the host's assert slot while the library is initialised, and on to
// the library's system check when the host asks for it or the library is not initialised. A failed check is not
// an error return: the code after it handles the bad case itself.
#pragma once

#include <corservices/core/memory/AllocationKind.h>
#include <corservices/core/memory/SourceLocation.h>

#include <cstdint>

namespace corservices {

// The value a check's condition is compared with.
constexpr bool SystemCheckExpected()
{
    return true;
}

void SdkAssert(bool condition, const char* message, const char* expression, std::uint32_t category,
               const char* file, std::uint32_t line);

}  // namespace corservices

// Evaluates `condition` once; only when it fails is `message` evaluated and the check reported with the given
// expression text and this source position.
#define CORSERVICES_CHECK(condition, message, expressionText)                                                       \
    do {                                                                                                            \
        const bool csCheckPassed = static_cast<bool>(condition);                                                   \
        if (csCheckPassed != ::corservices::SystemCheckExpected())                                                 \
            ::corservices::SdkAssert(csCheckPassed, (message), (expressionText), ::corservices::LibraryCategory,   \
                                     CORSERVICES_HERE);                                                             \
    } while (false)
