// The library's life as the host sees it: initializeQel hands in the host's log and memory tables before anything
// else of the library is used; configureSdk (corservices/Corservices.h) starts the instance; uninitializeSdk, once
// every Facade is gone, tears it down again and releases the host's tables.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/host/QelLogDllInterface.h>
#include <corservices/core/host/QelMemDllInterface.h>

#include <cstdint>

namespace corservices {

class EventLog;

struct CORSERVICES_API UninitializeResult {
    enum Enum : std::int32_t {
        Success = 0,
        // Work is still running, or the host still holds JSON values of the library: call again later.
        PendingJobs = 1,
    };
};

// Copies both tables and calls their init slots (log with 400, then memory with 500). Both tables must be given
// and both init slots filled: otherwise the failure is reported as a check and nothing is installed or called.
// A second call installs the new tables and calls both init slots again.
CORSERVICES_API void initializeQel(const qel_log_dll_interface* logInterface,
                                   const qel_mem_dll_interface* memInterface);

// Drops the reference of one configureSdk. On the last one every job is cancelled (once) and the instance goes as
// soon as no job is left; until then PendingJobs. Each release deletes the test log (g_testEventLog). Then the
// JSON node pools go, once the host holds no JSON value
// any more (PendingJobs until then), and the host's memory and log tables are released, in that order.
CORSERVICES_API UninitializeResult::Enum uninitializeSdk();

// A log of the library's tests (made with the library's allocation); the next uninitializeSdk that releases a
// reference deletes it and sets the pointer back to null.
CORSERVICES_API extern EventLog* g_testEventLog;

// Sets up the JSON node pools: once, before any JSON value of the library is made (uninitializeSdk releases them).
CORSERVICES_API void setupCJSON();
// True while the library's instances manager exists.
CORSERVICES_API bool isCorServicesSdkInitialized();

// The host passes the iterator debug level it was built with; a level other than the library's (0) is reported
// as a failed check.
CORSERVICES_API void verifyDefineMismatch(std::uint32_t debugIteratorLevel);

}  // namespace corservices
