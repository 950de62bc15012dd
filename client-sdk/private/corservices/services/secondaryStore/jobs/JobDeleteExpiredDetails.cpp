// The deletion of expired inventory quantities.
#include "corservices/services/secondaryStore/jobs/JobDeleteExpiredDetails.h"

#include "corservices/core/http/HttpHelper.h"
#include "corservices/services/secondaryStore/SecondaryStoreErrorHandler.h"

#include <corservices/core/http/HttpDelete.h>
#include <corservices/core/types/DateTimeHelper.h>

namespace corservices {

JobDeleteExpiredDetails::JobDeleteExpiredDetails(AsyncResultInternal<void*>& result, FacadeInternal& facade,
                                                 const DateTime& expiredBefore, const ProfileId& profileId,
                                                 const SpaceId& spaceId)
    : JobCorservicesCall<void*>(result, facade, Job::Step(), kInitialWaitMilliseconds)
{
    CORSERVICES_CHECK(isSwitchEnabled(FeatureSwitchId::SecondaryStore), "Missing requirement",
                      "FacadeInterface::isSwitchEnabled(FeatureSwitchId::SecondaryStore)");
    CORSERVICES_CHECK(profileId.isValid(), "Missing requirement", "profileId.isValid()");
    CORSERVICES_CHECK(spaceId.isValid(), "Missing requirement", "spaceId.isValid()");
    const String resourceUrl = getResourceUrl(ResourceId::ProfilesInventoryExpiredDetails, profileId);
    if (resourceUrl.isEmpty())
        return;
    const String date =
        DateTimeHelper::formatDateISO8601(expiredBefore, ISO8601_ms::NoMilliseconds, ISO8601_UTC::Designator);
    m_url = HttpHelper::generateQuery(
        HttpHelper::generateQuery(resourceUrl, "spaceId", static_cast<const String&>(spaceId)), "expiredBefore", date);
}

void JobDeleteExpiredDetails::startRequest()
{
    if (m_url.isEmpty()) {
        const char* text = "Couldn't build URL to delete expired details from the inventory";
        log(LogLevel::Error, LogCategory::SecondaryStore, text);
        reportError(ErrorDetails(SecondaryStoreErrorHandler::kSecondaryStoreErrorBase, text, CORSERVICES_HERE));
        return;
    }
    const HttpDelete request(m_url, getRestHeaders());
    getAsyncResultRest() = sendRequest(request, LogCategory::SecondaryStore, "JobDeleteExpiredDetails", 2);
    waitAsyncRest(&JobDeleteExpiredDetails::reportOutcome, "JobDeleteExpiredDetails::reportOutcome", request,
                  newObject<SecondaryStoreErrorHandler>(CORSERVICES_HERE));
}

// Only a success status reaches this step: the reply's body says nothing more.
void JobDeleteExpiredDetails::reportOutcome()
{
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
}

}  // namespace corservices
