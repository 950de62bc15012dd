// The request of a space's whole catalogue.
#include "corservices/services/secondaryStore/jobs/JobGetItemsAll.h"

#include "corservices/core/json/ExtractionHelper.h"
#include "corservices/core/log/SecretMask.h"
#include "corservices/services/secondaryStore/SecondaryStoreErrorHandler.h"

#include <corservices/core/http/HttpGet.h>
#include <corservices/core/types/DateTimeHelper.h>

namespace corservices {

namespace {

constexpr std::uint64_t kCatalogueParseWaitMilliseconds = 10;

}  // namespace

JobGetItemsAll::JobGetItemsAll(AsyncResultInternal<CompressedItemsAll>& result, FacadeInternal& facade,
                               const SpaceId& spaceId, SecondaryStoreClient::FieldsRequested::Enum fields)
    : JobCorservicesCall<CompressedItemsAll>(result, facade, Job::Step(), kInitialWaitMilliseconds),
      m_spaceId(spaceId),
      m_fields(fields)
{
    CORSERVICES_CHECK(isSwitchEnabled(FeatureSwitchId::SecondaryStore), "Missing requirement",
                      "FacadeInterface::isSwitchEnabled(FeatureSwitchId::SecondaryStore)");
    CORSERVICES_CHECK(m_spaceId.isValid(), "Missing requirement", "m_spaceId.isValid()");
}

void JobGetItemsAll::failWith(Errors::ErrorCode code, const String& text)
{
    log(LogLevel::Error, LogCategory::SecondaryStore, text);
    reportError(ErrorDetails(code, text, CORSERVICES_HERE));
}

void JobGetItemsAll::startRequest()
{
    const String resourceUrl = getResourceUrl(ResourceId::SpacesItems, m_spaceId);
    if (resourceUrl.isEmpty()) {
        failWith(SecondaryStoreErrorHandler::kInvalidArgument, "Couldn't build url to retrieve items");
        return;
    }
    const char* suffix =
        m_fields == SecondaryStoreClient::FieldsRequested::Metadata ? "/all?fields=lastModified,sha256,md5" : "/all";
    const HttpGet request(resourceUrl + suffix, getRestHeaders());
    getAsyncResultRest() = sendRequest(request, LogCategory::SecondaryStore, "JobGetItemsAll", 2);
    waitAsyncRest(&JobGetItemsAll::parseResponse, "JobGetItemsAll::parseResponse", request,
                  newObject<SecondaryStoreErrorHandler>(CORSERVICES_HERE));
}

void JobGetItemsAll::parseResponse()
{
    const String body = getAsyncResultRest().getResult().getBodyAsString();
    m_reply = Json(body);
    if (!m_reply.isTypeObject()) {
        failWith(LibraryErrors::kBadReply, "Request items failed. Invalid JSON in response's body: " + quoteMasked(body));
        return;
    }
    if (m_fields == SecondaryStoreClient::FieldsRequested::Metadata)
        setStep(&JobGetItemsAll::parseFieldMetadata, "JobGetItemsAll::parseFieldMetadata");
    else
        setStep(&JobGetItemsAll::parseField, "JobGetItemsAll::parseField");
    setToWaiting(kCatalogueParseWaitMilliseconds);
}

void JobGetItemsAll::parseField()
{
    reportCatalogue(true);
}

void JobGetItemsAll::parseFieldMetadata()
{
    reportCatalogue(false);
}

void JobGetItemsAll::reportCatalogue(bool withCompressedItems)
{
    CompressedItemsAll catalogue;
    String lastModified;
    const JsonFieldBinding metadataFields[] = {
        {&lastModified, "lastModified", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&catalogue.m_sha256, "sha256", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&catalogue.m_md5, "md5", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&catalogue.m_compressedItems, "compressedItems", JsonFieldType::String, JsonFieldPresence::Mandatory},
    };
    // The metadata form leaves out the last entry: the reply does not carry the catalogue.
    const std::size_t fieldCount = withCompressedItems ? 4 : 3;
    if (!ExtractionHelper::ExtractContent(metadataFields, fieldCount, m_reply.getItems(), nullptr)) {
        failWith(LibraryErrors::kBadReply,
                 "Extracting data from body failed: " + quoteMasked(m_reply.renderContent(Json::Unformatted)));
        return;
    }
    catalogue.m_lastModified = DateTimeHelper::parseDateISO8601(lastModified);
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), catalogue);
}

}  // namespace corservices
