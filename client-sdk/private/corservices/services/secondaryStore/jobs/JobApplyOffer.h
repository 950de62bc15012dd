// An offer applied to a player's store inventory: one POST of "profiles/inventory" with the space, the offer and
// the offer's revision; the reply is the transaction it made.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/services/secondaryStore/OfferSpace.h>
#include <corservices/services/secondaryStore/TransactionInfo.h>

namespace corservices {

class JobApplyOffer : public JobCorservicesCall<TransactionInfo> {
public:
    JobApplyOffer(AsyncResultInternal<TransactionInfo>& result, FacadeInternal& facade, const OfferSpace& offer,
                  const ProfileId& profileId, const SpaceId& spaceId);

private:
    void startRequest() override;
    void reportOutcome();
    void failWith(Errors::ErrorCode code, const String& text);

    OfferSpace m_offerSpace;
    ProfileId m_profileId;
    SpaceId m_spaceId;
};

}  // namespace corservices
