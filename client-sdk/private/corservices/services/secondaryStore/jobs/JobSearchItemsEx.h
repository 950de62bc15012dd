// Catalogue items of a space that match a type and tags, a page at a time: one GET of "spaces/items".
#pragma once

#include "corservices/services/secondaryStore/jobs/JobSearchStoreRecords.h"

#include <corservices/services/secondaryStore/SecondaryStoreClient.h>

namespace corservices {

class JobSearchItemsEx : public JobSearchStoreRecords<StoreItem> {
public:
    JobSearchItemsEx(AsyncResultInternal<Vector<StoreItem>>& result, FacadeInternal& facade,
                     const SecondaryStoreClient::SearchFilterItem& filter, const ResultRange& range,
                     const SpaceId& spaceId);

private:
    void startRequest() override;

    SecondaryStoreClient::SearchFilterItem m_filter;
    ResultRange m_range;
};

}  // namespace corservices
