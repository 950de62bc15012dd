// The host's report of first-party products: when they differ from the known ones, they are stored and their
// synchronisation with the secondary store (event, then consume request) is started; the job ends once that has
// been launched.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/services/primaryStore/PrimaryStoreInventoryItem.h>

namespace corservices {

class JobUpdatePrimaryStoreProducts : public JobCorservicesCall<void*> {
public:
    JobUpdatePrimaryStoreProducts(AsyncResultInternal<void*>& result, FacadeInternal& facade,
                                  const Vector<PrimaryStoreInventoryItem>& products, const SpaceId& spaceId);

private:
    void updateProducts();
    void waitForResult();

    Vector<PrimaryStoreInventoryItem> m_products;
    SpaceId m_spaceId;
    AsyncResult<void*> m_syncResult;
};

}  // namespace corservices
