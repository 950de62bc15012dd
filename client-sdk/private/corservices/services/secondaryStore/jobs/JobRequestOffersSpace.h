// Offers of a space by id: one GET of "all_spaces/offers" with the space and up to 50 offer ids.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/services/secondaryStore/OfferSpace.h>

namespace corservices {

class JobRequestOffersSpace : public JobCorservicesCall<Vector<OfferSpace>> {
public:
    JobRequestOffersSpace(AsyncResultInternal<Vector<OfferSpace>>& result, FacadeInternal& facade,
                          const Vector<StoreOfferId>& offerIds, const SpaceId& spaceId);

private:
    void startRequest() override;
    void reportOutcome();
    void failWith(Errors::ErrorCode code, const String& text);

    Vector<StoreOfferId> m_offerIds;
    SpaceId m_spaceId;
};

}  // namespace corservices
