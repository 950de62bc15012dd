// The deletion of an inventory.
#include "corservices/services/secondaryStore/jobs/JobDeleteInventory.h"

#include "corservices/core/http/HttpHelper.h"
#include "corservices/services/secondaryStore/SecondaryStoreErrorHandler.h"
#include "corservices/services/secondaryStore/TransactionReply.h"

#include <corservices/core/http/HttpDelete.h>

namespace corservices {

JobDeleteInventory::JobDeleteInventory(AsyncResultInternal<TransactionInfo>& result, FacadeInternal& facade,
                                       const ProfileId& profileId, const SpaceId& spaceId)
    : JobCorservicesCall<TransactionInfo>(result, facade, Job::Step(), kInitialWaitMilliseconds)
{
    CORSERVICES_CHECK(isSwitchEnabled(FeatureSwitchId::SecondaryStore), "Missing requirement",
                      "FacadeInterface::isSwitchEnabled(FeatureSwitchId::SecondaryStore)");
    CORSERVICES_CHECK(profileId.isValid(), "Missing requirement", "profileId.isValid()");
    CORSERVICES_CHECK(spaceId.isValid(), "Missing requirement", "spaceId.isValid()");
    const String resourceUrl = getResourceUrl(ResourceId::ProfilesInventory, profileId);
    if (!resourceUrl.isEmpty())
        m_url = HttpHelper::generateQuery(resourceUrl, "spaceId", static_cast<const String&>(spaceId));
}

void JobDeleteInventory::failWith(Errors::ErrorCode code, const String& text)
{
    log(LogLevel::Error, LogCategory::SecondaryStore, text);
    reportError(ErrorDetails(code, text, CORSERVICES_HERE));
}

void JobDeleteInventory::startRequest()
{
    if (m_url.isEmpty()) {
        failWith(SecondaryStoreErrorHandler::kInvalidArgument, "Failed building URL to delete the inventory");
        return;
    }
    const HttpDelete request(m_url, getRestHeaders());
    getAsyncResultRest() = sendRequest(request, LogCategory::SecondaryStore, "JobDeleteInventory", 2);
    waitAsyncRest(&JobDeleteInventory::reportOutcome, "JobDeleteInventory::reportOutcome", request,
                  newObject<SecondaryStoreErrorHandler>(CORSERVICES_HERE));
}

void JobDeleteInventory::reportOutcome()
{
    TransactionInfo transaction;
    String failure;
    if (!TransactionReply::read(getAsyncResultRest().getResult().getBodyAsString(),
                                "Invalid JSON in response's body for delete inventory: ",
                                "Unexpected JSON in response's body for delete inventory: ", transaction, failure)) {
        failWith(LibraryErrors::kBadReply, failure);
        return;
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), transaction);
}

}  // namespace corservices
