// The resume from a suspension.
#include "corservices/services/authentication/suspendedMode/JobResumeFromSuspended.h"

#include "corservices/core/log/LogStatement.h"
#include "corservices/core/log/RemoteLoggerHelper.h"
#include "corservices/services/authentication/suspendedMode/JobResumeSingleFacade.h"
#include "corservices/services/cacheManager/CacheManager.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/core/memory/Allocation.h>

namespace corservices {

JobResumeFromSuspended::JobResumeFromSuspended(AsyncResultInternal<Batch>& result,
                                               const Vector<SmartPtr<FacadeInternal>>& facades,
                                               std::uint64_t suspendedNanoseconds,
                                               const Map<FacadeInternal*, bool>& eventPeriodicStates)
    : JobResumeFacades(result, facades,
                       Job::Step(&JobResumeFromSuspended::createAsyncs, "JobResumeFromSuspended::createAsyncs"),
                       "JobResumeFromSuspended::waitSingleFacades"),
      m_suspendedNanoseconds(suspendedNanoseconds),
      m_eventPeriodicStates(eventPeriodicStates)
{
}

void JobResumeFromSuspended::createAsyncs()
{
    for (const SmartPtr<FacadeInternal>& facade : m_facades) {
        if (!facade.isValid()) {
            CORSERVICES_LOG(LogLevel::Warning, LogCategory::Core, "One facade is null. It is not resumed");
            continue;
        }
        AsyncResultInternal<void*> result("Resume single facade");
        CacheManager::clearCaches(*facade, nullptr);
        const auto recorded = m_eventPeriodicStates.find(facade.getPtr());
        const bool restartEvents = recorded == m_eventPeriodicStates.end() || recorded->second;
        RemoteLoggerHelper::logAndSend(*facade, LogLevel::Info, LogCategory::Event,
                                       String("Event periodic job to be resumed : ") + (restartEvents ? "true" : "false") +
                                           (recorded == m_eventPeriodicStates.end() ? " (facade not found)" : ""));
        result.startTask(SmartPtr<Job>(newObject<JobResumeSingleFacade>(CORSERVICES_HERE, result, *facade,
                                                                        m_suspendedNanoseconds, restartEvents)));
        m_results.emplace_back(facade.getPtr(), result);
    }
    waitForFacades();
}

void JobResumeFromSuspended::allFacadesFinished()
{
    finishResume();
}

}  // namespace corservices
