// The start of the library's life as the host sees it: initializeQel hands in the host's log and memory tables
// before anything else of the library is used.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/host/QelLogDllInterface.h>
#include <corservices/core/host/QelMemDllInterface.h>

namespace corservices {

// Copies both tables and calls their init slots (log with 400, then memory with 500). Both tables must be given
// and both init slots filled: otherwise the failure is reported as a check and nothing is installed or called.
// A second call installs the new tables and calls both init slots again.
CORSERVICES_API void initializeQel(const qel_log_dll_interface* logInterface,
                                   const qel_mem_dll_interface* memInterface);

// True while the library's instances manager exists.
CORSERVICES_API bool isCorServicesSdkInitialized();

}  // namespace corservices
