// The wait on one call of the library, and its failure printed as the library gives it.
#pragma once

#include <corservices/core/tasks/AsyncResultBase.h>

namespace example {

// Waits for `call` (at most two minutes: the library bounds each call itself, this only keeps the example from
// hanging; a call still running then is cancelled) and tells whether it succeeded. A failure is printed as
// "session_host: <what>: failed with code <code>: <message>".
bool succeeded(corservices::AsyncResultBase& call, const char* what);

}  // namespace example
