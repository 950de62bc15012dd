// The space's mapping from first-party products to store items: one GET of "spaces/configs/primarystore".
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/services/secondaryStore/StoreItemsMapping.h>

namespace corservices {

class JobRequestMapping : public JobCorservicesCall<Vector<StoreItemsMapping>> {
public:
    JobRequestMapping(AsyncResultInternal<Vector<StoreItemsMapping>>& result, FacadeInternal& facade,
                      const SpaceId& spaceId);

private:
    void startRequest() override;
    void reportOutcome();
    void failWith(Errors::ErrorCode code, const String& text);

    SpaceId m_spaceId;
};

}  // namespace corservices
