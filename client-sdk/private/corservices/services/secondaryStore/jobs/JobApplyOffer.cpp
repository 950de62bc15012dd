// The application of an offer to an inventory.
#include "corservices/services/secondaryStore/jobs/JobApplyOffer.h"

#include "corservices/services/secondaryStore/SecondaryStoreErrorHandler.h"
#include "corservices/services/secondaryStore/TransactionReply.h"

#include <corservices/core/http/HttpPost.h>
#include <corservices/core/json/JsonWriter.h>

namespace corservices {

JobApplyOffer::JobApplyOffer(AsyncResultInternal<TransactionInfo>& result, FacadeInternal& facade,
                             const OfferSpace& offer, const ProfileId& profileId, const SpaceId& spaceId)
    : JobCorservicesCall<TransactionInfo>(result, facade, Job::Step(), kInitialWaitMilliseconds),
      m_offerSpace(offer),
      m_profileId(profileId),
      m_spaceId(spaceId)
{
    CORSERVICES_CHECK(isSwitchEnabled(FeatureSwitchId::SecondaryStore), "Missing requirement",
                      "FacadeInterface::isSwitchEnabled(FeatureSwitchId::SecondaryStore)");
    CORSERVICES_CHECK(m_profileId.isValid(), "Missing requirement", "m_profileId.isValid()");
    CORSERVICES_CHECK(m_spaceId.isValid(), "Missing requirement", "m_spaceId.isValid()");
    CORSERVICES_CHECK(m_offerSpace.m_offerId.isValid(), "Missing requirement", "m_offerSpace.m_offerId.isValid()");
}

void JobApplyOffer::failWith(Errors::ErrorCode code, const String& text)
{
    log(LogLevel::Error, LogCategory::SecondaryStore, text);
    reportError(ErrorDetails(code, text, CORSERVICES_HERE));
}

void JobApplyOffer::startRequest()
{
    const String url = getResourceUrl(ResourceId::ProfilesInventory, m_profileId);
    if (url.isEmpty()) {
        failWith(SecondaryStoreErrorHandler::kInvalidArgument, "Failed building URL to apply an offer to an inventory");
        return;
    }
    JsonWriter body(JsonWriterType::Object);
    body["spaceId"] = static_cast<const String&>(m_spaceId);
    body["offerId"] = static_cast<const String&>(m_offerSpace.m_offerId);
    body["offerRevision"] = m_offerSpace.m_revision;
    const HttpPost request(url, getRestHeaders(), body.renderContent(JsonWriter::Unformatted));
    getAsyncResultRest() = sendRequest(request, LogCategory::SecondaryStore, "JobApplyOffer", 2);
    waitAsyncRest(&JobApplyOffer::reportOutcome, "JobApplyOffer::reportOutcome", request,
                  newObject<SecondaryStoreErrorHandler>(CORSERVICES_HERE));
}

void JobApplyOffer::reportOutcome()
{
    TransactionInfo transaction;
    String failure;
    if (!TransactionReply::read(getAsyncResultRest().getResult().getBodyAsString(),
                                "Request inventory failed. Invalid JSON in response's body: ",
                                "Apply offer to inventory failed. Unexpected JSON in response's body: ", transaction,
                                failure)) {
        failWith(LibraryErrors::kBadReply, failure);
        return;
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), transaction);
}

}  // namespace corservices
