// The player's or the community's pools of a space, taken out of the pool bundles that the club client requests
// once for every such caller. The job sends nothing: it watches the shared bundle result (without making it a
// child of its own, so that cancelling one caller leaves the bundle to the others) and takes one pool out of each
// bundle. It gives up when the bundles did not come within the watch's limit.
#pragma once

#include "corservices/services/JobCorservicesCall.h"
#include "corservices/services/SharedResultWatch.h"
#include "corservices/services/club/ClubErrorHandler.h"

#include <corservices/services/club/ChallengePools.h>
#include <corservices/services/configuration/FeatureSwitchId.h>

namespace corservices {

template <class Pool, Pool (ChallengePoolsBundled::*takePool)() const>
class JobSplitPoolsBundled : public JobCorservicesCall<Vector<Pool>> {
public:
    using Base = JobCorservicesCall<Vector<Pool>>;

    JobSplitPoolsBundled(AsyncResultInternal<Vector<Pool>>& result, const FacadeInterface& facade,
                         const AsyncResult<Vector<ChallengePoolsBundled>>& poolsBundled, const SpaceId& spaceId)
        : Base(result, facade, Job::Step(&JobSplitPoolsBundled::waitForPoolsBundled, "waitForPoolsBundled"),
               Base::kInitialWaitMilliseconds),
          m_poolsBundledResult(poolsBundled),
          m_spaceId(spaceId)
    {
        CORSERVICES_CHECK(this->isSwitchEnabled(FeatureSwitchId::ClubChallenges), "Requirement missing",
                          "FacadeInterface::isSwitchEnabled(FeatureSwitchId::ClubChallenges)");
        CORSERVICES_CHECK(m_spaceId.isValid(), "Pre-requirement missing", "m_spaceId.isValid()");
    }

private:
    void waitForPoolsBundled()
    {
        switch (m_watch.poll(m_poolsBundledResult)) {
        case SharedResultWatch::Pending:
            this->setToWaiting(SharedResultWatch::kPollMilliseconds);
            return;
        case SharedResultWatch::TimedOut: {
            const ErrorDetails error = SharedResultWatch::timedOut("waitForPoolsBundled", m_poolsBundledResult,
                                                                   ClubErrorHandler::kClubErrorBase);
            this->log(LogLevel::Error, LogCategory::Club, error.m_message);
            this->reportError(error);
            return;
        }
        case SharedResultWatch::Ended:
            break;
        }
        if (m_poolsBundledResult.hasSucceeded()) {
            reportOutcome();
            return;
        }
        const String text(m_poolsBundledResult.getDescription());
        this->log(LogLevel::Error, LogCategory::Club, text);
        this->reportError(ErrorDetails(m_poolsBundledResult.getError().m_code, text, CORSERVICES_HERE));
    }

    void reportOutcome()
    {
        Vector<Pool> pools;
        for (const ChallengePoolsBundled& bundle : m_poolsBundledResult.getResult())
            pools.push_back((bundle.*takePool)());
        this->reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), pools);
    }

    // A copy sharing the client's bundle result: the client may put a newer result in its place meanwhile.
    AsyncResult<Vector<ChallengePoolsBundled>> m_poolsBundledResult;
    SpaceId m_spaceId;
    SharedResultWatch m_watch;
};

using JobRequestPoolsCommunity =
    JobSplitPoolsBundled<ChallengePoolCommunity, &ChallengePoolsBundled::getChallengePoolCommunity>;
using JobRequestPoolsProfile =
    JobSplitPoolsBundled<ChallengePoolProfile, &ChallengePoolsBundled::getChallengePoolProfile>;

}  // namespace corservices
