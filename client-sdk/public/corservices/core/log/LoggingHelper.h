// The host's switches of the library's log: level threshold, enabled categories, single- or multi-line output and
// the verbose mode. Each applies to the log of the library's instance; without an instance (before configureSdk,
// after uninitializeSdk) the call changes nothing, and nothing is kept for a later instance.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/log/LogCategory.h>
#include <corservices/core/log/LogLevel.h>

#include <cstdint>

namespace corservices {

// What enableCategory does to the categories it does not name. Any value but ResetSet acts as CurrentSet.
struct CORSERVICES_API EnableScope {
    enum Enum : std::int32_t {
        CurrentSet = 0,  // the others keep their state
        ResetSet = 1,    // the others are disabled
    };
};

// What disableCategory does to the categories it does not name. Any value but ResetSet acts as CurrentSet.
struct CORSERVICES_API DisableScope {
    enum Enum : std::int32_t {
        CurrentSet = 0,  // the others keep their state
        ResetSet = 1,    // the others are enabled
    };
};

struct CORSERVICES_API LoggingHelper {
    static void enableCategory(LogCategory::Enum category, EnableScope::Enum scope);
    static void disableCategory(LogCategory::Enum category, DisableScope::Enum scope);
    static void enableMultiLines(bool enable);
    static void setLevel(LogLevel::Enum level);
    // On: every Debug and Info line except those of Scheduler, Task, Job, HttpEngine and Async. Off: back to
    // Warning and above, the enabled categories left as they are.
    static void enableVerbose(bool on);

    LoggingHelper& operator=(const LoggingHelper&) { return *this; }
    LoggingHelper& operator=(LoggingHelper&&) { return *this; }
};

}  // namespace corservices
