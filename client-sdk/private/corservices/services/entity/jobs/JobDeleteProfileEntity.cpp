// The steps of a profile entity's deletion.
#include "corservices/services/entity/jobs/JobDeleteProfileEntity.h"

#include "corservices/core/http/URLInfo.h"
#include "corservices/services/entity/EntityErrorHandler.h"

#include <corservices/core/http/HttpDelete.h>

namespace corservices {

JobDeleteProfileEntity::JobDeleteProfileEntity(AsyncResultInternal<void*>& result, const FacadeInterface& facade,
                                               const EntityId& entityId)
    : JobCorservicesCall<void*>(result, facade, Job::Step(), kInitialWaitMilliseconds),
      m_url(getResourceUrl(ResourceId::AllProfilesEntities) + "/" +
            URLInfo::encodePathSegment(static_cast<const String&>(entityId)))
{
    CORSERVICES_CHECK(isSwitchEnabled(FeatureSwitchId::EntitiesProfile), "Requirement missing",
                      "FacadeInterface::isSwitchEnabled(FeatureSwitchId::EntitiesProfile)");
}

void JobDeleteProfileEntity::startRequest()
{
    const HttpDelete request(m_url, getRestHeaders(), String());
    getAsyncResultRest() = sendRequest(request, LogCategory::Entity, "JobDeleteProfileEntity", 2);
    waitAsyncRest(&JobDeleteProfileEntity::reportOutcome, "JobDeleteProfileEntity::reportOutcome", request,
                  newObject<EntityErrorHandler>(CORSERVICES_HERE));
}

void JobDeleteProfileEntity::reportOutcome()
{
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
}

}  // namespace corservices
