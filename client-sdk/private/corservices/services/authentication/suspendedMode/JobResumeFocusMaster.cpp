// The resume from the background.
#include "corservices/services/authentication/suspendedMode/JobResumeFocusMaster.h"

#include "corservices/core/log/LogStatement.h"
#include "corservices/services/FacadeInterface.h"
#include "corservices/services/authentication/jobs/JobDetectLink.h"
#include "corservices/services/cacheManager/CacheManagerOnFocus.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/core/memory/Allocation.h>

namespace corservices {

JobResumeFocusMaster::JobResumeFocusMaster(AsyncResultInternal<Batch>& result,
                                           const Vector<SmartPtr<FacadeInternal>>& facades)
    : JobResumeFacades(result, facades, Job::Step(&JobResumeFocusMaster::createAsyncs, "JobResumeFocusMaster::createAsyncs"),
                       "JobResumeFocusMaster::waitSingleFacade")
{
    for (const SmartPtr<FacadeInternal>& facade : m_facades) {
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::Core,
                        "corservices::JobResumeFocusMaster::JobResumeFocusMaster" << " " << "Ptr: "
                                                                                 << static_cast<const void*>(facade.getPtr())
                                                                                 << " Count: "
                                                                                 << (facade.isValid() ? facade->getRefCount() : 0));
    }
}

void JobResumeFocusMaster::createAsyncs()
{
    CacheManagerOnFocus onFocus;
    for (const SmartPtr<FacadeInternal>& facade : m_facades) {
        if (!facade.isValid()) {
            CORSERVICES_LOG(LogLevel::Warning, LogCategory::Core, "One facade is null. It is not resumed");
            continue;
        }
        AsyncResultInternal<void*> result("Resume single facade");
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::Core,
                        "corservices::JobResumeFocusMaster::createAsyncs" << " " << "Ptr: "
                                                                         << static_cast<const void*>(facade.getPtr())
                                                                         << " Count: " << facade->getRefCount());
        CacheManager::clearCaches(*facade, &onFocus);
        result.startTask(SmartPtr<Job>(newObject<JobDetectLink>(CORSERVICES_HERE, result, FacadeInterface(*facade))));
        m_results.emplace_back(facade.getPtr(), result);
    }
    waitForFacades();
}

void JobResumeFocusMaster::allFacadesFinished()
{
    setToWaiting(kStepWaitMilliseconds);
    setStep(&JobResumeFocusMaster::applyDynamicUpdates, "JobResumeFocusMaster::applyDynamicUpdates");
}

void JobResumeFocusMaster::applyDynamicUpdates()
{
    finishResume();
}

}  // namespace corservices
