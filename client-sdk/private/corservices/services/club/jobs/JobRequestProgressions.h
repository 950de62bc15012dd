// One of the three progression lists of a space (unit actions, XP actions or conditions), cut from the space's
// progressions that the session's club part fetches once for all three.
#pragma once

#include "corservices/services/JobCorservicesCall.h"
#include "corservices/services/SharedResultWatch.h"
#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/club/ClubErrorHandler.h"
#include "corservices/services/club/SessionManagerClub.h"

#include <corservices/services/club/ProgressionItems.h>

namespace corservices {

// Where each kind's list sits in the space's progressions.
template <class T>
struct ProgressionListOf;
template <>
struct ProgressionListOf<ActionUnit> {
    static constexpr Vector<ActionUnit> ClubProgressions::*kList = &ClubProgressions::m_actionsUnit;
};
template <>
struct ProgressionListOf<ActionXp> {
    static constexpr Vector<ActionXp> ClubProgressions::*kList = &ClubProgressions::m_actionsXp;
};
template <>
struct ProgressionListOf<ConditionInfo> {
    static constexpr Vector<ConditionInfo> ClubProgressions::*kList = &ClubProgressions::m_conditions;
};

template <class T>
class JobRequestProgressions : public JobCorservicesCall<Vector<T>> {
public:
    using Base = JobCorservicesCall<Vector<T>>;

    JobRequestProgressions(AsyncResultInternal<Vector<T>>& result, const FacadeInterface& facade,
                             const SpaceId& spaceId)
        : Base(result, facade, Job::Step(&JobRequestProgressions::sendRequest, "JobRequestProgressions::sendRequest"),
               Base::kInitialWaitMilliseconds),
          m_progressionsResult(""),
          m_spaceId(spaceId)
    {
    }

private:
    void sendRequest()
    {
        m_progressionsResult = this->getSessionManager().getSessionManagerClub().requestProgressions(m_spaceId);
        this->setStep(Job::Step(&JobRequestProgressions::waitForProgressions, "JobSequence<T>::waitAsync"));
        waitForProgressions();
    }

    // The shared result is watched, not made a child: a child is cancelled with its parent, and the other lists'
    // callers share it.
    void waitForProgressions()
    {
        switch (m_watch.poll(m_progressionsResult)) {
        case SharedResultWatch::Pending:
            this->setToWaiting(SharedResultWatch::kPollMilliseconds);
            return;
        case SharedResultWatch::TimedOut:
            failProgressions(SharedResultWatch::timedOut("JobRequestProgressions", m_progressionsResult,
                                                         ClubErrorHandler::kClubErrorBase));
            return;
        case SharedResultWatch::Ended:
            break;
        }
        this->setStep(Job::Step(&JobRequestProgressions::reportOutcome, "JobRequestProgressions::reportOutcome"));
    }

    void reportOutcome()
    {
        if (!m_progressionsResult.hasSucceeded()) {
            const ErrorDetails& error = m_progressionsResult.getError();
            failProgressions(ErrorDetails(error.m_code, error.m_message, CORSERVICES_HERE));
            return;
        }
        // The shared result's message tells whether the service's list may be cut.
        this->reportSuccess(m_progressionsResult.getError(), m_progressionsResult.getResult().*ProgressionListOf<T>::kList);
    }

    void failProgressions(const ErrorDetails& error)
    {
        this->log(LogLevel::Error, LogCategory::Club, error.m_message);
        this->reportError(error);
    }

    AsyncResult<ClubProgressions> m_progressionsResult;
    SpaceId m_spaceId;
    SharedResultWatch m_watch;
};

}  // namespace corservices
