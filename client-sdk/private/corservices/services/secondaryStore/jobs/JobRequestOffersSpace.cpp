// The request of offers by id.
#include "corservices/services/secondaryStore/jobs/JobRequestOffersSpace.h"

#include "corservices/core/http/HttpHelper.h"
#include "corservices/core/log/SecretMask.h"
#include "corservices/services/secondaryStore/OfferSpacePrivate.h"
#include "corservices/services/secondaryStore/SecondaryStoreErrorHandler.h"
#include "corservices/services/secondaryStore/StoreListReply.h"

#include <corservices/core/http/HttpGet.h>

namespace corservices {

JobRequestOffersSpace::JobRequestOffersSpace(AsyncResultInternal<Vector<OfferSpace>>& result, FacadeInternal& facade,
                                             const Vector<StoreOfferId>& offerIds, const SpaceId& spaceId)
    : JobCorservicesCall<Vector<OfferSpace>>(result, facade, Job::Step(), kInitialWaitMilliseconds),
      m_offerIds(offerIds),
      m_spaceId(spaceId)
{
    CORSERVICES_CHECK(isSwitchEnabled(FeatureSwitchId::SecondaryStore), "Missing requirement",
                      "FacadeInterface::isSwitchEnabled(FeatureSwitchId::SecondaryStore)");
    CORSERVICES_CHECK(m_spaceId.isValid(), "Missing requirement", "m_spaceId.isValid()");
    CORSERVICES_CHECK(m_offerIds.size() > 0, "Missing requirement", "m_offerIds.size() > 0");
}

void JobRequestOffersSpace::failWith(Errors::ErrorCode code, const String& text)
{
    log(LogLevel::Error, LogCategory::SecondaryStore, text);
    reportError(ErrorDetails(code, text, CORSERVICES_HERE));
}

void JobRequestOffersSpace::startRequest()
{
    const String resourceUrl = getResourceUrl(ResourceId::AllSpacesOffers);
    if (resourceUrl.isEmpty()) {
        log(LogLevel::Error, LogCategory::SecondaryStore,
            "Couldn't retrieve allSpacesOffers resource url. Cannot request offers");
        failWith(SecondaryStoreErrorHandler::kInvalidArgument, "Couldn't build url to retrieve offers");
        return;
    }
    const String offerIds = m_offerIds.empty() ? String() : HttpHelper::buildCommaSeparatedList(m_offerIds);
    if (offerIds.isEmpty()) {
        log(LogLevel::Error, LogCategory::SecondaryStore, "No valid StoreOfferId given. Cannot retrieve offers");
        failWith(SecondaryStoreErrorHandler::kInvalidArgument, "Couldn't build url to retrieve offers");
        return;
    }
    const String url = HttpHelper::generateQuery(
        HttpHelper::generateQuery(resourceUrl, "spaceId", static_cast<const String&>(m_spaceId)), "offerIds", offerIds);
    const HttpGet request(url, getRestHeaders());
    getAsyncResultRest() = sendRequest(request, LogCategory::SecondaryStore, "JobRequestOffers", 2);
    waitAsyncRest(&JobRequestOffersSpace::reportOutcome, "JobRequestOffersSpace::reportOutcome", request,
                  newObject<SecondaryStoreErrorHandler>(CORSERVICES_HERE));
}

void JobRequestOffersSpace::reportOutcome()
{
    const String body = getAsyncResultRest().getResult().getBodyAsString();
    const Json reply(body);
    if (!reply.isTypeObject()) {
        failWith(LibraryErrors::kBadReply,
                 "Request space offers failed. Invalid JSON in response's body: " + quoteMasked(body));
        return;
    }
    Vector<OfferSpace> offers;
    // A reply without offers is an empty list, not a fault.
    if (StoreListReply::read(reply, "offers", "Unexpected space offer Json format : ", OfferSpacePrivate::extractData,
                             offers) == StoreListReply::Outcome::BadElement) {
        failWith(LibraryErrors::kBadReply, "Request space offers failed. Unexpected JSON in response's body: " +
                                               quoteMasked(reply.renderContent(Json::Unformatted)));
        return;
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), offers);
}

}  // namespace corservices
