// What the population request and the population update share: the feature switch, the process-wide processing
// slot of their class (waited for 10 ms at a time, within a bound), the clear flag that empties the populations
// cache when the slot is taken, the session check, and the reading of the answer into the result and the cache.
// A request's answer is cached only under the cache's generation it was sent in (noteRequestSent); an update
// advances the generation as it goes out (noteUpdateSent) and caches its own answer as now. An update the service
// took or may have, without its answer read into the cache, empties the cache.
#pragma once

#include "corservices/services/JobCorservicesCall.h"
#include "corservices/services/profile/PopulationsAnswer.h"
#include "corservices/services/profile/PopulationsCache.h"
#include "corservices/services/profile/jobs/PopulationProcessingSlot.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/SmartPtr.h>
#include <corservices/services/configuration/FeatureSwitch.h>
#include <corservices/services/profile/PopulationInfo.h>

namespace corservices {

template <class JobClass>
class JobPopulationCall : public JobCorservicesCall<Vector<PopulationInfo>> {
public:
    using Slot = PopulationProcessingSlot<JobClass>;

protected:
    JobPopulationCall(AsyncResultInternal<Vector<PopulationInfo>>& result, const FacadeInterface& facade,
                      const Job::Step& firstStep, const SmartPtr<PopulationsCache>& cache, bool clearCache)
        : JobCorservicesCall<Vector<PopulationInfo>>(result, facade, firstStep, kInitialWaitMilliseconds),
          m_cache(cache),
          m_clearCache(clearCache),
          m_isUpdate(false),
          m_sentUnder(0),
          m_slot(this)
    {
    }

    // The checks before a request, run at the start of the request step: false when the job failed or waits for
    // the slot (the step runs again).
    bool readyToSend()
    {
        if (!isSwitchEnabled(FeatureSwitchId::Populations)) {
            const String message = FeatureSwitch::getSwitchOffErrorMessage(FeatureSwitchId::Populations);
            log(LogLevel::Warning, LogCategory::Population, message);
            reportError(ErrorDetails(LibraryErrors::kSwitchedOff, message, CORSERVICES_HERE));
            return false;
        }
        if (!m_slot.take()) {
            if (m_slot.mayWaitLonger()) {
                setToWaiting(Slot::kPollMilliseconds);
                return false;
            }
            log(LogLevel::Error, LogCategory::Population, Slot::kWaitTimedOutText);
            reportError(ErrorDetails(Slot::kWaitTimedOut, Slot::kWaitTimedOutText, CORSERVICES_HERE));
            return false;
        }
        if (m_clearCache && m_cache.isValid())
            m_cache->clear();
        if (!hasValidSession()) {
            const char* text = "Player is not authenticated.";
            log(LogLevel::Error, LogCategory::Population, text);
            m_slot.release();
            reportError(ErrorDetails(LibraryErrors::kNoSession, text, CORSERVICES_HERE));
            return false;
        }
        return true;
    }

    // Right before the request goes out: a request's answer may be cached only under the generation of now; an
    // update makes every answer to a request sent before it too old to be cached.
    void noteRequestSent()
    {
        if (m_cache.isValid())
            m_sentUnder = m_cache->getGeneration();
    }
    void noteUpdateSent()
    {
        m_isUpdate = true;
        if (m_cache.isValid())
            m_cache->advanceGeneration();
    }

    // Reads the answer; the list goes to the cache under `cacheSpace` when that is given. The slot is given back
    // either way.
    void reportAnswer(const SpaceId* cacheSpace)
    {
        m_slot.release();
        Vector<PopulationInfo> populations;
        String error;
        if (!PopulationsAnswer::readAnswer(getAsyncResultRest().getResult().getBodyAsString(), populations, error)) {
            reportError(ErrorDetails(LibraryErrors::kBadReply, error, CORSERVICES_HERE));
            return;
        }
        if (cacheSpace && m_cache.isValid()) {
            if (m_isUpdate) {
                m_cache->storeAsNow(*cacheSpace, populations);
                markViewsReconciled(ChangedView::Populations);
            } else {
                m_cache->store(*cacheSpace, populations, m_sentUnder);
            }
        }
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), populations);
    }

    // A failed request gives the slot back at once, not only when the job ends.
    void onError(const String&, const ErrorDetails&) override { m_slot.release(); }
    void onRestError(const String&, RestServerFault&) override { m_slot.release(); }
    ChangedViews getChangedViews() const override { return ChangedView::Populations; }
    void dropChangedView(ChangedView::Enum) override
    {
        if (m_cache.isValid())
            m_cache->clear();
    }

    void releaseSlot() { m_slot.release(); }
    const SmartPtr<PopulationsCache>& getCache() const { return m_cache; }
    bool getClearCache() const { return m_clearCache; }

private:
    SmartPtr<PopulationsCache> m_cache;
    bool m_clearCache;
    bool m_isUpdate;
    ViewGeneration::Value m_sentUnder;
    Slot m_slot;
};

}  // namespace corservices
