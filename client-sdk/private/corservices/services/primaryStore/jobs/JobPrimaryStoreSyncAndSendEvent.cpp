// The primary store event and the start of the aggregation.
#include "corservices/services/primaryStore/jobs/JobPrimaryStoreSyncAndSendEvent.h"

#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/event/EventClientImpl.h"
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
                                                                 const Vector<PrimaryStoreInventoryItem>& products,
                                                                 std::uint64_t written)
    : JobCorservicesCall<void*>(result, facade,
                                Job::Step(&JobPrimaryStoreSyncAndSendEvent::sendEventPrimaryStore,
                                          "JobPrimaryStoreSyncAndSendEvent::sendEventPrimaryStore"),
                                kInitialWaitMilliseconds),
      m_products(products),
      m_spaceId(spaceId),
      m_written(written),
      m_sendBeganBeforeTheEvent(false)
{
}

void JobPrimaryStoreSyncAndSendEvent::warnSwitchedOff(FeatureSwitchId::Enum id, LogCategory::Enum category)
{
    log(LogLevel::Warning, category, FeatureSwitch::getSwitchOffErrorMessage(id));
}

void JobPrimaryStoreSyncAndSendEvent::sendEventPrimaryStore()
{
    bool pushed = false;
    if (!isSwitchEnabled(FeatureSwitchId::Event)) {
        warnSwitchedOff(FeatureSwitchId::Event, LogCategory::Event);
    } else if (!isSwitchEnabled(FeatureSwitchId::PrimaryStoreSendEvent)) {
        warnSwitchedOff(FeatureSwitchId::PrimaryStoreSendEvent, LogCategory::PrimaryStore);
    } else if (!isSwitchEnabled(FeatureSwitchId::PrimaryStoreAutomaticFetch)) {
        warnSwitchedOff(FeatureSwitchId::PrimaryStoreAutomaticFetch, LogCategory::PrimaryStore);
    } else if (hasValidSession() && !isCanceled() && getSessionManager().getStore().hasProductsToSync(m_spaceId)) {
        EventClientImpl& events = getFacade().getEventClient().getEventClientImpl();
        const AsyncResult<void*> running = events.getSend();
        pushed = getFacade().getEventClient().pushEvent(EventInfoPlayerPrimaryStore(m_products)) == PushEventResult::Success;
        if (pushed) {
            // A send that was running may have taken the queue's events before this one came.
            m_eventSend = events.sendEvents();
            m_sendBeganBeforeTheEvent = running.isProcessing() && m_eventSend == running;
            waitAsync(m_eventSend, &JobPrimaryStoreSyncAndSendEvent::waitForEventSend,
                      "JobPrimaryStoreSyncAndSendEvent::waitForEventSend");
            return;
        }
        log(LogLevel::Warning, LogCategory::PrimaryStore,
            "The primary store event was not queued: its products wait to be handed over");
    }
    if (!pushed)
        getSessionManager().getStore().noteProductEventSent(m_spaceId, m_written);
    setStep(&JobPrimaryStoreSyncAndSendEvent::syncPrimaryStoreInventory,
            "JobPrimaryStoreSyncAndSendEvent::syncPrimaryStoreInventory");
    setToWaiting(kSyncEventWaitMilliseconds);
}

void JobPrimaryStoreSyncAndSendEvent::waitForEventSend()
{
    if (m_sendBeganBeforeTheEvent) {
        m_sendBeganBeforeTheEvent = false;
        m_eventSend = getFacade().getEventClient().getEventClientImpl().sendEvents();
        waitAsync(m_eventSend, &JobPrimaryStoreSyncAndSendEvent::waitForEventSend,
                  "JobPrimaryStoreSyncAndSendEvent::waitForEventSend");
        return;
    }
    if (m_eventSend.hasSucceeded()) {
        getSessionManager().getStore().noteProductEventSent(m_spaceId, m_written);
    } else {
        log(LogLevel::Warning, LogCategory::PrimaryStore,
            "The primary store event was not sent: its products wait to be handed over");
    }
    setStep(&JobPrimaryStoreSyncAndSendEvent::syncPrimaryStoreInventory,
            "JobPrimaryStoreSyncAndSendEvent::syncPrimaryStoreInventory");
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
