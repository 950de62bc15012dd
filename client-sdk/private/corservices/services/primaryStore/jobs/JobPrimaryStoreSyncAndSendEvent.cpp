// The primary store event and the start of the aggregation.
#include "corservices/services/primaryStore/jobs/JobPrimaryStoreSyncAndSendEvent.h"

#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/event/types/EventInfoPlayerPrimaryStore.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/services/configuration/FeatureSwitch.h>
#include <corservices/services/event/EventClient.h>

namespace corservices {

namespace {

constexpr std::uint64_t kSyncEventWaitMilliseconds = 10;

}  // namespace

JobPrimaryStoreSyncAndSendEvent::JobPrimaryStoreSyncAndSendEvent(AsyncResultInternal<void*>& result,
                                                                 FacadeInternal& facade, const SpaceId& spaceId,
                                                                 const Vector<PrimaryStoreInventoryItem>& products)
    : JobCorservicesCall<void*>(result, facade,
                                Job::Step(&JobPrimaryStoreSyncAndSendEvent::sendEventPrimaryStore,
                                          "JobPrimaryStoreSyncAndSendEvent::sendEventPrimaryStore"),
                                kInitialWaitMilliseconds),
      m_products(products),
      m_spaceId(spaceId)
{
}

void JobPrimaryStoreSyncAndSendEvent::warnSwitchedOff(FeatureSwitchId::Enum id, LogCategory::Enum category)
{
    log(LogLevel::Warning, category, FeatureSwitch::getSwitchOffErrorMessage(id));
}

void JobPrimaryStoreSyncAndSendEvent::sendEventPrimaryStore()
{
    if (!isSwitchEnabled(FeatureSwitchId::Event)) {
        warnSwitchedOff(FeatureSwitchId::Event, LogCategory::Event);
    } else if (!isSwitchEnabled(FeatureSwitchId::PrimaryStoreSendEvent)) {
        warnSwitchedOff(FeatureSwitchId::PrimaryStoreSendEvent, LogCategory::PrimaryStore);
    } else if (!isSwitchEnabled(FeatureSwitchId::PrimaryStoreAutomaticFetch)) {
        warnSwitchedOff(FeatureSwitchId::PrimaryStoreAutomaticFetch, LogCategory::PrimaryStore);
    } else if (hasValidSession() && !isCanceled() && getSessionManager().getStore().hasProductsToSync(m_spaceId)) {
        getFacade().getEventClient().pushEvent(EventInfoPlayerPrimaryStore(m_products));
    }
    setStep(&JobPrimaryStoreSyncAndSendEvent::syncPrimaryStoreInventory,
            "JobPrimaryStoreSyncAndSendEvent::syncPrimaryStoreInventory");
    setToWaiting(kSyncEventWaitMilliseconds);
}

void JobPrimaryStoreSyncAndSendEvent::syncPrimaryStoreInventory()
{
    SessionManagerStore& store = getSessionManager().getStore();
    if (isSwitchEnabled(FeatureSwitchId::SecondaryStore) && hasValidSession() && !isCanceled())
        store.aggregateSyncPrimaryStore(m_spaceId);
    else
        store.setPrimaryStoreUpdateDone();
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
}

}  // namespace corservices
