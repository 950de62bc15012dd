// The shared waiting and ending of the resume jobs.
#include "corservices/services/authentication/suspendedMode/JobResumeFacades.h"

#include "corservices/ApplicationStateManager.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/core/helpers/InstancesManager.h>

namespace corservices {

JobResumeFacades::JobResumeFacades(AsyncResultInternal<Batch>& result, const Vector<SmartPtr<FacadeInternal>>& facades,
                                   const Job::Step& firstStep, const char* waitStepName)
    : JobSequence<Batch>(result, firstStep, kStepWaitMilliseconds), m_facades(facades), m_waitStepName(waitStepName)
{
}

void JobResumeFacades::waitForFacades()
{
    setToWaiting(kStepWaitMilliseconds);
    setStep(&JobResumeFacades::waitSingleFacade, m_waitStepName);
}

void JobResumeFacades::waitSingleFacade()
{
    for (auto& [facade, result] : m_results) {
        if (!result.hasFailed() && !result.hasSucceeded()) {
            waitAsync(result, Job::Step(&JobResumeFacades::waitSingleFacade, m_waitStepName));
            return;
        }
    }
    allFacadesFinished();
}

void JobResumeFacades::finishResume()
{
    if (InstancesManager* instance = InstancesManager::getInstance())
        instance->getApplicationStateManager().markTransitionFinished();
    Batch batch;
    for (const auto& [facade, result] : m_results)
        batch[facade->getOwnerFacade()] = result;
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), batch);
}

}  // namespace corservices
