// The request of catalogue items by id.
#include "corservices/services/secondaryStore/jobs/JobRequestItems.h"

#include "corservices/core/http/HttpHelper.h"
#include "corservices/core/log/SecretMask.h"
#include "corservices/services/secondaryStore/SecondaryStoreErrorHandler.h"
#include "corservices/services/secondaryStore/StoreListReply.h"

#include <corservices/core/http/HttpGet.h>

namespace corservices {

namespace {

bool readRequestedStoreItem(const Json& element, StoreItem& item)
{
    return item.parseJson(element);
}

}  // namespace

JobRequestItems::JobRequestItems(AsyncResultInternal<Vector<StoreItem>>& result, FacadeInternal& facade,
                                 const Vector<StoreItemId>& itemIds, const SpaceId& spaceId)
    : JobCorservicesCall<Vector<StoreItem>>(result, facade, Job::Step(), kInitialWaitMilliseconds),
      m_itemIds(itemIds),
      m_spaceId(spaceId)
{
    CORSERVICES_CHECK(isSwitchEnabled(FeatureSwitchId::SecondaryStore), "Missing requirement",
                      "FacadeInterface::isSwitchEnabled(FeatureSwitchId::SecondaryStore)");
    CORSERVICES_CHECK(m_spaceId.isValid(), "Missing requirement", "m_spaceId.isValid()");
}

void JobRequestItems::failWith(Errors::ErrorCode code, const String& text)
{
    log(LogLevel::Error, LogCategory::SecondaryStore, text);
    reportError(ErrorDetails(code, text, CORSERVICES_HERE));
}

void JobRequestItems::startRequest()
{
    const String resourceUrl = getResourceUrl(ResourceId::AllSpacesItems);
    if (resourceUrl.isEmpty()) {
        log(LogLevel::Error, LogCategory::SecondaryStore,
            "Couldn't retrieve allSpacesItems resource url. Cannot request items");
        failWith(SecondaryStoreErrorHandler::kInvalidArgument, "Couldn't build url to retrieve items");
        return;
    }
    const String itemIds = m_itemIds.empty() ? String() : HttpHelper::buildCommaSeparatedList(m_itemIds);
    if (itemIds.isEmpty()) {
        log(LogLevel::Error, LogCategory::SecondaryStore, "No valid StoreItemId given. Cannot retrieve items");
        failWith(SecondaryStoreErrorHandler::kInvalidArgument, "Couldn't build url to retrieve items");
        return;
    }
    const String url = HttpHelper::generateQuery(
        HttpHelper::generateQuery(resourceUrl, "spaceId", static_cast<const String&>(m_spaceId)), "itemIds", itemIds);
    const HttpGet request(url, getRestHeaders());
    getAsyncResultRest() = sendRequest(request, LogCategory::SecondaryStore, "JobRequestItems", 2);
    waitAsyncRest(&JobRequestItems::reportOutcome, "JobRequestItems::reportOutcome", request,
                  newObject<SecondaryStoreErrorHandler>(CORSERVICES_HERE));
}

void JobRequestItems::reportOutcome()
{
    const String body = getAsyncResultRest().getResult().getBodyAsString();
    const Json reply(body);
    if (!reply.isTypeObject()) {
        failWith(LibraryErrors::kBadReply, "Request items failed. Invalid JSON in response's body: " + quoteMasked(body));
        return;
    }
    Vector<StoreItem> items;
    const StoreListReply::Outcome outcome =
        StoreListReply::read(reply, "items", "Unexpected item Json format : ", readRequestedStoreItem, items);
    const String rendered = reply.renderContent(Json::Unformatted);
    if (outcome == StoreListReply::Outcome::Missing) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::SecondaryStore,
                        "Field \"items\" is missing in : " << quoteMasked(rendered));
    }
    if (outcome != StoreListReply::Outcome::Read) {
        failWith(LibraryErrors::kBadReply,
                 "Request items failed. Unexpected JSON in response's body: " + quoteMasked(rendered));
        return;
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), items);
}

}  // namespace corservices
