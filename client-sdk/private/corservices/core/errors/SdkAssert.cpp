// The road of a failed check: the host's assert slot first while the library is initialised, then the library's
// own system check.
#include "corservices/core/errors/SdkAssert.h"

#include "corservices/core/errors/SystemChecker.h"
#include "corservices/core/host/QelLogSlots.h"

#include <corservices/core/host/Lifetime.h>

namespace corservices {

namespace {

// The two further values the host's assert slot receives with every report.
constexpr std::uint32_t kAssertMode = 2;
constexpr std::uint64_t kAssertReserved = 0;

}  // namespace

void SdkAssert(bool condition, const char* message, const char* expression, std::uint32_t category,
               const char* file, std::uint32_t line)
{
    if (condition == SystemCheckExpected())
        return;
    if (isCorServicesSdkInitialized() &&
        !QelLogAssert(category, expression, message, file, line, kAssertMode, kAssertReserved))
        return;
    SystemChecker::assessExpression(expression, file, line);
}

}  // namespace corservices
