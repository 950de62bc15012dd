// The steps of taking extended storage from an entity.
#include "corservices/services/entity/jobs/JobExtendedStorageDelete.h"

#include "corservices/services/entity/EntityErrors.h"
#include "corservices/services/entity/jobs/JobUpdateProfileEntityWithFeedback.h"

namespace corservices {

JobExtendedStorageDelete::JobExtendedStorageDelete(AsyncResultInternal<EntityProfile>& result,
                                                   const FacadeInterface& facade, const EntityProfile& entity)
    : JobCorservicesCall<EntityProfile>(result, facade, Job::Step(), kInitialWaitMilliseconds),
      m_entityProfile(entity),
      m_updateResult("corservices::JobExtendedStorageDelete::JobExtendedStorageDelete")
{
}

void JobExtendedStorageDelete::startRequest()
{
    launchAndWait<JobUpdateProfileEntityWithFeedback>(&JobExtendedStorageDelete::reportOutcome,
                                                      "JobExtendedStorageDelete::reportOutcome", m_updateResult,
                                                      m_entityProfile, ExtendedStorageProvider::None, String());
}

void JobExtendedStorageDelete::reportOutcome()
{
    if (m_updateResult.hasFailed()) {
        reportError(m_updateResult.getError());
        return;
    }
    if (m_updateResult.getResult().getExtendedStorageProvider() != ExtendedStorageProvider::None) {
        reportError(ErrorDetails(EntityErrors::kExtendedStorageProviderMismatch,
                                 "The entity provider should have been set to None.", CORSERVICES_HERE));
        return;
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), m_updateResult.getResult());
}

}  // namespace corservices
