// The search of offers.
#include "corservices/services/secondaryStore/jobs/JobSearchOffersSpaceEx.h"

#include "corservices/core/http/HttpHelper.h"
#include "corservices/services/secondaryStore/OfferSpacePrivate.h"
#include "corservices/services/secondaryStore/StoreQuery.h"

namespace corservices {

namespace {

const StoreSearchTexts kOfferSearchTexts = {
    "JobRequestOffers",
    "JobSearchOffersSpaceEx::parseResponse",
    "JobSearchOffersSpaceEx::parseField",
    "JobSearchOffersSpaceEx::parseOffersOnField",
    "JobSearchOffersSpaceEx::reportResult",
    "offers",
    "Request space offers failed. Invalid JSON in response's body: ",
    "Unexpected offer Json format : ",
    "Field \"offers\" is missing in : ",
    "Request space offers failed. Unexpected JSON in response's body: ",
};

bool readSearchedOffer(const Json& element, OfferSpace& offer)
{
    return OfferSpacePrivate::extractData(element, offer);
}

}  // namespace

JobSearchOffersSpaceEx::JobSearchOffersSpaceEx(AsyncResultInternal<Vector<OfferSpace>>& result, FacadeInternal& facade,
                                               const SecondaryStoreClient::SearchFilterOfferSpace& filter,
                                               const ResultRange& range, const SpaceId& spaceId)
    : JobSearchStoreRecords<OfferSpace>(result, facade, kOfferSearchTexts, readSearchedOffer, spaceId),
      m_filter(filter),
      m_range(range)
{
}

void JobSearchOffersSpaceEx::startRequest()
{
    const String resourceUrl = getResourceUrl(ResourceId::SpacesOffers, m_spaceId);
    if (resourceUrl.isEmpty()) {
        log(LogLevel::Error, LogCategory::SecondaryStore,
            "Couldn't retrieve spacesOffers resource url. Cannot search offers");
        failWith(SecondaryStoreErrorHandler::kInvalidArgument, "Couldn't build url to retrieve offers");
        return;
    }
    String url = StoreQuery::addTags(StoreQuery::addType(resourceUrl, m_filter.m_type), m_filter.m_tags);
    if (m_filter.m_partitionIndex != SecondaryStoreClient::s_PARTITION_INDEX_NO_FILTERING)
        url = HttpHelper::generateQuery(url, "partitionIndex", static_cast<int>(m_filter.m_partitionIndex));
    if (!m_filter.m_itemIds.empty()) {
        const String itemIds = HttpHelper::buildCommaSeparatedList(m_filter.m_itemIds);
        if (itemIds.isEmpty()) {
            CORSERVICES_LOG(LogLevel::Warning, LogCategory::SecondaryStore,
                            "No valid StoreItemId given in filters. Search is not filtered by itemId");
        } else {
            url = HttpHelper::generateQuery(url, "itemIds", itemIds);
        }
    }
    sendSearch(StoreQuery::addRange(url, m_range));
}

}  // namespace corservices
