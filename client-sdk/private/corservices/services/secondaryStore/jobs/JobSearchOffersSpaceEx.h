// Offers of a space that match a type, tags, a partition and items, a page at a time: one GET of "spaces/offers".
#pragma once

#include "corservices/services/secondaryStore/jobs/JobSearchStoreRecords.h"

#include <corservices/services/secondaryStore/SecondaryStoreClient.h>

namespace corservices {

class JobSearchOffersSpaceEx : public JobSearchStoreRecords<OfferSpace> {
public:
    JobSearchOffersSpaceEx(AsyncResultInternal<Vector<OfferSpace>>& result, FacadeInternal& facade,
                           const SecondaryStoreClient::SearchFilterOfferSpace& filter, const ResultRange& range,
                           const SpaceId& spaceId);

private:
    void startRequest() override;

    SecondaryStoreClient::SearchFilterOfferSpace m_filter;
    ResultRange m_range;
};

}  // namespace corservices
