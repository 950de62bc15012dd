// The library's own end of a failed check: the callback a host may register to hear of failed checks that reach
// the library's system check. With no callback registered such a check ends the process.
#pragma once

#include <corservices/core/errors/AssertionHelper.h>

namespace corservices {

namespace SystemChecker {

// Replaces any earlier callback; null is allowed and means none.
void RegisterSystemCheckCallBack(SystemCheckCallback callback);
void UnregisterSystemCheckCallBack();
SystemCheckCallback getRegisteredSystemCheckCallBack();
// Hands a failed check to the callback registered at this moment, or ends the process when there is none.
void assessExpression(const char* expression, const char* file, unsigned int line);

}  // namespace SystemChecker

}  // namespace corservices
