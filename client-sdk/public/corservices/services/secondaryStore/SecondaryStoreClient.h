// The secondary store of a facade: a space's catalogue items and offers, and the transactions that change a
// player's inventory there (applying an offer, deleting the inventory, deleting expired quantities). Each call
// checks its arguments and the session on the caller's thread and starts one job; item and offer requests run two
// at a time, inventory transactions one at a time, and a call made while its kind is full fails at once. Listeners
// receive the store's notifications (inventory updates from the service, first-party purchase updates).
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/notifications/ListenerHandler.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/core/types/DateTime.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/ResultRange.h>
#include <corservices/services/secondaryStore/CompressedItemsAll.h>
#include <corservices/services/secondaryStore/InventoryElement.h>
#include <corservices/services/secondaryStore/OfferSpace.h>
#include <corservices/services/secondaryStore/SecondaryStoreNotification.h>
#include <corservices/services/secondaryStore/StoreItem.h>
#include <corservices/services/secondaryStore/StoreItemsMapping.h>
#include <corservices/services/secondaryStore/TransactionInfo.h>

#include <cstdint>

namespace corservices {

class FacadeInternal;
class JobManager;

class CORSERVICES_API SecondaryStoreClient : public RootObject {
public:
    // The partition index of an offer filter that asks for every partition.
    static constexpr std::uint32_t s_PARTITION_INDEX_NO_FILTERING = 0xFFFFFFFFu;

    // What requestItemsAll fetches: the compressed catalogue with its metadata, or the metadata alone.
    struct FieldsRequested {
        enum Enum : std::int32_t {
            All = 0,
            Metadata = 1,
        };
    };

    // Empty fields filter nothing.
    struct CORSERVICES_API SearchFilterItem {
        String m_type;
        Vector<String> m_tags;
    };

    struct CORSERVICES_API SearchFilterOfferSpace {
        explicit SearchFilterOfferSpace(std::uint32_t partitionIndex = s_PARTITION_INDEX_NO_FILTERING)
            : m_partitionIndex(partitionIndex)
        {
        }

        String m_type;
        Vector<String> m_tags;
        std::uint32_t m_partitionIndex;
        Vector<StoreItemId> m_itemIds;
    };

    ~SecondaryStoreClient();
    SecondaryStoreClient(const SecondaryStoreClient&) = delete;
    SecondaryStoreClient& operator=(const SecondaryStoreClient&) = delete;

    // At most 50 ids a call; none completes at once with nothing. The default space id stands for the game's
    // space, the default profile id for the session's player.
    AsyncResult<Vector<StoreItem>> requestItems(const Vector<StoreItemId>& itemIds, const SpaceId& spaceId);
    AsyncResult<CompressedItemsAll> requestItemsAll(FieldsRequested::Enum fields, const SpaceId& spaceId);
    AsyncResult<Vector<StoreItem>> searchItems(const SearchFilterItem& filter, const ResultRange& range,
                                               const SpaceId& spaceId);
    AsyncResult<Vector<OfferSpace>> requestOffersSpace(const Vector<StoreOfferId>& offerIds, const SpaceId& spaceId);
    AsyncResult<Vector<OfferSpace>> searchOffersSpace(const SearchFilterOfferSpace& filter, const ResultRange& range,
                                                      const SpaceId& spaceId);
    // Inventory reads wait while first-party purchases are being handed to the store, so that a read after a
    // purchase holds it.
    AsyncResult<Vector<InventoryElement>> requestInventory(const ResultRange& range, const ProfileId& profileId,
                                                           const SpaceId& spaceId);
    AsyncResult<Vector<InventoryElement>> requestInventoryAll(const ProfileId& profileId, const SpaceId& spaceId);
    AsyncResult<Vector<InventoryElement>> requestInventoryItems(const Vector<StoreItemId>& itemIds,
                                                                const ProfileId& profileId, const SpaceId& spaceId);
    AsyncResult<Vector<InventoryElement>> searchInventory(const SearchFilterItem& filter, const ResultRange& range,
                                                          const ProfileId& profileId, const SpaceId& spaceId);
    AsyncResult<Vector<InventoryElement>> searchInventoryAll(const SearchFilterItem& filter,
                                                             const ProfileId& profileId, const SpaceId& spaceId);
    // A purchase: sent once. Failed with Errors::REQUEST_OUTCOME_UNKNOWN, it may have gone through; read the
    // inventory before applying the offer again.
    AsyncResult<TransactionInfo> applyOffer(const OfferSpace& offer, const ProfileId& profileId,
                                            const SpaceId& spaceId);
    AsyncResult<TransactionInfo> deleteInventory(const ProfileId& profileId, const SpaceId& spaceId);
    // The inventory's quantities that expired before `expiredBefore` (UTC).
    AsyncResult<void*> deleteExpiredDetails(const DateTime& expiredBefore, const ProfileId& profileId,
                                            const SpaceId& spaceId);
    // This library does not unpack catalogues: the result always fails with code 6.
    AsyncResult<Vector<StoreItem>> decompressItems(const CompressedItemsAll& items);
    // Which store items each first-party product gives; fetched once an hour per space and shared meanwhile.
    AsyncResult<Vector<StoreItemsMapping>> requestPrimaryStoreMapping(const SpaceId& spaceId);
    ListenerHandler<SecondaryStoreNotification> createNotificationListener();

    // The library's own.
    CORSERVICES_INTERNAL explicit SecondaryStoreClient(FacadeInternal& facade);
    CORSERVICES_INTERNAL NotificationSourceInternal<SecondaryStoreNotification>& getNotificationSource() const
    {
        return m_notifications.getInternal();
    }

private:
    FacadeInternal& m_facade;
    JobManager* m_spaceJobs;
    JobManager* m_inventoryJobs;
    NotificationSource<SecondaryStoreNotification> m_notifications;
};

}  // namespace corservices
