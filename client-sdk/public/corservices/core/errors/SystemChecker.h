// The library's own end of a failed check: the callback a host may register to hear of failed checks that reach
// the library's system check. With no callback registered such a check ends the process.
#pragma once

#include <corservices/Export.h>

namespace corservices {

using SystemCheckCallback = void (*)(const char* expression, const char* file, unsigned int line);

namespace SystemChecker {

// Replaces any earlier callback; null is allowed and means none.
CORSERVICES_API void RegisterSystemCheckCallBack(SystemCheckCallback callback);
CORSERVICES_API void UnregisterSystemCheckCallBack();
CORSERVICES_API SystemCheckCallback getRegisteredSystemCheckCallBack();
// Hands a failed check to the callback registered at this moment, or ends the process when there is none.
CORSERVICES_API void assessExpression(const char* expression, const char* file, unsigned int line);

}  // namespace SystemChecker

}  // namespace corservices
