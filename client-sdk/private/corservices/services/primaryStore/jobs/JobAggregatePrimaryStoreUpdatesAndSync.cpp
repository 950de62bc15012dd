// The synchronisation passes of a space.
#include "corservices/services/primaryStore/jobs/JobAggregatePrimaryStoreUpdatesAndSync.h"

#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/primaryStore/PrimaryStoreErrors.h"
#include "corservices/services/profile/jobs/JobApplyDynamicUpdates.h"

#include <corservices/core/types/CaseInsensitiveStringComp.h>
#include <corservices/services/profile/DynamicPopulationCustomParams.h>

#include <algorithm>

namespace corservices {

// Hands the waiting products of one space to the secondary store in repeated passes, then sends
// the owned durables with a population update. Control runs from startRequest through startSync,
// waitForPrimaryStoreNotification and verifyStoreProducts, which returns to startSync while
// products are ready and otherwise goes on to updatePopulation and processUpdatePopulation. The
// update state in the store is shared with the rest of the session: it is set to 1 when the passes
// end, well or badly, and a 0 found after the population update starts them again.
JobAggregatePrimaryStoreUpdatesAndSync::JobAggregatePrimaryStoreUpdatesAndSync(AsyncResultInternal<void*>& result,
                                                                               FacadeInternal& facade,
                                                                               const SpaceId& spaceId)
    : JobCorservicesCall<void*>(result, facade, Job::Step(), kInitialWaitMilliseconds),
      m_spaceId(spaceId),
      m_populationResult("JobAggregatePrimaryStoreUpdatesAndSync/JobUpdatePopulation")
{
}

void JobAggregatePrimaryStoreUpdatesAndSync::waitSyncDelayThen(void (JobAggregatePrimaryStoreUpdatesAndSync::*step)(),
                                                               const char* name)
{
    // The step is set before the wait, so it is the one the job goes on with after the delay.
    setStep(step, name);
    setToWaiting(getConfigInfoSdk().m_primaryStoreSyncDelayMsec.getCount());
}

void JobAggregatePrimaryStoreUpdatesAndSync::failAfterSync(Errors::ErrorCode code, const String& text,
                                                           LogCategory::Enum category)
{
    // Set before the error is reported, so that inventory reads are not left waiting on an update
    // that has failed.
    getSessionManager().getStore().setPrimaryStoreUpdateDone();
    log(LogLevel::Error, category, text);
    reportError(ErrorDetails(code, text, CORSERVICES_HERE));
}

void JobAggregatePrimaryStoreUpdatesAndSync::startRequest()
{
    waitSyncDelayThen(&JobAggregatePrimaryStoreUpdatesAndSync::startSync,
                      "JobAggregatePrimaryStoreUpdatesAndSync::startSync");
}

void JobAggregatePrimaryStoreUpdatesAndSync::startSync()
{
    if (!hasValidSession()) {
        failAfterSync(PrimaryStoreErrors::kPrimaryStore, "No valid session info for primary store sync.",
                      LogCategory::PrimaryStore);
        return;
    }
    // This may be the result of a run already in progress for the space, which is then waited for
    // like a new one.
    m_syncResult = getSessionManager().getStore().syncPrimarySecondaryStore(m_spaceId);
    waitAsync(m_syncResult, &JobAggregatePrimaryStoreUpdatesAndSync::waitForPrimaryStoreNotification,
              "JobAggregatePrimaryStoreUpdatesAndSync::waitForPrimaryStoreNotification");
}

void JobAggregatePrimaryStoreUpdatesAndSync::waitForPrimaryStoreNotification()
{
    if (!m_syncResult.hasSucceeded()) {
        // Only the message of the failed pass is carried over; the code becomes kPrimaryStore
        // whatever the pass reported.
        failAfterSync(PrimaryStoreErrors::kPrimaryStore, m_syncResult.getError().m_message, LogCategory::PrimaryStore);
        return;
    }
    waitSyncDelayThen(&JobAggregatePrimaryStoreUpdatesAndSync::verifyStoreProducts,
                      "JobAggregatePrimaryStoreUpdatesAndSync::verifyStoreProducts");
}

void JobAggregatePrimaryStoreUpdatesAndSync::verifyStoreProducts()
{
    SessionManagerStore& store = getSessionManager().getStore();
    // Products whose event is still to be sent wait for a later synchronisation.
    if (store.hasProductsReadyToSync(m_spaceId)) {
        // No delay is added here, as the wait before this step already spaces the passes.
        setStep(&JobAggregatePrimaryStoreUpdatesAndSync::startSync, "JobAggregatePrimaryStoreUpdatesAndSync::startSync");
        return;
    }
    // Done before the population update, not after it: a product update begun meanwhile sets the
    // state to 0, and a later reset to 1 would wipe out the sign that processUpdatePopulation
    // looks for.
    store.setPrimaryStoreUpdateDone();
    setStep(&JobAggregatePrimaryStoreUpdatesAndSync::updatePopulation,
            "JobAggregatePrimaryStoreUpdatesAndSync::updatePopulation");
}

void JobAggregatePrimaryStoreUpdatesAndSync::updatePopulation()
{
    DynamicPopulationCustomParams params;
    params.addPlatformDefaults(m_spaceId);
    Vector<PrimaryStoreInventoryItem> owned;
    getSessionManager().getStore().getOwnedDurables(owned, m_spaceId);
    Vector<String> durables = JobApplyDynamicUpdates::getInventoryDurableIds(owned);
    // Sorting makes the order of the ids sent independent of how they were gathered.
    std::sort(durables.begin(), durables.end(), CaseInsensitiveStringComp());
    params.addCustomDataMultiValues("CS_SDK_DURABLES", durables);
    m_populationResult = updatePopulationData(params);
    waitAsync(m_populationResult, &JobAggregatePrimaryStoreUpdatesAndSync::processUpdatePopulation,
              "JobAggregatePrimaryStoreUpdatesAndSync::processUpdatePopulation");
}

void JobAggregatePrimaryStoreUpdatesAndSync::processUpdatePopulation()
{
    // A product update made while the population was updated found this job still running and started none:
    // one more round takes its products.
    if (getSessionManager().getStore().getPrimaryStoreUpdateState() == 0) {
        waitSyncDelayThen(&JobAggregatePrimaryStoreUpdatesAndSync::startSync,
                          "JobAggregatePrimaryStoreUpdatesAndSync::startSync");
        return;
    }
    // Looked at only when no further round is due; a round that gets through its passes makes a
    // new population update, which replaces this result.
    if (m_populationResult.hasSucceeded()) {
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
        return;
    }
    StringStream text;
    text << "JobAggregatePrimaryStoreUpdatesAndSync update population has failed" << m_populationResult.getError();
    log(LogLevel::Error, LogCategory::Population, text.getContent());
    // Reported without failAfterSync, as the state was already set to 1 before the population
    // update began.
    reportError(ErrorDetails(PrimaryStoreErrors::kPopulation, text.getContent(), CORSERVICES_HERE));
}

}  // namespace corservices
