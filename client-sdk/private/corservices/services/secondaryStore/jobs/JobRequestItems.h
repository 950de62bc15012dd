// Catalogue items of a space by id: one GET of "all_spaces/items" with the space and up to 50 item ids.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/services/secondaryStore/StoreItem.h>

namespace corservices {

class JobRequestItems : public JobCorservicesCall<Vector<StoreItem>> {
public:
    JobRequestItems(AsyncResultInternal<Vector<StoreItem>>& result, FacadeInternal& facade,
                    const Vector<StoreItemId>& itemIds, const SpaceId& spaceId);

private:
    void startRequest() override;
    void reportOutcome();
    void failWith(Errors::ErrorCode code, const String& text);

    Vector<StoreItemId> m_itemIds;
    SpaceId m_spaceId;
};

}  // namespace corservices
