// A player's store inventory of one space deleted: one DELETE of "profiles/inventory" with the space; the reply
// is the transaction it made.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/services/secondaryStore/TransactionInfo.h>

namespace corservices {

class JobDeleteInventory : public JobCorservicesCall<TransactionInfo> {
public:
    JobDeleteInventory(AsyncResultInternal<TransactionInfo>& result, FacadeInternal& facade,
                       const ProfileId& profileId, const SpaceId& spaceId);

private:
    void startRequest() override;
    void reportOutcome();
    void failWith(Errors::ErrorCode code, const String& text);

    String m_url;
};

}  // namespace corservices
