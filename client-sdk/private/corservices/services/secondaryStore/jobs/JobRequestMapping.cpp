// The request of the product mapping.
#include "corservices/services/secondaryStore/jobs/JobRequestMapping.h"

#include "corservices/core/errors/DefaultCSErrorHandler.h"
#include "corservices/core/log/SecretMask.h"
#include "corservices/services/secondaryStore/SecondaryStoreErrorHandler.h"
#include "corservices/services/secondaryStore/StoreItemsMappingPrivate.h"

#include <corservices/core/http/HttpGet.h>

namespace corservices {

JobRequestMapping::JobRequestMapping(AsyncResultInternal<Vector<StoreItemsMapping>>& result, FacadeInternal& facade,
                                     const SpaceId& spaceId)
    : JobCorservicesCall<Vector<StoreItemsMapping>>(result, facade, Job::Step(), kInitialWaitMilliseconds),
      m_spaceId(spaceId)
{
    CORSERVICES_CHECK(isSwitchEnabled(FeatureSwitchId::SecondaryStore), "Missing requirement",
                      "FacadeInterface::isSwitchEnabled(FeatureSwitchId::SecondaryStore)");
    CORSERVICES_CHECK(m_spaceId.isValid(), "Missing requirement", "m_spaceId.isValid()");
}

void JobRequestMapping::failWith(Errors::ErrorCode code, const String& text)
{
    log(LogLevel::Error, LogCategory::SecondaryStore, text);
    reportError(ErrorDetails(code, text, CORSERVICES_HERE));
}

void JobRequestMapping::startRequest()
{
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::SecondaryStore, "JobRequestMapping::startRequest()");
    const String url = getResourceUrl(ResourceId::SpacesConfigsPrimaryStore, m_spaceId);
    if (url.isEmpty()) {
        failWith(SecondaryStoreErrorHandler::kInvalidArgument,
                 "Failed to build the URL retrieving primary store items mapping");
        return;
    }
    const HttpGet request(url, getRestHeaders());
    getAsyncResultRest() = sendRequest(request, LogCategory::SecondaryStore, "JobRequestMapping", 2);
    waitAsyncRest(&JobRequestMapping::reportOutcome, "JobRequestMapping::reportOutcome", request,
                  newObject<DefaultCSErrorHandler>(CORSERVICES_HERE, LogCategory::SecondaryStore));
}

void JobRequestMapping::reportOutcome()
{
    const Json reply(getAsyncResultRest().getResult().getBodyAsString());
    Vector<StoreItemsMapping> mappings;
    if (!StoreItemsMappingPrivate::extractMappings(reply, mappings)) {
        failWith(LibraryErrors::kBadReply,
                 "Request JobRequestMapping failed. Unexpected or missing JSON in response's body: " +
                     quoteMasked(reply.renderContent(Json::Unformatted)));
        return;
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), mappings);
}

}  // namespace corservices
