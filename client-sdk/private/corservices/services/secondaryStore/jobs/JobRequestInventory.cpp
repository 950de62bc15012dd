// The inventory read.
#include "corservices/services/secondaryStore/jobs/JobRequestInventory.h"

#include "corservices/core/chrono/ClockSteady.h"
#include "corservices/core/http/HttpHelper.h"
#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/secondaryStore/InventoryElementPrivate.h"
#include "corservices/services/secondaryStore/SecondaryStoreErrorHandler.h"
#include "corservices/services/secondaryStore/StoreQuery.h"

#include <corservices/core/http/HttpGet.h>

namespace corservices {

namespace {

constexpr std::uint64_t kInventoryPollMilliseconds = 10;
constexpr std::uint64_t kInventoryParseWaitMilliseconds = 10;
constexpr std::uint64_t kInventoryBatchWaitMilliseconds = 1;

bool readInventoryElement(const Json& element, InventoryElement& item)
{
    return InventoryElementPrivate::extractData(element, item, false);
}

}  // namespace

JobRequestInventory::JobRequestInventory(AsyncResultInternal<Vector<InventoryElement>>& result,
                                         FacadeInternal& facade, Kind kind, const ResultRange& range,
                                         const Vector<StoreItemId>& itemIds,
                                         const SecondaryStoreClient::SearchFilterItem& filter,
                                         const ProfileId& profileId, const SpaceId& spaceId)
    : JobCorservicesCall<Vector<InventoryElement>>(
          result, facade,
          Job::Step(&JobRequestInventory::waitForPrimaryStoreUpdates,
                    "JobRequestInventory::waitForPrimaryStoreUpdates"),
          kInitialWaitMilliseconds),
      m_kind(kind),
      m_range(range),
      m_itemIds(itemIds),
      m_filter(filter),
      m_profileId(profileId),
      m_spaceId(spaceId)
{
    CORSERVICES_CHECK(isSwitchEnabled(FeatureSwitchId::SecondaryStore), "Missing requirement",
                      "FacadeInterface::isSwitchEnabled(FeatureSwitchId::SecondaryStore)");
    CORSERVICES_CHECK(m_profileId.isValid(), "Missing requirement", "m_profileId.isValid()");
    CORSERVICES_CHECK(m_spaceId.isValid(), "Missing requirement", "m_spaceId.isValid()");
}

JobRequestInventory::JobRequestInventory(AsyncResultInternal<Vector<InventoryElement>>& result,
                                         FacadeInternal& facade, const ResultRange& range,
                                         const SecondaryStoreClient::SearchFilterItem& filter,
                                         const ProfileId& profileId, const SpaceId& spaceId)
    : JobRequestInventory(result, facade, Kind::Page, range, Vector<StoreItemId>(), filter, profileId, spaceId)
{
}

JobRequestInventory::JobRequestInventory(AsyncResultInternal<Vector<InventoryElement>>& result,
                                         FacadeInternal& facade, const ResultRange& range,
                                         const ProfileId& profileId, const SpaceId& spaceId)
    : JobRequestInventory(result, facade, Kind::Page, range, Vector<StoreItemId>(),
                          SecondaryStoreClient::SearchFilterItem(), profileId, spaceId)
{
}

JobRequestInventory::JobRequestInventory(AsyncResultInternal<Vector<InventoryElement>>& result,
                                         FacadeInternal& facade, const SecondaryStoreClient::SearchFilterItem& filter,
                                         const ProfileId& profileId, const SpaceId& spaceId)
    : JobRequestInventory(result, facade, Kind::All, ResultRange(), Vector<StoreItemId>(), filter, profileId, spaceId)
{
}

JobRequestInventory::JobRequestInventory(AsyncResultInternal<Vector<InventoryElement>>& result,
                                         FacadeInternal& facade, const Vector<StoreItemId>& itemIds,
                                         const ProfileId& profileId, const SpaceId& spaceId)
    : JobRequestInventory(result, facade, Kind::ItemIds, ResultRange(), itemIds,
                          SecondaryStoreClient::SearchFilterItem(), profileId, spaceId)
{
}

JobRequestInventory::JobRequestInventory(AsyncResultInternal<Vector<InventoryElement>>& result,
                                         FacadeInternal& facade, const ProfileId& profileId, const SpaceId& spaceId)
    : JobRequestInventory(result, facade, Kind::All, ResultRange(), Vector<StoreItemId>(),
                          SecondaryStoreClient::SearchFilterItem(), profileId, spaceId)
{
}

void JobRequestInventory::failWith(Errors::ErrorCode code, const String& text)
{
    log(LogLevel::Error, LogCategory::SecondaryStore, text);
    reportError(ErrorDetails(code, text, CORSERVICES_HERE));
}

void JobRequestInventory::waitForPrimaryStoreUpdates()
{
    const std::uint64_t now = ClockSteady::getTimeMilli();
    if (getSessionManager().getStore().getPrimaryStoreUpdateState() != 1) {
        if (m_waitStartMilliseconds == 0)
            m_waitStartMilliseconds = now;
        if (now - m_waitStartMilliseconds < kLongestPrimaryStoreWaitMilliseconds) {
            setToWaiting(kInventoryPollMilliseconds);
            return;
        }
        // An update that never ends must not hold the player's inventory back for good.
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::SecondaryStore,
                        "First-party products are still being handed to the store after "
                            << kLongestPrimaryStoreWaitMilliseconds
                            << " ms; the inventory is read without waiting for them");
    }
    setStep(&JobRequestInventory::sendRequest, "JobRequestInventory::sendRequest");
}

String JobRequestInventory::buildUrl(const String& resourceUrl) const
{
    String url = HttpHelper::generateQuery(resourceUrl, "spaceId", static_cast<const String&>(m_spaceId));
    if (m_kind == Kind::ItemIds) {
        const String itemIds = m_itemIds.empty() ? String() : HttpHelper::buildCommaSeparatedList(m_itemIds);
        if (itemIds.isEmpty()) {
            CORSERVICES_LOG(LogLevel::Warning, LogCategory::SecondaryStore,
                            "No valid StoreItemId given. Result is not filtered by ItemId");
            return url;
        }
        return HttpHelper::generateQuery(url, "itemIds", itemIds);
    }
    if (m_kind == Kind::Page)
        url = StoreQuery::addRange(url, m_range);
    return StoreQuery::addType(StoreQuery::addTags(url, m_filter.m_tags), m_filter.m_type);
}

void JobRequestInventory::sendRequest()
{
    const String resourceUrl = getResourceUrl(ResourceId::ProfilesInventory, m_profileId);
    if (resourceUrl.isEmpty()) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::SecondaryStore,
                        "Couldn't retrieve profileInventory resource url. Cannot request items");
        failWith(SecondaryStoreErrorHandler::kInvalidArgument, "Failed to build the URL retrieving inventory elements");
        return;
    }
    const HttpGet request(buildUrl(resourceUrl), getRestHeaders());
    getAsyncResultRest() =
        JobCorservicesCall::sendRequest(request, LogCategory::SecondaryStore, "JobRequestInventory", 2);
    waitAsyncRest(&JobRequestInventory::parseResponse, "JobRequestInventory::parseResponse", request,
                  newObject<SecondaryStoreErrorHandler>(CORSERVICES_HERE));
}

void JobRequestInventory::parseResponse()
{
    m_body = getAsyncResultRest().getResult().getBodyAsString();
    m_reply = Json(m_body);
    if (!m_reply.isTypeObject()) {
        failWith(LibraryErrors::kBadReply,
                 "Request inventory failed. Invalid JSON in response's body: " + quoteMasked(m_body));
        return;
    }
    setStep(&JobRequestInventory::parseField, "JobRequestInventory::parseField");
    setToWaiting(kInventoryParseWaitMilliseconds);
}

void JobRequestInventory::parseField()
{
    m_batches.take(m_reply, "items");
    setStep(&JobRequestInventory::parseItemsOnField, "JobRequestInventory::parseItemsOnField");
    setToWaiting(kInventoryParseWaitMilliseconds);
}

void JobRequestInventory::parseItemsOnField()
{
    switch (m_batches.readNextBatch(readInventoryElement)) {
    case StoreRecordBatches<InventoryElement>::Pass::More:
        setToWaiting(kInventoryBatchWaitMilliseconds);
        return;
    case StoreRecordBatches<InventoryElement>::Pass::Refused:
        failWith(LibraryErrors::kBadReply,
                 "Request inventory element failed. Unexpected JSON in response's body: " + quoteMasked(m_body));
        return;
    case StoreRecordBatches<InventoryElement>::Pass::Done:
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), m_batches.getRecords());
        return;
    }
}

}  // namespace corservices
