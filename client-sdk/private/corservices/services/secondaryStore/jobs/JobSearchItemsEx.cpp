// The search of catalogue items.
#include "corservices/services/secondaryStore/jobs/JobSearchItemsEx.h"

#include "corservices/services/secondaryStore/StoreQuery.h"

namespace corservices {

namespace {

const StoreSearchTexts kItemSearchTexts = {
    "JobSearchItemsAll",
    "JobSearchItemsEx::parseResponse",
    "JobSearchItemsEx::parseField",
    "JobSearchItemsEx::parseItemsOnField",
    "JobSearchItemsEx::reportResult",
    "items",
    "Request items failed. Invalid JSON in response's body: ",
    "Unexpected item Json format : ",
    "Field \"items\" is missing in : ",
    "Request items failed. Unexpected JSON in response's body: ",
};

bool readSearchedStoreItem(const Json& element, StoreItem& item)
{
    return item.parseJson(element);
}

}  // namespace

JobSearchItemsEx::JobSearchItemsEx(AsyncResultInternal<Vector<StoreItem>>& result, FacadeInternal& facade,
                                   const SecondaryStoreClient::SearchFilterItem& filter, const ResultRange& range,
                                   const SpaceId& spaceId)
    : JobSearchStoreRecords<StoreItem>(result, facade, kItemSearchTexts, readSearchedStoreItem, spaceId),
      m_filter(filter),
      m_range(range)
{
}

void JobSearchItemsEx::startRequest()
{
    const String resourceUrl = getResourceUrl(ResourceId::SpacesItems, m_spaceId);
    if (resourceUrl.isEmpty()) {
        failWith(SecondaryStoreErrorHandler::kInvalidArgument, "Couldn't build url to retrieve items");
        return;
    }
    const String filtered = StoreQuery::addTags(StoreQuery::addType(resourceUrl, m_filter.m_type), m_filter.m_tags);
    sendSearch(StoreQuery::addRange(filtered, m_range));
}

}  // namespace corservices
