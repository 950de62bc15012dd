// The host's log switches, applied to the instance's event log.
#include <corservices/core/log/LoggingHelper.h>

#include <corservices/core/helpers/InstancesManager.h>
#include "corservices/core/log/EventLog.h"
#include "corservices/core/log/LogStatement.h"

namespace corservices {

namespace {

// The instance's event log, or null. A host that sets a switch too early is not stopped for it (a failed check
// with no callback registered would end the process): the switch is dropped.
EventLog* instanceEventLog()
{
    InstancesManager* instance = InstancesManager::getInstanceNoCheck();
    return instance ? &instance->getEventLog() : nullptr;
}

}  // namespace

void LoggingHelper::enableCategory(LogCategory::Enum category, EnableScope::Enum scope)
{
    if (EventLog* log = instanceEventLog())
        log->enableCategory(category, scope);
}

void LoggingHelper::disableCategory(LogCategory::Enum category, DisableScope::Enum scope)
{
    if (EventLog* log = instanceEventLog())
        log->disableCategory(category, scope);
}

void LoggingHelper::enableMultiLines(bool enable)
{
    if (EventLog* log = instanceEventLog())
        log->enableMultiLines(enable);
}

void LoggingHelper::setLevel(LogLevel::Enum level)
{
    if (EventLog* log = instanceEventLog())
        log->setLogLevel(level);
}

void LoggingHelper::enableVerbose(bool on)
{
    EventLog* log = instanceEventLog();
    if (!log)
        return;
    if (!on) {
        log->setLogLevel(LogLevel::Warning);
        return;
    }
    log->setLogLevel(LogLevel::Debug);
    CORSERVICES_LOG(LogLevel::Info, LogCategory::Core, "CorServices logs are enabled.");
    // The busiest categories stay quiet: they write several lines for every call.
    constexpr LogCategory::Enum kQuietCategories[] = {LogCategory::Scheduler, LogCategory::Task, LogCategory::Job,
                                                      LogCategory::HttpEngine, LogCategory::Async};
    for (LogCategory::Enum category : kQuietCategories)
        log->disableCategory(category, DisableScope::CurrentSet);
}

}  // namespace corservices
