// One pass of a space's synchronisation: when one of the products waiting for the secondary store has a mapping
// to store items, the secondary store is asked to consume the player's first-party purchases of the space; its
// reply reaches the host as a secondary store notification, and the products as they stood when the request was
// sent count as handed over.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/services/secondaryStore/StoreItemsMapping.h>

#include <cstdint>

namespace corservices {

class JobNotifyPrimaryStoreUpdate : public JobCorservicesCall<void*> {
public:
    JobNotifyPrimaryStoreUpdate(AsyncResultInternal<void*>& result, FacadeInternal& facade, const SpaceId& spaceId);

private:
    void getMapping();
    void processMapping();
    void sendRequest();
    void parseResponse();
    void onError(const String& stepTitle, const ErrorDetails& error) override;
    void onRestError(const String& stepTitle, RestServerFault& fault) override;
    void failWith(Errors::ErrorCode code, const String& text);

    SpaceId m_spaceId;
    AsyncResult<Vector<StoreItemsMapping>> m_mappingResult;
    // The store's count of product writes when this pass last looked at its products: what it hands over.
    std::uint64_t m_productsSeen = 0;
};

}  // namespace corservices
