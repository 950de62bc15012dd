// A player's inventory in a space: a page of it, all of it, a filtered search or a list of items, in one GET of
// "profiles/inventory". The request waits while first-party purchases are being handed to the store (for a bounded
// time), and a long reply is read 50 elements a step.
#pragma once

#include "corservices/services/JobCorservicesCall.h"
#include "corservices/services/secondaryStore/StoreRecordBatches.h"

#include <corservices/services/secondaryStore/SecondaryStoreClient.h>

namespace corservices {

class JobRequestInventory : public JobCorservicesCall<Vector<InventoryElement>> {
public:
    // How long an inventory read waits for a first-party product update before it reads without it.
    static constexpr std::uint64_t kLongestPrimaryStoreWaitMilliseconds = 30000;

    JobRequestInventory(AsyncResultInternal<Vector<InventoryElement>>& result, FacadeInternal& facade,
                        const ResultRange& range, const SecondaryStoreClient::SearchFilterItem& filter,
                        const ProfileId& profileId, const SpaceId& spaceId);
    JobRequestInventory(AsyncResultInternal<Vector<InventoryElement>>& result, FacadeInternal& facade,
                        const ResultRange& range, const ProfileId& profileId, const SpaceId& spaceId);
    JobRequestInventory(AsyncResultInternal<Vector<InventoryElement>>& result, FacadeInternal& facade,
                        const SecondaryStoreClient::SearchFilterItem& filter, const ProfileId& profileId,
                        const SpaceId& spaceId);
    JobRequestInventory(AsyncResultInternal<Vector<InventoryElement>>& result, FacadeInternal& facade,
                        const Vector<StoreItemId>& itemIds, const ProfileId& profileId, const SpaceId& spaceId);
    JobRequestInventory(AsyncResultInternal<Vector<InventoryElement>>& result, FacadeInternal& facade,
                        const ProfileId& profileId, const SpaceId& spaceId);

private:
    enum class Kind {
        Page = 0,
        ItemIds = 1,
        All = 2,
    };

    JobRequestInventory(AsyncResultInternal<Vector<InventoryElement>>& result, FacadeInternal& facade, Kind kind,
                        const ResultRange& range, const Vector<StoreItemId>& itemIds,
                        const SecondaryStoreClient::SearchFilterItem& filter, const ProfileId& profileId,
                        const SpaceId& spaceId);

    void waitForPrimaryStoreUpdates();
    void sendRequest();
    void parseResponse();
    void parseField();
    void parseItemsOnField();
    String buildUrl(const String& resourceUrl) const;
    void failWith(Errors::ErrorCode code, const String& text);

    Kind m_kind;
    ResultRange m_range;
    Vector<StoreItemId> m_itemIds;
    SecondaryStoreClient::SearchFilterItem m_filter;
    ProfileId m_profileId;
    SpaceId m_spaceId;
    // When the wait for a first-party product update began; 0 before the first wait.
    std::uint64_t m_waitStartMilliseconds = 0;
    String m_body;
    Json m_reply;
    StoreRecordBatches<InventoryElement> m_batches;
};

}  // namespace corservices
